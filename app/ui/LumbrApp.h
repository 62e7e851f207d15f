// CLumbrApp: the application object. Registers the four looks, initialises
// the platform and the engine's start-up pieces, creates the single-document
// template (CQvoDoc, CMainFrame, CQvoView) and shows the main window; at
// exit it stops every engine thread before the toolkit is cleaned up.
#pragma once

#include "VizoWinApp.h"

#include <string>
#include <system_error>

class CLumbrApp : public CVizoWinApp {
public:
    CLumbrApp();
    ~CLumbrApp() override;

    // Windows and boxes that name the program get the product's name; the
    // profile keeps the program file's name, under which earlier runs
    // stored their state.
    BOOL InitApplication() override;
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL SaveAllModified() override;
    void OnVisualThemeChanged(CWnd* pFrame) override;
    void PreLoadState() override;

    afx_msg void OnAppAbout();

    // Step 9 of the initialisation: the program folder (the executable's
    // folder, forward slashes, no trailing slash) and the data folder
    // (documents + "/" + product name, created 0700; the program folder
    // when there are no documents). The error when the data folder is
    // neither there nor can be made.
    static std::error_code PrepareFolders(const std::wstring& exePath, const std::wstring& documentsFolder,
                                          std::wstring& programFolder, std::wstring& dataFolder);
    // The one message shown when the data folder cannot be made.
    static std::wstring DataFolderFailureText(const std::wstring& dataFolder, const std::error_code& error);

    // Shown when another start holds the data folder and does not answer.
    static std::wstring RunningElsewhereText(const std::wstring& dataFolder);

    DECLARE_MESSAGE_MAP()

private:
    // The exit code of a start that ended before the main window; -1: none.
    int m_nEarlyExit = -1;
};

// The application's one object, while it exists.
CLumbrApp* LumbrGetApp();
