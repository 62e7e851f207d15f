// The application menu's panel: where commands, the right element and the
// bottom strip go in the element list, how they are laid out, copies, and
// the recent files list with its numbered, pinnable entries.
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRecentFileButton.h"
#include "VizoRecentFileLabel.h"
#include "VizoRibbonMainPanel.h"
#include "VizoRibbonMainPanelButton.h"
#include "VizoRibbonRecentFilesList.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "LumbrResources_toolkit.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Counts its own destruction (a right element replaced must be deleted).
class CCountedButton : public CVizoRibbonMainPanelButton {
public:
    CCountedButton(UINT nID, LPCTSTR lpszText, int* pDeaths) : CVizoRibbonMainPanelButton(nID, lpszText, -1), m_pDeaths(pDeaths) {}
    // The counter is borrowed through a raw pointer, so it must still exist when the last of these
    // buttons dies, even one that its panel deletes at the end of a test.
    ~CCountedButton() override { ++*m_pDeaths; }
    int* m_pDeaths;
};

// Layout needs only a device context and a font, so these tests run on a memory DC without a
// window. Tests that need the workspace or an application make their own as locals.
class RibbonMainPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        m_dc.CreateCompatibleDC(nullptr);
        // The font comes from the toolkit's global data, so it is read after the start-up calls.
        // The previous font is kept because TearDown must put it back before the DC goes.
        m_pOldFont = m_dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    }
    void TearDown() override
    {
        m_dc.SelectObject(m_pOldFont);
        CVizoVisualManager::DestroyActive(FALSE);
        // The active visual manager class is state shared by the whole process; clearing it here
        // and in SetUp keeps one test's look out of the next.
        CVizoVisualManager::SetActiveClass(nullptr);
    }
    // Returns a raw pointer that no test deletes: each caller hands the button straight to a
    // panel.
    CVizoRibbonMainPanelButton* Command(UINT nID, LPCTSTR lpszText)
    {
        auto* p = new CVizoRibbonMainPanelButton(nID, lpszText, -1);
        p->SetApplicationMenuMode(TRUE);
        return p;
    }
    // Reads the IDs in element order, so one comparison checks both which elements are present and
    // where each was inserted.
    static std::vector<UINT> Ids(const CVizoRibbonPanel& panel)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < panel.GetCount(); ++i)
            ids.push_back(panel.GetElement(i)->GetID());
        return ids;
    }
    // Widths are measured first because Reposition places the elements by them. The 32767 limits
    // leave far more room than the test texts need, so the resulting sizes come from the content
    // and not from the space offered.
    void Layout(CVizoRibbonMainPanel& panel)
    {
        panel.RecalcWidths(&m_dc, 32767);
        panel.Reposition(&m_dc, CRect(0, 0, 32767, 32767));
    }

    CDC m_dc;
    CFont* m_pOldFont = nullptr;
};

} // namespace

// The calls are mixed on purpose. Command 2 is added after 90 and 80 yet must land at index 1,
// before the right element, while 81 goes to the very end: commands, then the right element, then
// the bottom strip.
TEST_F(RibbonMainPanelTest, CommandsRightElementAndBottomKeepTheirOrder)
{
    int deaths = 0; // outlives the panel, which deletes the right element
    CVizoRibbonMainPanel panel;
    panel.Add(Command(1, L"New"));
    panel.AddToRight(Command(90, L"Right"), 200);
    panel.AddToBottom(Command(80, L"Exit"));
    panel.Add(Command(2, L"Open"));
    panel.AddToBottom(Command(81, L"Options"));
    EXPECT_EQ(Ids(panel), (std::vector<UINT>{1, 2, 90, 80, 81}));
    // The right element is in neither count: 2 commands + 1 right element + 2 bottom buttons make
    // the 5 elements listed above.
    EXPECT_EQ(panel.GetCommandsCount(), 2);
    EXPECT_EQ(panel.GetBottomCount(), 2);

    // A second right element replaces the first, which is deleted.
    panel.AddToRight(new CCountedButton(91, L"First", &deaths), 200);
    // Adding 91 removed the plain button 90, which counts nothing; adding 92 removes 91, hence one
    // death. Button 92 dies only with the panel, after the check, and still writes to the counter
    // then.
    panel.AddToRight(new CCountedButton(92, L"Second", &deaths), 250);
    EXPECT_EQ(deaths, 1);
    // The replacement takes the old one's place at index 2, so the bottom buttons keep their
    // positions behind it.
    EXPECT_EQ(Ids(panel), (std::vector<UINT>{1, 2, 92, 80, 81}));
    EXPECT_EQ(panel.GetRightElementWidth(), 250);
    EXPECT_EQ(panel.GetCommandsCount(), 2);
}

