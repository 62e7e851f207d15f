// The "ScrollBar" window class (SBS_HORZ / SBS_VERT): SBM_ messages, arrow
// and page clicks that repeat while held, thumb dragging with
// SB_THUMBTRACK / SB_THUMBPOSITION, keys, all reported to the parent as
// WM_HSCROLL / WM_VSCROLL; with SBS_SIZEBOX or SBS_SIZEGRIP a size box that
// sizes its top-level window. The window scroll bar calls live beside it.
#pragma once

#include "ControlDefs.h"
#include "ScrollBarModel.h"

class CScrollBarControl {
public:
    static constexpr const wchar_t* kClassName = L"ScrollBar";
    static constexpr UINT_PTR kRepeatTimer = 1;
    static constexpr UINT kFirstDelay = CScrollBarTracker::kFirstDelay; // ms before an arrow starts repeating
    static constexpr UINT kRepeatDelay = CScrollBarTracker::kRepeatDelay;
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CScrollBarControl(HWND hWnd) : m_hWnd(hWnd) {}

    // Arrows, track and thumb of one bar in a rectangle, in the classic
    // look; the window bars are drawn by the same code. `track` null: the
    // system's checker.
    static void DrawBar(HDC hdc, const RECT& rc, bool bVert, const CScrollBarModel& model, bool bEnabled,
                        CScrollBarModel::Part pressed, bool bFocus = false, HBRUSH track = nullptr);
    // The arrow of a scroll button in a system colour, moved by `shift`.
    static void DrawArrowGlyph(HDC hdc, const RECT& rc, bool bVert, bool bFirst, int shift, int colorIndex);
    // The checker of the highlight and face colours; the caller deletes it.
    static HBRUSH CreateTrackBrush();

private:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    bool Vertical() const;
    CScrollBarModel::LAYOUT Layout() const;
    int Along(LPARAM lParam) const;
    void Send(UINT code, int pos = 0);
    CScrollBarTracker::SEND Sender();
    void Paint(HDC hdc);
    void Redraw(bool bRedraw = true);
    bool SizeBox() const; // SBS_SIZEBOX / SBS_SIZEGRIP: a grip that sizes the top-level window
    bool CanSizeTop() const;
    void PaintSizeBox(HDC hdc, const RECT& rc);

    HWND m_hWnd;
    CScrollBarModel m_model;
    CScrollBarTracker m_track;
    bool m_bFocus = false;
};
