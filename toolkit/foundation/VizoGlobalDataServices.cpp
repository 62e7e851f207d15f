// The global data record's services: optional system entry points and their
// wrappers, painting a child's background from its parent, shared cursors
// and icons, window classes, reserved command ids, power resume and clean-up.
#include "VizoGlobalData.h"

#include "VizoClassicThemeStyles.h"
#include "VizoGlobalHooks.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManagerBase.h"
#include "VizoToolbarServices.h"
#include "VizoToolkitStartUp.h"
#include "VizoVectorImage.h"
#include "toolkit_resource.h"

#include "ComBase.h"
#include "DC.h"
#include "Rect.h"
#include "Resources.h"
#include "Modules.h"
#include "ShellApi.h"
#include "TaskbarList.h"
#include "WinApp.h"
#include "Wnd.h"

#include <cstdio>
#include <memory>

namespace {

// Fills an entry-point slot by name, with the function type deduced from the slot itself, so the
// cast follows the member's declaration. A null module or an export that the module lacks leaves
// the slot null, which is what the wrappers below test before calling.
template <typename F>
void Bind(F*& slot, HMODULE module, LPCSTR name)
{
    slot = module ? reinterpret_cast<F*>(::GetProcAddress(module, name)) : nullptr;
}

// DrawThemeTextEx options record, as the visual-styles library reads it.
struct DTTOPTS_RECORD {
    // The record is handed over through a cast to the opaque DTTOPTS, so the order and types of
    // these fields are the contract and must not change. dwFlags tells the library which of the
    // later fields carry a value.
    DWORD dwSize;
    DWORD dwFlags;
    COLORREF crText;
    COLORREF crBorder;
    COLORREF crShadow;
    int iTextShadowType;
    POINT ptShadowOffset;
    int iBorderSize;
    int iFontPropId;
    int iColorPropId;
    int iStateId;
    BOOL fApplyOverlay;
    int iGlowSize;
    void* pfnDrawTextCallback;
    LPARAM lParam;
};

// Bits for dwFlags, combined with OR. A composited draw with both a glow and a text colour gives
// 0x2000 | 0x800 | 1 = 0x2801.
constexpr DWORD kDttComposited = 0x2000;
constexpr DWORD kDttGlowSize = 0x800;
constexpr DWORD kDttTextColor = 1;

} // namespace

// ---------------------------------------------------------------- loaders

void CVizoGlobalData::LoadUxThemeEntryPoints()
{
    // LoadLibraryW counts references, so the handle is kept and the library is loaded just once
    // until CleanUp frees it and nulls the handle. Running the loader again with the handle in
    // place only binds the slots anew.
    if (!m_hinstUXThemeDLL)
        m_hinstUXThemeDLL = ::LoadLibraryW(L"UxTheme.dll");
    HMODULE m = m_hinstUXThemeDLL;
    Bind(m_pfnDrawThemeParentBackground, m, "DrawThemeParentBackground");
    Bind(m_pfnDrawThemeTextEx, m, "DrawThemeTextEx");
    Bind(m_pfnDrawThemeIcon, m, "DrawThemeIcon");
    Bind(m_pfnBeginBufferedPaint, m, "BeginBufferedPaint");
    Bind(m_pfnBufferedPaintSetAlpha, m, "BufferedPaintSetAlpha");
    Bind(m_pfnEndBufferedPaint, m, "EndBufferedPaint");
    Bind(m_pfnSetWindowTheme, m, "SetWindowTheme");
    Bind(m_pfnGetThemeBitmap, m, "GetThemeBitmap");
}

// Two record flags steer this loader and must be settled before it runs:
// m_bIsOSAlphaBlendingSupport for the layered-window functions and m_bEnableAccessibility for
// NotifyWinEvent. With a flag off its slots are not written at all, so they keep whatever they
// held before.
void CVizoGlobalData::LoadUser32EntryPoints()
{
    if (!m_hinstUser32)
        m_hinstUser32 = ::LoadLibraryW(L"USER32.DLL");
    HMODULE m = m_hinstUser32;
    Bind(m_pfnChangeWindowMessageFilter, m, "ChangeWindowMessageFilter");
    if (m_bIsOSAlphaBlendingSupport) {
        Bind(m_pfnSetLayeredWindowAttributes, m, "SetLayeredWindowAttributes");
        Bind(m_pfnUpdateLayeredWindow, m, "UpdateLayeredWindow");
    }
    Bind(m_pfnGetComboBoxInfo, m, "GetComboBoxInfo");
    Bind(m_pfnPrintWindow, m, "PrintWindow");
    if (m_bEnableAccessibility)
        Bind(m_pfnNotifyWinEvent, m, "NotifyWinEvent");
}

