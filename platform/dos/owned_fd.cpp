/*
 * Swaps the held descriptor, closing the old one unless negative.
 */
#include "platform/dos/owned_fd.h"

#include <unistd.h>

namespace dos {

void OwnedFd::Reset(int handle) {
  if (fd >= 0) ::close(fd);
  fd = handle;
}

}  // namespace dos
