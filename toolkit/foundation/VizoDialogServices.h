// Dialogs, buttons and edit controls, as the foundation needs them: the
// toolkit message box, questions on a window that may be a toolkit dialog,
// and the tooltip manager the application may ask for.
#pragma once

#include "VizoNeighbour.h"

class CWnd;
class CVizoToolTipParams;

class CVizoDialogServices {
public:
    virtual ~CVizoDialogServices() = default;

    // The toolkit message box over the active window, the application's
    // name as caption, one OK button. Without the dialog subsystem the
    // platform's message box shows the text.
    virtual int ShowAppMessageBox(LPCTSTR lpszText, UINT nStyle, UINT nHelpID, LPCTSTR lpszCheckText, BOOL* pbCheck);
    // Answers the pressed button's id as the platform box does.
    virtual int ShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle,
                               LPCTSTR lpszCheckText, BOOL* pbCheck);

    // A window that is a CVizoDialog, and the dialog's style members.
    virtual BOOL IsDialog(CWnd* /*pWnd*/) { return FALSE; }
    virtual BOOL IsVisualManagerStyle(CWnd* /*pDialog*/) { return FALSE; }
    // The dialog's virtual query: does it draw its own caption.
    virtual BOOL HasOwnCaption(CWnd* /*pDialog*/) { return FALSE; }
    // The dialog's caption member.
    virtual BOOL GetCaptionFlag(CWnd* /*pDialog*/) { return FALSE; }

    // The tooltip manager; null when tooltips are not themed.
    virtual IVizoGlobalManager* CreateTooltipManager() { return nullptr; }
    // Sets the tooltip kinds (bit mask, 0xFFFF all) to the toolkit tooltip
    // control with these parameters.
    virtual void SetTooltipParams(UINT /*nKinds*/, const CVizoToolTipParams* /*pParams*/) {}
};

using VizoDialogNeighbour = CVizoNeighbour<CVizoDialogServices>;

// The tooltip manager, when one exists.
extern IVizoGlobalManager* g_pTooltipManager;

int VIZOShowMessageBox(CWnd* pWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle,
                       LPCTSTR lpszCheckText = nullptr, BOOL* pbCheck = nullptr, LPCTSTR lpszInstruction = nullptr);

// The toolkit message box, set by the dialog subsystem when it registers;
// until then the services above show the platform's box.
using VizoMessageBoxFunction = int (*)(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nStyle,
                                       LPCTSTR lpszCheckText, BOOL* pbCheck, LPCTSTR lpszInstruction);
void VIZOSetMessageBoxFunction(VizoMessageBoxFunction pfn);
