/*
 * Filters OLE drag calls and hands those that pass to the owning toolbar. Enter, over and drop
 * each repeat the AcceptsData test, so nothing is remembered between calls; a refused drag reports
 * DROPEFFECT_NONE.
 */
#include "VizoToolbarDropTarget.h"

#include "OleDataObject.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

BOOL CVizoToolbarDropTarget::Register(CVizoToolBar* pOwner)
{
    // The owner is stored even if registration then fails; a null owner makes the handlers refuse
    // drags.
    m_pOwner = pOwner;
    return pOwner != nullptr && COleDropTarget::Register(pOwner);
}

BOOL CVizoToolbarDropTarget::AcceptsData(COleDataObject* pDataObject)
{
    if (!CVizoToolBar::IsCustomizeMode() || pDataObject == nullptr)
        return FALSE;
    // A format of 0 means there is none to look for, so the data is refused.
    const UINT cfButton = CVizoToolbarButton::GetDragFormat();
    return cfButton != 0 && pDataObject->IsDataAvailable(cfButton);
}

DROPEFFECT CVizoToolbarDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                               CPoint point)
{
    if (m_pOwner == nullptr || !AcceptsData(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragEnter(pDataObject, dwKeyState, point);
}

DROPEFFECT CVizoToolbarDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                              CPoint point)
{
    if (m_pOwner == nullptr || !AcceptsData(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CVizoToolbarDropTarget::OnDropEx(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                            DROPEFFECT /*dropList*/, CPoint point)
{
    if (m_pOwner == nullptr || !AcceptsData(pDataObject))
        return DROPEFFECT_NONE;
    // The source learns the proposed effect only if the toolbar took the drop.
    return m_pOwner->OnDrop(pDataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}

void CVizoToolbarDropTarget::OnDragLeave(CWnd* /*pWnd*/)
{
    // No data object arrives here, so leaving is passed on unfiltered.
    if (m_pOwner != nullptr)
        m_pOwner->OnDragLeave();
}
