// Direct2D back end: the process-wide load and self-test, the manager's life
// cycle (binding, drawing passes, off-screen targets, printing, lost targets),
// clearing, coordinate conversion and anti-aliasing.
#include "VizoGraphicsManagerD2DInternal.h"

#include "ComBase.h"
#include "DC.h"
#include "Modules.h"
#include "PrintInfo.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsBackEnds.h"
#include "Wnd.h"

#include <cmath>

// Wraps one Direct2D pass at a time around a GDI device context or an off-screen image. The first
// manager loads the shared factories through InitD2D, and managers then use those static pointers
// until ReleaseD2D clears them. A manager is bound with BindDC or BindDCRect, BeginDraw picks its
// target and sets m_pRenderTarget, and EndDraw delivers the result and clears that pointer, so a
// non-null m_pRenderTarget means a pass is open. Off-screen managers borrow their parent's DC
// target to create a bitmap target and hand the finished bitmap to an image. The conversions turn
// the library's double coordinates into Direct2D structures, adding pixel snapping and the shadow
// offset.
IMPLEMENT_DYNCREATE(CVizoGraphicsManagerD2D, CVizoGraphicsManager)

ID2D1Factory* CVizoGraphicsManagerD2D::m_pD2DFactory = nullptr;
IDWriteFactory* CVizoGraphicsManagerD2D::m_pDWriteFactory = nullptr;
IWICImagingFactory* CVizoGraphicsManagerD2D::m_pWICFactory = nullptr;
HINSTANCE CVizoGraphicsManagerD2D::m_hD2D1 = nullptr;
HINSTANCE CVizoGraphicsManagerD2D::m_hDWrite = nullptr;
// Desktop DPI, read once by InitD2D. BindDCRect multiplies it by m_dblDPIScale when a manager is
// scaled.
float CVizoGraphicsManagerD2D::m_fDpiX = 96.0f;
float CVizoGraphicsManagerD2D::m_fDpiY = 96.0f;
BOOL CVizoGraphicsManagerD2D::m_bLoaded = FALSE;
// Set when the self-test cannot be passed. InitD2D then refuses at once, unlike a missing library,
// which leaves this FALSE and allows another attempt.
BOOL CVizoGraphicsManagerD2D::m_bFailed = FALSE;
// Turned on by the self-test after a wrong hardware pass. It is the default for managers created
// without params, including the one used in the second test pass.
BOOL CVizoGraphicsManagerD2D::m_bSoftwareTarget = FALSE;
BOOL CVizoGraphicsManagerD2D::m_bSnapLines = TRUE;
BOOL CVizoGraphicsManagerD2D::m_bSnapRects = TRUE;

// The caller owns the returned manager. Construction does not report a failed load: such a manager
// has no DC target, and its BeginDraw returns FALSE.
CVizoGraphicsManager* VIZOCreateGraphicsManagerD2D(CDC* pDC, BOOL bDoubleBuffering, CVizoGraphicsCreateParams* pParams)
{
    return new CVizoGraphicsManagerD2D(pDC, bDoubleBuffering, pParams);
}

namespace VizoD2D {

D2D1_MATRIX_3X2_F Identity()
{
    // The structure has no initialising constructor, so all six elements must be written.
    D2D1_MATRIX_3X2_F m;
    m._11 = 1; m._12 = 0;
    m._21 = 0; m._22 = 1;
    m._31 = 0; m._32 = 0;
    return m;
}

D2D1_MATRIX_3X2_F Translation(float dx, float dy)
{
    D2D1_MATRIX_3X2_F m = Identity();
    m._31 = dx;
    m._32 = dy;
    return m;
}

// Direct2D treats points as row vectors, so the product applies a first and b second. Translation
// by 10 followed by scaling by 2 gives _31 = 10 * 2 + 0 = 20, while the reverse order gives 10.
D2D1_MATRIX_3X2_F Multiply(const D2D1_MATRIX_3X2_F& a, const D2D1_MATRIX_3X2_F& b)
{
    D2D1_MATRIX_3X2_F m;
    m._11 = a._11 * b._11 + a._12 * b._21;
    m._12 = a._11 * b._12 + a._12 * b._22;
    m._21 = a._21 * b._11 + a._22 * b._21;
    m._22 = a._21 * b._12 + a._22 * b._22;
    m._31 = a._31 * b._11 + a._32 * b._21 + b._31;
    m._32 = a._31 * b._12 + a._32 * b._22 + b._32;
    return m;
}

// Edges at the float limits are how Direct2D expresses bounds that restrict nothing.
D2D1_RECT_F InfiniteRect()
{
    D2D1_RECT_F r;
    r.left = r.top = -FLT_MAX;
    r.right = r.bottom = FLT_MAX;
    return r;
}

}  // namespace VizoD2D

