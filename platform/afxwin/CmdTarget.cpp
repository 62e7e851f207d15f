/*
 * Finds and calls command handlers through message maps, and supplies reference counting,
 * interface lookup and the wait cursor. Message and interface maps are chains of static tables: a
 * virtual getter gives the most derived one, and the chain ends at this class, whose maps are
 * empty and have no base. The External calls go to the outer object when there is one and
 * otherwise to their Internal counterparts. The wait cursor count belongs to the process, not to
 * an object.
 */
#include "CmdTarget.h"

#include "CmdUI.h"
#include "WinUser.h"

#include <atomic>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The AfxSig_end entry is what stops the inner loop of FindMessageEntry, so a table must not
    // lack it.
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
            // Registered messages get their number at run time, so the entry holds a pointer that
            // is read at each lookup.
            const UINT msg = e->pRegistered ? *e->pRegistered : e->nMessage;
            if (e->pRegistered && msg == 0)
                continue; // not registered yet
            // The ID range includes both ends: an entry from 100 to 109 takes 100, 105 and 109.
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
    // CN_UPDATE_COMMAND_UI is a marker and not a packed pair, so it must not be split.
    // MAKELONG(code, WM_NOTIFY) splits into WM_NOTIFY and the code; a plain command has a zero
    // high word and becomes WM_COMMAND below.
    if (nCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(static_cast<DWORD>(nCode));
        code = LOWORD(static_cast<DWORD>(nCode));
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), nMsg, code, nID);
    if (!e)
        return FALSE;
    // A probe: the handler is reported but not run. CCmdUI::DoUpdate uses this to decide whether
    // an item should be enabled.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = e;
        return TRUE;
    }
    AFX_MSGCALL call{nMsg, 0, 0, nID, code, pExtra};
    switch (e->nSig) {
    case AfxSig_cmdUI: {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Cleared before the call so that a set flag afterwards can only come from this handler.
        // If it called ContinueRouting, the result is FALSE and the caller may try the next
        // target; the flag is cleared again for that target.
        pCmdUI->m_bContinueRouting = FALSE;
        e->pfn(this, call);
        const BOOL bResult = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = FALSE;
        return bResult;
    }
    case AfxSig_cmdEx:
        // Here the handler itself decides: zero counts as not handled.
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
    // Calls nest, and only the outermost one saves the cursor; an inner one would save the wait
    // cursor itself.
    if (g_nWaitCursorCount++ == 0)
        g_hcurWaitCursorRestore = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

void CCmdTarget::EndWaitCursor()
{
    // The guard keeps an unmatched call from taking the count below zero. The arrow stands in when
    // no cursor was saved.
    if (g_nWaitCursorCount > 0 && --g_nWaitCursorCount == 0)
        ::SetCursor(g_hcurWaitCursorRestore ? g_hcurWaitCursorRestore : ::LoadCursorW(nullptr, IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor()
{
    // Shows the wait cursor again after something else changed it, without touching the nesting
    // count.
    if (g_nWaitCursorCount > 0)
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

CWaitCursor::CWaitCursor()
{
    // A temporary object is enough because the count and the saved cursor are globals.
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

// ---- reference counting and interfaces ----


CCmdTarget::CCmdTarget(const CCmdTarget& src) : CObject(src)
{
    // The part must point to the new object, so automation is switched on afresh instead of
    // copying m_xDispatch from the source.
    if (src.IsAutomationEnabled())
        EnableAutomation();
}

DWORD CCmdTarget::InternalAddRef()
{
    return static_cast<DWORD>(std::atomic_ref<LONG>(m_dwRef).fetch_add(1) + 1);
}

DWORD CCmdTarget::InternalRelease()
{
    // fetch_sub returns the old value, hence the - 1. The count is kept in a local because the
    // object may be gone after OnFinalRelease.
    const LONG n = std::atomic_ref<LONG>(m_dwRef).fetch_sub(1) - 1;
    if (n == 0) {
        OnFinalRelease();
        return 0;
    }
    return static_cast<DWORD>(n);
}

void CCmdTarget::OnFinalRelease()
{
    delete this;
}

DWORD CCmdTarget::InternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    if (!ppvObj)
        return static_cast<DWORD>(E_POINTER);
    *ppvObj = iid ? GetInterface(iid) : nullptr;
    if (!*ppvObj)
        return static_cast<DWORD>(E_NOINTERFACE);
    // GetInterface adds no reference, so the one the caller will release is added here, on success
    // only.
    InternalAddRef();
    return S_OK;
}

DWORD CCmdTarget::ExternalAddRef()
{
    return m_pOuterUnknown ? m_pOuterUnknown->AddRef() : InternalAddRef();
}

DWORD CCmdTarget::ExternalRelease()
{
    return m_pOuterUnknown ? m_pOuterUnknown->Release() : InternalRelease();
}

DWORD CCmdTarget::ExternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    if (m_pOuterUnknown) {
        if (!ppvObj)
            return static_cast<DWORD>(E_POINTER);
        // The outer QueryInterface takes the IID by reference, so a null one has to be answered
        // before it is dereferenced.
        if (!iid) {
            *ppvObj = nullptr;
            return static_cast<DWORD>(E_NOINTERFACE);
        }
        return static_cast<DWORD>(m_pOuterUnknown->QueryInterface(*static_cast<const IID*>(iid), ppvObj));
    }
    return InternalQueryInterface(iid, ppvObj);
}

LPUNKNOWN CCmdTarget::GetInterface(const void* iid)
{
    if (!iid)
        return nullptr;
    const IID& riid = *static_cast<const IID*>(iid);
    if (LPUNKNOWN p = GetInterfaceHook(iid))
        return p;
    // Most derived map first, so a class can answer an IID its base answers.
    const bool bUnknown = riid == IID_IUnknown;
    for (const AFX_INTERFACEMAP* pMap = GetInterfaceMap(); pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_INTERFACEMAP_ENTRY* e = pMap->pEntry; e->piid; ++e) {
            // IUnknown matches the first entry whatever its IID, so repeated queries give the same
            // pointer, as COM identity requires.
            if (bUnknown || *e->piid == riid)
                return e->pfnGet(this);
        }
    }
    if ((bUnknown || riid == IID_IDispatch) && IsAutomationEnabled())
        return &m_xDispatch;
    return nullptr;
}

LPUNKNOWN CCmdTarget::GetControllingUnknown()
{
    // Adds no reference; a caller that keeps the pointer must add its own.
    return m_pOuterUnknown ? m_pOuterUnknown : GetInterface(&IID_IUnknown);
}

const AFX_INTERFACEMAP* PASCAL CCmdTarget::GetThisInterfaceMap()
{
    static const AFX_INTERFACEMAP_ENTRY entries[] = {{nullptr, nullptr}};
    static const AFX_INTERFACEMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const
{
    return GetThisInterfaceMap();
}
