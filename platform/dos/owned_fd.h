// A host descriptor that is closed when its owner goes, so that no path out of a function
// leaves one open.
#pragma once

namespace dos {

struct OwnedFd {
  int fd = -1;

  OwnedFd() = default;
  explicit OwnedFd(int handle) : fd(handle) {}
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  OwnedFd(OwnedFd&& other) noexcept : fd(other.Release()) {}
  OwnedFd& operator=(OwnedFd&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ~OwnedFd() { Reset(); }

  bool Open() const { return fd >= 0; }
  // Closes the descriptor held, and holds handle.
  void Reset(int handle = -1);
  // Gives the descriptor up to a new owner.
  int Release() {
    int handle = fd;
    fd = -1;
    return handle;
  }
};

// A pipe of two owned ends, closed on exec; false (errno set) when the host has none to give.
bool MakePipe(OwnedFd& readEnd, OwnedFd& writeEnd);

}  // namespace dos
