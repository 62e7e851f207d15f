// The container of Gantt items and their links: the base writes and reads a
// whole chart, removes items with notifications to its owner and finds
// items by their data; derived containers keep the items.
#pragma once

#include "Afx.h"
#include "Array.h"

class CVizoGanttConnection;
class CVizoGanttItem;
class CWnd;

// The record the owner gets with DOVO_NM_GANTT_STORAGECHANGED (LPARAM);
// it lives during the call only.
struct VIZO_GANTT_STORAGE_CHANGE {
    enum : DWORD { ItemsRemoving = 2, ItemsRemoved = 3, ItemsChanged = 4 };
    DWORD dwAction;
    int nFirst;
    int nLast;
    CVizoGanttItem* pItem; // NULL for ranges
    DWORD dwExtra;
    DWORD dwReserved;
};

class CVizoGanttItemStorageBase : public CObject {
    DECLARE_DYNCREATE(CVizoGanttItemStorageBase)
public:
    ~CVizoGanttItemStorageBase() override = default;

    void Serialize(CArchive& ar) override;

    virtual POSITION GetFirstItemPosition() const { return nullptr; }
    virtual CVizoGanttItem* GetNextItem(POSITION& pos) const { (void)pos; return nullptr; }
    virtual int IndexOf(const CVizoGanttItem* pItem) const { (void)pItem; return -1; }
    virtual CVizoGanttItem* GetItem(int nIndex) const { (void)nIndex; return nullptr; }
    virtual int GetCount() const { return 0; }
    virtual void GetConnections(CArray<CVizoGanttConnection*>& ar) const { ar.RemoveAll(); }
    virtual int RemoveItemConnections(CVizoGanttItem* pItem) { (void)pItem; return 0; }
    virtual CVizoGanttConnection* AddConnection(CVizoGanttItem* pSource, CVizoGanttItem* pTarget, int nType)
    {
        (void)pSource, (void)pTarget, (void)nType;
        return nullptr;
    }
    virtual CVizoGanttItem* FindItemByData(DWORD_PTR dwData) const;
    virtual void NotifyItemChanged(CVizoGanttItem* pItem, DWORD dwExtra);
    virtual void NotifyAllChanged(DWORD dwExtra);
    virtual void AddItem(CVizoGanttItem* pItem) { (void)pItem; }
    // Both detach only; the caller deletes.
    virtual void RemoveItem(CVizoGanttItem* pItem) { (void)pItem; }
    virtual void RemoveItemAt(int nIndex) { (void)nIndex; }

    void RemoveAllItems();
    void RemoveItems(int nFirst, int nLast);

    CWnd* m_pOwner = nullptr;

protected:
    void Notify(DWORD dwAction, int nFirst, int nLast, CVizoGanttItem* pItem, DWORD dwExtra);
};
