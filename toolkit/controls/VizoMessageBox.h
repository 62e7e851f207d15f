// The toolkit message box: a themed dialog that understands the system
// box's style bits and result codes, with an optional check box, a large
// instruction line, custom buttons and fonts, and Ctrl+C copying of its
// content. CVizoMessageBoxImpl holds the record, the controls and the
// behaviour; CVizoMessageBox is the dialog that runs it.
#pragma once

#include "MessageBox.h"
#include "VizoButton.h"
#include "VizoDialog.h"
#include "VizoLightBoxDialog.h"
#include "VizoStatic.h"
#include "VizoToolBarImages.h"

#include <map>
#include <memory>
#include <vector>

// Begins with the system record, so its ten fields are filled the same way.
struct VIZO_MSGBOXPARAMS : public MSGBOXPARAMSW {
    VIZO_MSGBOXPARAMS();

    BOOL bUseNativeControls;      // plain look
    BOOL bUseNativeCaption;       // plain frame
    BOOL bShowButtonArea;         // the theme decides about the band
    BOOL bShowCheckBox;
    BOOL bIsChecked;
    BOOL bShowSeparator;          // check box below a separator line
    LPCWSTR lpszCheckBoxText;     // text or string id
    int* puiAutoRespond;          // receives the check result
    HFONT hfontText;
    HFONT hfontButtons;
    LPCWSTR lpszInstruction;      // text or string id
    BOOL bIgnoreStandardButtons;  // custom buttons only
    int dwCentering;              // 0 none, 1 default centring, 2 on the owner
    BOOL bWrapInstruction;
    BOOL bWrapText;
    LPCWSTR lpszCustomButtons[4]; // texts or string ids
    UINT uiCustomButtonIDs[4];    // 0: no button
    BOOL bNoIdleMessages;
    CRuntimeClass* pRTIMessageBoxClass;
    VIZO_LIGHTBOX_OPTIONS lightBoxOptions;
};

