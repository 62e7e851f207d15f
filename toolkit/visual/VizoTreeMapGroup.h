// A group of a tree map: owns its children, kept in descending order of
// value, and lays them out by a balanced split or slice-and-dice.
#pragma once

#include "VizoBaseTreeMapNode.h"
#include "VizoTextFormat.h"

#include <vector>

class CVizoTreeMapGroup : public CVizoBaseTreeMapNode {
    DECLARE_DYNAMIC(CVizoTreeMapGroup)
public:
    CVizoTreeMapGroup();
    CVizoTreeMapGroup(const CVizoBrush& brFill, const CString& strLabel, const CVizoColor& clrText = CVizoColor(),
                      const CVizoTextFormat* pTextFormat = nullptr, DWORD_PTR dwUserData = 0);
    ~CVizoTreeMapGroup() override;

    void AddChild(CVizoBaseTreeMapNode* pNode);
    void RemoveAll();
    const std::vector<CVizoBaseTreeMapNode*>& GetChildren() const { return m_arChildren; }
    const CVizoBrush& GetTextBrush() const { return m_brText; }
    void SetTextBrush(const CVizoBrush& br) { m_brText = br; }
    const CVizoTextFormat& GetTextFormat() const { return m_tf; }
    void SetTextFormat(const CVizoTextFormat& tf)
    {
        m_tf.CopyFrom(tf);
        ++m_nFormatGeneration;
    }
    const CVizoRect& GetCaptionRect() const { return m_rectCaption; }
    const CVizoBrush& GetCaptionFillBrush() const { return m_brCaptionFill; }
    void SetKeepChildrenColors(BOOL b) { m_bKeepChildrenColors = b; }
    BOOL IsKeepChildrenColors() const { return m_bKeepChildrenColors; }
    // The margins in use: its own, else the nearest ancestor's, else none.
    CVizoSize GetEffectiveMargins() const;
    // Layout type of the map at the top (1 when none); depth below the root.
    int GetLayoutType() const;
    int GetDepth() const;
    // Draws text when it fits (or the format clips), with a shadow.
    // pOwner (the node the label belongs to) keeps the measurement.
    void DrawLabel(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect, const CVizoBrush& brush,
                   const CVizoTextFormat& tf, CVizoBaseTreeMapNode* pOwner = nullptr);

    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, const CVizoBrush& brBorder) override;
    void RecalcLayout(CVizoGraphicsManager* pGM) override;
    void OnScaleRatioChanged(double dblRatio) override;
    void SetRect(const CVizoRect& rect) override;
    CVizoBaseTreeMapNode* HitTest(const CVizoPoint& pt) override;

protected:
    // The label's height for the caption (the graphics manager's measure).
    virtual double MeasureLabelHeight(CVizoGraphicsManager* pGM);
    void Slice(int nFirst, int nLast, const CVizoRect& r, BOOL bHorizontal, CVizoGraphicsManager* pGM);
    void Split(int nFirst, int nLast, const CVizoRect& r, CVizoGraphicsManager* pGM);

    std::vector<CVizoBaseTreeMapNode*> m_arChildren;
    CVizoBrush m_brText;
    CVizoTextFormat m_tf;
    CVizoRect m_rectCaption;
    CVizoBrush m_brCaptionFill;
    BOOL m_bKeepChildrenColors = FALSE;
    // Kept, not made per label: thousands of labels share it.
    CVizoBrush m_brLabelShadow{CVizoColor(RGB(0, 0, 0), 1.0)};
    // One line's height in the labels' format, measured once a drawing:
    // a cell lower than that cannot show a one-line label (-1: not yet).
    double m_dblLineHeight = -1.0;
    // Grows whenever the labels' format changes.
    UINT m_nFormatGeneration = 1;
};
