#pragma once

#include <array>

// The 216 byte values that code lines are made of. Value v is written as SymbolOf(v).

namespace sevenplus {

constexpr int kSymbolCount = 216;

namespace alphabet_detail {

// Runs of consecutive byte values; together they give the 216 symbols in value order.
// The gaps leave out the space and controls, '*', DEL, 91, 93 and FD to FF.
struct SymbolRun {
  int first;
  int last;
};

constexpr SymbolRun kSymbolRuns[] = {{0x21, 0x29}, {0x2B, 0x7E}, {0x80, 0x90}, {0x92, 0x92}, {0x94, 0xFC}};

struct SymbolTables {
  std::array<unsigned char, kSymbolCount> symbols{};
  std::array<int, 256> values{};
};

constexpr SymbolTables MakeSymbolTables() {
  SymbolTables tables;
  tables.values.fill(-1);
  int value = 0;
  for (const SymbolRun& run : kSymbolRuns) {
    for (int byte = run.first; byte <= run.last; ++byte) {
      tables.symbols[static_cast<std::size_t>(value)] = static_cast<unsigned char>(byte);
      tables.values[static_cast<std::size_t>(byte)] = value;
      ++value;
    }
  }
  return tables;
}

// Built by the compiler: the code lines' inner loops look symbols up without a call.
inline constexpr SymbolTables kTables = MakeSymbolTables();

}  // namespace alphabet_detail

constexpr unsigned char SymbolOf(int value) {
  return alphabet_detail::kTables.symbols[static_cast<std::size_t>(value)];
}

// The value of a symbol byte, or -1 for a byte that is no symbol.
constexpr int ValueOfSymbol(unsigned char byte) { return alphabet_detail::kTables.values[byte]; }

}  // namespace sevenplus
