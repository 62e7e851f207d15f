// How a toolbar explains its buttons: the tooltip (the command's short text
// and its shortcut), the status-bar prompt sent to the owner, and the
// accessible children.
#include "../frames/FrameTestFixture.h"

#include "VizoCommandManager.h"
#include "VizoToolBar.h"
#include "VizoToolTipCtrl.h"
#include "VizoToolbarButton.h"
#include "VizoDrawManager.h"

#include "Accessibility.h"
#include "ResourceModule.h"

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <vector>

namespace {

// Holds the hook that was installed before the test. It is a global because the hook is a plain
// function and cannot reach the fixture.
AfxLoadStringHook g_pfnTipsNextHook = nullptr;

// Commands 100 and 150 have a prompt and a short text; the rest come from
// the chain.
int TipsTestLoadString(UINT nID, wchar_t* pBuffer, int nBufferMax)
{
    if (nID == 100 || nID == 150) {
        // The newline parts the prompt from the short text. The tooltip test expects only what
        // follows it.
        const wchar_t* text = nID == 100 ? L"Open the file\nOpen" : L"Run the tool\nTool";
        // One place is kept for the terminator: a buffer of 5 takes "Open" and the closing zero,
        // and the answer is 4.
        const int n = std::min<int>(nBufferMax - 1, static_cast<int>(std::wcslen(text)));
        std::wmemcpy(pBuffer, text, static_cast<size_t>(n));
        pBuffer[n] = 0;
        return n;
    }
    // Passing other ids on keeps the strings of the frame and the library available. Zero means
    // that no string was found.
    return g_pfnTipsNextHook != nullptr ? g_pfnTipsNextHook(nID, pBuffer, nBufferMax) : 0;
}

// A bar whose buttons have the shortcut Ctrl+O.
class CTipsTestToolBar : public CVizoToolBar {
public:
    // The fixed answer makes the tooltip tests independent of any accelerator table.
    BOOL GetButtonShortcutText(CVizoToolbarButton* /*pButton*/, CString& strText) override
    {
        strText = L"Ctrl+O";
        return TRUE;
    }
};

// The owner: records the prompts it is sent.
class CTipsPromptOwner : public CWnd {
public:
    std::vector<WPARAM> m_prompts;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only wParam is kept, as the tests compare string ids. The message ends here and does not
        // reach the base class.
        if (message == 0x0362) {
            m_prompts.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The bar's parent is the frame, but its owner is a separate window that records prompts. The bar
// holds four entries: command 100, a separator, a user button and a system command. The tests
// address them by these positions, 0 to 3.
class ToolBarTipsTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The command manager is one object for the whole process, so images left by earlier tests
        // would otherwise still be there.
        CVizoCommandManager::Instance().ClearImages();
        // The current hook must be read before the new one is set. In the other order the test
        // hook would chain to itself without end.
        g_pfnTipsNextHook = AfxGetLoadStringHook();
        AfxSetLoadStringHook(&TipsTestLoadString);
        ASSERT_NE(MakeFrame(), nullptr);
        // The test commands have no update handlers: keep them enabled.
        m_frame->m_bAutoMenuEnable = FALSE;
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        m_bar = std::make_unique<CTipsTestToolBar>();
        ASSERT_TRUE(m_bar->Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, 59392));
        m_bar->SetOwner(&m_owner);
        // The button's own text differs from the command's short text, so the tooltip test can
        // tell which of the two was used.
        m_bar->InsertButton(new CVizoToolbarButton(100, 0, L"Button text"));
        m_bar->InsertSeparator();
        auto* pUser = new CVizoToolbarButton(150, -1, L"Mine", TRUE);
        pUser->m_bUserButton = TRUE;
        m_bar->InsertButton(pUser);
        m_bar->InsertButton(new CVizoToolbarButton(0xF060, 1, L"Close"));
        ::SetWindowPos(m_bar->GetSafeHwnd(), HWND_TOP, 0, 0, 400, 40, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // The centres that the tests point at come from the button rectangles, so the bar is laid
        // out once it has its final size.
        m_bar->LayoutButtons();
        Pump();
    }
    void TearDown() override
    {
        // Both switches are static and the tooltip test turns them off, so they are put back for
        // the tests that follow.
        CVizoToolBar::SetShowTooltips(TRUE);
        CVizoToolBar::SetShowShortcutKeys(TRUE);
        m_bar->DestroyWindow();
        m_bar.reset();
        m_owner.DestroyWindow();
        // The hook goes back only after the bar and its owner are gone, and before the base class
        // finishes.
        AfxSetLoadStringHook(g_pfnTipsNextHook);
        FrameTest::TearDown();
    }
    // Gives client coordinates, which the hit test takes as they are. The tests that move the
    // mouse convert them to screen coordinates first.
    CPoint Centre(int i) const
    {
        CRect rect;
        m_bar->GetItemRect(i, &rect);
        return rect.CenterPoint();
    }
    // The tooltip text at the button, or "" when there is no tool.
    CString TipAt(int i, INT_PTR* pnHit = nullptr) const
    {
        // Zeroed so that lpszText stays null when the hit test fills in nothing.
        TOOLINFO ti{};
        ti.cbSize = sizeof(ti);
        const INT_PTR nHit = m_bar->OnToolHitTest(Centre(i), &ti);
        if (pnHit != nullptr)
            *pnHit = nHit;
        CString strText;
        // LPSTR_TEXTCALLBACK is a marker and not a string, so it must be neither read nor freed.
        if (ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACK) {
            strText = ti.lpszText;
            // The hit test hands over an allocated copy of the text, and the caller has to free
            // it.
            std::free(ti.lpszText);
        }
        return nHit < 0 ? CString() : strText;
    }