// Where dwmapi.dll cannot be loaded each slot here becomes null, and the Dwm wrappers then answer
// their defaults.
void CVizoGlobalData::LoadDwmEntryPoints()
{
    if (!m_hinstDwmapiDLL)
        m_hinstDwmapiDLL = ::LoadLibraryW(L"dwmapi.dll");
    HMODULE m = m_hinstDwmapiDLL;
    Bind(m_pfnDwmExtendFrameIntoClientArea, m, "DwmExtendFrameIntoClientArea");
    Bind(m_pfnDwmDefWindowProc, m, "DwmDefWindowProc");
    Bind(m_pfnDwmIsCompositionEnabled, m, "DwmIsCompositionEnabled");
    Bind(m_pfnDwmSetIconicThumbnail, m, "DwmSetIconicThumbnail");
    Bind(m_pfnDwmGetWindowAttribute, m, "DwmGetWindowAttribute");
    Bind(m_pfnDwmSetWindowAttribute, m, "DwmSetWindowAttribute");
    Bind(m_pfnDwmSetIconicLivePreviewBitmap, m, "DwmSetIconicLivePreviewBitmap");
    Bind(m_pfnDwmInvalidateIconicBitmaps, m, "DwmInvalidateIconicBitmaps");
    Bind(m_pfnDwmGetColorizationColor, m, "DwmGetColorizationColor");
}

// ReloadEntryPoints does not call this loader, because CleanUp leaves the shlwapi handle and its
// slots in place.
void CVizoGlobalData::LoadShlwapiEntryPoints()
{
    if (!m_hinstShlwapi)
        m_hinstShlwapi = ::LoadLibraryW(L"shlwapi.dll");
    HMODULE m = m_hinstShlwapi;
    Bind(m_pfnSHCreateMemStream, m, "SHCreateMemStream");
    Bind(m_pfnPathMatchSpecA, m, "PathMatchSpecA");
    Bind(m_pfnPathMatchSpecW, m, "PathMatchSpecW");
}

// ---------------------------------------------------------------- wrappers

BOOL CVizoGlobalData::IsDwmCompositionEnabled()
{
    // m_bDisableAero overrides the system's answer. The state is asked on each call and not
    // cached, since composition can change while the process runs. The themed text and icon
    // drawing below depends on this test.
    if (!m_pfnDwmIsCompositionEnabled || m_bDisableAero)
        return FALSE;
    // Starts as FALSE because the call's HRESULT is not looked at: a failure that writes nothing
    // reads as composition off.
    BOOL enabled = FALSE;
    m_pfnDwmIsCompositionEnabled(&enabled);
    return enabled;
}

// The pattern of most Dwm wrappers here: the slot is tested first, so an absent function gives
// FALSE without a call, and only exactly S_OK counts as success.
BOOL CVizoGlobalData::DwmExtendFrameIntoClientArea(HWND hWnd, MARGINS* pMargins)
{
    return m_pfnDwmExtendFrameIntoClientArea && m_pfnDwmExtendFrameIntoClientArea(hWnd, pMargins) == S_OK;
}

LRESULT CVizoGlobalData::DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // -1 tells the caller that the function is absent. Otherwise the answer is the message result
    // that the library wrote, starting from 0.
    if (!m_pfnDwmDefWindowProc)
        return -1;
    LRESULT result = 0;
    m_pfnDwmDefWindowProc(hWnd, message, wParam, lParam, &result);
    return result;
}

// Goes through DwmSetWindowAttribute and so shares its FALSE for an absent function. The attribute
// is passed by address and size, which is why the policy needs a variable of its own.
BOOL CVizoGlobalData::EnableNonClientRendering(HWND hWnd, BOOL bEnable)
{
    const DWORD policy = bEnable ? 2 : 1;
    return DwmSetWindowAttribute(hWnd, 2, &policy, sizeof(policy));
}

BOOL CVizoGlobalData::DwmSetIconicThumbnail(HWND hWnd, HBITMAP hBitmap, DWORD dwFlags)
{
    return m_pfnDwmSetIconicThumbnail && m_pfnDwmSetIconicThumbnail(hWnd, hBitmap, dwFlags) == S_OK;
}

