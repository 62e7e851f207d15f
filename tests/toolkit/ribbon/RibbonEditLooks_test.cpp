// The edit, spin edit, combo boxes, font boxes, labels and undo button as
// the visual managers draw them, normal, hot, pressed, disabled and
// focused, in the default and XP looks; and the open size list on a bar.
// Against reference renders; tests/toolkit/ribbon/rebaseline-ribbon.sh
// rewrites them.
#include "RibbonElementFixture.h"

#include "../../support/PngFiles.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonComboBox.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonFontSizeComboBox.h"
#include "VizoRibbonLabel.h"
#include "VizoRibbonUndoButton.h"
#include "VizoVisualManagerXP.h"

#include "DC.h"
#include "HeadlessBackend.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Draws ribbon elements into pixel buffers and holds each buffer against a PNG. One test paints a
// grid of element kinds and states into a memory bitmap with no window; the other opens a real
// list on a bar and cuts its area out of the composed headless screen. Both hand top-down rows to
// LooksCompare, which writes the PNG instead of comparing when the environment variable is exactly
// "1". Both run once per look and end by putting back the default visual manager, because the
// active class is shared by later tests.
bool LooksRebaseline()
{
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    return rebase != nullptr && std::string(rebase) == "1";
}

void LooksCompare(const std::string& name, int cx, int cy, std::vector<std::uint32_t> pixels)
{
    // GDI drawing does not keep the alpha byte meaningful, so it is forced to opaque and only
    // colours count: 0x00336699 becomes 0xFF336699. The vector came in by value, so the caller's
    // pixels stay as they were.
    for (std::uint32_t& p : pixels)
        p |= 0xFF000000u;
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    if (LooksRebaseline()) {
        // Does nothing when the directory is already there.
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_TRUE(WriteBgraPng(golden, cx, cy, pixels));
        // Leaves before the comparison, which would only hold the new file against the pixels it
        // was just made from.
        return;
    }
    ExpectMatchesReference(golden, cx, cy, pixels, 12, name + "_actual.png",
                           " (tests/toolkit/ribbon/rebaseline-ribbon.sh rewrites the references on purpose)");
}

class RibbonEditLooksTest : public RibbonElementTest {};

// With five states across and seven kinds down the grid is 850 by 182 pixels. Changing a cell
// size, or the order of the states or kinds, invalidates the stored references.
constexpr int kCellW = 170;
constexpr int kCellH = 26;

// One state of the grid: what it sets on an element.
struct LooksState {
    const char* name;
    // Runs after the element has been measured and placed, so a state changes the drawing but not
    // the rectangle.
    std::function<void(CVizoBaseRibbonElement&)> apply;
};

