// A stand-in for the desktop's opener (xdg-open) that records every target
// it is handed, one per line, for the tests of links and "open" commands.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// Writes the recorder script into `dir`; it appends each target to `log`.
inline std::filesystem::path WriteRecordingOpener(const std::filesystem::path& dir, const std::filesystem::path& log)
{
    const std::filesystem::path recorder = dir / "recorder.sh";
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log.string() << "'\n";
    ::chmod(recorder.c_str(), 0700);
    return recorder;
}

// The targets recorded so far, waiting up to two seconds for `expected` of
// them (the opener runs as its own process).
inline std::vector<std::string> RecordedTargets(const std::filesystem::path& log, std::size_t expected)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i) {
        lines.clear();
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        if (lines.size() >= expected)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
}
