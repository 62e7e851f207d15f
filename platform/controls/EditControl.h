// The "Edit" window class: single- and multi-line edits over CEditBuffer
// and CEditLayout, with the EM_ messages, EN_ notifications to the parent,
// mouse and keyboard selection, the clipboard and painting.
#pragma once

#include "ControlDefs.h"
#include "WindowScrollBars.h"
#include "EditBuffer.h"
#include "EditLayout.h"

#include <vector>

class CEditControl {
public:
    static constexpr const wchar_t* kClassName = L"Edit";
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CEditControl(HWND hWnd) : m_hWnd(hWnd) {}

    // The combo box drives its edit through these too.
    CEditBuffer& Buffer() { return m_buf; }

private:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    DWORD Style() const;
    bool MultiLine() const;
    void SyncStyle();
    void SetFont(HFONT font, bool bRedraw);
    void Relayout();
    void ResetFormatRect();
    int VisibleLines() const;
    int AlignOffset(int line) const;
    POINT PointFromChar(int pos);
    int CharFromPoint(int x, int y);
    void ScrollCaret();
    void UpdateCaret();
    void Redraw();
    // After the text changed: layout, scroll, EN_UPDATE, repaint, EN_CHANGE.
    void Changed();
    void ReportResult(EditResult r, bool bInserting);
    bool FitsWithout(const std::wstring& insert);

    void Type(wchar_t ch);
    void KeyDown(UINT vk);
    void Copy();
    void Cut();
    void Paste();
    void DoUndo();
    void ScrollLines(int lines);
    LRESULT ScrollMessage(UINT code, bool bVert);
    void Paint(HDC hdc);
    void UpdateScrollBars();
    // Width of a run that starts a line: tabs go to the tab stops.
    int Measure(const wchar_t* text, int len) const;
    int NextTabStop(int x) const;
    void DrawRun(HDC hdc, const std::wstring& shown, const CEditLayout::LINE& line, int from, int len, int x0, int y) const;

    HWND m_hWnd;
    CEditBuffer m_buf;
    CEditLayout m_layout;
    HFONT m_font = nullptr;
    int m_lineHeight = 13;
    int m_aveChar = 6;
    int m_marginLeft = 2; // the system's margins for the dialog fonts
    int m_marginRight = 2;
    RECT m_fmt{};
    bool m_bUserFmt = false;
    int m_firstLine = 0;
    int m_xScroll = 0;
    bool m_bFocus = false;
    std::vector<int> m_tabStops; // EM_SETTABSTOPS, in dialog units; empty: every 32
    DWORD m_scrollStyles = 0; // WS_HSCROLL / WS_VSCROLL given at creation
    bool m_bTracking = false;
    bool m_bWordTracking = false;
    int m_wordAnchorStart = 0;
    int m_wordAnchorEnd = 0;
};
