// The toolkit's owner-drawn list box. The platform list keeps strings,
// selection and scrolling; each item may carry a CVizoListBoxItemRecord
// (enabled state, icon or image, description rows, indent, colour bar,
// badge, pin, tooltip, check state, caption mark) held in its item data,
// while LB_GETITEMDATA / LB_SETITEMDATA still show callers their own value.
// Captions (group headers) and separators (captions without text) cannot
// be selected; keys and clicks step over them. The list paints its whole
// client area itself, through the active visual manager in its style.
// Without an owner-draw style it is a plain list box and keeps no records.
#pragma once

#include "VizoInternalScrollBarWrapper.h"
#include "VizoListBoxItemRecord.h"
#include "VizoToolBarImages.h"

#include "Afx.h"
#include "Font.h"
#include "ListBox.h"
#include "String.h"

#include <unordered_set>
#include <vector>

class CDC;
class CToolTipCtrl;
struct NMTTDISPINFOW;

class CVizoListBox : public TVizoInternalScrollBarWrapperWnd<CListBox> {
    DECLARE_DYNAMIC(CVizoListBox)
public:
    CVizoListBox();
    ~CVizoListBox() override;

    // ---- captions and separators ----
    // The new item's index, or LB_ERR (refused by BlocksCaptions or in a
    // multi-column list). NULL text makes a separator.
    int AddCaption(LPCTSTR lpszCaption);
    int AddSeparator() { return AddCaption(nullptr); }
    BOOL IsCaptionItem(int nIndex) const;
    BOOL IsSeparatorItem(int nIndex) const;
    BOOL HasCaptions() const { return m_nCaptions > 0; }

    // ---- item attributes (a bad index or no record reads the initial value) ----
    void EnableItem(int nIndex, BOOL bEnable = TRUE, BOOL bRedraw = TRUE);
    BOOL IsEnabled(int nIndex) const;
    void EnableItemCheck(int nIndex, BOOL bEnable = TRUE, BOOL bRedraw = TRUE);
    HICON SetItemIcon(int nIndex, HICON hIcon);
    HICON GetItemIcon(int nIndex) const;
    void SetItemImage(int nIndex, int nImage);
    int GetItemImage(int nIndex) const;
    CSize GetItemImageSize(int nIndex) const;
    void SetItemPinned(int nIndex, BOOL bPinned = TRUE, BOOL bRedraw = TRUE);
    BOOL IsItemPinned(int nIndex) const;
    void ResetPins();
    void EnablePins(BOOL bEnable = TRUE);
    BOOL HasPins() const { return m_bPins; }
    void SetItemBadge(int nIndex, int nCount, COLORREF clr = 0xFF000000, BOOL bRedraw = TRUE);
    int GetItemBadgeCount(int nIndex) const;
    COLORREF GetItemBadgeColor(int nIndex) const;
    void SetItemColorBar(int nIndex, COLORREF clr);
    COLORREF GetItemColorBar(int nIndex) const;
    void SetItemIndent(int nIndex, int nIndent);
    int GetItemIndent(int nIndex) const;
    void SetItemDescription(int nIndex, LPCTSTR lpszDescription);
    LPCTSTR GetItemDescription(int nIndex) const;
    void SetItemToolTip(int nIndex, LPCTSTR lpszToolTip, LPCTSTR lpszDescription = nullptr);
    LPCTSTR GetItemToolTip(int nIndex) const;
    LPCTSTR GetItemToolTipDescription(int nIndex) const;
    void SetItemRadio(int nIndex, BOOL bRadio = TRUE);

    BOOL SetImageList(HIMAGELIST hImageList, int nVertMargin = 0);
    void EnableHighlightHotItem(BOOL bEnable = TRUE);

    // The item under a client point (-1 for none, a caption or LBS_NOSEL),
    // and whether the point is on its pin or its check box.
    int HitTest(CPoint pt, BOOL* pbPin = nullptr, BOOL* pbCheck = nullptr);
    CRect GetCheckBoxRect(const CRect& rectItem) const;
    // The pin area at the right of an item rectangle; empty without pins.
    CRect GetPinRect(const CRect& rectItem) const;
    CFont* SelectBoldFont(CDC* pDC);
    // Selects the font captions are drawn in; returns the previous font.
    CFont* SelectCaptionFont(CDC* pDC);
    void RebuildToolTips();
    // For multi-selection lists: the state for every selected enabled item.
    void SetCheckForSelection(int nState);

