// The dialog popup menu in a toolkit frame (headless back end): the hosted
// dialog sizes the popup and fills its inner area, resizing carries it
// along, an open combo list keeps the popup, a dialog that cannot be made
// fails the creation, and the owners hear the result and the closing
// through their holders.
#include "DropDownRender.h"
#include "PopupMenuFixture.h"

#include "VizoDlgPopupMenu.h"
#include "VizoEdit.h"
#include "VizoMenuButton.h"
#include "VizoParentRibbonButtonPtr.h"
#include "VizoRibbonElements.h"

#include "ComboBox.h"
#include "ResourceTemplates.h"
#include "WinControls.h"

#include <vector>

// A dialog built in code: a combo box and a button, in dialog units.
class CDlgPopupTestDialog : public CVizoDialog {
    // The popup is given just a runtime class and a template number, so the dialog must be
    // creatable through its CRuntimeClass. This macro and IMPLEMENT_DYNCREATE below provide that.
    DECLARE_DYNCREATE(CDlgPopupTestDialog)
public:
    // No resource script backs this number: LoadTemplate answers it from code. The failure test
    // asks for 4712 to get a number that LoadTemplate turns down.
    static constexpr UINT kTemplate = 4711;
    static constexpr UINT kCombo = 1001;
    // Size in dialog units, not pixels. It is static because the popup makes the dialog itself,
    // which leaves a test no instance to set up beforehand. A test changes it before building the
    // popup, and TearDown puts 120 by 60 back.
    static inline short s_cx = 120, s_cy = 60;
    CComboBox m_wndCombo;

protected:
    // Builds the template in memory instead of reading a resource. Returning FALSE for a foreign
    // number is what makes the window creation fail in the "no template" case.
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        // MAKEINTRESOURCEW packs the number into the pointer itself, so comparing pointers
        // compares numbers. The pointer must not be read as a string.
        if (m_lpszTemplateName != MAKEINTRESOURCEW(kTemplate))
            return FALSE;
        t = RES_DIALOG_TEMPLATE{};
        // The dialog lives as a child inside the popup, hence WS_CHILD and DS_CONTROL. DS_SETFONT
        // goes with the font fields below, and the font decides how many pixels a dialog unit
        // takes.
        t.dwStyle = WS_CHILD | DS_CONTROL | DS_SETFONT;
        t.cx = s_cx;
        t.cy = s_cy;
        t.bHasFont = true;
        t.wPointSize = 8;
        t.strFaceName = L"MS Shell Dlg";
        // Appends one control to t, which is captured by reference. Each control also gets the
        // child, visible and tab stop styles, so callers pass just the styles of their own class.
        auto add = [&](const wchar_t* cls, DWORD dwStyle, UINT nID, short x, short y, short cx, short cy,
                       const wchar_t* text = L"") {
            RES_DIALOG_ITEM item;
            item.dwStyle = dwStyle | WS_CHILD | WS_VISIBLE | WS_TABSTOP;
            item.dwId = nID;
            item.x = x;
            item.y = y;
            item.cx = cx;
            item.cy = cy;
            item.windowClass.bPresent = true;
            item.windowClass.strName = cls;
            item.title.bPresent = true;
            item.title.strName = text;
            t.items.push_back(item);
        };
        // For a drop-down combo the height covers the opened list as well. That is why 4 + 60 may
        // reach past the dialog's 60 units, while the closed field stays clear of the button at
        // 40.
        add(L"ComboBox", CBS_DROPDOWNLIST, kCombo, 4, 4, 80, 60);
        add(L"Button", BS_PUSHBUTTON, IDOK, 4, 40, 40, 14, L"OK");
        return TRUE;
    }
    // Binds m_wndCombo to the control made from the template, so that a test can drive the combo
    // through a typed object.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CVizoDialog::DoDataExchange(pDX);
        // Data exchange can run more than once for a dialog, but a window may be subclassed just
        // once. The handle check skips the later runs.
        if (m_wndCombo.GetSafeHwnd() == nullptr)
            m_wndCombo.SubclassDlgItem(kCombo, this);
    }
};
IMPLEMENT_DYNCREATE(CDlgPopupTestDialog, CVizoDialog)

