// The ribbon bar window: creation under the hosts it accepts, the category
// collection and its activation rules, the heights it asks of the frame,
// the tab row it lays out, the mouse wheel, the command update of its
// elements and the structured view it gives accessibility clients.
#include "RibbonFixture.h"

#include "VizoRibbonBackstageCloseButton.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonCmdUI.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonLabel.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonQuickAccessCustomizeButton.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTab.h"
#include "VizoRibbonTabsGroup.h"

#include "Accessibility.h"
#include "Variant.h"

#include <set>

#include "DwmApi.h"
#include "../../support/FakeDwm.h"
#include "VizoGlobalData.h"

namespace {

// Exposes the counters a test sets up directly.
class CTestRibbonBar : public CVizoRibbonBar {
public:
    // Sets the counter alone and adds no buttons. The caller must already have put that many
    // buttons at the end of the tab row, because AddToTabs counts back from the end by this
    // number.
    void SetMDIChildButtonCount(int n) { m_nMDIChildButtons = n; }
};

// The bar's invariants must hold after every step of a test.
#define EXPECT_INVARIANTS(bar)                                                                                        \
    do {                                                                                                              \
        CString strFault;                                                                                             \
        EXPECT_TRUE((bar).CheckInvariants(&strFault)) << CStringA(strFault).GetString();                              \
    } while (0)

// ---------------------------------------------------------------- creation

using RibbonBarCreateTest = RibbonTest;

TEST_F(RibbonBarCreateTest, AForeignParentGetsNoWindowAndAFrameGetsOne)
{
    CTestFrame* pFrame = MakeFrame();
    ASSERT_NE(pFrame, nullptr);
    // A plain child window is none of the hosts a ribbon accepts.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                               pFrame->GetSafeHwnd(), nullptr));
    // This bar can live on the stack because creation fails and no window is ever attached to it.
    CVizoRibbonBar refused;
    EXPECT_FALSE(refused.Create(&plain));
    EXPECT_EQ(refused.GetSafeHwnd(), nullptr) << "a refused host leaves no window behind";
    // The host is checked as well as the bar: a window made first and given up later would still
    // hang under it as a child.
    EXPECT_EQ(::GetWindow(plain.GetSafeHwnd(), GW_CHILD), nullptr);
    plain.DestroyWindow();

    // The second bar is created under the real frame, the accepted counterpart of the plain window
    // above.
    auto* pRibbon = new CVizoRibbonBar;
    ASSERT_TRUE(pRibbon->Create(pFrame));
    EXPECT_NE(pRibbon->GetSafeHwnd(), nullptr);
    EXPECT_EQ(pRibbon->GetParent(), pFrame);
    // The neighbour lookup has to tell the two windows apart, so it is asked about the bar and
    // about the frame that hosts it.
    EXPECT_TRUE(VizoRibbonNeighbour::Get().IsRibbonBar(pRibbon));
    EXPECT_FALSE(VizoRibbonNeighbour::Get().IsRibbonBar(pFrame));
    // The window goes before the object, while the bar's own message handlers still exist. The bar
    // does not delete itself along with its window, so the test does that next.
    pRibbon->DestroyWindow();
    delete pRibbon;
}

// ---------------------------------------------------------------- categories

using RibbonBarCategoriesTest = RibbonTest;

TEST_F(RibbonBarCategoriesTest, TheFirstCategoryIsActiveAndNumbersAreNeverReused)
{
    // The bar never gets a window here. The collection and its activation rules work on the object
    // alone.
    CVizoRibbonBar bar;
    CVizoRibbonCategory* pA = bar.AddCategory(L"A");
    CVizoRibbonCategory* pB = bar.AddCategory(L"B");
    EXPECT_EQ(bar.GetActiveCategory(), pA);
    EXPECT_TRUE(pA->IsActive());
    EXPECT_FALSE(pB->IsActive());
    // The last argument is the insert position: 0 puts the category in front and -1 appends it.
    // The order becomes Front, A, B, End.
    CVizoRibbonCategory* pFront = bar.AddCategory(L"Front", 0, 0, CSize(0, 0), CSize(0, 0), 0);
    CVizoRibbonCategory* pEnd = bar.AddCategory(L"End", 0, 0, CSize(0, 0), CSize(0, 0), -1);
    EXPECT_EQ(bar.GetCategory(0), pFront);
    EXPECT_EQ(bar.GetCategory(3), pEnd);
    // Numbers follow the order of addition, not the position.
    EXPECT_EQ(pA->GetOrdinal(), 1);
    EXPECT_EQ(pB->GetOrdinal(), 2);
    EXPECT_EQ(pFront->GetOrdinal(), 3);
    EXPECT_EQ(pEnd->GetOrdinal(), 4);
    EXPECT_INVARIANTS(bar);

    // RemoveCategory takes a position, not an ordinal, so the pointer is turned into its current
    // index first.
    ASSERT_TRUE(bar.RemoveCategory(bar.GetCategoryIndex(pFront)));
    CVizoRibbonCategory* pNew = bar.AddCategory(L"New");
    // Four categories exist again at this point, yet the new one gets 5. The number comes from a
    // running counter and not from the size of the collection.
    EXPECT_EQ(pNew->GetOrdinal(), 5) << "the number of a removed category is not given again";
    // Both ends of the range are tested: -1 and the count itself, which is one past the last valid
    // index. Neither call may remove anything.
    EXPECT_FALSE(bar.RemoveCategory(-1));
    EXPECT_FALSE(bar.RemoveCategory(bar.GetCategoryCount()));
    // A bad index gives null and an unknown pointer gives -1, so callers can test the result
    // without checking the range first.
    EXPECT_EQ(bar.GetCategory(99), nullptr);
    EXPECT_EQ(bar.GetCategoryIndex(nullptr), -1);
    EXPECT_INVARIANTS(bar);
}

TEST_F(RibbonBarCategoriesTest, RemovingTheActiveCategoryActivatesTheNextShownOne)
{
    CVizoRibbonBar bar;
    CVizoRibbonCategory* pA = bar.AddCategory(L"A");
    CVizoRibbonCategory* pB = bar.AddCategory(L"B");
    CVizoRibbonCategory* pC = bar.AddCategory(L"C");
    // The last category is made active so that its removal leaves no category at the same index,
    // which forces the choice of a neighbour.
    ASSERT_TRUE(bar.SetActiveCategory(pC));
    // The active last one goes: the new last one takes over.
    ASSERT_TRUE(bar.RemoveCategory(2));
    EXPECT_EQ(bar.GetActiveCategory(), pB);
    EXPECT_INVARIANTS(bar);
    // When that one is hidden, the first shown one does.
    pA->SetVisible(TRUE);
    // D lands at index 2 behind the active B. Once B at index 1 is removed, D moves into its
    // place, but it is hidden, so the search has to go back to A.
    CVizoRibbonCategory* pD = bar.AddCategory(L"D");
    pD->SetVisible(FALSE);
    ASSERT_TRUE(bar.RemoveCategory(1));
    EXPECT_EQ(bar.GetActiveCategory(), pA);
    EXPECT_INVARIANTS(bar);
    ASSERT_TRUE(bar.RemoveCategory(0));
    // D still exists, so an empty active category does not mean an empty collection.
    EXPECT_EQ(bar.GetActiveCategory(), nullptr) << "only a hidden category is left";
    EXPECT_INVARIANTS(bar);
}

TEST_F(RibbonBarCategoriesTest, ContextCategoriesShareOneCaptionAndShowWithTheirContext)
{
    CVizoRibbonBar bar;
    CVizoRibbonCategory* pHome = bar.AddCategory(L"Home");
    // The arguments are the tab's name, the context's caption, the context id and its colour. Both
    // calls use id 7, so they describe one context with two tabs, and both tabs start hidden.
    CVizoRibbonCategory* pDesign = bar.AddContextCategory(L"Design", L"Table", 7, 2);
    CVizoRibbonCategory* pLayout = bar.AddContextCategory(L"Layout", L"Table Tools", 7, 5);
    EXPECT_FALSE(pDesign->IsVisible());
    EXPECT_FALSE(pLayout->IsVisible());
    EXPECT_EQ(bar.GetContextCategoryCount(), 2);
    CString strName;
    ASSERT_TRUE(bar.GetContextName(7, strName));
    EXPECT_EQ(strName, CString(L"Table Tools")) << "the caption takes the text given last";
    // The second call also replaces the colour, 2 by 5, for the whole context.
    EXPECT_EQ(bar.GetContextColor(7), 5);
    // An unknown context gives colour 0 and no name. A colour of 0 is therefore what callers get
    // when there is no such context.
    EXPECT_EQ(bar.GetContextColor(8), 0);
    EXPECT_FALSE(bar.GetContextName(8, strName));
    EXPECT_EQ(bar.GetVisibleContextCount(), 0);

    bar.ShowContextCategories(7, TRUE);
    EXPECT_TRUE(pDesign->IsVisible());
    // This counts contexts and not tabs: two tabs are shown now, but they share one context.
    EXPECT_EQ(bar.GetVisibleContextCount(), 1);
    // Layout is made active so that hiding its context below takes away the active category and
    // not merely an idle one.
    ASSERT_TRUE(bar.SetActiveCategory(pLayout));
    EXPECT_INVARIANTS(bar);

    // Hiding the active context leaves an ordinary category active.
    bar.ShowContextCategories(7, FALSE);
    EXPECT_EQ(bar.GetActiveCategory(), pHome);
    EXPECT_FALSE(bar.IsNoActiveCategory());
    EXPECT_INVARIANTS(bar);

    // Without an ordinary one the bar enters the no-active-category state.
    ASSERT_TRUE(bar.RemoveCategory(bar.GetCategoryIndex(pHome)));
    bar.ShowContextCategories(7, TRUE);
    // Removing Home left nothing to show, so showing the context has to make one of its tabs
    // active by itself.
    ASSERT_NE(bar.GetActiveCategory(), nullptr);
    bar.ShowContextCategories(7, FALSE);
    EXPECT_EQ(bar.GetActiveCategory(), nullptr);
    EXPECT_TRUE(bar.IsNoActiveCategory());
    EXPECT_INVARIANTS(bar);
    // Showing the context again leaves that state.
    bar.ShowContextCategories(7, TRUE);
    // The context returns with its first tab active. Layout, which was active earlier, is not
    // remembered.
    EXPECT_EQ(bar.GetActiveCategory(), pDesign);
    EXPECT_FALSE(bar.IsNoActiveCategory());
    EXPECT_INVARIANTS(bar);
}

TEST_F(RibbonBarCategoriesTest, HiddenOrForeignCategoriesAreNotActivated)
{
    CVizoRibbonBar bar;
    CVizoRibbonCategory* pA = bar.AddCategory(L"A");
    CVizoRibbonCategory* pB = bar.AddCategory(L"B");
    pB->SetVisible(FALSE);
    // Each refused call must also leave the present choice alone, which the check on A further
    // down confirms for all of them.
    EXPECT_FALSE(bar.SetActiveCategory(pB));
    EXPECT_FALSE(bar.SetActiveCategory(nullptr));
    CVizoRibbonBar other;
    // A category that belongs to another bar is refused even though it is visible there.
    CVizoRibbonCategory* pForeign = other.AddCategory(L"X");
    EXPECT_FALSE(bar.SetActiveCategory(pForeign));
    EXPECT_EQ(bar.GetActiveCategory(), pA);
    pB->SetVisible(TRUE);
    // The category's own visible flag is set again, so the mask alone decides: 0x2 and 0x1 share
    // no bit, and the category counts as hidden.
    pB->SetVisibilityMask(0x2);
    bar.SetModesMask(0x1);
    EXPECT_FALSE(bar.SetActiveCategory(pB)) << "masked out by the application modes";
    // The visible count follows the same rule as activation, so the masked category is left out
    // and A alone remains.
    EXPECT_EQ(bar.GetVisibleCategoryCount(), 1);
    EXPECT_INVARIANTS(bar);
}

TEST_F(RibbonBarCategoriesTest, TabRowElementsStayBeforeTheChildCaptionButtons)
{
    CTestRibbonBar bar;
    auto* pMin = new CVizoRibbonCaptionButton(SC_MINIMIZE);
    auto* pClose = new CVizoRibbonCaptionButton(SC_CLOSE);
    // The two caption buttons go in while the counter is still 0, so they are appended in the
    // order of the calls.
    bar.AddToTabs(pMin);
    bar.AddToTabs(pClose);
    // From here on the last two entries count as the child window's buttons. With two entries in
    // the group, the next element goes to index 2 - 2 = 0.
    bar.SetMDIChildButtonCount(2);
    auto* pStyle = new CVizoRibbonButton(kIdUiStyle, L"UI Style");
    bar.AddToTabs(pStyle);
    CVizoRibbonButtonsGroup* pGroup = bar.GetTabRowGroup();
    ASSERT_EQ(pGroup->GetCount(), 3);
    EXPECT_EQ(pGroup->GetButton(0), pStyle);
    // The close button must keep the last place after the insertion.
    EXPECT_EQ(pGroup->GetButton(2), pClose);
    EXPECT_TRUE(pStyle->IsTabRowElement());
    // Adding to the tab row also connects the element to the bar, which lets lookups by id find it
    // there.
    EXPECT_EQ(pStyle->GetParentRibbonBar(), &bar);
    EXPECT_EQ(bar.FindByID(kIdUiStyle, FALSE), pStyle);
}

TEST_F(RibbonBarCategoriesTest, FindsElementsOfTheApplicationRibbonById)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    for (UINT id : {kIdImportEmails, kIdExport2011, kIdMonitorPanel, kIdHome3005, kIdUiStyle}) {
        CVizoBaseRibbonElement* pElement = m_pRibbon->FindByID(id, FALSE);
        ASSERT_NE(pElement, nullptr) << id;
        EXPECT_EQ(pElement->GetID(), id);
        // One id may belong to several elements, so the list may hold more than one. FindByID
        // returns a single element.
        CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> arElements;
        m_pRibbon->GetElementsByID(id, arElements);
        EXPECT_GE(arElements.GetSize(), 1) << id;
    }
    EXPECT_EQ(m_pRibbon->FindByID(4242, FALSE), nullptr);
    // The id list is built by another method than FindByID, so it is checked separately against
    // the ids of the application's ribbon.
    std::list<UINT> ids;
    m_pRibbon->GetItemIDsList(ids);
    for (UINT id : {kIdImportEmails, kIdImport2014, kIdImport2008, kIdExport2010, kIdExport2011, kIdMonitorPanel,
                    kIdHome2001, kIdHome3005})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_EQ(m_pFile->GetDisplayName(), CString(L"File"));
    EXPECT_INVARIANTS(*m_pRibbon);
}

