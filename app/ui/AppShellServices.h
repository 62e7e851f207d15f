// What the main frame and the view ask of the application's other windows
// (sorter, browser, export, set-tag, about box, monitor pane, looks). Each
// of those windows installs its entry at start-up; an empty entry does
// nothing, so the shell runs, and is tested, on its own.
#pragma once

#include "AfxWin.h"

#include <functional>
#include <memory>

struct CAppShellServices {
    // The sorter window on g_ProductIdentity.m_strListFilePath, modal.
    std::function<void(CWnd* pParent)> runSorter;
    // A session completed (after the frame flashed): the open sorter's
    // buttons, the question and the save. Empty: the question alone, and
    // Yes saves nothing.
    std::function<void()> sessionCompleted;
    // The browser's operations on its selected rows.
    std::function<void()> editTag;
    std::function<void()> deleteEmails;
    // The export dialog, modal: file type 0 text, 1 CSV; the row total.
    std::function<void(CWnd* pParent, int nFileType, int nTotal)> runExport;
    // The about box, modal.
    std::function<void(CWnd* pParent)> runAbout;
    // The start-up look rule (may show the look chooser).
    std::function<void(CWnd* pFrame)> applyStartupLook;
    // The application's look switch, given the current look id.
    std::function<void(int nLookId)> switchLook;
    // The browser inside the view: made as a child of the view, deleting
    // itself with its window (null: a plain stand-in page is used); its
    // first load and its tag box.
    std::function<CWnd*(CWnd* pView)> createBrowser;
    std::function<void(CWnd* pBrowser)> startBrowser;
};

CAppShellServices& AppShellServices();

// Every entry from the application's real windows (the program's start-up).
void InstallAppShellServices();
