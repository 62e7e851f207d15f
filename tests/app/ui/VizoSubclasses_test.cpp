// The application's dialog, edit and ribbon subclasses: the dialog font and
// first lay-out pass, Ctrl+A in an edit box, the ribbon's fixed options.
#include "VizoDialogEx.h"
#include "VizoEditEx.h"
#include "VizoRibbonBarEx.h"

#include "VizoFrameWnd.h"
#include "VizoFrameRegistration.h"
#include "VizoDockingRegistration.h"
#include "VizoListRegistration.h"
#include "VizoRibbonBar.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "ControlDefs.h"
#include "LumbrResources_toolkit.h"
#include "ResourceTemplates.h"
#include "WinMetrics.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VizoSubclasses_test {

// Drains the thread's queue as a message loop would. A message that the pre-translate walk reports
// as handled is neither translated nor dispatched. The guard stops after 100000 messages, so a
// window that keeps posting to itself cannot hang the test.
void Pump()
{
    MSG m;
    for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
}

// Only class, id and vertical place differ between items. With a height of 12, the items at y 5
// and y 25 do not overlap, as the first ends at 17.
RES_DIALOG_ITEM Item(const wchar_t* cls, UINT id, short y)
{
    RES_DIALOG_ITEM item;
    item.dwStyle = WS_CHILD | WS_VISIBLE;
    item.dwId = id;
    item.x = 5;
    item.y = y;
    item.cx = 80;
    item.cy = 12;
    item.windowClass.bPresent = true;
    item.windowClass.strName = cls;
    item.title.bPresent = true;
    item.title.strName = L"text";
    return item;
}

// Two children from the template, one made after initialisation; records
// the WM_SIZE messages it gets and can pretend the system names no face.
class CFontDialog : public CVizoDialogEx {
public:
    // Must be set before Create, because the font is asked for while the dialog is being set up.
    BOOL m_bNoFace = FALSE;
    // Raw lParam values: width in the low word, height in the high word, so 0 stands for an empty
    // size.
    std::vector<LPARAM> m_sizes;
    CStatic m_late;

    BOOL OnInitDialog() override
    {
        CVizoDialogEx::OnInitDialog();
        // Made after the base class has finished its initialisation, so it is not there when the
        // template's children get their font. Id 3 keeps it apart from template items 1 and 2.
        m_late.Create(L"late", WS_CHILD | WS_VISIBLE, CRect(5, 60, 80, 75), this, 3);
        return TRUE;
    }

protected:
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t.dwStyle = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT;
        t.cx = 200;
        t.cy = 100;
        t.bHasFont = true;
        // Differs from the 9 points the test expects, so the template's own font cannot pass the
        // height check.
        t.wPointSize = 8;
        t.strFaceName = L"MS Shell Dlg";
        t.items = {Item(L"Static", 1, 5), Item(L"Button", 2, 25)};
        return TRUE;
    }
    BOOL GetIconTitleLogFont(LOGFONTW& lf) override
    {
        const BOOL bOk = CVizoDialogEx::GetIconTitleLogFont(lf);
        // Clears only the face; the other fields and the result stay as the base class gave them.
        if (m_bNoFace)
            lf.lfFaceName[0] = L'\0';
        return bOk;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SIZE)
            m_sizes.push_back(lParam);
        return CVizoDialogEx::WindowProc(message, wParam, lParam);
    }
};

LOGFONTW FontOf(HWND h)
{
    // Stays zeroed when the window reports no font, which gives an empty face and height 0 and so
    // fails the comparisons.
    LOGFONTW lf{};
    const auto hFont = reinterpret_cast<HFONT>(::SendMessageW(h, WM_GETFONT, 0, 0));
    if (hFont != nullptr)
        ::GetObjectW(hFont, sizeof(lf), &lf);
    return lf;
}

class SubclassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        ASSERT_TRUE(PlatformRegisterStandardControls());
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
    }
    void TearDown() override
    {
        // An assertion that fails between key down and key up leaves the modifier pressed. A
        // negative key state means down, and releasing it here keeps it out of the next test.
        for (UINT vk : {VK_SHIFT, VK_CONTROL})
            if (::GetKeyState(static_cast<int>(vk)) < 0)
                PlatformTestKey(vk, false);
        Pump();
        CVizoVisualManager::DestroyActive(FALSE);
        // Destroys whatever windows are left and returns how many there were, so a leak fails the
        // test that caused it and not a later one.
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
    }
};

} // namespace VizoSubclasses_test

using namespace VizoSubclasses_test;