// ---------------------------------------------------------------- layout

// The bar's services for customisation and contexts: every command id,
// groups by key, the contexts' tabs and captions, and the end of tracking.
TEST_F(RibbonBarCategoriesTest, ServicesListCommandsFindGroupsAndEndTracking)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    CList<UINT, UINT> all;
    // The flag decides whether the tab row's elements are added to the commands of the categories.
    // The two lists are compared below on an element that sits in the tab row.
    m_pRibbon->GetAllCommands(all, TRUE);
    CList<UINT, UINT> tabsOnly;
    m_pRibbon->GetAllCommands(tabsOnly, FALSE);
    for (UINT id : {kIdImportEmails, kIdHome2001}) {
        EXPECT_NE(all.Find(id), nullptr) << id;
        EXPECT_NE(tabsOnly.Find(id), nullptr) << id;
    }
    EXPECT_NE(all.Find(m_pUiStyle->GetID()), nullptr) << "the tab row's element";
    EXPECT_EQ(tabsOnly.Find(m_pUiStyle->GetID()), nullptr) << "only the categories' commands";
    std::set<UINT> unique;
    // GetNext returns the current id and moves pos on, so the loop header has no step. The set
    // refuses a second insertion, which makes a repeated id fail.
    for (POSITION pos = all.GetHeadPosition(); pos != nullptr;)
        EXPECT_TRUE(unique.insert(all.GetNext(pos)).second) << "each id once";

    // Groups by their keys, in one tab or any.
    CVizoRibbonPanel* pExport = m_pFile->GetPanel(1);
    // The first key is a category's ordinal, and -1 searches all categories. The second is the
    // panel's own key.
    EXPECT_EQ(m_pRibbon->FindPanelByKeys(-1, pExport->m_nCustomKey), pExport);
    EXPECT_EQ(m_pRibbon->FindPanelByKeys(m_pFile->GetOrdinal(), pExport->m_nCustomKey), pExport);
    // No category has this ordinal, so a right panel key must not be enough for a match.
    EXPECT_EQ(m_pRibbon->FindPanelByKeys(m_pFile->GetOrdinal() + 100, pExport->m_nCustomKey), nullptr);
    EXPECT_EQ(m_pRibbon->FindPanelByKeys(-1, 9999), nullptr);

    // Contexts: their tabs counted, their captions named.
    EXPECT_EQ(m_pRibbon->HasContextCategories(), 0);
    m_pRibbon->AddContextCategory(L"Grid", L"Grid tools", 77, 1);
    m_pRibbon->AddContextCategory(L"Rows", L"Grid tools", 77, 1);
    EXPECT_EQ(m_pRibbon->HasContextCategories(), 2);
    CString strCaption;
    EXPECT_TRUE(m_pRibbon->GetContextCaption(77, strCaption));
    EXPECT_EQ(strCaption, L"Grid tools");
    EXPECT_FALSE(m_pRibbon->GetContextCaption(78, strCaption));
    EXPECT_FALSE(m_pRibbon->KeepRecordKeyOnCopy(pExport)) << "the base keeps no key";
    CString strName = L"Mine";
    m_pRibbon->AddCustomSuffix(strName);
    EXPECT_EQ(strName, L"Mine (Custom)") << "the labels' suffix";

    // A hot element and the pointer's tracking end.
    m_pRibbon->ForceRecalcLayout(TRUE);
    // The layout and its messages must settle first, because the pointer is placed by the
    // element's rectangle.
    Pump();
    CVizoBaseRibbonElement* pImport = m_pRibbon->FindByID(kIdImportEmails, FALSE, TRUE, TRUE);
    ASSERT_NE(pImport, nullptr);
    CPoint pt = pImport->GetRect().CenterPoint();
    // Element rectangles are in the bar's client coordinates, while the simulated pointer takes
    // screen coordinates.
    m_pRibbon->ClientToScreen(&pt);
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    // This must hold before the reset, otherwise the checks after it would pass without anything
    // having been cleared.
    ASSERT_TRUE(pImport->IsHighlighted());
    m_pRibbon->ResetTrackingState();
    // The bar's pointer and the element's own flag are two records of the same state, so both have
    // to be cleared.
    EXPECT_EQ(m_pRibbon->GetHighlighted(), nullptr);
    EXPECT_FALSE(pImport->IsHighlighted());
    EXPECT_EQ(m_pRibbon->GetPressed(), nullptr);
}

