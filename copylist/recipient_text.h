// RecipientText: a space and one recipient item, for every item that one word of the CC list
// yields. It is the source of that word's destinations and the content of their "CC:" trailer.
// It is not cut at 255 characters: every item of a long copy list keeps its copy and its place
// in the trailer, and no callsign or route is split.
#pragma once

#include <string>
#include <vector>

namespace copylist {

void AddRecipientItem(std::string& recipientText, const std::string& item);

// The destinations in order: a word followed by the word "@" and a further word is one
// destination "call @ route"; a stray "@" yields nothing; every other word is one by itself.
std::vector<std::string> Destinations(const std::string& recipientText);

// The trailer lines after "CC:": the words, each after a space, gathered until the buffer is
// longer than 60 characters, every line written with four spaces in front.
std::vector<std::string> CcTrailer(const std::string& recipientText);

}  // namespace copylist
