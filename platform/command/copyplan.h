// What a COPY command line asks for: its sources (pieces joined by "+") and its target, each
// piece with the /A or /B mode that applies to it.
#pragma once

#include <string>
#include <vector>

#include "platform/command/arguments.h"

namespace command {

// /A reads a source up to its end-of-file mark and ends the target with one; /B takes every
// byte. A switch applies to the name just before it and to every name after it.
enum class CopyMode { unset, ascii, binary };

struct CopyName {
  std::string named;
  CopyMode mode = CopyMode::unset;
};

struct CopyPlan {
  std::vector<CopyName> sources;  // the first file word, split at "+"
  bool hasTarget = false;
  CopyName target;
};

enum class CopyPlanProblem { none, noSource, tooMany };

// Reads the tokens of a COPY line. With tooMany, extra is the first word too many.
CopyPlanProblem ReadCopyPlan(const Arguments& arguments, CopyPlan& plan, std::string& extra);

// The name a wildcard target gives a source name: "?" takes the source's character, "*" the
// rest of its name or extension ("A.TXT" onto "*.BAK" is A.BAK).
std::string WildcardTargetName(const std::string& sourceName, const std::string& pattern);

}  // namespace command
