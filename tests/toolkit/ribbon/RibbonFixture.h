// Shared by the ribbon tests that need windows: the toolkit on the headless
// back end with a private registry, a frame that records the commands and
// ribbon notifications it gets, and the application's own ribbon
// (RibbonAppContent.h) built on it with its image strips.
#pragma once

#include "../frames/FrameTestFixture.h"

#include "RibbonAppContent.h"

#include "LumbrResources_ribbonfixture.h"
#include "VizoRegisteredMessages.h"
#include "VizoListRegistration.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCheckBox.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonMainPanel.h"
#include "VizoRibbonMainPanelButton.h"
#include "VizoRibbonPanel.h"

#include <memory>
#include <vector>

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
        VIZORegisterListServices();
        static const HINSTANCE s_hStrips = LumbrResources_ribbonfixture(); // once per process
        (void)s_hStrips;
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        delete m_pRibbon; // its window went with the frame
        m_pRibbon = nullptr;
        m_pMainButton.reset();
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
        m_hLookMenu = ribbon_app::MakeLookMenu();
        const ribbon_app::BUILT built = ribbon_app::BuildAppRibbon(bar, m_hLookMenu);
        m_pFile = built.pFile;
        m_pUiStyle = built.pUiStyle;
    }

    static constexpr UINT kStripSmall = ribbon_app::kStripSmall;
    static constexpr UINT kStripLarge = ribbon_app::kStripLarge;
    static LPCTSTR CommandText(UINT id)
    {
        const ribbon_app::COMMAND_LOOK* pLook = ribbon_app::CommandLook(id);
        return pLook != nullptr ? pLook->text : L"";
    }

    // Frame and ribbon gone, for a test that makes another.
    void DestroyRibbonFrame()
    {
        DestroyFrame();
        delete m_pRibbon;
        m_pRibbon = nullptr;
        m_pMainButton.reset();
        if (m_hLookMenu != nullptr)
            ::DestroyMenu(m_hLookMenu);
        m_hLookMenu = nullptr;
    }

    // An application button whose menu holds three commands with large
    // images, a recent files list and "Exit" at the bottom (the application
    // itself has none; the ribbon supports it).
    CVizoRibbonMainPanel* AddApplicationMenu()
    {
        m_pMainButton = std::make_unique<CVizoRibbonMainButton>(); // outlives the bar
        m_pRibbon->SetApplicationButton(m_pMainButton.get(), CSize(45, 45));
        CVizoRibbonMainPanel* pPanel =
            m_pRibbon->AddMainCategory(L"Application", kStripSmall, kStripLarge, CSize(16, 16), CSize(32, 32));
        if (pPanel == nullptr)
            return nullptr;
        const struct {
            UINT id;
            LPCTSTR text;
            int nImage;
        } commands[] = {{kIdAppNew, L"&New list", 0}, {kIdAppOpen, L"&Open list...", 3}, {kIdAppSave, L"&Save list", 10}};
        for (const auto& c : commands) {
            auto* pButton = new CVizoRibbonMainPanelButton(c.id, c.text, c.nImage);
            pButton->SetApplicationMenuMode(TRUE);
            pPanel->Add(pButton);
        }
        pPanel->AddRecentFilesList(L"Recent lists");
        pPanel->AddToBottom(new CVizoRibbonMainPanelButton(kIdAppExit, L"E&xit", -1));
        m_frame->RecalcLayout();
        m_pRibbon->ForceRecalcLayout(TRUE);
        Pump();
        return pPanel;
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
    std::unique_ptr<CVizoRibbonMainButton> m_pMainButton;
};
