// The control's side of a print job: which print object prints the current
// view, and handing it the platform's printing steps.
#include "VizoPlannerManagerCtrl.h"

#include "VizoAppointmentBaseMultiStorage.h"
#include "VizoPlannerPrint.h"
#include "VizoPlannerPrintDay.h"
#include "VizoPlannerPrintDual.h"
#include "VizoPlannerPrintMonth.h"
#include "VizoPlannerPrintWeek.h"

// Defined where VizoPlannerPrint.h is included, since delete needs the complete type to run the
// destructor.
void CVizoPlannerManagerCtrl::CPrinterDeleter::operator()(CVizoPlannerPrint* pPrinter) const
{
    delete pPrinter;
}

// Replaces any print object left from before, then lets the new one prepare pInfo. A usable pClass
// wins; otherwise the view type decides.
void CVizoPlannerManagerCtrl::CreatePrinter(CPrintInfo* pInfo, CRuntimeClass* pClass)
{
    // This check is also what makes the static_cast of the created object valid.
    if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CVizoPlannerPrint))) {
        switch (m_Type) {
        case VIZO_PLANNER_TYPE_WORK_WEEK:
        case VIZO_PLANNER_TYPE_WEEK:
        case VIZO_PLANNER_TYPE_WEEK_DAYS:
            pClass = RUNTIME_CLASS(CVizoPlannerPrintWeek);
            break;
        case VIZO_PLANNER_TYPE_MONTH:
            pClass = RUNTIME_CLASS(CVizoPlannerPrintMonth);
            break;
        default:
            // For the remaining types the number of days shown decides: 1 gives the day print, 3
            // gives the dual one.
            pClass = GetViewDuration() == 1 ? RUNTIME_CLASS(CVizoPlannerPrintDay) : RUNTIME_CLASS(CVizoPlannerPrintDual);
            break;
        }
    }
    // A class without a factory makes nothing; the old object goes either way.
    m_pPrinter.reset(static_cast<CVizoPlannerPrint*>(pClass->CreateObject()));
    if (m_pPrinter)
        m_pPrinter->OnPreparePrinting(pInfo);
}

void CVizoPlannerManagerCtrl::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CRuntimeClass* pClass)
{
    // The object from CreatePrinter is normally reused, so pClass matters only when there is none
    // yet.
    if (!m_pPrinter)
        CreatePrinter(pInfo, pClass);
    if (!m_pPrinter)
        return;
    // The storage is switched to the control's current resource while the print object begins,
    // then put back so that printing does not change its selection. The cast relies on
    // m_bMultiStorage being set only for a storage of that class.
    if (m_bMultiStorage && m_pAppsStorage != nullptr) {
        auto* pStorage = static_cast<CVizoAppointmentBaseMultiStorage*>(m_pAppsStorage);
        const UINT nOld = pStorage->GetCurrentResourceID();
        pStorage->SetCurrentResourceID(static_cast<UINT>(GetCurrentResourceID()));
        m_pPrinter->OnBeginPrinting(pDC, pInfo, this);
        pStorage->SetCurrentResourceID(nOld);
        return;
    }
    m_pPrinter->OnBeginPrinting(pDC, pInfo, this);
}

void CVizoPlannerManagerCtrl::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_pPrinter)
        m_pPrinter->OnPrint(pDC, pInfo);
}

void CVizoPlannerManagerCtrl::OnEndPrinting(CDC*, CPrintInfo*)
{
    // The print object goes first, so the layout is redone with m_pPrinter already empty.
    m_pPrinter.reset();
    AdjustLayout(TRUE);
}
