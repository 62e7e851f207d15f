#include "VizoToolBoxEx.h"

IMPLEMENT_DYNCREATE(CVizoToolBoxEx, CVizoTasksPane)

CVizoToolBoxEx::CVizoToolBoxEx()
{
    for (int i : {0, 1, 2, 4, 5})
        m_anMetrics[i] = 0;
    m_bUseMetrics = FALSE;
    m_bAnimateGroups = TRUE;
}
