// The toolkit's edit control: the platform edit, subclassed, with colours,
// border and background from the active visual manager or an own colour
// theme, a prompt shown while the field is empty and unfocused, vertical
// centring of single-line text through non-client insets, a button strip
// in the non-client area, a suggestion list under the field and tooltips.
#pragma once

#include "Afx.h"
#include "Brush.h"
#include "Collections.h"
#include "Edit.h"
#include "String.h"
#include "VizoInternalScrollBarWrapper.h"
#include "VizoToolBarImages.h"

#include <vector>

class CDC;
class CToolTipCtrl;
class CVizoEditDropDownList;
class CVizoCalculator;
class CVizoCalculatorPopup;
class CVizoPopupMenu;

// The colours an edit can be given instead of the visual manager's; -1 takes
// the visual manager's (or the system's) colour.
struct CVizoEditColors {
    COLORREF clrBackground = static_cast<COLORREF>(-1);
    COLORREF clrText = static_cast<COLORREF>(-1);
    COLORREF clrPrompt = static_cast<COLORREF>(-1);
    COLORREF clrBorder = static_cast<COLORREF>(-1);
    COLORREF clrBorderFocused = static_cast<COLORREF>(-1);
};

// Multi-line edits draw their own scroll bars through the theme.
class CVizoEdit : public TVizoInternalScrollBarWrapperWnd<CEdit> {
    DECLARE_DYNAMIC(CVizoEdit)
    friend class CVizoEditDropDownList;

public:
    // Posted to itself once the window is complete: recalculate the frame.
    static constexpr UINT kMsgRecalcFrame = 2025;
    // Posted to itself by the suggestion list after an item was chosen.
    static constexpr UINT kMsgCloseSuggestions = 2026;
    static constexpr UINT_PTR kPromptToolId = 1;
    static constexpr UINT_PTR kButtonToolId = 2;

    CVizoEdit();
    ~CVizoEdit() override;