BOOL CVizoGlobalData::DwmSetIconicLivePreviewBitmap(HWND hWnd, HBITMAP hBitmap, POINT* pptClient, DWORD dwFlags)
{
    return m_pfnDwmSetIconicLivePreviewBitmap &&
           m_pfnDwmSetIconicLivePreviewBitmap(hWnd, hBitmap, pptClient, dwFlags) == S_OK;
}

BOOL CVizoGlobalData::DwmInvalidateIconicBitmaps(HWND hWnd)
{
    return m_pfnDwmInvalidateIconicBitmaps && m_pfnDwmInvalidateIconicBitmaps(hWnd) == S_OK;
}

BOOL CVizoGlobalData::DwmSetWindowAttribute(HWND hWnd, DWORD dwAttribute, LPCVOID pvAttribute, DWORD cbAttribute)
{
    return m_pfnDwmSetWindowAttribute && m_pfnDwmSetWindowAttribute(hWnd, dwAttribute, pvAttribute, cbAttribute) == S_OK;
}

BOOL CVizoGlobalData::DwmGetColorizationColor(DWORD* pcrColorization, BOOL* pbOpaqueBlend)
{
    return m_pfnDwmGetColorizationColor && m_pfnDwmGetColorizationColor(pcrColorization, pbOpaqueBlend) == S_OK;
}

// Draws through the theme library only with a theme handle, a bound function and composition on;
// otherwise it falls back to DrawTextW. TRUE means the themed draw succeeded. FALSE does not mean
// that nothing was drawn: the fallback has drawn the text and still answers FALSE, so a caller
// must not draw again because of it. The fallback ignores nGlowSize and clrText and uses the
// colours set in the device context.
BOOL CVizoGlobalData::DrawThemeTextEx(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCWSTR lpszText,
                                      LPRECT pRect, DWORD dwFlags, int nGlowSize, COLORREF clrText)
{
    if (!hdc || !pRect)
        return FALSE;
    if (hTheme && m_pfnDrawThemeTextEx && IsDwmCompositionEnabled()) {
        DTTOPTS_RECORD opts{};
        opts.dwSize = 64;
        opts.dwFlags = kDttComposited;
        // Zero and negative sizes mean no glow: the flag stays off and the field stays zero.
        if (nGlowSize >= 1) {
            opts.dwFlags |= kDttGlowSize;
            opts.iGlowSize = nGlowSize;
        }
        // -1 (0xFFFFFFFF) is the default argument and means that no colour was asked for. Black is
        // 0, so it remains a usable colour.
        if (clrText != static_cast<COLORREF>(-1)) {
            opts.dwFlags |= kDttTextColor;
            opts.crText = clrText;
        }
        const std::wstring copy = lpszText ? lpszText : L"";
        return m_pfnDrawThemeTextEx(hTheme, hdc, iPartId, iStateId, copy.c_str(), -1, dwFlags, pRect,
                                    reinterpret_cast<const DTTOPTS*>(&opts)) == S_OK;
    }
    ::DrawTextW(hdc, lpszText ? lpszText : L"", -1, pRect, dwFlags);
    return FALSE;
}

// The library draws an icon only out of an image list, so the icon is put into a temporary one.
// When that route is closed or fails, DrawStateW draws the icon instead. As with DrawThemeTextEx,
// FALSE then means drawn the plain way, or not drawn at all if hdc or pRect is null.
BOOL CVizoGlobalData::DrawThemeIcon(HTHEME hTheme, HDC hdc, HICON hIcon, LPCRECT pRect)
{
    if (!hdc || !pRect)
        return FALSE;
    const int cx = pRect->right - pRect->left, cy = pRect->bottom - pRect->top;
    if (hTheme && m_pfnDrawThemeIcon && IsDwmCompositionEnabled()) {
        // One image of the rectangle's size. ReplaceIcon with index -1 appends, so the icon
        // becomes image 0, the index passed to the draw below. The list is destroyed whether or
        // not the draw succeeds.
        HIMAGELIST list = ::ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 1, 1);
        BOOL drawn = FALSE;
        if (list) {
            ::ImageList_ReplaceIcon(list, -1, hIcon);
            drawn = m_pfnDrawThemeIcon(hTheme, hdc, 0, 0, pRect, list, 0) == S_OK;
            ::ImageList_Destroy(list);
        }
        if (drawn)
            return TRUE;
    }
    ::DrawStateW(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pRect->left, pRect->top, cx, cy,
                 DST_ICON);
    return FALSE;
}

