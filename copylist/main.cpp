// BRVCC, the copy-list manager: queues a copy of one mail to every recipient of its .CC line.
#include "copylist/run_copy_list.h"
#include "platform/dos/program.h"

namespace {

const char* const kCommandLines[] = {"MAIL-FILE"};

const char* const kNotes[] = {
    "Appends a copy of the mail to every recipient of its .CC line to BRVCC.IN in the current",
    "directory (copy lists are the .CC files the line names). The mail file is a DOS path.",
    "Exit code: 0 copies queued, 16 nothing to copy, a DOS error number when a file fails.",
};

const dos::ProgramCard kCard{"brvcc", "BRVCC, the copy-list manager", kCommandLines, kNotes};

}  // namespace

int main(int argc, char** argv) {
  using namespace copylist;
  dos::Startup(argc, argv, kCard);
  dos::Halt(RunCopyList());
}