TEST_F(RibbonMainPanelTest, MenuWithoutBottomEndsOneTextHeightBelowItsLastCommand)
{
    CVizoRibbonMainPanel panel;
    panel.Add(Command(1, L"New"));
    panel.Add(Command(2, L"Open a long document name"));
    Layout(panel);
    const CRect last = panel.GetElement(1)->GetRect();
    const CRect first = panel.GetElement(0)->GetRect();
    // Without this check, rectangles that were never laid out would pass the comparisons below as
    // 0 == 0.
    ASSERT_FALSE(last.IsRectEmpty());
    EXPECT_EQ(first.bottom, last.top) << "commands stack without gaps";
    // The two texts differ greatly in length, so equal widths can only come from sharing the
    // widest one.
    EXPECT_EQ(first.Width(), last.Width()) << "commands share the widest width";
    EXPECT_EQ(panel.GetRect().bottom, last.bottom + VIZOGetGlobalData().m_nTextHeightHorz);
    CRect rectRecent;
    // With no right element there is no recent files area to report, and the call says so by
    // returning FALSE.
    EXPECT_FALSE(panel.GetRecentFilesRect(rectRecent));
}

TEST_F(RibbonMainPanelTest, RightElementIsWideAndTheColumnAtLeastAsTall)
{
    CVizoRibbonMainPanel panel;
    panel.Add(Command(1, L"New"));
    auto* pRight = new CVizoRibbonRecentFilesList(L"Recent", FALSE);
    panel.AddToRight(pRight, 300);
    Layout(panel);
    const CRect rectRight = pRight->GetRect();
    // AddToRight takes the width unscaled, so the laid out width is compared with 300 after DPI
    // scaling. It is a lower bound: the element may be wider.
    EXPECT_GE(rectRight.Width(), CVizoGlobalUtils::ScaleByDPI(300));
    EXPECT_EQ(rectRight.left, panel.m_rectCommands.right);
    // One command alone need not be as tall as the list beside it, so the command column has to be
    // stretched to the list's height.
    EXPECT_GE(panel.m_rectCommands.Height(), rectRight.Height());
    EXPECT_EQ(panel.GetCommandsFrameRect().right, rectRight.right);
    CRect rectRecent;
    ASSERT_TRUE(panel.GetRecentFilesRect(rectRecent));
    // The area reported for recent files lies inside the right element: exactly 1 in from its left
    // edge and at least 4 in from its right edge.
    EXPECT_EQ(rectRecent.left, rectRight.left + 1);
    EXPECT_LE(rectRecent.right, rectRight.right - 4);
    // The empty list filled itself: only its caption without recent files.
    ASSERT_EQ(pRight->GetCount(), 1);
    EXPECT_TRUE(pRight->GetButton(0)->IsKindOf(RUNTIME_CLASS(CVizoRecentFileLabel)));
}

// The single command is element 0, so the bottom buttons 80, 81 and 82 are elements 1, 2 and 3.
// Their equal texts give them equal widths, which makes each wrap onto its own row.
TEST_F(RibbonMainPanelTest, BottomButtonsAreRightAlignedAndWrap)
{
    CVizoRibbonMainPanel panel;
    panel.Add(Command(1, L"A"));
    for (UINT id : {80u, 81u, 82u})
        panel.AddToBottom(Command(id, L"A rather long bottom button"));
    Layout(panel);
    const CRect c0 = panel.GetElement(1)->GetRect();
    const CRect c1 = panel.GetElement(2)->GetRect();
    const CRect c2 = panel.GetElement(3)->GetRect();
    // Laid out from the last backwards; each is too wide to share a row.
    EXPECT_GE(c2.top, panel.m_rectCommands.bottom);
    // Placement starts with the last button: 82 takes the top row, 81 the next and 80 the lowest.
    EXPECT_EQ(c1.top, c2.bottom);
    EXPECT_EQ(c0.top, c1.bottom);
    EXPECT_EQ(c0.right, c2.right) << "every row keeps right alignment";
    // The first button added ends up lowest, so the panel's bottom edge is measured from c0 and
    // not from c2.
    EXPECT_EQ(panel.GetRect().bottom, c0.bottom + panel.GetYMargin());

    // Short buttons share one row, right to left.
    CVizoRibbonMainPanel wide;
    // The long command widens the whole menu, which is what gives the two short buttons room on
    // one row.
    wide.Add(Command(1, L"A much wider command than the buttons below"));
    wide.AddToBottom(Command(80, L"X"));
    wide.AddToBottom(Command(81, L"Y"));
    Layout(wide);
    const CRect x = wide.GetElement(1)->GetRect();
    const CRect y = wide.GetElement(2)->GetRect();
    EXPECT_EQ(x.top, y.top);
    // Y was added last and is placed first, at the right; X follows to its left, so the row still
    // reads in the order of adding.
    EXPECT_LT(x.right, y.left);
}

