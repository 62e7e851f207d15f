// The tab window's drop target: dragging anything over a tab brings that
// tab to the front; toolbar buttons dragged while customising go to the
// window's drag hooks.
#pragma once

#include "OleDropTarget.h"

class CVizoBaseTabWnd;

class CVizoTabDropTarget : public COleDropTarget {
public:
    explicit CVizoTabDropTarget(CVizoBaseTabWnd* pOwner = nullptr) : m_pOwner(pOwner) {}
    BOOL Register(CVizoBaseTabWnd* pOwner);

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

private:
    CVizoBaseTabWnd* m_pOwner;
};
