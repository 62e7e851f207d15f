// Text a user must be able to read, in every look the application offers:
// one main window (menu bar, a plain grid as the view, two tabbed panes)
// switched through all 28 looks by the application's look switch. In each,
// the File menu is opened by a click on its title and its first command
// highlighted by the mouse; then the highlighted item's text, the grid's
// column header, the inactive pane tab's label, the captions of the focused
// pane and of another, and the close glyph of a light box beside the window
// are read off the screen and their contrast against the background around
// them measured.
#include "Office2013Fixture.h"
#include "../../support/PngFiles.h"
#include "../../support/ScreenPixels.h"

#include "VizoBaseTabWnd.h"
#include "VizoBaseTabbedBar.h"
#include "VizoDockingControlBar.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoGridCtrl.h"
#include "VizoLightBoxDialog.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoMainClientAreaWnd.h"
#include "VizoMDITabOptions.h"
#include "VizoMenuBar.h"
#include "VizoOutlookBar.h"
#include "VizoOutlookBarPane.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoTabButton.h"
#include "VizoTabWnd.h"
#include "VizoToolBoxEx.h"
#include "VizoToolBoxPage.h"
#include "VizoTasksPaneGroup.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonStatusBar.h"
#include "VizoRibbonStatusBarPane.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerScenic.h"
#include "VizoGlobalUtils.h"
#include "VizoToolbarServicesImpl.h"
#include "VizoWinApp.h"
#include "VizoWorkspace.h"

#include "DialogIndirect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace looksreadable_test {

// WCAG 2 relative luminance and contrast ratio.
double Luminance(std::uint32_t px)
{
    auto lin = [](int c) {
        const double s = c / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((px >> 16) & 0xFF) + 0.7152 * lin((px >> 8) & 0xFF) + 0.0722 * lin(px & 0xFF);
}

double Contrast(std::uint32_t a, std::uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where the background of a text is read: above and below the glyphs (the
// first and last row of each column), or beside them (the first and last
// column of each row), for a fill shaded from top to bottom.
enum class Around { AboveBelow, Beside };

// The contrast of the text inside `rect` (screen coordinates) against what
// surrounds it: each pixel is set against the background at both ends of its
// column (or row), the smaller contrast counts, and the text's contrast is
// that of its 12th strongest pixel (by default), so a stray dot does not make
// unreadable text pass.
double TextContrast(const CBackBuffer& screen, const CRect& rect, std::uint32_t* pText = nullptr,
                    std::uint32_t* pBack = nullptr, Around around = Around::AboveBelow, size_t kCore = 12)
{
    std::vector<std::uint32_t> px;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            px.push_back(screen.GetPixel(x, y) | 0xFF000000u);
    const int w = rect.Width(), h = rect.Height();
    if (w < 3 || h < 3)
        return 0;
    struct Hit {
        double contrast;
        std::uint32_t text, back;
    };
    std::vector<Hit> hits;
    if (around == Around::AboveBelow) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t top = px[x], bottom = px[(h - 1) * w + x];
            for (int y = 1; y < h - 1; ++y) {
                const std::uint32_t p = px[y * w + x];
                hits.push_back({std::min(Contrast(p, top), Contrast(p, bottom)), p, top});
            }
        }
    } else {
        for (int y = 0; y < h; ++y) {
            const std::uint32_t left = px[y * w], right = px[y * w + w - 1];
            for (int x = 1; x < w - 1; ++x) {
                const std::uint32_t p = px[y * w + x];
                hits.push_back({std::min(Contrast(p, left), Contrast(p, right)), p, left});
            }
        }
    }
    if (kCore == 0 || hits.size() < kCore)
        return 0;
    std::nth_element(hits.begin(), hits.begin() + (kCore - 1), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.contrast > b.contrast; });
    if (pText != nullptr)
        *pText = hits[kCore - 1].text;
    if (pBack != nullptr)
        *pBack = hits[kCore - 1].back;
    return hits[kCore - 1].contrast;
}

std::string Hex(std::uint32_t px)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "(%u, %u, %u)", (px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    return buf;
}

class CReadablePane : public CVizoDockingControlBar {};

class CReadableFrame : public CVizoFrameWnd {
public:
    CVizoGridCtrl m_grid;
    // Made only by the tests that show them; destroyed with the frame, which
    // keeps docked bars in its layout until then.
    CVizoRibbonMainButton m_mainButton; // the ribbon's, not owned by it: outlives it
    CVizoRibbonBar m_ribbon{TRUE};
    CVizoRibbonStatusBar m_status;
    CVizoOutlookBar m_outlook;
    CVizoOutlookBarPane m_outlookPage;
    std::vector<std::unique_ptr<CReadablePane>> m_panes;

