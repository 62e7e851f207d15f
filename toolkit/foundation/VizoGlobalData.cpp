// The global data record: construction, colours, fonts, metrics, DPI scale
// and the accent colour. Optional entry points, shared resources and the
// clean-up live in VizoGlobalDataServices.cpp.
#include "VizoGlobalData.h"

#include "VizoDockingServices.h"
#include "VizoDrawManager.h"
#include "VizoGlobalHooks.h"
#include "VizoRecentThemeStyles.h"
#include "VizoRegisteredMessages.h"
#include "VizoRegistrySP.h"
#include "VizoRegistry.h"
#include "VizoToolbarServices.h"
#include "VizoVisualManagerBase.h"

#include "Bitmap.h"
#include "Rect.h"
#include "ShellApi.h"
#include "WinShellDefs.h"
#include "Modules.h"
#include "SystemInfo.h"
#include "WinApp.h"
#include "Wnd.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <wchar.h>

const wchar_t* const CVizoGlobalData::kFaceTahoma = L"Tahoma";
const wchar_t* const CVizoGlobalData::kFaceSegoeUI = L"Segoe UI";
const wchar_t* const CVizoGlobalData::kFaceMSSansSerif = L"MS Sans Serif";
const wchar_t* const CVizoGlobalData::kFaceArial = L"Arial";
const wchar_t* const CVizoGlobalData::kFaceMarlett = L"Marlett";
const wchar_t* const CVizoGlobalData::kFaceSegoeUILight = L"Segoe UI Light";
const wchar_t* const CVizoGlobalData::kFaceWingdings = L"Wingdings";

namespace {

// A screen DC for the span of one query.
class CScreenDC {
public:
    CScreenDC() : m_hdc(::GetDC(nullptr)) {}
    ~CScreenDC()
    {
        if (m_hdc)
            ::ReleaseDC(nullptr, m_hdc);
    }
    // A copy would release the same DC twice.
    CScreenDC(const CScreenDC&) = delete;
    CScreenDC& operator=(const CScreenDC&) = delete;
    operator HDC() const { return m_hdc; }

private:
    HDC m_hdc;
};

void CopyFace(LOGFONTW& lf, const wchar_t* face)
{
    // wcsncpy adds no terminator when the name fills the 31 characters it may copy, so the last
    // element is set by hand; longer names are cut.
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
}

// The LPARAM carries the wanted face name. The return value steers the enumeration: 0 ends it, 1
// asks for the next font.
int CALLBACK FontFaceProc(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    auto* face = reinterpret_cast<const wchar_t*>(lParam);
    // Names compare ignoring case, as the face map does.
    if (lf && ::wcscasecmp(lf->lfFaceName, face) == 0)
        return 0; // found: stop
    return 1;
}

// The sign of a font height has a meaning: negative asks for character height, positive for cell
// height. The helpers below scale the magnitude and put the sign back here, so the kind of height
// survives. A zero reference counts as positive.
LONG WithSign(LONG reference, LONG magnitude)
{
    return reference < 0 ? -magnitude : magnitude;
}

} // namespace

// ---------------------------------------------------------------- rules

double CVizoGlobalData::DPIScaleFromLogPixels(int nLogPixelsX)
{
    // Single-precision division, as the display reports it.
    double scale = static_cast<double>(static_cast<float>(nLogPixelsX) / 96.0f);
    // A small excess is dropped: 100 pixels per inch gives about 1.04 and becomes 1.0, while 120
    // gives 1.25 and stays. Scales under 1 pass unchanged.
    if (scale > 1.0 && scale < 1.1)
        scale = 1.0;
    return scale;
}

LONG CVizoGlobalData::AdjustMenuFontHeight(LONG lfHeight)
{
    // A height of -15 becomes -14, but a magnitude of 12 or less gives 11, so -12 becomes -11 and
    // a small -8 grows to -11. A zero height gives +11.
    const LONG magnitude = std::labs(lfHeight);
    return WithSign(lfHeight, magnitude > 12 ? magnitude - 1 : 11);
}

LONG CVizoGlobalData::SmallFontHeight(LONG h)
{
    // The cast truncates: -12 gives 13 * 2 / 3 = 8.67 and so -8.
    return WithSign(h, static_cast<LONG>((std::labs(h) + 1) * 2.0 / 3.0));
}

LONG CVizoGlobalData::TooltipFontHeight(LONG h)
{
    return WithSign(h, static_cast<LONG>(std::labs(h) + 2.0));
}

LONG CVizoGlobalData::HugeFontHeight(LONG h)
{
    return WithSign(h, static_cast<LONG>((std::labs(h) + 2.0) * 3.0));
}

LONG CVizoGlobalData::LargeFontHeight(LONG h)
{
    // Integer arithmetic, multiplied first: -11 gives 55 / 4 = 13 and so -13. Dividing first would
    // give only 10.
    return WithSign(h, std::labs(h) * 5 / 4);
}

BOOL CVizoGlobalData::IsFontInstalled(LPCWSTR lpszFace)
{
    // A null family would make EnumFontFamiliesW list one font of each family, and the callback
    // would then compare against a null name, so null and empty names are turned away first.
    if (!lpszFace || !*lpszFace)
        return FALSE;
    CScreenDC dc;
    // The callback answers 0 at the first match, which ends the enumeration
    // with 0. Only the family asked for is enumerated: each family listed is
    // measured, which loads its font file (all of them were, for the UI face).
    return ::EnumFontFamiliesW(dc, lpszFace, FontFaceProc, reinterpret_cast<LPARAM>(lpszFace)) == 0;
}