// ---------------------------------------------------------------------------
// Process-wide load

using PFN_GetDpiForWindow = UINT (*)(HWND);
using PFN_GetDpiForSystem = UINT (*)();

// The two type arguments matter only to the call that really loads the libraries; later calls
// return before using them. Returns TRUE only with a Direct2D factory that has passed the
// self-test, while the DirectWrite and WIC factories may still be null.
BOOL CVizoGraphicsManagerD2D::InitD2D(int factoryType, int writeFactoryType)
{
    if (m_bFailed)
        return FALSE;
    if (m_bLoaded)
        return TRUE;

    // COM has to be running before the WIC factory is created by CoCreateInstance below.
    if (!VIZOGetGlobalDataNoText().InitializeCOM())
        return FALSE;

    // A missing library or factory is not final: a later call tries again.
    m_hD2D1 = ::LoadLibraryW(L"D2D1.dll");
    if (m_hD2D1 == nullptr)
        return FALSE;
    auto pfnCreate = reinterpret_cast<PFN_D2D1CreateFactory>(::GetProcAddress(m_hD2D1, "D2D1CreateFactory"));
    if (pfnCreate == nullptr ||
        FAILED(pfnCreate(static_cast<D2D1_FACTORY_TYPE>(factoryType), IID_ID2D1Factory, nullptr,
                         reinterpret_cast<void**>(&m_pD2DFactory)))) {
        // Both statics go back to null so that a retry starts afresh and no manager sees a factory
        // from an unloaded library.
        m_pD2DFactory = nullptr;
        ::FreeLibrary(m_hD2D1);
        m_hD2D1 = nullptr;
        return FALSE;
    }

    m_fDpiX = m_fDpiY = 96.0f;
    BOOL bDpiRead = FALSE;
    if (HINSTANCE hUser32 = ::LoadLibraryW(L"user32.dll")) {
        // These functions are looked up at run time because older Windows versions do not export
        // them; a direct import would keep the program from starting there.
        auto pfnForWindow = reinterpret_cast<PFN_GetDpiForWindow>(::GetProcAddress(hUser32, "GetDpiForWindow"));
        auto pfnForSystem = reinterpret_cast<PFN_GetDpiForSystem>(::GetProcAddress(hUser32, "GetDpiForSystem"));
        HWND hwndDesktop = ::GetDesktopWindow();
        if (pfnForWindow != nullptr && hwndDesktop != nullptr) {
            m_fDpiX = m_fDpiY = static_cast<float>(pfnForWindow(hwndDesktop));
            bDpiRead = TRUE;
        } else if (pfnForSystem != nullptr) {
            m_fDpiX = m_fDpiY = static_cast<float>(pfnForSystem());
            bDpiRead = TRUE;
        }
        ::FreeLibrary(hUser32);
    }
    // Fallback for systems with neither function. It asks the factory, so it must come after the
    // factory has been created.
    if (!bDpiRead)
        m_pD2DFactory->GetDesktopDpi(&m_fDpiX, &m_fDpiY);

    // Without DirectWrite text draws nothing; without WIC no image loads.
    m_hDWrite = ::LoadLibraryW(L"DWrite.dll");
    if (m_hDWrite != nullptr) {
        auto pfnWrite = reinterpret_cast<PFN_DWriteCreateFactory>(::GetProcAddress(m_hDWrite, "DWriteCreateFactory"));
        if (pfnWrite == nullptr ||
            FAILED(pfnWrite(static_cast<DWRITE_FACTORY_TYPE>(writeFactoryType), IID_IDWriteFactory,
                            reinterpret_cast<IUnknown**>(&m_pDWriteFactory))))
            m_pDWriteFactory = nullptr;
    }
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<LPVOID*>(&m_pWICFactory))))
        m_pWICFactory = nullptr;

    // Must be set before the self-test: the test builds a manager whose constructor calls InitD2D
    // again, and this flag makes that inner call return at once instead of loading and testing
    // recursively. ReleaseD2D also does nothing unless it is set.
    m_bLoaded = TRUE;

    // Self-test: some drivers draw wrongly; a wrong hardware pass switches
    // the process to software targets, a wrong software pass gives up.
    const int nPasses = m_bSoftwareTarget ? 1 : 2;
    for (int nPass = 0; nPass < nPasses; nPass++) {
        m_bFailed = FALSE;
        // Draws one colour into a 9 x 9 bitmap and reads it back. Returns 1 for correct pixels, 0
        // for wrong ones and -1 if the test could not be carried out.
        const int nResult = [] {
            CDC dc;
            if (!dc.CreateCompatibleDC(nullptr))
                return -1;
            void* pBits = nullptr;
            HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(9, 9), &pBits);
            if (hbmp == nullptr || pBits == nullptr) {
                if (hbmp != nullptr)
                    ::DeleteObject(hbmp);
                return -1;
            }
            HGDIOBJ hOld = dc.SelectObject(hbmp);
            int nDrawn = 1;
            {
                // A null DC makes the constructor skip binding and BeginDraw, so the test can bind
                // its own rectangle and check each step.
                CVizoGraphicsManagerD2D gm(nullptr, TRUE, nullptr);
                gm.BindDCRect(&dc, CVizoRect(0, 0, 9, 9));
                if (gm.IsBindDCFailed() || !gm.BeginDraw()) {
                    nDrawn = -1;
                } else {
                    gm.Clear(CVizoColor());
                    CVizoBrush brush(CVizoColor(1.0, 0.7529411911964417, 0.501960813999176, 1.0), 1.0);
                    // The rectangle reaches two units beyond the bitmap on each side, so softened
                    // edges cannot fall on any tested pixel.
                    gm.FillRectangle(CVizoRect(-2, -2, 11, 11), brush);
                    gm.EndDraw();
                }
            }
            dc.SelectObject(hOld);
            if (nDrawn > 0) {
                const BYTE* p = static_cast<const BYTE*>(pBits);
                // 9 x 9 gives 81 pixels of four bytes, stored blue, green, red, alpha; 32-bit rows
                // need no padding, so one pointer walks them all. The brush's green 0.7529 * 255
                // is 192 and its blue 0.50196 * 255 is 128. A difference of up to 5 is accepted
                // for rounding.
                for (int i = 0; i < 81 && nDrawn > 0; i++, p += 4) {
                    if (std::abs(p[3] - 255) > 5 || std::abs(p[2] - 255) > 5 || std::abs(p[1] - 192) > 5 ||
                        std::abs(p[0] - 128) > 5)
                        nDrawn = 0;
                }
            }
            ::DeleteObject(hbmp);
            return nDrawn;
        }();

        if (nResult > 0)
            break;
        // A test that could not run ends the loop without trying software; only wrong pixels lead
        // to a second pass.
        if (nResult < 0) {
            m_bFailed = TRUE;
            break;
        }
        // On the first wrong result this switches to software and lets the loop repeat. If
        // software was already in use, the back end is given up for the process.
        if (!m_bSoftwareTarget)
            m_bSoftwareTarget = TRUE;
        else
            m_bFailed = TRUE;
    }

    if (m_bFailed) {
        ReleaseD2D();
        return FALSE;
    }
    return TRUE;
}

