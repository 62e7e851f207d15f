/*
 * Spreads appointments over one storage per resource id and forwards operations to the storage
 * concerned. Add, Update, Remove and Detach choose it by the appointment's own resource id, or by
 * the current one when it has none, while queries and RemoveAll go by the current id alone, 0
 * meaning all resources. Add and a forced Update write the id into the appointment before filing
 * it, which keeps the rule that CheckInvariants tests. A resource must be registered with
 * AddResource before anything can be filed under it.
 */
#include "VizoAppointmentMultiStorage.h"

#include "VizoAppointment.h"
#include "VizoAppointmentBaseResourceInfo.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoAppointmentBaseMultiStorage, CVizoAppointmentBaseStorage)
IMPLEMENT_DYNCREATE(CVizoAppointmentMultiStorage, CVizoAppointmentBaseMultiStorage)

CVizoAppointmentMultiStorage::~CVizoAppointmentMultiStorage()
{
    // The XResource record belongs to this object in any case; the storage and the description go
    // with it only if the resource was added with bAutoDelete.
    for (auto& [id, p] : m_Resources) {
        if (p->m_bAutoDelete) {
            delete p->m_pStorage;
            delete p->m_pDescription;
        }
        delete p;
    }
}

UINT CVizoAppointmentMultiStorage::ResourceOf(const CVizoAppointment* pApp) const
{
    // When both ids are 0 the result is 0, which AddResource refuses to register, so the callers
    // then find no storage and return FALSE.
    return pApp->GetResourceID() != 0 ? pApp->GetResourceID() : m_CurrentResourceID;
}

BOOL CVizoAppointmentMultiStorage::AddResource(UINT nResourceID, CVizoAppointmentBaseStorage* pStorage,
                                               CVizoAppointmentBaseResourceInfo* pDescription, BOOL bAutoDelete)
{
    // 0 is reserved for all resources, and a second storage under a used id would displace the
    // first. On FALSE nothing has been taken over and the caller still owns both pointers.
    if (nResourceID == 0 || pStorage == nullptr || m_Resources.count(nResourceID) != 0)
        return FALSE;
    auto* p = new XResource;
    p->m_pStorage = pStorage;
    p->m_pDescription = pDescription;
    p->m_bAutoDelete = bAutoDelete;
    m_Resources[nResourceID] = p;
    // The first resource becomes the current one: after adding 5 and then 3, queries cover
    // resource 5 alone until SetCurrentResourceID is called.
    if (m_Resources.size() == 1)
        m_CurrentResourceID = nResourceID;
    return TRUE;
}

BOOL CVizoAppointmentMultiStorage::RemoveResource(UINT nResourceID)
{
    auto it = m_Resources.find(nResourceID);
    if (it == m_Resources.end())
        return FALSE;
    XResource* p = it->second;
    // The record leaves the map before its objects are deleted, so no lookup can reach a freed
    // storage.
    m_Resources.erase(it);
    if (p->m_bAutoDelete) {
        delete p->m_pStorage;
        delete p->m_pDescription;
    }
    delete p;
    // The current id must be 0 or a registered one; after this reset, queries cover all the
    // remaining resources.
    if (m_CurrentResourceID == nResourceID)
        m_CurrentResourceID = 0;
    return TRUE;
}

CVizoAppointmentBaseStorage* CVizoAppointmentMultiStorage::GetResourceStorage(UINT nResourceID) const
{
    auto it = m_Resources.find(nResourceID);
    return it == m_Resources.end() ? nullptr : it->second->m_pStorage;
}

CVizoAppointmentBaseResourceInfo* CVizoAppointmentMultiStorage::GetResourceDescription(UINT nResourceID) const
{
    auto it = m_Resources.find(nResourceID);
    return it == m_Resources.end() ? nullptr : it->second->m_pDescription;
}

void CVizoAppointmentMultiStorage::GetResourceIDs(CArray<UINT>& arIDs) const
{
    // The caller's array is replaced, not extended.
    arIDs.RemoveAll();
    for (const auto& [id, p] : m_Resources)
        arIDs.Add(id);
    std::sort(arIDs.GetData(), arIDs.GetData() + arIDs.GetSize());
}

BOOL CVizoAppointmentMultiStorage::SetCurrentResourceID(UINT nResourceID)
{
    // 0 needs no lookup, since it selects all resources. An unknown id leaves the current one as
    // it was.
    if (nResourceID != 0 && m_Resources.count(nResourceID) == 0)
        return FALSE;
    m_CurrentResourceID = nResourceID;
    return TRUE;
}

BOOL CVizoAppointmentMultiStorage::Add(CVizoAppointment* pApp, BOOL* pbAbsorbed)
{
    if (pbAbsorbed != nullptr)
        *pbAbsorbed = FALSE;
    if (pApp == nullptr)
        return FALSE;
    const UINT nID = ResourceOf(pApp);
    CVizoAppointmentBaseStorage* pStorage = GetResourceStorage(nID);
    if (pStorage == nullptr)
        return FALSE;
    // An appointment without a resource takes the current one here; filed with 0 it would fail
    // CheckInvariants.
    pApp->SetResourceID(nID);
    return pStorage->Add(pApp, pbAbsorbed);
}

