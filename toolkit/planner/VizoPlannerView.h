// The planner control and its views, as far as the visual manager reads
// them: the background colours, the drawing style and the kinds of view.
#pragma once

#include "Afx.h"
#include "Wnd.h"

class CVizoPlannerManagerCtrl : public CWnd {
public:
    COLORREF m_clrBackground = 0xFF000000u; // 0xFF000000: none
    int m_nDrawingStyle = 0;
};

class CVizoPlannerView : public CObject {
    DECLARE_DYNAMIC(CVizoPlannerView)
public:
    explicit CVizoPlannerView(CVizoPlannerManagerCtrl* pPlanner = nullptr) : m_pPlanner(pPlanner) {}
    CVizoPlannerManagerCtrl* GetPlanner() const { return m_pPlanner; }

    CVizoPlannerManagerCtrl* m_pPlanner;
    COLORREF m_clrBackground = 0xFF000000u; // 0xFF000000: none
};

class CVizoPlannerViewDay : public CVizoPlannerView {
    DECLARE_DYNAMIC(CVizoPlannerViewDay)
public:
    using CVizoPlannerView::CVizoPlannerView;
};

class CVizoPlannerViewWorkWeek : public CVizoPlannerViewDay {
    DECLARE_DYNAMIC(CVizoPlannerViewWorkWeek)
public:
    using CVizoPlannerViewDay::CVizoPlannerViewDay;
};

class CVizoPlannerViewMulti : public CVizoPlannerViewDay {
    DECLARE_DYNAMIC(CVizoPlannerViewMulti)
public:
    using CVizoPlannerViewDay::CVizoPlannerViewDay;
};

class CVizoPlannerViewSchedule : public CVizoPlannerViewDay {
    DECLARE_DYNAMIC(CVizoPlannerViewSchedule)
public:
    using CVizoPlannerViewDay::CVizoPlannerViewDay;
};

class CVizoPlannerViewWeek : public CVizoPlannerView {
    DECLARE_DYNAMIC(CVizoPlannerViewWeek)
public:
    using CVizoPlannerView::CVizoPlannerView;
};

class CVizoPlannerViewMonth : public CVizoPlannerView {
    DECLARE_DYNAMIC(CVizoPlannerViewMonth)
public:
    using CVizoPlannerView::CVizoPlannerView;
};
