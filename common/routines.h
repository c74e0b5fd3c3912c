// The shared text and date routines of BRVDOS, BRVCC and BRV7PSvr.
#pragma once

#include <cstdint>
#include <string>

// The value in decimal, "0"-padded in front to width (the number itself never cut); at most 8
// characters, also for a width above 8.
std::string PadNumber(uint16_t value, int width);

// The current time as hh:mm (24-hour clock).
std::string TimeText();

// The current date as dd-mm-yyyy.
std::string DateText();

// An upper-cased copy (a to z only) of the first 128 characters of s.
std::string UpperText(const std::string& s);

// Takes the first blank-separated word off s (a trailing CR is dropped first) and leaves s
// holding the rest from its first non-blank character.
std::string NextWord(std::string& s);
