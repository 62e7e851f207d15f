/*
 * Fills the solid brushes of a scroll bar, either with fixed greys or with shades worked out from
 * one base colour. Copying carries over the solid brushes and derives a missing pressed or
 * highlighted one from the button colour. The gradient brushes are emptied by a copy, so that
 * drawing makes them anew from the new colours.
 */
#include "VizoVisualScrollBarColorTheme.h"

namespace {

CVizoColor Lighter(CVizoColor c, double r)
{
    c.MakeLighter(r);
    return c;
}
CVizoColor Darker(CVizoColor c, double r)
{
    c.MakeDarker(r);
    return c;
}

} // namespace

CVizoVisualScrollBarColorTheme::CVizoVisualScrollBarColorTheme()
    : m_brFace(CVizoColor(RGB(245, 245, 245), 1.0)), m_brBorder(CVizoColor(RGB(128, 128, 128), 1.0)),
      m_brButton(CVizoColor(RGB(220, 220, 220), 1.0)), m_brButtonPressed(CVizoColor(RGB(169, 169, 169), 1.0)),
      m_brButtonHighlighted(CVizoColor(RGB(192, 192, 192), 1.0))
{
}

CVizoVisualScrollBarColorTheme::CVizoVisualScrollBarColorTheme(const CVizoColor& base)
    : CVizoVisualScrollBarColorTheme()
{
    // Pure black, whatever its alpha, keeps the default greys set by the delegated constructor.
    if (base.red == 0 && base.green == 0 && base.blue == 0)
        return;
    // Light bases are shaded darker and dark ones lighter, so border and buttons stand out from
    // the face. On a light base hover (0.02) lies between face and button (0.05).
    if (base.IsLight()) {
        m_brFace = CVizoBrush(base);
        m_brBorder = CVizoBrush(Darker(base, 0.3));
        m_brButton = CVizoBrush(Darker(base, 0.05));
        m_brButtonPressed = CVizoBrush(Darker(base, 0.3));
        m_brButtonHighlighted = CVizoBrush(Darker(base, 0.02));
    } else if (base.IsDark()) {
        m_brFace = CVizoBrush(base);
        m_brBorder = CVizoBrush(Lighter(base, 0.4));
        m_brButton = CVizoBrush(Lighter(base, 0.2));
        m_brButtonPressed = CVizoBrush(Lighter(base, 0.3));
        m_brButtonHighlighted = CVizoBrush(Lighter(base, 0.25));
    } else {
        // A mid-tone has room both ways: the face goes lighter, the border and pressed button
        // darker.
        m_brFace = CVizoBrush(Lighter(base, 0.15));
        m_brBorder = CVizoBrush(Darker(base, 0.2));
        m_brButton = CVizoBrush(Lighter(base, 0.03));
        m_brButtonPressed = CVizoBrush(Darker(base, 0.1));
        m_brButtonHighlighted = CVizoBrush(Lighter(base, 0.1));
    }
}

void CVizoVisualScrollBarColorTheme::CopyFrom(const CVizoVisualScrollBarColorTheme& src)
{
    // Copying onto itself would otherwise throw away gradients already built.
    if (&src == this)
        return;
    m_brFace.CopyFrom(src.m_brFace);
    m_brBorder.CopyFrom(src.m_brBorder);
    m_brButton.CopyFrom(src.m_brButton);
    m_brButtonPressed.CopyFrom(src.m_brButtonPressed);
    m_brButtonHighlighted.CopyFrom(src.m_brButtonHighlighted);
    // Read after m_brButton is copied, so that missing states follow the new button colour.
    const CVizoColor thumb = m_brButton.GetColor();
    if (m_brButtonPressed.IsEmpty() && !m_brButton.IsEmpty())
        m_brButtonPressed = CVizoBrush(thumb.IsDark() ? Lighter(thumb, 0.1) : Darker(thumb, 0.1));
    if (m_brButtonHighlighted.IsEmpty() && !m_brButton.IsEmpty())
        m_brButtonHighlighted = CVizoBrush(thumb.IsDark() ? Lighter(thumb, 0.2) : Darker(thumb, 0.2));
    // These were mixed from the previous solid brushes and would go on showing the old colours.
    m_brFaceGradient = CVizoBrush();
    m_brButtonGradient = CVizoBrush();
    m_brButtonPressedGradient = CVizoBrush();
    m_brButtonHighlightedGradient = CVizoBrush();
}
