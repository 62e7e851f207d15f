#include "VizoGaugeImpl.h"

#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "VizoDrawingHelpers.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CVizoGaugeImpl, CVizoBaseVisualObject)

void CVizoGaugeImpl::FireValueChangedEvent(const CVizoPoint& pt)
{
    CWnd* pOwner = m_pWndOwner;
    if (!pOwner || !pOwner->GetSafeHwnd())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (gd.m_bEnableAccessibility && m_bIsInteractive) {
        gd.NotifyWinEvent(EVENT_OBJECT_STATECHANGE, pOwner->GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
        gd.NotifyWinEvent(EVENT_OBJECT_FOCUS, pOwner->GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
    }
    const auto coord = [](double v) { return static_cast<WORD>(VIZOTruncInt(v)); };
    const LPARAM lParam = MAKELPARAM(coord(pt.x), coord(pt.y));
    pOwner->PostMessage(VIZOMSG_DOVO_ON_GAUGE_CLICK, static_cast<WPARAM>(m_nID), lParam);
    CWnd* pNotify = pOwner->GetOwner();
    if (!pNotify)
        pNotify = pOwner->GetParent();
    if (pNotify && pNotify->GetSafeHwnd())
        pNotify->PostMessage(VIZOMSG_DOVO_ON_GAUGE_CLICK, static_cast<WPARAM>(m_nID), lParam);
}

HRESULT CVizoGaugeImpl::get_accSelection(VARIANT* pvarChildren)
{
    if (!pvarChildren)
        return E_INVALIDARG;
    VariantInit(pvarChildren);
    return S_OK;
}

void CVizoGaugeImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoBaseVisualObject::CopyFrom(src);
    if (const auto* p = dynamic_cast<const CVizoGaugeImpl*>(&src)) {
        m_strToolTip = p->m_strToolTip;
        m_strDescription = p->m_strDescription;
    }
}

BOOL CVizoGaugeImpl::IsValueFormat(const CString& strFormat)
{
    // Exactly one conversion of a floating value; "%%" is plain text.
    int nConversions = 0;
    const int n = strFormat.GetLength();
    for (int i = 0; i < n; ++i) {
        if (strFormat[i] != _T('%'))
            continue;
        if (++i < n && strFormat[i] == _T('%'))
            continue;
        while (i < n && wcschr(_T("-+ #0"), strFormat[i]))
            ++i;
        for (int digits = 0; i < n && strFormat[i] >= _T('0') && strFormat[i] <= _T('9'); ++i)
            if (++digits > 3)
                return FALSE;
        if (i < n && strFormat[i] == _T('.')) {
            ++i;
            for (int digits = 0; i < n && strFormat[i] >= _T('0') && strFormat[i] <= _T('9'); ++i)
                if (++digits > 2)
                    return FALSE;
        }
        if (i < n && strFormat[i] == _T('l'))
            ++i;
        if (i >= n || !wcschr(_T("fFeEgGaA"), strFormat[i]))
            return FALSE;
        ++nConversions;
    }
    return nConversions == 1;
}

void CVizoGaugeImpl::FormatLabel(CString& strOut, const CString& strFormat, double dblValue)
{
    strOut.Format(IsValueFormat(strFormat) ? static_cast<LPCTSTR>(strFormat) : _T("%f"), dblValue);
}
