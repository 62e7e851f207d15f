// One named colour set of a visual container: frame and background brushes
// and the colours of both scroll bars. Held by value in the container.
#pragma once

#include "VizoBrush.h"
#include "VizoVisualScrollBarColorTheme.h"

class CVizoVisualContainerColorTheme {
public:
    CVizoVisualContainerColorTheme() : m_ScrollBarColorTheme(CVizoColor()) {}
    virtual ~CVizoVisualContainerColorTheme() = default;
    CVizoVisualContainerColorTheme(const CVizoVisualContainerColorTheme& other)
        : m_ScrollBarColorTheme(CVizoColor())
    {
        CopyFrom(other);
    }
    CVizoVisualContainerColorTheme& operator=(const CVizoVisualContainerColorTheme& other)
    {
        CopyFrom(other);
        return *this;
    }

    virtual void CopyFrom(const CVizoVisualContainerColorTheme& src)
    {
        if (&src == this)
            return;
        m_brOutline.CopyFrom(src.m_brOutline);
        m_brFill.CopyFrom(src.m_brFill);
        m_ScrollBarColorTheme.CopyFrom(src.m_ScrollBarColorTheme);
    }

    CVizoBrush m_brOutline;
    CVizoBrush m_brFill;
    CVizoVisualScrollBarColorTheme m_ScrollBarColorTheme;
};