    void SetColorTheme(const CVizoEditColors& colors, BOOL bRedraw = TRUE);
    const CVizoEditColors& GetColorTheme() const { return m_Colors; }
    void SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt = static_cast<COLORREF>(-1), BOOL bRedraw = TRUE);
    CString GetPrompt() const { return m_strPrompt; }
    void SetTemporaryPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt = static_cast<COLORREF>(-1), BOOL bRedraw = TRUE);
    CString GetTemporaryPrompt() const { return m_strTempPrompt; }
    // Shown instead of the prompt, over any text, until cleared.
    void SetErrorMessage(LPCTSTR lpszMessage, COLORREF clrMessage = static_cast<COLORREF>(-1), BOOL bRedraw = TRUE);
    CString GetErrorMessage() const { return m_strErrorMessage; }
    // 0: the system's placement; 6: centred; any other value: at the bottom.
    void SetVerticalAlignment(int nAlignment);
    int GetVerticalAlignment() const { return m_nVertAlign; }
    // A labelled button at the right end of the field (its actions belong to
    // the edit's button modes, built later).
    void EnableBrowseButton(BOOL bEnable = TRUE, LPCTSTR lpszLabel = L"...");
    int GetMode() const { return m_nBrowseMode; }
    void SetButtonTooltip(LPCTSTR lpszText, LPCTSTR lpszDescription = nullptr);

    // The insets that place single-line text by the vertical alignment:
    // what is left of the window height after both borders and the font's
    // height plus internal leading, split in two (6) or all above (others).
    static void CalcVerticalInsets(int nAlignment, int nWindowHeight, int nTopBorder, int nTextHeight,
                                   int nInternalLeading, int& nTop, int& nBottom);

    int GetTopInset() const { return m_nTopInset; }
    int GetBottomInset() const { return m_nBottomInset; }
    CRect GetButtonRect() const { return m_rectBtnClient; }
    BOOL IsPromptTruncated() const { return m_bPromptTruncated; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    CVizoEditDropDownList* GetDropDownList() const { return m_pDropDownList; }
    BOOL IsTextEmpty() const { return m_bTextIsEmpty; }

    virtual BOOL IsPromptVisible();
    // Tells the owner that a new text was written: EN_CHANGE, then EN_UPDATE.
    virtual void OnAfterUpdate();
    virtual void OnDrawPrompt(CDC* pDC, BOOL bDrawPrompt, BOOL bPrinting);
    virtual void OnDrawNonClientParts(CDC* pDC, BOOL bPrinting);
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot);
    virtual void OnChangeLayout();
    // Asks the owner for suggestions for the text; TRUE when it gave some.
    virtual BOOL GetSuggestions(const CString& strText, CStringList& lstSuggestions);
    BOOL IsButtonEnabled();

    // The scroll-bar wrapper: only multi-line edits in visual-manager style.
    LRESULT DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL IsInternalScrollBarThemed() override;

    void CloseDropDownList();

    // Button modes: 2 is the calculator button (its popup, a filter on
    // typed characters); search mode shows a search glyph while the field is
    // empty and a clear button once it holds text.
    enum { GlyphNone = 0, GlyphCalculator = 1, GlyphSearch = 2, GlyphClear = 3 };
    void EnableCalculatorButton(const std::vector<CString>* plstAdditionalCommands = nullptr,
                                const std::vector<UINT>* plstExtCommands = nullptr, LPCTSTR lpszDisplayFormat = nullptr);
    void EnableSearchMode(BOOL bEnable, LPCTSTR lpszPrompt = nullptr, COLORREF clrPrompt = static_cast<COLORREF>(-1),
                          BOOL bRedraw = TRUE);
    BOOL IsSearchMode() const { return m_bSearchMode; }
    // What the button shows now; the glyphs come from the toolkit's image
    // resources, recoloured for the look.
    int GetButtonGlyph() const;
    void EnableThemedButtonImages(BOOL bEnable = TRUE);
    void LoadDefaultButtonImages();
    // On: the built-in button images again (only with a button mode set);
    // off: no images, so the button shows its label. Redraws.
    void SetDefaultBrowseImage(BOOL bOn);
    void UpdateThemedButtonImages(BOOL bForce = FALSE);
    void UpdateSearchImages(BOOL bForce = FALSE);
    // Normal and hot glyph colours and the label colour; TRUE on a dark edit background.
    BOOL GetButtonGlyphColors(COLORREF& clrNormal, COLORREF& clrHot, COLORREF& clrText);
    // The lists, read by tests and derived edits.
    const CVizoToolBarImages& GetButtonImages() const { return m_ImageBrowse; }
    const CVizoToolBarImages& GetSearchImages() const { return m_ImageSearch; }
    const CVizoToolBarImages& GetClearImages() const { return m_ImageClear; }
    virtual BOOL IsCalculatorChar(UINT nChar);
    virtual void OnBrowse();
    virtual void OnFillButton(CDC* pDC, CRect rect);
    BOOL IsButtonPressed() const { return m_bIsButtonPressed; }
    BOOL IsButtonHot() const { return m_bIsButtonHighlighted; }
    // Calculator mode: a key for a user command of the calculator.
    virtual void OnCalculatorUserCommand(CVizoCalculator* pCalculator, UINT nCommand) {}
    // The open calculator popup; it clears this when it closes.
    CVizoCalculatorPopup* m_pCalcPopup = nullptr;
    // A dialog popup dropped from the edit (its holder clears this when the
    // popup goes) and the result the popup's dialog reported.
    CVizoPopupMenu* m_pPopupDlgMenu = nullptr;
    virtual void OnClosePopupDlg(BOOL /*bOK*/, int /*nExtra*/) {}

    // Fields other controls set (the combo box, the spin button, dialogs).
    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass = FALSE;
    BOOL m_bThemedButtonImages = FALSE;
    BOOL m_bHasSpinButton = FALSE; // the buddy of a spin button: 2 px less on the right
    BOOL m_bReadOnlyDisablesButton = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PreSubclassWindow() override;

    // The edit's own handling, behind the scroll-bar wrapper.
    LRESULT EditWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    void OnTextChanged();
    HBRUSH OnCtlColor(CDC* pDC);
    void OnNcCalcSize(BOOL bCalcValidRects, LPARAM lParam);
    void OnNcPaint();
    BOOL HasBorder() const;
    // The border is drawn here (theme, glass or an own colour), not by the system.
    BOOL IsBorderThemed() const;
    void DrawBorder(CDC* pDC, BOOL bPrinting);
    // The window exists (created or attached): read the text state and run
    // a layout that was asked for before.
    void OnWindowReady();
    void OnPaintPrompt();
    void OnFocusChange(BOOL bFocus);
    BOOL OnKeyDownSuggestions(UINT nChar);
    void UpdateSuggestions();
    // A chosen suggestion goes in without asking for new ones.
    void SetTextWithoutSuggestions(const CString& strText);
    void ShowDropDownList(const CStringList& lstSuggestions);
    void ReadTextEmpty();
    void RedrawFrame();
    CWnd* NotifyTarget() const;
    HFONT EditFont() const;
    BOOL IsMultiLine() const { return (GetStyle() & ES_MULTILINE) != 0; }
    BOOL CreateToolTipIfMissing();

    CVizoEditColors m_Colors;
    int m_nVertAlign = 0;
    CBrush m_brBackground;
    CBrush m_brBackgroundContrast;
    CRect m_rectBtn;       // window coordinates
    CRect m_rectBtnClient; // client coordinates, for hit tests
    int m_nLeftBorder = -1;
    int m_nTopBorder = -1;
    BOOL m_bIsButtonPressed = FALSE;
    BOOL m_bIsButtonHighlighted = FALSE;
    BOOL m_bIsButtonCaptured = FALSE;
    int m_nBrowseMode = 0;
    CString m_strLabel;
    int m_nBrowseButtonWidth;

    BOOL m_bHasPrompt = FALSE;
    CString m_strPrompt;
    COLORREF m_clrPrompt = static_cast<COLORREF>(-1);
    CString m_strTempPrompt;
    COLORREF m_clrTempPrompt = static_cast<COLORREF>(-1);
    BOOL m_bTextIsEmpty = TRUE;
    CString m_strErrorMessage;
    COLORREF m_clrErrorMessage = static_cast<COLORREF>(-1);

    CToolTipCtrl* m_pToolTip = nullptr;
    BOOL m_bPromptTruncated = FALSE;
    CString m_strButtonTooltip;
    CString m_strButtonTooltipDescr;
    CString m_strToolText; // what the last tooltip text request was answered with

    BOOL m_bPrinting = FALSE;
    BOOL m_bLayoutPending = FALSE;
    BOOL m_bInContextMenu = FALSE;

    CVizoEditDropDownList* m_pDropDownList = nullptr;
    BOOL m_bSuppressSuggestions = FALSE;

    int m_nTopInset = 0;
    int m_nBottomInset = 0;

    // Button modes and search mode (VizoEditButton.cpp).
    BOOL OnButtonMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void DrawButtonImage(CDC* pDC, CVizoToolBarImages& images, int nIndex, CRect rect, BOOL bDisabled);
    void ClearButtonImages();
    BOOL m_bSearchMode = FALSE;
    // The button's glyphs: the strip, and its themed copies for normal and hot.
    CVizoToolBarImages m_ImageBrowse;
    CVizoToolBarImages m_ImageBrowseThemed;
    CVizoToolBarImages m_ImageBrowseThemedHot;
    BOOL m_bDefaultImage = TRUE;
    CSize m_sizeImage = CSize(0, 0);
    // Search mode: the magnifier, and the cross with its recoloured copies.
    CVizoToolBarImages m_ImageSearch;
    CVizoToolBarImages m_ImageClear;
    CVizoToolBarImages m_ImageClearNormal;
    CVizoToolBarImages m_ImageClearHot;
    BOOL m_bInTextCheck = FALSE;
    std::vector<CString> m_lstCalcAdditionalCommands;
    std::vector<UINT> m_lstCalcExtCommands;
    CString m_strCalcDisplayFormat;
};