    // The record, created when the item has none; null without owner draw
    // or for an index the platform rejects.
    CVizoListBoxItemRecord* GetItemRecord(int nIndex);
    CVizoListBoxItemRecord* FindItemRecord(int nIndex) const;

    // Paints the whole list.
    void OnDraw(CDC* pDC);

    // Tests call this after each change: one record per item at most, the
    // icon count equals the records with an icon, the bold index is an item
    // or -1, no caption is selected. FALSE with the reason in strWhy.
    BOOL CheckInvariants(CString* pstrWhy = nullptr) const;

    // ---- state read by owners, themes and tests ----
    int GetHotItem() const { return m_nHotItem; }
    int GetPressedItem() const { return m_nPressedItem; }
    int GetHighlightedItem() const { return m_nHotItem; }
    void ResetHighlightedItem() { m_nHotItem = -1; }
    BOOL IsPinFocused() const { return m_bPinFocus; }
    int GetIconCount() const { return m_nIcons; }
    int GetItemHeightForDraw() const;
    BOOL IsOwnerDraw() const;

    // Told by DOVO_ONSETCONTROBACKSTAGEMMODE that it lives on a backstage page.
    virtual BOOL IsBackstageMode() const { return m_bBackstageMode && m_bVisualManagerStyle; }
    // Themes draw the backstage look even without the visual-manager style.
    virtual BOOL HasBackstageLook() const { return FALSE; }

