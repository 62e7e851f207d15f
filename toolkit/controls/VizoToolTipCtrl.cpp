#include "VizoToolTipCtrl.h"

IMPLEMENT_DYNCREATE(CVizoToolTipCtrl, CToolTipCtrl)

CVizoToolTipCtrl::CVizoToolTipCtrl(const CVizoToolTipParams* pParams)
{
    SetParams(pParams);
}

void CVizoToolTipCtrl::SetParams(const CVizoToolTipParams* pParams)
{
    m_Params = pParams ? *pParams : CVizoToolTipParams();
}
