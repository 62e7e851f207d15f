// The standard storage: appointments filed by the year and day of their
// start, a sorted index of those that run past their start day, and the
// masters of series by series id.
#pragma once

#include "VizoAppointmentBaseStorage.h"

#include <map>
#include <vector>

class CVizoAppointmentStorage : public CVizoAppointmentBaseStorage {
    DECLARE_DYNCREATE(CVizoAppointmentStorage)
public:
    CVizoAppointmentStorage() = default;
    CVizoAppointmentStorage(const CVizoAppointmentStorage&) = delete;
    CVizoAppointmentStorage& operator=(const CVizoAppointmentStorage&) = delete;
    ~CVizoAppointmentStorage() override;

    BOOL Add(CVizoAppointment* pApp, BOOL* pbAbsorbed = nullptr) override;
    BOOL Update(CVizoAppointment* pApp, const COleDateTime& dtOld, BOOL bForceAdd) override;
    BOOL Remove(CVizoAppointment* pApp) override;
    BOOL RemoveAll() override;
    void Query(CArray<CVizoAppointment*>& ar, const COleDateTime& dtFrom, const COleDateTime& dtTo) override;
    void QueryAll(CArray<CVizoAppointment*>& ar) override;
    BOOL IsEmpty() const override { return m_Years.empty(); }
    CVizoAppointment* GetRecurrence(DWORD dwRecurrenceID) const override;
    BOOL Detach(CVizoAppointment* pApp, const COleDateTime& dtOld) override;
    BOOL CheckInvariants() const override;

    virtual BOOL AddRecurrence(CVizoAppointment* pApp, BOOL* pbAbsorbed = nullptr);
    virtual BOOL UpdateRecurrence(CVizoAppointment* pApp, const COleDateTime& dtOld);
    virtual BOOL RemoveRecurrence(CVizoAppointment* pApp);
    virtual BOOL RemoveAllRecurrence();

    DWORD GetLastRecurrenceID() const { return m_dwRecurrenceID; }
    const std::vector<CVizoAppointment*>* GetDayList(int nYear, int nDayOfYear) const;

    // Switched off only while Update re-files.
    BOOL m_bAutoDelete = TRUE;
    // Year of the start, then its day of year, then that day's appointments
    // in start time order.
    std::map<int, std::map<int, std::vector<CVizoAppointment*>>> m_Years;
    // Appointments whose start and finish fall on different days, in the
    // planner's order (mode 1).
    std::vector<CVizoAppointment*> m_arMultiDay;
    DWORD m_dwRecurrenceID = 0;
    std::map<DWORD, CVizoAppointment*> m_Recurrences;

private:
    void File(CVizoAppointment* pApp);
    BOOL Unfile(CVizoAppointment* pApp, const COleDateTime& dtFiled);
};
