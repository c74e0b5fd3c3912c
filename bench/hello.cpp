// The floor of a program's start: a static program that writes one line.
#include <cstdio>

int main() { std::puts("hello"); }