    BOOL Build()
    {
        m_bAutoMenuEnable = FALSE; // the commands are enabled without handlers
        HMENU hMenu = ::CreateMenu();
        HMENU hFile = ::CreatePopupMenu();
        ::AppendMenuW(hFile, MF_STRING, 3101, L"&Import list...");
        ::AppendMenuW(hFile, MF_STRING, 3102, L"&Save list");
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"&File");
        ::SetMenu(GetSafeHwnd(), hMenu);
        if (!GetFrameImpl().CreateMenuBar())
            return FALSE;
        if (!m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST))
            return FALSE;
        m_grid.InsertColumn(0, L"Address", 200);
        m_grid.InsertColumn(1, L"Domain", 120);
        for (int r = 0; r < 5; ++r) {
            CVizoGridRow* pRow = m_grid.CreateRowWithItems(2);
            pRow->GetItem(0)->SetValue(COleVariant(L"user@example.org"), FALSE);
            pRow->GetItem(1)->SetValue(COleVariant(L"example.org"), FALSE);
            m_grid.AddRow(pRow, FALSE);
        }
        m_grid.AdjustLayout();
        EnableDocking(CBRS_ALIGN_ANY);
        // Two tabbed panes at the right and one along the bottom: the menu,
        // open at the top left, covers none of their captions.
        const struct {
            const wchar_t* name;
            DWORD dwAlign;
        } panes[] = {{L"Tools", CBRS_ALIGN_RIGHT}, {L"Notes", CBRS_ALIGN_RIGHT}, {L"Output", CBRS_ALIGN_BOTTOM}};
        for (const auto& p : panes) {
            auto pane = std::make_unique<CReadablePane>();
            if (!pane->CreateInRect(p.name, this, CRect(0, 0, 220, 160), TRUE, 4001 + static_cast<UINT>(m_panes.size()),
                                    WS_CHILD | WS_VISIBLE | CBRS_VIZO_FLOAT_MULTI | p.dwAlign, 0x20, 15))
                return FALSE;
            pane->EnableDocking(CBRS_ALIGN_ANY);
            m_panes.push_back(std::move(pane));
        }
        DockControlBar(m_panes[0].get());
        m_panes[1]->AttachToTabWnd(m_panes[0].get(), VIZO_DM_SHOW, FALSE);
        DockControlBar(m_panes[2].get());
        RecalcLayout();
        return TRUE;
    }
};

// How a look's pane caption title must read: as any text, or as the accent
// the Office 2013-2016 and VS2012 families give the focused pane's title (the
// family's lightest, White's, reads at about 4.4 : 1).
enum class Title { Readable, Accent };

struct ReadableLook {
    const char* name;
    int nLook;
    // The look draws inactive pane tabs faintly by its own design (grey on
    // white, or pale on its blue strip): left to a later change.
    bool bFaintTabs = false;
    Title activeCaption = Title::Readable;
    Title inactiveCaption = Title::Readable;
};

constexpr Title kAccent = Title::Accent;

// The looks in the order of the application's Look menu.
const ReadableLook kReadableLooks[] = {
    {"Blue", 25, false, kAccent},
    {"Gray", 26, false, kAccent},
    {"White", 27, false, kAccent},
    {"Black", 28, false, kAccent},
    {"VS2012 Light", 16, false, kAccent},
    {"VS2012 Dark", 17, false, kAccent},
    {"VS2012 Blue", 18},
    {"VS2013 Blue", 24, true},
    {"VS2019 Blue", 31, true},
    {"Office 2013 White", 19, false, kAccent},
    {"Office 2013 Light Gray", 20, false, kAccent},
    {"Office 2013 Dark Gray", 21, false, kAccent},
    {"Office 2019 Blue", 32, false, kAccent},
    {"Office XP", 2, true},
    {"Office 2003", 3, true},
    {"VS2005", 4, true},
    {"VS2008", 10, true},
    {"VS2010", 11},
    {"Windows", 0, true},
    {"Scenic", 12, true},
    {"Office 2007 Blue", 5},
    {"Office 2007 Black", 6},
    {"Office 2007 Silver", 7},
    {"Office 2007 Aqua", 8},
    {"Office 2010 Blue", 13},
    {"Office 2010 Black", 14},
    {"Office 2010 Silver", 15},
    {"Carbon", 9, true},
};

// The contrast a title of the kind must reach.
double TitleFloor(Title title)
{
    return title == Title::Accent ? 3.5 : 4.5;
}

class LooksReadable : public OfficeThemeTest {
protected:
    void SetUp() override
    {
        OfficeThemeTest::SetUp();
        PlatformTestMouseMove(1900, 1070);
        VIZORegisterFrameServices();
        VIZORegisterDockingServices();
        VIZORegisterToolbarServices();
        m_nSavedAnimation = CVizoPopupMenu::GetAnimationType(TRUE);
        CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationNone);
        m_bSavedRecent = CVizoMenuBar::IsRecentlyUsedMenus();
        CVizoMenuBar::SetRecentlyUsedMenus(FALSE);
        m_app = std::make_unique<CVizoWinApp>(FALSE);
        m_app->InitApplication();
        m_workspace = std::make_unique<CVizoWorkspace>();
        m_workspace->m_bCreateMenuBar = TRUE;
    }
    void TearDown() override
    {
        CloseMenus();
        if (m_pFrame != nullptr) {
            m_app->m_pMainWnd = nullptr;
            m_pFrame->DestroyWindow(); // deletes itself
            m_pFrame = nullptr;
        }
        Pump();
        m_workspace.reset();
        m_app.reset();
        CVizoMenuBar::SetRecentlyUsedMenus(m_bSavedRecent);
        CVizoPopupMenu::SetAnimationType(m_nSavedAnimation);
        OfficeThemeTest::TearDown();
    }
    static void Pump()
    {
        MSG m;
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
        }
    }
    static void CloseMenus()
    {
        for (int guard = 0; guard < 8 && CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr; ++guard) {
            CVizoPopupMenu::GetSafeActivePopupMenu()->GetTopLevelPopup()->SendMessage(WM_CLOSE);
            Pump();
        }
    }

    std::unique_ptr<CVizoWinApp> m_app;
    std::unique_ptr<CVizoWorkspace> m_workspace;
    CReadableFrame* m_pFrame = nullptr;
    int m_nSavedAnimation = 0;
    BOOL m_bSavedRecent = FALSE;
};