    // ---- the list's own virtual steps ----
    virtual BOOL IsBackstageNavigationList() const { return m_bBackstageMode && m_bNavigationMode; }
    virtual BOOL ReservedFalseHook() { return FALSE; }
    virtual int GetCheck(int /*nIndex*/) const { return 0; }
    virtual BOOL IsCheckEnabled(int /*nIndex*/) const { return TRUE; }
    virtual BOOL IsRadioItem(int /*nIndex*/) const { return FALSE; }
    virtual int GetColorBarWidth() const;
    // The base tells the owner (DOVO_ON_CLICK_LISTBOX_PIN, control id, index).
    virtual void OnClickPin(int nIndex);
    // An item was clicked (released on the item it was pressed on) or its
    // default action was invoked.
    virtual void OnChooseItem(int /*nIndex*/) {}
    // TRUE when Enter was taken.
    virtual BOOL OnReturnKey() { return FALSE; }
    virtual int CalcItemHeight();
    virtual void OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText);
    virtual COLORREF OnHighlightItem(CDC* pDC, int nIndex, CRect rect, BOOL bHot, BOOL bSelected, BOOL& bFocusDrawn);
    virtual void OnDrawItemContent(CDC* pDC, CRect rect, int nIndex);
    virtual int OnDrawItemName(CDC* pDC, CRect rect, int nIndex, const CString& strText, UINT nFormat);
    virtual void OnDrawItemDescription(CDC* pDC, CRect rect, int nIndex, const CString& strText, UINT nFormat);
    virtual void OnFillColorBar(CDC* pDC, CRect rect, int nIndex, COLORREF clr);
    virtual BOOL OnDrawItemBadge(CDC* pDC, CRect rect, int nIndex, int nCount, COLORREF clr);
    virtual COLORREF GetItemTextColor(int nIndex);
    virtual BOOL BlocksCaptions() const { return FALSE; }
    virtual int GetDropIndex() const { return -1; }

    // Accessibility: with pins each ordinary item is two children (the item,
    // then its pin), a caption or separator one.
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    // The item and kind (CVizoListBoxCore::AccKind) of a child id.
    int AccChildFromId(long nId, int& nItem) const;

    BOOL IsInternalScrollBarThemed() override;
    void DrawItem(LPDRAWITEMSTRUCT) override {}
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDIS) override;

    // ---- owner-set fields ----
    BOOL m_bOnGlass = FALSE;
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bBackstageMode = FALSE;
    BOOL m_bNavigationMode = FALSE;
    // The item height follows the theme's extra height (the Office looks'
    // itemised lists).
    BOOL m_bItemHeightByTheme = FALSE;
    int m_nItemPadding = 0;
    BOOL m_bDescriptions = FALSE;
    int m_nDescriptionRows = 0;
    BOOL m_bColorBars = FALSE;
    int m_nColorBarWidth = 0; // 0: 6 scaled
    BOOL m_bLargeCaptions = TRUE;
    int m_nBoldItem = -1;
    CString m_strPrompt;
    CVizoToolBarImages m_ImageStrip; // filled by the owner
    BOOL m_bCheckBoxes = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PreSubclassWindow() override;

    // The platform's own handling (the wrapper's, then the list's).
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return TVizoInternalScrollBarWrapperWnd<CListBox>::WindowProc(message, wParam, lParam);
    }
    LRESULT OnAddOrInsert(UINT message, WPARAM wParam, LPARAM lParam);
    void OnMouseMove(CPoint pt, WPARAM nFlags);
    void OnMouseLeave();
    LRESULT OnLButtonDown(UINT message, WPARAM nFlags, CPoint pt);
    LRESULT OnLButtonUp(WPARAM nFlags, CPoint pt);
    LRESULT OnNcPaintOrPrint(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNeedToolTipText(NMTTDISPINFOW* pInfo);
    // SetCheckForSelection's step for one item; the check list checks it
    // its own way.
    virtual void SetCheckFromList(int nIndex, int nState);
    void ForgetRecord(CVizoListBoxItemRecord* p);
    // A caption never stays selected, whatever selected it.
    void DeselectCaptions();
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    void OnSetFont(HFONT hFont);
    void OnWindowReady();
    void OnSubclassed();
    // Forgets every record (the window is going away).
    void DestroyAllRecords();
    void DestroyRecord(int nIndex);
    void RedrawItem(int nIndex);
    void RedrawAll();
    // The list box style bits (the style's low word).
    DWORD GetListStyle() const;
    CFont* GetCaptionFont();
    int GetTextHeight();
    void ResetFonts();
    BOOL IsSelectable(int nIndex) const;
    std::vector<int> SelectedItems() const;
    // LB_GETCURSEL without a walk over the items when the caret holds the
    // selection (as it does after every key and click).
    int CurrentSelection() const;

    std::unordered_set<CVizoListBoxItemRecord*> m_records;
    mutable unsigned m_nInvariantPass = 0; // see CheckInvariants
    // GetListStyle's answer for m_hStyleOf; dropped on WM_STYLECHANGED.
    mutable DWORD m_dwListStyle = 0;
    mutable HWND m_hStyleOf = nullptr;
    HFONT m_hFont = nullptr;
    CFont m_fontBold;
    CFont m_fontCaption;
    int m_nTextHeight = -1;
    int m_nAppliedExtraHeight = 0;
    int m_nHotItem = -1;
    BOOL m_bHighlightHotItem = TRUE;
    int m_nPressedItem = -1;
    BOOL m_bTracked = FALSE;
    HIMAGELIST m_hImageList = nullptr;
    CVizoToolBarImages m_ImageGray;
    CSize m_sizeImage{0, 0};
    int m_nIcons = 0;
    BOOL m_bHotPin = FALSE;
    BOOL m_bPinFocus = FALSE;
    BOOL m_bPins = FALSE;
    BOOL m_bHotCheck = FALSE;
    BOOL m_bAddingCaption = FALSE;
    CString m_strAddingCaption;
    int m_nCaptions = 0;
    CToolTipCtrl* m_pToolTip = nullptr;
    BOOL m_bToolTipsDirty = FALSE;
    int m_nLastVertScroll = -1;
    std::vector<int> m_arTabStops{32};
    BOOL m_bMultiColumn = FALSE;
    BOOL m_bCurrentItemSelected = FALSE;
    BOOL m_bSetupPending = FALSE;
    BOOL m_bReturnOffered = FALSE;
};
