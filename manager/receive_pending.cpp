// Placeholder for the receiving side: until the collector and the purge are in, "EXTRACT" and
// "DELETIME" do nothing. This file goes away when collector.cpp and purge.cpp arrive.
#include "manager/collector.h"
#include "manager/purge.h"

void ExtractMessages(RunState&, const ManagerConfig&, const std::string&) {}

void PurgeOldFiles(RunState&, const ManagerConfig&, const std::string&) {}
