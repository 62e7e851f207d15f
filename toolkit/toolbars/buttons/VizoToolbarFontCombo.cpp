/*
 * Enumerates fonts through GDI, keeps one description per face name in a sorted list and turns the
 * entries of accepted types into combo items. RebuildFonts runs the screen callback and then the
 * printer callback; both feed AddFont, which filters, drops duplicates and sorts, and FillItems
 * reads the result. The list is either the shared one, whose lifetime follows a count of buttons,
 * or one supplied by a caller. Items carry pointers to the descriptions, so these must outlive the
 * items and the combo window showing them.
 */
#include "VizoToolbarFontCombo.h"

#include "VizoFontComboBox.h"
#include "VizoFontDesc.h"

#include "Archive.h"
#include "DC.h"
#include "GlobalMemory.h"
#include "PrintDialog.h"
#include "WinApp.h"

#include <cwchar>

IMPLEMENT_SERIAL(CVizoToolbarFontCombo, CVizoToolbarComboBoxButton, 1)

CObList CVizoToolbarFontCombo::m_lstFonts;
// Counts buttons on the shared list, default-constructed ones included; a button with an external
// list is not counted.
int CVizoToolbarFontCombo::m_nCount = 0;
BOOL CVizoToolbarFontCombo::s_bDoubleByteSystem = FALSE;

namespace {

constexpr BYTE kFontMacCharset = 77;
constexpr int kFontOpenTypeMarks = VIZO_FONT_PS_OPENTYPE | VIZO_FONT_TT_OPENTYPE | VIZO_FONT_TYPE1;

// Both callbacks return 1 whatever AddFont answers, because 0 would end the enumeration.
int FontComboScreenProc(const LOGFONTW* pLogFont, const TEXTMETRICW* pMetrics, DWORD dwType, LPARAM lParam)
{
    auto* pCombo = reinterpret_cast<CVizoToolbarFontCombo*>(lParam);
    if (pCombo == nullptr || pLogFont == nullptr)
        return 1;
    int nType = static_cast<int>(dwType);
    const DWORD dwFlags =
        pMetrics != nullptr ? reinterpret_cast<const NEWTEXTMETRICEXW*>(pMetrics)->ntmTm.ntmFlags : 0;
    // An OpenType or Type 1 flag is enough to class the font as TrueType, and the reported type is
    // then replaced. A device font (2) flagged NTM_PS_OPENTYPE becomes 4 plus its mark, so a
    // TrueType-only button accepts it.
    if ((dwType & TRUETYPE_FONTTYPE) != 0 || (dwFlags & (NTM_PS_OPENTYPE | NTM_TT_OPENTYPE | NTM_TYPE1)) != 0) {
        nType = TRUETYPE_FONTTYPE;
        if (dwFlags & NTM_PS_OPENTYPE)
            nType |= VIZO_FONT_PS_OPENTYPE;
        if (dwFlags & NTM_TT_OPENTYPE)
            nType |= VIZO_FONT_TT_OPENTYPE;
        if (dwFlags & NTM_TYPE1)
            nType |= VIZO_FONT_TYPE1;
    }
    const auto* pEnum = reinterpret_cast<const ENUMLOGFONTEXW*>(pLogFont);
    pCombo->AddFont(pLogFont, nType, pEnum->elfScript);
    return 1;
}

// Takes the type as reported. It runs after the screen pass, so a face found there keeps its
// screen description.
int FontComboPrinterProc(const LOGFONTW* pLogFont, const TEXTMETRICW* /*pMetrics*/, DWORD dwType, LPARAM lParam)
{
    auto* pCombo = reinterpret_cast<CVizoToolbarFontCombo*>(lParam);
    if (pCombo != nullptr && pLogFont != nullptr)
        pCombo->AddFont(pLogFont, static_cast<int>(dwType),
                        reinterpret_cast<const ENUMLOGFONTEXW*>(pLogFont)->elfScript);
    return 1;
}

} // namespace