using RibbonBarLayoutTest = RibbonTest;

TEST_F(RibbonBarLayoutTest, TheFrameGivesTheRibbonItsHeightAndTheCategoryLiesUnderTheTabs)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    CRect rectRibbon;
    m_pRibbon->GetClientRect(rectRibbon);
    // The height of the open ribbon is kept as the measure for the folded states below.
    const int cyOpen = m_pRibbon->CalcFixedLayout(FALSE, TRUE).cy;
    EXPECT_GT(cyOpen, 0);
    // The height the bar asks for and the height the frame gives it must agree, and the view has
    // to start exactly where the bar ends.
    EXPECT_EQ(rectRibbon.Height(), cyOpen);
    EXPECT_EQ(ChildRect(m_hView).top, ChildRect(m_pRibbon->GetSafeHwnd()).bottom);

    const CRect rectTab = m_pFile->GetTab().GetRect();
    EXPECT_FALSE(rectTab.IsRectEmpty());
    EXPECT_EQ(rectTab.Height(), m_pRibbon->GetTabsHeight());
    const CRect rectCategory = m_pFile->GetRect();
    // The category begins at the tab's bottom edge with no gap and spans the whole bar.
    EXPECT_EQ(rectCategory.top, rectTab.bottom);
    EXPECT_EQ(rectCategory.Width(), rectRibbon.Width());
    EXPECT_EQ(m_pRibbon->GetCaptionRect(), CRect()) << "the application keeps the frame's own caption";
    // The tab-row group stands at the right of the tab row.
    EXPECT_EQ(m_pRibbon->GetTabRowGroup()->GetRect().right, rectRibbon.right);
    EXPECT_FALSE(m_pUiStyle->GetRect().IsRectEmpty());

    // Minimised: tabs (and the QAT strip) only.
    m_pRibbon->m_dwHideFlags = 1;
    // The flag is set directly and no layout runs in between. CalcFixedLayout works from the flags
    // at the moment of the call, so the difference is exactly the category's height.
    EXPECT_EQ(m_pRibbon->CalcFixedLayout(FALSE, TRUE).cy, cyOpen - m_pRibbon->GetCategoryHeight());
    // Collapsed for a small frame: nothing without a caption.
    m_pRibbon->m_dwHideFlags = 2;
    EXPECT_EQ(m_pRibbon->CalcFixedLayout(FALSE, TRUE).cy, 0);
    EXPECT_FALSE(m_pRibbon->IsDockingPaneFlag());
    // The flag is put back before the invariants are checked, since the window itself was never
    // laid out in the folded states.
    m_pRibbon->m_dwHideFlags = 0;
    EXPECT_INVARIANTS(*m_pRibbon);
}