// Tries three painters in turn and stops at the first that succeeds: the parent through the
// toolkit's message, the theme library, then the parent's WM_ERASEBKGND. The result of that last
// one is the parent's own answer, so FALSE is possible after all three were tried. A window
// without a parent gets FALSE before the device context is touched.
BOOL CVizoGlobalData::DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT pRect)
{
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!hWnd || !::IsWindow(hWnd) || !pDC)
        return FALSE;
    HDC hdc = pDC->GetSafeHdc();
    HWND hParent = ::GetParent(hWnd);
    if (!hParent)
        return FALSE;

    // 1. Clip to the rectangle when one is given.
    HRGN clip = nullptr;
    if (pRect) {
        // SelectClipRgn works on a copy of the region, so this handle stays ours and is deleted at
        // the end. With pRect given, the device context is handed back with no clip region
        // selected.
        clip = ::CreateRectRgnIndirect(pRect);
        ::SelectClipRgn(hdc, clip);
    }

    BOOL result = FALSE;
    // 2. The parent may paint it itself.
    if (VIZOMSG_DOVO_ONERASECHILDCONTROLBACKGROUND &&
        ::SendMessageW(hParent, VIZOMSG_DOVO_ONERASECHILDCONTROLBACKGROUND, reinterpret_cast<WPARAM>(hdc),
                       reinterpret_cast<LPARAM>(hWnd)) != 0) {
        result = TRUE;
    } else if (m_pfnDrawThemeParentBackground && m_pfnDrawThemeParentBackground(hWnd, hdc, pRect) == S_OK) {
        // 3. The visual-styles library.
        result = TRUE;
    } else {
        // 4. The parent's own erase, in its coordinates.
        RECT rc;
        ::GetWindowRect(hWnd, &rc);
        // The parent paints in its own client coordinates, so the window origin is moved by the
        // child's position. For a child at (30, 20) and an old origin of (0, 0), the origin
        // becomes (30, 20), and what the parent paints at its (30, 20) lands on the child's (0,
        // 0). The old origin is put back afterwards, so that the caller's later drawing is not
        // shifted.
        POINT pt{rc.left, rc.top};
        ::ScreenToClient(hParent, &pt);
        POINT old{};
        ::GetWindowOrgEx(hdc, &old);
        ::SetWindowOrgEx(hdc, old.x + pt.x, old.y + pt.y, nullptr);
        result = static_cast<BOOL>(::SendMessageW(hParent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0));
        ::SetWindowOrgEx(hdc, old.x, old.y, nullptr);
    }

    // 5.
    if (clip) {
        ::SelectClipRgn(hdc, nullptr);
        ::DeleteObject(clip);
    }
    return result;
}

// The slot is bound only when layered windows are marked usable, so FALSE can mean either that the
// function is absent or that the call failed. UpdateLayeredWindow below works the same way.
BOOL CVizoGlobalData::SetLayeredAttrib(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags)
{
    return m_pfnSetLayeredWindowAttributes ? m_pfnSetLayeredWindowAttributes(hWnd, crKey, bAlpha, dwFlags) : FALSE;
}

BOOL CVizoGlobalData::UpdateLayeredWindow(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc,
                                          POINT* pptSrc, COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags)
{
    return m_pfnUpdateLayeredWindow
               ? m_pfnUpdateLayeredWindow(hWnd, hdcDst, pptDst, psize, hdcSrc, pptSrc, crKey, pblend, dwFlags)
               : FALSE;
}

// The system function returns nothing, so TRUE only says that the event was passed on. The user32
// loader binds the slot only while accessibility is enabled.
BOOL CVizoGlobalData::NotifyWinEvent(DWORD dwEvent, HWND hWnd, LONG idObject, LONG idChild)
{
    if (!m_pfnNotifyWinEvent)
        return FALSE;
    m_pfnNotifyWinEvent(dwEvent, hWnd, idObject, idChild);
    return TRUE;
}

BOOL CVizoGlobalData::PrintWindow(HWND hWnd, HDC hdcBlt, UINT nFlags)
{
    return m_pfnPrintWindow ? m_pfnPrintWindow(hWnd, hdcBlt, nFlags) : FALSE;
}

BOOL CVizoGlobalData::GetComboBoxInfo(HWND hWnd, COMBOBOXINFO* pInfo)
{
    return m_pfnGetComboBoxInfo ? m_pfnGetComboBoxInfo(hWnd, pInfo) : FALSE;
}

