// Items of dialog_bench. Each item file registers one function with
// DIALOG_BENCH_ITEM; main runs them in name order and prints what they print.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct DIALOG_BENCH_OPTIONS {
    bool smoke = false;   // one tiny round, for the test run
    std::string pngPrefix; // when set, items may write what they showed
    int rounds = 0;        // --rounds N: more rounds for steadier figures or a profile; 0 keeps each item's own
};

// The item's own number of rounds unless the options give one.
inline int BenchRounds(const DIALOG_BENCH_OPTIONS& options, int nDefault)
{
    return options.smoke ? 1 : options.rounds > 0 ? options.rounds : nDefault;
}

using DialogBenchFn = bool (*)(const DIALOG_BENCH_OPTIONS& options);

// Registers an item; answers true so it can initialise a static.
bool RegisterDialogBenchItem(const char* name, DialogBenchFn fn);

#define DIALOG_BENCH_ITEM(name, fn) \
    namespace { [[maybe_unused]] const bool dialog_bench_registered_##fn = RegisterDialogBenchItem(name, fn); }

// Milliseconds since a start point.
inline double BenchMs(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of the calling thread in milliseconds: beside the wall
// time it tells what a figure costs when other work shares the machine.
double BenchThreadCpuMs();

// The median of a set of samples (the set is sorted).
double BenchMedian(std::vector<double>& samples);
// The 95th percentile.
double BenchP95(std::vector<double> samples);

// "met" or "MISSED".
inline const char* BenchVerdict(bool met) { return met ? "met" : "MISSED"; }

// The load average as printed by the system, to judge a figure.
std::string BenchLoadAverage();
