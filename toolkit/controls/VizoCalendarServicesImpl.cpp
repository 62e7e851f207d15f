#include "VizoCalendarServicesImpl.h"

#include "VizoCalendar.h"
#include "VizoCalendarServices.h"
#include "VizoDateTimeCtrl.h"

namespace {

// The calendar side of the wheel routing: a date-time control or a
// calendar with its drop-down (or month list) on screen takes the wheel.
class CVizoCalendarServicesImpl : public CVizoCalendarServices {
public:
    BOOL IsCalendar(CWnd* pWnd) override
    {
        return pWnd != nullptr && (pWnd->IsKindOf(RUNTIME_CLASS(CVizoCalendar)) ||
                                   dynamic_cast<CVizoDateTimeCtrl*>(pWnd) != nullptr);
    }
    BOOL IsPopupOpen(CWnd* pWnd) override
    {
        if (auto* pDateTime = dynamic_cast<CVizoDateTimeCtrl*>(pWnd)) {
            CVizoCalendar* pPopup = pDateTime->GetCalendar();
            return pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd());
        }
        auto* pCalendar = DYNAMIC_DOWNCAST(CVizoCalendar, pWnd);
        return pCalendar != nullptr && pCalendar->GetMonthPicker() != nullptr &&
               ::IsWindow(pCalendar->GetMonthPicker());
    }
};

} // namespace

void VIZORegisterCalendarServices()
{
    static CVizoCalendarServicesImpl s_services;
    VizoCalendarNeighbour::Register(&s_services);
}