CVizoToolbarFontCombo::CVizoToolbarFontCombo()
{
    ++m_nCount;
}

CVizoToolbarFontCombo::CVizoToolbarFontCombo(UINT uiID, int iImage, int nFontType, BYTE nCharSet, DWORD dwStyle,
                                             int iWidth, BYTE nPitchAndFamily)
    : CVizoToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth), m_nFontType(nFontType), m_nCharSet(nCharSet),
      m_nPitchAndFamily(nPitchAndFamily)
{
    // The count is tested before it is raised: only the button that finds 0 enumerates, and later
    // ones reuse the list.
    if (m_nCount++ == 0)
        RebuildFonts();
    FillItems();
}

CVizoToolbarFontCombo::CVizoToolbarFontCombo(CObList* pLstFontsExternal, int nFontType, BYTE nCharSet,
                                             BYTE nPitchAndFamily)
    : m_nFontType(nFontType), m_nCharSet(nCharSet), m_nPitchAndFamily(nPitchAndFamily),
      m_pLstFontsExternal(pLstFontsExternal)
{
    RebuildFonts();
}

CVizoToolbarFontCombo::~CVizoToolbarFontCombo()
{
    // The combo window holds the descriptions as item data: it goes before
    // they do.
    DestroyWindows();
    // Mirrors the constructors: a button with an external list never raised the count, so it must
    // not lower it or free the shared fonts.
    if (m_pLstFontsExternal == nullptr && m_nCount > 0 && --m_nCount == 0)
        ClearFonts();
}

void CVizoToolbarFontCombo::ClearFonts()
{
    while (!m_lstFonts.IsEmpty())
        delete static_cast<CVizoFontDesc*>(m_lstFonts.RemoveHead());
}

// Adds to the list without clearing it; faces already present are rejected by AddFont. With no
// application object, default printer or information context it returns early and the screen fonts
// remain.
void CVizoToolbarFontCombo::RebuildFonts()
{
    LOGFONTW lf{};
    lf.lfCharSet = m_nCharSet;
    {
        CWindowDC dc(nullptr);
        ::EnumFontFamiliesExW(dc.GetSafeHdc(), &lf, FontComboScreenProc, reinterpret_cast<LPARAM>(this), 0);
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    PRINTDLGW pd{};
    pd.lStructSize = sizeof(pd);
    if (!pApp->GetPrinterDeviceDefaults(&pd))
        return;
    // An information context: the fonts are all it is asked for, and a
    // printer DC would first paint a whole page at printer resolution.
    const CString strDevice = AfxGetDevNamesString(pd.hDevNames, &DEVNAMES::wDeviceOffset);
    if (strDevice.IsEmpty())
        return;
    DEVMODEW dm{};
    const DEVMODEW* pdm = nullptr;
    // The block must hold a whole DEVMODEW before it is copied, or the copy would read past its
    // end. Otherwise pdm stays null and the context is created without settings.
    if (pd.hDevMode != nullptr && ::GlobalSize(pd.hDevMode) >= sizeof(DEVMODEW)) {
        if (const auto* p = static_cast<const DEVMODEW*>(::GlobalLock(pd.hDevMode))) {
            dm = *p;
            pdm = &dm;
            ::GlobalUnlock(pd.hDevMode);
        }
    }
    CDC dc;
    if (!dc.CreateIC(nullptr, strDevice, nullptr, pdm))
        return;
    lf = LOGFONTW{};
    lf.lfCharSet = m_nCharSet;
    ::EnumFontFamiliesExW(dc.GetSafeHdc(), &lf, FontComboPrinterProc, reinterpret_cast<LPARAM>(this), 0);
    dc.DeleteDC();
}

BOOL CVizoToolbarFontCombo::AddFont(const LOGFONTW* pLogFont, int nFontType, LPCTSTR lpszScript)
{
    if (pLogFont == nullptr || pLogFont->lfCharSet == kFontMacCharset)
        return FALSE;
    // One common bit is enough. A filter of FIXED_PITCH (1) keeps 0x31 and drops 0x22.
    if (m_nPitchAndFamily != 0 && (pLogFont->lfPitchAndFamily & m_nPitchAndFamily) == 0)
        return FALSE;
    const CString strName(pLogFont->lfFaceName);
    CObList& list = GetFontList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // Enumeration can report one face several times, once per character set; the first report
        // wins.
        if (static_cast<CVizoFontDesc*>(list.GetNext(pos))->m_strName == strName)
            return FALSE;
    }
    if (s_bDoubleByteSystem && !strName.IsEmpty() && strName[0] == L'@')
        return FALSE;

    auto* pDesc = new CVizoFontDesc(strName, lpszScript, pLogFont->lfCharSet, pLogFont->lfPitchAndFamily,
                                    (nFontType & VIZO_FONTTYPE_ALL) | (nFontType & kFontOpenTypeMarks));
    // Sorted by face: after the last entry whose face is lower.
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;) {
        const POSITION posAt = pos;
        const auto* pOther = static_cast<CVizoFontDesc*>(list.GetPrev(pos));
        // The walk goes backwards from the tail: with Arial and Courier listed, Batang passes
        // Courier and goes in after Arial. The comparison is by character code, so capitals sort
        // before small letters.
        if (std::wcscmp(pOther->m_strName.GetString(), strName.GetString()) < 0) {
            list.InsertAfter(posAt, pDesc);
            return TRUE;
        }
    }
    // Reached when the list is empty or no listed face is lower.
    list.AddHead(pDesc);
    return TRUE;
}