// Unlike the Dwm wrappers, this accepts each success code and not only S_OK. A null object or one
// without a window gives FALSE.
BOOL CVizoGlobalData::SetWindowTheme(CWnd* pWnd, LPCWSTR lpszSubAppName, LPCWSTR lpszSubIdList)
{
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    return hWnd && m_pfnSetWindowTheme && SUCCEEDED(m_pfnSetWindowTheme(hWnd, lpszSubAppName, lpszSubIdList));
}

HBITMAP CVizoGlobalData::GetThemeBitmap(HTHEME hTheme, int iPartId, int iStateId, int iPropId, ULONG dwFlags)
{
    // Preset to null, and a failed call answers null without looking at what the library may have
    // stored.
    HBITMAP hbm = nullptr;
    if (!m_pfnGetThemeBitmap || m_pfnGetThemeBitmap(hTheme, iPartId, iStateId, iPropId, dwFlags, &hbm) != S_OK)
        return nullptr;
    return hbm;
}

// The stream comes back untyped and carries a reference, which the caller must release. Null means
// that the function is absent or that the stream could not be made.
void* CVizoGlobalData::SHCreateMemStream(const BYTE* pInit, UINT cbInit)
{
    return m_pfnSHCreateMemStream ? m_pfnSHCreateMemStream(pInit, cbInit) : nullptr;
}

BOOL CVizoGlobalData::ChangeWindowMessageFilter(UINT message, DWORD dwFlag)
{
    return m_pfnChangeWindowMessageFilter ? m_pfnChangeWindowMessageFilter(message, dwFlag) : FALSE;
}

BOOL CVizoGlobalData::PathMatchSpec(LPCWSTR lpszFile, LPCWSTR lpszSpec)
{
    // Without the function every name matches: nothing is filtered away.
    if (!m_pfnPathMatchSpecW)
        return TRUE;
    return m_pfnPathMatchSpecW(lpszFile, lpszSpec);
}

// ---------------------------------------------------------------- COM and the taskbar

BOOL CVizoGlobalData::InitializeCOM()
{
    // Only a success is remembered, so a failed attempt is repeated at the next call.
    // m_nCoInitFlags therefore has to be set before the first success; later changes have no
    // effect while the flag stands.
    if (m_bComInitialized)
        return TRUE;
    const HRESULT hr = m_nCoInitFlags == -1 ? ::CoInitialize(nullptr)
                                            : ::CoInitializeEx(nullptr, static_cast<DWORD>(m_nCoInitFlags));
    // S_FALSE, the answer when COM is already initialised on this thread, counts as success too. A
    // thread already in a different apartment model gives a failure code and leaves the flag off.
    if (SUCCEEDED(hr))
        m_bComInitialized = TRUE;
    return m_bComInitialized;
}

// Callers borrow the pointer: the record holds the one reference and CleanUp releases it. While
// m_bTaskbarTabsSupported is FALSE no list is created and COM is not initialised here, so without
// a list the taskbar wrappers below all answer FALSE.
ITaskbarList3* CVizoGlobalData::GetTaskbarList()
{
    // Made on first need and kept; until a class answers, asked again.
    if (!m_pTaskbarList && m_bTaskbarTabsSupported && InitializeCOM()) {
        void* pList = nullptr;
        if (::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &pList) == S_OK)
            m_pTaskbarList = static_cast<ITaskbarList3*>(pList);
    }
    return m_pTaskbarList;
}

BOOL CVizoGlobalData::TaskbarRegisterTab(HWND hWndTab, HWND hWndMDI)
{
    ITaskbarList3* pList = GetTaskbarList();
    return pList && pList->RegisterTab(hWndTab, hWndMDI) == S_OK;
}

BOOL CVizoGlobalData::TaskbarUnregisterTab(HWND hWndTab)
{
    ITaskbarList3* pList = GetTaskbarList();
    return pList && pList->UnregisterTab(hWndTab) == S_OK;
}

BOOL CVizoGlobalData::TaskbarSetTabOrder(HWND hWndTab, HWND hWndInsertBefore)
{
    ITaskbarList3* pList = GetTaskbarList();
    return pList && pList->SetTabOrder(hWndTab, hWndInsertBefore) == S_OK;
}

BOOL CVizoGlobalData::TaskbarSetTabActive(HWND hWndTab, HWND hWndMDI)
{
    ITaskbarList3* pList = GetTaskbarList();
    return pList && pList->SetTabActive(hWndTab, hWndMDI, 0) == S_OK;
}

