// Reading and writing 32-bit BGRA pixels as PNG files, for the tests that
// compare renders with reference images.
#pragma once

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

inline bool WriteBgraPng(const std::filesystem::path& path, int cx, int cy, const std::vector<std::uint32_t>& pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(cx);
    image.height = static_cast<png_uint_32>(cy);
    image.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&image, path.string().c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

inline bool ReadBgraPng(const std::filesystem::path& path, int& cx, int& cy, std::vector<std::uint32_t>& pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str()))
        return false;
    image.format = PNG_FORMAT_BGRA;
    cx = static_cast<int>(image.width);
    cy = static_cast<int>(image.height);
    pixels.assign(static_cast<std::size_t>(cx) * cy, 0);
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

// Compares opaque pixels with a reference PNG, channel by channel within
// `tolerance`. On a difference this run's image is written to the temporary
// folder as `actualName` and the failure names the first and worst pixel;
// `hint` ends the message.
inline void ExpectMatchesReference(const std::filesystem::path& golden, int cx, int cy, const std::vector<std::uint32_t>& actual,
                                   int tolerance, const std::string& actualName, const std::string& hint = "")
{
    int gx = 0, gy = 0;
    std::vector<std::uint32_t> expected;
    ASSERT_TRUE(ReadBgraPng(golden, gx, gy, expected)) << "missing reference " << golden;
    if (cx != gx || cy != gy) {
        const auto out = std::filesystem::temp_directory_path() / actualName;
        WriteBgraPng(out, cx, cy, actual);
        FAIL() << "the render is " << cx << " x " << cy << ", the reference " << gx << " x " << gy << "; the render is in "
               << out << hint;
    }
    int bad = 0, firstX = -1, firstY = -1, worst = 0;
    for (int i = 0; i < cx * cy; ++i) {
        int diff = 0;
        for (int shift = 0; shift < 24; shift += 8)
            diff = std::max(diff, std::abs(static_cast<int>((actual[i] >> shift) & 0xFF) -
                                           static_cast<int>((expected[i] >> shift) & 0xFF)));
        if (diff > tolerance) {
            if (bad++ == 0) {
                firstX = i % cx;
                firstY = i / cx;
            }
            worst = std::max(worst, diff);
        }
    }
    if (bad) {
        const auto out = std::filesystem::temp_directory_path() / actualName;
        WriteBgraPng(out, cx, cy, actual);
        ADD_FAILURE() << bad << " pixels differ by up to " << worst << ", the first at (" << firstX << ", " << firstY
                      << "); the render is in " << out << hint;
    }
}

// Compares `actual` with golden/<name>.png below `testDir`, or writes it
// there when LUMBR_REBASELINE is 1 (the area's rebaseline script); `hint`
// ends a failure's message.
inline void MatchOrRebaseline(const std::filesystem::path& testDir, const std::string& name, int cx, int cy,
                              const std::vector<std::uint32_t>& actual, int tolerance, const std::string& hint)
{
    const auto golden = testDir / "golden" / (name + ".png");
    if (const char* rebase = std::getenv("LUMBR_REBASELINE"); rebase != nullptr && std::string(rebase) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_TRUE(WriteBgraPng(golden, cx, cy, actual));
        return;
    }
    ExpectMatchesReference(golden, cx, cy, actual, tolerance, name + "_actual.png", hint);
}