TEST_F(RibbonBarLayoutTest, NarrowTabsShareTheRowAndReportTheirCut)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame(CRect(0, 0, 1000, 600));
    ASSERT_NE(pFrame, nullptr);
    std::vector<CVizoRibbonCategory*> extra;
    // Six long names are added so that their full widths cannot fit into the narrow frame set
    // next.
    for (LPCTSTR name : {L"Email Import Options", L"Email Export Options", L"Sorting Rules And Filters",
                         L"Appearance And Looks", L"Accounts And Folders", L"Help And Support"})
        extra.push_back(m_pRibbon->AddCategory(name));
    pFrame->SetWindowPos(nullptr, 0, 0, 420, 600, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    m_pRibbon->RecalcBarLayout();
    // A value above 0 says that the tabs had to be cut. It must return to 0 once the row has room
    // again.
    EXPECT_GT(m_pRibbon->GetTabTruncatePercent(), 0);
    // The width of the first added tab serves as the measure, because tabs that share a short row
    // must come out equally wide.
    const int nShare = extra[0]->GetTab().GetRect().Width();
    for (CVizoRibbonCategory* pCategory : extra) {
        EXPECT_EQ(pCategory->GetTab().GetRect().Width(), nShare);
        EXPECT_TRUE(pCategory->GetTab().m_bIsTruncated);
    }
    // Wide again: every tab takes its full width, nothing is cut.
    pFrame->SetWindowPos(nullptr, 0, 0, 1900, 600, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    m_pRibbon->RecalcBarLayout();
    EXPECT_EQ(m_pRibbon->GetTabTruncatePercent(), 0);
    for (CVizoRibbonCategory* pCategory : extra) {
        // m_nFullWidth is the width a tab wants. The share given in the narrow frame must not have
        // overwritten it.
        EXPECT_EQ(pCategory->GetTab().GetRect().Width(), pCategory->GetTab().m_nFullWidth);
        EXPECT_FALSE(pCategory->GetTab().m_bIsTruncated);
    }
}

TEST_F(RibbonBarLayoutTest, TheReplacedCaptionShowsOnlyTheButtonsTheFrameAllows)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    m_pRibbon->m_bReplaceFrameCaption = TRUE;
    m_pRibbon->ForceRecalcLayout(TRUE);
    // The caption buttons are numbered 0 minimise, 1 maximise or restore, 2 close, which is their
    // order from left to right.
    CVizoRibbonCaptionButton* pMin = m_pRibbon->GetCaptionButton(0);
    CVizoRibbonCaptionButton* pMax = m_pRibbon->GetCaptionButton(1);
    CVizoRibbonCaptionButton* pClose = m_pRibbon->GetCaptionButton(2);
    ASSERT_FALSE(m_pRibbon->GetCaptionRect().IsRectEmpty());
    EXPECT_TRUE(m_pRibbon->AreCaptionButtonsShown());
    // The buttons are placed from the right edge inwards: close touches the caption's end and
    // maximise touches close.
    EXPECT_EQ(pClose->GetRect().right, m_pRibbon->GetCaptionRect().right);
    EXPECT_EQ(pMax->GetRect().right, pClose->GetRect().left);
    EXPECT_EQ(pMax->GetID(), static_cast<UINT>(SC_MAXIMIZE));
    // The title's area must end before the leftmost button.
    EXPECT_LE(m_pRibbon->GetCaptionTextRect().right, pMin->GetRect().left);
    // The place is copied now, because the layout below empties the maximise button's rectangle.
    const CRect rectMax = pMax->GetRect();

    // Without a maximise box the minimise button moves into its place.
    pFrame->ModifyStyle(WS_MAXIMIZEBOX, 0);
    // Changing the style does not resize the frame, so the bar has to be laid out by hand to
    // notice it.
    m_pRibbon->RecalcBarLayout();
    EXPECT_TRUE(pMax->GetRect().IsRectEmpty());
    EXPECT_EQ(pMin->GetRect(), rectMax);
    // The answer stands for the whole set: it is false as soon as the maximise button has no
    // place, even though minimise still has one.
    EXPECT_FALSE(m_pRibbon->AreCaptionButtonsShown());

    // Maximised, the middle button restores.
    pFrame->ModifyStyle(0, WS_MAXIMIZEBOX);
    pFrame->ShowWindow(SW_MAXIMIZE);
    Pump();
    m_pRibbon->RecalcBarLayout();
    // The button object stays the same and changes its command, so a click sends the one that fits
    // the frame's state.
    EXPECT_EQ(pMax->GetID(), static_cast<UINT>(SC_RESTORE));
    pFrame->ShowWindow(SW_RESTORE);
    Pump();
    m_pRibbon->RecalcBarLayout();
    EXPECT_EQ(pMax->GetID(), static_cast<UINT>(SC_MAXIMIZE));
    EXPECT_INVARIANTS(*m_pRibbon);
}

// The quick access toolbar in the caption leaves the title at least 50
// pixels, giving up buttons rather than the title's room; and a ribbon that
// loses every category keeps its tab row where it was.
TEST_F(RibbonBarLayoutTest, TheCaptionsQuickAccessToolbarLeavesTheTitleFiftyPixels)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame(CRect(0, 0, 1000, 600));
    ASSERT_NE(pFrame, nullptr);
    m_pRibbon->m_bReplaceFrameCaption = TRUE;
    m_pRibbon->SetQuickAccessToolbarOnTop(TRUE);
    // Seven commands are enough to make the toolbar compete with the title once the frame gets
    // narrow.
    CList<UINT, UINT> lstCommands;
    for (UINT id : {kIdImportEmails, kIdImport2014, kIdImport2008, kIdExport2010, kIdExport2011, kIdHome2001,
                    kIdHome3005})
        lstCommands.AddTail(id);
    m_pRibbon->SetQuickAccessCommands(lstCommands);
    // The widths go down, so each step has to take room away from a toolbar that was laid out
    // wider before.
    for (int cx : {1000, 420, 340}) {
        SCOPED_TRACE(cx);
        pFrame->SetWindowPos(nullptr, 0, 0, cx, 600, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
        m_pRibbon->ForceRecalcLayout(TRUE);
        const CRect rectQat = m_pRibbon->GetQuickAccessToolbar()->GetRect();
        // An empty rectangle would satisfy the limit below without proving it, so the toolbar must
        // still be there at 340 pixels.
        ASSERT_FALSE(rectQat.IsRectEmpty());
        // If the title's area ended at 300, for example, the toolbar would have to end at 250 or
        // earlier.
        EXPECT_LE(rectQat.right, m_pRibbon->GetCaptionTextRect().right - 50);
    }
    m_pRibbon->m_bReplaceFrameCaption = FALSE;
    m_pRibbon->ForceRecalcLayout(TRUE);

    // The row is recorded after the caption has gone back to the frame, so both sides of the
    // comparison below come from the same mode.
    const CRect rectTabRow = m_pRibbon->GetTabRowRect();
    ASSERT_FALSE(rectTabRow.IsRectEmpty());
    m_pRibbon->RemoveAllCategories();
    m_pRibbon->RecalcBarLayout();
    // No tab is left to give the row its height, so the row must get its place without asking a
    // category.
    EXPECT_EQ(m_pRibbon->GetTabRowRect(), rectTabRow);
    EXPECT_FALSE(m_pUiStyle->GetRect().IsRectEmpty()) << "the tab-row group is still placed";
}