BOOL CVizoGlobalData::TaskbarSetThumbnailClip(HWND hWnd, LPRECT pClip)
{
    ITaskbarList3* pList = GetTaskbarList();
    return pList && pList->SetThumbnailClip(hWnd, pClip) == S_OK;
}

// This method belongs to the later ITaskbarList4 interface, so the kept list is asked for it on
// each call. A list without that interface gives FALSE. QueryInterface adds a reference, hence the
// Release before returning.
BOOL CVizoGlobalData::TaskbarSetTabProperties(HWND hWndTab, UINT nFlags)
{
    ITaskbarList3* pList = GetTaskbarList();
    void* p4 = nullptr;
    if (!pList || pList->QueryInterface(IID_ITaskbarList4, &p4) != S_OK || !p4)
        return FALSE;
    auto* pList4 = static_cast<ITaskbarList4*>(p4);
    const BOOL bDone = pList4->SetTabProperties(hWndTab, static_cast<STPFLAG>(nFlags)) == S_OK;
    pList4->Release();
    return bDone;
}

// ---------------------------------------------------------------- shared resources

namespace {

HINSTANCE ToolkitModule()
{
    return VIZOGetToolkitResourceModule();
}

// One image of the message-box icon list at the given size; NULL while no
// vector-image source can read the list.
HICON MakeMessageBoxIcon(const CVizoVectorImageArray& images, int index, int size)
{
    // The bounds are tested before the element is read, so a list shorter than expected gives null
    // for the missing images instead of an access past the end.
    if (index < 0 || index >= static_cast<int>(images.size()) || !images[static_cast<size_t>(index)])
        return nullptr;
    return images[static_cast<size_t>(index)]->ExtractIcon(SIZE{size, size});
}

} // namespace

// Loaded on first use and kept in the record. Both routes yield shared cursors, which must not be
// destroyed by callers. The two oldest system generations take the toolkit's own resource, the
// others the system's hand. A failed load leaves the slot null and is tried again at the next
// call.
HCURSOR CVizoGlobalData::GetHandCursor()
{
    if (!m_hcurHand) {
        if (m_bIsWindowsNT4 || m_bIsWindows9x)
            m_hcurHand = static_cast<HCURSOR>(::LoadImageW(ToolkitModule(), MAKEINTRESOURCEW(IDC_VIZO_HAND),
                                                           IMAGE_CURSOR, 0, 0, LR_SHARED));
        else
            m_hcurHand = ::LoadCursorW(nullptr, IDC_HAND);
    }
    return m_hcurHand;
}

HICON CVizoGlobalData::GetHyperlinkIcon(BOOL bLarge)
{
    // A reference, so that the load below fills the right member of the record. The icon is loaded
    // at the system's size of that moment and kept; it is shared, so callers must not destroy it.
    HICON& slot = bLarge ? m_hiconLinkLarge : m_hiconLink;
    if (!slot) {
        const int cx = ::GetSystemMetrics(bLarge ? SM_CXICON : SM_CXSMICON);
        const int cy = ::GetSystemMetrics(bLarge ? SM_CYICON : SM_CYSMICON);
        slot = static_cast<HICON>(
            ::LoadImageW(ToolkitModule(), MAKEINTRESOURCEW(IDI_VIZO_LINK), IMAGE_ICON, cx, cy, LR_SHARED));
    }
    return slot;
}

HICON CVizoGlobalData::GetUserToolIcon(BOOL bLarge)
{
    // Same scheme as GetHyperlinkIcon: one slot per size, filled on first use with a shared icon.
    HICON& slot = bLarge ? m_hiconToolLarge : m_hiconTool;
    if (!slot) {
        const int cx = ::GetSystemMetrics(bLarge ? SM_CXICON : SM_CXSMICON);
        const int cy = ::GetSystemMetrics(bLarge ? SM_CYICON : SM_CYSMICON);
        slot = static_cast<HICON>(
            ::LoadImageW(ToolkitModule(), MAKEINTRESOURCEW(IDI_VIZO_TOOL), IMAGE_ICON, cx, cy, LR_SHARED));
    }
    return slot;
}