// ---------------------------------------------------------------- construction

CVizoGlobalData::CVizoGlobalData()
{
    // 1. Objects start empty (members); icon sizes are zero.
    // 2. System generation.
    OSVERSIONINFOW osvi{};
    osvi.dwOSVersionInfoSize = sizeof(osvi);
    // Most of these flags mean "this version or later" and overlap: 6.2 on the NT platform sets
    // 2000, XP, Vista, 7 and 8 together. They are worked out first because the colours, metrics
    // and options below branch on them.
    if (::GetVersionExW(&osvi)) {
        const BOOL nt = osvi.dwPlatformId == VER_PLATFORM_WIN32_NT;
        const DWORD major = osvi.dwMajorVersion;
        const DWORD minor = osvi.dwMinorVersion;
        m_bIsWindowsNT4 = nt && major < 5;
        m_bIsWindows9x = osvi.dwPlatformId == 1 /* 9x/ME */;
        m_bIsOSAlphaBlendingSupport = (major > 4) && !m_bIsWindowsNT4;
        m_bIsWindows2000 = nt && major > 4;
        m_bIsWindowsXP = major > 5 || (major == 5 && minor >= 1);
        m_bIsWindowsVista = major > 5;
        m_bIsWindows7 = major > 6 || (major == 6 && minor >= 1);
        m_bIsWindows8 = major > 6 || (major == 6 && minor > 1);
    }
    // From Windows 8.1 on, GetVersionExW reports 6.2 to a program whose manifest does not name the
    // newer system, so major version 10 is read from RtlGetVersion instead. That function answers
    // 0 for success; if it cannot be found, m_bIsWindows10 keeps its initial value.
    if (m_bIsWindows8) {
        if (HMODULE ntdll = ::LoadLibraryW(L"ntdll.DLL")) {
            using PFN = LONG (*)(OSVERSIONINFOW*);
            if (auto pfn = reinterpret_cast<PFN>(::GetProcAddress(ntdll, "RtlGetVersion"))) {
                OSVERSIONINFOW rtl{};
                rtl.dwOSVersionInfoSize = sizeof(rtl);
                if (pfn(&rtl) == 0)
                    m_bIsWindows10 = rtl.dwMajorVersion > 9;
            }
            ::FreeLibrary(ntdll);
        }
    }

    // 3.
    m_bIsRemoteSession = m_bIsWindows2000 ? ::GetSystemMetrics(SM_REMOTESESSION) != 0 : FALSE;

    // 4.
    UpdateSysColors();
    LoadUxThemeEntryPoints();
    LoadUser32EntryPoints();
    LoadDwmEntryPoints();
    LoadShlwapiEntryPoints();

    // 5. The Chinese locales keep the system's menu font as it is.
    if (m_bIsWindowsVista) {
        const LCID lcid = ::GetSystemDefaultLCID();
        m_bUseSystemFont = lcid == 1028 || lcid == 2052 || lcid == 3076 || lcid == 4100 || lcid == 5124;
    }

    // 6. The fonts wait for the first VIZOGetGlobalData (EnsureFonts); the
    // DPI scale, their first step, is known at once.
    UpdateDPIScale();
    UpdateMetrics();

    // 7. Options.
    m_bShadowWindows = !(m_bIsWindows9x || m_bIsWindowsNT4);
    m_dwControlScrollMask = m_bIsWindowsVista ? 0xFFFF : 0;
    EnableAccessibilitySupport(TRUE);
}

CVizoGlobalData::~CVizoGlobalData()
{
    CleanUp();
    // Only brushes and pens created by this class are deleted. The m_hbr handles come from
    // GetSysColorBrush, belong to the system and must be left alone.
    for (CBrush* br : {&m_brBtnFace, &m_brHilite, &m_brLight, &m_brBlack, &m_brActiveCaption, &m_brInactiveCaption,
                       &m_brWindow, &m_brBarFace})
        br->DeleteObject();
    for (CPen* pen : {&m_penHilite, &m_penBarFace, &m_penBarShadow})
        pen->DeleteObject();
    DeleteFonts();
}

// ---------------------------------------------------------------- colours

