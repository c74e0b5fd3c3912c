// A temporary drive C: for in-process tests of the DOS layer: the test program itself runs
// on the station's drive, with Z: the built programs and T: the test programs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/dos/drives.h"
#include "tests/support/e2e.h"
#include "tests/support/scoped_env.h"
#include "tests/support/station.h"

class DosDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Set("DOS_DRIVE_C", drive.Root());
    env.Set("DOS_DRIVE_Z", e2e::BinDir());
    env.Set("DOS_DRIVE_T", e2e::TestBinDir());
    ASSERT_EQ(::chdir(drive.Root().c_str()), 0);
    ASSERT_EQ(dos::InitDrives(e2e::BinDir() + "/probe"), 0);
  }
  void TearDown() override { (void)!::chdir("/"); }
  // A host file below the drive.
  void Put(const std::string& relative, const std::string& bytes = "") { drive.Write(relative, bytes); }

  e2e::Station drive;
  // Every variable a test changes, its own drive letters included, is restored after it.
  e2e::ScopedEnv env;
};
