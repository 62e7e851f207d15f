// What graphics start-up and an icon export leave running: a process that
// exports icons and writes no text loads no font files and starts no
// threads; the toolkit's fonts come with the first full use of its record.
// Its own program, so that no earlier test has built the fonts already.
#include "VizoGlobalData.h"
#include "VizoGraphicsStartUp.h"
#include "VizoSVGImage.h"
#include "WinGdi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

size_t ThreadCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// A file whose path holds this part is mapped.
bool Mapped(const char* part) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

bool FontFileMapped() {
    return Mapped(".ttf") || Mapped(".otf") || Mapped(".pfb");
}

}  // namespace

TEST(GraphicsStartUp, IconExportLoadsNoFontsAndStartsNoThreads) {
    const size_t threads = ThreadCount();
    VIZOGraphicsStartUp();
    CVizoSVGImage image;
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\">"
        "<path d=\"M2 2h12v12z\" fill=\"#36c\" stroke=\"#000\" opacity=\".5\"/></svg>";
    ASSERT_TRUE(image.LoadFromBuffer(svg.data(), svg.size()));
    HBITMAP hbm = image.ExportToBitmap(CSize(48, 48), static_cast<COLORREF>(-1), TRUE, FALSE);
    ASSERT_NE(hbm, nullptr);
    ::DeleteObject(hbm);

    EXPECT_TRUE(VIZOIsGlobalDataBuilt());
    EXPECT_FALSE(VIZOGetGlobalDataNoText().AreFontsBuilt());
    EXPECT_GT(VIZOGetDPIScale(), 0.0);
    EXPECT_FALSE(FontFileMapped());
    EXPECT_FALSE(Mapped("librsvg")); // loaded with the first desktop icon drawn, not linked
    EXPECT_EQ(ThreadCount(), threads);

    // The record's first full use builds the fonts and their metrics.
    CVizoGlobalData& data = VIZOGetGlobalData();
    EXPECT_TRUE(data.AreFontsBuilt());
    EXPECT_NE(data.m_fontRegular.GetSafeHandle(), nullptr);
    EXPECT_NE(data.m_fontBold.GetSafeHandle(), nullptr);
    EXPECT_GT(data.m_nTextHeightHorz, data.m_nTextMarginsHorz);
    EXPECT_GT(data.m_nTooltipTextHeight, 0);
    // Looking for the UI face loads no other family's file.
    EXPECT_FALSE(Mapped("LiberationMono"));
    EXPECT_FALSE(Mapped("LiberationSerif"));
}
