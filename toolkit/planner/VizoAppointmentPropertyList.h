// Values by id: how appointments and rules are copied, compared and how a
// changed occurrence is remembered. The list owns its properties.
#pragma once

#include "VizoAppointmentBaseProperty.h"

#include <map>

enum : DWORD {
    VIZO_APPOINTMENT_PROPERTY_DATE_START = 0,
    VIZO_APPOINTMENT_PROPERTY_DATE_FINISH = 1,
    VIZO_APPOINTMENT_PROPERTY_DESCRIPTION = 2,
    VIZO_APPOINTMENT_PROPERTY_CLR_BACKGROUND = 3,
    VIZO_APPOINTMENT_PROPERTY_CLR_DURATION = 4,
    VIZO_APPOINTMENT_PROPERTY_CLR_FOREGROUND = 5,
    VIZO_APPOINTMENT_PROPERTY_IMAGES = 6,
    VIZO_APPOINTMENT_PROPERTY_ALLDAY = 7,
};

class CVizoAppointmentPropertyList : public CObject {
    DECLARE_SERIAL(CVizoAppointmentPropertyList)
public:
    using Map = std::map<DWORD, CVizoAppointmentBaseProperty*>;

    CVizoAppointmentPropertyList() = default;
    CVizoAppointmentPropertyList(const CVizoAppointmentPropertyList&) = delete;
    CVizoAppointmentPropertyList& operator=(const CVizoAppointmentPropertyList&) = delete;
    ~CVizoAppointmentPropertyList() override { RemoveAll(); }

    // FALSE when the id is present: the caller keeps pProperty.
    BOOL Add(DWORD dwID, CVizoAppointmentBaseProperty* pProperty);
    BOOL PropertyExists(DWORD dwID) const { return m_Properties.count(dwID) != 0; }
    CVizoAppointmentBaseProperty* Get(DWORD dwID) const;
    // The slot of an id, made empty when absent.
    CVizoAppointmentBaseProperty*& operator[](DWORD dwID) { return m_Properties[dwID]; }
    int GetCount() const { return static_cast<int>(m_Properties.size()); }
    const Map& GetProperties() const { return m_Properties; }
    void RemoveAll();
    void CopyFrom(const CVizoAppointmentPropertyList& src);

    virtual BOOL IsEqual(const CVizoAppointmentPropertyList& other) const;
    virtual BOOL operator!=(const CVizoAppointmentPropertyList& other) const { return !IsEqual(other); }

    void Serialize(CArchive& ar) override;

    Map m_Properties;
};