TEST_F(RibbonMainPanelTest, CopyFindsTheRightElementAndEmptiesTheList)
{
    CVizoRibbonMainPanel panel;
    panel.Add(Command(1, L"New"));
    panel.AddRecentFilesList(L"Recent Documents", 280, TRUE);
    panel.AddToBottom(Command(80, L"Exit"));
    panel.SetTopOffset(7);
    // Laying out the source fills its list, which the count check below confirms. Only then does
    // an empty list in the copy show that entries are not copied.
    Layout(panel);
    auto* pList = DYNAMIC_DOWNCAST(CVizoRibbonRecentFilesList, panel.GetRightElement());
    ASSERT_NE(pList, nullptr);
    EXPECT_GT(pList->GetCount(), 0);

    CVizoRibbonMainPanel copy;
    copy.CopyFrom(panel);
    ASSERT_EQ(copy.GetCount(), panel.GetCount());
    // The copy's pointer to its right element must refer to its own clone, here at index 1 after
    // the single command. Pointing into the source would leave it dangling once the source is
    // gone.
    EXPECT_EQ(copy.GetRightElement(), copy.GetElement(1));
    EXPECT_NE(copy.GetRightElement(), panel.GetRightElement());
    EXPECT_EQ(copy.GetBottomCount(), 1);
    EXPECT_EQ(copy.GetTopOffset(), 7);
    EXPECT_EQ(copy.GetRightElementWidth(), 280);
    auto* pCopied = DYNAMIC_DOWNCAST(CVizoRibbonRecentFilesList, copy.GetRightElement());
    ASSERT_NE(pCopied, nullptr);
    EXPECT_TRUE(pCopied->IsShowPins());
    EXPECT_EQ(pCopied->GetCount(), 0) << "a copy fills itself at its next layout";
}

