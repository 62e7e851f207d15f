// One cell of a grid row: a typed value, the text shown for it, and the
// per-cell settings. The grid and row reach items only through pointers, and
// items are freed only through the grid's FreeObject.
//
// Storage: a million rows hold millions of items, each touched page costs
// fill time, so an item is kept small: it is a plain object (the grid
// answers accessibility for its cells by id), its flags are bits, and what
// only some cells hold (the label, made when first asked for; the rectangle,
// set only while the row is placed; and the settings few cells use: item
// data, colours, edit texts, options, in-place windows, button rectangle,
// drop-down and spin sizes, formatting values, merged cells) lives in
// records made on first use; their getters answer the defaults without.
#pragma once

#include "Afx.h"
#include "String.h"

class CDC;
class CWnd;

#include "Rect.h"
#include "SmallHeap.h"
#include "Variant.h"
#include "VizoGridValue.h"

#include <memory>
#include <vector>

class CVizoGridCtrl;
class CVizoGridRow;
class CVizoGridRange;

// The record one merged block shares between its items.
class CVizoGridMergedCells {
public:
    CRect m_rect;                // the block, recomputed by each positioning
    int m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0; // columns and rows
    int m_nMeasureRow = -1, m_nMeasureColumn = -1;
    BOOL m_bPending = FALSE;
    BOOL m_bDrawn = FALSE;
    int m_nRefCount = 0;
    BOOL m_bAutoDelete = TRUE;

    void AddRef() { ++m_nRefCount; }
    void Release()
    {
        if (--m_nRefCount <= 0 && m_bAutoDelete)
            delete this;
    }
};

class CVizoGridItem : public CObject {
    DECLARE_SERIAL(CVizoGridItem)
    friend class CVizoGridRow;
    friend class CVizoGridCtrl;

public:
    // Millions of items are filled in one go: they come from the small-object heap.
    static void* operator new(size_t cb) { return SmallHeapAlloc(cb); }
    static void operator delete(void* p, size_t cb) noexcept { SmallHeapFree(p, cb); }

    // Vertical placement and behaviour flags.
    enum : DWORD {
        FlagDropDown = 0x1,
        FlagBrowse = 0x2,
        FlagVTop = 0x10,
        FlagVCenter = 0x20,
        FlagVBottom = 0x40,
        FlagMultiLine = 0x200,
        FlagWordWrap = 0x400,
    };

    CVizoGridItem();
    explicit CVizoGridItem(const VARIANT& varValue, DWORD_PTR dwData = 0, LPCTSTR lpszEditMask = nullptr,
                           LPCTSTR lpszEditTemplate = nullptr, LPCTSTR lpszValidChars = nullptr);
    ~CVizoGridItem() override;

    // Value. A text value is kept packed (VizoGridValue.h) and becomes a
    // BSTR when the VARIANT is asked for; the type and the text can be read
    // without that.
    const VARIANT& GetValue() const { return m_value.Get(); }
    VARTYPE GetValueType() const { return m_value.Type(); }
    // The text of a VT_BSTR value (empty for other types), widened into
    // scratch when packed; a NUL follows the view.
    std::wstring_view GetValueText(std::wstring& scratch) const { return m_value.Text(scratch); }
    UINT GetValueTextLength() const { return m_value.TextLength(); }
    // Ignored when the item is typed and the new value is of another type;
    // never notifies the owner.
    void SetValue(const VARIANT& varValue, BOOL bRedraw = TRUE);
    void EmptyValue(BOOL bRedraw = TRUE);
    virtual BOOL ChangeType(const VARIANT& varType);
    virtual BOOL ResetItem(BOOL bRedraw = TRUE);
    virtual CString FormatItem();
    virtual const CString& GetLabel();
    // Parses a text into the current type; FALSE (value kept) when refused.
    virtual BOOL TextToVar(const CString& strText);
    virtual void CopyFrom(const CVizoGridItem& src);
    virtual void Init();
    virtual void SetFlags();
    virtual void NotifyChanged();
    BOOL IsLabelDirty() const { return m_bLabelDirty; }