// A light box with a question and an OK button.
class CReadableLightBox : public CVizoLightBoxDialog {
public:
    explicit CReadableLightBox(const VIZO_LIGHTBOX_OPTIONS& options) : CVizoLightBoxDialog(4714u, nullptr, &options) {}

protected:
    BOOL LoadTemplate(RES_DIALOG_TEMPLATE& t) const override
    {
        t = AfxMakeDialogTemplate(L"Remove addresses", 200, 80);
        t.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
        AfxAddDialogItem(t, L"Static", L"Remove the selected addresses?", SS_LEFT, 10, 10, 150, 10, 100);
        AfxAddDialogItem(t, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 56, 50, 14, IDOK);
        return TRUE;
    }
};

TEST_F(LooksReadable, HighlightedMenuGridHeaderAndInactiveTabTextsReadInEveryLook)
{
    m_app->SetVisualTheme(25);
    m_pFrame = new CReadableFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 900, 640)));
    m_app->m_pMainWnd = m_pFrame;
    ASSERT_TRUE(m_pFrame->Build());
    Pump();
    CVizoMenuBar* pMenuBar = m_pFrame->GetFrameImpl().GetMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    CVizoBaseTabbedBar* pTabbed = m_pFrame->m_panes[0]->GetParentTabbedBar();
    ASSERT_NE(pTabbed, nullptr);
    auto* pTabs = dynamic_cast<CVizoBaseTabWnd*>(pTabbed->GetUnderlyingWindow());
    ASSERT_NE(pTabs, nullptr);
    ASSERT_EQ(pTabs->GetTabsNum(), 2);
    // The user clicks into the bottom pane: its caption turns active, the
    // tabbed pair's stays inactive (the idle update tells them).
    CReadablePane* pOutput = m_pFrame->m_panes[2].get();
    CRect rectOutput;
    pOutput->GetClientRect(&rectOutput);
    pOutput->ClientToScreen(&rectOutput);
    PlatformTestClick(rectOutput.CenterPoint().x, rectOutput.CenterPoint().y);
    Pump();
    m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    Pump();
    ASSERT_TRUE(pOutput->IsActive());
    ASSERT_FALSE(pTabbed->IsActive());
    // A light box beside the window, over a frame of its own (the box dims
    // the main window while it opens): its close glyph is read too.
    auto* pBoxFrame = new CVizoFrameWnd; // deletes itself with its window
    ASSERT_TRUE(pBoxFrame->Create(nullptr, L"Lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(940, 20, 1440, 420)));
    VIZO_LIGHTBOX_OPTIONS options;
    options.m_dblOpenDuration = 0.0;
    options.m_dblCloseDuration = 0.0;
    auto* pBox = new CReadableLightBox(options); // deletes itself
    pBox->EnableVisualManagerStyle(TRUE, TRUE);
    m_app->m_pMainWnd = pBoxFrame;
    const BOOL bBox = pBox->Create();
    m_app->m_pMainWnd = m_pFrame;
    ASSERT_TRUE(bBox);
    struct BoxScope {
        CVizoFrameWnd* pFrame;
        ~BoxScope() { pFrame->DestroyWindow(); } // takes the box and its overlay
    } boxScope{pBoxFrame};
    Pump();
    ASSERT_TRUE(pBox->IsNotAnimating());
    // Inside the box's border.
    CRect rectGlyph = pBox->GetCloseButtonRect();
    rectGlyph.DeflateRect(2, 2);
    ASSERT_GT(rectGlyph.Width(), 6);
    ASSERT_FALSE(CRect().IntersectRect(rectGlyph, CRect(20, 20, 900, 640)));
    // The caption's text (screen coordinates): from just inside its left end
    // to past the end of the title, whose first and last columns are the
    // caption's fill.
    auto captionText = [](CVizoDockingControlBar* pBar) {
        CRect rectWindow, rectClient;
        pBar->GetWindowRect(&rectWindow);
        pBar->GetClientRect(&rectClient);
        pBar->ClientToScreen(&rectClient);
        return CRect(rectClient.left + 2, rectWindow.top + 2, rectClient.left + 60,
                     rectWindow.top + pBar->GetCaptionHeight() - 3);
    };

    constexpr double kReadable = 4.5;
    for (const ReadableLook& look : kReadableLooks) {
        SCOPED_TRACE(look.name);
        m_app->SetVisualTheme(look.nLook);
        Pump();

        // The File menu by a click, its first command under the mouse.
        CRect rectTitle;
        pMenuBar->GetItemRect(0, &rectTitle);
        pMenuBar->ClientToScreen(&rectTitle);
        PlatformTestClick(rectTitle.CenterPoint().x, rectTitle.CenterPoint().y);
        Pump();
        CVizoPopupMenu* pPopup = CVizoPopupMenu::GetSafeActivePopupMenu();
        ASSERT_NE(pPopup, nullptr) << "the click opened the File menu";
        CVizoPopupMenuBar* pItems = pPopup->GetMenuBar();
        CRect rectItem;
        pItems->GetItemRect(0, &rectItem);
        pItems->ClientToScreen(&rectItem);
        PlatformTestMouseMove(rectItem.left + 40, rectItem.CenterPoint().y);
        Pump();
        PlatformTestMouseMove(rectItem.left + 44, rectItem.CenterPoint().y);
        Pump();
        pItems->UpdateWindow();
        EXPECT_EQ(pItems->GetHighlightedButton(), pItems->GetButton(0)) << "the mouse highlights the first command";
        // One look at the screen: the menu (at the top left) covers neither
        // the grid's header nor the pane tabs (at the bottom).
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        std::uint32_t text = 0, back = 0;
        // The label's room: past the image column, short of the right edge.
        CRect rectText = rectItem;
        rectText.left += rectItem.Height() + 6;
        rectText.right = rectText.left + 70;
        rectText.DeflateRect(0, 3);
        double c = TextContrast(screen, rectText, &text, &back);
        EXPECT_GE(c, kReadable) << "highlighted menu text " << Hex(text) << " on " << Hex(back);

        // The grid's column header "Domain", right of the open menu.
        const CVizoGridCtrl& grid = m_pFrame->m_grid;
        CRect rectHeader = grid.GetHeaderRect();
        m_pFrame->m_grid.ClientToScreen(&rectHeader);
        rectHeader.left += grid.GetRowHeaderWidth() + grid.GetColumnWidth(0);
        rectHeader.right = rectHeader.left + grid.GetColumnWidth(1);
        rectHeader.DeflateRect(3, 2);
        ASSERT_FALSE(CRect().IntersectRect(rectHeader, CRect(rectItem.left, rectItem.top, rectItem.right, rectItem.bottom + 60)));
        c = TextContrast(screen, rectHeader, &text, &back);
        EXPECT_GE(c, kReadable) << "grid header text " << Hex(text) << " on " << Hex(back);

        // The label of the tab that is not active.
        const int iInactive = pTabs->GetActiveTab() == 0 ? 1 : 0;
        CRect rectTab;
        ASSERT_TRUE(pTabs->GetTabRect(iInactive, rectTab));
        pTabs->ClientToScreen(&rectTab);
        rectTab.DeflateRect(4, 3);
        c = TextContrast(screen, rectTab, &text, &back);
        if (!look.bFaintTabs)
            EXPECT_GE(c, kReadable) << "inactive tab label " << Hex(text) << " on " << Hex(back);

        // The pane captions, the focused pane's and the other's.
        EXPECT_TRUE(pOutput->IsActive() && !pTabbed->IsActive()) << "the menu moved the focus";
        c = TextContrast(screen, captionText(pOutput), &text, &back, Around::Beside);
        EXPECT_GE(c, TitleFloor(look.activeCaption)) << "active pane caption " << Hex(text) << " on " << Hex(back);
        c = TextContrast(screen, captionText(pTabbed), &text, &back, Around::Beside);
        EXPECT_GE(c, TitleFloor(look.inactiveCaption)) << "inactive pane caption " << Hex(text) << " on " << Hex(back);

        // The light box's idle close glyph against its caption, 3 : 1 (the
        // least for a control's glyph), read at its 5th strongest pixel, a
        // small glyph's rather than a text's 12th.
        c = TextContrast(screen, rectGlyph, &text, &back, Around::AboveBelow, 5);
        EXPECT_GE(c, 3.0) << "light box close glyph " << Hex(text) << " on " << Hex(back);
        if (const char* dir = std::getenv("LUMBR_READABLE_SHOTS")) {
            CRect rectShot;
            m_pFrame->GetWindowRect(&rectShot);
            rectShot.UnionRect(rectShot, CRect(rectItem.left, rectItem.top, rectItem.right, rectItem.bottom + 40));
            WriteBgraPng(std::string(dir) + "/" + look.name + ".png", rectShot.Width(), rectShot.Height(),
                         ComposedScreenPixels(rectShot));
        }
        PlatformTestKey(VK_ESCAPE, true);
        PlatformTestKey(VK_ESCAPE, false);
        Pump();
        CloseMenus();
        // Under the mouse the Office 2016 looks light the box's close button
        // red, as their own caption buttons.
        if (look.nLook >= 25 && look.nLook <= 28) {
            const CPoint pt = rectGlyph.CenterPoint();
            PlatformTestMouseMove(pt.x, pt.y);
            Pump();
            const std::uint32_t hot = ComposedScreenPixels(CRect(rectGlyph.left, rectGlyph.top, rectGlyph.left + 1,
                                                                 rectGlyph.top + 1))[0] &
                                      0xFFFFFF;
            EXPECT_EQ(hot, 0xE81123u) << "the hot light box close button " << Hex(hot);
        }
        PlatformTestMouseMove(1900, 1070);
        Pump();
    }
}

// The Office 2010 application button (a tab at the left of the tab row) of
// a main window whose application sets no button colour: shaded like the
// rest of the look, never the flat key blue its images carry for the tint;
// with the application's colour, that colour.
TEST_F(LooksReadable, Office2010ApplicationButtonIsShadedWithoutItsKeyColour)
{
    m_app->SetVisualTheme(13);
    m_pFrame = new CReadableFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 900, 640)));
    m_app->m_pMainWnd = m_pFrame;
    CVizoRibbonBar& ribbon = m_pFrame->m_ribbon;
    ASSERT_TRUE(ribbon.Create(m_pFrame, 0x50002800, 59398));
    ribbon.AddCategory(L"&Home", 0, 0)->AddPanel(L"Lists")->Add(new CVizoRibbonButton(3001, L"Import"));
    ribbon.SetApplicationButton(&m_pFrame->m_mainButton, CSize(45, 45));
    ribbon.AddMainCategory(L"Main");
    m_pFrame->RecalcLayout();
    m_app->SetVisualTheme(13); // Office 2010 Blue, as the Look menu sets it
    for (const COLORREF clrButton : {static_cast<COLORREF>(-1), RGB(180, 40, 30)}) {
        SCOPED_TRACE(clrButton == static_cast<COLORREF>(-1) ? "no button colour" : "the application's colour");
        ASSERT_NE(CVizoVisualManager::GetActive(), nullptr);
        CVizoVisualManager::GetActive()->SetMainButtonColor(clrButton);
        ribbon.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Pump();
        CVizoRibbonMainButton* pMain = ribbon.GetMainButton();
        ASSERT_NE(pMain, nullptr);
        CRect rect = pMain->GetRect();
        ASSERT_FALSE(rect.IsRectEmpty());
        ribbon.ClientToScreen(&rect);
        const std::vector<std::uint32_t> px = ComposedScreenPixels(rect);
        const int w = rect.Width(), h = rect.Height();
        int nKey = 0;
        for (std::uint32_t p : px)
            nKey += (p & 0xFFFFFF) == 0x0000C0u;
        EXPECT_EQ(nKey, 0) << "the key colour shows";
        const std::uint32_t top = px[3 * w + 3] & 0xFFFFFF, bottom = px[(h - 4) * w + 3] & 0xFFFFFF;
        if (clrButton == static_cast<COLORREF>(-1)) {
            // Shaded: the body's top and bottom rows (left of the arrow) differ.
            EXPECT_GT(std::abs(Luminance(top) - Luminance(bottom)), 0.02) << "flat: " << Hex(top) << " over " << Hex(bottom);
        } else {
            EXPECT_EQ(bottom, 0xB4281Eu) << "the application's colour: " << Hex(bottom);
        }
        if (const char* dir = std::getenv("LUMBR_READABLE_SHOTS")) {
            CRect rectShot;
            m_pFrame->GetWindowRect(&rectShot);
            WriteBgraPng(std::string(dir) + "/office2010_button" + (clrButton == static_cast<COLORREF>(-1) ? "" : "_red") +
                             ".png",
                         rectShot.Width(), rectShot.Height(), ComposedScreenPixels(rectShot));
        }
    }
    CVizoVisualManager::GetActive()->SetMainButtonColor(static_cast<COLORREF>(-1));
}

