// What rows and items do with clicks, keys and hover: the base reactions
// that the grid's mouse and keyboard handlers call, and the texts the
// in-place tooltip shows.
#include "VizoGridCtrl.h"

#include "VizoGlobalData.h"

#include "ImageList.h"

// ---- rows ----

BOOL CVizoGridRow::OnClickValue(UINT nMessage, CPoint pt)
{
    for (CVizoGridItem* pItem : m_arItems)
        if (pItem->HitTest(pt) == CVizoGridCtrl::AreaItem)
            return pItem->OnClickValue(nMessage, pt);
    return FALSE;
}

BOOL CVizoGridRow::PushChar(UINT nChar)
{
    CVizoGridItem* pItem = m_pGrid ? m_pGrid->GetCurrentItem() : nullptr;
    if (!pItem || pItem->GetParentRow() != this)
        return FALSE;
    return pItem->PushChar(nChar);
}

CString CVizoGridRow::GetAccValue() const
{
    return m_bGroup ? GetName() : CString();
}

CRect CVizoGridRow::GetAccRect() const
{
    if (m_rect.IsRectEmpty() || !m_pGrid)
        return CRect();
    CRect r = GetNameRect(GetHierarchyLevel() * m_pGrid->GetHierarchyLevelOffset());
    if (m_pGrid->IsRowCheckBoxes() && HasCheckBox())
        r.left += m_pGrid->GetButtonSize();
    return r.left < r.right ? r : CRect();
}

// ---- items ----

BOOL CVizoGridItem::OnSetCursor() const
{
    if (m_bInEdit)
        return FALSE;
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return FALSE;
    if (pGrid->IsEditEnabled() && m_bEditable && (pGrid->GetCurrentItem() == this || pGrid->IsSingleClickEdit())) {
        // Numbers and texts: 16/32-bit integers, floats, doubles, strings,
        // and the unsigned and 64-bit integer types.
        const VARTYPE vt = m_value.Type();
        if ((vt >= VT_I2 && vt <= VT_R8) || vt == VT_BSTR || (vt >= VT_UI1 && vt <= VT_UINT)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
            return TRUE;
        }
    }
    if (IsHoverItem() && pGrid->CanShowItemCursor(const_cast<CVizoGridItem*>(this))) {
        ::SetCursor(VIZOGetGlobalData().GetHandCursor());
        return TRUE;
    }
    return FALSE;
}

CString CVizoGridItem::GetAccValue()
{
    return m_bTextCut ? CString(GetLabel()) : CString();
}

CRect CVizoGridItem::GetAccRect() const
{
    CRect r = GetRect();
    CVizoGridCtrl* pGrid = GetOwnerList();
    CImageList* pImages = pGrid ? pGrid->GetImageList() : nullptr;
    if (m_nImage >= 0 && pImages && pImages->GetSafeHandle()) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(pImages->GetSafeHandle(), &cx, &cy);
        if (r.left + cx < r.right)
            r.left += cx;
    }
    return r;
}
