// Fixture of the multiple-document tests: headless windows with a manual
// clock, a main MDI frame with one document type, views that record the
// commands they get, and an application that records its help requests.
#pragma once

#include "AfxWin.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MdiTestIds.h"
#include "MultiDocTemplate.h"
#include "ThreadState.h"
#include "WindowSystem.h"

#include "LumbrResources_afxwin_mdi_test.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Builds a headless MDI application for each test and checks afterwards that nothing of it is
// left. SetUp loads resources, then creates the application, its one document template and the
// main frame in that order; tests open documents with NewDocument, run messages through Pump and
// read window state with the static helpers. The view and child classes record into function-local
// static vectors that outlive a test, so SetUp empties them before any new window exists.
class CMarkDoc : public CDocument {
    DECLARE_DYNCREATE(CMarkDoc)
};

class CMarkView : public CView {
    DECLARE_DYNCREATE(CMarkView)
public:
    static std::vector<CMarkView*>& Marked()
    {
        static std::vector<CMarkView*> v;
        return v;
    }
    void OnDraw(CDC*) override {}
    // The pointer is not taken out again when the view dies, so after that an entry is good for
    // comparing only.
    afx_msg void OnEditMark() { Marked().push_back(this); }
    DECLARE_MESSAGE_MAP()
};

// Records the WM_MDIACTIVATE notifications its windows get.
class CRecordingChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CRecordingChild)
public:
    struct Note {
        HWND hWnd;
        BOOL bActivate;
    };
    static std::vector<Note>& Notes()
    {
        static std::vector<Note> v;
        return v;
    }
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
    {
        // Recorded ahead of the base call, so a notification caused by the base handling comes
        // later in the list.
        Notes().push_back(Note{m_hWnd, bActivate});
        CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    }
    DECLARE_MESSAGE_MAP()
};

class CHelpApp : public CWinApp {
public:
    CHelpApp() : CWinApp(L"MDI Test") {}
    std::vector<std::pair<DWORD_PTR, UINT>> m_help;
    bool m_bRecordOnly = true;
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override
    {
        // Recorded in both modes; the base class's help runs only after a test clears
        // m_bRecordOnly.
        m_help.emplace_back(dwData, nCmd);
        if (!m_bRecordOnly)
            CWinApp::WinHelp(dwData, nCmd);
    }
};

class MdiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_afxwin_mdi_test();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
        PlatformSetManualClock(true);
        // Messages left by an earlier test would otherwise be dispatched by the first Pump.
        DrainQueue();
        CMarkView::Marked().clear();
        CRecordingChild::Notes().clear();
        m_app = std::make_unique<CHelpApp>();
        m_app->InitApplication();
        m_pTemplate = new CMultiDocTemplate(IDR_DOCTYPE, RUNTIME_CLASS(CMarkDoc), RUNTIME_CLASS(CRecordingChild),
                                            RUNTIME_CLASS(CMarkView));
        // From here the application owns the template, so TearDown does not delete it.
        m_app->AddDocTemplate(m_pTemplate);
        m_pFrame = new CMDIFrameWnd;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME));
        m_app->m_pMainWnd = m_pFrame;
        m_pFrame->SetWindowPos(nullptr, 10, 10, 800, 600, SWP_NOZORDER);
        m_pFrame->ShowWindow(SW_SHOWNORMAL);
        m_pFrame->UpdateWindow();
        Pump();
    }

    void TearDown() override
    {
        // A test may have closed the main window already. The application's pointer is asked
        // because m_pFrame is not reset when the frame goes.
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        // Deleted before the checks below, so that what the application still holds is not counted
        // as left behind.
        m_app.reset();
        DrainQueue();
        EXPECT_EQ(PlatformCheckWindowTree(), "");
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
        DrainQueue();
        AfxUnlockTempMaps(TRUE);
        EXPECT_EQ(AfxGetThreadState()->m_wndMap.PermanentCount(), 0u) << "an object is still attached";
    }

    static void DrainQueue()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // The application's own loop (pre-translation included) until the
    // queue is empty.
    void Pump()
    {
        MSG m;
        // Only peeks, since PumpMessage takes the message off the queue itself. The bound of 10000
        // ends the loop even if handlers keep posting new messages.
        for (int n = 0; n < 10000 && PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE); ++n)
            m_app->PumpMessage();
    }

    // Relies on the single template: with several, OnFileNew would ask which type to create.
    CMDIChildWnd* NewDocument()
    {
        m_app->OnFileNew();
        Pump();
        return m_pFrame->MDIGetActive();
    }

    static std::wstring Text(HWND hWnd)
    {
        wchar_t buf[256] = {};
        GetWindowTextW(hWnd, buf, 256);
        return buf;
    }

    static std::wstring MenuText(HMENU hMenu, int nPos)
    {
        wchar_t buf[128] = {};
        GetMenuStringW(hMenu, static_cast<UINT>(nPos), buf, 128, MF_BYPOSITION);
        return buf;
    }

    // The rectangle of a child in its parent's client coordinates.
    static RECT PlaceOf(HWND hWnd)
    {
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        // A RECT is laid out as two POINTs, hence the count of 2.
        MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    static RECT ClientOf(HWND hWnd)
    {
        RECT rc{};
        GetClientRect(hWnd, &rc);
        return rc;
    }

    std::unique_ptr<CHelpApp> m_app;
    CMultiDocTemplate* m_pTemplate = nullptr;
    CMDIFrameWnd* m_pFrame = nullptr;
};