namespace {

class CRecordingMenuButton : public CVizoMenuButton {
public:
    std::vector<std::pair<BOOL, int>> results;
    // Records the result and does not call the base class, so closing has no further effect on the
    // button through this call.
    void CloseDialogPopup(BOOL bOK, int nExtra) override { results.emplace_back(bOK, nExtra); }
};

class CRecordingEdit : public CVizoEdit {
public:
    std::vector<std::pair<BOOL, int>> results;
    void OnClosePopupDlg(BOOL bOK, int nExtra) override { results.emplace_back(bOK, nExtra); }
};

class CRecordingRibbonButton : public CVizoRibbonButton {
public:
    std::vector<std::pair<BOOL, int>> closed;
    CString strDlgText;
    // Keeps the text so that GetPopupDlgText hands back exactly what was last set. A test can then
    // see whether a cancelled closing left it alone.
    void SetPopupDlgText(LPCTSTR lpszText) override { strDlgText = lpszText; }
    void GetPopupDlgText(CString& strText) override { strText = strDlgText; }
    void OnPopupDlgClosed(BOOL bOK, int nExtra) override { closed.emplace_back(bOK, nExtra); }
};

class DlgPopupMenuTest : public PopupMenuTest {
protected:
    void SetUp() override
    {
        PopupMenuTest::SetUp();
        // The button measures 80 by 24 (100 - 20 by 44 - 20). The holder test relies on that size
        // when it checks the parent area.
        ASSERT_TRUE(m_button.Create(L"Pick", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 100, 44), Frame(),
                                    300));
    }
    void TearDown() override
    {
        // The size is shared by all dialogs of the class, so a test that changed it would
        // otherwise pass its size on to the next one.
        CDlgPopupTestDialog::s_cx = 120;
        CDlgPopupTestDialog::s_cy = 60;
        m_button.DestroyWindow();
        PopupMenuTest::TearDown();
    }
    // Opens the popup with its top left corner at the button's bottom left, in screen coordinates.
    // On failure it returns null and deletes nothing, so the popup still belongs to the caller.
    CVizoDlgPopupMenu* OpenUnderButton(CVizoDlgPopupMenu* pPopup)
    {
        CRect rect;
        m_button.GetWindowRect(rect);
        if (!pPopup->Create(Frame(), rect.left, rect.bottom, nullptr))
            return nullptr;
        // The button learns of the popup after the window exists, so a failed creation leaves no
        // pointer behind in it.
        m_button.SetOpenPopup(pPopup);
        Pump();
        return pPopup;
    }
    static CRect WindowRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        return rect;
    }
    // Where the dialog must sit: inside the border, clear of the shadow.
    static CRect InnerRect(CVizoDlgPopupMenu* pPopup)
    {
        // The border takes b from all four sides, the shadow takes d from the right and bottom
        // alone. A popup of 200 by 100 at the origin with b = 2 and d = 4 gives (2, 2, 194, 94).
        CRect rect = WindowRect(pPopup);
        const int b = pPopup->GetBorderSize(), d = pPopup->m_nShadowDepth;
        return CRect(rect.left + b, rect.top + b, rect.right - b - d, rect.bottom - b - d);
    }

    CRecordingMenuButton m_button;
};

