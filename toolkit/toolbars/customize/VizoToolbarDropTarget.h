// A toolbar's drop target: it takes toolbar-button data only while the
// application is customising and passes the drag to its toolbar.
#pragma once

#include "OleDropTarget.h"

class CVizoToolBar;

class CVizoToolbarDropTarget : public COleDropTarget {
public:
    CVizoToolbarDropTarget() = default;
    ~CVizoToolbarDropTarget() override = default;

    // Registers the toolbar's window; FALSE when it has none.
    BOOL Register(CVizoToolBar* pOwner);
    CVizoToolBar* GetOwner() const { return m_pOwner; }

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

    // Customising, and the data carries a toolbar button.
    static BOOL AcceptsData(COleDataObject* pDataObject);

protected:
    CVizoToolBar* m_pOwner = nullptr;
};
