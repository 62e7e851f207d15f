/*
 * Creates and destroys tooltips for windows and keeps, for each kind, the class to build and its
 * look record. Creation turns the kind bit into a slot, builds the object from that slot and notes
 * the owner window in a shared list. A changed slot is then announced to the live owners in that
 * list, so that they can rebuild. Without a manager, creation falls back to the platform tooltip,
 * so the manager has to exist before windows ask for theirs if the looks are to apply.
 */
#include "VizoTooltipManager.h"

#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolTipCtrl.h"
#include "VizoWindowRegistry.h"

#include <cstdlib>
#include <cwchar>

namespace {
CVizoTooltipManager* s_pInstance = nullptr;
} // namespace

CVizoTooltipManager::CVizoTooltipManager()
{
    s_pInstance = this;
    g_pTooltipManager = this;
}

CVizoTooltipManager::~CVizoTooltipManager()
{
    // A manager constructed later takes over both pointers, so each is cleared only while it still
    // names this object.
    if (s_pInstance == this)
        s_pInstance = nullptr;
    if (g_pTooltipManager == this)
        g_pTooltipManager = nullptr;
}

CVizoTooltipManager* CVizoTooltipManager::GetInstance()
{
    return s_pInstance;
}

int CVizoTooltipManager::KindIndex(UINT nType)
{
    // The match must be exact: 0x0040 gives 6, while 0x0003 and 0x4000 give -1, since the highest
    // slot is 13.
    for (int i = 0; i < kKinds; ++i) {
        if (nType == (1u << i))
            return i;
    }
    return -1;
}

BOOL CVizoTooltipManager::CreateToolTipObject(CToolTipCtrl*& pToolTip, int nIndex)
{
    CRuntimeClass* pClass = m_pToolTipClass[nIndex];
    if (pClass) {
        CObject* pObject = pClass->CreateObject();
        // An object that is no CToolTipCtrl is deleted here, and the caller gets a null pointer
        // with FALSE.
        pToolTip = pObject ? DYNAMIC_DOWNCAST(CToolTipCtrl, pObject) : nullptr;
        if (!pToolTip) {
            delete pObject;
            return FALSE;
        }
    } else {
        pToolTip = new CToolTipCtrl;
    }
    if (auto* pVizo = DYNAMIC_DOWNCAST(CVizoToolTipCtrl, pToolTip))
        pVizo->SetParams(&m_Params[nIndex]);
    return TRUE;
}

BOOL CVizoTooltipManager::CreateToolTip(CToolTipCtrl*& pToolTip, CWnd* pWndOwner, UINT nType)
{
    const int nIndex = KindIndex(nType);
    // Tested before the old tooltip is touched, so a bad kind leaves the caller's pointer as it
    // was.
    if (nIndex < 0)
        return FALSE;
    if (pToolTip) {
        if (pToolTip->GetSafeHwnd())
            pToolTip->DestroyWindow();
        delete pToolTip;
        pToolTip = nullptr;
    }
    if (s_pInstance) {
        if (!s_pInstance->CreateToolTipObject(pToolTip, nIndex))
            return FALSE;
    } else {
        pToolTip = new CToolTipCtrl;
    }
    if (!pToolTip->Create(pWndOwner, TTS_ALWAYSTIP | TTS_NOPREFIX))
        return FALSE;
    if (pWndOwner && pWndOwner->GetSafeHwnd() && (pWndOwner->GetExStyle() & WS_EX_LAYOUTRTL))
        pToolTip->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    pToolTip->Activate(TRUE);
    const int nMaxWidth = VIZOGetGlobalData().m_nMaxToolTipWidth;
    if (nMaxWidth != -1)
        pToolTip->SetMaxTipWidth(nMaxWidth);
    if (s_pInstance && pWndOwner && pWndOwner->GetSafeHwnd())
        VIZOGetTooltipOwnerList().Add(pWndOwner->GetSafeHwnd());
    return TRUE;
}