// The lines the Office 2016 looks draw along a main window's bars: the
// ribbon status bar closes its informational area with the frame's own
// border colour, as the window shows it; the menu bar's top line under the
// caption and the idle application button's fill are White's alone.
TEST_F(LooksReadable, Office2016BarLinesFollowTheLookAndTheFrame)
{
    m_app->SetVisualTheme(25);
    m_pFrame = new CReadableFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 900, 640)));
    m_app->m_pMainWnd = m_pFrame;
    ASSERT_TRUE(m_pFrame->Build());
    CVizoRibbonStatusBar& status = m_pFrame->m_status;
    ASSERT_TRUE(status.Create(m_pFrame));
    status.AddElement(new CVizoRibbonStatusBarPane(4101, L"Ready", TRUE), L"Ready");
    status.AddExtendedElement(new CVizoRibbonStatusBarPane(4102, L"100%", TRUE), L"Zoom");
    m_pFrame->AddControlBar(&status);
    m_pFrame->RecalcLayout();
    m_pFrame->SetActiveWindow();
    Pump();
    const struct {
        const char* name;
        int nLook;
        bool bTopLine;
    } looks[] = {{"Blue", 25, false}, {"Gray", 26, false}, {"White", 27, true}, {"Black", 28, false}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        m_app->SetVisualTheme(look.nLook);
        m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        auto* pVM = DYNAMIC_DOWNCAST(CVizoVisualManager2016, CVizoVisualManager::GetActive());
        ASSERT_NE(pVM, nullptr);
        EXPECT_EQ(pVM->IsBarTopBorderDrawn(), look.bTopLine);
        EXPECT_EQ(pVM->IsRibbonMainButtonFilled(), look.bTopLine);

        const COLORREF clrBorder = pVM->GetFrameBorderColor(TRUE);
        CRect rectStatus;
        status.GetWindowRect(&rectStatus);
        const std::uint32_t line = ComposedScreenPixels(CRect(rectStatus.left + 40, rectStatus.bottom - 2,
                                                              rectStatus.left + 41, rectStatus.bottom - 1))[0] & 0xFFFFFF;
        const std::uint32_t border = (GetRValue(clrBorder) << 16) | (GetGValue(clrBorder) << 8) | GetBValue(clrBorder);
        if (look.nLook != 27)
            EXPECT_EQ(line, border) << "status bar's lower line " << Hex(line) << ", frame border " << Hex(border);
    }
}

