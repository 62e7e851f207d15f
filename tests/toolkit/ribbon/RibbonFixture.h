// Shared by the ribbon tests that need windows: the toolkit on the headless
// back end with a private registry, a frame that records the commands and
// ribbon notifications it gets, and the application's own ribbon built on
// it: category "&File" with the panels "Email Import" (2005, 2014, 2008,
// always large), "Email Export" (2010, 2011 small, check box 3009 "Monitor
// panel") and "Home" (2001, 3005), and the "UI Style" tab-row button that
// drops down the look menu (136: Blue, Black, Gray, White).
#pragma once

#include "../frames/FrameTestFixture.h"

#include "VizoRegisteredMessages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCheckBox.h"
#include "VizoRibbonPanel.h"

#include <map>
#include <memory>
#include <vector>

// Command ids of the application's ribbon.
enum RibbonFixtureIds : UINT {
    kIdImportEmails = 2005,
    kIdImport2014 = 2014,
    kIdImport2008 = 2008,
    kIdExport2010 = 2010,
    kIdExport2011 = 2011,
    kIdMonitorPanel = 3009,
    kIdHome2001 = 2001,
    kIdHome3005 = 3005,
    kIdUiStyle = 136,
    kIdLookBlue = 32864,
    kIdLookWhite = 32865,
    kIdLookGray = 32866,
    kIdLookBlack = 32867,
};

// A frame that also records the ribbon's registered notifications.
class CRibbonTestFrame : public CTestFrame {
public:
    std::vector<std::pair<UINT, WPARAM>> m_notifications;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VIZOMSG_DOVO_ON_CHANGE_RIBBON_CATEGORY ||
            message == VIZOMSG_DOVO_ON_TOGGLE_RIBBON_MINIMIZE_STATE ||
            message == VIZOMSG_DOVO_ON_BEFORE_SHOW_RIBBON_ITEM_MENU || message == VIZOMSG_DOVO_ON_RIBBON_CUSTOMIZE)
            m_notifications.emplace_back(message, wParam);
        return CTestFrame::WindowProc(message, wParam, lParam);
    }
    int CountNotifications(UINT message) const
    {
        int n = 0;
        for (const auto& item : m_notifications)
            n += item.first == message ? 1 : 0;
        return n;
    }
};

class RibbonTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        VIZORegisterRibbonServices();
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        delete m_pRibbon; // its window went with the frame
        m_pRibbon = nullptr;
        if (m_hLookMenu != nullptr)
            ::DestroyMenu(m_hLookMenu);
        m_hLookMenu = nullptr;
    }

    // The frame of the application's size with its ribbon, laid out.
    CRibbonTestFrame* MakeRibbonFrame(const CRect& rect = CRect(0, 0, 1000, 600))
    {
        auto* pFrame = new CRibbonTestFrame; // deletes itself with its window
        if (!pFrame->Create(nullptr, L"Lumbr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect))
            return nullptr;
        m_frame = pFrame;
        m_app.m_pMainWnd = pFrame;
        auto* pView = new CTestView;
        if (!pView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST))
            return nullptr;
        pFrame->SetActiveView(pView, FALSE);
        m_hView = pView->GetSafeHwnd();

        m_pRibbon = new CVizoRibbonBar; // the fixture deletes it after its window
        if (!m_pRibbon->Create(pFrame))
            return nullptr;
        pFrame->AddControlBar(m_pRibbon);
        BuildApplicationRibbon(*m_pRibbon);
        pFrame->RecalcLayout();
        m_pRibbon->ForceRecalcLayout(TRUE);
        Pump();
        return pFrame;
    }

    // The application's ribbon content on a bar.
    void BuildApplicationRibbon(CVizoRibbonBar& bar)
    {
        m_pFile = bar.AddCategory(L"&File");
        CVizoRibbonPanel* pImport = m_pFile->AddPanel(L"Email Import");
        for (UINT id : {kIdImportEmails, kIdImport2014, kIdImport2008}) {
            auto* pButton = new CVizoRibbonButton(id, CommandText(id));
            pButton->m_bIsAlwaysLarge = TRUE;
            pImport->Add(pButton);
        }
        CVizoRibbonPanel* pExport = m_pFile->AddPanel(L"Email Export");
        pExport->Add(new CVizoRibbonButton(kIdExport2010, CommandText(kIdExport2010)));
        pExport->Add(new CVizoRibbonButton(kIdExport2011, CommandText(kIdExport2011)));
        pExport->Add(new CVizoRibbonCheckBox(kIdMonitorPanel, L"Monitor panel"));
        CVizoRibbonPanel* pHome = m_pFile->AddPanel(L"Home");
        pHome->Add(new CVizoRibbonButton(kIdHome2001, CommandText(kIdHome2001)));
        pHome->Add(new CVizoRibbonButton(kIdHome3005, CommandText(kIdHome3005)));

        m_hLookMenu = ::CreatePopupMenu();
        ::AppendMenuW(m_hLookMenu, MF_STRING, kIdLookBlue, L"&Blue");
        ::AppendMenuW(m_hLookMenu, MF_STRING, kIdLookBlack, L"Blac&k");
        ::AppendMenuW(m_hLookMenu, MF_STRING, kIdLookGray, L"&Gray");
        ::AppendMenuW(m_hLookMenu, MF_STRING, kIdLookWhite, L"&White");
        auto* pStyle = new CVizoRibbonButton(kIdUiStyle, L"    UI Style\ns");
        pStyle->SetMenu(m_hLookMenu);
        bar.AddToTabs(pStyle);
        m_pUiStyle = pStyle;
        bar.SetTabsRowImagesWhiteMode(1);
        bar.SetPopupMenuImagesWhiteMode(1);
    }

    static LPCTSTR CommandText(UINT id)
    {
        static const std::map<UINT, LPCTSTR> texts = {
            {kIdImportEmails, L"Import emails"}, {kIdImport2014, L"Import folder"},
            {kIdImport2008, L"Import archive"},  {kIdExport2010, L"Export emails"},
            {kIdExport2011, L"Export list"},     {kIdHome2001, L"Sort"},
            {kIdHome3005, L"Settings"},
        };
        const auto it = texts.find(id);
        return it != texts.end() ? it->second : L"";
    }

    // A click at a point of the ribbon's client area.
    void ClickRibbon(CPoint pt)
    {
        CPoint ptScreen = pt;
        m_pRibbon->ClientToScreen(&ptScreen);
        PlatformTestMouseMove(ptScreen.x, ptScreen.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, true, ptScreen.x, ptScreen.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, false, ptScreen.x, ptScreen.y);
        Pump();
    }

    CRibbonTestFrame* Frame() const { return static_cast<CRibbonTestFrame*>(m_frame); }

    CVizoRibbonBar* m_pRibbon = nullptr;
    CVizoRibbonCategory* m_pFile = nullptr;
    CVizoRibbonButton* m_pUiStyle = nullptr;
    HMENU m_hLookMenu = nullptr;
};
