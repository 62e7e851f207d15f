// The window the column filter popup stands in until the toolkit's popup
// menu can host it: a bordered top-level popup at a screen point that holds
// one child area, keeps its owner's caption active while it has the focus,
// and closes on Escape, on an outside click (the click activates another
// window) and when the program loses the activation. It shows no menu
// commands: GetMenuHeight and GetGutterWidth answer 0. It deletes itself
// when its window is destroyed. One is open at a time.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoGridPopupHost : public CWnd {
public:
    CVizoGridPopupHost() = default;
    ~CVizoGridPopupHost() override;

    // Opens with its top-left corner at the screen point (moved to stay on
    // the screen), owned by pOwner's top-level window, and takes the focus.
    // FALSE when it cannot be made; the object is then still the caller's.
    virtual BOOL Create(CWnd* pOwner, int x, int y, HMENU hMenu);
    // The window that opened it.
    CWnd* GetOwnerWnd() const;
    // Where commands go (the base: the window that opened it).
    virtual CWnd* GetMessageTarget() const { return GetOwnerWnd(); }
    virtual BOOL IsAttachedToMenuBar() const { return FALSE; }
    // The menu part above the hosted area: nothing in this popup.
    virtual int GetMenuHeight() const { return 0; }
    virtual int GetMenuWidth() const { return 0; }
    virtual int GetGutterWidth() const { return 0; }
    int GetBorderSize() const;
    // The hosted area under the menu.
    void SetExtraHeight(int cy) { m_nExtraHeight = cy; }
    int GetExtraHeight() const { return m_nExtraHeight; }
    // Outer size without the border; the popup is sized to it.
    void SetMinSize(CSize size) { m_sizeMin = size; }
    CSize GetMinSize() const { return m_sizeMin; }
    // Asks the popup to close (posted, so a handler may still run).
    void Close();

    static CVizoGridPopupHost* GetActive() { return s_pActive; }

protected:
    // After the window exists: make the hosted area; FALSE fails Create.
    virtual BOOL OnCreateContent() { return TRUE; }
    // The client area changed: place the hosted area.
    virtual void RecalcLayout() {}
    // Shown and active: the hosted area takes the focus.
    virtual void OnPopupShown() {}
    // Before the window goes.
    virtual void OnDestroyContent() {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // TRUE when hWnd is this popup or lies inside or under it.
    BOOL IsOurs(HWND hWnd) const;

    HWND m_hOwnerWnd = nullptr;
    int m_nExtraHeight = 0;
    CSize m_sizeMin;
    BOOL m_bClosing = FALSE;
    BOOL m_bShown = FALSE;
    BOOL m_bAutoDelete = FALSE;

    static CVizoGridPopupHost* s_pActive;
};
