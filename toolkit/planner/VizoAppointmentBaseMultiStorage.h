// A storage interface with one storage per resource.
#pragma once

#include "VizoAppointmentBaseStorage.h"

class CVizoAppointmentBaseResourceInfo;

// It inherits the single-storage interface, so it can be passed wherever one storage is expected,
// while resources are told apart by a UINT id. Everything declared here is pure virtual: a
// concrete class has to supply all of it.
class CVizoAppointmentBaseMultiStorage : public CVizoAppointmentBaseStorage {
    DECLARE_DYNAMIC(CVizoAppointmentBaseMultiStorage)
public:
    virtual BOOL AddResource(UINT nResourceID, CVizoAppointmentBaseStorage* pStorage,
                             CVizoAppointmentBaseResourceInfo* pDescription, BOOL bAutoDelete) = 0;
    virtual BOOL RemoveResource(UINT nResourceID) = 0;
    virtual CVizoAppointmentBaseStorage* GetResourceStorage(UINT nResourceID) const = 0;
    virtual int GetResourceCount() const = 0;
    virtual void GetResourceIDs(CArray<UINT>& arIDs) const = 0;
    virtual CVizoAppointmentBaseResourceInfo* GetResourceDescription(UINT nResourceID) const = 0;
    // The BOOL result lets an implementation refuse an id.
    virtual BOOL SetCurrentResourceID(UINT nResourceID) = 0;
    virtual UINT GetCurrentResourceID() const = 0;
};