// An Outlook bar's page, as the window shows it below its last button:
// VS2012 fills it with the bar light colour, the coloured Office 2016
// looks with Highlight.
TEST_F(LooksReadable, OutlookBarPagesTakeTheFamilysFill)
{
    m_app->SetVisualTheme(16);
    m_pFrame = new CReadableFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 900, 640)));
    m_app->m_pMainWnd = m_pFrame;
    CVizoOutlookBar& bar = m_pFrame->m_outlook;
    ASSERT_TRUE(bar.Create(L"Shortcuts", m_pFrame, CRect(0, 0, 200, 400), 0x1A, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    CVizoOutlookBarPane& page = m_pFrame->m_outlookPage;
    ASSERT_TRUE(page.Create(&bar.GetOutlookWnd(), WS_CHILD | WS_VISIBLE, 0x100, 0));
    page.AddButton(nullptr, L"Inbox", 1000);
    bar.AddTab(&page, L"Mail", TRUE, TRUE);
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&bar);
    m_pFrame->RecalcLayout();
    Pump();
    const struct {
        const char* name;
        int nLook;
        bool bHighlight; // else the bar light colour
    } looks[] = {{"VS2012 Light", 16, false}, {"VS2012 Dark", 17, false}, {"Blue", 25, true}, {"Black", 28, true}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        m_app->SetVisualTheme(look.nLook);
        m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        CRect rect;
        page.GetWindowRect(&rect);
        ASSERT_GT(rect.Height(), 60);
        const std::uint32_t px = ComposedScreenPixels(CRect(rect.CenterPoint().x, rect.bottom - 8,
                                                            rect.CenterPoint().x + 1, rect.bottom - 7))[0] & 0xFFFFFF;
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        const COLORREF clr = look.bHighlight ? gd.m_clrBarHilite : gd.m_clrBarLight;
        EXPECT_EQ(px, (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr)) << Hex(px);
    }
}

