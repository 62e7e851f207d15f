// Reference renders of the colour pickers under the default look and the XP
// look: a toolbar with colour menu buttons (normal, hot, checked, disabled;
// automatic and with a colour), a colour popup's bar (with a current and a
// hot cell). LUMBR_REBASELINE=1
// (rebaseline-toolbars.sh) rewrites the references on purpose.
#include "buttons/ButtonsFixture.h"

#include "VizoColorBar.h"
#include "VizoColorDialog.h"
#include "VizoColorMenuButton.h"
#include "VizoColorPopup.h"
#include "VizoDrawManager.h"
#include "VizoPropertySheet.h"
#include "VizoToolBarColorButton.h"
#include "VizoVisualManagerXP.h"

#include "BackBuffer.h"
#include "DC.h"
#include "HeadlessBackend.h"
#include "WindowSystem.h"
#include "toolkit_resource.h"

#include "../../support/PngFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr UINT kColorRenderCmd = 33601;

// Draws a 16 x 16 image in code: an opaque dark grey block in columns 4 to 11 and rows 1 to 9,
// with the remaining pixels fully transparent. The handle passes to the caller; SetUp attaches it
// to the toolbar images.
HBITMAP ColorRenderImage()
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16, 16), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            px[y * 16 + x] = (x >= 4 && x <= 11 && y >= 1 && y <= 9) ? 0xFF303030u : 0u;
    return hbmp;
}

// A window and its visible children, painted into one picture.
void ColorRenderPrint(CDC& dc, HWND hWnd, CPoint ptOrigin)
{
    const int nSaved = dc.SaveDC();
    dc.SetViewportOrg(ptOrigin);
    ::SendMessageW(hWnd, WM_PRINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                   PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
    dc.RestoreDC(nSaved);
    CRect rectParent;
    ::GetWindowRect(hWnd, &rectParent);
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hChild))
            continue;
        CRect rectChild;
        ::GetWindowRect(hChild, &rectChild);
        ColorRenderPrint(dc, hChild,
                         CPoint(ptOrigin.x + rectChild.left - rectParent.left, ptOrigin.y + rectChild.top - rectParent.top));
    }
}

// The bar drawn as the toolbar draws it, or a window printed with its children.
std::vector<std::uint32_t> ColorRenderPixels(CWnd& wnd, BOOL bBar, int& cx, int& cy)
{
    // The window rectangle is used, not the client one, so the picture has the full size of the
    // window. The caller gets that size back through cx and cy.
    CRect rect;
    wnd.GetWindowRect(&rect);
    cx = rect.Width();
    cy = rect.Height();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), &pBits);
    HGDIOBJ hOld = dc.SelectObject(hbmp);
    // Areas the bar leaves unpainted stay magenta and become part of the compared picture.
    dc.FillSolidRect(0, 0, cx, cy, RGB(255, 0, 255));
    // With bBar set, wnd must really be a CVizoToolBar: the static_cast does not check it.
    if (bBar)
        static_cast<CVizoToolBar&>(wnd).DrawBar(&dc);
    else
        ColorRenderPrint(dc, wnd.GetSafeHwnd(), CPoint(0, 0));
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const COLORREF clr = dc.GetPixel(x, y);
            // A COLORREF has red in its lowest byte, while the PNG helpers take alpha, red, green,
            // blue from the top byte down. RGB(220, 40, 40) becomes 0xFFDC2828.
            pixels.push_back(0xFF000000u | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr));
        }
    // The bitmap is taken out of the DC before it is deleted, since GDI keeps a selected one.
    dc.SelectObject(hOld);
    ::DeleteObject(hbmp);
    return pixels;
}

void ColorRenderCompare(CWnd& wnd, BOOL bBar, const std::string& name)
{
    int cx = 0, cy = 0;
    const std::vector<std::uint32_t> pixels = ColorRenderPixels(wnd, bBar, cx, cy);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    // Only the value "1" writes the picture as the new reference, and nothing is compared then.
    // With the variable unset or set to something else, the picture is checked against the file. A
    // failed ASSERT leaves just this helper, so the test goes on to its next picture.
    if (rebase != nullptr && std::string(rebase) == "1")
        ASSERT_TRUE(WriteBgraPng(golden, cx, cy, pixels));
    else
        ExpectMatchesReference(golden, cx, cy, pixels, 12, name + "_actual.png",
                               " (tests/toolkit/toolbars/rebaseline-toolbars.sh rewrites the references on purpose)");
}

// A window as the composed screen shows it (custom-painted children included).
void ColorRenderScreen(CWnd& wnd, const std::string& name)
{
    // The window's screen rectangle is cut out of the composed screen. The window must therefore
    // lie wholly on the screen and have finished painting before the call; whatever covers it
    // would be in the picture too.
    CRect rect;
    wnd.GetWindowRect(&rect);
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    std::vector<std::uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    if (rebase != nullptr && std::string(rebase) == "1")
        ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
    else
        ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, name + "_actual.png",
                               " (tests/toolkit/toolbars/rebaseline-toolbars.sh rewrites the references on purpose)");
}