// Unloads the shared state but leaves m_bFailed and m_bSoftwareTarget as they are, so the
// self-test's verdict outlives the libraries.
void CVizoGraphicsManagerD2D::ReleaseD2D()
{
    if (!m_bLoaded)
        return;
    // The factories go before their libraries, because Release runs code inside those DLLs.
    VizoSafeRelease(m_pD2DFactory);
    VizoSafeRelease(m_pDWriteFactory);
    VizoSafeRelease(m_pWICFactory);
    if (m_hD2D1 != nullptr) {
        ::FreeLibrary(m_hD2D1);
        m_hD2D1 = nullptr;
    }
    if (m_hDWrite != nullptr) {
        ::FreeLibrary(m_hDWrite);
        m_hDWrite = nullptr;
    }
    m_bLoaded = FALSE;
}

// ---------------------------------------------------------------------------
// Life cycle

void CVizoGraphicsManagerD2D::Init()
{
    m_nType = 2;
    m_nSupportedFeatures = 63;
    m_geometryClip.SetPoints(CVizoPointsArray(), TRUE, FALSE);
}

CVizoGraphicsManagerD2D::CVizoGraphicsManagerD2D(CDC* pDC, BOOL bDoubleBuffer, CVizoGraphicsCreateParams* pParams)
{
    Init();

    if (InitD2D(0, 1)) {
        // Params take precedence over the self-test's choice. The test passes none, which is how
        // its second pass comes to use software.
        const BOOL bSoftware = pParams != nullptr ? pParams->bSoftwareTarget : m_bSoftwareTarget;
        const BOOL bAlpha = pParams != nullptr && pParams->bAlpha;
        D2D1_RENDER_TARGET_PROPERTIES props{};
        props.type = bSoftware ? D2D1_RENDER_TARGET_TYPE_SOFTWARE : D2D1_RENDER_TARGET_TYPE_DEFAULT;
        props.pixelFormat.format = DXGI_FORMAT_B8G8R8A8_UNORM;
        props.pixelFormat.alphaMode = bAlpha ? D2D1_ALPHA_MODE_PREMULTIPLIED : D2D1_ALPHA_MODE_IGNORE;
        // Zero for both values asks Direct2D for its default DPI.
        props.dpiX = pParams != nullptr ? pParams->dpiX : 0.0f;
        props.dpiY = pParams != nullptr ? pParams->dpiY : 0.0f;
        props.usage = D2D1_RENDER_TARGET_USAGE_NONE;
        props.minLevel = D2D1_FEATURE_LEVEL_DEFAULT;
        if (FAILED(m_pD2DFactory->CreateDCRenderTarget(&props, &m_pDCRenderTarget)))
            m_pDCRenderTarget = nullptr;
    }

    // Runs even if the load failed, so m_pDC is still recorded. A usable DC leaves the constructor
    // with a pass already open, and the owner can draw straight away.
    BindDC(pDC, bDoubleBuffer);
    if (m_pDC != nullptr && m_pDCRenderTarget != nullptr)
        BeginDraw();
}

