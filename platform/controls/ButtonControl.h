// The "Button" window class: push and default push buttons, check boxes
// (two and three states, automatic or not), radio buttons with automatic
// groups, group boxes, owner-drawn buttons, split buttons (BCN_DROPDOWN
// from the split part) and command links (caption, note, arrow or shield),
// with the BM_ and BCM_ messages and BN_ notifications.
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
    void FollowFocus(bool bGot, HWND hOther);
    void Paint(HDC hdc);
    void PaintPush(HDC hdc, const RECT& rc, bool bDown);
    void PaintCheck(HDC hdc, const RECT& rc);
    void PaintGroup(HDC hdc, const RECT& rc);
    void PaintOwnerDraw(HDC hdc, const RECT& rc);
    void PaintCommandLink(HDC hdc, const RECT& rc);
    // The caption (or the image, or both) placed by the alignment styles.
    RECT DrawLabel(HDC hdc, RECT rc, UINT defaultAlign, bool bCalcOnly = false);
    std::wstring Caption() const;
    bool IsDefault() const;
    bool IsSplit() const;
    bool IsCommandLink() const;
    bool HasSplitPart() const; // a split button with its separate drop-down part
    RECT SplitRect(const RECT& rc) const;
    void DropDownNotify();
    HFONT LinkCaptionFont();
    SIZE IdealSize(int width);
    static void DrawShield(HDC hdc, int x, int y, int size);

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
    bool m_bShield = false;
    bool m_bDropDownPushed = false;
    UINT m_splitStyle = 0;
    SIZE m_splitSize{0, 0}; // 0: the default width
    HIMAGELIST m_splitGlyph = nullptr;
    HFONT m_linkFont = nullptr; // bold caption of a command link, made from m_font
    HFONT m_linkFontFrom = nullptr;

public:
    ~CButtonControl();
};
