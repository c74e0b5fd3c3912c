#include "platform/sevenplus/alphabet.h"

#include <array>

namespace sevenplus {

namespace {

// Runs of consecutive byte values; together they give the 216 symbols in value order.
// The gaps leave out the space and controls, '*', DEL, 91, 93 and FD to FF.
struct SymbolRun {
  int first;
  int last;
};

constexpr SymbolRun kSymbolRuns[] = {
    {0x21, 0x29}, {0x2B, 0x7E}, {0x80, 0x90}, {0x92, 0x92}, {0x94, 0xFC}};

struct SymbolTables {
  std::array<unsigned char, kSymbolCount> symbols{};
  std::array<int, 256> values{};
};

SymbolTables MakeSymbolTables() {
  SymbolTables tables;
  tables.values.fill(-1);
  int value = 0;
  for (const SymbolRun& run : kSymbolRuns) {
    for (int byte = run.first; byte <= run.last; ++byte) {
      tables.symbols[value] = static_cast<unsigned char>(byte);
      tables.values[byte] = value;
      ++value;
    }
  }
  return tables;
}

const SymbolTables& Tables() {
  static const SymbolTables tables = MakeSymbolTables();
  return tables;
}

}  // namespace

unsigned char SymbolOf(int value) { return Tables().symbols[value]; }

int ValueOfSymbol(unsigned char byte) { return Tables().values[byte]; }

}  // namespace sevenplus