// Runs each test once per look; the parameter is true for XP. The visual manager, the toolbar
// images and the sizes are static state shared by all toolbars, so SetUp clears what an earlier
// test left and TearDown puts the sizes back.
class ColorRenderTest : public ButtonsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ButtonsTest::SetUp();
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoToolBar::CleanUpImages();
        // For the default look no class is set, so the toolkit goes on without the manager
        // destroyed above.
        if (GetParam())
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
        // The image size is set to match the 16 x 16 picture attached next; TearDown returns to 16
        // x 15.
        CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 16));
        CVizoToolBar::GetImages()->AttachBitmap(ColorRenderImage(), CSize(16, 16));
    }
    void TearDown() override
    {
        // A popup is still open here when a test stopped early. Closing it and pumping the
        // messages lets it go before the base class takes the frame down.
        if (CVizoPopupMenu* pOpen = CVizoPopupMenu::GetSafeActivePopupMenu())
            pOpen->SendMessage(WM_CLOSE);
        Pump();
        ButtonsTest::TearDown();
        CVizoToolBar::CleanUpImages();
        CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
    }
    std::string Name(const char* pszCase) const
    {
        // Gives names such as color_xp_buttons or color_default_popup_hot, so the two looks have
        // separate reference files.
        return std::string("color_") + (GetParam() ? "xp_" : "default_") + pszCase;
    }
    CVizoColorMenuButton* Button(COLORREF color, UINT nStyle = 0)
    {
        auto* p = new CVizoColorMenuButton(kColorRenderCmd, L"Colour");
        p->SetImage(0);
        p->m_Color = color;
        // The flags are added to the style the constructor chose, not put in its place.
        p->m_nStyle |= nStyle;
        return p;
    }
};

TEST_P(ColorRenderTest, ColourPickersMatchTheirReferences)
{
    // Normal (automatic, black), with a colour, checked, disabled; then hot.
    CVizoToolBar* pBar = AddBar({Button(static_cast<COLORREF>(-1)), Button(RGB(220, 40, 40)),
                                 Button(RGB(40, 160, 60), TBBS_VIZO_CHECKED), Button(RGB(40, 60, 220), TBBS_VIZO_DISABLED)},
                                0xE801, FALSE, 260);
    ExpectValid(*pBar);
    // Taken before the mouse moves, as the next step leaves a button hot.
    ColorRenderCompare(*pBar, TRUE, Name("buttons"));
    // Button 1 is the red one. Its rectangle is in the bar's client coordinates, while the
    // simulated mouse works in screen coordinates. Pump then delivers the move, so the button is
    // hot before the second picture.
    CPoint pt = pBar->GetButton(1)->GetRect().CenterPoint();
    pBar->ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    ColorRenderCompare(*pBar, TRUE, Name("buttons_hot"));

    // A popup's bar: Automatic, the palette, document colours, Other.
    CList<COLORREF, COLORREF> docs;
    docs.AddTail(RGB(12, 34, 56));
    docs.AddTail(RGB(200, 100, 0));
    std::vector<COLORREF> colors;
    CVizoColorBar::InitColors(nullptr, colors);
    // The entry at index 5 of the standard colours is passed as the current colour, so the first
    // popup picture shows a selected cell.
    auto* pPopup = new CColorPopup(colors, colors[5], L"Automatic", L"More Colors...", L"Document", docs, 5, 0, 0,
                                   RGB(0, 0, 0), kColorRenderCmd);
    ASSERT_TRUE(pPopup->Create(m_frame, 300, 200, nullptr));
    Pump();
    CVizoColorBar& bar = pPopup->GetColorBar();
    ColorRenderCompare(bar, TRUE, Name("popup"));
    // A hot cell, as the mouse makes it.
    CRect rectCell;
    bar.GetItemRect(8, &rectCell);
    CPoint ptCell = rectCell.CenterPoint();
    bar.ClientToScreen(&ptCell);
    PlatformTestMouseMove(ptCell.x, ptCell.y);
    Pump();
    ColorRenderCompare(bar, TRUE, Name("popup_hot"));
    // The bar belongs to the popup, so its reference must not be used after this point.
    pPopup->SendMessage(WM_CLOSE);
    Pump();
}

TEST_P(ColorRenderTest, TheColourDialogsTwoPagesMatchTheirReferences)
{
    CVizoColorDialog dlg(RGB(200, 100, 50), 0, m_frame);
    // Created modeless, so the test keeps control and can take pictures and change pages while the
    // dialog is open.
    ASSERT_TRUE(dlg.Create(IDD_VIZO_COLOR_DIALOG, m_frame));
    ::SetWindowPos(dlg.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    dlg.ShowWindow(SW_SHOW);
    Pump();
    ASSERT_NE(dlg.GetSheet(), nullptr);
    // Finishes pending painting before the screen is composed; the same is needed after the page
    // change.
    dlg.UpdateWindow();
    ColorRenderScreen(dlg, Name("dialog_standard"));
    // Pages count from 0, so this is the second one.
    dlg.GetSheet()->SetActivePage(1);
    Pump();
    dlg.UpdateWindow();
    ColorRenderScreen(dlg, Name("dialog_custom"));
    dlg.DestroyWindow();
    Pump();
}

// The name function makes the runs end in Default and Xp instead of the plain indexes 0 and 1.
INSTANTIATE_TEST_SUITE_P(Looks, ColorRenderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Xp" : "Default"; });

} // namespace