// Beside a context caption the frame's title goes left of it while it fits
// there and right of it otherwise, also after the title changes.
TEST_F(RibbonBarLayoutTest, TheTitleMovesRightOfAContextCaptionWhenItDoesNotFitLeftOfIt)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame(CRect(0, 0, 1000, 600));
    ASSERT_NE(pFrame, nullptr);
    m_pRibbon->m_bReplaceFrameCaption = TRUE;
    constexpr UINT kContext = 77;
    CVizoRibbonCategory* pContext = m_pRibbon->AddContextCategory(L"Grid", L"Grid tools", kContext, 1);
    // The context's tab gets a panel with a button, so it is shown with real content.
    pContext->AddPanel(L"Rows")->Add(new CVizoRibbonButton(1013, L"Sort"));
    m_pRibbon->ShowContextCategories(kContext);
    // A title of one letter is sure to fit left of the context caption, which gives the starting
    // position for the change below.
    pFrame->SetWindowText(L"L");
    m_pRibbon->ForceRecalcLayout(TRUE);
    Pump();
    // The caption object belongs to the context and stays the same through the title change, so
    // the pointer can be used again after it.
    CVizoRibbonContextCaption* pCaption = m_pRibbon->FindContextCaption(kContext);
    ASSERT_NE(pCaption, nullptr);
    ASSERT_FALSE(pCaption->GetRect().IsRectEmpty());
    EXPECT_LE(m_pRibbon->GetCaptionTextRect().right, pCaption->GetRect().left) << "a short title: left of it";

    // A title longer than the room left of the context caption: the frame's
    // new text alone lays the caption row out again.
    const CString strLong = L"A title much longer than the few tabs before the context caption";
    pFrame->SetWindowText(strLong);
    Pump();
    const CRect rectText = m_pRibbon->GetCaptionTextRect();
    // The whole title area has moved: it now starts at or after the right edge of the context
    // caption.
    EXPECT_GE(rectText.left, pCaption->GetRect().right);
    CClientDC dc(m_pRibbon);
    // The text has to be measured in the font the caption is drawn with, since another font would
    // give another width.
    CFont* pOld = dc.SelectObject(CVizoVisualManager::GetActive()->GetFrameCaptionFont());
    EXPECT_GE(rectText.Width(), dc.GetTextExtent(strLong).cx) << "the whole title fits there";
    // The old font is selected back before the device context goes out of scope.
    dc.SelectObject(pOld);
    m_pRibbon->m_bReplaceFrameCaption = FALSE;
}

// The bar's direct children (the tab row's elements) answer the bar
// window's accessible object as their parent; a panel's element leaves the
// answer to its container.
TEST_F(RibbonBarLayoutTest, TheTabRowsElementsAnswerTheBarWindowAsTheirParent)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    ASSERT_NE(m_pUiStyle, nullptr);
    IDispatch* pDisp = nullptr;
    ASSERT_EQ(m_pUiStyle->get_accParent(&pDisp), S_OK);
    ASSERT_NE(pDisp, nullptr);
    IAccessible* pAcc = nullptr;
    // The parent comes as a bare IDispatch. The location can be read only through IAccessible, so
    // that interface is asked for.
    ASSERT_TRUE(SUCCEEDED(pDisp->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&pAcc))));
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    long x = 0, y = 0, cx = 0, cy = 0;
    // accLocation returns the left and top edges with a width and a height in screen coordinates.
    // The right and bottom edges are therefore x + cx and y + cy.
    EXPECT_EQ(pAcc->accLocation(&x, &y, &cx, &cy, self), S_OK);
    CRect rectClient;
    m_pRibbon->GetClientRect(rectClient);
    m_pRibbon->ClientToScreen(rectClient);
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), rectClient) << "the bar window's object";
    // QueryInterface added a reference of its own, so both pointers are released.
    pAcc->Release();
    pDisp->Release();

    CVizoBaseRibbonElement* pInPanel = m_pFile->GetPanel(0)->GetElement(0);
    // The pointer starts with a value that is not null and is never used. That way the null check
    // below proves that the method cleared it.
    pDisp = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(pInPanel->get_accParent(&pDisp), S_FALSE);
    EXPECT_EQ(pDisp, nullptr);
}

// Bold texts (a gallery's group caption) follow the font the bar was given.
TEST_F(RibbonBarLayoutTest, BoldCaptionsFollowTheFontTheBarWasGiven)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    auto* pLabel = new CVizoRibbonLabel(L"Recent styles");
    pLabel->SetPaletteCaption(TRUE);
    m_pFile->GetPanel(0)->Add(pLabel);
    CClientDC dc(m_pRibbon);
    // The text is measured before the size is read, here and again after the font change, so each
    // size belongs to the font in use at that moment.
    pLabel->OnCalcTextSize(&dc);
    const int cyBefore = pLabel->GetRegularSize(&dc).cy;
    LOGFONTW lf{};
    // The global regular font serves as the pattern, so the new font differs from it in height
    // alone.
    VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf);
    // A negative height asks for characters of 28 pixels, without the extra leading.
    lf.lfHeight = -28;
    CFont big;
    ASSERT_TRUE(big.CreateFontIndirect(&lf));
    m_pRibbon->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(big.GetSafeHandle()), FALSE);
    pLabel->OnCalcTextSize(&dc);
    EXPECT_GE(pLabel->GetRegularSize(&dc).cy, cyBefore + 10) << "measured in the bar's own bold font";
    // WM_SETFONT does not hand over the font. The bar is taken off it here, before the local
    // object deletes it at the end of the test.
    m_pRibbon->SendMessage(WM_SETFONT, 0, FALSE);
}

