// KAMBU 1.7a, the earlier release of the 7plus manager.
#include "manager/program_cards.h"
#include "manager/release.h"
#include "manager/start_up.h"
#include "platform/dos/program.h"

int main(int argc, char** argv) {
  using namespace manager;
  dos::Startup(argc, argv, kKambu17aCard);
  RunManager(kRelease17a);
  dos::Halt(0);
}
