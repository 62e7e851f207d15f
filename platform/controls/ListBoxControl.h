// The "ListBox" window class over CListBoxModel: the LB_ messages, LBN_
// notifications with LBS_NOTIFY, selection by mouse and keys in the three
// modes, owner draw (fixed and variable heights, with the measure, compare
// and delete requests to the parent) and painting.
#pragma once

#include "ControlDefs.h"
#include "ListBoxModel.h"

#include <vector>

class CListBoxControl {
public:
    static constexpr const wchar_t* kClassName = L"ListBox";
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CListBoxControl(HWND hWnd) : m_hWnd(hWnd) {}

private:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    DWORD Style() const;
    bool OwnerDraw() const;
    bool HasStrings() const;
    void SyncStyle();
    int ClientHeight() const;
    int Visible() const;
    void Notify(int code);
    void Redraw();
    void Show(int index);
    LRESULT AddOrInsert(int index, LPARAM lParam, bool bAdd);
    void MeasureItem(int index);
    void DeleteItemNotify(int index);
    RECT ItemRect(int index) const;
    void SelectionChangedByUser();
    void Paint(HDC hdc);
    void UpdateScrollBar();

    HWND m_hWnd;
    CListBoxModel m_model;
    HFONT m_font = nullptr;
    bool m_bFocus = false;
    bool m_bTracking = false;
    std::vector<int> m_selAtDown;
    std::vector<INT> m_tabs;
    int m_horzExtent = 0;
    int m_columnWidth = 0;
    bool m_bScrollBar = false; // made with WS_VSCROLL: the bar comes and goes with the need
};