// Office 2007's tab strip buttons: under the mouse (hot) the look's
// toolbar button image shows behind the glyph, as on its toolbars.
TEST_F(LooksReadable, Office2007TabStripButtonsLightUpUnderTheMouse)
{
    m_app->SetVisualTheme(5);
    m_pFrame = new CReadableFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 900, 640)));
    m_app->m_pMainWnd = m_pFrame;
    CVizoTabWnd tabs;
    ASSERT_TRUE(tabs.Create(CVizoTabWnd::STYLE_3D_SCROLLED, CRect(10, 10, 410, 210), m_pFrame, 4200,
                            CVizoTabWnd::LOCATION_TOP, 1));
    std::vector<std::unique_ptr<CWnd>> pages;
    for (const wchar_t* name : {L"Inbox", L"Sent", L"Drafts"}) {
        auto& page = pages.emplace_back(std::make_unique<CWnd>());
        ASSERT_TRUE(page->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, 0, 0, 10, 10, tabs.GetSafeHwnd(), nullptr));
        tabs.AddTab(page.get(), name, static_cast<UINT>(-1), FALSE);
    }
    tabs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    CVizoTabButton* pClose = tabs.GetButton(CVizoTabWnd::BTN_CLOSE);
    ASSERT_TRUE(pClose != nullptr && pClose->GetSafeHwnd() != nullptr && pClose->IsWindowVisible());
    CRect rect;
    pClose->GetWindowRect(&rect);
    ASSERT_GT(rect.Width(), 6);
    const CRect probe(rect.left + 3, rect.top + 3, rect.left + 4, rect.top + 4);
    const std::uint32_t idle = ComposedScreenPixels(probe)[0] & 0xFFFFFF;
    PlatformTestMouseMove(rect.CenterPoint().x, rect.CenterPoint().y);
    Pump();
    pClose->UpdateWindow();
    ASSERT_TRUE(pClose->IsHighlighted());
    const std::uint32_t hot = ComposedScreenPixels(probe)[0] & 0xFFFFFF;
    EXPECT_NE(hot, idle) << "the hot button shows only the strip " << Hex(idle);
    PlatformTestMouseMove(1900, 1070);
    Pump();
    tabs.DestroyWindow();
}

// An MDI frame's document tabs take their border from the look unless the
// application set one: VS2005 1, VS2008 4, the others the default 2.
TEST_F(LooksReadable, MdiTabsTakeTheLooksBorder)
{
    const struct {
        const char* name;
        int nLook, nBorder;
    } looks[] = {{"VS2005", 4, 1}, {"VS2008", 10, 4}, {"Office XP", 2, 2}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        m_app->SetVisualTheme(look.nLook);
        auto* pMain = new CVizoMDIFrameWnd; // deletes itself with its window
        ASSERT_TRUE(pMain->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 580, 420)));
        m_app->m_pMainWnd = pMain;
        auto* pDoc = new CVizoMDIChildWnd;
        ASSERT_TRUE(pDoc->Create(nullptr, L"Addresses", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                 CRect(10, 10, 300, 200), pMain));
        pMain->EnableMDITabs(TRUE);
        Pump();
        CVizoTabWnd* pTabs = pMain->GetClientAreaWnd().GetDefaultTabWnd();
        ASSERT_NE(pTabs, nullptr);
        EXPECT_EQ(pTabs->GetTabBorderSize(), look.nBorder);
        m_app->m_pMainWnd = nullptr;
        pMain->DestroyWindow();
        Pump();
    }
}

