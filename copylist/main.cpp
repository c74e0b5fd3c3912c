// BRVCC, the copy-list manager: queues a copy of one mail to every recipient of its .CC line.
#include "copylist/copy_list_run.h"
#include "platform/dos/program.h"

int main(int argc, char** argv) {
  dos::Startup(argc, argv);
  dos::Halt(RunCopyList());
}