void CVizoGlobalData::UpdateSysColors()
{
    // 1. High contrast.
    BOOL asked = FALSE;
    // Windows 10 is asked directly whether high contrast is on, and the window colour then tells
    // white from black. Both flags are cleared first because a successful answer of "off" sets
    // neither. If the query fails, asked stays FALSE and the colour test used for older systems
    // decides.
    if (m_bIsWindows10) {
        m_bIsBlackHighContrast = m_bIsWhiteHighContrast = FALSE;
        HIGHCONTRASTW hc{};
        hc.cbSize = 12;
        if (::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0)) {
            asked = TRUE;
            if (hc.dwFlags & HCF_HIGHCONTRASTON) {
                if (CVizoDrawManager::IsLightColor(::GetSysColor(COLOR_WINDOW)))
                    m_bIsWhiteHighContrast = TRUE;
                else
                    m_bIsBlackHighContrast = TRUE;
            }
        }
    }
    if (!asked) {
        m_bIsBlackHighContrast = ::GetSysColor(COLOR_3DLIGHT) == RGB(255, 255, 255) &&
                                 ::GetSysColor(COLOR_3DFACE) == RGB(0, 0, 0);
        m_bIsWhiteHighContrast = ::GetSysColor(COLOR_3DDKSHADOW) == RGB(0, 0, 0) &&
                                 ::GetSysColor(COLOR_3DFACE) == RGB(255, 255, 255);
    }

    // 2.
    {
        CScreenDC dc;
        // The depth is needed further down: at 8 bits or fewer the disabled text takes the system
        // grey and the light brush becomes a pattern.
        m_nBitsPerPixel = ::GetDeviceCaps(dc, BITSPIXEL);
    }

    // 3. The table.
    m_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrBtnHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    m_clrBtnDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    m_clrBtnLight = ::GetSysColor(COLOR_3DLIGHT);
    m_clrGrayedText = ::GetSysColor(COLOR_GRAYTEXT);
    m_clrHilite = ::GetSysColor(COLOR_HIGHLIGHT);
    m_clrTextHilite = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_clrWindow = ::GetSysColor(COLOR_WINDOW);
    m_clrBarFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrBarShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrBarHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrBarDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    m_clrBarLight = ::GetSysColor(COLOR_3DLIGHT);
    m_clrBarText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrBarWindow = ::GetSysColor(COLOR_WINDOW);
    m_clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_clrCaptionText = ::GetSysColor(COLOR_CAPTIONTEXT);
    m_clrMenuText = ::GetSysColor(COLOR_MENUTEXT);
    m_clrActiveCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    m_clrInactiveCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
    const BOOL oldCaptions = m_bIsWindowsNT4 || m_bIsWindows9x;
    m_clrActiveCaptionGradient = oldCaptions ? m_clrActiveCaption : ::GetSysColor(COLOR_GRADIENTACTIVECAPTION);
    m_clrInactiveCaptionGradient = oldCaptions ? m_clrInactiveCaption : ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
    m_clrInactiveCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    m_clrActiveBorder = ::GetSysColor(COLOR_ACTIVEBORDER);
    m_clrInactiveBorder = ::GetSysColor(COLOR_INACTIVEBORDER);
    m_clrTextDisabled = m_nBitsPerPixel < 9 ? m_clrGrayedText
                                            : CVizoDrawManager::ColorMakeLighter(m_clrWindowText, 0.45, FALSE);

    // 4. Links.
    if (m_bIsBlackHighContrast) {
        m_clrHotLinkNormalText = m_clrHotLinkVisitedText = m_clrWindowText;
    } else if (m_bIsWindows2000) {
        m_clrHotLinkNormalText = ::GetSysColor(COLOR_HOTLIGHT);
        double h = 0, s = 0, l = 0;
        CVizoDrawManager::RGBtoHSL(m_clrHotLinkNormalText, h, s, l);
        // The visited colour keeps the hue and takes 84 percent of the lightness and saturation.
        // Mind the order: lightness is handed over before saturation here, while RGBtoHSL above
        // fills saturation first.
        m_clrHotLinkVisitedText = CVizoDrawManager::HLStoRGB(h, l * 0.84, s * 0.84);
    } else {
        m_clrHotLinkNormalText = RGB(0, 0, 255);
        m_clrHotLinkVisitedText = RGB(255, 0, 255);
    }

    // 5. Brushes and pens.
    m_hbrBtnShadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    m_hbrBtnHilite = ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    m_hbrWindow = ::GetSysColorBrush(COLOR_WINDOW);

    // Each wrapper is emptied before it is filled again, as a GDI wrapper must not be given a
    // second handle while it still owns one. This function runs more than once, for example from
    // SetDPIAware.
    m_brBtnFace.DeleteObject();
    m_brBtnFace.CreateSolidBrush(m_clrBtnFace);
    m_brHilite.DeleteObject();
    m_brHilite.CreateSolidBrush(m_clrHilite);
    // Filled with the 3D dark shadow, which is black only where the colour scheme makes it so.
    m_brBlack.DeleteObject();
    m_brBlack.CreateSolidBrush(m_clrBtnDkShadow);
    m_brActiveCaption.DeleteObject();
    m_brActiveCaption.CreateSolidBrush(m_clrActiveCaption);
    m_brInactiveCaption.DeleteObject();
    m_brInactiveCaption.CreateSolidBrush(m_clrInactiveCaption);
    m_brWindow.DeleteObject();
    m_brWindow.CreateSolidBrush(m_clrBarWindow);
    m_brBarFace.DeleteObject();
    m_brBarFace.CreateSolidBrush(m_clrBarFace);

    m_brLight.DeleteObject();
    if (m_nBitsPerPixel > 8) {
        // Signed integers let the highlight be darker than the face. For face 240 and highlight
        // 255 the channel is 240 + 15 / 2 = 247.
        auto half = [](int face, int hilite) { return face + (hilite - face) / 2; };
        m_brLight.CreateSolidBrush(RGB(half(GetRValue(m_clrBtnFace), GetRValue(m_clrBtnHilite)),
                                       half(GetGValue(m_clrBtnFace), GetGValue(m_clrBtnHilite)),
                                       half(GetBValue(m_clrBtnFace), GetBValue(m_clrBtnHilite))));
    } else {
        // An 8 x 8 checkerboard of button face (0) and highlight (1).
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[2];
        } bmi{};
        bmi.header.biSize = sizeof(BITMAPINFOHEADER);
        bmi.header.biWidth = 8;
        bmi.header.biHeight = 8;
        bmi.header.biPlanes = 1;
        bmi.header.biBitCount = 1;
        const COLORREF c0 = m_clrBtnFace, c1 = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        // RGBQUAD stores blue first while COLORREF keeps red in its low byte, so the channels are
        // moved one by one.
        bmi.colors[0] = RGBQUAD{GetBValue(c0), GetGValue(c0), GetRValue(c0), 0};
        bmi.colors[1] = RGBQUAD{GetBValue(c1), GetGValue(c1), GetRValue(c1), 0};
        // DIB rows are padded to 32 bits, hence one DWORD for each row. On a little-endian machine
        // the low byte comes first and holds the eight pixels: 0xAA is 10101010 and 0x55 is
        // 01010101, so the pattern shifts by one pixel from row to row.
        DWORD rows[8];
        for (int i = 0; i < 8; ++i)
            rows[i] = (i % 2) ? 0x55u : 0xAAu;
        CScreenDC dc;
        HBITMAP hbm = ::CreateDIBitmap(dc, &bmi.header, CBM_INIT, rows, reinterpret_cast<BITMAPINFO*>(&bmi),
                                       DIB_RGB_COLORS);
        if (hbm) {
            // The brush keeps its own copy of the pattern, so the bitmap can go at once. If no
            // bitmap could be made, m_brLight stays empty.
            m_brLight.Attach(::CreatePatternBrush(hbm));
            ::DeleteObject(hbm);
        }
    }

    m_penHilite.DeleteObject();
    m_penHilite.CreatePen(PS_SOLID, 1, m_clrHilite);
    m_penBarFace.DeleteObject();
    m_penBarFace.CreatePen(PS_SOLID, 1, m_clrBarFace);
    m_penBarShadow.DeleteObject();
    m_penBarShadow.CreatePen(PS_SOLID, 1, m_clrBarShadow);

    // 6. Glyph images are rebuilt on next use; docking markers too.
    VizoRunGlobalHook(VizoGlobalHook::MenuImagesCleanUp, 0);
    g_bVizoSmartDockingStale = TRUE;
}

