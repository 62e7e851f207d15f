// Caption elements: the caption buttons' system commands, the minimise
// button's tooltip and auto-hide form, the application button's double
// click and accessibility record.
#include "RibbonElementFixture.h"

#include "VizoRibbonAutoHideButton.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonMinimizeButton.h"

#include <vector>

namespace {

using RibbonCaptionTest = RibbonElementTest;

// A window that keeps the system commands it receives.
class CSysCommandSink : public CWnd {
public:
    std::vector<WPARAM> m_commands;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The command is kept from the base class, as SC_CLOSE would otherwise lead to the window
        // being closed before the test can look at it.
        if (message == WM_SYSCOMMAND) {
            m_commands.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(RibbonCaptionTest, CaptionButtonPostsItsCommandOnlyAfterAPressAndReleaseOnIt)
{
    ASSERT_NE(MakeBar(), nullptr);
    CSysCommandSink child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"Child", WS_CHILD, CRect(0, 0, 10, 10), m_frame, 1));

    // The button gets the window that is to receive its command, here the sink and not the frame.
    CVizoRibbonCaptionButton button(SC_CLOSE, child.GetSafeHwnd());
    button.SetParentRibbonBar(m_bar);
    button.m_rect = CRect(0, 0, 20, 20);

    // Released elsewhere (not highlighted): nothing.
    button.m_bIsPressed = TRUE;
    button.OnLButtonUp(CPoint(50, 50));
    // The command is posted rather than sent, so the queue must be emptied before the sink's list
    // says anything.
    Pump();
    EXPECT_TRUE(child.m_commands.empty());

    // The highlight stands for the pointer being over the button; the release counts as a click
    // only with it.
    button.m_bIsHighlighted = TRUE;
    button.OnLButtonUp(CPoint(5, 5));
    Pump();
    EXPECT_EQ(child.m_commands, (std::vector<WPARAM>{SC_CLOSE}));
    EXPECT_FALSE(button.IsHighlighted());
    child.DestroyWindow();

    EXPECT_FALSE(button.CanBeAddedToQuickAccessToolbar());
    EXPECT_TRUE(button.IsCaptionElement());
    // The size comes from the system's menu button metrics alone, which is why no device context
    // is needed.
    EXPECT_EQ(button.GetRegularSize(nullptr),
              CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE)));
}

TEST_F(RibbonCaptionTest, AutoHideButtonNeverPostsACommand)
{
    ASSERT_NE(MakeBar(), nullptr);
    CVizoRibbonAutoHideButton button;
    button.SetParentRibbonBar(m_bar);
    // Pressed and highlighted is the very state in which the caption button above posts its
    // command.
    button.m_bIsPressed = button.m_bIsHighlighted = TRUE;
    button.OnLButtonUp(CPoint(1, 1));
    Pump();
    // A frame that had been closed or hidden would no longer be visible.
    EXPECT_TRUE(m_frame->IsWindowVisible());
    EXPECT_EQ(button.GetID(), 0u);
}

TEST_F(RibbonCaptionTest, MinimizeButtonNamesItsShortcutAndHidesInAutoHideMode)
{
    ASSERT_NE(MakeBar(), nullptr);
    CVizoRibbonMinimizeButton button(m_bar);
    EXPECT_STREQ(button.GetToolTipText(), L"Minimize the Ribbon (Ctrl+F1)");
    EXPECT_TRUE(button.IsTabRowElement());
    EXPECT_EQ(button.GetID(), static_cast<UINT>(-1));

    m_bar->SetAutoHideMode(TRUE);
    // The bar may not take the mode; the checks inside run only if it did.
    if (m_bar->IsAutoHideMode()) {
        EXPECT_EQ(button.GetSize(nullptr), CSize(0, 0));
        EXPECT_TRUE(button.IsDisabled());
        // With auto-hide on, a click must leave the minimised state alone, even when it reaches
        // the button directly.
        button.OnClick(CPoint(1, 1));
        EXPECT_FALSE(m_bar->IsMinimized());
    }
}

TEST_F(RibbonCaptionTest, ApplicationButtonAccessibilityAndDoubleClick)
{
    ASSERT_NE(MakeBar(), nullptr);
    CVizoRibbonMainButton button;
    button.SetParentRibbonBar(m_bar);
    button.m_rect = CRect(0, 0, 45, 45);
    CVizoAccessibilityData data;
    ASSERT_TRUE(button.FillAccData(m_bar, data));
    EXPECT_STREQ(data.m_strAccName, L"Application menu");
    EXPECT_EQ(data.m_nAccRole, ROLE_SYSTEM_BUTTONDROPDOWNGRID);
    EXPECT_EQ(data.m_nAccState, 0x40100000);
    button.m_bIsHighlighted = TRUE;
    // The same record is filled again; compared with the first state only the bit 0x4 is added by
    // the highlight.
    button.FillAccData(m_bar, data);
    EXPECT_EQ(data.m_nAccState, 0x40100004);
    EXPECT_FALSE(button.CanBeAddedToQuickAccessToolbar());

    // A disabled button ignores its key tip.
    button.m_bIsDisabled = TRUE;
    // Both ways in, the key tip and the direct call, report FALSE, so the caller knows that no
    // menu was opened.
    EXPECT_FALSE(button.OnKey(FALSE));
    EXPECT_FALSE(button.OpenApplicationMenu());
}

} // namespace