    // Settings
    DWORD_PTR GetData() const { return ExtraPtr() ? ExtraPtr()->dwData : 0; }
    void SetData(DWORD_PTR dwData)
    {
        if (dwData != 0 || ExtraPtr())
            GetExtra().dwData = dwData;
    }
    int GetImage() const { return m_nImage; }
    void SetImage(int nImage, BOOL bRedraw = TRUE);
    BOOL IsEditable() const { return m_bEditable; }
    void AllowEdit(BOOL bAllow = TRUE) { m_bEditable = bAllow != 0; }
    BOOL IsTypingAllowed() const { return m_bAllowTyping; }
    void SetTypingAllowed(BOOL bAllow) { m_bAllowTyping = bAllow != 0; }
    BOOL IsReadOnly() const { return m_bReadOnlyEditor; }
    void SetReadOnly(BOOL bReadOnly = TRUE) { m_bReadOnlyEditor = bReadOnly != 0; }
    DWORD GetItemFlags() const { return m_dwFlags; }
    void SetItemFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    COLORREF GetBackgroundColor() const { return ExtraPtr() ? ExtraPtr()->clrBackground : kNoColor; }
    void SetBackgroundColor(COLORREF clr)
    {
        if (clr != kNoColor || ExtraPtr())
            GetExtra().clrBackground = clr;
    }
    COLORREF GetTextColor() const { return ExtraPtr() ? ExtraPtr()->clrText : kNoColor; }
    void SetTextColor(COLORREF clr)
    {
        if (clr != kNoColor || ExtraPtr())
            GetExtra().clrText = clr;
    }
    void GetSpinRange(int& nMin, int& nMax) const
    {
        nMin = ExtraPtr() ? ExtraPtr()->nSpinMin : 0;
        nMax = ExtraPtr() ? ExtraPtr()->nSpinMax : 0;
    }
    void SetSpinRange(int nMin, int nMax)
    {
        GetExtra().nSpinMin = nMin;
        GetExtra().nSpinMax = nMax;
    }
    CString GetEditMask() const;
    CString GetEditTemplate() const;
    CString GetValidChars() const;
    void SetEditMask(LPCTSTR lpszMask, LPCTSTR lpszTemplate, LPCTSTR lpszValidChars);
    // The drop-down list's values, in display order.
    void AddOption(LPCTSTR lpszOption, DWORD_PTR dwData = 0);
    void RemoveAllOptions();
    int GetOptionCount() const;
    CString GetOption(int nIndex) const;
    int GetDropDownMinWidth() const { return ExtraPtr() ? ExtraPtr()->nDropDownMinWidth : 50; }
    int GetDropDownHeight() const { return ExtraPtr() ? ExtraPtr()->nDropDownHeight : 400; }

    CVizoGridRow* GetParentRow() const { return m_pRow; }
    CVizoGridCtrl* GetOwnerList() const;
    int GetColumnId() const { return m_nColumn; }
    void SetOwnerRow(CVizoGridRow* pRow);
    const CRect& GetRect() const { return m_pSide ? m_pSide->rect : s_rectNone; }
    CRect GetButtonRect() const { return ExtraPtr() ? ExtraPtr()->rectButton : CRect(); }
    void SetButtonRect(const CRect& rect);
    BOOL IsInEdit() const { return m_bInEdit; }
    // Where the filter bar's text matched the label: position in the low
    // word, length in the high word; 0 for none.
    DWORD GetFilterMatch() const { return ExtraPtr() ? ExtraPtr()->dwFilterMatch : 0; }
    void SetFilterMatch(DWORD dwMatch)
    {
        if (dwMatch != 0 || ExtraPtr())
            GetExtra().dwFilterMatch = dwMatch;
    }

    virtual int GetAlign() const;
    virtual BOOL HasButton() const { return (m_dwFlags & (FlagDropDown | FlagBrowse)) != 0; }
    virtual int GetButtonWidth() const;
    virtual void AdjustButtonRect();
    virtual void GetBorderFlags(BOOL& bLeft, BOOL& bTop, BOOL& bRight, BOOL& bBottom) const;
    virtual CRect GetGridLineWidths() const;
    virtual BOOL CanPlaceAt(int nRow, int nColumn) { return TRUE; }
    virtual void OnPosSizeChanged(CRect rectOld) {}
    // The in-place editor took the focus (first) or lost it (second); only
    // editors that tell the grid of both (the date-time control) call them.
    virtual void OnFirstHook() {}
    virtual void OnSecondHook() {}
    virtual BOOL IsRowFlagItem() const { return FALSE; }
    virtual BOOL IsCheckBox() const { return FALSE; }
    // The selection marks items through Select; painting reads IsSelected.
    // Only the current item keeps its in-cell button.
    virtual void Select(BOOL bSelect = TRUE);
    BOOL IsSelected() const { return m_bSelected; }
    virtual BOOL CanSelect() const { return TRUE; }
    virtual BOOL IsSelectable() const { return TRUE; }
    virtual BOOL IsValueChanged(const CVizoGridItem* pOther) const { return TRUE; }
    virtual void OnMouseMove(CPoint) {}
    virtual void OnMouseLeave() {}
    virtual void OnColorThemeChanged() {}
    virtual BOOL IsEnabledHook() const { return TRUE; }