// Answers from the table filled by UpdateSysColors, so these colours change only when the table
// does; an index without a case is read live from the system. COLOR_3DFACE and COLOR_3DSHADOW have
// the same values as the button indexes and are covered by those cases.
COLORREF CVizoGlobalData::GetSysColor(int nIndex) const
{
    switch (nIndex) {
    case COLOR_ACTIVECAPTION: return m_clrActiveCaption;
    case COLOR_INACTIVECAPTION: return m_clrInactiveCaption;
    case COLOR_WINDOW: return m_clrBarWindow;
    case COLOR_WINDOWFRAME: return m_clrWindowFrame;
    case COLOR_MENUTEXT: return m_clrMenuText;
    case COLOR_WINDOWTEXT: return m_clrWindowText;
    case COLOR_CAPTIONTEXT: return m_clrCaptionText;
    case COLOR_ACTIVEBORDER: return m_clrActiveBorder;
    case COLOR_INACTIVEBORDER: return m_clrInactiveBorder;
    case COLOR_HIGHLIGHT: return m_clrHilite;
    case COLOR_HIGHLIGHTTEXT: return m_clrTextHilite;
    case COLOR_BTNFACE: return m_clrBtnFace;
    case COLOR_BTNSHADOW: return m_clrBtnShadow;
    case COLOR_BTNTEXT: return m_clrBtnText;
    case COLOR_BTNHIGHLIGHT: return m_clrBtnHilite;
    case COLOR_GRAYTEXT: return m_clrGrayedText;
    case COLOR_INACTIVECAPTIONTEXT: return m_clrInactiveCaptionText;
    case COLOR_3DDKSHADOW: return m_clrBtnDkShadow;
    case COLOR_3DLIGHT: return m_clrBtnLight;
    default: return ::GetSysColor(nIndex);
    }
}

// ---------------------------------------------------------------- fonts

void CVizoGlobalData::DeleteFonts()
{
    // Empties the wrappers so that UpdateFonts can create fonts in them again; raw handles taken
    // from them earlier become invalid. A font added to UpdateFonts must be listed here too, or
    // its second creation would meet a wrapper that still owns a handle.
    for (CFont* f : {&m_fontRegular, &m_fontTooltip, &m_fontHuge, &m_fontStatus, &m_fontBold, &m_fontDefaultGUIBold,
                     &m_fontUnderline, &m_fontDefaultGUIUnderline, &m_fontVert, &m_fontVertCaption, &m_fontSmall,
                     &m_fontLarge, &m_fontLargeBold, &m_fontMarker, &m_fontSymbol, &m_fontMedium})
        f->DeleteObject();
}

void CVizoGlobalData::UpdateDPIScale()
{
    CScreenDC dc;
    m_dblDPIScale = DPIScaleFromLogPixels(::GetDeviceCaps(dc, LOGPIXELSX));
}