// Creates no target of its own. CreateOffScreenManager sets the parent afterwards, and BeginDraw
// needs that parent to create the bitmap target.
CVizoGraphicsManagerD2D::CVizoGraphicsManagerD2D(const CVizoRect& rect, CVizoImage* pTargetImage)
    : CVizoGraphicsManager(rect, pTargetImage)
{
    Init();
}

CVizoGraphicsManagerD2D::~CVizoGraphicsManagerD2D()
{
    // Finishes an open pass first, so pending output still reaches the DC or image while the
    // target and resources exist.
    EndDraw();
    ReleaseLayer();

    for (D2D1_MATRIX_3X2_F* pMatrix : m_transforms)
        delete pMatrix;
    m_transforms.clear();

    // A child must not destroy all resources; it only withdraws its own clip geometry, so the
    // parent keeps no pointer into a dead object.
    if (m_pParentManager != nullptr) {
        // The clip geometry lives in this object but was registered with the parent.
        if (m_geometryClip.GetNative() != nullptr)
            DestroyGeometry(m_geometryClip);
        m_pParentManager->RemoveResource(&m_geometryClip);
    } else {
        DestroyAllResources(FALSE);
    }

    VizoSafeRelease(m_pClipLayer);
    VizoSafeRelease(m_pLayer);
    if (m_pD2DFactory != nullptr) {
        VizoSafeRelease(m_pDCRenderTarget);
        VizoSafeRelease(m_pBitmapRenderTarget);
    } else {
        // Unloaded under us: the objects went with their factory.
        m_pDCRenderTarget = nullptr;
        m_pBitmapRenderTarget = nullptr;
    }
    // Only an alias of one of the two targets above, so it is cleared and not released.
    m_pRenderTarget = nullptr;
}

BOOL CVizoGraphicsManagerD2D::IsSupported()
{
    return InitD2D(0, 1);
}

// Returns a manager with its pass already open, owned by the caller, or null without a DC target,
// for an empty rectangle or if the pass cannot start. The image receives its bitmap at EndDraw,
// which the destructor also calls. This manager must outlive the child, which keeps a pointer to
// it.
CVizoGraphicsManager* CVizoGraphicsManagerD2D::CreateOffScreenManager(const CVizoRect& rect, CVizoImage* pImageDest)
{
    if (m_pDCRenderTarget == nullptr || rect.Width() == 0 || rect.Height() == 0)
        return nullptr;

    auto* pManager = new CVizoGraphicsManagerD2D(rect, pImageDest);
    pManager->m_nSupportedFeatures = m_nSupportedFeatures;
    pManager->m_bAlphaFill = m_bAlphaFill;
    // Must precede BeginDraw, which takes the off-screen path only when a parent is set.
    pManager->m_pParentManager = this;
    if (!pManager->BeginDraw()) {
        delete pManager;
        return nullptr;
    }
    return pManager;
}