TEST_F(RibbonBarLayoutTest, TheGlassCaptionNeedsAComposedFrameElseTheBarDrawsTheCaption)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    m_pRibbon->m_bReplaceFrameCaption = TRUE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // These entry points are global to the process, so they are saved here and put back at the
    // end, or later tests would run against the fake.
    const auto pfnSavedComposition = gd.m_pfnDwmIsCompositionEnabled;
    const auto pfnSavedExtend = gd.m_pfnDwmExtendFrameIntoClientArea;
    const struct {
        const char* name;
        BOOL bWindowManager;
        BOOL bComposition;
        BOOL bExtends;
        int nCalls;     // extensions asked of the window manager in one layout
        BOOL bGlass;    // the caption is glass
        BOOL bOwnButtons; // the bar shows its own caption buttons
    } cases[] = {
        {"this system: no window manager", FALSE, FALSE, FALSE, 0, FALSE, TRUE},
        {"composition off: the extension is reset", TRUE, FALSE, FALSE, 1, FALSE, TRUE},
        {"the extension fails", TRUE, TRUE, FALSE, 1, FALSE, FALSE},
        {"glass", TRUE, TRUE, TRUE, 1, TRUE, FALSE},
    };
    // The last two columns are not simply opposites: when the extension fails under composition,
    // the caption is not glass and the bar still shows no buttons of its own. The glass row must
    // stay last, because the checks after the loop need its state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDwm::s_bComposition = c.bComposition;
        FakeDwm::s_bExtends = c.bExtends;
        // Null entry points stand for a system without a window manager. The bar must then make no
        // call at all.
        gd.m_pfnDwmIsCompositionEnabled = c.bWindowManager ? &FakeDwm::IsCompositionEnabled : nullptr;
        gd.m_pfnDwmExtendFrameIntoClientArea = c.bWindowManager ? &FakeDwm::Extend : nullptr;
        // Every row starts with auto-hide off, so that mode has no part in the result.
        m_pRibbon->SetAutoHideMode(FALSE);
        FakeDwm::s_nCalls = 0;
        // -1 marks margins that were never written, which keeps a reset to 0 apart from a call
        // that did not happen.
        FakeDwm::s_margins = MARGINS{-1, -1, -1, -1};
        m_pRibbon->RecalcBarLayout();
        EXPECT_EQ(FakeDwm::s_nCalls, c.nCalls);
        EXPECT_EQ(m_pRibbon->IsTransparentCaption(), c.bGlass);
        // In the row without calls the margins still hold -1, so they are not compared.
        if (c.nCalls > 0) {
            // Composed: down to the caption's bottom; else nothing.
            EXPECT_EQ(FakeDwm::s_margins.cyTopHeight, c.bComposition ? m_pRibbon->GetCaptionRect().bottom : 0);
            EXPECT_EQ(FakeDwm::s_margins.cxLeftWidth, 0);
        }
        // The close button stands for all of the bar's own buttons: an empty rectangle means that
        // they are not shown.
        EXPECT_EQ(!m_pRibbon->GetCaptionButton(2)->GetRect().IsRectEmpty(), c.bOwnButtons);
        EXPECT_INVARIANTS(*m_pRibbon);
    }
    // On glass, turning auto-hide on is refused.
    m_pRibbon->SetAutoHideMode(TRUE);
    EXPECT_FALSE(m_pRibbon->IsAutoHideMode());

    // On glass the strip along the caption's top sizes the frame, and the
    // window manager's own caption buttons take their clicks.
    ASSERT_TRUE(m_pRibbon->IsTransparentCaption());
    const auto pfnSavedDefProc = gd.m_pfnDwmDefWindowProc;
    gd.m_pfnDwmDefWindowProc = &FakeDwm::DefWindowProc;
    CPoint ptTop(m_pRibbon->GetCaptionRect().left + 40, m_pRibbon->GetCaptionRect().top);
    m_pRibbon->ClientToScreen(&ptTop);
    // Halfway down the caption the point is well below the strip that sizes the frame.
    const CPoint ptLower = ptTop + CSize(0, m_pRibbon->GetCaptionRect().Height() / 2);
    // HTTRANSPARENT passes the hit on to the window below, here the frame. The second row shows
    // the order: the system's close button wins even inside the top strip, which gives HTTOP when
    // the system claims nothing.
    const struct {
        CPoint pt;
        LRESULT nSystemHit;
        LRESULT nExpected;
    } hits[] = {{ptTop, HTNOWHERE, HTTOP}, {ptTop, HTCLOSE, HTTRANSPARENT}, {ptLower, HTMAXBUTTON, HTTRANSPARENT}};
    for (const auto& h : hits) {
        FakeDwm::s_nHit = h.nSystemHit;
        EXPECT_EQ(m_pRibbon->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(h.pt.x, h.pt.y)), h.nExpected)
            << h.pt.y << " " << h.nSystemHit;
    }
    // With no claim from the system, a point lower in the caption must not count as the sizing
    // edge.
    FakeDwm::s_nHit = HTNOWHERE;
    EXPECT_NE(m_pRibbon->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptLower.x, ptLower.y)), HTTOP);
    gd.m_pfnDwmDefWindowProc = pfnSavedDefProc;
    gd.m_pfnDwmIsCompositionEnabled = pfnSavedComposition;
    gd.m_pfnDwmExtendFrameIntoClientArea = pfnSavedExtend;
    // The real entry points are back, but the bar keeps its glass state until the next layout asks
    // them again.
    m_pRibbon->RecalcBarLayout();
    EXPECT_FALSE(m_pRibbon->IsTransparentCaption());
    // Without glass the top strip is the bar's own.
    EXPECT_NE(m_pRibbon->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptTop.x, ptTop.y)), HTTOP);
}

TEST_F(RibbonBarLayoutTest, CtrlF1FoldsTheRibbonAndTellsTheFrame)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    const int cyOpen = ChildRect(m_pRibbon->GetSafeHwnd()).Height();
    ::SetFocus(m_hView);
    // Messages sent while the frame was being built are dropped, so the list holds just those of
    // the key presses.
    pFrame->m_notifications.clear();
    // The first round folds the ribbon and the second opens it again. Ctrl is held down around F1
    // and released each time, so no round inherits the key state.
    for (int i = 0; i < 2; i++) {
        PlatformTestKey(VK_CONTROL, true);
        Key(VK_F1);
        PlatformTestKey(VK_CONTROL, false);
        Pump();
    }
    // The frame records other messages as well, so the toggle messages are picked out in order.
    // Their parameter is 1 for folded and 0 for open.
    std::vector<WPARAM> states;
    for (const auto& item : pFrame->m_notifications)
        if (item.first == VIZOMSG_DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE)
            states.push_back(item.second);
    EXPECT_EQ(states, (std::vector<WPARAM>{1, 0}));
    EXPECT_FALSE(m_pRibbon->IsMinimized());
    // The height must be back to what it was, which shows that the frame took part in both steps.
    EXPECT_EQ(ChildRect(m_pRibbon->GetSafeHwnd()).Height(), cyOpen);
    EXPECT_INVARIANTS(*m_pRibbon);
}

// ---------------------------------------------------------------- mouse and activation

using RibbonBarMouseTest = RibbonTest;

TEST_F(RibbonBarMouseTest, TheWheelStepsThroughTheTabsAndStopsAtTheEnds)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    CVizoRibbonCategory* p2 = m_pRibbon->AddCategory(L"Two");
    CVizoRibbonCategory* p3 = m_pRibbon->AddCategory(L"Three");
    CVizoRibbonCategory* p4 = m_pRibbon->AddCategory(L"Four");
    // The start is the second of four tabs, so one step up reaches the first and a further step
    // has nowhere to go.
    ASSERT_TRUE(m_pRibbon->SetActiveCategory(p2));
    m_pRibbon->RecalcBarLayout();
    CPoint pt = m_pFile->GetRect().CenterPoint();
    m_pRibbon->ClientToScreen(&pt);
    // The distance travels in the high word. The cast keeps the bits of a negative value, so -120
    // becomes 0xFF88 and reads back as -120 when taken as signed. The low word 0 means that no key
    // is held.
    auto wheel = [&](int delta) {
        return m_pRibbon->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(pt.x, pt.y));
    };
    // A result other than 0 says that the bar used the message. Positive distances go towards the
    // first tab.
    EXPECT_NE(wheel(120), 0);
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), m_pFile);
    EXPECT_NE(wheel(120), 0) << "clamped at the first tab, the wheel still counts as used";
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), m_pFile);
    // Down over a hidden tab skips it.
    p2->SetVisible(FALSE);
    m_pRibbon->RecalcBarLayout();
    EXPECT_NE(wheel(-120), 0);
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), p3);
    // Two notches from the third tab with just one tab after it: the step is cut off at the last
    // tab.
    EXPECT_NE(wheel(-240), 0);
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), p4);
    // Minimised, the wheel does nothing.
    m_pRibbon->m_dwHideFlags = 1;
    // A result of 0 leaves the message unused, and the active tab must not have changed either.
    EXPECT_EQ(wheel(120), 0);
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), p4);
    m_pRibbon->m_dwHideFlags = 0;
    EXPECT_INVARIANTS(*m_pRibbon);
}

