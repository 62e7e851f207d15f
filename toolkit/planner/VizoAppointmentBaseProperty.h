// One value an appointment or a rule exchanges by id (a property list entry).
#pragma once

#include "Afx.h"

class CVizoAppointmentBaseProperty : public CObject {
    DECLARE_SERIAL(CVizoAppointmentBaseProperty)
public:
    ~CVizoAppointmentBaseProperty() override = default;

    virtual BOOL IsValid() const { return FALSE; }
    virtual void CopyFrom(const CVizoAppointmentBaseProperty& src) { (void)src; }
    virtual BOOL IsEqual(const CVizoAppointmentBaseProperty* pOther) const { return pOther == this; }
    virtual BOOL operator!=(const CVizoAppointmentBaseProperty* pOther) const { return !IsEqual(pOther); }
};
