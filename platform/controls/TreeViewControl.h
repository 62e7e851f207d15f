// The "SysTreeView32" window class over CTreeViewModel: items with
// buttons and lines, images, state images and check boxes (TVS_CHECKBOXES:
// 1 unchecked, 2 checked), callback texts, images and child counts
// (TVN_GETDISPINFO), expansion with TVN_ITEMEXPANDING/ITEMEXPANDED,
// selection with TVN_SELCHANGING/SELCHANGED, drop highlight, hit tests and
// item rectangles, label editing, custom draw, label tips and double
// buffering (TVS_EX_DOUBLEBUFFER).
#pragma once

#include "TreeListSupport.h"
#include "TreeViewModel.h"

class CTreeViewControl {
public:
    static constexpr const wchar_t* kClassName = WC_TREEVIEWW;
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CTreeViewControl(HWND hWnd);
    ~CTreeViewControl();

    CTreeViewModel& Model() { return m_model; }

private:
    using Node = CTreeViewModel::Node;

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    int ItemHeight() const;
    int Indent() const { return m_indent; }
    int PageRows() const;
    int Level(const Node* n) const; // columns of indent before the button
    // Pieces of a shown row, client coordinates; false when not shown.
    bool RowRect(Node* n, RECT* rc);
    bool TextRect(Node* n, RECT* rc);
    int ContentLeft(const Node* n) const; // x where the state image / icon start
    UINT HitTest(POINT pt, Node** hit);

    std::wstring Text(const Node& n) const;
    int ImageOf(const Node& n, bool selected) const;
    bool HasButton(const Node& n) const;

    bool Expand(Node* n, UINT code, bool byUser);
    bool Select(Node* n, UINT action, UINT how);
    // TVS_SINGLEEXPAND after a user's selection: the old branch closes, the
    // new item opens, as the owner's TVN_SINGLEEXPAND answer allows.
    void SingleExpand(HTREEITEM hOld, HTREEITEM hNew, UINT how);
    // TVM_CREATEDRAGIMAGE: the item's image and label in a new image list.
    HIMAGELIST CreateDragImage(Node* n);
    void EnsureVisible(Node* n);
    void UpdateScroll();   // sets the bars now
    void ScrollLater();    // once, after the changes of this burst
    void ScrollRows(int rows);
    void InvalidateNode(Node* n);
    void Invalidate() { if (m_redraw) InvalidateRect(m_hWnd, nullptr, TRUE); }

    void Paint(HDC hdc);
    void PaintRow(HDC hdc, Node* n, int y, DWORD cdFlags);
    void Click(POINT pt, bool dbl, bool right);
    void Key(UINT vk);
    bool EditLabel(Node* n);
    void TrackLabelTip(POINT pt);
    void EnsureCheckImages();
    bool Delete(HTREEITEM h);
    void FillItem(const Node& n, TVITEMW& item) const;

    HWND m_hWnd;
    CTreeViewModel m_model;
    HFONT m_font = nullptr;
    HIMAGELIST m_normal = nullptr, m_state = nullptr, m_ownChecks = nullptr;
    COLORREF m_bk = static_cast<COLORREF>(-1), m_text = static_cast<COLORREF>(-1), m_line = CLR_DEFAULT;
    COLORREF m_insertColor = 0;
    int m_indent = 19;
    int m_itemHeight = 0; // 0: from the font
    int m_scrollX = 0;
    DWORD m_ex = 0;
    bool m_focus = false;
    bool m_redraw = true;
    bool m_scrollPending = false;
    Node* m_insertMark = nullptr;
    Node* m_editNode = nullptr;
    tlc::CLabelEditor m_editor;
    tlc::CLabelTip m_tip;
    tlc::CPaintBuffer m_buffer;
    tlc::CTypeAhead m_typeAhead;
    Node* m_tipNode = nullptr;
    POINT m_press{-1, -1};
    Node* m_pressNode = nullptr;
    bool m_dragSent = false;
    bool m_deleting = false; // TVN_DELETEITEM is being sent
};
