// The breadcrumb address bar: an edit-derived window that shows the path from
// a root item to the selected one, with a drop-down menu of children after
// each item, and edits the path in place. Its engine (CVizoBreadcrumbImpl)
// owns the tree and answers the BCCM_ messages below.
#pragma once

#include "Afx.h"
#include "Edit.h"
#include "String.h"
#include "VizoBreadcrumbItem.h"
#include "Wnd.h"

class CVizoBreadcrumbImpl;
class CVizoEdit;
class CDC;
class CImageList;

// ---- messages (wParam / lParam as noted in VizoBreadcrumbImpl.cpp) ----
#define BCCM_SETITEM 0x2400
#define BCCM_GETITEM 0x2401
#define BCCM_INSERTITEM 0x2402
#define BCCM_DELETEITEM 0x2403
#define BCCM_GETCHILDCOUNT 0x2406
#define BCCM_GETCHILD 0x2407
#define BCCM_GETROOT 0x2408
#define BCCM_DELETEALL 0x2409
#define BCCM_SELECTITEM 0x240A
#define BCCM_GETSELECTED 0x240B
#define BCCM_SETTEXTCOLOR 0x240C
#define BCCM_GETTEXTCOLOR 0x240D
#define BCCM_SETBKCOLOR 0x240E
// Asked by the visual manager when it fills the bar; -1: none.
#define BCCM_GETBKCOLOR 0x240F
#define BCCM_SETIMAGELIST 0x2410
#define BCCM_GETIMAGELIST 0x2411
#define BCCM_SETTOOLTIPS 0x2412
#define BCCM_GETTOOLTIPS 0x2413
#define BCCM_SETRIGHTRESERVE 0x2414
#define BCCM_GETRIGHTRESERVE 0x2415
#define BCCM_SETHOTBKCOLOR 0x2416
#define BCCM_GETHOTBKCOLOR 0x2417
#define BCCM_SETHOTTEXTCOLOR 0x2418
#define BCCM_GETHOTTEXTCOLOR 0x2419
#define BCCM_HITTEST 0x241A
#define BCCM_GETEDITRECT 0x241B
#define BCCM_DRAWMENUIMAGE 0x241C
#define BCCM_SETPROGRESS 0x241D
#define BCCM_GETPROGRESS 0x241E

// ---- styles ----
#define BCCS_SHOWROOT 0x0800u
#define BCCS_WANTRETURN 0x1000u
#define BCCS_NOINSET 0x2000u
#define BCCS_EDITABLE 0x4000u

// ---- notifications (WM_NOTIFY to the parent) ----
#define BCCN_SELCHANGED 0u
#define BCCN_INITROOT 1u
#define BCCN_MENUOPENING 2u
#define BCCN_MENUCLOSED 3u
#define BCCN_GETCHILDREN 4u
#define BCCN_BEGINEDIT 5u

// ---- hit codes ----
#define BCHT_OUTSIDE 0
#define BCHT_NOWHERE 1
#define BCHT_IMAGE 2
#define BCHT_OVERFLOW 3
#define BCHT_ITEMTEXT 4
#define BCHT_ITEMARROW 5
#define BCHT_EDIT 6

// NM_CLICK, NM_RCLICK, NM_LDOWN, NM_RDOWN and BCCM_HITTEST.
struct NMBREADCRUMBCLICK {
    NMHDR hdr;
    HBREADCRUMBITEM hItem;
    LPARAM lParam;
    int x; // screen coordinates in notifications, client ones in BCCM_HITTEST
    int y;
    int nHit;
};

// BCCN_MENUOPENING, BCCN_MENUCLOSED.
struct NMBREADCRUMBMENU {
    NMHDR hdr;
    HMENU hMenu;
    LPARAM lReserved;
    int x;
    int y;
};

// BCCN_GETCHILDREN.
struct NMBREADCRUMBITEM {
    NMHDR hdr;
    HBREADCRUMBITEM hItem;
};

// BCCM_DRAWMENUIMAGE.
struct BREADCRUMBMENUIMAGE {
    HDC hdc;
    int nIndex;
    RECT rect;
};

class CVizoBreadcrumb : public CEdit {
    DECLARE_DYNAMIC(CVizoBreadcrumb)
public:
    CVizoBreadcrumb();
    ~CVizoBreadcrumb() override;