    // Merged blocks
    virtual void SetMergedCells(CVizoGridMergedCells* pMerged);
    virtual CVizoGridMergedCells* GetMergedCells() const;
    virtual CRect GetMergedRect() const;
    virtual BOOL GetMergedRange(CVizoGridRange& range) const;
    virtual CVizoGridItem* GetMergedMainItem() const;
    // Called by positioning instead of the moved hook: queues the block for
    // measuring when this is its first item inside the list (VizoGridMerged.cpp).
    virtual void RedrawMerged();

    // ---- drawing (VizoGridItemDraw.cpp) ----
    virtual void OnDrawValue(CDC* pDC, CRect rect);
    virtual void OnDrawIcons(CDC* pDC, CRect& rect);
    virtual void OnDrawStateIcon(CDC* pDC, CRect& rect);
    // The text colour to draw with, -1 for the DC's.
    virtual COLORREF OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawButton(CDC* pDC, CRect rect);
    virtual void OnDrawBorders(CDC* pDC, CRect rect);
    virtual void OnFillColorScale(CDC* pDC, CRect rect);
    virtual void OnDrawDataBar(CDC* pDC, CRect rect);
    virtual BOOL GetColorScaleColor(COLORREF& clr, BOOL bTintSelected) const;
    // Printing (VizoGridCtrlPrint.cpp)
    virtual void OnPrintValue(CDC* pDC, CRect rect);
    virtual void OnPrintBorders(CDC* pDC, CRect rect);
    virtual CRect GetLabelRect(CDC* pDC, CRect rect);
    virtual CRect GetCustomImageRect(CDC* pDC, int nMargin, CRect& rect, const CString& strLabel) { return CRect(); }
    virtual void OnDrawCustomImage(CDC* pDC, CRect rect, int nTextEnd) {}
    // Conditional formatting values, 0..100; -1 none.
    int GetColorScaleValue() const { return ExtraPtr() ? ExtraPtr()->nColorScale : -1; }
    void SetColorScaleValue(int nValue) { GetExtra().nColorScale = nValue; }
    int GetDataBarValue() const { return ExtraPtr() ? ExtraPtr()->nDataBar : -1; }
    void SetDataBarValue(int nValue) { GetExtra().nDataBar = nValue; }
    int GetStateIconValue() const { return ExtraPtr() ? ExtraPtr()->nStateIcon : -1; }
    void SetStateIconValue(int nValue) { GetExtra().nStateIcon = nValue; }
    // Link items draw in the underlined font.
    BOOL IsUnderlined() const { return m_bUnderline; }
    void SetUnderlined(BOOL bOn) { m_bUnderline = bOn != 0; }

    // ---- selection, keyboard and mouse
    virtual void OnRClickValue(CPoint pt, BOOL bSelChanged) {}
    virtual BOOL OnSetCursor() const;
    // The text the in-place tooltip shows: the label while it was cut off.
    virtual CString GetAccValue();
    virtual CRect GetAccRect() const;
    // Set by item drawing when the label did not fit.
    BOOL IsTextCut() const { return m_bTextCut; }
    void SetTextCut(BOOL bCut) { m_bTextCut = bCut != 0; }
    // Items that react to hover (links) get OnMouseMove and the hand cursor.
    virtual BOOL IsHoverItem() const { return FALSE; }

