// The drop target of windows that take planner appointments (the month
// calendar): it forwards enter, over, leave and drop to its owner.
#pragma once

#include "OleDropTarget.h"

class CVizoPlannerDropTargetOwner {
public:
    virtual ~CVizoPlannerDropTargetOwner() = default;
    virtual DROPEFFECT OnDragEnter(COleDataObject* pData, DWORD dwKeyState, CPoint point) = 0;
    virtual DROPEFFECT OnDragOver(COleDataObject* pData, DWORD dwKeyState, CPoint point) = 0;
    virtual void OnDragLeave() = 0;
    virtual BOOL OnDrop(COleDataObject* pData, DROPEFFECT effect, CPoint point) = 0;
};

class CVizoPlannerDropTarget : public COleDropTarget {
public:
    explicit CVizoPlannerDropTarget(CVizoPlannerDropTargetOwner* pOwner = nullptr) : m_pOwner(pOwner) {}
    void SetOwner(CVizoPlannerDropTargetOwner* pOwner) { m_pOwner = pOwner; }

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        return m_pOwner ? m_pOwner->OnDragEnter(pData, dwKeyState, point) : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        return m_pOwner ? m_pOwner->OnDragOver(pData, dwKeyState, point) : DROPEFFECT_NONE;
    }
    void OnDragLeave(CWnd*) override
    {
        if (m_pOwner)
            m_pOwner->OnDragLeave();
    }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT effect, CPoint point) override
    {
        return m_pOwner ? m_pOwner->OnDrop(pData, effect, point) : FALSE;
    }

private:
    CVizoPlannerDropTargetOwner* m_pOwner;
};
