#pragma once

// The 216 byte values that code lines are made of. Value v is written as SymbolOf(v).

namespace sevenplus {

constexpr int kSymbolCount = 216;

unsigned char SymbolOf(int value);

// The value of a symbol byte, or -1 for a byte that is no symbol.
int ValueOfSymbol(unsigned char byte);

}  // namespace sevenplus
