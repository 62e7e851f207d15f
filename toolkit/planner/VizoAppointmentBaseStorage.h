// What the planner control asks of a store of appointments.
//
// Ownership: a storage owns what it files (and deletes it on removal when it
// auto-deletes). It never deletes an object it did not file: an occurrence
// handed to Add becomes an exception of its series and Add reports it as
// absorbed, so the caller deletes it after use; occurrences returned by
// Query belong to the caller. An occurrence of a series it does not hold is
// filed as it is, and Query then returns the filed object: the planner
// control makes such an occurrence an appointment of its own before it
// files it.
#pragma once

#include "Afx.h"
#include "Array.h"
#include "OleDateTime.h"

class CVizoAppointment;

class CVizoAppointmentBaseStorage : public CObject {
    DECLARE_DYNAMIC(CVizoAppointmentBaseStorage)
public:
    ~CVizoAppointmentBaseStorage() override = default;

    // pbAbsorbed (optional) is set when the storage took the values but not
    // the object (an occurrence of a series it holds).
    virtual BOOL Add(CVizoAppointment* pApp, BOOL* pbAbsorbed = nullptr) = 0;
    virtual BOOL Update(CVizoAppointment* pApp, const COleDateTime& dtOld, BOOL bForceAdd) = 0;
    virtual BOOL Remove(CVizoAppointment* pApp) = 0;
    virtual BOOL RemoveAll() = 0;
    virtual void Query(CArray<CVizoAppointment*>& ar, const COleDateTime& dtFrom, const COleDateTime& dtTo) = 0;
    virtual void QueryAll(CArray<CVizoAppointment*>& ar) = 0;
    virtual BOOL IsEmpty() const = 0;
    virtual CVizoAppointment* GetRecurrence(DWORD dwRecurrenceID) const = 0;
    // Takes a filed appointment out without deleting it (dtOld: where it is
    // filed, the zero date for its start); FALSE when it is not filed here.
    virtual BOOL Detach(CVizoAppointment* pApp, const COleDateTime& dtOld) = 0;
    // The filing rules hold (tests call it after each change).
    virtual BOOL CheckInvariants() const { return TRUE; }
};
