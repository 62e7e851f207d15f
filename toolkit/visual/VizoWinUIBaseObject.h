// The base of every item a tiles view shows (tiles, group captions, caption
// buttons): name, tooltip, the rectangle the layout gave it, and the window
// class it opens as a view when clicked.
#pragma once

#include "VizoColor.h"
#include "VizoRect.h"

class CVizoGraphicsManager;
class CVizoWinUITiles;

class CVizoWinUIBaseObject : public CObject {
    DECLARE_DYNAMIC(CVizoWinUIBaseObject)
public:
    CVizoWinUIBaseObject() = default;
    ~CVizoWinUIBaseObject() override = default;
    CVizoWinUIBaseObject(const CVizoWinUIBaseObject&) = delete;
    CVizoWinUIBaseObject& operator=(const CVizoWinUIBaseObject&) = delete;

    virtual void OnDraw(CVizoWinUITiles* pView, CVizoGraphicsManager* pGM, BOOL bState1, BOOL bState2) = 0;
    virtual void OnRectChanged(const CVizoRect& rectOld) {}
    // The item's view window, created over the view's content area; null
    // without a view class or when it cannot be made.
    virtual CWnd* CreateViewWindow();
    virtual BOOL IsWide() const { return FALSE; }
    virtual BOOL IsLarge() const { return FALSE; }
    virtual CString GetAccName() const { return m_strName.IsEmpty() ? m_strToolTip : m_strName; }
    virtual CString GetAccValue() const { return CString(); }
    virtual CString GetAccDescription() const { return CString(); }
    virtual UINT GetAccRole() const { return ROLE_SYSTEM_PUSHBUTTON; }
    virtual CString GetAccDefaultAction() const { return _T("Open"); }
    virtual UINT GetAccState() const;
    virtual void SaveCustomProps(CString& strProps) const {}
    virtual void LoadCustomProps(const CString& strProps) {}
    virtual void OnAfterLoad() {}

    void SetName(const CString& s) { m_strName = s; }
    void SetToolTip(const CString& s) { m_strToolTip = s; }
    void SetDescription(const CString& s) { m_strDescription = s; }
    void SetView(CRuntimeClass* pClass, UINT nViewResID = 0, LPCTSTR lpszViewName = nullptr);
    void SetVisible(BOOL bVisible);
    void SetTextColor(const CVizoColor& clr) { m_clrText = clr; }

    CVizoWinUITiles* GetOwner() const { return m_pOwner; }
    const CString& GetName() const { return m_strName; }
    const CString& GetToolTip() const { return m_strToolTip; }
    const CString& GetDescription() const { return m_strDescription; }
    BOOL IsVisible() const { return m_bIsVisible; }
    const CVizoRect& GetRect() const { return m_rect; }
    const CVizoColor& GetTextColor() const { return m_clrText; }
    CRuntimeClass* GetViewClass() const { return m_pViewClass; }
    UINT GetViewResID() const { return m_nViewResID; }
    const CString& GetViewName() const { return m_strViewName; }

protected:
    friend class CVizoWinUITiles;

    CVizoWinUITiles* m_pOwner = nullptr;
    CString m_strName;
    BOOL m_bIsVisible = TRUE;
    CVizoRect m_rect;
    CVizoColor m_clrText;
    CString m_strToolTip;
    CString m_strDescription;
    CRuntimeClass* m_pViewClass = nullptr;
    UINT m_nViewResID = 0;
    CString m_strViewName;
};
