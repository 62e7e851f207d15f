// The "Static" window class: text with the SS_ alignment, wrapping,
// no-prefix and ellipsis styles; filled and framed rectangles, etched lines;
// icons and bitmaps (STM_ messages); owner draw; STN_ notifications with
// SS_NOTIFY (without it a static lets the mouse through).
#pragma once

#include "ControlDefs.h"

class CStaticControl {
public:
    static constexpr const wchar_t* kClassName = L"Static";
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CStaticControl(HWND hWnd) : m_hWnd(hWnd) {}

    // The DrawText format a text static's style asks for.
    static UINT TextFormat(DWORD style);

private:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint(HDC hdc);
    void PaintImage(HDC hdc, const RECT& rc, DWORD style);
    HANDLE SetImage(int type, HANDLE image);

    HWND m_hWnd;
    HFONT m_font = nullptr;
    HANDLE m_image = nullptr;
    int m_imageType = IMAGE_BITMAP;
};
