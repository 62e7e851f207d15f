// The docking render tests' reference check: a text and a rectangle of the
// headless screen against golden/<name>.txt and golden/<name>.png.
#pragma once

#include "../frames/FrameTestFixture.h"

#include "../../support/PngFiles.h"

#include "BackBuffer.h"
#include "WindowSystem.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Compares (or, when `rebaselining`, writes) the text and the screen in
// `rect`; a differing render is kept as <actualPrefix><name>_actual.png.
inline void ExpectDockingReference(const std::string& name, const CRect& rect, const std::string& text, bool rebaselining,
                                   const std::string& actualPrefix)
{
    const auto dir = std::filesystem::path(LUMBR_TEST_DIR) / "golden";
    const auto txt = dir / (name + ".txt");
    if (rebaselining) {
        std::filesystem::create_directories(dir);
        std::ofstream(txt) << text;
    } else {
        std::ifstream in(txt);
        std::stringstream expected;
        expected << in.rdbuf();
        EXPECT_EQ(text, expected.str()) << name << " (rebaseline-docking.sh rewrites the references on purpose)";
    }
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    std::vector<std::uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
    const auto png = dir / (name + ".png");
    if (rebaselining)
        ASSERT_TRUE(WriteBgraPng(png, rect.Width(), rect.Height(), pixels));
    else
        ExpectMatchesReference(png, rect.Width(), rect.Height(), pixels, 12, actualPrefix + name + "_actual.png",
                               " (rebaseline-docking.sh rewrites the references on purpose)");
}
