// Lists, trees, tabs, property sheets and shell browsing, as the
// foundation needs them: the toolkit file dialog, questions on property
// sheets and pages, and the shell manager the workspace may own.
#pragma once

#include "VizoNeighbour.h"

class CWnd;
class CFileDialog;

class CVizoListServices {
public:
    virtual ~CVizoListServices() = default;

    // A new CVizoFileDialogEx (no default extension, file name or filter);
    // the caller deletes it. Null without the toolkit's file dialog.
    virtual CFileDialog* CreateFileDialog(BOOL /*bOpen*/, DWORD /*dwFlags*/, CWnd* /*pParent*/) { return nullptr; }

    // CVizoPropertyPage and its virtual visual-manager-style query.
    virtual BOOL IsPropertyPage(CWnd* /*pWnd*/) { return FALSE; }
    virtual BOOL IsPropertyPageVisualManagerStyle(CWnd* /*pPage*/) { return FALSE; }
    // CVizoPropertySheet, its virtual own-caption query and caption member.
    virtual BOOL IsPropertySheet(CWnd* /*pWnd*/) { return FALSE; }
    virtual BOOL PropertySheetHasOwnCaption(CWnd* /*pSheet*/) { return FALSE; }
    virtual BOOL GetPropertySheetCaptionFlag(CWnd* /*pSheet*/) { return FALSE; }

    // The application's CVizoShellManager; null without shell browsing.
    virtual IVizoGlobalManager* CreateShellManager() { return nullptr; }
};

using VizoListNeighbour = CVizoNeighbour<CVizoListServices>;

extern IVizoGlobalManager* g_pShellManager;
