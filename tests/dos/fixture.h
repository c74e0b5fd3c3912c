// A temporary drive C: for in-process tests of the DOS layer.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/dos/drives.h"
#include "tests/support/e2e.h"

class DosDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("DOS_DRIVE_C", drive.path().c_str(), 1);
    ::setenv("DOS_DRIVE_Z", e2e::BinDir().c_str(), 1);
    ::setenv("DOS_DRIVE_T", e2e::TestBinDir().c_str(), 1);
    ASSERT_EQ(::chdir(drive.path().c_str()), 0);
    ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), 0);
  }
  void TearDown() override {
    ::chdir("/");
    ::unsetenv("DOS_DRIVE_C");
    ::unsetenv("DOS_DRIVE_Z");
    ::unsetenv("DOS_DRIVE_T");
  }
  // A host file below the drive.
  void Put(const std::string& relative, const std::string& bytes = "") { e2e::WriteFile(drive / relative, bytes); }

  e2e::TempDir drive;
};