void CVizoGlobalData::UpdateFonts()
{
    // Cleared first: what the steps below call may ask for the record again.
    m_bFontsPending = FALSE;
    // 1. DPI scale.
    UpdateDPIScale();

    // 2. The ribbon re-scales its images.
    if (CWnd* pMain = AfxGetMainWnd(); pMain && ::IsWindow(pMain->GetSafeHwnd()) &&
                                       VIZOMSG_DOVO_ONSETRIBBONIMAGESCALE != 0)
        ::SendMessageW(pMain->GetSafeHwnd(), VIZOMSG_DOVO_ONSETRIBBONIMAGESCALE, 0,
                       reinterpret_cast<LPARAM>(&m_dblDPIScale));

    // 3.
    DeleteFonts();

    // 4. Start from the menu font.
    NONCLIENTMETRICSW ncm;
    GetNonClientMetrics(ncm);
    const LONG menuHeight = ncm.lfMenuFont.lfHeight;
    LOGFONTW lf{};
    lf.lfHeight = menuHeight;
    lf.lfWeight = ncm.lfMenuFont.lfWeight;
    lf.lfItalic = ncm.lfMenuFont.lfItalic;
    CopyFace(lf, ncm.lfMenuFont.lfFaceName);
    {
        CScreenDC dc;
        const int charset = ::GetTextCharsetInfo(dc, nullptr, 0);
        lf.lfCharSet = static_cast<BYTE>(charset >= 0 && charset <= 255 ? charset : DEFAULT_CHARSET);
    }

    // 5. The toolkit's own face and a slightly smaller height, except for
    // locales whose menu font must stay as the system gives it.
    const BYTE menuCharset = ncm.lfMenuFont.lfCharSet;
    // Charset values 0, 1 and 2 are ANSI, default and symbol. A menu font with a larger value,
    // such as Shift-JIS at 128, keeps its own face and height.
    if (!m_bUseSystemFont && menuCharset <= SYMBOL_CHARSET) {
        lf.lfHeight = AdjustMenuFontHeight(menuHeight);
        if (IsFontInstalled(kFaceSegoeUI)) {
            CopyFace(lf, kFaceSegoeUI);
            lf.lfQuality = 5; // ClearType
        } else if (IsFontInstalled(kFaceTahoma)) {
            CopyFace(lf, kFaceTahoma);
        } else {
            CopyFace(lf, kFaceMSSansSerif);
        }
    }
    // The base for the sizes below, already adjusted if the face was replaced. A menu height of
    // -12 then gives -11 here, which leads to -8 for small, -13 for tooltip, medium and large, and
    // -39 for huge.
    const LONG h = lf.lfHeight;

    // 6. In order.
    m_fontRegular.CreateFontIndirect(&lf);

    // Copied afresh from lf for each new variant, so that a height, face or weight set for one
    // font does not leak into the next.
    LOGFONTW derived = lf;
    derived.lfHeight = SmallFontHeight(h);
    m_fontSmall.CreateFontIndirect(&derived);

    derived = lf;
    derived.lfHeight = TooltipFontHeight(h);
    m_fontTooltip.CreateFontIndirect(&derived);

    derived = lf;
    derived.lfHeight = HugeFontHeight(h);
    if (IsFontInstalled(kFaceSegoeUILight))
        CopyFace(derived, kFaceSegoeUILight);
    m_fontHuge.CreateFontIndirect(&derived);

    derived = lf;
    derived.lfHeight = LargeFontHeight(h);
    m_fontLarge.CreateFontIndirect(&derived);
    // Not copied afresh: the bold variant keeps the large height just set.
    derived.lfWeight = FW_BOLD;
    m_fontLargeBold.CreateFontIndirect(&derived);

    {
        NONCLIENTMETRICSW status;
        GetNonClientMetrics(status);
        derived = lf;
        derived.lfWeight = status.lfStatusFont.lfWeight;
        derived.lfItalic = status.lfStatusFont.lfItalic;
        m_fontStatus.CreateFontIndirect(&derived);
    }

    derived = lf;
    derived.lfUnderline = TRUE;
    m_fontUnderline.CreateFontIndirect(&derived);

    derived = lf;
    derived.lfHeight = WithSign(h, std::labs(h) + 2);
    m_fontMedium.CreateFontIndirect(&derived);

    derived = lf;
    derived.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&derived);

    {
        LOGFONTW marker{};
        // A positive height asks for cell height, here one pixel less than the menu check mark.
        // Marlett and Wingdings are symbol fonts, so they are requested with SYMBOL_CHARSET; with
        // a text charset the font mapper could choose another face.
        marker.lfHeight = ::GetSystemMetrics(SM_CYMENUCHECK) - 1;
        marker.lfWeight = 0;
        marker.lfCharSet = SYMBOL_CHARSET;
        CopyFace(marker, kFaceMarlett);
        m_fontMarker.CreateFontIndirect(&marker);
        CopyFace(marker, kFaceWingdings);
        m_fontSymbol.CreateFontIndirect(&marker);
    }

    LOGFONTW gui{};
    // GetObjectW returns the number of bytes stored, so a full size means success. Otherwise the
    // vertical and default GUI fonts stay empty after DeleteFonts, which is why UpdateTextMetrics
    // tests m_fontVert.
    if (::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui) == sizeof(gui)) {
        LOGFONTW vert = gui;
        CopyFace(vert, kFaceArial);
        vert.lfHeight = menuHeight;
        vert.lfWeight = ncm.lfMenuFont.lfWeight;
        vert.lfItalic = ncm.lfMenuFont.lfItalic;
        // Escapement counts tenths of a degree counter-clockwise: 2700 runs the text downwards,
        // and the 900 set next for the caption font runs it upwards.
        vert.lfEscapement = 2700;
        vert.lfOrientation = 900;
        m_fontVert.CreateFontIndirect(&vert);
        vert.lfEscapement = 900;
        m_fontVertCaption.CreateFontIndirect(&vert);

        LOGFONTW guiDerived = gui;
        guiDerived.lfUnderline = TRUE;
        m_fontDefaultGUIUnderline.CreateFontIndirect(&guiDerived);
        guiDerived = gui;
        guiDerived.lfWeight = FW_BOLD;
        m_fontDefaultGUIBold.CreateFontIndirect(&guiDerived);
    }

    // 7.
    UpdateTextMetrics();
    // The toolbars are told last, when both the new fonts and the new text metrics are in place.
    // Null entries and bars without a live window are passed over.
    for (IVizoToolBar* pBar : g_ToolbarList) {
        CWnd* pWnd = pBar ? pBar->GetToolBarWnd() : nullptr;
        if (pWnd && ::IsWindow(pWnd->GetSafeHwnd()))
            pBar->OnGlobalFontsChanged();
    }
}

