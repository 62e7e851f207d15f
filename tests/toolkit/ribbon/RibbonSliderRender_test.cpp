// The hyperlink, status-bar panes, sliders, progress bars and caption MDI
// tabs as they draw in their states (normal, hot, pressed, disabled,
// focused), default and XP looks, against reference renders.
// LUMBR_REBASELINE=1 (rebaseline-ribbon.sh) rewrites the references.
#include "RibbonElementFixture.h"

#include "../../support/PngFiles.h"

#include "VizoDrawManager.h"
#include "VizoRibbonCaptionMDITab.h"
#include "VizoRibbonCaptionMDITabs.h"
#include "VizoRibbonHyperlink.h"
#include "VizoRibbonProgressBar.h"
#include "VizoRibbonSlider.h"
#include "VizoRibbonStatusBarPane.h"
#include "VizoVisualManagerXP.h"

#include "DC.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// A 32-bit memory canvas on the button face, in the ribbon bar's font.
class CKindsCanvas {
public:
    CKindsCanvas(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        // A new memory DC holds only a 1 by 1 monochrome bitmap, so the 32-bit bitmap must be
        // selected before anything is painted. The previous bitmap and font are kept for the
        // destructor.
        m_dc.CreateCompatibleDC(nullptr);
        m_hBmp = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), nullptr);
        m_hOld = m_dc.SelectObject(m_hBmp);
        m_dc.FillSolidRect(CRect(0, 0, cx, cy), VIZOGetGlobalData().m_clrBarFace);
        m_dc.SetBkMode(TRANSPARENT);
        m_pOldFont = m_dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    }
    // The old objects go back first because GDI does not delete a bitmap that is still selected
    // into a DC. The font belongs to the global data and is only deselected, not deleted.
    ~CKindsCanvas()
    {
        m_dc.SelectObject(m_pOldFont);
        m_dc.SelectObject(m_hOld);
        ::DeleteObject(m_hBmp);
    }
    CDC* DC() { return &m_dc; }
    // Returns the pixels row by row from the top, the order in which the PNG helpers receive them
    // along with the width and height.
    std::vector<std::uint32_t> Pixels()
    {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x) {
                // A COLORREF keeps red in the low byte, while the result wants it above green and
                // blue, with full alpha. RGB(1, 2, 3) reads as 0x00030201 and is stored as
                // 0xFF010203.
                const COLORREF c = m_dc.GetPixel(x, y);
                pixels.push_back(0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
            }
        return pixels;
    }
    int m_cx, m_cy;

private:
    CDC m_dc;
    HBITMAP m_hBmp = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CFont* m_pOldFont = nullptr;
};

// The five states, one row each.
struct KindState {
    const char* name;
    BOOL hot, pressed, disabled, focused;
};
// The pressed row is hot as well, like an element pressed with the mouse still over it.
constexpr KindState kStates[] = {{"normal", FALSE, FALSE, FALSE, FALSE},
                                 {"hot", TRUE, FALSE, FALSE, FALSE},
                                 {"pressed", TRUE, TRUE, FALSE, FALSE},
                                 {"disabled", FALSE, FALSE, TRUE, FALSE},
                                 {"focused", FALSE, FALSE, FALSE, TRUE}};

// Sets the flags directly, without mouse or focus events, so no command is sent and nothing
// depends on a window.
void ApplyState(CVizoBaseRibbonElement& e, const KindState& s)
{
    e.m_bIsHighlighted = s.hot;
    e.m_bIsPressed = s.pressed;
    e.m_bIsDisabled = s.disabled;
    e.m_bIsFocused = s.focused;
}

