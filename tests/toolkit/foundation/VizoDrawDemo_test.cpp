// The drawing demo window, painted headlessly, against its reference PNG.
// Rebaseline on purpose with tests/toolkit/foundation/rebaseline.sh and look
// at the new image before committing it.
#include "VizoDrawDemo.h"
#include "VizoToolBarImages.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>
#include "../../support/PngFiles.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

std::filesystem::path Reference()
{
    return std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "draw_demo.png";
}

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

}  // namespace

TEST(DrawDemo, HeadlessRenderMatchesTheReference)
{
    // Image strips and glyphs blend through the system's AlphaBlend, which
    // the drawing layer registers for run-time look-up.
    CVizoToolBarImages probe;
    if (!CVizoToolBarImages::GetAlphaBlendProc())
        GTEST_SKIP() << "msimg32 AlphaBlend is not registered";
    HWND hwnd = vizo_demo::CreateDemoWindow(10, 10);
    ASSERT_NE(nullptr, hwnd);
    ::ShowWindow(hwnd, SW_SHOW);
    ::UpdateWindow(hwnd);
    PlatformPumpMessages();
    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureWindow(hwnd, shot));
    // The client area inside the captured window.
    RECT window{}, client{};
    ::GetWindowRect(hwnd, &window);
    ::GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ::ClientToScreen(hwnd, &origin);
    const int ox = origin.x - window.left, oy = origin.y - window.top;
    ::DestroyWindow(hwnd);
    ASSERT_EQ(vizo_demo::kClientWidth, client.right);
    ASSERT_EQ(vizo_demo::kClientHeight, client.bottom);
    std::vector<std::uint32_t> actual(static_cast<size_t>(client.right) * client.bottom);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            actual[static_cast<size_t>(y) * client.right + x] = shot.GetPixel(ox + x, oy + y) | 0xFF000000u;

    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase && std::string(rebase) == "1") {
        std::filesystem::create_directories(Reference().parent_path());
        ASSERT_TRUE(WriteBgraPng(Reference(), client.right, client.bottom, actual));
        return;
    }
    int cx = 0, cy = 0;
    std::vector<std::uint32_t> ref;
    ASSERT_TRUE(ReadBgraPng(Reference(), cx, cy, ref)) << "missing reference " << Reference();
    ASSERT_EQ(client.right, cx);
    ASSERT_EQ(client.bottom, cy);
    // Anti-aliased text may differ slightly between font builds: a channel may
    // move by a few steps, and a few pixels may differ more.
    int far = 0;
    for (size_t i = 0; i < ref.size(); ++i) {
        int worst = 0;
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(Channel(ref[i], shift) - Channel(actual[i], shift)));
        if (worst > 24)
            ++far;
    }
    if (far > 40) {
        const auto out = std::filesystem::temp_directory_path() / "draw_demo.actual.png";
        WriteBgraPng(out, cx, cy, actual);
        FAIL() << far << " pixels differ from the reference; this run's image: " << out;
    }
}
