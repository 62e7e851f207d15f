// The gallery piece of the button family: every state made, under the
// default and the Office XP looks. With LUMBR_GALLERY_OUT set, the two
// renders are written there as PNG files for a person to look at.
#include "ButtonTestFixture.h"

#include "gallery/ButtonGallery.h"

#include "VizoButton.h"
#include "VizoDrawManager.h"
#include "VizoPngImage.h"
#include "VizoVisualManagerXP.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Builds the whole button gallery once, checks that enough controls are in each state, then
// renders the same windows under two visual managers and compares the results. RenderPng forces a
// full repaint including the children, captures the window, copies the pixels into a 32-bit bitmap
// and encodes that as PNG. The copy turns the rows upside down, so in a capture 360 high row 0
// lands in row 359, and it sets the alpha byte of each pixel. Its checks are EXPECTs, so a failed
// capture is reported without ending the test.
std::vector<BYTE> RenderPng(HWND h)
{
    ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    CBackBuffer img;
    EXPECT_TRUE(PlatformCaptureWindow(h, img));
    void* bits = nullptr;
    HBITMAP bmp = CVizoDrawManager::CreateBitmap32(CSize(img.Width(), img.Height()), &bits);
    auto* out = static_cast<DWORD*>(bits);
    // Bottom-up rows, opaque.
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            out[static_cast<size_t>(img.Height() - 1 - y) * img.Width() + x] = img.Row(y)[x] | 0xFF000000u;
    std::vector<BYTE> png;
    EXPECT_TRUE(CVizoPngImage::EncodeBitmap(bmp, png));
    ::DeleteObject(bmp);
    return png;
}

class ButtonGalleryTest : public ButtonTest {};

TEST_F(ButtonGalleryTest, MakesEveryStateUnderBothLooks)
{
    m_parent.MoveWindow(0, 0, 580, 360);
    std::vector<CWnd*> controls = MakeButtonGallery(&m_parent, CPoint(10, 10));
    Pump();
    ASSERT_GE(controls.size(), 25u);
    int pressed = 0, hot = 0, checked = 0, disabled = 0;
    // The gallery also holds controls that are not CVizoButton; those count only towards the
    // disabled total. A button both highlighted and pressed counts as pressed, not as hot.
    for (CWnd* p : controls) {
        if (auto* b = DYNAMIC_DOWNCAST(CVizoButton, p)) {
            pressed += b->IsPressed();
            hot += b->IsHighlighted() && !b->IsPressed();
            checked += b->IsChecked();
        }
        disabled += !p->IsWindowEnabled();
    }
    EXPECT_GE(pressed, 2);
    EXPECT_GE(hot, 3);
    EXPECT_GE(checked, 4);
    EXPECT_GE(disabled, 5);
    // The cast gives null both when no window has the focus and when the focused one is not a
    // CVizoButton, so the assertion covers both.
    auto* focused = DYNAMIC_DOWNCAST(CVizoButton, CWnd::FromHandlePermanent(::GetFocus()));
    ASSERT_NE(focused, nullptr);

    const char* dir = std::getenv("LUMBR_GALLERY_OUT");
    struct Look {
        const char* name;
        CRuntimeClass* pClass;
    } looks[] = {{"default", nullptr}, {"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)}};
    std::vector<std::vector<BYTE>> renders;
    // The look is switched under the existing windows, and Pump handles the messages this causes
    // before the capture.
    for (const Look& look : looks) {
        CVizoVisualManager::SetActiveClass(look.pClass);
        Pump();
        renders.push_back(RenderPng(m_parent.m_hWnd));
        // The files are named after the look, for example buttons-default.png; without the
        // variable the renders stay in memory.
        if (dir)
            std::ofstream(std::string(dir) + "/buttons-" + look.name + ".png", std::ios::binary)
                .write(reinterpret_cast<const char*>(renders.back().data()),
                       static_cast<std::streamsize>(renders.back().size()));
    }
    EXPECT_NE(renders[0], renders[1]) << "the look switch changed nothing";
    // The windows go with the parent; each object deletes itself.
}

} // namespace