// Climbs both parent chains to the top and compares the ends, so two off-screen managers made from
// the same manager match. A null argument counts as a match.
BOOL CVizoGraphicsManagerD2D::IsSameRoot(CVizoGraphicsManager* pOther) const
{
    if (pOther == nullptr)
        return TRUE;
    while (pOther->GetParentManager() != nullptr)
        pOther = pOther->GetParentManager();
    const CVizoGraphicsManager* pRoot = this;
    while (pRoot->GetParentManager() != nullptr)
        pRoot = pRoot->GetParentManager();
    return pRoot == pOther;
}

// Works out the pixel area to bind: the client area for a window, the bitmap size for a memory DC,
// the page area for a printer. A null DC unbinds without marking a failure.
void CVizoGraphicsManagerD2D::BindDC(CDC* pDC, BOOL /*bDoubleBuffer*/)
{
    m_bIsBindDCFailed = FALSE;
    m_pDC = pDC;
    if (pDC == nullptr)
        return;

    CRect rect;
    if (!pDC->IsPrinting()) {
        HWND hwnd = ::WindowFromDC(pDC->GetSafeHdc());
        BITMAP bm{};
        HGDIOBJ hbmp = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_BITMAP);
        // A new memory DC holds a 1 x 1 placeholder bitmap, so a width of 1 means that no real
        // bitmap has been selected and binding fails.
        if (hwnd != nullptr && ::IsWindow(hwnd)) {
            ::GetClientRect(hwnd, &rect);
        } else if (hwnd == nullptr && hbmp != nullptr && ::GetObjectW(hbmp, sizeof(bm), &bm) != 0 && bm.bmWidth > 1) {
            // A memory DC binds to the bitmap selected into it, as the other back ends draw on it.
            rect.SetRect(0, 0, bm.bmWidth, std::abs(bm.bmHeight));
        } else {
            m_bIsBindDCFailed = TRUE;
            return;
        }
    } else if (m_pPrintInfo != nullptr) {
        const CRect& rectDraw = m_pPrintInfo->m_rectDraw;
        // Only the size is used here, with the origin at zero; EndDraw adds the page position when
        // it copies the bitmap.
        rect.SetRect(0, 0, rectDraw.Width(), rectDraw.Height());
    } else {
        // In MFC the attribute DC answers capability queries, and in print preview it stands for
        // the printer while output goes to the screen.
        rect.SetRect(0, 0, ::GetDeviceCaps(pDC->m_hAttribDC, HORZRES), ::GetDeviceCaps(pDC->m_hAttribDC, VERTRES));
    }
    BindDCRect(pDC, CVizoRect(rect));
}

void CVizoGraphicsManagerD2D::BindDCRect(CDC* pDC, const CVizoRect& rectBind)
{
    m_bIsBindDCFailed = FALSE;
    // An open off-screen pass draws to its own bitmap, so a DC binding has no meaning for it.
    if (m_pBitmapRenderTarget != nullptr)
        return;
    const CRect rect = static_cast<RECT>(rectBind);
    m_pDC = pDC;
    if (m_pDCRenderTarget == nullptr || pDC == nullptr)
        return;

    // A scale of 1 returns to the default DPI. A scale of 1.5 on a 96 DPI desktop sets 144, so 100
    // units cover 150 pixels. Zero or less leaves the target's DPI alone.
    if (m_dblDPIScale > 0) {
        if (m_dblDPIScale == 1.0)
            m_pDCRenderTarget->SetDpi(0, 0);
        else
            m_pDCRenderTarget->SetDpi(static_cast<float>(m_dblDPIScale * m_fDpiX), static_cast<float>(m_dblDPIScale * m_fDpiY));
    }

    // Starts as a failure so that a print bitmap that could not be created is handled below like a
    // failed bind.
    HRESULT hr = E_FAIL;
    if (pDC->IsPrinting()) {
        // Printers get a screen bitmap, copied over at EndDraw.
        if (m_pDCPrint == nullptr) {
            m_pDCPrint = new CDC;
            if (m_pDCPrint->CreateCompatibleDC(nullptr)) {
                void* pBits = nullptr;
                m_hbmpPrint = CVizoDrawManager::CreateBitmap32(CSize(rect.Width(), rect.Height()), &pBits);
                if (m_hbmpPrint != nullptr)
                    m_hbmpPrintOld = m_pDCPrint->SelectObject(m_hbmpPrint);
            }
        }
        if (m_hbmpPrint != nullptr)
            hr = m_pDCRenderTarget->BindDC(m_pDCPrint->GetSafeHdc(), &rect);
    } else {
        hr = m_pDCRenderTarget->BindDC(pDC->GetSafeHdc(), &rect);
    }

    if (FAILED(hr)) {
        m_bIsBindDCFailed = TRUE;
        ReleasePrintBitmap();
    }
}

