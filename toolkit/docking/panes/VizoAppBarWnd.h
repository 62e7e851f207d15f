// A top-level window the desktop treats as an application bar: docked at
// an edge of the primary screen it keeps its strip from other windows; it
// floats, is dragged from edge to edge, auto-hides to a 2-pixel strip and
// saves its placement. It draws its own sizing border and caption.
#pragma once

#include "AfxWin.h"
#include "ShellApi.h"
#include "VizoAppBarSettings.h"

class CVizoAppBarWnd : public CWnd {
    DECLARE_DYNCREATE(CVizoAppBarWnd)

public:
    CVizoAppBarWnd();
    ~CVizoAppBarWnd() override;

    BOOL SetSide(int nSide);
    BOOL SetAutoHide(BOOL bAutoHide);
    void SetAlwaysOnTop(BOOL bOnTop);
    BOOL Float();

    virtual BOOL LoadState(LPCTSTR lpszProfileName, int nIndex);
    virtual BOOL SaveState(LPCTSTR lpszProfileName, int nIndex);
    virtual void GetBorderSizes(CRect& rect) const;
    virtual void GetCaptionRect(CRect& rect) const;
    virtual CString GetCaptionText();
    virtual void OnDrawBorder(CDC* pDC);
    virtual void OnDrawCaption(CDC* pDC);
    virtual UINT HitTest(CPoint ptScreen, BOOL bCaption);
    virtual BOOL IsFloating() const { return !m_bRegistered; }
    virtual void GetScreenRect(CRect& rect) const;
    virtual void OnAppBarPosChanged();
    virtual void OnAppBarFullScreenApp(BOOL bOpen);
    virtual void OnAppBarWindowArrange(BOOL /*bBeginning*/) {}
    virtual void OnAppBarStateChange(BOOL bAutoHide, BOOL bAlwaysOnTop);

    // The registry key the state goes to.
    static CString GetStateKey(LPCTSTR lpszProfileName, int nIndex);

    CVizoAppBarSettings m_Settings;
    BOOL m_bDisableAnimation = FALSE;
    int m_nCaptionHeight = 0;
    HWND m_hwndCaption = nullptr;
    DWORD m_dwFeatures = 0x37;
    BOOL m_bRegistered = FALSE;
    BOOL m_bAutoHideActive = FALSE;
    BOOL m_bSlidOut = FALSE;
    BOOL m_bAtEdge = FALSE;
    BOOL m_bDragging = FALSE;
    CRect m_rectDrag;
    CPoint m_ptDragAnchor;
    int m_nSideAtDragStart = 1;
    BOOL m_bInSizeMove = FALSE;
    CRect m_rectDocked;
    BOOL m_bUpdating = FALSE;
    BOOL m_bSettingPos = FALSE;
    BOOL m_bPlacing = FALSE; // SetPos is moving the window

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL Register();
    void Unregister();
    void QueryPos(CRect& rect);
    void SetPos(int nSide, CRect rect, BOOL bMove, BOOL bNoShell);
    BOOL DockAt(int nSide, BOOL bMove, BOOL bNoShell);
    BOOL RegisterAutoHide(BOOL bRegister, BOOL bMove, BOOL bNoShell);
    void UpdatePos();
    void SlideOut();
    void SlideIn();
    void Slide(const CRect& rectTarget);
    void TakeRect(const CRect& rect);
    void ComputeCaptionHeight();
    UINT_PTR Shell(DWORD dwMessage, APPBARDATA& data);
    APPBARDATA Data() const;

    void OnNcPaint();
    void StartDrag(CPoint ptClient);
    void OnDragMove(CPoint ptClient);
    void OnDragEnd();
    void OnCancelDrag();
    LRESULT OnShellNotify(WPARAM wParam, LPARAM lParam);
};
