// The shared current directory: a parent passes its drives and directories to a child, and a
// child on this layer hands its current drive and directories back through an inherited pipe
// when it ends (no file is left on any drive).
#pragma once

#include <string>
#include <vector>

namespace dos {

// In a child: takes over the parent's directories and arranges the hand-back at exit.
void AcceptHandBack();

// The environment for a child: the host environment with the drive mappings, the directories
// and the hand-back descriptor.
std::vector<std::string> ChildEnvironment(int handBackFd);

// In the parent, after the child ended: applies what the child handed back, if anything.
void ReceiveHandBack(int readFd);

}  // namespace dos