    CTipsPromptOwner m_owner;
    std::unique_ptr<CTipsTestToolBar> m_bar;
};

TEST_F(ToolBarTipsTest, TheTooltipIsTheShortTextWithTheShortcut)
{
    INT_PTR nHit = 0;
    // "Open" is the part of the command string after the newline, and the shortcut is added in
    // brackets.
    EXPECT_EQ(TipAt(0, &nHit), L"Open (Ctrl+O)");
    EXPECT_EQ(nHit, 100);
    // A user-defined button shows its own text.
    EXPECT_EQ(TipAt(2), L"Mine (Ctrl+O)");
    CVizoToolBar::SetShowShortcutKeys(FALSE);
    EXPECT_EQ(TipAt(0), L"Open");
    // Tooltips off: no tool at all.
    CVizoToolBar::SetShowTooltips(FALSE);
    EXPECT_EQ(m_bar->OnToolHitTest(Centre(0), nullptr), -1);
}

TEST_F(ToolBarTipsTest, PromptsGoToTheOwnerByCommand)
{
    // Several commands share a prompt: 0xFF00 and 0xFF32 both give 0xEF1F. As unsigned values -1
    // and -20 are huge, yet they must get the same prompt as 0.
    const std::vector<std::pair<UINT, WPARAM>> cases = {
        {100, 100},       {0xF060, 0xEF06},          {0xFF00, 0xEF1F},          {0xFF32, 0xEF1F},
        {0, 0xE001},      {static_cast<UINT>(-1), 0xE001}, {static_cast<UINT>(-20), 0xE001},
    };
    for (const auto& [nID, nPrompt] : cases) {
        m_owner.m_prompts.clear();
        m_bar->ShowCommandPrompt(nID);
        // Comparing the whole list also proves that each call sends exactly one prompt.
        EXPECT_EQ(m_owner.m_prompts, (std::vector<WPARAM>{nPrompt})) << std::hex << nID;
    }
    // Resting on a button shows its prompt.
    m_owner.m_prompts.clear();
    CPoint pt = Centre(0);
    m_bar->ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    // Must be fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(m_owner.m_prompts.empty());
    // Only the last prompt counts, since the mouse move may send others before it.
    EXPECT_EQ(m_owner.m_prompts.back(), 100u);
}

// A tooltip of a toolbar shows the image of the button under the cursor.
class CTipsImageTip : public CVizoToolTipCtrl {
public:
    using CVizoToolTipCtrl::OnDrawIcon;
    // Opens the base class's accessor to the test.
    CVizoToolbarButton* Hovered() const { return GetHoveredButton(); }
};

TEST_F(ToolBarTipsTest, TheTooltipDrawsTheHoveredButtonsImage)
{
    // Two 16 x 16 images, the first solid red.
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(32, 16), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    // The column is i % 32. Pixel 40 lies in column 8 and is red; pixel 20 lies in the right half
    // and is blue.
    for (int i = 0; i < 32 * 16; ++i)
        px[i] = (i % 32) < 16 ? 0xFFFF0000u : 0xFF0000FFu;
    CVizoToolBarImages* pShared = CVizoToolBar::GetImages();
    ASSERT_TRUE(pShared->AttachBitmap(hbmp, CSize(16, 16)));

    CVizoToolTipParams params;
    params.m_bDrawIcon = TRUE;
    CTipsImageTip tip;
    tip.SetParams(&params);
    // The bar is the tooltip's parent, and its buttons are the ones that UpdateHoveredButton looks
    // through.
    ASSERT_TRUE(tip.Create(m_bar.get()));
    struct Case {
        int iButton;
        bool bHovered;
        CSize size;
    };
    // Button 0 has image 0; button 2 is a user button without a user image.
    for (const Case& c : {Case{0, true, CSize(16, 16)}, Case{2, true, CSize(0, 0)}}) {
        CPoint pt = Centre(c.iButton);
        m_bar->ClientToScreen(&pt);
        PlatformTestMouseMove(pt.x, pt.y);
        tip.UpdateHoveredButton();
        EXPECT_EQ(tip.Hovered() != nullptr, c.bHovered) << c.iButton;
        // The user button counts as hovered and still has no icon, so a hovered button does not
        // imply an icon size.
        EXPECT_EQ(tip.GetIconSize(), c.size) << c.iButton;
    }
    // Over no button: nothing hovered, no image.
    CRect rectBar;
    m_bar->GetWindowRect(&rectBar);
    // Two pixels inside the bottom right corner is still on the bar, which was sized 400 x 40 to
    // leave room behind its last button.
    PlatformTestMouseMove(rectBar.right - 2, rectBar.bottom - 2);
    tip.UpdateHoveredButton();
    EXPECT_EQ(tip.Hovered(), nullptr);
    EXPECT_EQ(tip.GetIconSize(), CSize(0, 0));

    // The image is drawn, and the button keeps its state and text.
    CPoint pt = Centre(0);
    m_bar->ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    tip.UpdateHoveredButton();
    CVizoToolbarButton* pButton = m_bar->GetButton(0);
    // Set before drawing, so that the check below shows whether drawing the icon altered the
    // button.
    pButton->m_nStyle |= TBBS_VIZO_CHECKED;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    void* pTarget = nullptr;
    HBITMAP hbmpTarget = CVizoDrawManager::CreateBitmap32(CSize(40, 40), &pTarget);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), hbmpTarget);
    ::PatBlt(dc.GetSafeHdc(), 0, 0, 40, 40, WHITENESS);
    // The target rectangle is 16 x 16 like the image, so nothing is scaled and (12, 12) is its
    // centre.
    EXPECT_TRUE(tip.OnDrawIcon(&dc, CRect(4, 4, 20, 20)));
    // The bitmap is bottom-up: row 12 is the 28th in memory.
    const std::uint32_t centre = static_cast<std::uint32_t*>(pTarget)[(39 - 12) * 40 + 12] & 0xFFFFFFu;
    // The index is 27 * 40 + 12 = 1092. The mask drops the alpha byte, and red differs from the
    // white ground, so the image really was drawn.
    EXPECT_EQ(centre, 0xFF0000u);
    ::SelectObject(dc.GetSafeHdc(), old);
    ::DeleteObject(hbmpTarget);
    EXPECT_EQ(pButton->m_nStyle & TBBS_VIZO_CHECKED, static_cast<UINT>(TBBS_VIZO_CHECKED));
    EXPECT_EQ(pButton->m_strText, CString(L"Button text"));
    tip.DestroyWindow();
    // The image list is shared by all toolbars, so the two test images must not outlast this test.
    pShared->Clear();
}