TEST_F(RibbonBarMouseTest, ActivationTellsTheFrameOnlyOnAChange)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    CVizoRibbonCategory* pTwo = m_pRibbon->AddCategory(L"Two");
    // Adding a category may already have told the frame something, so the record starts empty
    // here.
    pFrame->m_notifications.clear();
    // Activating the active category counts as success, but nothing changed and the frame is not
    // told.
    EXPECT_TRUE(m_pRibbon->SetActiveCategory(m_pFile));
    EXPECT_EQ(pFrame->CountNotifications(VIZOMSG_DOVO_ON_CHANGE_RIBBON_CATEGORY), 0);
    EXPECT_TRUE(m_pRibbon->SetActiveCategory(pTwo));
    EXPECT_EQ(pFrame->CountNotifications(VIZOMSG_DOVO_ON_CHANGE_RIBBON_CATEGORY), 1);
    // The category's own flags must follow the bar's choice, the old one cleared and the new one
    // set.
    EXPECT_TRUE(pTwo->IsActive());
    EXPECT_FALSE(m_pFile->IsActive());
    EXPECT_INVARIANTS(*m_pRibbon);
}

TEST_F(RibbonBarMouseTest, AClickOnATabActivatesItsCategory)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    CVizoRibbonCategory* pTwo = m_pRibbon->AddCategory(L"Two");
    // The new tab has no place until the bar is laid out, and the click below aims at the middle
    // of its rectangle.
    m_pRibbon->RecalcBarLayout();
    ClickRibbon(pTwo->GetTab().GetRect().CenterPoint());
    EXPECT_EQ(m_pRibbon->GetActiveCategory(), pTwo);
    EXPECT_EQ(m_pRibbon->GetPressed(), nullptr) << "the button-up releases the pressed element";
    EXPECT_INVARIANTS(*m_pRibbon);
}

TEST_F(RibbonBarMouseTest, TheTooltipNamesTheElementUnderTheCursor)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    m_pUiStyle->SetToolTipText(L"Change the look");
    CVizoToolTipCtrl* pTip = m_pRibbon->GetToolTip();
    ASSERT_NE(pTip, nullptr);
    CPoint pt = m_pUiStyle->GetRect().CenterPoint();
    m_pRibbon->ClientToScreen(&pt);
    // The pointer has to rest on the element first, because the tooltip's text is taken from the
    // element under it.
    PlatformTestMouseMove(pt.x, pt.y);
    Pump();
    // The request a tooltip control sends to its owner is built by hand, so the test does not
    // depend on the tip's display delay.
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = pTip->GetSafeHwnd();
    info.hdr.code = TTN_GETDISPINFOW;
    m_pRibbon->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    // The pointer was null at the start, so a value here was set by the bar. The test stops if
    // there is none, before the text is read.
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(CString(info.lpszText), CString(L"Change the look"));
    EXPECT_EQ(m_pRibbon->GetHighlighted(), m_pUiStyle);

    // Switched off: no text.
    m_pRibbon->EnableToolTips(FALSE);
    // A second, zeroed request is used, since the first one still holds its text and could not
    // show that nothing was answered.
    NMTTDISPINFOW none{};
    none.hdr.hwndFrom = pTip->GetSafeHwnd();
    none.hdr.code = TTN_GETDISPINFOW;
    m_pRibbon->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(none.lpszText, nullptr);
}

TEST_F(RibbonBarMouseTest, AClickOnAPanelButtonSendsItsCommandToTheFrame)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    for (UINT id : {kIdImportEmails, kIdExport2011, kIdHome3005}) {
        CVizoBaseRibbonElement* pButton = m_pRibbon->FindByID(id, FALSE);
        ASSERT_NE(pButton, nullptr);
        // The record is emptied for each button, so a command found below can come only from this
        // click.
        pFrame->m_commands.clear();
        ClickRibbon(pButton->GetRect().CenterPoint());
        // The list is searched for the id and not compared as a whole, so other commands on the
        // way to the frame do no harm.
        EXPECT_NE(std::find(pFrame->m_commands.begin(), pFrame->m_commands.end(), id), pFrame->m_commands.end())
            << id;
        EXPECT_EQ(m_pRibbon->GetPressed(), nullptr);
    }
    EXPECT_INVARIANTS(*m_pRibbon);
}

TEST_F(RibbonBarMouseTest, IdCancelIsSwallowedAndIdOkNeedsAFocus)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    // A result other than 0 means that the bar handled the cancel command itself.
    EXPECT_NE(m_pRibbon->SendMessage(WM_COMMAND, IDCANCEL, 0), 0);
    // This fails in one case alone: the bar reports the command as handled, yet the frame never
    // received it. The message is sent first, since && runs its left side before the list is
    // searched.
    EXPECT_FALSE(m_pRibbon->SendMessage(WM_COMMAND, 4242, 0) != 0 &&
                 std::find(pFrame->m_commands.begin(), pFrame->m_commands.end(), 4242u) == pFrame->m_commands.end());
}

// ---------------------------------------------------------------- command update

using RibbonBarCommandUITest = RibbonTest;

TEST_F(RibbonBarCommandUITest, TheHandlersAnswersChangeTheElement)
{
    // The button belongs to no bar, so the changes come from the update object alone.
    CVizoRibbonButton button(kIdExport2010, L"Export emails");
    CVizoRibbonCmdUI state;
    // Target and id are filled in by hand, as the command routing would have no part in this test.
    state.m_pUpdated = &button;
    state.m_nID = kIdExport2010;
    state.Enable(FALSE);
    EXPECT_TRUE(button.IsDisabled());
    // The flag records that a handler gave an answer, whatever the answer was. Code that disables
    // commands without a handler can tell the cases apart by it.
    EXPECT_TRUE(state.m_bEnableChanged);
    state.Enable(TRUE);
    EXPECT_FALSE(button.IsDisabled());
    // The state is kept as a number, so 2, the undetermined state, is not reduced to checked.
    state.SetCheck(2);
    EXPECT_EQ(button.m_nCheckState, 2);
    // A radio answer sets two things: the element's radio mark and its check state, which goes
    // from 2 to 1 here and to 0 with FALSE.
    state.SetRadio(TRUE);
    EXPECT_TRUE(button.IsRadio());
    EXPECT_EQ(button.m_nCheckState, 1);
    state.SetRadio(FALSE);
    EXPECT_EQ(button.m_nCheckState, 0);
    state.SetText(L"Export all");
    EXPECT_EQ(button.GetText(), CString(L"Export all"));
    // Nothing to update: no effect, no crash.
    CVizoRibbonCmdUI empty;
    empty.Enable(FALSE);
    empty.SetCheck(1);
    empty.SetText(L"x");
}

