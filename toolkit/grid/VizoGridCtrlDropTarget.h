// The grid's drop target: passes each call of the drag loop to the grid
// operation of the same name.
#pragma once

#include "OleDropTarget.h"

class CVizoGridCtrl;

class CVizoGridCtrlDropTarget : public COleDropTarget {
public:
    explicit CVizoGridCtrlDropTarget(CVizoGridCtrl* pGrid) : m_pGrid(pGrid) {}

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    // The default effect when the grid's drop succeeds, else DROPEFFECT_NONE.
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

private:
    CVizoGridCtrl* m_pGrid;
};
