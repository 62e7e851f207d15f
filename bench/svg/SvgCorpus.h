// The icon corpora of the SVG benchmark, shared by both harnesses.
// A: breeze's apps/48 icons, B: its actions/22 icons, C: Adwaita's scalable
// folders, each without the elements that the renderer does not draw
// (filters, masks, clip paths, patterns, images, text, symbols, markers).
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace svgbench {

struct Icon {
    std::string path;
    std::string name;
    std::string bytes;
};

struct Corpus {
    const char* label;
    std::string dir;
    int size;  // the icons' own size in pixels
    bool folders = false;  // `dir` holds folders of icons; names get the folder's as prefix
    std::vector<Icon> icons;
    int skipped = 0;  // files outside the subset
};

inline bool InSubset(const std::string& text) {
    static const char* const kTags[] = {"filter", "mask", "clipPath", "pattern", "image", "text", "symbol", "marker"};
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        for (const char* tag : kTags) {
            const size_t n = std::strlen(tag);
            if (text.compare(at + 1, n, tag) == 0) {
                const size_t after = at + 1 + n;
                if (after >= text.size() || !std::isalpha(static_cast<unsigned char>(text[after]))) return false;
            }
        }
    }
    return true;
}

// Regular files only: the theme's symbolic links repeat icons under other names.
inline void LoadCorpus(Corpus& corpus) {
    std::vector<std::filesystem::path> dirs, paths;
    std::error_code ec;
    if (corpus.folders) {
        for (const auto& entry : std::filesystem::directory_iterator(corpus.dir, ec))
            if (entry.is_directory() && !entry.is_symlink()) dirs.push_back(entry.path());
    } else {
        dirs.push_back(corpus.dir);
    }
    for (const auto& dir : dirs)
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.is_regular_file() && !entry.is_symlink() && entry.path().extension() == ".svg") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
        std::ifstream in(p, std::ios::binary);
        const std::string name = corpus.folders ? p.parent_path().filename().string() + "-" + p.stem().string() : p.stem().string();
        Icon icon{p.string(), name, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
        if (InSubset(icon.bytes)) corpus.icons.push_back(std::move(icon));
        else ++corpus.skipped;
    }
}

// Wall time, or with --cpu the process's CPU time: on a busy machine the
// latter keeps the two harnesses comparable.
inline bool g_cpuTime = false;

inline double Now() {
    if (g_cpuTime) {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One figure's times over the passes.
struct Samples {
    std::vector<double> seconds;
    void Add(double s) { seconds.push_back(s); }
    double Best() const { return seconds.empty() ? 0 : *std::min_element(seconds.begin(), seconds.end()); }
    double Median() const {
        if (seconds.empty()) return 0;
        std::vector<double> v = seconds;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
};

// "best / median" in milliseconds.
inline std::string Ms(const Samples& s) {
    char text[64];
    std::snprintf(text, sizeof text, "%8.1f /%8.1f ms", s.Best() * 1e3, s.Median() * 1e3);
    return text;
}

inline std::vector<Corpus> DefaultCorpora(int argc, char** argv, int first) {
    std::vector<Corpus> corpora = {{"A", "/usr/share/icons/breeze/apps/48", 48},
                                   {"B", "/usr/share/icons/breeze/actions/22", 22},
                                   {"C", "/usr/share/icons/Adwaita/scalable", 16, true}};
    for (size_t k = 0; k < corpora.size() && argc > first + int(k); ++k) corpora[k].dir = argv[first + int(k)];
    for (Corpus& c : corpora) LoadCorpus(c);
    return corpora;
}

// The export sizes of --sizes: numbers, or "own" for each corpus's own size.
inline bool ParseSizes(const std::string& text, std::vector<int>& sizes) {
    sizes.clear();
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, end - at);
        if (item == "own") sizes.push_back(0);
        else {
            const int n = std::atoi(item.c_str());
            if (n <= 0 || n > 4096) return false;
            sizes.push_back(n);
        }
        at = end + 1;
    }
    return !sizes.empty();
}

// The sizes of one corpus, "own" resolved and repeats dropped.
inline std::vector<int> CorpusSizes(const std::vector<int>& sizes, const Corpus& corpus) {
    std::vector<int> out;
    for (int s : sizes) {
        const int side = s ? s : corpus.size;
        if (std::find(out.begin(), out.end(), side) == out.end()) out.push_back(side);
    }
    return out;
}

}  // namespace svgbench
