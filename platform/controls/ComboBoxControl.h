// The "ComboBox" window class: simple (edit over a list), drop-down (edit
// and a popup list) and drop-down list (a selection field and a popup
// list), with the CB_ messages and CBN_ notifications. The items live in a
// list box window ("ComboLBox" for the popup); the edit is an "Edit" child.
#pragma once

#include "ControlDefs.h"


class CComboBoxControl {
public:
    static constexpr const wchar_t* kClassName = L"ComboBox";
    static constexpr const wchar_t* kListClassName = L"ComboLBox";
    static constexpr int kEditId = 1001;
    static constexpr int kListId = 1000;
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CComboBoxControl(HWND hWnd) : m_hWnd(hWnd) {}

    bool FillInfo(COMBOBOXINFO& info) const;

private:
    static LRESULT CALLBACK EditProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    UINT Kind() const; // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST
    bool OwnerDraw() const;
    void Create(const CREATESTRUCTW* cs);
    void Layout();
    RECT ButtonRect() const;
    RECT FieldRect() const;
    int FieldHeight() const;
    void Notify(int code);
    // Shows the selection in the edit or the field.
    void ShowSelection();
    void DropDown();
    void CloseUp(bool bChosen);
    bool KeyDown(UINT vk, bool bAlt);
    void SelectByKey(int delta, UINT vk);
    void FocusChanged(bool bGained, HWND other);
    void Paint(HDC hdc);
    LRESULT List(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Where the open list goes, in screen coordinates.
    RECT DroppedRect() const;
    // CB_ADDSTRING / CB_INSERTSTRING: CBS_UPPERCASE and CBS_LOWERCASE apply to the items too.
    LRESULT AddItem(UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;
    HWND m_hEdit = nullptr;
    HWND m_hList = nullptr;
    HFONT m_font = nullptr;
    int m_droppedHeight = 100; // the height asked at creation, list included
    int m_droppedWidth = 0;
    int m_minVisible = 30;     // CB_SETMINVISIBLE: items the open list shows at least
    int m_fieldHeight = 0;     // set by owner-draw measuring, else from the font
    bool m_bDropped = false;
    bool m_bFocus = false;
    bool m_bExtendedUI = false;
    int m_selAtDrop = -1;
    LCID m_locale = 0;
    DWORD m_listScroll = 0; // scroll bar styles given to the combo, passed to its list
};