    // Read by the VS2010 look: the bar draws in the visual manager's style.
    BOOL m_bVisualManagerStyle = FALSE;
    // The progress fill goes through the draw manager (it keeps alpha).
    BOOL m_bProgressByDrawManager = FALSE;
    BOOL m_bOnGlass = FALSE;

    // ---- own virtual operations ----
    virtual BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle, DWORD dwExStyle = 0);
    virtual BOOL SelectPath(const CString& strPath, wchar_t chDelimiter = L'\\');
    virtual CString GetItemPath(HBREADCRUMBITEM hItem, wchar_t chDelimiter = L'\\') const;
    virtual CString GetItemText(HBREADCRUMBITEM hItem) const;
    virtual BOOL OnDrawMenuImage(CDC* pDC, UINT nCommand, const CRect& rect);
    virtual void OnInitRoot() {}
    virtual BOOL OnKeyDown(UINT /*nVirtKey*/, UINT /*nFlags*/) { return FALSE; }
    virtual void OnReturnKey() {}
    virtual void OnLeftClick(int /*x*/, int /*y*/, int /*nHit*/, HBREADCRUMBITEM /*hItem*/) {}
    virtual void OnRightClick(int /*x*/, int /*y*/, int /*nHit*/, HBREADCRUMBITEM /*hItem*/) {}
    virtual void OnSelectionChanged(HBREADCRUMBITEM /*hSelected*/) {}
    virtual void OnGetChildren(HBREADCRUMBITEM /*hParent*/) {}
    virtual void StartInplaceEdit();
    virtual CVizoEdit* CreateInplaceEdit(CWnd* pParent, const CRect& rect, UINT nID);
    virtual void DeleteInplaceEdit(CVizoEdit* pEdit);
    virtual BOOL ValidateInplaceEdit(const CString& strText) { return !strText.IsEmpty(); }
    // May rewrite the text into what SelectPath then receives.
    virtual BOOL CanSelectEditedPath(CString& /*strText*/) { return TRUE; }

    // ---- the tree, through the engine's messages ----
    HBREADCRUMBITEM GetRootItem() const;
    HBREADCRUMBITEM GetSelectedItem() const;
    void SelectItem(HBREADCRUMBITEM hItem);
    BOOL DeleteItem(HBREADCRUMBITEM hItem);
    int GetChildCount(HBREADCRUMBITEM hItem) const;
    HBREADCRUMBITEM GetChild(HBREADCRUMBITEM hParent, int nIndex) const;
    HBREADCRUMBITEM GetParentItem(HBREADCRUMBITEM hItem) const;
    LPARAM GetItemParam(HBREADCRUMBITEM hItem) const;
    BOOL IsItemDynamic(HBREADCRUMBITEM hItem) const;
    BOOL SetItemText(HBREADCRUMBITEM hItem, const CString& strText);
    HBREADCRUMBITEM InsertItem(HBREADCRUMBITEM hParent, LPCWSTR lpszText, int iImage = -1, LPARAM lParam = 0,
                               BOOL bDynamic = FALSE, LPCWSTR lpszTooltip = nullptr);
    CImageList* GetImageList() const;
    COLORREF GetBackColor() const;
    CSize GetMenuImageSize() const;
    CString GetSelectedPath(wchar_t chDelimiter = L'\\') const;
    HBREADCRUMBITEM FindChildByText(HBREADCRUMBITEM hParent, const CString& strText) const;
    BOOL SelectRelativePath(const CString& strRelative);
    BOOL RefreshChildren(HBREADCRUMBITEM hItem);

    CVizoEdit* GetInplaceEdit() const { return m_pInplaceEdit; }
    CVizoBreadcrumbImpl* GetImpl() const { return m_pImpl; }
    // The font taken from the parent dialog (not owned), or null.
    HFONT GetParentDialogFont() const { return m_hParentFont; }
    // Ends in-place editing (nothing applied).
    void EndInplaceEdit();

    // ---- overrides ----
    BOOL PreTranslateMessage(MSG* pMsg) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PreSubclassWindow() override;

private:
    BOOL HandleNotify(const NMHDR* pHdr, LRESULT* pResult);

    CVizoBreadcrumbImpl* m_pImpl = nullptr;
    CVizoEdit* m_pInplaceEdit = nullptr;
    BOOL m_bCreating = FALSE;
    // Taken from the parent dialog; not ours to delete.
    HFONT m_hParentFont = nullptr;
};