TEST_F(ToolBarTipsTest, AccessibleChildrenAreTheVisibleButtons)
{
    long nCount = 0;
    ASSERT_EQ(m_bar->get_accChildCount(&nCount), S_OK);
    // Four entries are on the bar, but the separator is not a child.
    EXPECT_EQ(nCount, 3);
    EXPECT_EQ(m_bar->GetAccessibleButton(2), m_bar->GetButton(2));
    // The argument is an index on the bar and the answer a child number. Index 1 is the separator
    // and gives 0; index 3 is the third child and gives 3.
    EXPECT_EQ(m_bar->GetAccessibleChild(1), 0);
    EXPECT_EQ(m_bar->GetAccessibleChild(3), 3);

    struct Case {
        long nDir;
        long nStart;
        long nExpected; // 0: no object
    };
    // Start 0 is the bar itself, the only place from which a first or last child can be reached.
    // Moves past either end, into a button or upwards find nothing.
    const Case cases[] = {
        {NAVDIR_RIGHT, 1, 2},      {NAVDIR_RIGHT, 3, 0},     {NAVDIR_NEXT, 2, 3},   {NAVDIR_LEFT, 1, 0},
        {NAVDIR_PREVIOUS, 3, 2},   {NAVDIR_FIRSTCHILD, 0, 1}, {NAVDIR_LASTCHILD, 0, 3},
        {NAVDIR_FIRSTCHILD, 2, 0}, {NAVDIR_UP, 2, 0},
    };
    for (const Case& c : cases) {
        VARIANT start{};
        start.vt = VT_I4;
        start.lVal = c.nStart;
        VARIANT end{};
        const HRESULT hr = m_bar->accNavigate(c.nDir, start, &end);
        if (c.nExpected == 0) {
            EXPECT_EQ(hr, S_FALSE) << c.nDir << " from " << c.nStart;
            // A failed move must leave the result empty, just as it was passed in.
            EXPECT_EQ(end.vt, VT_EMPTY);
        } else {
            EXPECT_EQ(hr, S_OK) << c.nDir << " from " << c.nStart;
            EXPECT_EQ(end.lVal, c.nExpected) << c.nDir << " from " << c.nStart;
        }
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    ASSERT_EQ(m_bar->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);
}

} // namespace
