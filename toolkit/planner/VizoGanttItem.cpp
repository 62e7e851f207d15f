#include "VizoGanttItem.h"
#include "VizoGanttConnection.h"
#include "VizoGanttItemStorageBase.h"
#include "VizoPlannerArchive.h"

#include "Archive.h"
#include "VizoRegisteredMessages.h"
#include "Wnd.h"

#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CVizoGanttItem, CObject, 1)
IMPLEMENT_DYNCREATE(CVizoGanttItemStorageBase, CObject)

CVizoGanttItem::CVizoGanttItem()
    : m_dtStart(COleDateTime::GetCurrentTime()), m_dtFinish(m_dtStart + COleDateTimeSpan(1, 0, 0, 0))
{
}

void CVizoGanttItem::NotifyChanged()
{
    if (m_pStorage != nullptr)
        m_pStorage->NotifyItemChanged(this, 0);
}

void CVizoGanttItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteStringData(CStringW(m_strName));
        ar << m_dtStart << m_dtFinish << m_dblValue << m_nValue6 << m_nValue1 << m_nValue2 << m_nValue4;
        ar.WriteStringData(CStringW(m_strDetails));
        ar << m_clrPrimary << m_clrSecondary << m_nValue5 << m_nValue7 << static_cast<DWORD>(m_dwData);
        return;
    }
    CStringW str;
    ar.ReadStringData(str);
    m_strName = str;
    ar >> m_dtStart >> m_dtFinish >> m_dblValue >> m_nValue6 >> m_nValue1 >> m_nValue2 >> m_nValue4;
    ar.ReadStringData(str);
    m_strDetails = str;
    DWORD dwData = 0;
    ar >> m_clrPrimary >> m_clrSecondary >> m_nValue5 >> m_nValue7 >> dwData;
    m_dwData = dwData;
}

void CVizoGanttItemStorageBase::Notify(DWORD dwAction, int nFirst, int nLast, CVizoGanttItem* pItem, DWORD dwExtra)
{
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr)
        return;
    VIZO_GANTT_STORAGE_CHANGE change = {dwAction, nFirst, nLast, pItem, dwExtra, 0};
    // Sent and waited for: the record lives on this stack.
    ::SendMessage(m_pOwner->GetSafeHwnd(), VIZOMSG_DOVO_NM_GANTT_STORAGECHANGED, 0,
                  reinterpret_cast<LPARAM>(&change));
}

void CVizoGanttItemStorageBase::NotifyItemChanged(CVizoGanttItem* pItem, DWORD dwExtra)
{
    const int n = IndexOf(pItem);
    Notify(VIZO_GANTT_STORAGE_CHANGE::ItemsChanged, n, n, pItem, dwExtra);
}

void CVizoGanttItemStorageBase::NotifyAllChanged(DWORD dwExtra)
{
    if (GetCount() > 0)
        Notify(VIZO_GANTT_STORAGE_CHANGE::ItemsChanged, 0, GetCount() - 1, nullptr, dwExtra);
}

CVizoGanttItem* CVizoGanttItemStorageBase::FindItemByData(DWORD_PTR dwData) const
{
    POSITION pos = GetFirstItemPosition();
    while (pos != nullptr) {
        CVizoGanttItem* p = GetNextItem(pos);
        if (p != nullptr && p->m_dwData == dwData)
            return p;
    }
    return nullptr;
}

void CVizoGanttItemStorageBase::RemoveAllItems()
{
    if (GetCount() > 0)
        RemoveItems(0, GetCount() - 1);
}

void CVizoGanttItemStorageBase::RemoveItems(int nFirst, int nLast)
{
    if (nFirst < 0 || nLast < nFirst || nLast >= GetCount())
        return;
    int nConnections = 0;
    if (nFirst == nLast) {
        CVizoGanttItem* p = GetItem(nFirst);
        Notify(VIZO_GANTT_STORAGE_CHANGE::ItemsRemoving, nFirst, nLast, p, 0);
        nConnections += RemoveItemConnections(p);
        RemoveItem(p);
        Notify(VIZO_GANTT_STORAGE_CHANGE::ItemsRemoved, nFirst, nLast, p, 0);
        delete p;
    } else {
        Notify(VIZO_GANTT_STORAGE_CHANGE::ItemsRemoving, nFirst, nLast, nullptr, 0);
        std::vector<CVizoGanttItem*> removed;
        for (int i = nLast; i >= nFirst; --i) {
            CVizoGanttItem* p = GetItem(i);
            removed.push_back(p);
            nConnections += RemoveItemConnections(p);
            RemoveItemAt(i);
        }
        Notify(VIZO_GANTT_STORAGE_CHANGE::ItemsRemoved, nFirst, nLast, nullptr, 0);
        for (CVizoGanttItem* p : removed)
            delete p;
    }
    if (nConnections > 0)
        NotifyAllChanged(0);
}

void CVizoGanttItemStorageBase::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const int nCount = GetCount();
        ar << nCount;
        int nWritten = 0;
        POSITION pos = GetFirstItemPosition();
        for (; pos != nullptr && nWritten < nCount; ++nWritten)
            ar << static_cast<const CObject*>(GetNextItem(pos));
        // The walk ended early: the count still promises objects.
        for (; nWritten < nCount; ++nWritten)
            ar << static_cast<const CObject*>(nullptr);
        CArray<CVizoGanttConnection*> connections;
        GetConnections(connections);
        ar << static_cast<int>(connections.GetSize());
        for (INT_PTR i = 0; i < connections.GetSize(); ++i) {
            const CVizoGanttConnection* c = connections[i];
            ar << IndexOf(c->m_pSourceItem) << IndexOf(c->m_pDestItem) << c->m_nType << 0;
        }
        return;
    }
    RemoveAllItems();
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(static_cast<ULONGLONG>(nCount), 2);
    for (int i = 0; i < nCount; ++i) {
        std::unique_ptr<CVizoGanttItem> p(VIZO_READ_OWNED(ar, CVizoGanttItem));
        if (!p)
            continue;
        p->m_pStorage = this;
        AddItem(p.release());
    }
    int nConnections = 0;
    ar >> nConnections;
    if (nConnections < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(static_cast<ULONGLONG>(nConnections), 16);
    for (int i = 0; i < nConnections; ++i) {
        int nSource = 0, nTarget = 0, nType = 0, nReserved = 0;
        ar >> nSource >> nTarget >> nType >> nReserved;
        if (nSource >= 0 && nTarget >= 0 && nSource < GetCount() && nTarget < GetCount() && nSource != nTarget)
            AddConnection(GetItem(nSource), GetItem(nTarget), nType);
    }
    NotifyAllChanged(static_cast<DWORD>(-1));
}
