// The toolkit's combo box: the platform combo box painted through the active
// visual manager, with per-item images, indents and separators, a prompt and
// an error message in the empty field, auto-completion of typed text, a
// themed edit field and a themed drop-down list with owner-drawn scroll bars.
#pragma once

#include "VizoEdit.h"
#include "VizoInternalScrollBarWrapper.h"

#include "VizoToolBarImages.h"

#include "Afx.h"
#include "ComboBox.h"
#include "ListBox.h"

#include <vector>

class CVizoComboBox;

// Per-item data; the defaults are what an item without data shows.
struct CVizoComboBoxItemData {
    int m_nImage = -1; // negative: none
    int m_nIndent = 0; // pixels, in the list only
    BOOL m_bSeparator = FALSE;
};

// The combo's drop-down list: themed scroll bars and item backgrounds.
class CVizoDropDownListBox : public TVizoInternalScrollBarWrapperWnd<CListBox> {
    DECLARE_DYNAMIC(CVizoDropDownListBox)
public:
    CVizoDropDownListBox();
    BOOL IsInternalScrollBarThemed() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

    CVizoComboBox* m_pCombo = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL FillEmptyList(CDC* pDC);
};

// The combo's edit field: completes typed text against the items.
class CVizoComboBoxEdit : public CVizoEdit {
public:
    CVizoComboBox* m_pAutoCompleteCombo = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CVizoComboBox : public CComboBox {
    DECLARE_DYNCREATE(CVizoComboBox)
public:
    CVizoComboBox();
    ~CVizoComboBox() override;

    // ---- own virtual operations ----
    virtual BOOL UseThemedDropDownList();
    virtual int GetItemHeight();
    virtual void OnDraw(CDC* pDC, BOOL bDrawPrompt);
    // Fills an item's background and answers its text colour (-1: keep).
    virtual COLORREF OnFillItem(CDC* pDC, int nItem, CRect rect, BOOL bHighlighted, BOOL bSelected);
    virtual int SelectItemByPrefix(LPCTSTR lpszText, CString& strFound);
    virtual CSize GetItemExtent(CDC* pDC, int nItem);
    virtual CVizoEdit* GetEditCtrl() { return &m_wndEdit; }
    virtual void ApplyItemHeight();
    virtual void RecalcItemHeight();
    virtual CSize GetImageSize();

    using CComboBox::GetItemHeight;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- operations ----
    void SetPrompt(LPCTSTR lpszPrompt, COLORREF clr = static_cast<COLORREF>(-1), BOOL bRedraw = TRUE);
    void SetErrorMessage(LPCTSTR lpszMessage, COLORREF clr = static_cast<COLORREF>(-1), BOOL bRedraw = TRUE);
    const CString& GetPrompt() const { return m_strPrompt; }
    const CString& GetErrorMessage() const { return m_strErrorMessage; }
    void EnableAutoComplete(BOOL bEnable = TRUE);
    BOOL SetItemImages(UINT uiResID, int cxImage, int nImageMargin = 0, BOOL bScaleByDPI = TRUE);
    // An external image list; it takes precedence over the image strip.
    void SetImageList(HIMAGELIST hImageList, int nImageMargin = 0);
    void SetItemImage(int nIndex, int nImage);
    int GetItemImage(int nIndex) const;
    void SetItemIndent(int nIndex, int nIndent);
    int GetItemIndent(int nIndex) const;
    void SetItemSeparator(int nIndex, BOOL bSeparator = TRUE);
    BOOL IsItemSeparator(int nIndex) const;
    void SetExtraItemSpacing(int nSpacing);
    int GetExtraItemSpacing() const { return m_nExtraItemSpacing; }
    void EnsureItemData(int nIndex);
    void RemoveAllItemData();
    void AdjustDroppedWidth();
    void SubclassEditCtrl();
    void SubclassListBox();

    BOOL IsDroppedDown() const { return m_bDroppedDown; }
    BOOL IsButtonHighlighted() const { return m_bButtonHighlighted; }
    const CRect& GetDropButtonRect() const { return m_rectDropButton; }
    CVizoDropDownListBox& GetDropDownList() { return m_wndList; }
    int GetItemDataCount() const { return static_cast<int>(m_arItemData.size()); }

    // The private redraw message: the parent's area under the control, and
    // with wParam the control itself.
    static constexpr UINT kRedrawMessage = 2025;

    BOOL m_bOnGlass = FALSE;
    BOOL m_bVisualManagerStyle;

protected:
    friend class CVizoDropDownListBox;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PreSubclassWindow() override;
    void Attach();
    void RedrawAll();
    BOOL IsOwnerDrawStyle() const { return (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    BOOL IsSimple() const { return (GetStyle() & 3) == CBS_SIMPLE; }
    BOOL DrawPromptWithoutEdit();
    CFont* ControlFont() const;
    void DrawItemSeparator(CDC* pDC, const CRect& rect);
    // The item's data, or the defaults for an index that has none.
    const CVizoComboBoxItemData& ItemData(int nIndex) const;
    BOOL GetComboInfo(COMBOBOXINFO& info) const;
    void ReleaseButtonCapture();
    void OnPaint();
    LRESULT OnPrintClient(CDC* pDC, UINT nFlags);

    CVizoComboBoxEdit m_wndEdit;
    CVizoDropDownListBox m_wndList;
    BOOL m_bDroppedDown = FALSE;
    CRect m_rectDropButton;
    BOOL m_bButtonHighlighted = FALSE;
    BOOL m_bButtonCaptured = FALSE;
    CString m_strPrompt;
    COLORREF m_clrPrompt = static_cast<COLORREF>(-1);
    CString m_strErrorMessage;
    COLORREF m_clrErrorMessage = static_cast<COLORREF>(-1);
    BOOL m_bIsPrintingClient = FALSE;
    BOOL m_bAutoComplete = FALSE;
    int m_nItemHeight = -1;
    int m_nExtraItemSpacing = 0;
    int m_nTextMargin;
    HIMAGELIST m_hImageList = nullptr;
    CVizoToolBarImages m_Images;
    CSize m_sizeImage{0, 0};
    int m_nImageMargin = 0;
    BOOL m_bIsDrawingInList = FALSE;
    std::vector<CVizoComboBoxItemData> m_arItemData;
};