class RibbonKindsRenderTest : public RibbonElementTest {
protected:
    // Only the exact value 1 switches to rewriting; an unset variable or any other value compares.
    static bool Rebaseline()
    {
        const char* rebase = std::getenv("LUMBR_REBASELINE");
        return rebase != nullptr && std::string(rebase) == "1";
    }
    // When rewriting, it returns before the comparison, so such a run reports only a failed write
    // and not a changed picture. A failed ASSERT leaves this helper but not the test that called
    // it.
    void Compare(CKindsCanvas& canvas, const std::string& name)
    {
        const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
        const std::vector<std::uint32_t> pixels = canvas.Pixels();
        if (Rebaseline()) {
            std::filesystem::create_directories(golden.parent_path());
            ASSERT_TRUE(WriteBgraPng(golden, canvas.m_cx, canvas.m_cy, pixels));
            return;
        }
        ExpectMatchesReference(golden, canvas.m_cx, canvas.m_cy, pixels, 12, name + "_actual.png",
                               " (tests/toolkit/ribbon/rebaseline-ribbon.sh rewrites the references on purpose)");
    }
    // Draws every state of the kinds into one sheet per look.
    void DrawSheet(CKindsCanvas& canvas)
    {
        // Each state is a row of 30 px starting at y = 4, so five rows end at 154 and the tabs
        // below reach 180. The last column ends at x = 596. Both stay inside the 700 by 190
        // canvas; a new row or kind must fit too or it is cut off.
        CDC* pDC = canvas.DC();
        int y = 4;
        for (const KindState& s : kStates) {
            int x = 4;
            CVizoRibbonHyperlink link(1, L"Visit the site", L"https://example.org");
            link.m_rect = CRect(x, y, x + 100, y + 22);
            ApplyState(link, s);
            link.OnDraw(pDC);
            x += 106;

            CVizoRibbonStatusBarPane pane(2, L"Ready to sort the list", FALSE, nullptr, L"Ready");
            // No ribbon layout runs here, so the pane's texts are measured by hand before it is
            // drawn.
            pane.OnCalcTextSize(pDC);
            pane.m_rect = CRect(x, y, x + 90, y + 22);
            ApplyState(pane, s);
            pane.OnDraw(pDC);
            x += 96;

            CVizoRibbonSlider slider(3, 100);
            slider.SetZoomButtons(TRUE);
            slider.SetPos(30, FALSE);
            // The size is the slider's regular one: a channel of 100 px plus two zoom squares of
            // 18 px makes 136 by 18.
            slider.m_rect = CRect(x, y + 2, x + 136, y + 20);
            // The slider works out its parts from m_rect in this call, so it must come after the
            // rectangle is set and before drawing.
            slider.OnAfterChangeRect(pDC);
            ApplyState(slider, s);
            // ApplyState sets only the flags of the whole element. The slider also records which
            // part is hot or pressed, with -1 for none, so the thumb has to be named here.
            slider.m_nHighlighted = s.hot ? CVizoRibbonSlider::PartThumb : -1;
            slider.m_nPressed = s.pressed ? CVizoRibbonSlider::PartThumb : -1;
            slider.OnDraw(pDC);
            x += 142;

            CVizoRibbonProgressBar progress(4, 110, 22);
            progress.SetPos(60, FALSE);
            progress.m_rect = CRect(x, y, x + 110, y + 22);
            ApplyState(progress, s);
            progress.OnDraw(pDC);
            x += 114;

            CVizoRibbonProgressBar marquee(5, 110, 22);
            // The marquee gets no state and therefore looks the same in each row.
            marquee.SetInfiniteMode(TRUE);
            marquee.SetPos(40, FALSE);
            marquee.m_rect = CRect(x, y, x + 110, y + 22);
            marquee.OnDraw(pDC);
            x += 114;

            CVizoRibbonSlider vert(6, 60, TBS_VERT);
            vert.SetPos(75, FALSE);
            vert.m_rect = CRect(x, y, x + 20, y + 24);
            vert.OnAfterChangeRect(pDC);
            ApplyState(vert, s);
            vert.OnDraw(pDC);
            y += 30;
        }
        // Five caption tabs in too little room: the last go into the menu.
        CVizoRibbonCaptionMDITabs tabs;
        for (LPCTSTR title : {L"Inbox.eml", L"Lists & rules", L"Sent items", L"Archive 2026", L"Drafts"})
            tabs.AddTab(nullptr, title);
        tabs.GetTab(1)->m_nCheckState = 1;
        tabs.GetTab(2)->m_bIsHighlighted = TRUE;
        tabs.m_rect = CRect(4, y, 420, y + 26);
        // The returned size is dropped; the call is made for the measuring it does before the tabs
        // are laid out in 416 px.
        tabs.GetRegularSize(pDC);
        tabs.OnAfterChangeRect(pDC);
        tabs.OnDraw(pDC);
    }
};

TEST_F(RibbonKindsRenderTest, ElementKindsInTheirStatesMatchTheirReferences)
{
    for (bool xp : {false, true}) {
        SCOPED_TRACE(xp ? "XP" : "default");
        CVizoVisualManager::SetActiveClass(xp ? RUNTIME_CLASS(CVizoVisualManagerXP) : nullptr);
        // The canvas is made after the look is switched, so its background colour and font are
        // read while that look is active. Each look gets a new canvas, so nothing of the first
        // sheet shows through.
        CKindsCanvas canvas(700, 190);
        DrawSheet(canvas);
        Compare(canvas, xp ? "ribbon_kinds_xp" : "ribbon_kinds_default");
    }
    // The active visual manager is shared by the whole process; left on XP, it would change how
    // later tests draw.
    CVizoVisualManager::SetActiveClass(nullptr);
}

} // namespace