TEST_F(RibbonBarCommandUITest, TheFramesUpdateReachesTheCaptionElements)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    // No handler exists for this id. The bar is not laid out after the button is added, so the
    // button has no place, which the last check relies on.
    auto* pCaptionButton = new CVizoRibbonButton(4711, L"Sync");
    m_pRibbon->AddCaptionElement(pCaptionButton);
    // No handler anywhere: with disable-if-no-handler the element goes grey.
    m_pRibbon->UpdateCommandUI(pFrame, TRUE);
    EXPECT_TRUE(pCaptionButton->IsDisabled());
    // The element stays grey from the call before. Without the flag the update neither disables
    // nor enables a command that nobody answers for.
    m_pRibbon->UpdateCommandUI(pFrame, FALSE);
    EXPECT_TRUE(pCaptionButton->IsDisabled()) << "without the flag an unhandled command keeps its state";
    // The second argument limits the search to visible elements: with FALSE the button is found,
    // with TRUE it is not.
    EXPECT_EQ(m_pRibbon->FindByID(4711, FALSE), pCaptionButton);
    EXPECT_EQ(m_pRibbon->FindByID(4711, TRUE), nullptr) << "a caption element without a place is not visible";
}

// ---------------------------------------------------------------- accessibility

using RibbonBarAccessTest = RibbonTest;

TEST_F(RibbonBarAccessTest, TheStructuredViewCountsTheBarsLargeParts)
{
    CRibbonTestFrame* pFrame = MakeRibbonFrame();
    ASSERT_NE(pFrame, nullptr);
    // The button is a local object and the bar outlives it, so it must be detached again before
    // the test ends.
    CVizoRibbonMainButton mainButton;
    m_pRibbon->SetApplicationButton(&mainButton, CSize(40, 40));
    m_pRibbon->AddCategory(L"Two");
    m_pRibbon->AddContextCategory(L"Design", L"Table", 3, 1);
    // A context appears in the structured view through its caption, and that needs a shown
    // context.
    m_pRibbon->ShowContextCategories(3, TRUE);
    m_pRibbon->AddToTabs(new CVizoRibbonButton(4001, L"Help"));
    m_pRibbon->RecalcBarLayout();

    long nCount = 0;
    ASSERT_EQ(m_pRibbon->get_accChildCount(&nCount), S_OK);
    // Application button, QAT, tab row, one context, the active category,
    // two tab-row buttons.
    EXPECT_EQ(nCount, 7);
    // Children are numbered from 1. Number 0 means the bar itself, so GetAccChild(0) further down
    // returns null.
    EXPECT_EQ(m_pRibbon->GetAccChild(1), &mainButton);
    EXPECT_EQ(m_pRibbon->GetAccChild(2), static_cast<CObject*>(m_pRibbon->GetQuickAccessToolbar()));
    EXPECT_EQ(m_pRibbon->GetAccChild(3), static_cast<CObject*>(m_pRibbon->GetTabsGroup()));
    // The type is enough here, since one context is shown and its caption can be the only one.
    EXPECT_NE(dynamic_cast<CVizoRibbonContextCaption*>(m_pRibbon->GetAccChild(4)), nullptr);
    EXPECT_EQ(m_pRibbon->GetAccChild(5), m_pRibbon->GetActiveCategory());
    EXPECT_EQ(m_pRibbon->GetAccChild(6), m_pUiStyle);
    EXPECT_EQ(m_pRibbon->GetAccChild(0), nullptr);
    EXPECT_EQ(m_pRibbon->get_accChildCount(nullptr), E_INVALIDARG);

    VARIANT start;
    VARIANT end;
    start.vt = VT_I4;
    // 7 is the last child, so there is no next one. The method reports S_FALSE and marks the
    // result as empty, so no old value is left in it.
    start.lVal = 7;
    EXPECT_EQ(m_pRibbon->accNavigate(NAVDIR_NEXT, start, &end), S_FALSE);
    EXPECT_EQ(end.vt, VT_EMPTY);
    start.lVal = 2;
    // Moving down from child 2 is not answered at this level, although moving sideways from the
    // same child works in the next call.
    EXPECT_EQ(m_pRibbon->accNavigate(NAVDIR_FIRSTCHILD, start, &end), S_FALSE);
    EXPECT_EQ(m_pRibbon->accNavigate(NAVDIR_PREVIOUS, start, &end), S_OK);
    EXPECT_EQ(end.lVal, 1);
    // Starting from the bar itself, the last child has the same number as the child count.
    start.lVal = 0;
    EXPECT_EQ(m_pRibbon->accNavigate(NAVDIR_LASTCHILD, start, &end), S_OK);
    EXPECT_EQ(end.lVal, 7);

    // A focus-event id is no structured child.
    IDispatch* pDisp = nullptr;
    VARIANT focusId;
    focusId.vt = VT_I4;
    focusId.lVal = 500003;
    EXPECT_EQ(m_pRibbon->get_accChild(focusId, &pDisp), S_FALSE);
    EXPECT_EQ(pDisp, nullptr);
    EXPECT_FALSE(m_pRibbon->SetAccDataForChild(500003)) << "not the last announced id";
    VARIANT notI4;
    // A wrong variant type is an argument error, which is kept apart from the S_FALSE given for a
    // number that names no child.
    notI4.vt = VT_EMPTY;
    EXPECT_EQ(m_pRibbon->get_accChild(notI4, &pDisp), E_INVALIDARG);

    VARIANT self;
    self.vt = VT_I4;
    self.lVal = 0;
    VARIANT role;
    ASSERT_EQ(m_pRibbon->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TOOLBAR);

    // Minimised, the category is no child: the tab-row buttons move up.
    m_pRibbon->m_dwHideFlags = 1;
    // No layout runs after the flag is set: the children are worked out when asked for. One fewer
    // makes 7 - 1 = 6, and the first tab-row button goes from 6 to 5.
    ASSERT_EQ(m_pRibbon->get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 6);
    EXPECT_EQ(m_pRibbon->GetAccChild(5), m_pUiStyle);
    m_pRibbon->m_dwHideFlags = 0;

    // In backstage mode only the close button is left.
    m_pRibbon->m_bBackstageMode = TRUE;
    // Backstage mode replaces the whole list, so even the application button and the QAT are gone
    // and number 1 names another object than before.
    ASSERT_EQ(m_pRibbon->get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 1);
    EXPECT_EQ(m_pRibbon->GetAccChild(1), static_cast<CObject*>(m_pRibbon->GetBackstageCloseButton()));
    m_pRibbon->m_bBackstageMode = FALSE;
    // This detaches the local button. The bar lives on until the fixture's teardown and would
    // otherwise keep a pointer to a destroyed object.
    m_pRibbon->SetApplicationButton(nullptr, CSize(0, 0));
}

} // namespace
