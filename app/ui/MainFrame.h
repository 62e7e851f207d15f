// CMainFrame: the single-document main window. Ribbon on top (in place of
// the caption), the monitor pane docked on the right, the form view with the
// browser in what is left. It turns the ribbon's commands into the
// application's operations, finishes start-up in a one-shot timer and stops
// the lookup engine when it closes.
#pragma once

#include "VizoFrameWnd.h"
#include "VizoRibbonBarEx.h"
#include "WorkspaceBar.h"

#include <string>
#include <vector>

class CVizoRibbonCategory;

class CMainFrame : public CVizoFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CWorkspaceBar& GetMonitorPane() { return m_wndMonitor; }
    CVizoRibbonBarEx& GetRibbon() { return m_wndRibbonBar; }
    CVizoRibbonCategory* GetFileCategory() const { return m_pFileCategory; }
    BOOL IsStartupDone() const { return m_bStartupDone; }

    // The hand-off file at start-up: "<data folder>/wait.data", opened in the
    // sorter once. Taken by rename, so that one process sorts it; deleted
    // only after the sorter had it; unreadable, it is kept as
    // "wait.data.bad". Answers whether the sorter ran.
    static BOOL ConsumeHandOffFile(const std::wstring& dataFolder, CWnd* pParent);

    afx_msg void OnImportEmails();
    afx_msg void OnEditTag();
    afx_msg void OnDeleteEmails();
    afx_msg void OnExportTxt();
    afx_msg void OnExportCsv();
    afx_msg void OnHome();
    afx_msg void OnAbout();
    afx_msg void OnToggleMonitorPane();
    afx_msg void OnUpdateMonitorPane(CCmdUI* pCmdUI);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreateMain(WPARAM wParam, LPARAM lParam);
    BOOL BuildRibbon();
    BOOL CreateMonitorPane();
    void OnStartupTimer();
    LRESULT OnSessionCompleted();
    void BringForward();
public:
    // A close of the program under the modal windows that hOwner owns: open
    // boxes are answered as Escape answers them, and every window is told of
    // the close (a running sort stops); otherwise the dialogs it owns are
    // asked to cancel. TRUE when boxes were answered (their loops end at
    // once).
    static BOOL CancelModalWindowsOf(HWND hOwner);

protected:
    // The key matches an accelerator whose command nothing in the routing
    // handles.
    BOOL IsUnhandledAccelerator(const MSG* pMsg);

    // Stores the workspace as soon as the quick access toolbar changes (its
    // commands, above or below the ribbon), not only at a clean exit.
    void KeepRibbonChoices();
    std::vector<UINT> m_ribbonChoices;
    BOOL m_bRibbonChoicesKnown = FALSE;

    // Members in this order: the pane, the ribbon, the category.
    CWorkspaceBar m_wndMonitor;
    CVizoRibbonBarEx m_wndRibbonBar;
    CVizoRibbonCategory* m_pFileCategory = nullptr;
    BOOL m_bStartupDone = FALSE;
    BOOL m_bPlacementRestored = FALSE;

    DECLARE_MESSAGE_MAP()
};

// The one live main frame; null before it exists and after it is gone.
extern CMainFrame* g_pMainFrame;
