// One storage per resource; operations go to the storage of the
// appointment's resource, or of the current one (0: all resources).
#pragma once

#include "VizoAppointmentBaseMultiStorage.h"

#include <map>

// Holds the storages by resource id and picks one for each call. It deletes a storage only if that
// resource was added with bAutoDelete.
class CVizoAppointmentMultiStorage : public CVizoAppointmentBaseMultiStorage {
    DECLARE_DYNCREATE(CVizoAppointmentMultiStorage)
public:
    // One registered resource. The record itself is always freed by the multi storage, whatever
    // m_bAutoDelete says.
    struct XResource {
        CVizoAppointmentBaseStorage* m_pStorage = nullptr;
        // May be null: AddResource insists on a storage but not on a description.
        CVizoAppointmentBaseResourceInfo* m_pDescription = nullptr;
        // Covers the storage and the description together.
        BOOL m_bAutoDelete = TRUE;
    };

    CVizoAppointmentMultiStorage() = default;
    // A copy would share the XResource pointers, and both destructors would delete them.
    CVizoAppointmentMultiStorage(const CVizoAppointmentMultiStorage&) = delete;
    CVizoAppointmentMultiStorage& operator=(const CVizoAppointmentMultiStorage&) = delete;
    ~CVizoAppointmentMultiStorage() override;

    BOOL Add(CVizoAppointment* pApp, BOOL* pbAbsorbed = nullptr) override;
    // With bForceAdd an appointment whose resource changed moves from the
    // storage that holds it.
    BOOL Update(CVizoAppointment* pApp, const COleDateTime& dtOld, BOOL bForceAdd) override;
    BOOL Remove(CVizoAppointment* pApp) override;
    BOOL RemoveAll() override;
    void Query(CArray<CVizoAppointment*>& ar, const COleDateTime& dtFrom, const COleDateTime& dtTo) override;
    void QueryAll(CArray<CVizoAppointment*>& ar) override;
    BOOL IsEmpty() const override;
    CVizoAppointment* GetRecurrence(DWORD dwRecurrenceID) const override;
    BOOL Detach(CVizoAppointment* pApp, const COleDateTime& dtOld) override;
    BOOL CheckInvariants() const override;

    BOOL AddResource(UINT nResourceID, CVizoAppointmentBaseStorage* pStorage,
                     CVizoAppointmentBaseResourceInfo* pDescription, BOOL bAutoDelete) override;
    BOOL RemoveResource(UINT nResourceID) override;
    CVizoAppointmentBaseStorage* GetResourceStorage(UINT nResourceID) const override;
    int GetResourceCount() const override { return static_cast<int>(m_Resources.size()); }
    void GetResourceIDs(CArray<UINT>& arIDs) const override;
    CVizoAppointmentBaseResourceInfo* GetResourceDescription(UINT nResourceID) const override;
    BOOL SetCurrentResourceID(UINT nResourceID) override;
    UINT GetCurrentResourceID() const override { return m_CurrentResourceID; }

    // AddResource keeps id 0, null records and null storages out; code that writes to the map
    // directly must do the same.
    std::map<UINT, XResource*> m_Resources;
    // Either 0 or a key of m_Resources.
    UINT m_CurrentResourceID = 0;

private:
    // The appointment's own resource id, or the current one if that is 0.
    UINT ResourceOf(const CVizoAppointment* pApp) const;
};
