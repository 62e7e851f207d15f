#include "CmdTarget.h"

#include "CmdUI.h"
#include "WinUser.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* PASCAL CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID,
                                                            const AFX_MSGMAP** ppFoundIn)
{
    // Most derived class first; the first match wins, so a derived class's
    // entry overrides its base's.
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
            const UINT msg = e->pRegistered ? *e->pRegistered : e->nMessage;
            if (e->pRegistered && msg == 0)
                continue; // not registered yet
            if (msg == nMsg && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) {
                if (ppFoundIn)
                    *ppFoundIn = pMap;
                return e;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Notifications carry their message in the high word of the code.
    UINT nMsg = 0;
    UINT code = static_cast<UINT>(nCode);
    if (nCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(static_cast<DWORD>(nCode));
        code = LOWORD(static_cast<DWORD>(nCode));
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), nMsg, code, nID);
    if (!e)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = e;
        return TRUE;
    }
    AFX_MSGCALL call{nMsg, 0, 0, nID, code, pExtra};
    switch (e->nSig) {
    case AfxSig_cmdUI: {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->m_bContinueRouting = FALSE;
        e->pfn(this, call);
        const BOOL bResult = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = FALSE;
        return bResult;
    }
    case AfxSig_cmdEx:
        return e->pfn(this, call) != 0;
    default:
        e->pfn(this, call);
        return TRUE;
    }
}

namespace {
int g_nWaitCursorCount = 0;
HCURSOR g_hcurWaitCursorRestore = nullptr;
} // namespace

void CCmdTarget::BeginWaitCursor()
{
    if (g_nWaitCursorCount++ == 0)
        g_hcurWaitCursorRestore = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

void CCmdTarget::EndWaitCursor()
{
    if (g_nWaitCursorCount > 0 && --g_nWaitCursorCount == 0)
        ::SetCursor(g_hcurWaitCursorRestore ? g_hcurWaitCursorRestore : ::LoadCursorW(nullptr, IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor()
{
    if (g_nWaitCursorCount > 0)
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

CWaitCursor::CWaitCursor()
{
    CCmdTarget().BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    CCmdTarget().EndWaitCursor();
}

void CWaitCursor::Restore()
{
    CCmdTarget().RestoreWaitCursor();
}