TEST_F(RibbonEditLooksTest, ElementStatesMatchTheirReference)
{
    const LooksState states[] = {
        {"normal", [](CVizoBaseRibbonElement&) {}},
        {"hot", [](CVizoBaseRibbonElement& e) { e.m_bIsHighlighted = TRUE; }},
        {"pressed", [](CVizoBaseRibbonElement& e) {
             // All three flags are set together, so this column shows an element that is hot, held
             // down and has its list open.
             e.m_bIsHighlighted = TRUE;
             e.m_bIsPressed = TRUE;
             e.m_bIsDroppedDown = TRUE;
         }},
        {"disabled", [](CVizoBaseRibbonElement& e) { e.m_bIsDisabled = TRUE; }},
        {"focused", [](CVizoBaseRibbonElement& e) { e.m_bIsFocused = TRUE; }},
    };
    // The kinds, each made fresh for every state.
    const std::vector<std::function<std::unique_ptr<CVizoBaseRibbonElement>()>> kinds = {
        [] {
            auto p = std::make_unique<CVizoRibbonEdit>(1, 90, L"Name");
            p->SetEditText(L"Lumbr");
            return p;
        },
        [] {
            auto p = std::make_unique<CVizoRibbonEdit>(2, 90);
            // No text is set, because a prompt shows only while the box is empty.
            p->SetPrompt(L"Search mail");
            return p;
        },
        [] {
            auto p = std::make_unique<CVizoRibbonComboBox>(3, TRUE, 100, L"Font");
            p->AddItem(L"Sans");
            p->SelectItem(0);
            return p;
        },
        [] {
            auto p = std::make_unique<CVizoRibbonComboBox>(4, FALSE, 120);
            p->AddItem(L"Inbox");
            p->SelectItem(0);
            return p;
        },
        [] {
            auto p = std::make_unique<CVizoRibbonFontSizeComboBox>(5, TRUE, 50);
            p->SelectItem(3);
            return p;
        },
        [] { return std::make_unique<CVizoRibbonLabel>(L"Filters"); },
        [] { return std::make_unique<CVizoRibbonUndoButton>(6, L"Undo"); },
    };
    for (const bool xp : {false, true}) {
        // A null class selects the default look. It is set before the bar colour and font are read
        // below, so these are read under the look being drawn.
        CVizoVisualManager::SetActiveClass(xp ? RUNTIME_CLASS(CVizoVisualManagerXP) : nullptr);
        const int cx = kCellW * static_cast<int>(std::size(states));
        const int cy = kCellH * static_cast<int>(kinds.size());
        void* pBits = nullptr;
        // pBits points into the bitmap's own memory and is valid only until the bitmap is deleted,
        // hence the copy into pixels first.
        HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), &pBits);
        ASSERT_NE(hbmp, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // The old bitmap is kept to be selected again later, since a bitmap still selected into a
        // device context cannot be deleted.
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
        dc.FillSolidRect(CRect(0, 0, cx, cy), VIZOGetGlobalData().m_clrBarFace);
        dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
        dc.SetBkMode(TRANSPARENT);
        for (size_t k = 0; k < kinds.size(); ++k) {
            for (size_t s = 0; s < std::size(states); ++s) {
                // A fresh element for each cell keeps the flags of one state from leaking into the
                // next column.
                std::unique_ptr<CVizoBaseRibbonElement> p = kinds[k]();
                // A margin of 2 pixels on each side leaves 166 by 22. Column 1 in row 0 spans x
                // from 172 to 338 and y from 2 to 24.
                const CRect cell(static_cast<int>(s) * kCellW + 2, static_cast<int>(k) * kCellH + 2,
                                 static_cast<int>(s + 1) * kCellW - 2, static_cast<int>(k + 1) * kCellH - 2);
                // Text is measured first, because GetSize builds on it.
                p->OnCalcTextSize(&dc);
                const CSize size = p->GetSize(&dc);
                // The element keeps its natural width up to the 166 pixels of the cell but takes
                // the full cell height.
                p->m_rect = CRect(cell.TopLeft(), CSize(std::min(size.cx, cell.Width()), cell.Height()));
                states[s].apply(*p);
                // Tells the element about its new rectangle before it draws, as a layout of the
                // bar would.
                p->OnAfterChangeRect(&dc);
                p->OnDraw(&dc);
            }
        }
        // The bitmap is bottom-up: the reference is stored top row first.
        const auto* pRows = static_cast<const std::uint32_t*>(pBits);
        std::vector<std::uint32_t> pixels;
        pixels.reserve(static_cast<size_t>(cx) * cy);
        // Starts at memory row 181, which is the top of the picture, and ends at row 0.
        for (int y = cy - 1; y >= 0; --y)
            pixels.insert(pixels.end(), pRows + static_cast<size_t>(y) * cx, pRows + static_cast<size_t>(y + 1) * cx);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        ::DeleteObject(hbmp);
        LooksCompare(xp ? "ribbon_edit_states_xp" : "ribbon_edit_states", cx, cy, pixels);
    }
    CVizoVisualManager::SetActiveClass(nullptr);
}

// The size box on a bar, its list open: the bar and the list as the screen shows them.
TEST_F(RibbonEditLooksTest, OpenSizeListMatchesItsReference)
{
    for (const bool xp : {false, true}) {
        CVizoVisualManager::SetActiveClass(xp ? RUNTIME_CLASS(CVizoVisualManagerXP) : nullptr);
        ASSERT_NE(MakeBar(), nullptr);
        auto* pSizes = new CVizoRibbonFontSizeComboBox(7, TRUE, 50);
        pSizes->SelectItem(4);
        m_bar->AddToTabs(pSizes);
        // The box needs its place on the bar before the list can open beside it.
        m_bar->ForceRecalcLayout(TRUE);
        Pump();
        pSizes->DropDownList();
        Pump();
        CVizoPopupMenu* pList = CVizoPopupMenu::GetSafeActivePopupMenu();
        ASSERT_NE(pList, nullptr);
        // Repaints the list and its children immediately, so the capture does not depend on a
        // paint message still waiting.
        pList->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rect = pSizes->GetRect();
        m_bar->ClientToScreen(rect);
        CRect rectList;
        pList->GetWindowRect(rectList);
        // Covers box and list in screen coordinates, then adds 4 pixels around. A box from (10,10)
        // to (60,32) with a list from (10,32) to (60,200) gives (6,6) to (64,204).
        rect.UnionRect(rect, rectList);
        rect.InflateRect(4, 4);
        CBackBuffer screen;
        // The composed screen holds the windows as they overlap, so one read gets both the bar and
        // the popup.
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        std::vector<std::uint32_t> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(screen.GetPixel(x, y));
        LooksCompare(xp ? "ribbon_size_list_xp" : "ribbon_size_list", rect.Width(), rect.Height(), pixels);
        pList->SendMessage(WM_CLOSE);
        Pump();
        // The next pass calls MakeBar again, which overwrites these pointers. The frame deletes
        // itself with its window, so its pointer is only cleared, while the bar object is deleted
        // through its owner.
        m_frame->DestroyWindow();
        m_frame = nullptr;
        m_ownedBar.reset();
        m_bar = nullptr;
        Pump();
    }
    CVizoVisualManager::SetActiveClass(nullptr);
}

} // namespace