TEST_F(SubclassTest, DialogChildrenGetTheIconTitleFaceAtNinePointsAndLateOnesKeepTheirs)
{
    struct Case {
        BOOL bNoFace;
        std::wstring face; // empty: the system's own
    };
    LOGFONTW sys{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(sys), &sys, 0));
    // The first case expects the face the system reports, the second the fallback when that face
    // is empty.
    for (const Case& c : {Case{FALSE, sys.lfFaceName}, Case{TRUE, L"Arial"}}) {
        SCOPED_TRACE(c.bNoFace ? "no face" : "system face");
        CFontDialog dlg;
        dlg.m_bNoFace = c.bNoFace;
        // Template id 0 names no resource; the LoadTemplate override supplies the template.
        ASSERT_TRUE(dlg.Create(static_cast<UINT>(0), nullptr));
        // 9 points at the screen's resolution.
        const int height = -::MulDiv(9, ::GetDpiForSystem(), 72);
        for (UINT id : {1u, 2u}) {
            const LOGFONTW lf = FontOf(dlg.GetDlgItem(static_cast<int>(id))->GetSafeHwnd());
            EXPECT_EQ(std::wstring(lf.lfFaceName), c.face) << id;
            // Negative heights measure the characters without internal leading. At 96 dpi, 9
            // points give -12, while the template's 8 points would give -11.
            EXPECT_EQ(lf.lfHeight, height) << id;
        }
        // Compares font handles, not faces, since two different fonts may share a face name.
        EXPECT_NE(::SendMessageW(dlg.m_late.GetSafeHwnd(), WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(static_cast<HFONT>(dlg.m_font)))
            << "a control made after initialisation keeps its own font";

        // The derived dialog's lay-out runs once more, with an empty size, after initialisation.
        dlg.m_sizes.clear();
        // The sizes seen during creation were cleared just before, so what is recorded now comes
        // from messages that were still queued when Create returned.
        Pump();
        ASSERT_FALSE(dlg.m_sizes.empty());
        EXPECT_EQ(dlg.m_sizes.back(), 0);
        dlg.DestroyWindow();
    }
}

TEST_F(SubclassTest, CtrlASelectsTheWholeTextWithOrWithoutShiftAndAAloneTypes)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100,
                                nullptr, nullptr));
    struct Case {
        std::vector<UINT> mods;
        const wchar_t* text;
        int selStart, selEnd;
    };
    // The text has 11 characters, so selecting all gives 0 to 11. A alone is typed at the caret in
    // front, which adds a lower-case a and leaves the caret at 1 with nothing selected.
    const Case cases[] = {
        {{VK_CONTROL}, L"hello world", 0, 11},
        {{VK_CONTROL, VK_SHIFT}, L"hello world", 0, 11},
        {{}, L"ahello world", 1, 1},
    };
    for (const Case& c : cases) {
        // A new edit for each case, so no text or selection carries over.
        CVizoEditEx edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(5, 5, 250, 30), &parent, 10));
        edit.SetWindowText(L"hello world");
        edit.SetFocus();
        // Starts with an empty selection at the front, so a full selection later can only come
        // from the keystroke.
        edit.SetSel(0, 0);
        for (UINT m : c.mods)
            PlatformTestKey(m, true);
        PlatformTestTypeKey('A');
        for (UINT m : c.mods)
            PlatformTestKey(m, false);
        Pump();
        CString text;
        edit.GetWindowText(text);
        EXPECT_EQ(std::wstring(text.GetString()), c.text);
        // Starting at -1, a value no case expects, shows up a GetSel that writes nothing.
        int s = -1, e = -1;
        edit.GetSel(s, e);
        EXPECT_EQ(s, c.selStart);
        EXPECT_EQ(e, c.selEnd);
        edit.DestroyWindow();
    }
    parent.DestroyWindow();
}

TEST_F(SubclassTest, RibbonCreatedInAFrameTurnsOnCustomisationAndKeepsImageColours)
{
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterRibbonServices();
    VIZORegisterListServices();
    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    CVizoRibbonBarEx bar;
    // Checked before Create as well, to show that creation is what switches customisation on.
    EXPECT_FALSE(bar.IsCustomizationEnabled());
    ASSERT_TRUE(bar.Create(pFrame));
    EXPECT_TRUE(bar.IsCustomizationEnabled());
    EXPECT_EQ(bar.GetPopupMenuImagesWhiteMode(), 1);
    EXPECT_EQ(bar.GetTabsRowImagesWhiteMode(), 1);
    CList<UINT, UINT> commands;
    bar.GetQuickAccessCommands(commands);
    EXPECT_EQ(commands.GetCount(), 0);
    // The frame object is gone after this call, so pFrame must not be used again.
    pFrame->DestroyWindow();
    Pump();
}
