/*
 * Keeps one text with its brush and format, and measures and draws it through a graphics manager.
 * Both GetTextSize and OnDraw get their sizes from Measure, which holds two recent results, so a
 * layout width and a drawing width can stay known side by side. Drawing works on a second format
 * copied from the text format, so code that changes m_TextFormat has to set m_bDrawFormatStale or
 * the old look stays on screen. An owner is optional: with one, the setters here mark it dirty.
 */
#include "VizoDiagramTextDataObject.h"

#include "VizoDiagramVisualObject.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoRect.h"

CVizoDiagramTextDataObject::CVizoDiagramTextDataObject(const CString& strText, const CVizoBrush& brush)
{
    SetTextAndBrush(strText, brush, FALSE);
}

CVizoDiagramTextDataObject::CVizoDiagramTextDataObject(const CString& strText, const CVizoColor& color)
{
    SetTextAndBrush(strText, CVizoBrush(color, 1.0), FALSE);
}

// The measurements and the drawing format are not taken over. They start at their defaults, and
// m_bDrawFormatStale starts as TRUE, so the first drawing of the copy builds its own format.
CVizoDiagramTextDataObject::CVizoDiagramTextDataObject(const CVizoDiagramTextDataObject& src)
    : CVizoVisualDataObject(src), m_strText(src.m_strText), m_brText(src.m_brText), m_TextFormat(src.m_TextFormat),
      m_szText(src.m_szText)
{
}


void CVizoDiagramTextDataObject::CopyFrom(const CVizoDiagramTextDataObject& src)
{
    if (&src == this)
        return;
    m_dblValue = src.m_dblValue;
    m_pOwner = src.m_pOwner;
    m_strText = src.m_strText;
    m_brText = src.m_brText;
    m_TextFormat = src.m_TextFormat;
    m_szText = src.m_szText;
    // The measurements can stay, because their key holds the text and the font values: entries for
    // the old content simply stop matching.
    m_bDrawFormatStale = TRUE;
}

void CVizoDiagramTextDataObject::SetTextValue(const CString& strText, BOOL bRedraw)
{
    m_strText = strText;
    if (m_pOwner) {
        m_pOwner->SetDirty(TRUE, FALSE);
        if (bRedraw)
            m_pOwner->Redraw();
    }
}

void CVizoDiagramTextDataObject::SetTextAndBrush(const CString& strText, const CVizoBrush& brush, BOOL bRedraw)
{
    m_strText = strText;
    m_brText = brush;
    EnsureDefaultFont();
    if (m_pOwner) {
        m_pOwner->SetDirty(TRUE, FALSE);
        if (bRedraw)
            m_pOwner->Redraw();
    }
}

void CVizoDiagramTextDataObject::SetTextAndBrush(const CString& strText, const CVizoColor& color, BOOL bRedraw)
{
    SetTextAndBrush(strText, CVizoBrush(color, 1.0), bRedraw);
}

void CVizoDiagramTextDataObject::SetTextFormat(const CVizoTextFormat& format)
{
    m_TextFormat = format;
    m_bDrawFormatStale = TRUE;
    if (m_pOwner)
        m_pOwner->SetDirty(TRUE, FALSE);
}

void CVizoDiagramTextDataObject::EnsureDefaultFont()
{
    // An empty font family stands for a format that was not set yet. A format with a family is
    // left as it is.
    if (m_TextFormat.GetFontFamily().IsEmpty())
        SetDefaultTextFormat();
}

void CVizoDiagramTextDataObject::SetDefaultTextFormat()
{
    LOGFONTW lf{};
    if (VIZOGetGlobalData().m_fontRegular.GetSafeHandle() && VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf))
        m_TextFormat.CreateFromLogFont(lf);
    else
        m_TextFormat.Create(L"Sans", 9.0f);
    m_TextFormat.SetTextAlignment(2);
    m_TextFormat.SetTextVerticalAlignment(2);
    m_bDrawFormatStale = TRUE;
}

void CVizoDiagramTextDataObject::ScaleFont(double dblRatio)
{
    m_TextFormat.Scale(dblRatio);
    m_bDrawFormatStale = TRUE;
}

CVizoSize CVizoDiagramTextDataObject::Measure(CVizoGraphicsManager* pGM, const CVizoTextFormat& format, double dblMaxWidth)
{
    // Off-screen managers register with their parent.
    const CVizoGraphicsManager* pRoot = pGM->GetParentManager() ? pGM->GetParentManager() : pGM;
    // The comparison uses the root, not pGM. Comparing with an off-screen manager itself would
    // empty both entries on every call made through it.
    if (m_MeasuredBy.GetOwner() != pRoot) {
        for (MeasureEntry& e : m_Measured)
            e = MeasureEntry();
        m_MeasuredBy.SetNative(pGM, &m_MeasuredBy);
    }
    const MeasureKey key{pGM, pGM->GetType(), pGM->GetDPIScale(), m_strText, format.GetFontFamily(),
                         format.GetFontSize(), format.GetFontWeight(), format.GetFontStyle(), format.IsWordWrap(),
                         dblMaxWidth};
    for (const MeasureEntry& e : m_Measured)
        if (e.key == key)
            return e.size;
    MeasureEntry& e = m_Measured[m_nNextMeasure];
    // Switches between the two slots: 1 - 0 gives 1 and 1 - 1 gives 0, so a new size replaces the
    // one that was stored earlier.
    m_nNextMeasure = 1 - m_nNextMeasure;
    e.key = key;
    e.size = pGM->GetTextSize(m_strText, format, dblMaxWidth);
    return e.size;
}

CVizoSize CVizoDiagramTextDataObject::GetTextSize(CVizoGraphicsManager* pGM, CVizoDiagramVisualObject* pOwner)
{
    EnsureDefaultFont();
    if (!pGM)
        return CVizoSize();
    if (!m_TextFormat.IsWordWrap())
        return Measure(pGM, m_TextFormat, 0.0);
    if (pOwner) {
        // Wrapping leaves out 4 units scaled by the owner's ratio: a rectangle 100 wide at ratio
        // 1.5 wraps at 100 - 6 = 94. If nothing is left, the text is measured below without
        // wrapping.
        const double width = pOwner->GetRect().Width() - 4 * pOwner->GetScaleRatio().cx;
        if (width > 0)
            return Measure(pGM, m_TextFormat, width);
    }
    CVizoTextFormat plain(m_TextFormat);
    plain.SetWordWrap(FALSE);
    return Measure(pGM, plain, 0.0);
}

void CVizoDiagramTextDataObject::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rect, DWORD)
{
    if (!pGM || rect.Width() == 0 || rect.Height() == 0 || m_strText.IsEmpty())
        return;
    EnsureDefaultFont();
    if (m_bDrawFormatStale) {
        m_DrawFormat = m_TextFormat;
        m_DrawFormat.SetClipText(TRUE);
        m_bDrawFormatStale = FALSE;
    }
    CVizoTextFormat& format = m_DrawFormat;
    // The format is kept between drawings and may still hold an alignment overridden below for an
    // earlier rectangle, so both are set back first.
    format.SetTextAlignment(m_TextFormat.GetTextAlignment());
    format.SetTextVerticalAlignment(m_TextFormat.GetTextVerticalAlignment());
    const CVizoSize size = Measure(pGM, format, rect.Width());
    // Too wide reads from its start; too high from its top.
    if (size.cx > rect.Width())
        format.SetTextAlignment(0);
    else if (size.cy > rect.Height())
        format.SetTextVerticalAlignment(0);
    pGM->DrawText(m_strText, rect, format, m_brText);
}
