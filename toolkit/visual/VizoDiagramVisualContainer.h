// The container of a diagram: gives items and connectors ids, resolves
// connector anchors to positions, keeps both sides of every link in step,
// drags connector ends in edit mode and runs an item's in-place editor.
#pragma once

#include "VizoDiagramConnector.h"
#include "VizoVisualContainer.h"

#include <map>
#include <string>

// What "DOVO_DIAGRAM_ITEM_CHANGED" points at: each notification carries a
// copy of its own.
struct VIZO_DIAGRAM_ITEM_CHANGED_INFO {
    CVizoDiagramVisualObject* pItem = nullptr;
    CVizoDiagramItemID id;
    int nTextPart = 0;
    int nReserved = 0;
};

class CVizoDiagramVisualContainer : public CVizoVisualContainer {
    DECLARE_DYNCREATE(CVizoDiagramVisualContainer)
public:
    explicit CVizoDiagramVisualContainer(CWnd* pWndOwner = nullptr);
    ~CVizoDiagramVisualContainer() override;

    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    BOOL OnMouseDblClick(int nButton, const CVizoPoint& pt) override;
    void OnMouseMove(const CVizoPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnMouseWheel(const CVizoPoint& pt, short zDelta) override;
    void OnCancelMode() override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void RemoveAll() override;
    void RemoveSelected() override;
    void OnRemoveObject(CVizoBaseVisualObject* pObject) override;
    void OnAddObject(CVizoBaseVisualObject* pObject) override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;

    // An item of a kind the description names but does not know; none here.
    virtual CVizoDiagramVisualObject* CreateCustomObject(const CString& strName) { return nullptr; }
    virtual void UpdateItemLink(const CVizoDiagramAnchorPoint& anchor, const CVizoDiagramItemID& idConnector,
                                BOOL bAdd);
    virtual void DetachConnectorEnds(const CVizoDiagramItemID& idItem, const CVizoDiagramItemID& idConnector);
    virtual BOOL BeginEditItemText(CVizoDiagramVisualObject* pItem, const CVizoPoint& pt);
    virtual BOOL EndEditItemText(BOOL bApply);
    virtual BOOL IsEditCommitKey(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual BOOL OnEditKeyMessage(const MSG* pMsg);
    virtual void OnItemTextChanged(CVizoDiagramVisualObject* pItem, int nTextPart);
    virtual void OnItemPosSizeChanged(CVizoDiagramVisualObject* pItem, const CRect& rectOld);
    virtual void MoveTrackedAnchors(const CVizoPoint& pt);

    CVizoDiagramItemID AddItem(CVizoDiagramVisualObject* pItem, BOOL bAutoDestroy = TRUE);
    CVizoDiagramItemID AddConnector(CVizoDiagramConnector* pConnector, BOOL bAutoDestroy = TRUE);
    CVizoDiagramVisualObject* FindItem(const CVizoDiagramItemID& id) const;
    CVizoDiagramConnector* FindConnector(const CVizoDiagramItemID& id) const;
    CVizoPoint GetAnchorPointPosition(const CVizoDiagramAnchorPoint& anchor, BOOL bTracking = FALSE) const;
    BOOL IsAnchorItemSelected(const CVizoDiagramAnchorPoint& anchor) const;
    int HitTestConnectorAnchor(const CVizoPoint& pt, CVizoDiagramAnchorPoint& anchor,
                               CVizoDiagramConnector*& pConnector) const;
    // Options: 0x1 skip selected objects, 0x2 skip connectors (null: 0x2).
    CVizoDiagramAnchorPoint HitTestItemPort(const CVizoPoint& pt, const DWORD* pdwOptions = nullptr) const;
    CVizoDiagramItemID GenerateItemID(BOOL bConnector);
    void UpdateConnectors(const std::vector<CVizoDiagramItemID>& lstIds, BOOL bRedraw);
    void RemoveAllConnectors(BOOL bCompact);
    void RemoveNullEntries();

    void EnableInPlaceEditOnDblClick(BOOL bEnable = TRUE) { m_bInPlaceEditOnDblClick = bEnable; }
    BOOL IsInPlaceEditOnDblClick() const { return m_bInPlaceEditOnDblClick; }
    CVizoDiagramVisualObject* GetEditedItem() const { return m_pEditedItem; }
    BOOL IsDraggingAnchors() const { return m_bDraggingAnchors; }
    const VIZO_DIAGRAM_ITEM_CHANGED_INFO& GetItemChangedInfo() const { return m_ItemChanged; }
    const CVizoBrush& GetAttachedHandleFillBrush() const { return m_brAttachedFill; }
    const CVizoBrush& GetAttachedHandleOutlineBrush() const { return m_brAttachedOutline; }
    int GetLastID() const { return m_nLastID; }

    // The container's own checks, then: empty when the tables match the
    // list and both sides of every link agree; else what is broken.
    std::string CheckInvariants() const;

protected:
    std::map<int, CVizoDiagramVisualObject*> m_mapItems;
    std::map<int, CVizoDiagramConnector*> m_mapConnectors;
    int m_nLastID = 0;
    VIZO_DIAGRAM_ITEM_CHANGED_INFO m_ItemChanged;
    BOOL m_bDraggingAnchors = FALSE;
    BOOL m_bInPlaceEditOnDblClick = FALSE;
    CVizoDiagramVisualObject* m_pEditedItem = nullptr;
    CVizoBrush m_brAttachedFill;
    CVizoBrush m_brAttachedOutline;
    BOOL m_bUpdatingConnectors = FALSE;
};
