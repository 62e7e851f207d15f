// An appointment's pieces by date: the rectangles of consecutive days on one
// row join into one piece; the map owns the draw structures.
#pragma once

#include "OleDateTime.h"
#include "VizoAppointmentDrawStruct.h"

#include <vector>

// Pieces stay in the order they were added. Their draw structures live on the heap, so a pointer
// from Find survives later Add calls, until RemoveAll.
class CVizoAppointmentDSMap {
public:
    struct XDateInterval {
        COleDateTime m_dtStart;
        COleDateTime m_dtFinish;
        CVizoAppointmentDrawStruct* m_pDS = nullptr;
    };

    CVizoAppointmentDSMap() = default;
    // A copy would share the raw draw structure pointers and delete them twice.
    CVizoAppointmentDSMap(const CVizoAppointmentDSMap&) = delete;
    CVizoAppointmentDSMap& operator=(const CVizoAppointmentDSMap&) = delete;
    virtual ~CVizoAppointmentDSMap() { RemoveAll(); }

    virtual void Add(const COleDateTime& date, const CRect& rect);
    CVizoAppointmentDrawStruct* Find(const COleDateTime& date) const;
    int GetCount() const { return static_cast<int>(m_arIntervals.size()); }
    // A bad index throws, a negative one included. A later Add may move the interval, so the
    // reference should not be kept.
    const XDateInterval& GetInterval(int nIndex) const { return m_arIntervals.at(static_cast<size_t>(nIndex)); }
    CVizoAppointmentDrawStruct* GetFromPoint(const CPoint& point) const;
    BOOL IsPointInside(const CPoint& point) const { return GetFromPoint(point) != nullptr; }
    BOOL IsPointInEditHitTest(const CPoint& point) const;
    CRect GetVisibleRect(BOOL bFirst) const;
    void RemoveAll();

    // When FALSE, each date not yet covered gets a piece of its own.
    BOOL m_bConcatenate = TRUE;

protected:
    virtual CVizoAppointmentDrawStruct* CreateDrawStruct() const { return new CVizoAppointmentDrawStruct; }

    std::vector<XDateInterval> m_arIntervals;
};