void CVizoGlobalData::UpdateTextMetrics()
{
    CScreenDC dc;
    if (!dc)
        return;
    // The old font is put back at the end: a DC should be released with its original objects, and
    // a font must not be deleted while it is selected.
    HGDIOBJ old = ::SelectObject(dc, m_fontRegular.GetSafeHandle());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    // A font 13 pixels high gets margin 2 and text height 15; one of 16 gets 5 and 21. The
    // vertical figures are worked out the same way from m_fontVert.
    m_nTextMarginsHorz = tm.tmHeight < 15 ? 2 : 5;
    m_nTextHeightHorz = tm.tmHeight + m_nTextMarginsHorz;
    m_nTextWidthHorz = tm.tmMaxCharWidth + m_nTextMarginsHorz;

    if (m_fontVert.GetSafeHandle()) {
        ::SelectObject(dc, m_fontVert.GetSafeHandle());
        ::GetTextMetricsW(dc, &tm);
        m_nTextMarginsVert = tm.tmHeight < 15 ? 2 : 5;
        m_nTextHeightVert = tm.tmHeight + m_nTextMarginsVert;
        m_nTextWidthVert = tm.tmMaxCharWidth + m_nTextMarginsVert;
    }

    ::SelectObject(dc, m_fontTooltip.GetSafeHandle());
    ::GetTextMetricsW(dc, &tm);
    // The tooltip figures reuse the horizontal margin, which was chosen from the regular font's
    // height, not the tooltip font's.
    m_nTooltipTextHeight = tm.tmHeight + m_nTextMarginsHorz;
    m_nTooltipTextWidth = tm.tmMaxCharWidth + m_nTextMarginsHorz;
    ::SelectObject(dc, old);
}

// ---------------------------------------------------------------- metrics

namespace {

// Called for each monitor, with the LPARAM pointing to the rectangle being grown. UnionRect
// ignores an empty source, so the zero start rectangle does not pull the origin into the result.
// The outcome is a bounding box, which may cover spots that no monitor shows.
BOOL CALLBACK UnionWorkAreas(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(hMonitor, &mi)) {
        RECT& out = *reinterpret_cast<RECT*>(lParam);
        CRect u;
        u.UnionRect(&out, &mi.rcWork);
        out = u;
    }
    return TRUE;
}

BOOL CALLBACK UnionMonitors(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(hMonitor, &mi)) {
        RECT& out = *reinterpret_cast<RECT*>(lParam);
        CRect u;
        u.UnionRect(&out, &mi.rcMonitor);
        out = u;
    }
    return TRUE;
}

} // namespace

BOOL CVizoGlobalData::UpdateMetrics()
{
    m_bInSettingsChange = TRUE;
    m_bRefreshAutohideBars = FALSE;

    m_sizeSmallIconCx = ::GetSystemMetrics(SM_CXSMICON);
    m_sizeSmallIconCy = ::GetSystemMetrics(SM_CYSMICON);
    m_sizeLargeIconCx = ::GetSystemMetrics(SM_CXICON);
    m_sizeLargeIconCy = ::GetSystemMetrics(SM_CYICON);

    RECT work{};
    // If the enumeration fails or yields nothing, the primary monitor's work area stands in.
    // Either way m_rectVirtual is built from work areas, without taskbars; GetVirtualScreenRect
    // gives the full monitor extent.
    if (!::EnumDisplayMonitors(nullptr, nullptr, UnionWorkAreas, reinterpret_cast<LPARAM>(&work)) ||
        CRect(work).IsRectEmpty())
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    m_rectVirtual = work;

    m_hiconApp = ::LoadIconW(nullptr, IDI_APPLICATION);

    m_bMenuAnimation = FALSE;
    m_bMenuFadeEffect = FALSE;
    // Fading is a form of menu animation, so it is asked for only when animation is on. Both stay
    // FALSE in a remote session or before Windows 2000.
    if (!m_bIsRemoteSession && m_bIsWindows2000) {
        ::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &m_bMenuAnimation, 0);
        if (m_bMenuAnimation)
            ::SystemParametersInfoW(SPI_GETMENUFADE, 0, &m_bMenuFadeEffect, 0);
    }

    m_bSysUnderlineKeyboardShortcuts = TRUE;
    if (!m_bIsWindows9x) {
        BOOL cues = TRUE;
        if (::SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0))
            m_bSysUnderlineKeyboardShortcuts = cues;
    }
    m_bUnderlineKeyboardShortcuts = m_bSysUnderlineKeyboardShortcuts;

    m_bInSettingsChange = FALSE;
    // The result is the system's keyboard-cue setting, not a sign of success.
    return m_bSysUnderlineKeyboardShortcuts;
}

RECT CVizoGlobalData::GetVirtualScreenRect()
{
    RECT all{};
    if (!::EnumDisplayMonitors(nullptr, nullptr, UnionMonitors, reinterpret_cast<LPARAM>(&all)) ||
        CRect(all).IsRectEmpty()) {
        // The system metrics give an origin and a size, so right and bottom are sums. The origin
        // can be negative: x = -1920 with a width of 3840 gives a right edge of 1920.
        const int x = ::GetSystemMetrics(SM_XVIRTUALSCREEN), y = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
        all = RECT{x, y, x + ::GetSystemMetrics(SM_CXVIRTUALSCREEN), y + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    }
    return all;
}

void CVizoGlobalData::UpdateTaskbarAutoHideEdges()
{
    m_nShellAutohideBars = 0;
    if (m_bIsWindows9x || m_bIsWindowsNT4)
        return;
    // The system is asked about one edge at a time, and each edge has its own bit: auto-hide bars
    // at the bottom and the left give 8 | 1 = 9.
    static const UINT edges[][2] = {{ABE_BOTTOM, 8}, {ABE_TOP, 4}, {ABE_LEFT, 1}, {ABE_RIGHT, 2}};
    for (const auto& edge : edges) {
        APPBARDATA abd = {};
        abd.cbSize = 36;
        abd.uEdge = edge[0];
        if (::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &abd))
            m_nShellAutohideBars |= static_cast<int>(edge[1]);
    }
}