void CVizoToolbarFontCombo::FillItems()
{
    for (POSITION pos = GetFontList().GetHeadPosition(); pos != nullptr;) {
        auto* pDesc = static_cast<CVizoFontDesc*>(GetFontList().GetNext(pos));
        // The types are bit masks: a filter of 4 takes a description of type 4 and skips a raster
        // font of type 1.
        if ((pDesc->m_nType & m_nFontType) != 0)
            AddItem(pDesc->m_strName, reinterpret_cast<DWORD_PTR>(pDesc));
    }
}

CVizoComboBox* CVizoToolbarFontCombo::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    auto* pCombo = new CVizoFontComboBox;
    if (!pCombo->Create(m_dwStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, rect, pWndParent, m_nID)) {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

// Takes over the filters only; the list this button uses stays as it was.
void CVizoToolbarFontCombo::CopyFrom(const CVizoToolbarButton& s)
{
    CVizoToolbarComboBoxButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoToolbarFontCombo, const_cast<CVizoToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_nCharSet = pSrc->m_nCharSet;
    m_nFontType = pSrc->m_nFontType;
    m_nPitchAndFamily = pSrc->m_nPitchAndFamily;
}

void CVizoToolbarFontCombo::Serialize(CArchive& ar)
{
    // Only the toolbar button's own fields come first: the items are the
    // fonts, never archived.
    CVizoToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_iWidth << static_cast<DWORD>(m_dwStyle) << m_iSelIndex << m_strEdit << m_nDropDownHeight
           << m_nFontType << m_nCharSet;
        return;
    }
    DWORD dwStyle = 0;
    // The fields must be read in exactly the order and widths they were stored in.
    ar >> m_iWidth >> dwStyle >> m_iSelIndex >> m_strEdit >> m_nDropDownHeight >> m_nFontType >> m_nCharSet;
    m_dwStyle = dwStyle;
    m_rect.right = m_rect.left + m_iWidth;
    // The default constructor does not enumerate, so the first button loaded may have to do it
    // here. The character set has to be read before this, since RebuildFonts uses it.
    if (m_pLstFontsExternal == nullptr && m_lstFonts.IsEmpty())
        RebuildFonts();
    FillItems();
    // The saved index may not exist among the fonts of this machine; the selection is then
    // recorded as none.
    if (!SelectItem(m_iSelIndex, TRUE))
        m_iSelIndex = -1;
}