BOOL CVizoAppointmentMultiStorage::Update(CVizoAppointment* pApp, const COleDateTime& dtOld, BOOL bForceAdd)
{
    if (pApp == nullptr)
        return FALSE;
    const UINT nID = ResourceOf(pApp);
    CVizoAppointmentBaseStorage* pStorage = GetResourceStorage(nID);
    if (pStorage == nullptr)
        return FALSE;
    // A series master's storage answers an update whether it holds the
    // master or not, so a master that is not there has changed resource.
    const bool bMaster = pApp->IsRecurrence() && !pApp->IsRecurrenceClone();
    // Series ids are counted by each storage for itself, so another resource may hold a different
    // series under the same id. Comparing the pointer tells whether it is this master.
    const bool bHeld = !bMaster || pStorage->GetRecurrence(pApp->GetRecurrenceID()) == pApp;
    // FALSE is passed on purpose: a forced add here would file the appointment while another
    // storage may still hold it.
    if (bHeld && pStorage->Update(pApp, dtOld, FALSE))
        return TRUE;
    if (!bForceAdd)
        return FALSE;
    // Its resource changed: take it out of whichever storage holds it, so
    // that it is filed once (two storages would both delete it).
    CVizoAppointmentBaseStorage* pHolder = nullptr;
    UINT nHolder = 0;
    // For an appointment moved from resource 1 to 2, storage 2 does not know it, so the loop
    // detaches it from storage 1 by its old date and the code below files it in 2.
    for (auto& [id, p] : m_Resources)
        if (id != nID && p->m_pStorage->Detach(pApp, dtOld)) {
            pHolder = p->m_pStorage;
            nHolder = id;
            break;
        }
    pApp->SetResourceID(nID);
    if (pStorage->Add(pApp))
        return TRUE;
    // Refused: back where it was, so that it is not lost.
    if (pHolder != nullptr) {
        // The old id goes back first, so that the appointment again matches the storage that holds
        // it.
        pApp->SetResourceID(nHolder);
        pHolder->Add(pApp);
    }
    return FALSE;
}

BOOL CVizoAppointmentMultiStorage::Remove(CVizoAppointment* pApp)
{
    if (pApp == nullptr)
        return FALSE;
    CVizoAppointmentBaseStorage* pStorage = GetResourceStorage(ResourceOf(pApp));
    return pStorage != nullptr && pStorage->Remove(pApp);
}

BOOL CVizoAppointmentMultiStorage::Detach(CVizoAppointment* pApp, const COleDateTime& dtOld)
{
    if (pApp == nullptr)
        return FALSE;
    CVizoAppointmentBaseStorage* pStorage = GetResourceStorage(ResourceOf(pApp));
    return pStorage != nullptr && pStorage->Detach(pApp, dtOld);
}

BOOL CVizoAppointmentMultiStorage::RemoveAll()
{
    // Only the contents are removed; the resources stay registered.
    if (m_CurrentResourceID != 0) {
        CVizoAppointmentBaseStorage* pStorage = GetResourceStorage(m_CurrentResourceID);
        return pStorage != nullptr && pStorage->RemoveAll();
    }
    for (auto& [id, p] : m_Resources)
        p->m_pStorage->RemoveAll();
    return TRUE;
}

void CVizoAppointmentMultiStorage::Query(CArray<CVizoAppointment*>& ar, const COleDateTime& dtFrom,
                                         const COleDateTime& dtTo)
{
    if (m_CurrentResourceID != 0) {
        if (CVizoAppointmentBaseStorage* pStorage = GetResourceStorage(m_CurrentResourceID))
            pStorage->Query(ar, dtFrom, dtTo);
        return;
    }
    // A storage's Query may empty the array it is given, as CVizoAppointmentStorage does, so each
    // one fills a scratch array. Passing ar directly would leave just the last resource's
    // appointments. The result is grouped by ascending resource id.
    CArray<CVizoAppointment*> arOne;
    for (auto& [id, p] : m_Resources) {
        arOne.RemoveAll();
        p->m_pStorage->Query(arOne, dtFrom, dtTo);
        ar.Append(arOne);
    }
}

void CVizoAppointmentMultiStorage::QueryAll(CArray<CVizoAppointment*>& ar)
{
    if (m_CurrentResourceID != 0) {
        if (CVizoAppointmentBaseStorage* pStorage = GetResourceStorage(m_CurrentResourceID))
            pStorage->QueryAll(ar);
        return;
    }
    CArray<CVizoAppointment*> arOne;
    for (auto& [id, p] : m_Resources) {
        arOne.RemoveAll();
        p->m_pStorage->QueryAll(arOne);
        ar.Append(arOne);
    }
}

BOOL CVizoAppointmentMultiStorage::IsEmpty() const
{
    if (m_CurrentResourceID != 0) {
        CVizoAppointmentBaseStorage* pStorage = GetResourceStorage(m_CurrentResourceID);
        return pStorage != nullptr && pStorage->IsEmpty();
    }
    return m_Resources.empty();
}

CVizoAppointment* CVizoAppointmentMultiStorage::GetRecurrence(DWORD dwRecurrenceID) const
{
    // The same series id can occur in several storages, so the current resource decides which one
    // is meant.
    CVizoAppointmentBaseStorage* pStorage = GetResourceStorage(m_CurrentResourceID);
    return pStorage != nullptr ? pStorage->GetRecurrence(dwRecurrenceID) : nullptr;
}

BOOL CVizoAppointmentMultiStorage::CheckInvariants() const
{
    if (m_CurrentResourceID != 0 && m_Resources.count(m_CurrentResourceID) == 0)
        return FALSE;
    CArray<CVizoAppointment*> ar;
    for (const auto& [id, p] : m_Resources) {
        if (id == 0 || p == nullptr || p->m_pStorage == nullptr || !p->m_pStorage->CheckInvariants())
            return FALSE;
        // Everything filed belongs to the resource that holds it.
        ar.RemoveAll();
        // QueryAll also returns the series masters, so their resource ids are checked as well.
        p->m_pStorage->QueryAll(ar);
        for (INT_PTR i = 0; i < ar.GetSize(); ++i)
            if (ar[i]->GetResourceID() != id)
                return FALSE;
    }
    return TRUE;
}
