// A hierarchy of values drawn as nested rectangles whose areas follow the
// values. The map owns one root group whose children are the top-level
// groups; a click on a node is posted to the owner window.
#pragma once

#include "VizoBaseVisualObject.h"
#include "VizoTreeMapGroup.h"
#include "VizoTreeMapNode.h"

class CVizoTreeMap : public CVizoBaseVisualObject {
    DECLARE_DYNCREATE(CVizoTreeMap)
public:
    enum : int { LayoutSliceAndDice = 0, LayoutSquarified = 1 };

    CVizoTreeMap();
    ~CVizoTreeMap() override = default;

    void AddGroup(CVizoTreeMapGroup* pGroup);
    void SetBorderBrush(const CVizoBrush& brush);
    void SetGroupMargin(const CVizoSize& size);
    void SetLayoutType(int nType);
    CVizoBaseTreeMapNode* HitTestNode(const CVizoPoint& pt);
    // Lays out at once; drawing calls it when dirty.
    void RecalcLayout(CVizoGraphicsManager* pGM) { m_Root.RecalcLayout(pGM); }

    CVizoTreeMapGroup& GetRoot() { return m_Root; }
    const CVizoBrush& GetBorderBrush() const { return m_brBorder; }
    int GetLayoutType() const { return m_nLayoutType; }
    CVizoBaseTreeMapNode* GetPressedNode() const { return m_pPressed; }
    // Empty when every child points to its group and children stay in
    // descending order; else what is wrong.
    CString CheckInvariants() const;

    void SetRect(const CVizoRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    void OnMouseLeave() override { m_pPressed = nullptr; }
    void OnCancelMode() override { m_pPressed = nullptr; }
    BOOL OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr) override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;

    virtual void OnClickNode(CVizoBaseTreeMapNode* pNode);

protected:
    CVizoTreeMapGroup m_Root;
    CVizoBrush m_brBorder;
    int m_nLayoutType = LayoutSquarified;
    CVizoBaseTreeMapNode* m_pPressed = nullptr;
};
