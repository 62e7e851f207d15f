// The colours of a visual scroll bar: five solid brushes and four gradient
// brushes that the gradient styles make on first use.
#pragma once

#include "VizoBrush.h"
#include "VizoColor.h"

class CVizoVisualScrollBarColorTheme {
public:
    CVizoVisualScrollBarColorTheme();
    explicit CVizoVisualScrollBarColorTheme(const CVizoColor& colorBase);
    virtual ~CVizoVisualScrollBarColorTheme() = default;
    CVizoVisualScrollBarColorTheme(const CVizoVisualScrollBarColorTheme& other) { CopyFrom(other); }
    CVizoVisualScrollBarColorTheme& operator=(const CVizoVisualScrollBarColorTheme& other)
    {
        CopyFrom(other);
        return *this;
    }

    virtual void CopyFrom(const CVizoVisualScrollBarColorTheme& src);

    CVizoBrush m_brFace;
    CVizoBrush m_brBorder;
    CVizoBrush m_brButton;
    CVizoBrush m_brButtonPressed;
    CVizoBrush m_brButtonHighlighted;
    CVizoBrush m_brFaceGradient;
    CVizoBrush m_brButtonGradient;
    CVizoBrush m_brButtonPressedGradient;
    CVizoBrush m_brButtonHighlightedGradient;
};