// The index is zero-based and the label one-based: 0 gives "&1", 8 gives "&9". Index 9 gives
// "1&0", so its mnemonic is the digit 0, and from index 10 on there is no number at all.
TEST(RibbonRecentFilesListTest, LabelsNumberTheFirstTenOnly)
{
    struct Case {
        int n;
        LPCTSTR path;
        LPCTSTR expected;
    };
    // The paths also cover what ends the folder part: a backslash, a slash, or the colon of a
    // drive without a slash, as in "D:name.csv". A bare name is kept whole.
    const Case cases[] = {
        {0, L"C:\\mail\\lists.csv", L"&1 lists.csv"},
        {8, L"/home/u/mail/export.txt", L"&9 export.txt"},
        {9, L"report.csv", L"1&0 report.csv"},
        {10, L"/a/b/eleventh.csv", L"eleventh.csv"},
        {3, L"D:name.csv", L"&4 name.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVizoRibbonRecentFilesList::FormatRecentFileLabel(c.n, c.path), CString(c.expected)) << c.n;
}

TEST_F(RibbonMainPanelTest, RecentListPinnedFirstAndListedOnce)
{
    // Constructing a CWinApp makes it the application that AfxGetApp returns, so none may exist
    // yet.
    ASSERT_EQ(AfxGetApp(), nullptr) << "the test makes its own application";
    CWinApp app(L"ribbon");
    auto* pFiles = new CRecentFileList(0, L"Recent File List", L"File%d", 4); // the application deletes it
    app.m_pRecentFileList = pFiles;
    (*pFiles)[0] = L"/mail/a.csv";
    (*pFiles)[1] = L"/mail/pinned.csv";
    (*pFiles)[2] = L"/mail/c.csv";
    CVizoWorkspace workspace;
    // The pin is spelled in capitals while the recent file is in lower case. The two must still
    // count as one path, and the entry shows the pin's spelling.
    workspace.PinPath(TRUE, L"/MAIL/PINNED.CSV", TRUE);

    CVizoRibbonRecentFilesList list(L"Recent", TRUE);
    // Neither the workspace nor the application is passed in: the list finds both by itself, so
    // they must be alive during this call.
    list.FillList();
    std::vector<CString> texts;
    std::vector<UINT> ids;
    for (int i = 0; i < list.GetCount(); ++i) {
        texts.push_back(list.GetButton(i)->GetText());
        ids.push_back(list.GetButton(i)->GetID());
    }
    // Numbering starts with the pinned entry and runs on through the recent ones. The recent file
    // at index 1 is left out because it already appears as a pin.
    EXPECT_EQ(texts, (std::vector<CString>{L"Recent", L"&1 PINNED.CSV", L"&2 a.csv", L"&3 c.csv"}));
    EXPECT_EQ(ids[1], static_cast<UINT>(-2));
    // Label and ID differ on purpose: a.csv is labelled 2 but is index 0 in the recent file list.
    // An ID taken from the label would stand for another file.
    EXPECT_EQ(ids[2], static_cast<UINT>(ID_FILE_MRU_FILE1));
    EXPECT_EQ(ids[3], static_cast<UINT>(ID_FILE_MRU_FILE1 + 2)) << "entry ids keep the file's own index";
    auto* pPinned = DYNAMIC_DOWNCAST(CVizoRecentFileButton, list.GetButton(1));
    auto* pRecent = DYNAMIC_DOWNCAST(CVizoRecentFileButton, list.GetButton(2));
    ASSERT_NE(pPinned, nullptr);
    ASSERT_NE(pRecent, nullptr);
    EXPECT_TRUE(pPinned->IsPinned());
    EXPECT_TRUE(pRecent->IsPinnable());
    EXPECT_FALSE(pRecent->IsPinned());
    EXPECT_FALSE(pRecent->CanBeAddedToQuickAccessToolbar());
    EXPECT_EQ(pRecent->GetToolTipText(), CString(L"/mail/a.csv"));

    // Without pins only the recent files, numbered from 1.
    CVizoRibbonRecentFilesList plain(L"Recent", FALSE);
    plain.FillList();
    // The caption plus three files; the fourth slot of the recent file list is empty and adds no
    // entry.
    ASSERT_EQ(plain.GetCount(), 4);
    EXPECT_EQ(plain.GetButton(2)->GetText(), CString(L"&2 pinned.csv"));
    EXPECT_FALSE(DYNAMIC_DOWNCAST(CVizoRecentFileButton, plain.GetButton(1))->IsPinnable());

    // A key picks the entry with that mnemonic.
    EXPECT_FALSE(list.OnMenuKey('9'));
}

// The workspace is a local here too, and the button reaches it without being given it. The path
// stored there comes from the tooltip text, not from the label, which holds only a number and a
// file name.
TEST_F(RibbonMainPanelTest, PinClickTogglesWithoutOpening)
{
    CVizoWorkspace workspace;
    CVizoRecentFileButton entry;
    entry.SetText(L"&1 a.csv");
    entry.SetID(ID_FILE_MRU_FILE1);
    entry.SetToolTipText(L"/mail/a.csv");
    entry.SetPinnable(TRUE);
    entry.m_rect = CRect(0, 0, 300, 24);
    // The rectangle is set by hand, so this call is needed to work out the pin area from it; until
    // then there is nothing to click.
    entry.OnAfterChangeRect(&m_dc);
    const CRect pin = entry.m_rectPin;
    ASSERT_FALSE(pin.IsRectEmpty());
    // The pin stops one pixel short of the entry's right edge: 300 - 1 = 299.
    EXPECT_EQ(pin.right, 299);
    EXPECT_EQ(pin.Width(), entry.GetDropDownImageWidth());

    EXPECT_EQ(entry.GetToolTipText(), CString(L"/mail/a.csv"));
    // Moving over the pin changes which tooltip is returned: the action's text there, the file's
    // path elsewhere.
    entry.OnMouseMove(pin.CenterPoint());
    EXPECT_STREQ(entry.GetToolTipText().GetString(), L"Pin this item to the list");
    entry.OnLButtonDown(pin.CenterPoint());
    entry.OnLButtonUp(pin.CenterPoint());
    EXPECT_TRUE(entry.IsPinned());
    // The click must reach the workspace as well as the button's own flag, since lists filled
    // later read their pins from the workspace.
    EXPECT_TRUE(workspace.IsPinned(TRUE, L"/mail/a.csv"));
    EXPECT_STREQ(entry.GetToolTipText().GetString(), L"Unpin this item from the list");
    entry.OnLButtonDown(pin.CenterPoint());
    entry.OnLButtonUp(pin.CenterPoint());
    EXPECT_FALSE(entry.IsPinned());
    EXPECT_FALSE(workspace.IsPinned(TRUE, L"/mail/a.csv"));

    // Off the pin the tooltip is the path again.
    entry.OnMouseMove(CPoint(10, 10));
    EXPECT_EQ(entry.GetToolTipText(), CString(L"/mail/a.csv"));

    // Not pinnable: no pin area.
    CVizoRecentFileButton plain;
    plain.m_rect = CRect(0, 0, 300, 24);
    plain.OnAfterChangeRect(&m_dc);
    // SetPinnable was not called, so the same rectangle yields an empty pin area.
    EXPECT_TRUE(plain.m_rectPin.IsRectEmpty());
    EXPECT_FALSE(plain.HasPin());
}

// The application menu in its popup over a real frame: the panel copy is
// laid out below the application button, with its recent files filled.
#include "FrameTestFixture.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanelMenu.h"

namespace {
class ApplicationMenuTest : public FrameTest {};
} // namespace

TEST_F(ApplicationMenuTest, OpensBelowTheApplicationButton)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    auto* pRibbon = new CVizoRibbonBar; // deleted after its window
    ASSERT_TRUE(pRibbon->Create(pFrame));
    pFrame->AddControlBar(pRibbon);
    auto* pMainButton = new CVizoRibbonMainButton; // outlives the bar
    pRibbon->SetApplicationButton(pMainButton, CSize(45, 45));
    CVizoRibbonMainPanel* pPanel = pRibbon->AddMainCategory(L"File");
    ASSERT_NE(pPanel, nullptr);
    auto* pImport = new CVizoRibbonMainPanelButton(2005, L"&Import emails", -1);
    pImport->SetApplicationMenuMode(TRUE);
    pPanel->Add(pImport);
    pPanel->AddRecentFilesList(L"Recent Documents");
    pPanel->AddToBottom(new CVizoRibbonMainPanelButton(57665, L"E&xit", -1));
    // The frame's layout has to run before the menu opens, because the popup's top offset is
    // checked against the button's laid out rectangle.
    pFrame->RecalcLayout();
    Pump();

    ASSERT_TRUE(pMainButton->OpenApplicationMenu());
    Pump();
    auto* pMenu = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pMainButton->GetPopupMenu());
    ASSERT_NE(pMenu, nullptr);
    auto* pShown = DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, pMenu->GetPanel());
    ASSERT_NE(pShown, nullptr);
    // The command, the recent files list and the exit button, in that order, so the command is
    // element 0.
    ASSERT_EQ(pShown->GetCount(), 3);
    CVizoBaseRibbonElement* pCommand = pShown->GetElement(0);
    ASSERT_FALSE(pCommand->GetRect().IsRectEmpty());
    // The division is between integers: a button 45 high gives 45 / 2 - 2 = 20.
    EXPECT_EQ(pShown->GetTopOffset(), pMainButton->GetRect().Height() / 2 - 2)
        << "the commands start below the button drawn over the popup";
    EXPECT_FALSE(pShown->GetRightElement()->GetRect().IsRectEmpty());
    EXPECT_GT(DYNAMIC_DOWNCAST(CVizoRibbonRecentFilesList, pShown->GetRightElement())->GetCount(), 0);

    // The copy's command sends for its original.
    EXPECT_EQ(pCommand->GetOriginal(), pImport);
    // The teardown order matters: the popup closes first, then the bar's window and the bar go,
    // and the button last, because the bar refers to it.
    pMenu->SendMessage(WM_CLOSE);
    Pump();
    pRibbon->DestroyWindow();
    delete pRibbon;
    delete pMainButton;
}
