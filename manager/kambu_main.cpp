// KAMBU 2.7, the 7plus manager: a request of the SysOp, "EXTRACT" with an incoming message
// file, or "DELETIME" with an age limit. Every run ends with exit code 0 unless a file
// operation fails.
#include "manager/manager_run.h"
#include "platform/dos/program.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  RunManager();
  dos::Halt(0);
}