    // ---- in-place editing (VizoGridItemEdit.cpp)
    enum : DWORD { FlagSpin = 0x4 };
    virtual BOOL OnEdit(LPPOINT lptClick);
    virtual BOOL OnEndEdit();
    // The editor over rectEdit; bDefaultFormat asks the caller to fill it
    // with the formatted value.
    virtual CWnd* CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat);
    virtual CWnd* NewInPlaceEdit();
    virtual CWnd* CreateCombo(CWnd* pWndParent, CRect rect);
    virtual int AddComboItem(int nIndex, const CString& strText, DWORD_PTR dwData);
    virtual CWnd* CreateSpinControl(CRect rectSpin);
    virtual void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin);
    virtual void SetEditFont();
    virtual void SetComboFont();
    virtual void NotifyBeginEdit();
    virtual void NotifyEndEdit();
    virtual BOOL OnUpdateValue();
    virtual BOOL PushChar(UINT nChar);
    virtual BOOL OnClickValue(UINT nMessage, CPoint pt);
    virtual BOOL OnDblClk(CPoint pt);
    virtual void DoButtonClick(CPoint pt);
    virtual void OnButtonClick(CPoint pt);
    virtual void OnCloseCombo();
    virtual void OnEditLostFocus();
    virtual HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor);
    virtual void DestroyInPlaceControls();
    BOOL GetGridEndEditUpdateFlag() const;
    DWORD_PTR GetOptionData(int nIndex) const;
    CWnd* GetInPlaceWnd() const { return ExtraPtr() ? ExtraPtr()->pWndInPlace : nullptr; }
    CWnd* GetComboWnd() const { return ExtraPtr() ? ExtraPtr()->pWndCombo : nullptr; }
    CWnd* GetSpinWnd() const { return ExtraPtr() ? ExtraPtr()->pWndSpin : nullptr; }
    BOOL IsComboShown() const { return m_bComboShown; }

    // Hit test: 2 on the item, -1 when the point misses.
    int HitTest(CPoint pt) const;
    void Redraw();

    // ---- private clipboard format and HTML (VizoGridArchive.cpp, VizoGridHtml.cpp)
    void Serialize(CArchive& ar) override;
    virtual void WriteToArchive(CArchive& ar);
    // bSkip reads every field and assigns none.
    virtual BOOL ReadFromArchive(CArchive& ar, BOOL bSkip = FALSE);
    virtual void GetHtmlLabel(CString& str, DWORD dwFlags);

protected:
    // The label to draw (a merged block's main item's) and its DrawText
    // format from the alignment and the text flags; screen and print share it.
    UINT GetLabelDrawFormat(CString& strLabel) const;
    void EndActiveEdit();

    static constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
    static inline const CRect s_rectNone{};
    // The label as GetLabel formatted it last (made on first use).
    void SetLabelText(const CString& strLabel);

    struct Extra {
        DWORD_PTR dwData = 0;
        COLORREF clrBackground = kNoColor;
        COLORREF clrText = kNoColor;
        CString strEditMask, strEditTemplate, strValidChars;
        std::vector<CString> arOptions;
        std::vector<DWORD_PTR> arOptionData;
        CVizoGridMergedCells* pMerged = nullptr;
        CWnd* pWndInPlace = nullptr;
        CWnd* pWndCombo = nullptr;
        CWnd* pWndSpin = nullptr;
        CRect rectButton;
        int nDropDownMinWidth = 50;
        int nDropDownHeight = 400;
        int nSpinMin = 0, nSpinMax = 0;
        int nDataBar = -1, nColorScale = -1, nStateIcon = -1;
        int nFormatMode = 0;
        DWORD dwFilterMatch = 0;
    };
    Extra& GetExtra();

    // What only some items hold, in one record made on first need: the
    // label (items that were shown, sorted by label or exported), the
    // rectangle (items of placed rows) and the rarely-set settings. A
    // plain item is then its value, its row and this one pointer.
    struct Side {
        CString strLabel;
        CRect rect;
        std::unique_ptr<Extra> pExtra;
        static void* operator new(size_t cb) { return SmallHeapAlloc(cb); }
        static void operator delete(void* p, size_t cb) noexcept { SmallHeapFree(p, cb); }
    };
    Side& GetSide();
    Extra* ExtraPtr() const noexcept { return m_pSide ? m_pSide->pExtra.get() : nullptr; }
    // Only a rectangle other than the all-zero default makes the record.
    void SetPlacedRect(const CRect& rect)
    {
        if (m_pSide || rect != CRect())
            GetSide().rect = rect;
    }

    CVizoGridValue m_value;
    CVizoGridRow* m_pRow = nullptr;
    std::unique_ptr<Side> m_pSide;
    DWORD m_dwFlags = FlagVCenter;
    int m_nColumn = -1;
    int m_nImage = -1;
    unsigned m_bLabelDirty : 1 = 1;
    unsigned m_bInEdit : 1 = 0;
    unsigned m_bHot : 1 = 0;
    unsigned m_bEditable : 1 = 1;
    unsigned m_bAllowTyping : 1 = 1;
    unsigned m_bReadOnlyEditor : 1 = 0;
    unsigned m_bSelected : 1 = 0;
    unsigned m_bUnderline : 1 = 0;
    unsigned m_bTextCut : 1 = 0;
    unsigned m_bComboShown : 1 = 0;
};
