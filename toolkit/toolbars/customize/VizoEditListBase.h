// The caption strip of an editable list: small image buttons (New, Delete,
// Move Item Up, Move Item Down and any the owner adds) with keys, laid out
// at the right end of the caption, over abstract list operations that
// CVizoEditListBox supplies. A static control, so that it can stand on a
// dialog as a placeholder.
#pragma once

#include "Afx.h"
#include "Static.h"
#include "String.h"

#include <map>
#include <vector>

class CVizoButton;
class CDC;

constexpr UINT VIZOEDITLIST_BUTTON_NEW = 0x01;
constexpr UINT VIZOEDITLIST_BUTTON_DELETE = 0x02;
constexpr UINT VIZOEDITLIST_BUTTON_UP = 0x04;
constexpr UINT VIZOEDITLIST_BUTTON_DOWN = 0x08;
constexpr UINT VIZOEDITLIST_BUTTONS_ALL = 0x0F;

class CVizoEditListBase : public CStatic {
    DECLARE_DYNAMIC(CVizoEditListBase)
public:
    CVizoEditListBase();
    ~CVizoEditListBase() override;

    // FALSE without a window. Adds the standard buttons asked for, in the
    // order New, Delete, Up, Down.
    BOOL SetStandardButtons(UINT uiBtns = VIZOEDITLIST_BUTTONS_ALL);
    // A caption button with an image, a tooltip (the key's text appended
    // when a key is given), a key ((fVirt & 0xFF) << 16 | key) and an id.
    BOOL AddButton(UINT uiImageId, LPCTSTR lpszTooltip = nullptr, WORD wKeyAccelerator = 0, BYTE fVirt = 0,
                   int iButtonID = 0, LPCTSTR lpszWindowText = nullptr);
    int GetButtonsCount() const { return static_cast<int>(m_lstButtons.size()); }
    CVizoButton* GetButton(int iIndex) const;
    int GetButtonID(int iIndex) const;
    const CRect& GetCaptionRect() const { return m_rectCaption; }
    void EnableBrowseButton(BOOL bEnable = TRUE) { m_bBrowseButton = bEnable; }
    void SetGrayDisabledButtons(BOOL bOn) { m_bGrayDisabledButtons = bOn; }
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    virtual void AdjustLayout();

    // List operations; the base has no list.
    virtual int AddItem(const CString& /*strText*/, DWORD_PTR /*dwData*/ = 0, int /*iIndex*/ = -1) { return -1; }
    virtual BOOL RemoveItem(int /*iIndex*/) { return FALSE; }
    virtual int GetItemCount() const { return -1; }
    virtual void RemoveAllItems() {}
    virtual int GetSelectedItem() const { return -1; }
    virtual BOOL SelectItem(int /*iItem*/) { return FALSE; }
    virtual CString GetItemText(int /*iIndex*/) const { return CString(); }
    virtual void SetItemText(int /*iIndex*/, const CString& /*strText*/) {}
    virtual DWORD_PTR GetItemData(int /*iIndex*/) const { return 0; }
    virtual void SetItemData(int /*iIndex*/, DWORD_PTR /*dwData*/) {}
    virtual BOOL EditItem(int /*iIndex*/) { return FALSE; }

    virtual void OnButtonClicked(int iButton);
    virtual void OnListKey(UINT uiVirtKey, BYTE fVirt);
    // The edited text, or null when editing was cancelled.
    virtual void OnLabelEdited(LPCTSTR lpszText);
    virtual int GetItemImage(int /*iItem*/) const { return -1; }
    virtual void OnSelectionChanged() {}
    virtual BOOL CanRemoveItem(int /*iIndex*/) { return TRUE; }
    virtual void OnItemAdded(int /*iItem*/) {}
    virtual void OnItemRenamed(int /*iItem*/) {}
    virtual void OnItemMovedUp(int /*iItem*/) {}
    virtual void OnItemMovedDown(int /*iItem*/) {}
    virtual void OnBrowseItem() {}
    virtual void StartNewItem();
    virtual HWND GetListWindow() const { return nullptr; }
    virtual BOOL CreateListControl() { return FALSE; }
    virtual void ResizeListColumn() {}
    virtual void DrawCaption(CDC* pDC);

protected:
    void Init();
    // A key pressed in the list: the first button with that exact key, else
    // OnListKey.
    void HandleListKey(UINT uiVirtKey);
    void OnListDoubleClick();
    void EnableButtons(BOOL bEnable);
    CFont* GetCaptionFont();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::vector<CVizoButton*> m_lstButtons;
    std::vector<DWORD> m_lstKeyAccell;
    std::map<int, int> m_mapButtonIDs;
    CSize m_sizeButton{0, 0};
    CRect m_rectCaption;
    UINT m_uiStandardBtns = 0;
    BOOL m_bNewItem = FALSE;
    CFont* m_pOwnFont = nullptr;
    BOOL m_bBrowseButton = FALSE;
    BOOL m_bGrayDisabledButtons = FALSE;
    CString m_strCaption;
    BOOL m_bDefaultCaption = TRUE;
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bShowUnderlines = FALSE;
    // Set from PreCreateWindow to WM_CREATE: the list comes at WM_CREATE.
    BOOL m_bCreating = FALSE;
};
