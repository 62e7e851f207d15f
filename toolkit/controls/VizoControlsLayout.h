// Dynamic layout of a resizable dialog's children: each anchored control
// remembers where it stood for a layout area of size zero and, per
// direction, by what percentage of the area's size it moves and grows.
#pragma once

#include "Afx.h"
#include "AfxWin.h"
#include "Rect.h"

#include <vector>

class CVizoControlsLayout : public CObject {
    DECLARE_DYNAMIC(CVizoControlsLayout)
public:
    enum MoveType { MoveNone = 0, MoveHorz = 1, MoveVert = 2, MoveBoth = 3 };
    enum SizeType { SizeNone = 0, SizeHorz = 1, SizeVert = 2, SizeBoth = 3 };

    CVizoControlsLayout() = default;
    ~CVizoControlsLayout() override = default;

    // Binds the layout; FALSE when the owner has no window.
    virtual BOOL Create(CWnd* pHostWnd) = 0;
    virtual BOOL Reserved(void* pArg) = 0;
    virtual void AdjustLayout() = 0;
    virtual void GetLayoutRect(CRect& rect);
    virtual void GetMinSize(CSize& size) const { size = CSize(m_nMinWidth, m_nMinHeight); }
    virtual void SetMinSize(const CSize& size)
    {
        m_nMinWidth = size.cx;
        m_nMinHeight = size.cy;
    }

    // FALSE for a window that is not a live descendant of the owner.
    BOOL AddAnchor(HWND hWnd, int nMoveType, int nSizeType, CPoint ptMoveRatio = CPoint(100, 100),
                   CPoint ptSizeRatio = CPoint(100, 100));
    CWnd* GetOwner() const { return m_pHostWnd; }

protected:
    virtual BOOL AnchorWindow(HWND hWnd, int nMoveType, int nSizeType, CPoint ptMoveRatio, CPoint ptSizeRatio) = 0;

    CWnd* m_pHostWnd = nullptr;
    int m_nReserved = 0;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
};

class CVizoStaticLayout : public CVizoControlsLayout {
    DECLARE_DYNCREATE(CVizoStaticLayout)
public:
    struct XWndItem {
        HWND m_hWnd = nullptr;
        double m_dblLeft = 0, m_dblTop = 0, m_dblWidth = 0, m_dblHeight = 0;
        int m_nMoveType = MoveNone;
        int m_nSizeType = SizeNone;
        int m_nMoveRatioX = 100, m_nMoveRatioY = 100;
        int m_nSizeRatioX = 100, m_nSizeRatioY = 100;
    };

    BOOL Create(CWnd* pHostWnd) override;
    BOOL Reserved(void*) override { return FALSE; }
    void AdjustLayout() override;

    // Anchors the owner's dialog item; FALSE without an owner window.
    BOOL AddAnchor(UINT nID, int nMoveType, int nSizeType, CPoint ptMoveRatio = CPoint(100, 100),
                   CPoint ptSizeRatio = CPoint(100, 100));
    using CVizoControlsLayout::AddAnchor;
    BOOL GetAnchor(HWND hWnd, XWndItem& item) const;

    virtual void CorrectItem(XWndItem& item) const;
    virtual BOOL InitItem(XWndItem& item);
    virtual void GetControlRect(const XWndItem& item, CRect& rect) const;
    virtual UINT GetItemRect(const XWndItem& item, CRect& rect);

protected:
    BOOL AnchorWindow(HWND hWnd, int nMoveType, int nSizeType, CPoint ptMoveRatio, CPoint ptSizeRatio) override;

    std::vector<XWndItem> m_lstWnd;
};
