/*
 * Forwards gesture and panning-feedback calls to system functions found by name at run time. The
 * constructor fills the pointers, and each wrapper tests its own before calling. The legacy mark
 * is kept as a property on the window, not in the manager. The single shared object also registers
 * a hook that repeats both lookups on resume.
 */
#include "VizoGestureManager.h"

#include "VizoGestureConfig.h"
#include "VizoGlobalHooks.h"

#include "Modules.h"

namespace {

template <class F>
void BindGestureEntry(F& pfn, HMODULE hModule, const char* name)
{
    // A null module clears the pointer, so a repeated lookup cannot leave an old address behind.
    pfn = hModule ? reinterpret_cast<F>(::GetProcAddress(hModule, name)) : nullptr;
}

LRESULT ReloadOnResume(LPARAM)
{
    CVizoGestureManager& manager = VIZOGetGestureManager();
    manager.LoadGestureApi();
    manager.LoadPanningFeedbackApi();
    return 1;
}

} // namespace

CVizoGestureManager::CVizoGestureManager()
{
    LoadGestureApi();
    LoadPanningFeedbackApi();
}

void CVizoGestureManager::LoadGestureApi()
{
    // The libraries are kept for the process: entry points stay valid.
    if (!m_hUser32)
        m_hUser32 = ::LoadLibraryW(L"USER32.DLL");
    BindGestureEntry(m_pfnGetGestureInfo, m_hUser32, "GetGestureInfo");
    BindGestureEntry(m_pfnCloseGestureInfoHandle, m_hUser32, "CloseGestureInfoHandle");
    BindGestureEntry(m_pfnSetGestureConfig, m_hUser32, "SetGestureConfig");
}

void CVizoGestureManager::LoadPanningFeedbackApi()
{
    if (!m_hUxTheme)
        m_hUxTheme = ::LoadLibraryW(L"UxTheme.dll");
    BindGestureEntry(m_pfnBeginPanningFeedback, m_hUxTheme, "BeginPanningFeedback");
    BindGestureEntry(m_pfnEndPanningFeedback, m_hUxTheme, "EndPanningFeedback");
    BindGestureEntry(m_pfnUpdatePanningFeedback, m_hUxTheme, "UpdatePanningFeedback");
}

BOOL CVizoGestureManager::SetGestureConfig(HWND hWnd, CVizoGestureConfig& config, BOOL bLegacy)
{
    // The legacy mark is written only after the system accepts the configuration; a refusal leaves
    // the window's earlier mark as it was.
    if (!m_pfnSetGestureConfig ||
        !m_pfnSetGestureConfig(hWnd, 0, static_cast<UINT>(config.GetCount()), config.GetConfigs(), sizeof(GESTURECONFIG)))
        return FALSE;
    ::SetPropW(hWnd, kVizoGestureLegacyProp, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(bLegacy ? 1 : 0)));
    return TRUE;
}

BOOL CVizoGestureManager::IsLegacyGesture(HWND hWnd) const
{
    // A stored 0 comes back as a null handle, just like a missing property, so both read as not
    // legacy.
    return hWnd && ::GetPropW(hWnd, kVizoGestureLegacyProp) != nullptr;
}

BOOL CVizoGestureManager::GetGestureInfo(HGESTUREINFO hGestureInfo, PGESTUREINFO pGestureInfo)
{
    return m_pfnGetGestureInfo ? m_pfnGetGestureInfo(hGestureInfo, pGestureInfo) : FALSE;
}

BOOL CVizoGestureManager::CloseGestureInfoHandle(HGESTUREINFO hGestureInfo)
{
    return m_pfnCloseGestureInfoHandle ? m_pfnCloseGestureInfoHandle(hGestureInfo) : FALSE;
}

BOOL CVizoGestureManager::BeginPanningFeedback(HWND hWnd)
{
    return m_pfnBeginPanningFeedback ? m_pfnBeginPanningFeedback(hWnd) : FALSE;
}

BOOL CVizoGestureManager::EndPanningFeedback(HWND hWnd, BOOL bAnimateBack)
{
    return m_pfnEndPanningFeedback ? m_pfnEndPanningFeedback(hWnd, bAnimateBack) : FALSE;
}

BOOL CVizoGestureManager::UpdatePanningFeedback(HWND hWnd, LONG lX, LONG lY, BOOL bInInertia)
{
    return m_pfnUpdatePanningFeedback ? m_pfnUpdatePanningFeedback(hWnd, lX, lY, bInInertia) : FALSE;
}

CVizoGestureManager& VIZOGetGestureManager()
{
    // The initialiser of a local static runs once, even with several threads, so the hook is
    // registered once too.
    static CVizoGestureManager* s_pManager = [] {
        auto* p = new CVizoGestureManager; // lives for the process, like the libraries it holds
        VizoSetGlobalHook(VizoGlobalHook::GestureReload, &ReloadOnResume);
        return p;
    }();
    return *s_pManager;
}
