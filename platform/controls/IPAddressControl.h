// The "SysIPAddress32" window class: four "Edit" children, one per byte of
// an IPv4 address, with dots painted between them. The fields take digits
// only and keep each value within its range (0-255 unless IPM_SETRANGE says
// otherwise); three digits, '.' or a blank move on to the next field, and
// Backspace at a field's start moves back. The parent hears IPN_FIELDCHANGED
// (WM_NOTIFY) when a field the user changed is left, and EN_CHANGE
// (WM_COMMAND with the control's id) on every change of a field.
#pragma once

#include "ControlDefs.h"

#include <array>
#include <string>

struct NMIPADDRESS {
    NMHDR hdr;
    int iField;
    int iValue; // -1 for an empty field; the parent may change it
};
using LPNMIPADDRESS = NMIPADDRESS*;

class CIPAddressControl {
public:
    static constexpr const wchar_t* kClassName = L"SysIPAddress32";
    static constexpr int kFields = 4;
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CIPAddressControl(HWND hWnd) : m_hWnd(hWnd) {}

    // What a field's text says as a value: -1 for an empty field.
    static int FieldValue(const std::wstring& text);

private:
    struct FIELD {
        HWND hwnd = nullptr;
        BYTE low = 0;
        BYTE high = 255;
        bool bDirty = false; // changed since it was entered or last reported
    };

    static LRESULT CALLBACK FieldProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HandleField(int index, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT CallField(int index, UINT msg, WPARAM wParam, LPARAM lParam);

    int IndexOf(HWND hwndField) const;
    void Layout();
    std::wstring Text(int index) const;
    void SetText(int index, const std::wstring& text);
    // Focus on a field, with its whole text selected or the caret at one end.
    enum class Place { SelectAll, Start, End };
    void FocusField(int index, Place place);
    // Leaving a field: IPN_FIELDCHANGED when it changed, then its value
    // brought into range.
    void Commit(int index);
    void Paste(int index);
    void Paint(HDC hdc);

    HWND m_hWnd;
    std::array<FIELD, kFields> m_fields{};
    HFONT m_font = nullptr;
    WNDPROC m_editProc = nullptr;
    bool m_bSetting = false; // writing fields ourselves: no EN_CHANGE per field
};
