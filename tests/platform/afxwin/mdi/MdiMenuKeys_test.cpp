// The MDI frame's menu bar from the keyboard while a child is maximised: the
// child's system menu sits first in the bar, F10 passes over it to File,
// Left reaches it, Alt+'-' opens it, and its commands act on the child.
#include "MdiTestFixture.h"

#include "DialogIndirect.h"

#include <functional>

namespace {

class MdiMenuKeysTest : public MdiTest {
protected:
    static void Tap(UINT vk) { PlatformTestTypeKey(vk); }
    static void AltKey(UINT vk)
    {
        PlatformTestKey(VK_MENU, true);
        PlatformTestTypeKey(vk);
        PlatformTestKey(VK_MENU, false);
    }
};

TEST_F(MdiMenuKeysTest, TheBarWithAMaximisedChildWorksFromTheKeyboard)
{
    CMDIChildWnd* p1 = NewDocument();
    ASSERT_NE(p1, nullptr);
    const HWND h1 = p1->m_hWnd;
    CMDIChildWnd* p2 = NewDocument();
    ASSERT_NE(p2, nullptr);
    const HWND h2 = p2->m_hWnd;
    ASSERT_NE(h1, h2);
    p2->MDIMaximize();
    Pump();

    // F10 selects File (not the child's system menu before it); Right, Down
    // and Enter choose Edit's first item, which reaches the active view.
    Tap(VK_F10);
    Tap(VK_RIGHT);
    Tap(VK_DOWN);
    Tap(VK_RETURN);
    Pump();
    ASSERT_EQ(CMarkView::Marked().size(), 1u);
    EXPECT_EQ(CMarkView::Marked()[0]->GetParentFrame()->m_hWnd, h2);
    // The same by mnemonics.
    AltKey('E');
    Tap('M');
    Pump();
    EXPECT_EQ(CMarkView::Marked().size(), 2u);

    // Alt+'-' opens the child's system menu; Close closes that child.
    AltKey(VK_OEM_MINUS);
    Tap('C');
    Pump();
    EXPECT_FALSE(::IsWindow(h2));
    ASSERT_TRUE(::IsWindow(h1));
    ASSERT_TRUE(::IsZoomed(h1)) << "the next child takes the maximised state";

    // Left from File is the child's system menu too.
    Tap(VK_F10);
    Tap(VK_LEFT);
    Tap(VK_DOWN);
    Tap('C');
    Pump();
    EXPECT_FALSE(::IsWindow(h1));
    EXPECT_TRUE(::IsWindow(m_pFrame->m_hWnd));
    EXPECT_EQ(::GetCapture(), nullptr);
}

// A dialog that shows itself and plays keys once it is up.
class CKeysDialog : public CDialog {
public:
    std::function<void()> m_keys;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        ShowWindow(SW_SHOW);
        m_keys();
        return TRUE;
    }
};

// Ctrl+F4 and Ctrl+F6 behind a modal dialog leave the documents alone: the
// frame is disabled and the dialog's loop keeps the keys to the dialog.
TEST_F(MdiMenuKeysTest, ChildKeysWaitWhileAModalDialogIsOpen)
{
    CMDIChildWnd* p1 = NewDocument();
    CMDIChildWnd* p2 = NewDocument();
    ASSERT_TRUE(p1 && p2);
    const HWND h1 = p1->m_hWnd, h2 = p2->m_hWnd;
    CKeysDialog dlg;
    dlg.m_keys = [] {
        PlatformTestKey(VK_CONTROL, true);
        Tap(VK_F6);
        Tap(VK_F4);
        PlatformTestKey(VK_CONTROL, false);
        Tap(VK_ESCAPE);
    };
    EXPECT_EQ(AfxDoModalIndirect(&dlg, AfxMakeDialogTemplate(L"Options", 120, 60), m_pFrame->m_hWnd), IDCANCEL);
    Pump();
    EXPECT_TRUE(::IsWindow(h1));
    EXPECT_TRUE(::IsWindow(h2));
    EXPECT_EQ(m_pFrame->MDIGetActive()->GetSafeHwnd(), h2);
}

} // namespace
