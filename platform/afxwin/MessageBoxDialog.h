// CMessageBoxDialog: the system message box, a modal dialog laid out from
// its text. The icon (a standard one, or the caller's from its resources)
// stands at the left, the text in the message font wraps at about two thirds
// of the work area, the buttons of the set sit centred below. Escape and the
// close box answer only where there is a Cancel button or a single OK;
// Ctrl+C copies caption, text and buttons in the system's text form; the
// Help button and F1 ask for help (WM_HELP to the owner, or the callback).
//
// While the window system runs, MessageBoxW and MessageBoxIndirectW show
// this box (installed through PlatformSetWindowMessageBox).
#pragma once

#include "Dialog.h"

#include <string>
#include <vector>

class CMessageBoxDialog : public CDialog {
    DECLARE_DYNAMIC(CMessageBoxDialog)
public:
    // Ids of the parts that are not buttons.
    enum : UINT { kIconId = 0x0014, kTextId = 0xFFFF };

    explicit CMessageBoxDialog(const MSGBOXPARAMSW& params);
    ~CMessageBoxDialog() override;

    // Runs the box; answers the button chosen.
    INT_PTR DoModal() override;

    // What Ctrl+C puts on the clipboard.
    std::wstring GetCopyText() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct BUTTON {
        int nId;
        const wchar_t* pszText;
    };
    void Layout();
    void CopyToClipboard() const;
    void AskForHelp();
    // The answer Escape and the close box give; 0 where they do nothing.
    int CancelAnswer() const;

    MSGBOXPARAMSW m_params;
    std::wstring m_strText;
    std::wstring m_strCaption;
    std::vector<BUTTON> m_buttons;
    HICON m_hIcon = nullptr;
    bool m_bOwnIcon = false;
    HFONT m_hMessageFont = nullptr;
    HWND m_hWndOwner = nullptr;
};

// The window box for PlatformSetWindowMessageBox: false while no thread has
// made a window.
bool AfxShowMessageBoxWindow(const MSGBOXPARAMSW& params, int* pResult);
// Installs it (a pointer store; the window layer calls it at start).
void AfxInstallMessageBoxWindow();