TEST_F(DlgPopupMenuTest, ADialogWiderThanTheBarWidensThePopupAndFillsItsInnerArea)
{
    // Must be set before the popup is built, since the template is filled from this value when the
    // dialog is made.
    CDlgPopupTestDialog::s_cx = 250; // wider than any empty bar
    auto* pPopup = OpenUnderButton(
        new CVizoDlgPopupMenu(&m_button, RUNTIME_CLASS(CDlgPopupTestDialog), CDlgPopupTestDialog::kTemplate));
    ASSERT_NE(pPopup, nullptr);
    CVizoDialog* pDlg = pPopup->GetDialog();
    ASSERT_NE(pDlg, nullptr);
    ASSERT_TRUE(::IsWindow(pDlg->GetSafeHwnd()));
    EXPECT_EQ(pDlg->GetParent(), pPopup);
    EXPECT_FALSE(pPopup->GetMenuBar()->IsWindowVisible()) << "the empty bar stays hidden";
    const CRect rectDlg = WindowRect(pDlg);
    EXPECT_EQ(rectDlg, InnerRect(pPopup));
    EXPECT_EQ(static_cast<CVizoDlgPopupMenuBar*>(pPopup->GetMenuBar())->m_nDlgWidth, rectDlg.Width());
    // The dialog is the bottom band; it also covers the empty bar's place.
    EXPECT_EQ(pPopup->m_nSideAreaSize + pPopup->m_nMenuBarHeight, rectDlg.Height());
    // The two bands add up to the dialog's height, so this says that the side area takes more than
    // half. For example, a dialog 90 high over a bar of 10 leaves a side area of 80.
    EXPECT_GT(pPopup->m_nSideAreaSize, pPopup->m_nMenuBarHeight);
    EXPECT_EQ(pPopup->m_nSideAreaSide, 3);
    // Placed under the button that owns it.
    EXPECT_EQ(WindowRect(pPopup).TopLeft(), CPoint(WindowRect(&m_button).left, WindowRect(&m_button).bottom));
    CRect rectArea;
    EXPECT_EQ(pPopup->GetParentArea(rectArea), &m_button);

    // Closing tells the button and takes the dialog's window along.
    const HWND hDlg = pDlg->GetSafeHwnd();
    // From here on the test uses the saved handle and the button, not pPopup or pDlg, because
    // closing takes both windows away.
    pPopup->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(::IsWindow(hDlg));
    // Both ways of asking the button must come back empty, or it would keep a pointer to a closed
    // popup.
    EXPECT_EQ(m_button.m_pPopupMenu, nullptr);
    EXPECT_EQ(m_button.GetOpenPopup(), nullptr);
}

