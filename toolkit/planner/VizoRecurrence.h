// A series: one master appointment, its rule and the occurrences that were
// changed or deleted, keyed by occurrence date. Occurrences are made anew
// for each query and belong to the caller.
#pragma once

#include "Afx.h"
#include "Array.h"
#include "OleDateTime.h"
#include "VizoAppointmentPropertyList.h"

#include <map>

class CVizoAppointment;
class CVizoRecurrenceBaseRule;

struct XVizoRecurrenceException {
    BOOL m_bDeleted = FALSE;
    COleDateTime m_dtStart;
    COleDateTime m_dtFinish;
    CVizoAppointmentPropertyList m_Properties;
};

class CVizoRecurrence : public CObject {
    DECLARE_SERIAL(CVizoRecurrence)
public:
    CVizoRecurrence() = default;
    CVizoRecurrence(const CVizoRecurrence&) = delete;
    CVizoRecurrence& operator=(const CVizoRecurrence&) = delete;
    ~CVizoRecurrence() override;

    virtual void Query(CArray<CVizoAppointment*>& ar, const COleDateTime& dtFrom, const COleDateTime& dtTo) const;
    virtual CVizoAppointment* CreateClone(const COleDateTime& dtDate) const;

    void SetAppointment(CVizoAppointment* pAppointment) { m_pAppointment = pAppointment; }
    CVizoAppointment* GetAppointment() const { return m_pAppointment; }
    CVizoRecurrenceBaseRule* GetRule() const { return m_pRule; }
    // Keeps a copy; starts the exceptions afresh. FALSE (nothing changed)
    // for a NULL rule or one that cannot step.
    BOOL SetRule(const CVizoRecurrenceBaseRule* pRule);

    // FALSE (nothing recorded) for a date or times that are not usable.
    BOOL SetException(const COleDateTime& dtDate, const CVizoAppointmentPropertyList& props, BOOL bDeleted);
    XVizoRecurrenceException* GetException(const COleDateTime& dtDate) const;
    BOOL IsExceptionDate(const COleDateTime& dtDate) const { return GetException(dtDate) != nullptr; }
    void RemoveExceptions();
    int GetExceptionCount() const { return static_cast<int>(m_Exceptions.size()); }
    // Exception dates in order (serial day to record).
    const std::map<long, XVizoRecurrenceException*>& GetExceptions() const { return m_Exceptions; }

    void Serialize(CArchive& ar) override;

    CVizoAppointment* m_pAppointment = nullptr;
    CVizoRecurrenceBaseRule* m_pRule = nullptr;
    // Occurrence dates are midnights: keyed by their day.
    std::map<long, XVizoRecurrenceException*> m_Exceptions;
};
