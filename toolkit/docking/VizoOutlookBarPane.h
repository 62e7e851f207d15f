// A page of the Outlook bar: a column of large buttons (icon over label)
// that scrolls a step at a time. The visual manager reads its special
// state; a derived pane hears clicks and may draw a button itself.
#pragma once

#include "VizoBaseControlBar.h"
#include "VizoOutlookPaneScroll.h"

#include "Rect.h"
#include "String.h"

#include <vector>

class CDC;

class CVizoOutlookBarPane : public CVizoBaseControlBar {
    DECLARE_DYNCREATE(CVizoOutlookBarPane)
public:
    // A checked button's style.
    static constexpr UINT kStyleChecked = 0x10000;

    CVizoOutlookBarPane();
    ~CVizoOutlookBarPane() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwBarStyle = 0);
    void EnableTextLabels(BOOL bEnable = TRUE) { m_bTextLabels = bEnable; }
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetOwner() const { return m_pOwner; }

    // The icon is copied; nPos -1 appends. Answers the button's index.
    int AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT nID = 0, int nPos = -1, BOOL bAlpha = FALSE);
    int GetButtonCount() const { return static_cast<int>(m_arButtons.size()); }
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    // In client coordinates, as scrolled; empty for a bad index.
    CRect GetButtonRect(int nIndex) const;
    int HitTest(CPoint point) const;
    void RedrawButton(int nIndex);
    // Drops the pressed state (after a click the sheet took).
    void ClearPressed();
    // The first visible button and the offset stay inside the list.
    BOOL RemoveButton(int nIndex);
    void RemoveAllButtons();
    // One step up or down; FALSE when the offset did not change.
    BOOL ScrollUp();
    BOOL ScrollDown();
    int GetScrollOffset() const { return m_scroll.m_nScrollOffset; }
    int GetFirstVisible() const { return m_scroll.m_nFirstVisible; }
    const CVizoOutlookPaneScroll& GetScroll() const { return m_scroll; }
    int GetButtonHeight() const;

    // ---- hooks ----
    // A click on a button; FALSE refuses it.
    virtual BOOL OnClickButton(int nIndex);
    // TRUE when the button was drawn here.
    virtual BOOL OnCustomDrawButton(CDC* pDC, CRect rect, int nIndex, int nState);
    // Extras over a drawn button (a badge); TRUE when something was drawn.
    virtual BOOL OnDrawButtonExtra(CDC* pDC, CRect rect, int nIndex);
    // The left and right alignment bits only.
    DWORD GetCurrentAlignment() const override;

    // Drawn like a plain bar by the flat looks.
    BOOL m_bSpecialState = FALSE;
    // The scroll buttons step by a page instead of a button.
    BOOL m_bPageScroll = FALSE;
    // Held scroll buttons repeat on these timers.
    static constexpr UINT_PTR kTimerScrollUp = 1;
    static constexpr UINT_PTR kTimerScrollDown = 2;
    static constexpr UINT kScrollRepeatMs = 200;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void DrawButton(CDC* pDC, int nIndex);

    struct Button {
        HICON hIcon = nullptr; // owned
        CString strLabel;
        UINT nID = 0;
        BOOL bAlpha = FALSE;
        UINT nStyle = 0;
    };
    std::vector<Button> m_arButtons;
    CWnd* m_pOwner = nullptr;
    BOOL m_bTextLabels = TRUE;
    CVizoOutlookPaneScroll m_scroll;
    // The scroll core follows the buttons and the client size.
    void SyncScroll();
    int m_nHot = -1;
    int m_nPressed = -1;
    BOOL m_bTracked = FALSE;
    // 0 none, else the timer of the scroll button held down.
    UINT_PTR m_nScrollHeld = 0;
    void DrawScrollButtons(CDC* pDC);
    BOOL ScrollHeld(UINT_PTR nTimer);
};