// A message-box button: a focused one is the default one.
class CVizoButtonMB : public CVizoButton {
    DECLARE_DYNCREATE(CVizoButtonMB)
public:
    CVizoButtonMB() = default;
    // Marks or clears the default look; answers whether it changed.
    BOOL SetDefault(BOOL bDefault);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CVizoMessageBoxImpl {
public:
    // Layout metrics, in dialog units until the layout converts them.
    struct METRICS {
        CRect rectMargins{7, 7, 7, 7};
        CRect rectButtonsArea{7, 7, 4, 4}; // insets: left, top, right, bottom
        int nIconSpacing = 7;
        CSize sizeButton{50, 14};
        int nCheckBoxHeight = 10;
        int nCheckBoxSpacing = 9;
        int nButtonSpacing = 4; // pixels before DPI scaling
    };

    CVizoMessageBoxImpl(CVizoDialog& dlg, const VIZO_MSGBOXPARAMS& params);
    virtual ~CVizoMessageBoxImpl();

    virtual CSize GetTextSize(CDC* pDC, int nInstructionWidth, int nMaxWidth, int& nLineHeight);
    virtual void CreateTextControl(const CRect& rect);
    virtual CSize GetIconSize();
    virtual void DrawIcon(CDC* pDC);
    virtual void OnBeforeClose() {}
    // The program is asked to close while the box is open.
    void OnCloseRequest();

    void SetParams(const VIZO_MSGBOXPARAMS& params);
    void LayoutDialog();
    BOOL OnInitDialog();
    // Handles the box's own messages; TRUE with *pResult set when it did.
    BOOL OnBoxMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Paints the button band over the dialog's background.
    void OnEraseBkgnd(CDC* pDC);
    BOOL OnButtonCommand(UINT nID);
    BOOL OnHelp();
    BOOL CopyToClipboard();
    // What Ctrl+C puts on the clipboard.
    CString GetCopyText() const;
    BOOL PreTranslateMessage(MSG* pMsg);

    CSize GetBaseUnits(CWnd* pWnd, HFONT hFont) const;
    void AddButton(UINT nID, HINSTANCE hInst, LPCWSTR lpszText = nullptr);
    CSize GetTextExtent(CWnd* pWnd, const CString& strText, HFONT hFont) const;
    static void AlignButtons(std::vector<CVizoButtonMB*>& buttons, const CRect& rectRow, int nAlignment, BOOL bRTL);
    // A text given directly or as a string id (empty when the id is missing).
    CString LoadText(LPCWSTR lpszText, LPCWSTR lpszDefault) const;
    // The wrapping search of the layout: the block of `text` whose width
    // passes `nRatio` times its height, from nStart in steps of 10 up to
    // nMax. Each width is laid out at most once.
    static CSize WrapSearch(CDC* pDC, const CString& text, UINT nFormat, int nStart, int nMax, int nRatio);

    // ---- state, in the record's terms ----
    CVizoDialog& m_Dlg;
    VIZO_MSGBOXPARAMS m_Params;
    HWND m_hwndOwner = nullptr;
    CVizoToolBarImages m_Icon;
    CString m_strCaption;
    CString m_strInstruction;
    CString m_strText;
    CString m_strCheckBox;
    HFONT m_hfontInstruction = nullptr;
    HFONT m_hfontText = nullptr;
    HFONT m_hfontButtons = nullptr;
    int m_nDefaultButton = -1;
    std::vector<CVizoButtonMB*> m_arButtons; // owned
    CVizoButton m_wndCheckBox;
    BOOL m_bCanClose = FALSE;
    CRect m_rectButtonsArea;
    CRect m_rectIcon;
    CVizoStatic m_wndInstruction;
    CVizoStatic* m_pMessageText = nullptr; // owned
    int m_nSeparatorY = -1;
    int m_nButtonsWidth = 0;
    BOOL m_bRightAlignment = FALSE;
    METRICS m_Metrics;

    // Class-wide options (nothing sets them).
    static BOOL m_bDefaultNativeControls;
    static BOOL m_bDefaultNativeCaption;
    static BOOL m_bNoAutoIcon;
    static BOOL m_bUseSystemIcons;
    static BOOL m_bShowImmediately;

private:
    void Initialize();
    void LoadIcon();
    void DeleteFonts();
    void WriteCheckResult(UINT nID);
    void OnPaint();
};

class CVizoMessageBox : public CVizoDialog, public CVizoMessageBoxImpl {
    DECLARE_DYNCREATE(CVizoMessageBox)
public:
    CVizoMessageBox();
    explicit CVizoMessageBox(const VIZO_MSGBOXPARAMS& params);
    ~CVizoMessageBox() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The entry points; each answers the id of the button that closed the box.
int VIZOShowMessageBoxIndirect(const VIZO_MSGBOXPARAMS* pParams);
int VIZOShowMessageBoxEx(HWND hwndOwner, LPCWSTR lpszText, LPCWSTR lpszCaption, UINT uiStyle, WORD wLanguageId,
                         LPCWSTR lpszCheckBoxText, BOOL* pbCheck, LPCWSTR lpszInstruction);
int VIZOShowResMessageBox(UINT uiTextID, UINT uiStyle, UINT uiCheckBoxTextID, BOOL* pbCheck,
                          LPCWSTR lpszInstruction);
// The application's call: the active window as owner, the application's
// name as caption. No defaults: the engine's function of the same name
// takes the calls with fewer arguments.
int VIZOShowAppMessageBox(LPCWSTR lpszText, UINT uiStyle, LPCWSTR lpszCheckBoxText, BOOL* pbCheck,
                          LPCWSTR lpszInstruction);

// The engine's application box, shown by the toolkit: pass it to the
// engine's SetAppMessageBoxHook at start-up.
int VIZOAppMessageBoxHook(LPCWSTR lpszText, UINT uiStyle, LPCWSTR lpszCaption, LPCWSTR lpszCheckBoxText,
                          BOOL* pbCheck);

// Makes the foundation's message boxes (VIZOShowMessageBox, the themed
// DoMessageBox) the toolkit box; called by the dialog services' registration.
void VIZORegisterMessageBox();

// The built-in text of a standard button id (800-810 in the system's table).
LPCWSTR VIZOGetStandardButtonText(UINT nID);

// The standard buttons of a box type (MB_OK ... MB_CANCELTRYCONTINUE), in
// order; none for an unknown type.
const std::vector<UINT>& VIZOStandardMessageBoxButtons(UINT nType);
