/*
 * Keeps the single active visual manager and makes it on demand. Changing the class only deletes
 * the current manager; the next VIZOGetVisualManager builds the successor, from the creation hook
 * first, then the chosen runtime class, then this base class.
 */
#include "VizoVisualManagerBase.h"
#include "VizoDrawManager.h"

#include "VizoGlobalData.h"

IMPLEMENT_DYNCREATE(CVizoVisualManagerBase, CObject)

CVizoVisualManagerBase* CVizoVisualManagerBase::s_pActive = nullptr;
CRuntimeClass* CVizoVisualManagerBase::s_pRTIDefault = nullptr;
CVizoVisualManagerBase::HOOKS CVizoVisualManagerBase::s_hooks;
int CVizoVisualManagerBase::s_nNativeLook = 0;

CVizoVisualManagerBase::CVizoVisualManagerBase()
{
    // A manager can be made while the record is still under construction, and must not ask for it
    // then.
    if (VIZOIsGlobalDataBuilt())
        VIZOGetGlobalData().UpdateSysColors();
    if (!s_pActive)
        s_pActive = this;
}

CVizoVisualManagerBase::CVizoVisualManagerBase(BOOL bTemporary)
{
    // A temporary manager neither refreshes the system colours nor becomes the active one.
    if (bTemporary)
        return;
    if (VIZOIsGlobalDataBuilt())
        VIZOGetGlobalData().UpdateSysColors();
    if (!s_pActive)
        s_pActive = this;
}

CVizoVisualManagerBase::~CVizoVisualManagerBase()
{
    if (s_pActive == this)
        s_pActive = nullptr;
    CVizoDrawManager::ReleaseKeptShadows();
}

COLORREF CVizoVisualManagerBase::GetDisabledImageBaseColor()
{
    return VIZOGetGlobalData().m_clrBarFace;
}

BOOL CVizoVisualManagerBase::IsDwmCompositionEnabled()
{
    return VIZOGetGlobalData().IsDwmCompositionEnabled();
}

void CVizoVisualManagerBase::SetActiveManagerClass(CRuntimeClass* pClass)
{
    // Null is accepted and clears the chosen class; a class not derived from this one leaves
    // everything as it was.
    if (pClass && !pClass->IsDerivedFrom(RUNTIME_CLASS(CVizoVisualManagerBase)))
        return;
    s_pRTIDefault = pClass;
    CVizoVisualManagerBase* old = s_pActive;
    // Cleared before the delete so that code run by the destructor can't reach the dying manager.
    // Unlike DestroyInstance, this deletes it whatever m_bAutoDestroy says.
    s_pActive = nullptr;
    delete old;
    VIZOGetGlobalData().UpdateSysColors();
    if (s_hooks.pfnAfterClassChanged)
        s_hooks.pfnAfterClassChanged();
}

void CVizoVisualManagerBase::DestroyInstance()
{
    CVizoVisualManagerBase* old = s_pActive;
    s_pActive = nullptr;
    // The active pointer is dropped in either case, but a manager without m_bAutoDestroy is left
    // for its owner to delete.
    if (old && old->m_bAutoDestroy)
        delete old;
}

void CVizoVisualManagerBase::RegisterHooks(const HOOKS& hooks)
{
    s_hooks = hooks;
}

CVizoVisualManagerBase* VIZOGetVisualManager()
{
    if (CVizoVisualManagerBase::s_pActive)
        return CVizoVisualManagerBase::s_pActive;
    // A manager from the hook is returned as it comes; the auto-destroy mark and colour update
    // below are not applied to it.
    if (CVizoVisualManagerBase::s_hooks.pfnCreateActive)
        if (CVizoVisualManagerBase* made = CVizoVisualManagerBase::s_hooks.pfnCreateActive())
            return made;
    CVizoVisualManagerBase* made = nullptr;
    if (CRuntimeClass* pClass = CVizoVisualManagerBase::s_pRTIDefault) {
        CObject* obj = pClass->CreateObject();
        made = dynamic_cast<CVizoVisualManagerBase*>(obj);
        if (!made)
            delete obj;
    }
    if (!made)
        made = new CVizoVisualManagerBase;
    // A manager's constructor makes itself active only when none is; make
    // sure the one made here is the one answered.
    CVizoVisualManagerBase::s_pActive = made;
    made->m_bAutoDestroy = TRUE;
    made->OnUpdateSystemColors();
    return made;
}
