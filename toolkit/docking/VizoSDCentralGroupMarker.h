// One of the five markers of the central group (4 left, 5 right, 6 top,
// 7 bottom, 8 centre), drawn into the group window.
#pragma once

#include "VizoSmartDockingMarker.h"

class CVizoSDCentralGroup;

class CVizoSDCentralGroupMarker : public CVizoSmartDockingMarker {
    DECLARE_DYNCREATE(CVizoSDCentralGroupMarker)
public:
    CVizoSDCentralGroupMarker() = default;
    ~CVizoSDCentralGroupMarker() override;

    // The group window shows it: these do nothing.
    void Create(int /*nMarker*/, CWnd* /*pwndOwner*/) override {}
    void Destroy() override {}
    void Show(BOOL /*bShow*/ = TRUE) override {}
    void AdjustPos(CRect /*rcHost*/) override {}

    void Highlight(BOOL bHiLite = TRUE) override;
    BOOL IsPtIn(CPoint point) const override;

    virtual void CreateInGroup(int nMarker, CVizoSDCentralGroup* pCentralGroup);
    virtual void DestroyShape();
    virtual void DrawInGroup(CDC& dc, BOOL bAlpha);

    void Enable(BOOL bEnable) { m_bEnabled = bEnable; }
    BOOL IsEnabled() const { return m_bEnabled; }
    CPoint GetOffset() const { return CPoint(m_nOffsetX, m_nOffsetY); }

protected:
    CVizoSDCentralGroup* m_pCentralGroup = nullptr;
    COLORREF m_clrPen = static_cast<COLORREF>(-1);
    COLORREF m_clrPenHighlight = RGB(65, 112, 202);
    COLORREF m_clrFrame = static_cast<COLORREF>(-1);
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    BOOL m_bEnabled = TRUE;
};