HICON CVizoGlobalData::GetMessageBoxIcon(LPCWSTR lpszId)
{
    // One missing icon is enough to read the list again, but only empty slots are filled, so
    // handles already given out stay valid. If the list cannot be read, the slots stay null and
    // the next call tries again. The icons are square, with the system's icon height as their
    // side.
    if (!m_hiconWarning || !m_hiconQuestion || !m_hiconError || !m_hiconInformation) {
        const int size = ::GetSystemMetrics(SM_CYICON);
        // Images 1 error, 4 warning, 5 information, 6 question of the list.
        struct {
            HICON* slot;
            int index;
        } const wanted[] = {{&m_hiconWarning, 4}, {&m_hiconQuestion, 6}, {&m_hiconError, 1}, {&m_hiconInformation, 5}};
        CVizoVectorImageArray images;
        if (VIZOGetVectorImageSource().LoadList(MAKEINTRESOURCEW(IDR_VIZO_MSGBOX_ICONS), ToolkitModule(), images))
            for (const auto& w : wanted)
                if (!*w.slot)
                    *w.slot = MakeMessageBoxIcon(images, w.index, size);
    }
    // The standard ids are small integers cast to pointers, so they are compared as values and not
    // as strings. Other ids, null included, give null.
    if (lpszId == IDI_EXCLAMATION)
        return m_hiconWarning;
    if (lpszId == IDI_QUESTION)
        return m_hiconQuestion;
    if (lpszId == IDI_HAND)
        return m_hiconError;
    if (lpszId == IDI_ASTERISK)
        return m_hiconInformation;
    return nullptr;
}

// Builds the class name from everything that defines the class, so equal requests share one
// registration and a different instance, cursor or brush gives a different name. With prefix
// "Bar", instance 0x400000, cursor 0x10003, CS_DBLCLKS (8) and the face brush (15 + 1 = 0x10), the
// name is "Bar:400000:8:10003:10". A null prefix counts as empty.
CStringW CVizoGlobalData::RegisterWindowClass(LPCWSTR lpszPrefix)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    HCURSOR hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // A system colour may stand in for a brush handle when 1 is added to its index. The addition
    // keeps colour index 0 apart from a null brush.
    const HBRUSH hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    CStringW name;
    name.Format(L"%ls:%llx:%x:%llx:%llx", lpszPrefix ? lpszPrefix : L"",
                static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(hInst)), CS_DBLCLKS,
                static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(hCursor)),
                static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(hbrBackground)));
    WNDCLASSW wc{};
    // Registers only when the class is not known yet, which makes repeated calls harmless. The
    // record is cleared again first, so that nothing from the failed query gets into the
    // registration. A failed registration throws, so a returned name belongs to a registered
    // class.
    if (!::GetClassInfoW(hInst, name, &wc)) {
        wc = WNDCLASSW{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = name;
        if (!AfxRegisterClass(&wc))
            AfxThrowResourceException();
    }
    return name;
}

BOOL CVizoGlobalData::IsStandardCommand(UINT nID) const
{
    // Both ends of each range belong to it. The comparison with 0xFF00 is signed on purpose:
    // 0xFF01 is 65281 and passes, while 0xFFFFFFFF becomes -1 and does not.
    if ((nID >= 0xE110 && nID <= 0xE11F) || // recent files
        (nID >= 0xF000 && nID <= 0xF1EF) || // system commands
        static_cast<int>(nID) >= 0xFF00 ||  // MDI child windows; negative ids are the ribbon's own
        (nID >= 0xE210 && nID <= 0xE21F))   // OLE verbs
        return TRUE;
    // The user tools' entry command is known only at run time, so it is compared last. Without a
    // tools manager the answer is FALSE.
    return g_pUserToolsManager && g_pUserToolsManager->GetToolsEntryCommand() == nID;
}

UINT CVizoGlobalData::GetAppWindowListCommand() const
{
    return static_cast<UINT>(VizoRunGlobalHook(VizoGlobalHook::AppWindowListCommand, 0));
}

// ---------------------------------------------------------------- frames

CWnd* VIZOGetParentFrame(CWnd* pWnd, BOOL bStopAtPopup)
{
    // The search starts above pWnd, so a frame passed in is not its own answer.
    HWND h = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!h || !::IsWindow(h))
        return nullptr;
    // The tree is finite and acyclic; the bound only guards a corrupt one.
    for (int depth = 0; depth < 1024; ++depth) {
        const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(h, GWL_STYLE));
        // A child window goes on to its parent, any other window to its owner. That lets the
        // search leave a floating popup and reach the frame that owns it, unless bStopAtPopup ends
        // it there. The stop applies to pWnd itself as well, if it is not a child.
        HWND next = (style & WS_CHILD) ? ::GetParent(h) : ::GetWindow(h, GW_OWNER);
        if (!(style & WS_CHILD)) {
            if (bStopAtPopup)
                return nullptr;
        }
        if (!next)
            return nullptr;
        // Looks only in the permanent handle map, so no temporary wrapper is created. Windows that
        // have no permanent object, such as foreign ones, are passed over and the walk goes on
        // from their handle.
        CWnd* p = CWnd::FromHandlePermanent(next);
        if (p && p->IsFrameWnd())
            return p;
        h = next;
    }
    return nullptr;
}

