// The list import as a user meets it: from the list chosen to the sorter's
// completion question, the real program headless, against NSD in the lab.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The lab's domain names, the same in the parent (which writes the lists)
// and in each child (which serves them).
std::vector<std::string> EndToEndDomains(int count);

// The parent: for each list beside list.csv in dir, `rounds` runs of it and
// of the CSV alternately, each a child process of self with a home of its
// own; prints medians, 95th percentiles and the ratios to the CSV. False
// when a run did not complete.
bool RunEndToEnd(const std::string& self, const std::filesystem::path& dir, const std::vector<std::string>& formats,
                 int domains, int rounds);

// The child: one sort of the list; prints "<seconds to the question>
// <seconds to the session's start> <addresses> <ok> <failed>".
int EndToEndChild(int argc, char** argv, const char* list, int domains);

// Why the lab cannot run here; empty when it can.
std::string EndToEndUnavailable();