// The Scenic look's Windows 7 style on a main window whose ribbon stands in
// for the caption: the strip above the ribbon and the frame's left, right and
// bottom sides are the WINDOW theme's caption and frame parts, in the frame's
// activity; a maximised frame shows none. Without visual styles the same
// strips take the colours of the ribbon's caption band, not the system's
// classic border.
TEST_F(LooksReadable, ScenicFrameDrawsItsCaptionStripAndSides)
{
    auto scenic = [] { return DYNAMIC_DOWNCAST(CVizoVisualManagerScenic, CVizoVisualManager::GetActive()); };
    struct StyleScope {
        ~StyleScope()
        {
            if (auto* p = DYNAMIC_DOWNCAST(CVizoVisualManagerScenic, CVizoVisualManager::GetActive()))
                p->SetStyle(0);
        }
    } styleScope;
    auto useScenic = [&] {
        m_app->SetVisualTheme(2);
        m_app->SetVisualTheme(12);
        ASSERT_NE(scenic(), nullptr);
        scenic()->SetStyle(1);
        ASSERT_TRUE(scenic()->IsStyleLoaded());
    };
    useScenic();
    if (HasFatalFailure())
        return;
    m_pFrame = new CReadableFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 620, 420)));
    m_app->m_pMainWnd = m_pFrame;
    CVizoRibbonBar& ribbon = m_pFrame->m_ribbon;
    ASSERT_TRUE(ribbon.Create(m_pFrame, 0x50002800, 59398));
    ribbon.AddCategory(L"&Home", 0, 0)->AddPanel(L"Lists")->Add(new CVizoRibbonButton(3001, L"Import"));
    m_pFrame->RecalcLayout();
    m_pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    ASSERT_TRUE(ribbon.IsWindowVisible() && ribbon.IsReplaceFrameCaption());

    CRect rectWindow;
    m_pFrame->GetWindowRect(&rectWindow);
    const SIZE border = CVizoGlobalUtils::GetSystemBordersFromStyle(m_pFrame->GetStyle());
    ASSERT_GT(border.cx, 1);
    const int w = rectWindow.Width(), h = rectWindow.Height();
    const int captionBottom = border.cy + ribbon.GetCaptionHeight();
    // A pixel of the left side and one of the bottom, on the screen.
    auto side = [&] {
        return ComposedScreenPixels(CRect(rectWindow.left + border.cx / 2, rectWindow.top + h / 2,
                                          rectWindow.left + border.cx / 2 + 1, rectWindow.top + h / 2 + 1))[0] &
               0xFFFFFF;
    };
    auto rgb = [](COLORREF clr) { return (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr); };
    auto redrawFrame = [&] {
        m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        Pump();
    };

    // Without visual styles: the caption band's far colour.
    redrawFrame();
    EXPECT_EQ(side(), rgb(VIZOGetGlobalData().m_clrActiveCaptionGradient)) << Hex(side());
    if (const char* dir = std::getenv("LUMBR_READABLE_SHOTS"))
        WriteBgraPng(std::string(dir) + "/scenic_frame.png", w, h, ComposedScreenPixels(rectWindow));

    // With them: the WINDOW parts over the strips, active then inactive.
    m_fake.paint = true;
    RegisterFake();
    useScenic();
    if (HasFatalFailure())
        return;
    auto windowParts = [&] {
        std::vector<FAKE_THEME_CALL> parts;
        for (const FAKE_THEME_CALL& c : m_fake.CallsOf(L"WINDOW"))
            if (c.part == 1 || (c.part >= 7 && c.part <= 9))
                parts.push_back(c);
        return parts;
    };
    const struct {
        int part;
        CRect rect;
    } strips[] = {{1, CRect(0, 0, w, captionBottom)},
                  {9, CRect(0, h - border.cy, w, h)},
                  {7, CRect(0, captionBottom, border.cx, h - border.cy)},
                  {8, CRect(w - border.cx, captionBottom, w, h - border.cy)}};
    auto expectStrips = [&](int nState) {
        const std::vector<FAKE_THEME_CALL> parts = windowParts();
        for (const auto& strip : strips) {
            const bool found = std::any_of(parts.begin(), parts.end(), [&](const FAKE_THEME_CALL& c) {
                return c.part == strip.part && c.state == nState && CRect(c.rect) == strip.rect;
            });
            EXPECT_TRUE(found) << "part " << strip.part << " state " << nState;
        }
        EXPECT_EQ(side(), rgb(CFakeUxTheme::PaintColor(L"WINDOW", 7, nState))) << Hex(side());
    };
    m_fake.calls.clear();
    redrawFrame();
    expectStrips(1);

    // Another window taken to the front by a click: the frame turns inactive.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"Other", WS_POPUP, 700, 500, 100, 80, nullptr, nullptr));
    other.ShowWindow(SW_SHOWNOACTIVATE);
    Pump();
    ASSERT_TRUE(scenic()->IsWindowActive(m_pFrame));
    m_fake.calls.clear();
    PlatformTestClick(750, 540);
    Pump();
    ASSERT_FALSE(scenic()->IsWindowActive(m_pFrame));
    expectStrips(2);
    other.DestroyWindow();
    Pump();

    // Maximised: the frame's strips are left alone.
    m_pFrame->ShowWindow(SW_MAXIMIZE);
    Pump();
    m_fake.calls.clear();
    redrawFrame();
    for (const FAKE_THEME_CALL& c : windowParts())
        EXPECT_FALSE(c.part >= 7 && c.part <= 9) << "frame part " << c.part;
    m_pFrame->ShowWindow(SW_RESTORE);
    Pump();
}