// Copes with a partly built print setup and with repeated calls, since each piece is checked and
// then cleared.
void CVizoGraphicsManagerD2D::ReleasePrintBitmap()
{
    if (m_pDCPrint != nullptr) {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        if (m_hbmpPrintOld != nullptr)
            m_pDCPrint->SelectObject(m_hbmpPrintOld);
        m_pDCPrint->DeleteDC();
        delete m_pDCPrint;
        m_pDCPrint = nullptr;
    }
    m_hbmpPrintOld = nullptr;
    if (m_hbmpPrint != nullptr) {
        ::DeleteObject(m_hbmpPrint);
        m_hbmpPrint = nullptr;
    }
}

// Opens a pass on a fresh bitmap target for an off-screen manager, or on the DC target otherwise.
// After FALSE no pass is open, and the drawing functions here that need a target do nothing.
BOOL CVizoGraphicsManagerD2D::BeginDraw()
{
    if (m_bIsBindDCFailed)
        return FALSE;
    // A second BeginDraw inside an open pass keeps the pass.
    if (m_pRenderTarget != nullptr)
        return TRUE;

    if (m_pImageDest != nullptr && m_pParentManager != nullptr) {
        auto* pParent = static_cast<CVizoGraphicsManagerD2D*>(m_pParentManager);
        if (pParent->m_pDCRenderTarget == nullptr)
            return FALSE;
        // The size is in device-independent units; with no pixel size given, Direct2D derives it
        // from the parent target's DPI.
        D2D1_SIZE_F size;
        size.width = static_cast<float>(m_rectTarget.Width());
        size.height = static_cast<float>(m_rectTarget.Height());
        D2D1_PIXEL_FORMAT format;
        format.format = DXGI_FORMAT_B8G8R8A8_UNORM;
        format.alphaMode = D2D1_ALPHA_MODE_PREMULTIPLIED;
        if (FAILED(pParent->m_pDCRenderTarget->CreateCompatibleRenderTarget(
                &size, nullptr, &format, D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_GDI_COMPATIBLE, &m_pBitmapRenderTarget))) {
            m_pBitmapRenderTarget = nullptr;
            return FALSE;
        }
        m_pRenderTarget = m_pBitmapRenderTarget;
    } else {
        m_pRenderTarget = m_pDCRenderTarget;
    }

    if (m_pRenderTarget == nullptr)
        return FALSE;
    m_pRenderTarget->BeginDraw();
    return TRUE;
}