// ---------------------------------------------------------------- DPI and accessibility

BOOL CVizoGlobalData::SetDPIAware()
{
    // Tries three interfaces from newest to oldest, each only if the one before was missing or
    // refused. They are looked up by name because older systems lack them. All three ask for
    // system awareness, one scale for the whole process, which fits the single m_dblDPIScale.
    HMODULE user32 = ::LoadLibraryW(L"USER32.DLL");
    if (!user32)
        return FALSE;
    BOOL done = FALSE;

    using PFN_ISVALID = BOOL (*)(HANDLE);
    using PFN_SETCTX = BOOL (*)(HANDLE);
    auto isValid = reinterpret_cast<PFN_ISVALID>(::GetProcAddress(user32, "IsValidDpiAwarenessContext"));
    auto setCtx = reinterpret_cast<PFN_SETCTX>(::GetProcAddress(user32, "SetProcessDpiAwarenessContext"));
    // The value -2 is the predefined system-aware context; the 1 passed to SetProcessDpiAwareness
    // below is its counterpart there.
    const HANDLE systemAware = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-2));
    if (isValid && setCtx && isValid(systemAware))
        done = setCtx(systemAware) != 0;

    if (!done) {
        if (HMODULE shcore = ::LoadLibraryW(L"Shcore.dll")) {
            using PFN_SETAWARE = HRESULT (*)(int);
            if (auto set = reinterpret_cast<PFN_SETAWARE>(::GetProcAddress(shcore, "SetProcessDpiAwareness")))
                done = set(1) >= 0;
            ::FreeLibrary(shcore);
        }
    }
    if (!done) {
        using PFN_AWARE = BOOL (*)();
        if (auto aware = reinterpret_cast<PFN_AWARE>(::GetProcAddress(user32, "SetProcessDPIAware")))
            done = aware() != 0;
    }
    ::FreeLibrary(user32);
    // Awareness changes the resolution and sizes the system reports, so values read earlier are
    // stale. UpdateFonts also renews the DPI scale before it builds the fonts.
    if (done) {
        UpdateSysColors();
        UpdateFonts();
        UpdateMetrics();
    }
    return done;
}

void CVizoGlobalData::EnableAccessibilitySupport(BOOL bEnable)
{
    if (!m_bIsWindows2000)
        return;
    if (bEnable) {
        // Without the User32 handle the pointer is cleared and the enabled flag keeps its earlier
        // value. Turning support off changes only the flag; the pointer stays.
        if (!m_hinstUser32) {
            m_pfnNotifyWinEvent = nullptr;
            return;
        }
        m_pfnNotifyWinEvent =
            reinterpret_cast<void (*)(DWORD, HWND, LONG, LONG)>(::GetProcAddress(m_hinstUser32, "NotifyWinEvent"));
    }
    m_bEnableAccessibility = bEnable;
}

// ---------------------------------------------------------------- common controls

DWORD CVizoGlobalData::GetComCtlVersion()
{
    // The value -1 means not asked yet. The answer is kept, even the 4.0 assumed while COMCTL32 is
    // not loaded, so the moment of the first call matters.
    if (m_dwComCtlVersion != static_cast<DWORD>(-1))
        return m_dwComCtlVersion;
    m_dwComCtlVersion = 0x40000;
    // Never loaded for this: only a module already in the process counts.
    if (HMODULE comctl = ::GetModuleHandleW(L"COMCTL32")) {
        using PFN = HRESULT (*)(DLLVERSIONINFO*);
        if (auto get = reinterpret_cast<PFN>(::GetProcAddress(comctl, "DllGetVersion"))) {
            DLLVERSIONINFO info{};
            info.cbSize = sizeof(info);
            // The major version goes in the high word and the minor in the low: 5.82 gives 0x50052
            // and 6.10 gives 0x6000A, so versions can be compared as plain numbers.
            if (SUCCEEDED(get(&info)))
                m_dwComCtlVersion = ((info.dwMajorVersion & 0xFFFF) << 16) | (info.dwMinorVersion & 0xFFFF);
        }
    }
    return m_dwComCtlVersion;
}

BOOL CVizoGlobalData::GetNonClientMetrics(NONCLIENTMETRICSW& info)
{
    // Zeroed first, so that a failed query leaves empty fonts instead of stack contents. The size
    // set below must match a layout the system knows, or the call fails.
    info = NONCLIENTMETRICSW{};
    // The record before common controls 6.1 lacks the padded border.
    info.cbSize = GetComCtlVersion() < 0x60001 ? static_cast<UINT>(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth))
                                               : static_cast<UINT>(sizeof(NONCLIENTMETRICSW));
    return ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, info.cbSize, &info, 0);
}

UINT CVizoGlobalData::GetRebarBandInfoSize()
{
    return GetComCtlVersion() < 0x60001 ? 80 : 100;
}

// ---------------------------------------------------------------- accent colour