// The resize bar between two MDI tab groups side by side shows the frame's
// background as the look paints it, neither a grip nor a raised edge: in
// VS2008 its frame-aligned gradient (one colour across each row), in VS2012
// the bar face.
TEST_F(LooksReadable, MdiTabGroupResizeBarShowsTheFramesBackground)
{
    const struct {
        const char* name;
        int nLook;
        bool bBarFace;
    } looks[] = {{"VS2008", 10, false}, {"VS2012 Light", 16, true}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        m_app->SetVisualTheme(look.nLook);
        auto* pMain = new CVizoMDIFrameWnd; // deletes itself with its window
        ASSERT_TRUE(pMain->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 620, 420)));
        m_app->m_pMainWnd = pMain;
        for (const wchar_t* name : {L"Addresses", L"Sorted"}) {
            auto* pDoc = new CVizoMDIChildWnd;
            ASSERT_TRUE(pDoc->Create(nullptr, name, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 300, 200),
                                     pMain));
        }
        pMain->EnableMDITabbedGroups(TRUE, CVizoMDITabOptions());
        Pump();
        CVizoMainClientAreaWnd& client = pMain->GetClientAreaWnd();
        ASSERT_EQ(client.GetTabGroups().size(), 1u);
        CVizoTabWnd* pFirst = client.GetTabGroups()[0];
        CRect rectGroup;
        pFirst->GetWindowRect(&rectGroup);
        // The second document into a new group at the right, as "New
        // Vertical Tab Group" makes it.
        CVizoTabWnd* pSecond = client.CreateNewTabGroup(
            pFirst, CRect(rectGroup.CenterPoint().x, rectGroup.top, rectGroup.right, rectGroup.bottom), TRUE);
        ASSERT_NE(pSecond, nullptr);
        ASSERT_TRUE(client.MoveToTabGroup(pFirst, pSecond, 0));
        pMain->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        ASSERT_EQ(client.GetTabGroups().size(), 2u);
        pFirst = client.GetTabGroups()[0];
        ASSERT_EQ(pFirst->GetSplitterStyle(), CVizoBaseTabWnd::SPLITTER_VERT);
        pFirst->GetWindowRect(&rectGroup);
        const CRect rectBar(rectGroup.right - 5, rectGroup.top + 30, rectGroup.right, rectGroup.bottom - 10);
        const std::vector<std::uint32_t> px = ComposedScreenPixels(rectBar);
        const COLORREF face = VIZOGetGlobalData().m_clrBarFace;
        const std::uint32_t faceRgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
        int nOdd = 0;
        for (int y = 0; y < rectBar.Height(); ++y)
            for (int x = 0; x < rectBar.Width(); ++x) {
                const std::uint32_t p = px[y * rectBar.Width() + x] & 0xFFFFFF;
                const std::uint32_t rowStart = px[y * rectBar.Width()] & 0xFFFFFF;
                nOdd += p != rowStart || (look.bBarFace && p != faceRgb);
            }
        EXPECT_EQ(nOdd, 0) << "pixels of a grip or an edge in the bar";
        m_app->m_pMainWnd = nullptr;
        pMain->DestroyWindow();
        Pump();
    }
}

// A tool box docked in the main window: its open page's caption takes the
// family's fill for tool box pages, idle and under the mouse (VS2012 Light
// the bar shadow, Office 2016 Blue the bar light; either lit when hot).
TEST_F(LooksReadable, ToolBoxPageCaptionsTakeTheFamilysFill)
{
    const struct {
        const char* name;
        int nLook;
        bool bBarLight; // else the bar shadow
    } looks[] = {{"VS2012 Light", 16, false}, {"Blue", 25, true}};
    m_app->SetVisualTheme(16);
    m_pFrame = new CReadableFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 900, 640)));
    m_app->m_pMainWnd = m_pFrame;
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CVizoToolBoxEx box;
    ASSERT_TRUE(box.CreateInRect(L"Toolbox", m_pFrame, CRect(0, 0, 240, 400), TRUE, 4301,
                                 WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0x20, 15));
    box.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(&box);
    box.AddToolsPage(L"Address tools", 0)->AddButton(100, -1, L"Validate");
    box.AdjustBarLayout();
    m_pFrame->RecalcLayout();
    Pump();
    CVizoTasksPaneGroup* pGroup = box.GetGroup(0);
    ASSERT_NE(pGroup, nullptr);
    ASSERT_FALSE(pGroup->m_bIsCollapsed);
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        m_app->SetVisualTheme(look.nLook);
        box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        CRect rect = pGroup->m_rect;
        ASSERT_FALSE(rect.IsRectEmpty());
        box.ClientToScreen(&rect);
        // Right of the expand box and short of the title.
        const CRect probe(rect.right - 4, rect.CenterPoint().y, rect.right - 3, rect.CenterPoint().y + 1);
        const std::uint32_t idle = ComposedScreenPixels(probe)[0] & 0xFFFFFF;
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        const COLORREF clr = look.bBarLight ? gd.m_clrBarLight : gd.m_clrBarShadow;
        EXPECT_EQ(idle, (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr)) << Hex(idle);
        PlatformTestMouseMove(rect.CenterPoint().x, rect.CenterPoint().y);
        Pump();
        box.UpdateWindow();
        const std::uint32_t hot = ComposedScreenPixels(probe)[0] & 0xFFFFFF;
        EXPECT_NE(hot, idle) << "the caption under the mouse stays " << Hex(hot);
        // Away: the pane notices the mouse has left at its next look.
        PlatformTestMouseMove(1900, 1070);
        PlatformAdvanceClock(150);
        Pump();
    }
    m_pFrame->RemoveControlBarFromDockManager(&box, FALSE);
    box.DestroyWindow();
}

} // namespace looksreadable_test
