#include "VizoGridColorItem.h"

#include "VizoGridCtrl.h"

#include <cstdio>

IMPLEMENT_SERIAL(CVizoGridColorItem, CVizoGridItem, VERSIONABLE_SCHEMA | 1)

CVizoGridColorItem::CVizoGridColorItem(COLORREF clr, DWORD_PTR dwData) : CVizoGridItem(COleVariant(static_cast<LONG>(-1)), dwData)
{
    m_dwFlags = FlagVCenter | FlagDropDown;
    SetColor(clr);
}

void CVizoGridColorItem::SetColor(COLORREF clr)
{
    m_clrColor = clr;
    if (m_varValue.vt == VT_BOOL) {
        m_varValue.boolVal = clr != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        m_varValue.Clear();
        m_varValue.vt = VT_I4;
        m_varValue.lVal = static_cast<LONG>(clr);
    }
    m_bLabelDirty = TRUE;
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (pGrid && pGrid->GetSafeHwnd() && !m_rect.IsRectEmpty()) {
        CRect r = m_rect;
        r.DeflateRect(0, 1);
        pGrid->InvalidateRect(r);
        pGrid->UpdateWindow();
    }
}

CString CVizoGridColorItem::FormatItem()
{
    if (m_clrColor == static_cast<COLORREF>(-1))
        return m_bShowAutoText ? m_strAutoColor : CString();
    wchar_t sz[8];
    std::swprintf(sz, 8, L"%02x%02x%02x", GetRValue(m_clrColor), GetGValue(m_clrColor), GetBValue(m_clrColor));
    return CString(sz);
}
