// A property holding one VARIANT: text, date, span (R8), boolean or integer.
#pragma once

#include "VizoAppointmentBaseProperty.h"

#include "OleDateTime.h"
#include "Variant.h"

class CVizoAppointmentProperty : public CVizoAppointmentBaseProperty {
    DECLARE_SERIAL(CVizoAppointmentProperty)
public:
    CVizoAppointmentProperty() = default;
    explicit CVizoAppointmentProperty(const CString& str);
    explicit CVizoAppointmentProperty(const COleDateTime& dt);
    explicit CVizoAppointmentProperty(const COleDateTimeSpan& span);
    // BOOL and int are one type here: a flag is made from bool.
    explicit CVizoAppointmentProperty(bool bValue);
    explicit CVizoAppointmentProperty(int nValue);
    explicit CVizoAppointmentProperty(DWORD dwValue) : CVizoAppointmentProperty(static_cast<int>(dwValue)) {}

    BOOL IsValid() const override { return m_varValue.vt != VT_EMPTY; }
    void CopyFrom(const CVizoAppointmentBaseProperty& src) override;
    BOOL IsEqual(const CVizoAppointmentBaseProperty* pOther) const override;
    void Serialize(CArchive& ar) override;

    VARTYPE GetVarType() const { return m_varValue.vt; }
    // Conversions other than the direct one throw COleException.
    CString GetString() const;
    COleDateTime GetDate() const;
    COleDateTimeSpan GetSpan() const;
    BOOL GetBool() const;
    int GetInt() const;

    // Whether a value read from outside has one of the kinds made above.
    static BOOL IsKnownType(VARTYPE vt);

    COleVariant m_varValue;
};