BOOL CVizoGlobalData::IsAccentColorOnCaption()
{
    if (!m_bIsWindows10)
        return FALSE;
    // The first key that opens and holds the value decides, even when the value is 0; the second
    // is read only if the first gives no answer.
    for (LPCWSTR key : {L"Software\\Microsoft\\Windows\\DWM",
                        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"}) {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, TRUE);
        DWORD value = 0;
        if (reg.Open(key) && reg.Read(L"ColorPrevalence", value))
            return value != 0;
    }
    return FALSE;
}

COLORREF CVizoGlobalData::ReadColorizationColor()
{
    DWORD argb = 0;
    BOOL found = FALSE;
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, TRUE);
        found = reg.Open(L"Software\\Microsoft\\Windows\\DWM") && reg.Read(L"ColorizationColor", argb);
    }
    if (!found) {
        BOOL opaque = FALSE;
        found = DwmGetColorizationColor(&argb, &opaque);
    }
    if (!found)
        return ::GetSysColor(COLOR_HIGHLIGHT);
    // The source is 0xAARRGGBB while a COLORREF has red lowest, and alpha is dropped. For example
    // 0xC40078D7 has red 0, green 0x78 and blue 0xD7, which makes 0x00D77800.
    COLORREF color = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    if (CVizoDrawManager::IsVeryLightColor(color))
        color = CVizoDrawManager::ColorMakeDarker(color, 0.3, TRUE);
    return color;
}

void CVizoGlobalData::UpdateCaptionColors()
{
    m_clrAccent = m_clrCaptionTextAccent = static_cast<COLORREF>(-1);
    // Set whatever comes out below, so that "no accent", kept as -1 outside the 24-bit colours, is
    // remembered too and does not cause a new registry read on each request.
    m_bAccentComputed = TRUE;
    if (IsAccentColorOnCaption()) {
        m_clrAccent = ReadColorizationColor();
        if (m_clrAccent != static_cast<COLORREF>(-1))
            m_clrCaptionTextAccent = CVizoDrawManager::IsDarkColor(m_clrAccent) ? RGB(255, 255, 255)
                                                                                : RGB(10, 10, 10);
    }
}

void CVizoGlobalData::ResetCaptionColors()
{
    m_bAccentComputed = FALSE;
    m_clrAccent = m_clrCaptionTextAccent = static_cast<COLORREF>(-1);
}

COLORREF CVizoGlobalData::GetColorizationColor(BOOL bActive, BOOL bRequireWin7)
{
    // There are two different non-answers: 0 when Windows 7 is required but absent, and -1 for an
    // inactive window or when no accent applies.
    if (bRequireWin7 && !m_bIsWindows7)
        return 0;
    if (!bActive)
        return static_cast<COLORREF>(-1);
    if (!m_bAccentComputed)
        UpdateCaptionColors();
    return m_clrAccent;
}

COLORREF CVizoGlobalData::GetCaptionTextColor(BOOL bActive, BOOL bRequireWin7, int* pnGlowSize)
{
    // The glow size is optional and is stored before each return: 0 when the required Windows 7 is
    // absent, otherwise 10, even for an inactive window.
    if (bRequireWin7 && !m_bIsWindows7) {
        if (pnGlowSize)
            *pnGlowSize = 0;
        return RGB(255, 255, 255);
    }
    if (pnGlowSize)
        *pnGlowSize = 10;
    if (!bActive)
        return m_bIsWindows10 ? m_clrGrayedText : static_cast<COLORREF>(-1);
    if (!m_bAccentComputed)
        UpdateCaptionColors();
    return m_clrCaptionTextAccent;
}

void CVizoGlobalData::OnSettingChange(LPCWSTR lpszSection)
{
    if (!lpszSection || ::wcscasecmp(lpszSection, L"ImmersiveColorSet") != 0)
        return;
    // Done before the messages below, so that a window asking for the accent while it handles them
    // gets the new colour.
    ResetCaptionColors();
    // A theme that follows the accent colour re-themes the main window.
    CVizoRecentThemeStyles& themes = VizoRecentThemeNeighbour::Get();
    if (!themes.IsVS2012ManagerActive() || themes.GetVS2012AccentColor() != static_cast<COLORREF>(-1))
        return;
    CWnd* pMain = AfxGetMainWnd();
    HWND hMain = pMain ? pMain->GetSafeHwnd() : nullptr;
    if (!hMain || !::IsWindow(hMain))
        return;
    // Redrawing is held back so that the changes show as one repaint. This is done only for a
    // visible window, because WM_SETREDRAW with TRUE sets the visible style and would show a
    // hidden one.
    const BOOL visible = ::IsWindowVisible(hMain);
    if (visible)
        ::SendMessageW(hMain, WM_SETREDRAW, FALSE, 0);
    struct Local {
        // The system sends WM_SYSCOLORCHANGE to top-level windows only, so it is passed to the
        // children by hand. EnumChildWindows reaches nested children as well, and TRUE keeps it
        // going; the main window itself is not visited.
        static BOOL CALLBACK Send(HWND h, LPARAM)
        {
            ::SendMessageW(h, WM_SYSCOLORCHANGE, 0, 0);
            return TRUE;
        }
    };
    ::EnumChildWindows(hMain, Local::Send, 0);
    if (VIZOMSG_DOVO_CHANGEVISUALMANAGER)
        ::SendMessageW(hMain, VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);
    if (visible) {
        ::SendMessageW(hMain, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(hMain, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
}

double VIZOGetDPIScale()
{
    // The scale is worked out in the constructor, so it can be read before the fonts are made.
    return VIZOGetGlobalDataNoText().GetDPIScale();
}
