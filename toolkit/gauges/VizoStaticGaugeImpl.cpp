#include "VizoStaticGaugeImpl.h"

IMPLEMENT_DYNAMIC(CVizoStaticGaugeImpl, CVizoGaugeImpl)

void CVizoStaticGaugeImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoGaugeImpl::CopyFrom(src);
    if (const auto* p = dynamic_cast<const CVizoStaticGaugeImpl*>(&src)) {
        m_dwDrawLayer = p->m_dwDrawLayer;
        m_nColorThemes = p->m_nColorThemes;
    }
}

BOOL CVizoStaticGaugeImpl::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    if (nButton == 0 && m_bIsInteractive) {
        m_bIsPressed = TRUE;
        return TRUE;
    }
    return CVizoGaugeImpl::OnMouseDown(nButton, pt);
}

void CVizoStaticGaugeImpl::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    if (nButton == 0 && m_bIsInteractive && m_bIsPressed) {
        m_bIsPressed = FALSE;
        FireValueChangedEvent(pt);
        return;
    }
    CVizoGaugeImpl::OnMouseUp(nButton, pt);
}

BOOL CVizoStaticGaugeImpl::SetColorTheme(int nTheme, BOOL bRedraw)
{
    if (nTheme < 0 || nTheme >= m_nColorThemes)
        return FALSE;
    m_nColorTheme = nTheme;
    if (bRedraw)
        Redraw();
    return TRUE;
}

int CVizoStaticGaugeImpl::AddColorTheme(int)
{
    // The first added theme sits beside the one made from the current colours.
    m_nColorThemes = m_nColorThemes == 0 ? 2 : m_nColorThemes + 1;
    return m_nColorThemes - 1;
}

BOOL CVizoStaticGaugeImpl::RemoveColorTheme(int nTheme)
{
    if (nTheme < 0 || nTheme >= m_nColorThemes || nTheme == m_nColorTheme)
        return FALSE;
    if (nTheme < m_nColorTheme)
        --m_nColorTheme;
    --m_nColorThemes;
    return TRUE;
}

void CVizoStaticGaugeImpl::SetColorThemeCount(int nCount)
{
    if (nCount > 0)
        m_nColorThemes = nCount;
}
