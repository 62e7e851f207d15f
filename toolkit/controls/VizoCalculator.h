// CVizoCalculator: a pocket calculator drawn as a grid of keys, a popup
// menu bar whose buttons are a display and keys. The arithmetic is the
// window-free CVizoCalculatorCore; this class lays out, paints through the
// visual manager, maps keys and mouse to it and hands results to its owner.
#pragma once

#include "VizoCalculatorCore.h"
#include "VizoCalculatorOwner.h"
#include "VizoCtrlPlaceHolderHelper.h"
#include "VizoPopupMenu.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"

#include <vector>

class CVizoCalculator;
class CVizoEdit;

class CCalculatorButton : public CVizoToolbarButton {
public:
    CCalculatorButton() = default;
    // A digit key.
    explicit CCalculatorButton(int nDigit);
    // A command key; no label takes the command's name.
    CCalculatorButton(UINT nCommand, LPCTSTR lpszLabel, int nKey, int nKey2, BOOL bOnKeyDown, BOOL bNeedsCtrl);

    CString m_strText;
    short m_nDigit = -1;
    UINT m_nCommand = 0;
    int m_nKey = 0;
    int m_nKey2 = 0;
    CVizoCalculator* m_pCalculator = nullptr;
    BOOL m_bOnKeyDown = FALSE;
    BOOL m_bNeedsCtrl = FALSE;
    BOOL m_bUserCommand = FALSE;
    int m_iImage = -1;
};

class CCalculatorDisplay : public CVizoToolbarButton {
public:
    CString m_strText = L"0";
    BOOL m_bMem = FALSE;
    CVizoCalculator* m_pCalculator = nullptr;
};

class CVizoCalculator : public CVizoPopupMenuBar, public CVizoCtrlPlaceHolderHelper {
    DECLARE_DYNAMIC(CVizoCalculator)
public:
    CVizoCalculator();
    CVizoCalculator(double dblValue, UINT nPromptId, CVizoEdit* pOwnerEdit);
    ~CVizoCalculator() override;

    virtual BOOL CreateControl(CWnd* pParent, const RECT& rect, UINT nID);
    CWnd* CreateInPlaceOf(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect) override;

    void SetValue(double dblValue);
    double GetValue() const { return m_Core.GetValue(); }
    void SetDisplayFormat(LPCTSTR lpszFormat);
    void SetAdditionalCommands(const std::vector<CString>& lstCommands);
    void SetExtendedCommands(const std::vector<UINT>& lstCommands);
    CString GetDisplayText() const { return m_Core.GetDisplayText(); }
    const CVizoCalculatorCore& GetCore() const { return m_Core; }
    CVizoEdit* GetOwnerEdit() const { return m_pOwnerEdit; }
    // The owner edit is going away: nothing is written back to it any more.
    void DetachOwnerEdit() { m_pOwnerEdit = nullptr; }
    // A ribbon edit or combo box that takes the result (null: none; it
    // detaches itself before it goes).
    void SetOwnerElement(IVizoCalculatorOwner* pOwner) { m_pOwnerElement = pOwner; }
    IVizoCalculatorOwner* GetOwnerElement() const { return m_pOwnerElement; }
    static LPCTSTR GetCommandName(UINT nCommand) { return CVizoCalculatorCore::GetCommandName(nCommand); }
    static UINT GetCommandByName(LPCTSTR lpszName) { return CVizoCalculatorCore::GetCommandByName(lpszName); }
    // The key with a label, for tests and the owner; -1 when none.
    int FindButton(LPCTSTR lpszLabel) const;
    CRect GetDisplayRect() const { return m_rectDisplay; }
    // The key faces: -1 the strip, 0 digits, 1 operations, 2 user commands.
    const CVizoToolBarImages& GetKeyImages(int nKind = -1) const
    {
        return nKind == 0 ? m_ImagesDigits : nKind == 1 ? m_ImagesOperations : nKind == 2 ? m_ImagesUser : m_Images;
    }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }

    virtual void OnUserCommand(UINT nCommand) {}
    virtual BOOL OnDrawButton(CDC* pDC, CRect rect, CCalculatorButton* pButton, int nState, UINT nCommand);
    virtual BOOL OnDrawDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem);
    virtual void RebuildButtons();
    virtual void OnDigit(int nDigit);

    // CVizoPopupMenuBar
    CSize CalcSize(BOOL bVertical) override;
    void RecalcLayout() override;
    BOOL OnSendCommand(const CVizoToolbarButton* pButton) override;
    void DrawButton(CDC* pDC, CVizoToolbarButton* pButton, int nState) override;
    void OnFillBackground(CDC* pDC, CRect rectClient) override;
    void OnDrawBarBorder(CDC* pDC, CRect rectClient) override;
    BOOL OnKey(UINT nChar, BOOL bKeyDown) override;
    BOOL IsPopupDismissal() const override;
    // Whatever key is hot, the owner's status bar shows the calculator's own
    // prompt (the idle prompt when the prompt id is -1).
    void ShowCommandPrompt(UINT nCommandId) override;

    BOOL m_bBorder = FALSE;
    UINT m_nPromptId = 0;
    BOOL m_bVisualManagerStyle = TRUE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateDisplay();
    // The key faces: the strip, then copies tinted for digits, operations and user commands.
    void LoadKeyImages();
    void TintKeyImages();
    CVizoToolBarImages* KeyImagesFor(const CCalculatorButton& key);
    CCalculatorDisplay* Display() const;
    int Margin() const;

    CVizoCalculatorCore m_Core;
    CVizoEdit* m_pOwnerEdit = nullptr;
    IVizoCalculatorOwner* m_pOwnerElement = nullptr;
    CRect m_rectDisplay;
    int m_nRows = 5;
    std::vector<CString> m_lstAdditionalCommands;
    std::vector<UINT> m_lstExtCommands;
    CVizoToolBarImages m_Images;
    CVizoToolBarImages m_ImagesDigits;
    CVizoToolBarImages m_ImagesOperations;
    CVizoToolBarImages m_ImagesUser;
};

// The calculator in a popup under an edit; it deletes itself when closed.
class CVizoCalculatorPopup : public CVizoPopupMenu {
    DECLARE_DYNAMIC(CVizoCalculatorPopup)
public:
    CVizoCalculatorPopup(double dblValue, UINT nPromptId, CVizoEdit* pOwnerEdit);
    ~CVizoCalculatorPopup() override;

    CVizoPopupMenuBar* GetMenuBar() override { return &m_wndCalculator; }
    CVizoCalculator& GetCalculator() { return m_wndCalculator; }
    void OnDrawBorder(CDC* pDC, CRect rect) override;

protected:
    BOOL CreateMenuBar() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CVizoCalculator m_wndCalculator;
};
