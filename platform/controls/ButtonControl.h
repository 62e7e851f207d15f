// The "Button" window class: push and default push buttons, check boxes
// (two and three states, automatic or not), radio buttons with automatic
// groups, group boxes and owner-drawn buttons, with the BM_ messages and
// BN_ notifications.
#pragma once

#include "ControlDefs.h"

#include <string>

class CButtonControl {
public:
    static constexpr const wchar_t* kClassName = L"Button";
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CButtonControl(HWND hWnd) : m_hWnd(hWnd) {}

private:
    enum class Kind { Push, Check, Radio, Group, OwnerDraw };

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    UINT Type() const;
    Kind KindOf() const;
    bool IsAuto() const;
    bool IsThreeState() const;
    void SetPushed(bool bPushed);
    void SetCheck(UINT state);
    // A completed click: automatic state change, then BN_CLICKED.
    void Click();
    void UncheckGroupSiblings();
    void Notify(int code);
    void Paint(HDC hdc);
    void PaintPush(HDC hdc, const RECT& rc, bool bDown);
    void PaintCheck(HDC hdc, const RECT& rc);
    void PaintGroup(HDC hdc, const RECT& rc);
    void PaintOwnerDraw(HDC hdc, const RECT& rc);
    RECT DrawLabel(HDC hdc, RECT rc, UINT defaultAlign, bool bCalcOnly = false);

    HWND m_hWnd;
    HFONT m_font = nullptr;
    UINT m_check = BST_UNCHECKED;
    bool m_bPushed = false;
    bool m_bFocus = false;
    bool m_bMouseDown = false;
    bool m_bSpaceDown = false;
    HANDLE m_image = nullptr;
    int m_imageType = IMAGE_BITMAP;
    std::wstring m_note;
};