CWnd* VIZOGetTopLevelFrame(CWnd* pWnd)
{
    HWND h = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!h || !::IsWindow(h))
        return nullptr;
    // The outermost frame on the way up (the window itself counts).
    CWnd* found = nullptr;
    if (pWnd->IsFrameWnd())
        found = pWnd;
    // Each search starts from the frame found last, so the final hit is the outermost one. For a
    // view in an MDI child the steps are the child frame, then the main frame, then null, and the
    // main frame is returned.
    for (CWnd* p = VIZOGetParentFrame(pWnd, FALSE); p; p = VIZOGetParentFrame(p, FALSE))
        found = p;
    return found;
}

// ---------------------------------------------------------------- life cycle

void CVizoGlobalData::ReloadEntryPoints()
{
    // Rebinds the three libraries that CleanUp frees. Their handles are null after a clean-up, so
    // they are loaded again; otherwise the handles in place are reused.
    LoadUxThemeEntryPoints();
    LoadUser32EntryPoints();
    LoadDwmEntryPoints();
    m_bCleanedUp = FALSE;
}

BOOL CVizoGlobalData::Resume()
{
    // 1.
    m_hiconApp = ::LoadIconW(nullptr, IDI_APPLICATION);
    ReloadEntryPoints();
    if (m_bEnableAccessibility)
        EnableAccessibilitySupport(TRUE);
    // 2.-4. Theme styles and the recorded theme class.
    CVizoClassicThemeStyles& styles = VizoClassicThemeNeighbour::Get();
    // Both styles are read before CleanStyle so that they can be set again after it. They are
    // restored only if a manager class is recorded, and the styles are set before that class is
    // recorded anew.
    const int style2007 = styles.Get2007Style();
    const int style2010 = styles.Get2010Style();
    styles.CleanStyle();
    if (CRuntimeClass* pClass = CVizoVisualManagerBase::GetActiveManagerClass()) {
        styles.Set2007Style(style2007);
        styles.Set2010Style(style2010);
        CVizoVisualManagerBase::SetActiveManagerClass(pClass);
    }
    // 5.
    VizoRunGlobalHook(VizoGlobalHook::GestureReload, 0);
    return TRUE;
}

// Gives up resources but keeps the record itself usable: fonts are rebuilt on demand, and
// ReloadEntryPoints must run before the system functions are used again.
void CVizoGlobalData::CleanUp()
{
    m_brLight.DeleteObject();
    // Every font goes, and the next use builds them again: a toolkit started
    // anew after a clean-up otherwise draws with no font at all, and the
    // fonts left behind pointed at handles the next fonts take over.
    DeleteFonts();
    m_bFontsPending = TRUE;

    // The loop goes over the addresses of the handles so that each member is nulled after its
    // library is freed. The loaders test for null, and a handle left here would make them skip
    // LoadLibraryW and bind from a library that may be gone.
    for (HMODULE* m : {&m_hinstUXThemeDLL, &m_hinstUser32, &m_hinstDwmapiDLL}) {
        if (*m)
            ::FreeLibrary(*m);
        *m = nullptr;
    }
    // The user32 loader binds these three only while their flags are on. Were they not nulled
    // here, a reload with a flag off would leave an address from the freed library in the slot.
    m_pfnSetLayeredWindowAttributes = nullptr;
    m_pfnUpdateLayeredWindow = nullptr;
    m_pfnNotifyWinEvent = nullptr;
    m_bCleanedUp = TRUE;
    // Gives back the record's one reference. With the pointer null, GetTaskbarList creates a new
    // list when one is next needed.
    if (m_pTaskbarList)
        m_pTaskbarList->Release();
    m_pTaskbarList = nullptr;

    // The order matters: GDI+ objects have to be released before GDI+ itself is shut down.
    VizoRunGlobalHook(VizoGlobalHook::GraphicsGlobalsRelease, 0);
    VizoRunGlobalHook(VizoGlobalHook::GdiPlusShutdown, 0);
    // With the flag cleared, the next InitializeCOM calls the system again instead of answering
    // from the record.
    if (m_bComInitialized) {
        m_bComInitialized = FALSE;
    }
}
