// KAMBU 2.7, the 7plus manager.
#include "manager/program_cards.h"
#include "manager/release.h"
#include "manager/start_up.h"
#include "platform/dos/program.h"

int main(int argc, char** argv) {
  using namespace manager;
  // The DOS layer has to be set up before RunManager starts working through it.
  dos::Startup(argc, argv, kKambuCard);
  RunManager(kRelease27);
  dos::Halt(0);
}
