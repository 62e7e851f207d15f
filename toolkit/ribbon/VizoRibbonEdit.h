// The ribbon's edit element: an optional small image and label on the left
// and an edit box on the right. Until it is laid out the element draws the
// box itself; then it hosts a rich-edit control over the box, optionally an
// up-down control and, in search mode, a clear button. A committed value
// (Enter, leaving the box, a spin step) is sent as the element's command and
// copied into every other edit of the same command id.
#pragma once

#include "VizoRibbonButton.h"
#include "VizoToolBarImages.h"

#include "Rect.h"
#include "String.h"

#include <climits>

class CToolTipCtrl;

class CWnd;
class CVizoRibbonEditCtrl;
class CVizoRibbonSpinButtonCtrl;
class CVizoClearButton;
struct NMUPDOWN;

class CVizoRibbonEdit : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonEdit)
    friend class CVizoRibbonEditCtrl;
    friend class CVizoRibbonSpinButtonCtrl;
    friend class CVizoClearButton;

public:
    // Why the edit last sent its command.
    enum CommitReason { CommitNone = 0, CommitEnter = 1, CommitFocusLost = 2, CommitSpin = 3, CommitListPick = 4 };

    CVizoRibbonEdit();
    CVizoRibbonEdit(UINT nID, int nWidth, LPCTSTR lpszLabel = nullptr, int nImage = -1);
    ~CVizoRibbonEdit() override;

    // ---- overrides, in slot order ----
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    BOOL IsHighlighted() const override;
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL HasLargeMode() const override { return FALSE; }
    BOOL HasCompactMode() const override { return TRUE; }
    void OnAfterChangeRect(CDC* pDC) override;
    void OnShow(BOOL bShow) override;
    BOOL IsCustomizableCommand() const override { return FALSE; }
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnDraw(CDC* pDC) override;
    void OnChangeFont() override;
    CWnd* GetControlWnd() const override;
    BOOL CanBeStretchedVertically() const override { return FALSE; }
    void Redraw() override;
    void DestroyCtrl() override;
    BOOL OnKey(BOOL bIsMenuKey) override;
    BOOL QueryElements(const CStringArray& arWords, CVizoRibbonElementArray& arResults, int nMaxResults,
                       BOOL bDescription, BOOL bAll) override;
    void UpdateTooltips() override;
    void OnRTLChanged(BOOL bIsRTL) override;
    BOOL AllowsPanelNoCollapse() const override { return FALSE; }
    BOOL FillsGroupHeight() const override { return FALSE; }
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnHighlight(BOOL bHighlight) override;
    void OnSetFocus(BOOL bSet) override;
    void OnEnable(BOOL bEnable) override;
    BOOL IsEditMode() const override { return m_bEditMode; }
    BOOL CanHaveSeparatorAfter() const override { return FALSE; }
    BOOL CanDrawDefaultImage() const override { return FALSE; }
    void GetPopupDlgText(CString& strText) override { strText = m_strEdit; }
    void SetPopupDlgText(LPCTSTR lpszText) override { SetEditText(lpszText); }

    // ---- added, in slot order ----
    // A left press at (x, y) of the host's client area; TRUE when it ended
    // edit mode.
    virtual BOOL OnClickOutside(int x, int y);
    virtual BOOL HasSpinButtons() const { return m_bHasSpinButtons; }
    virtual void DrawLabel(CDC* pDC);
    virtual CVizoRibbonEditCtrl* CreateEditCtrl(CWnd* pWndParent, DWORD dwEditStyle);
    virtual void DropDownList() {}
    // After each text change; TRUE: handled.
    virtual BOOL OnEditChange() { return FALSE; }
    virtual BOOL IsSearchCommandsMode() const { return FALSE; }
    // The index of an item beginning with the prefix and its full text; -1.
    virtual int FindItemByPrefix(const CString& strPrefix, CString& strResult)
    {
        strResult.Empty();
        (void)strPrefix;
        return -1;
    }
    virtual void OnSpinDeltaPos(NMUPDOWN* pNMUpDown) { (void)pNMUpDown; }
    virtual BOOL CreateSpinButton(CVizoRibbonEditCtrl* pWndEdit, CWnd* pWndParent);
    // Command-search mode, the control losing the focus: the commands combo
    // closes its results popup here; TRUE (no popup was open, or an open one
    // was closed) clears the control's text.
    virtual BOOL CloseSearchResults() { return FALSE; }

    // ---- settings ----
    void SetEditText(CString strText);
    CString GetEditText() const { return m_strEdit; }
    void EnableSpinButtons(int nMin, int nMax);
    int GetSpinMin() const { return m_nMin; }
    int GetSpinMax() const { return m_nMax; }
    void SetWidth(int nWidth, BOOL bInFloatyMode = FALSE);
    int GetWidth(BOOL bInFloatyMode = FALSE) const { return bInFloatyMode ? m_nWidthFloaty : m_nWidth; }
    void SetTextAlign(int nAlign);
    int GetTextAlign() const { return m_nAlign; }
    void EnableSearchMode(BOOL bEnable, LPCTSTR lpszPrompt);
    BOOL IsSearchMode() const { return m_bSearchMode; }
    void SetPrompt(LPCTSTR lpszPrompt) { m_strSearchPrompt = lpszPrompt != nullptr ? lpszPrompt : L""; }
    const CString& GetPrompt() const { return m_strSearchPrompt; }
    void SetMaxWidth(int nWidth) { m_nMaxWidth = nWidth; }
    int GetMaxWidth() const { return m_nMaxWidth; }
    void SetTextLimit(int nLimit) { m_nTextLimit = nLimit; }
    int GetTextLimit() const { return m_nTextLimit; }
    void SetReadOnly(BOOL bReadOnly = TRUE) { m_bReadOnly = bReadOnly; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    // The box's window style once the window exists (it may be changed
    // there), else the setting it will be created with.
    BOOL IsBoxReadOnly() const;
    void EnableAutoComplete(BOOL bEnable = TRUE) { m_bAutoComplete = bEnable; }
    BOOL IsAutoCompleteEnabled() const { return m_bAutoComplete; }
    void SetNoDPIScaling(BOOL bSet = TRUE) { m_bDontScale = bSet; }
    int GetCommitReason() const { return m_nCommitReason; }
    int GetTextHeight() const { return m_nTextHeight; }
    int GetLabelWidth() const { return m_nLabelImageWidth; }
    BOOL IsNotifyOnFocusLoss() const { return m_bNotifyOnFocusLoss; }
    CVizoRibbonEditCtrl* GetEditCtrl() const { return m_pWndEdit; }
    CVizoRibbonSpinButtonCtrl* GetSpinCtrl() const { return m_pWndSpin; }
    CVizoClearButton* GetClearButton() const { return m_pBtnClear; }
    // The hosted edit control as a window (the drop-down list reads it).
    CWnd* GetEditWnd() const;
    // The box width as the element will use it (scaled and capped).
    int GetBoxWidth() const;
    // Whether the prompt is painted now: set, empty, not editing, enabled.
    BOOL IsPromptShown() const;

    // ---- fields ----
    BOOL m_bEditMode = FALSE;
    CString m_strEdit;
    CVizoRibbonEditCtrl* m_pWndEdit = nullptr;
    CVizoRibbonSpinButtonCtrl* m_pWndSpin = nullptr;
    CVizoClearButton* m_pBtnClear = nullptr;
    int m_nWidth = 0;
    int m_nWidthFloaty = 0;
    BOOL m_bHasDropDownList = FALSE;
    BOOL m_bHasSpinButtons = FALSE;
    int m_nMin = INT_MAX;
    int m_nMax = INT_MAX;
    int m_nAlign = 0;
    int m_nLabelImageWidth = 0;
    BOOL m_bNotifyOnFocusLoss = TRUE;
    BOOL m_bSearchMode = FALSE;
    CString m_strSearchPrompt;
    CVizoToolBarImages m_imageSearch;
    CVizoToolBarImages m_imageSearchCommands;
    COLORREF m_clrSearchCommands = static_cast<COLORREF>(-1);
    BOOL m_bDontScale = FALSE;
    BOOL m_bAutoComplete = FALSE;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    int m_nMaxWidth = -1;
    int m_nTextLimit = 0;
    BOOL m_bReadOnly = FALSE;
    int m_nTextHeight = 0;
    int m_nCommitReason = 0;
    // The box area of the last drawing or layout (the visual manager fills it).
    CRect m_rectEdit;
    // Keeps the idle look while active.
    BOOL m_bNoActiveLook = FALSE;

protected:
    void CommonInit();
    // Places the hosted windows over the box; creates them the first time.
    void RepositionEditCtrl();
    // Commits the control's text with a reason: mirrored, then the command.
    void CommitValue(int nReason);
    // The other edits with the same command id in the ribbon.
    void GetSameIdEdits(CArray<CVizoRibbonEdit*, CVizoRibbonEdit*>& arEdits);
    void AddCtrlToolTip();
public:
    // The tooltip control of the window that hosts the control, or null.
    static CToolTipCtrl* GetHostToolTip(CWnd* pHost);
protected:
    void UpdateClearButton();
    void SyncSpinPos();
    CSize CalcSize(CDC* pDC, BOOL bCompact);
};

// Every element of the ribbon with the element's command id, the active
// floating mini toolbar's copies included; nothing for an element without
// a command or a ribbon.
void VIZOGetRibbonSameIdElements(CVizoBaseRibbonElement& element, CVizoRibbonElementArray& arElements);
