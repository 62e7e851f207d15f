// COleDropTarget: a window that accepts drops. Register ties it to a window
// (a window property, so it goes with the window); the drag loop of this
// process finds it under the pointer and calls the overridables with client
// coordinates of that window.
#pragma once

#include "CmdTarget.h"
#include "Point.h"
#include "WinUser.h"

class COleDataObject;
class CWnd;

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;

    BOOL Register(CWnd* pWnd);
    void Revoke();
    HWND GetRegisteredWindow() const { return m_hWnd; }

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1 lets OnDrop do it.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // DROPEFFECT_SCROLL set: the window scrolled, OnDragOver is skipped.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    // The registered target of hWnd or of its nearest parent; the window it
    // is registered for in *phWnd.
    static COleDropTarget* FindTarget(HWND hWnd, HWND* phWnd);

    // Scrolling while dragging: the band inside a window's edges that
    // scrolls, the rest before the first step and between steps (ms; the
    // drag loop polls a resting pointer at least this often).
    static constexpr int nScrollInset = 11;
    static constexpr UINT nScrollDelay = 50;
    static constexpr UINT nScrollInterval = 50;

private:
    HWND m_hWnd = nullptr;
};
