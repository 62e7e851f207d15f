// The sections of the chart series benchmark. A section is a source file
// that registers a name and a function; main runs them in name order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace chartbench {

constexpr int kWidth = 1920, kHeight = 1080;

struct Options {
    int rounds = 21;
    bool smoke = false;  // one quick pass, to see the section still runs
};

struct Section {
    std::string name;
    std::function<void(const Options&)> run;
};

std::vector<Section>& Sections();

// Registers a section from a static object in its source file.
struct Register {
    Register(const char* name, std::function<void(const Options&)> run) { Sections().push_back({name, std::move(run)}); }
};

// A printed row: median and 95th percentile of each column, then the ratio
// of the first column's median to the reference's and the target.
void Row(const char* what, const std::vector<double>& ms, const std::vector<double>& ref, const char* target);

} // namespace chartbench
