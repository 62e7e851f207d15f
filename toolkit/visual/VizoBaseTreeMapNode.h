// A node of a tree map: a leaf's value, or a group's sum of its children's
// positive values, with its label, fill and the rectangle the layout gave it.
#pragma once

#include "VizoBrush.h"
#include "VizoRect.h"
#include "VizoSize.h"

class CVizoGraphicsManager;
class CVizoTreeMap;
class CVizoTreeMapGroup;

class CVizoBaseTreeMapNode : public CObject {
    DECLARE_DYNAMIC(CVizoBaseTreeMapNode)
public:
    explicit CVizoBaseTreeMapNode(DWORD_PTR dwUserData = 0) : m_dwUserData(dwUserData) {}
    ~CVizoBaseTreeMapNode() override = default;
    CVizoBaseTreeMapNode(const CVizoBaseTreeMapNode&) = delete;
    CVizoBaseTreeMapNode& operator=(const CVizoBaseTreeMapNode&) = delete;

    virtual void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, const CVizoBrush& brBorder) = 0;
    virtual void RecalcLayout(CVizoGraphicsManager* pGM) {}
    virtual void OnScaleRatioChanged(double dblRatio) {}
    virtual void SetRect(const CVizoRect& rect) { m_rect = rect; }
    virtual CVizoBaseTreeMapNode* HitTest(const CVizoPoint& pt);

    double GetValue() const { return m_dblValue; }
    const CString& GetLabel() const { return m_strLabel; }
    void SetLabel(const CString& s)
    {
        m_strLabel = s;
        m_nLabelKind = -1;
    }
    DWORD_PTR GetUserData() const { return m_dwUserData; }
    const CVizoRect& GetRect() const { return m_rect; }
    CVizoTreeMapGroup* GetParentGroup() const { return m_pParent; }
    const CVizoBrush& GetFillBrush() const { return m_brFill; }
    void SetFillBrush(const CVizoBrush& br) { m_brFill = br; }
    const CVizoSize& GetMargins() const { return m_sizeMargins; }
    void SetMargins(const CVizoSize& size) { m_sizeMargins = size; }

protected:
    friend class CVizoTreeMapGroup;
    friend class CVizoTreeMap;

    double m_dblValue = 0.0;
    CString m_strLabel;
    DWORD_PTR m_dwUserData = 0;
    CVizoRect m_rect;
    CVizoTreeMapGroup* m_pParent = nullptr;
    CVizoTreeMap* m_pOwner = nullptr;
    CVizoBrush m_brFill;
    // -1, -1: inherit from the nearest ancestor that has its own.
    CVizoSize m_sizeMargins{-1.0, -1.0};
    // The label's size as last measured, and in what (manager kind and the
    // generation of the format): repaints measure nothing again.
    CVizoSize m_sizeLabel;
    int m_nLabelKind = -1;
    UINT m_nLabelFormat = 0;
};
