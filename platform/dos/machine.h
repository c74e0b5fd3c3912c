// What the programs used of the PC itself: the Ctrl-Break handler, the Scroll Lock flag and
// the DesqView installation check.
#pragma once

namespace dos {

// Ctrl-Break (SIGINT) is ignored, by children too, until the program ends.
void IgnoreCtrlBreak();

// Sets or clears the Scroll Lock flag when the program runs on a virtual console.
void SetScrollLock(bool on);

// DesqView is not on Linux: the setting DOS_DESQVIEW (present and not "0") stands in for it.
bool DesqViewRunning();

}  // namespace dos