// Closes the pass and delivers its result. Without an open pass it returns at once, so the
// destructor can call it unconditionally.
void CVizoGraphicsManagerD2D::EndDraw()
{
    if (m_pRenderTarget == nullptr)
        return;

    // A layer left pushed would spoil the pass.
    while (!m_opacityLayers.empty())
        PopOpacityLayer();
    ReleaseClipArea();
    ReleaseLayer();
    // A lost device invalidates the resources created for its target, so they are dropped on that
    // result.
    const HRESULT hr = m_pRenderTarget->EndDraw(nullptr, nullptr);
    if (hr == D2DERR_RECREATE_TARGET)
        DestroyAllResources(FALSE);

    if (m_pBitmapRenderTarget != nullptr) {
        if (m_pImageDest != nullptr) {
            // The image's former content goes first. GetBitmap returns a counted reference that is
            // not released here but passed on with SetNative; that reference keeps the bitmap
            // alive after its target is released below.
            m_pImageDest->Destroy(FALSE);
            ID2D1Bitmap* pBitmap = nullptr;
            if (SUCCEEDED(m_pBitmapRenderTarget->GetBitmap(&pBitmap)) && pBitmap != nullptr)
                m_pImageDest->SetNative(this, pBitmap);
        }
        VizoSafeRelease(m_pBitmapRenderTarget);
    }
    // Marks the pass as closed; otherwise the next BeginDraw would take it for a nested call and
    // start nothing.
    m_pRenderTarget = nullptr;

    if (m_hbmpPrint != nullptr && m_pDCPrint != nullptr && m_pDC != nullptr && m_pDC->IsPrinting()) {
        BITMAP bm{};
        ::GetObjectW(m_hbmpPrint, sizeof(bm), &bm);
        // Bitmap and destination have the same size, so only the position changes. A draw area
        // from (100, 50) to (900, 650) gives an 800 x 600 bitmap copied to (100, 50).
        CRect rectDest(0, 0, bm.bmWidth, bm.bmHeight);
        if (m_pPrintInfo != nullptr)
            rectDest.OffsetRect(m_pPrintInfo->m_rectDraw.left, m_pPrintInfo->m_rectDraw.top);
        CVizoDrawManager::FillBitmapAlpha(CRect(0, 0, bm.bmWidth, bm.bmHeight), m_hbmpPrint, 255);
        const int nOldMode = ::SetStretchBltMode(m_pDC->GetSafeHdc(), HALFTONE);
        ::BitBlt(m_pDC->GetSafeHdc(), rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(),
                 m_pDCPrint->GetSafeHdc(), 0, 0, SRCCOPY);
        ::SetStretchBltMode(m_pDC->GetSafeHdc(), nOldMode);
    }
    // The print bitmap lasts for one pass; the next BindDCRect on a printing DC creates another.
    ReleasePrintBitmap();
}

void CVizoGraphicsManagerD2D::Clear(const CVizoColor& color)
{
    if (m_pRenderTarget == nullptr)
        return;
    D2D1_COLOR_F c;
    // A null colour stands for the system window background, made fully opaque.
    if (color.IsNull())
        c = ToD2DColor(CVizoColor(VIZOGetGlobalDataNoText().GetSysColor(COLOR_WINDOW), 1.0));
    else
        c = ToD2DColor(color);
    m_pRenderTarget->Clear(&c);
}

// Takes effect only during an open pass, because the mode belongs to the current render target.
void CVizoGraphicsManagerD2D::EnableAntialiasing(BOOL bEnable)
{
    if (m_pRenderTarget != nullptr)
        m_pRenderTarget->SetAntialiasMode(bEnable ? D2D1_ANTIALIAS_MODE_PER_PRIMITIVE : D2D1_ANTIALIAS_MODE_ALIASED);
}

BOOL CVizoGraphicsManagerD2D::IsAntialiasingEnabled() const
{
    return m_pRenderTarget != nullptr && m_pRenderTarget->GetAntialiasMode() == D2D1_ANTIALIAS_MODE_PER_PRIMITIVE;
}

// ---------------------------------------------------------------------------
// Conversions

