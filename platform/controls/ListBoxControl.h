// The "ListBox" window class over CListBoxModel: the LB_ messages, LBN_
// notifications with LBS_NOTIFY, selection by mouse and keys in the three
// modes, owner draw (fixed and variable heights, with the measure, compare
// and delete requests to the parent) and painting.
#pragma once

#include "ControlDefs.h"
#include "WindowScrollBars.h"
#include "ListBoxModel.h"

#include <string>
#include <vector>

class CListBoxControl {
public:
    static constexpr const wchar_t* kClassName = L"ListBox";
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CListBoxControl(HWND hWnd) : m_hWnd(hWnd) {}

    // A combo box's list: owner requests go to the combo's parent as the
    // combo's, notifications to the combo. A popup list also tracks the
    // pointer while dropped and reports the end of the choice to the combo
    // with this registered message (wParam TRUE: chosen, FALSE: cancelled).
    static void AttachToCombo(HWND hList, HWND hCombo);
    static UINT CloseUpMessage();
    // The folder relative LB_DIR paths start from: wParam FALSE answers it
    // (a const wchar_t*), TRUE sets it from lParam. DlgDirList uses it in
    // place of changing the process's working folder.
    static UINT DirBaseMessage();

private:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    bool HandleDropped(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    HWND OwnerWindow() const;
    UINT OwnerCtlType() const;
    UINT OwnerCtlId() const;
    DWORD Style() const;
    bool OwnerDraw() const;
    bool HasStrings() const;
    bool NoData() const; // LBS_NODATA with LBS_OWNERDRAWFIXED: items are counted, not kept
    LRESULT Dir(UINT attrs, const wchar_t* spec);
    void ScrollHorz(UINT code, int thumb);
    void MoveCaretTo(int index); // where a WM_CHARTOITEM answer points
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
    void UpdateColumns(); // rows per column from the height, for LBS_MULTICOLUMN
    int IntegralHeight(int cy) const; // a window height that shows whole items

    HWND m_hWnd;
    HWND m_hCombo = nullptr;
    CListBoxModel m_model;
    HFONT m_font = nullptr;
    bool m_bFocus = false;
    bool m_bTracking = false;
    CListBoxModel::Snapshot m_selAtDown{};
    std::vector<INT> m_tabs;
    int m_horzExtent = 0;
    int m_xScroll = 0; // one-column lists wider than the window (LB_SETHORIZONTALEXTENT)
    std::wstring m_dirBase;
    int m_columnWidth = 0;
    bool m_bScrollBar = false; // made with WS_VSCROLL: the bar comes and goes with the need
    bool m_bHScrollBar = false;
};