TEST_F(DlgPopupMenuTest, ResizingCarriesTheDialogAlongButNeverBelowItsSize)
{
    // Built separately from the opening so that the resizable flag can be set before the window is
    // created.
    auto* pPopup = new CVizoDlgPopupMenu(&m_button, RUNTIME_CLASS(CDlgPopupTestDialog), CDlgPopupTestDialog::kTemplate);
    pPopup->m_bResizable = TRUE; // the owner's choice
    ASSERT_EQ(OpenUnderButton(pPopup), pPopup);
    CVizoDialog* pDlg = pPopup->GetDialog();
    const CRect rectDlg = WindowRect(pDlg), rectPopup = WindowRect(pPopup);
    EXPECT_TRUE(pPopup->IsResizable());
    EXPECT_GE(pPopup->m_sizeMinResize.cx, rectDlg.Width());
    // The minimum height keeps the whole dialog.
    EXPECT_GE(pPopup->m_sizeMinResize.cy + pPopup->m_rectResize.Height(), rectDlg.Height());

    // The resize loop moves the popup's edge: the dialog grows with it.
    pPopup->m_bResizing = TRUE;
    // The resizing flag is raised around this one call to imitate the loop. The corner stays put,
    // so the right edge moves by 40 pixels and the bottom edge by 30.
    pPopup->SetWindowPos(nullptr, 0, 0, rectPopup.Width() + 40, rectPopup.Height() + 30,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pPopup->m_bResizing = FALSE;
    // The layout is worked out again after the flag is down, as at the end of a resize. The new
    // size must survive this and not snap back to the template's.
    pPopup->RecalcLayout(TRUE);
    Pump();
    const CRect rectGrown = WindowRect(pDlg);
    // Border, shadow and bar keep their sizes, so the dialog gets the full 40 by 30 pixels of
    // growth.
    EXPECT_EQ(rectGrown.Width(), rectDlg.Width() + 40);
    EXPECT_EQ(rectGrown.Height(), rectDlg.Height() + 30);
    pPopup->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(DlgPopupMenuTest, AnOpenComboListKeepsThePopupOpen)
{
    auto* pPopup = OpenUnderButton(
        new CVizoDlgPopupMenu(&m_button, RUNTIME_CLASS(CDlgPopupTestDialog), CDlgPopupTestDialog::kTemplate));
    ASSERT_NE(pPopup, nullptr);
    // The cast holds because the popup was given this very runtime class.
    auto* pDlg = static_cast<CDlgPopupTestDialog*>(pPopup->GetDialog());
    CComboBox& combo = pDlg->m_wndCombo;
    // A live handle shows that the dialog's data exchange ran and attached the combo. The calls
    // below need that.
    ASSERT_TRUE(::IsWindow(combo.GetSafeHwnd()));
    combo.AddString(L"one");
    combo.AddString(L"two");
    combo.SetFocus();
    EXPECT_FALSE(pPopup->HasOpenChildDropDown());
    combo.ShowDropDown(TRUE);
    EXPECT_TRUE(pPopup->HasOpenChildDropDown());
    // Every point counts as inside then: a click in the list does not close.
    CRect rectPopup = WindowRect(pPopup);
    EXPECT_EQ(pPopup->HitTest(CPoint(rectPopup.left - 50, rectPopup.bottom + 50)), 0);
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(pPopup->HasOpenChildDropDown());
    // This is the same point as above, left of and below the popup. The different answer shows
    // that the zero came from the open list, not from the geometry.
    EXPECT_NE(pPopup->HitTest(CPoint(rectPopup.left - 50, rectPopup.bottom + 50)), 0);
    pPopup->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(DlgPopupMenuTest, ADialogThatCannotBeMadeFailsTheCreation)
{
    struct Case {
        const char* name;
        CRuntimeClass* pClass;
        UINT nTemplate;
    };
    // The cases fail at different stages. The first two yield no dialog object at all; the third
    // makes the object, but LoadTemplate refuses 4712 and so no window follows.
    for (const Case& c : {Case{"no class", nullptr, CDlgPopupTestDialog::kTemplate},
                          Case{"not a dialog", RUNTIME_CLASS(CVizoButton), CDlgPopupTestDialog::kTemplate},
                          Case{"no template", RUNTIME_CLASS(CDlgPopupTestDialog), 4712}}) {
        auto* pPopup = new CVizoDlgPopupMenu(&m_button, c.pClass, c.nTemplate);
        // The expected value is computed per case: a dialog object exists before Create just for
        // the dialog class, even though its template is missing.
        EXPECT_EQ(pPopup->GetDialog() != nullptr, c.pClass == RUNTIME_CLASS(CDlgPopupTestDialog)) << c.name;
        CRect rect = WindowRect(&m_button);
        EXPECT_FALSE(pPopup->Create(Frame(), rect.left, rect.bottom, nullptr)) << c.name;
        // The window never came: the object is still the caller's.
        EXPECT_EQ(pPopup->GetSafeHwnd(), nullptr) << c.name;
        // Deleted by hand because no window exists whose destruction could clean it up. The tests
        // that open a popup close it with WM_CLOSE and do not delete it.
        delete pPopup;
        Pump();
        EXPECT_EQ(CVizoPopupMenu::GetSafeActivePopupMenu(), nullptr) << c.name;
    }
}

TEST_F(DlgPopupMenuTest, HoldersPassTheResultTextAndClosingToTheirOwners)
{
    CRecordingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(120, 20, 300, 44), Frame(), 301));
    CRecordingRibbonButton ribbonButton;
    // (owner, result text, OK) -> text afterwards, result heard.
    {
        // With TRUE the holder stores the text and reports the result. With FALSE it reports the
        // result but leaves the text alone, so "ignored" must not show up.
        CVizoParentEditPtr holder(&edit);
        holder.ClosePopup(L"new@example.org", TRUE, 7);
        holder.ClosePopup(L"ignored", FALSE, 8);
        CString str;
        holder.GetParentText(str);
        EXPECT_EQ(str, L"new@example.org");
        EXPECT_EQ(edit.results, (std::vector<std::pair<BOOL, int>>{{TRUE, 7}, {FALSE, 8}}));
        CRect rect;
        EXPECT_EQ(holder.GetParentArea(rect), &edit);
        EXPECT_EQ(rect.Size(), WindowRect(&edit).Size()) << "the whole field, frame included";
        // Any non-null value would do, so the edit's own address stands in for a popup. It is
        // compared with null and must not be dereferenced.
        edit.m_pPopupDlgMenu = reinterpret_cast<CVizoPopupMenu*>(&edit);
        holder.OnPopupDestroyed();
        EXPECT_EQ(edit.m_pPopupDlgMenu, nullptr);
    }
    {
        CVizoParentMenuButtonPtr holder(&m_button);
        holder.ClosePopup(L"Chosen", TRUE, 3);
        CString str;
        holder.GetParentText(str);
        EXPECT_EQ(str, L"Chosen");
        EXPECT_EQ(m_button.results, (std::vector<std::pair<BOOL, int>>{{TRUE, 3}}));
        // Puts the label from SetUp back through the holder's other way of setting text, this time
        // without reporting a result.
        holder.SetParentText(L"Pick");
        CRect rect;
        EXPECT_EQ(holder.GetParentArea(rect), &m_button);
        // The area is in the button's own coordinates and starts at 0, 0, with the 80 by 24 size
        // from SetUp.
        EXPECT_EQ(rect, CRect(0, 0, 80, 24));
    }
    {
        CVizoParentRibbonButtonPtr holder(&ribbonButton);
        holder.ClosePopup(L"12 pt", TRUE, 1);
        holder.ClosePopup(L"not taken", FALSE, 2);
        CString str;
        holder.GetParentText(str);
        EXPECT_EQ(str, L"12 pt");
        EXPECT_EQ(ribbonButton.closed, (std::vector<std::pair<BOOL, int>>{{TRUE, 1}, {FALSE, 2}}));
        CRect rect;
        EXPECT_EQ(holder.GetParentArea(rect), nullptr) << "no ribbon window";
        ribbonButton.m_pPopupMenu = reinterpret_cast<CVizoPopupMenu*>(&ribbonButton);
        holder.OnPopupDestroyed();
        EXPECT_EQ(ribbonButton.m_pPopupMenu, nullptr);
    }
    // Holders without an owner do nothing.
    CVizoParentEditPtr(nullptr).ClosePopup(L"x", TRUE, 0);
    CVizoParentRibbonButtonPtr(nullptr).OnPopupDestroyed();
    // The window goes before the local C++ object does, while its parent frame still exists.
    edit.DestroyWindow();
}

TEST_F(DlgPopupMenuTest, RendersMatchTheirReferences)
{
    for (const DropDownRenderLook& look : DropDownRenderLooks()) {
        // The look is switched before the popup is built, so creation, layout and drawing all
        // happen under it.
        DropDownRenderUseLook(look);
        auto* pPopup = OpenUnderButton(
            new CVizoDlgPopupMenu(&m_button, RUNTIME_CLASS(CDlgPopupTestDialog), CDlgPopupTestDialog::kTemplate));
        ASSERT_NE(pPopup, nullptr);
        DropDownRenderCompare(pPopup->GetSafeHwnd(), std::string("dialog_popup_") + look.name);
        pPopup->SendMessage(WM_CLOSE);
        Pump();
    }
    // Returns to the first look so that the last one in the list does not carry over into later
    // tests.
    DropDownRenderUseLook(DropDownRenderLooks().front());
}

} // namespace