namespace {

// Moves a coordinate to a pixel centre, where a line one pixel wide covers one pixel row instead
// of blurring over two. Truncation goes towards zero: 3.7 becomes 3.5 and -1.2 becomes -0.5.
inline float Snap(float v)
{
    return std::trunc(v) + 0.5f;
}

// Doubles that do not fit an unsigned pixel count become 0 or its maximum.
inline UINT32 ToUnsigned(double v)
{
    // The negated test also catches NaN, for which v <= 0 would be false. Converting an
    // out-of-range double to an integer is undefined in C++, hence both checks before the cast.
    if (!(v > 0))
        return 0;
    if (v >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<UINT32>(v);
}

}  // namespace

D2D1_POINT_2F CVizoGraphicsManagerD2D::ToD2DPoint(const CVizoPoint& point, BOOL bSnap) const
{
    D2D1_POINT_2F pt;
    pt.x = static_cast<float>(point.x);
    pt.y = static_cast<float>(point.y);
    if (bSnap) {
        pt.x = Snap(pt.x);
        pt.y = Snap(pt.y);
    }
    // The shadow offset is added after snapping, so a fractional offset survives. With an offset
    // of 2, x = 10.7 becomes 10.5 and then 12.5.
    if (m_bIsShadowMode) {
        pt.x += static_cast<float>(m_ptShadowOffset.x);
        pt.y += static_cast<float>(m_ptShadowOffset.y);
    }
    return pt;
}

D2D1_RECT_F CVizoGraphicsManagerD2D::ToD2DRect(const CVizoRect& rect, BOOL bSnap) const
{
    D2D1_RECT_F r;
    r.left = static_cast<float>(rect.left);
    r.top = static_cast<float>(rect.top);
    r.right = static_cast<float>(rect.right);
    r.bottom = static_cast<float>(rect.bottom);
    // Each edge snaps separately, so the size may change: 10.2 to 20.8 becomes 10.5 to 20.5, a
    // width of 10 instead of 10.6.
    if (bSnap) {
        r.left = Snap(r.left);
        r.top = Snap(r.top);
        r.right = Snap(r.right);
        r.bottom = Snap(r.bottom);
    }
    if (m_bIsShadowMode) {
        const float dx = static_cast<float>(m_ptShadowOffset.x);
        const float dy = static_cast<float>(m_ptShadowOffset.y);
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
    return r;
}

D2D1_ROUNDED_RECT CVizoGraphicsManagerD2D::ToD2DRoundedRect(const CVizoRoundedRect& rect, BOOL bSnap) const
{
    D2D1_ROUNDED_RECT r;
    // The rectangle already carries the shadow offset; radii are lengths and must not be shifted.
    r.rect = ToD2DRect(rect.rect, bSnap);
    r.radiusX = static_cast<float>(rect.radiusX);
    r.radiusY = static_cast<float>(rect.radiusY);
    if (bSnap) {
        // Snapping also applies to a zero radius, which becomes 0.5.
        r.radiusX = Snap(r.radiusX);
        r.radiusY = Snap(r.radiusY);
    }
    return r;
}

D2D1_ELLIPSE CVizoGraphicsManagerD2D::ToD2DEllipse(const CVizoEllipse& ellipse, BOOL bSnap) const
{
    D2D1_ELLIPSE e;
    // The centre takes its shadow offset from ToD2DPoint, so the radii below are only converted
    // and snapped.
    e.point = ToD2DPoint(ellipse.point, bSnap);
    e.radiusX = static_cast<float>(ellipse.radiusX);
    e.radiusY = static_cast<float>(ellipse.radiusY);
    if (bSnap) {
        e.radiusX = Snap(e.radiusX);
        e.radiusY = Snap(e.radiusY);
    }
    return e;
}

D2D1_SIZE_F CVizoGraphicsManagerD2D::ToD2DSize(const CVizoSize& size) const
{
    D2D1_SIZE_F s;
    s.width = static_cast<float>(size.cx);
    s.height = static_cast<float>(size.cy);
    return s;
}

// Fractions are cut off, so 10.9 gives 10, and negative sizes become 0. A size has no position, so
// shadow mode does not affect it.
D2D1_SIZE_U CVizoGraphicsManagerD2D::ToD2DSizeU(const CVizoSize& size) const
{
    D2D1_SIZE_U s;
    s.width = ToUnsigned(size.cx);
    s.height = ToUnsigned(size.cy);
    return s;
}

D2D1_RECT_U CVizoGraphicsManagerD2D::ToD2DRectU(const CVizoRect& rect) const
{
    double dx = 0, dy = 0;
    if (m_bIsShadowMode) {
        dx = m_ptShadowOffset.x;
        dy = m_ptShadowOffset.y;
    }
    D2D1_RECT_U r;
    // The offset is added before clamping: a left edge of -3 with an offset of 5 gives 2, whereas
    // clamping first would give 5.
    r.left = ToUnsigned(rect.left + dx);
    r.top = ToUnsigned(rect.top + dy);
    r.right = ToUnsigned(rect.right + dx);
    r.bottom = ToUnsigned(rect.bottom + dy);
    return r;
}

// Passes the components on unchanged, without clamping or multiplying by alpha; Direct2D expects
// straight alpha in this structure.
D2D1_COLOR_F CVizoGraphicsManagerD2D::ToD2DColor(const CVizoColor& color)
{
    D2D1_COLOR_F c;
    c.r = static_cast<float>(color.red);
    c.g = static_cast<float>(color.green);
    c.b = static_cast<float>(color.blue);
    c.a = static_cast<float>(color.alpha);
    return c;
}
