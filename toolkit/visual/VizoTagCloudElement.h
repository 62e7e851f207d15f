// One tag of a tag cloud: its text, weight and colours, and the cell the
// cloud's layout gave it (all zero when it did not fit).
#pragma once

#include "VizoBrush.h"
#include "VizoColor.h"
#include "VizoRect.h"
#include "VizoSize.h"

class CVizoGraphicsManager;
class CVizoTagCloud;
class CVizoTextFormat;

class CVizoTagCloudElement : public CObject {
public:
    CVizoTagCloudElement(const CString& strText, double dblValue, const CVizoColor& clrText = CVizoColor(),
                         const CVizoBrush& brBackground = CVizoBrush(), const CVizoColor& clrBorder = CVizoColor());
    ~CVizoTagCloudElement() override = default;
    CVizoTagCloudElement(const CVizoTagCloudElement&) = delete;
    CVizoTagCloudElement& operator=(const CVizoTagCloudElement&) = delete;

    virtual void OnDraw(CVizoTagCloud* pCloud, CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, BOOL bPressed,
                        BOOL bHovered);
    BOOL IsFocused() const;

    CVizoTagCloud* GetOwner() const { return m_pOwner; }
    double GetValue() const { return m_dblValue; }
    int GetWeightIndex() const { return m_nWeightIndex; }
    const CString& GetText() const { return m_strText; }
    const CVizoRect& GetRect() const { return m_rect; }
    double GetTextHeight() const { return m_dblTextHeight; }
    void SetHighlightedTextColor(const CVizoColor& clr) { m_clrHighlightedText = clr; }
    const CVizoColor& GetTextColor() const { return m_clrText; }
    const CVizoColor& GetHighlightedTextColor() const { return m_clrHighlightedText; }
    const CVizoBrush& GetBackgroundBrush() const { return m_brBackground; }
    const CVizoColor& GetBorderColor() const { return m_clrBorder; }

protected:
    friend class CVizoTagCloud;

    CVizoTagCloud* m_pOwner = nullptr;
    double m_dblValue = 0.0;
    int m_nWeightIndex = -1;
    CString m_strText;
    CVizoColor m_clrText;
    CVizoColor m_clrHighlightedText;
    CVizoBrush m_brBackground;
    CVizoColor m_clrBorder;
    CVizoRect m_rect;
    double m_dblTextHeight = 0.0;
    // The text's size as last measured, and in what: weight index, manager
    // kind and the cloud's formats (a relayout that changes none of them
    // measures nothing again).
    CVizoSize m_sizeMeasured;
    int m_nMeasuredWeight = -1;
    int m_nMeasuredKind = -1;
    UINT m_nMeasuredFormats = 0;
};