void CVizoTooltipManager::DeleteToolTip(CToolTipCtrl*& pToolTip)
{
    if (!pToolTip)
        return;
    // The owner has to be looked up while the tooltip window still exists; after DestroyWindow
    // there is no handle to ask.
    if (s_pInstance && pToolTip->GetSafeHwnd()) {
        HWND hOwner = ::GetWindow(pToolTip->GetSafeHwnd(), GW_OWNER);
        if (!hOwner)
            hOwner = ::GetParent(pToolTip->GetSafeHwnd());
        if (hOwner)
            VIZOGetTooltipOwnerList().Remove(hOwner);
    }
    if (pToolTip->GetSafeHwnd())
        pToolTip->DestroyWindow();
    delete pToolTip;
    pToolTip = nullptr;
}

void CVizoTooltipManager::SetTooltipText(TTTOOLINFOW* pTI, CToolTipCtrl* pToolTip, UINT nType, const CString& strText,
                                         LPCTSTR lpszDescr)
{
    const int nIndex = KindIndex(nType);
    if (nIndex < 0 || !pTI)
        return;
    CString strDescr = lpszDescr ? CString(lpszDescr) : CString();
    if (s_pInstance && s_pInstance->m_Params[nIndex].m_bBalloonTooltip && pToolTip) {
        if (strDescr.IsEmpty()) {
            pToolTip->SetTitle(TTI_INFO, strDescr.GetString());
        } else {
            pToolTip->SetTitle(TTI_INFO, strText.GetString());
            strDescr = strText;
        }
    }
    const size_t nLength = static_cast<size_t>(strText.GetLength());
    // calloc zeroes one character more than the text, which becomes the terminator: "Open" takes
    // five.
    auto* pBuffer = static_cast<wchar_t*>(std::calloc(nLength + 1, sizeof(wchar_t)));
    if (pBuffer)
        std::wmemcpy(pBuffer, strText.GetString(), nLength);
    pTI->lpszText = pBuffer;
    if (auto* pVizo = DYNAMIC_DOWNCAST(CVizoToolTipCtrl, pToolTip))
        pVizo->SetDescription(strDescr);
}

void CVizoTooltipManager::SetTooltipParams(UINT nTypes, CRuntimeClass* pRTC, const CVizoToolTipParams* pParams)
{
    // The look record applies to toolkit tooltips only; with another class, or none, the slots get
    // a default record.
    if (!pRTC || !pRTC->IsDerivedFrom(RUNTIME_CLASS(CVizoToolTipCtrl)))
        pParams = nullptr;
    const CVizoToolTipParams params = pParams ? *pParams : CVizoToolTipParams();
    for (int i = 0; i < kKinds; ++i) {
        if (nTypes & (1u << i)) {
            m_Params[i] = params;
            m_pToolTipClass[i] = pRTC;
        }
    }
    // The slots must be filled first, because SendMessage runs an owner's handler before it
    // returns and a rebuild reads them.
    UpdateTooltips(nTypes);
}

void CVizoTooltipManager::UpdateTooltips(UINT nTypes)
{
    VIZOGetTooltipOwnerList().ForEachLive([nTypes](HWND hWnd, IVizoLookClient*) {
        ::SendMessageW(hWnd, VIZOMSG_DOVO_UPDATETOOLTIPS, nTypes, 0);
    });
}

IVizoGlobalManager* CVizoTooltipServices::CreateTooltipManager()
{
    return new CVizoTooltipManager;
}

void CVizoTooltipServices::SetTooltipParams(UINT nKinds, const CVizoToolTipParams* pParams)
{
    if (CVizoTooltipManager* pManager = CVizoTooltipManager::GetInstance())
        pManager->SetTooltipParams(nKinds, RUNTIME_CLASS(CVizoToolTipCtrl), pParams);
}

CVizoDialogServices* VIZORegisterTooltipServices()
{
    static CVizoTooltipServices s_services;
    return VizoDialogNeighbour::Register(&s_services);
}
