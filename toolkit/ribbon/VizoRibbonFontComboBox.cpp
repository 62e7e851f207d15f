// The ribbon's font-name combo box.
#include "VizoRibbonFontComboBox.h"

#include "VizoFontDesc.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoToolbarFontCombo.h"
#include "VizoToolbarMenuButton.h"
#include "toolkit_resource.h"

#include "DC.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNCREATE(CVizoRibbonFontComboBox, CVizoRibbonComboBox)

BOOL CVizoRibbonFontComboBox::m_bDrawUsingFont = FALSE;

namespace {

constexpr int kFontImageWidth = 16;
constexpr int kFontImageHeight = 15;

} // namespace

CVizoRibbonFontComboBox::CVizoRibbonFontComboBox()
{
    FontInit();
}

// Fills the list at once, while the default constructor leaves it empty until BuildFonts or
// DropDownList is called.
CVizoRibbonFontComboBox::CVizoRibbonFontComboBox(UINT uiID, int nFontType, BYTE nCharSet, BYTE nPitchAndFamily,
                                                 int nWidth)
    : CVizoRibbonComboBox(uiID, TRUE, nWidth, nullptr, -1, 0)
{
    FontInit();
    BuildFonts(nFontType, nCharSet, nPitchAndFamily);
}

CVizoRibbonFontComboBox::~CVizoRibbonFontComboBox()
{
    ClearData();
}

void CVizoRibbonFontComboBox::FontInit()
{
    m_bAutoComplete = TRUE;
    // The base drop-down passes a positive value on as the list's height limit, so a long font
    // list does not grow past 400 units scaled to the DPI.
    m_nDropDownHeight = CVizoGlobalUtils::ScaleByDPI(400);
}

void CVizoRibbonFontComboBox::BuildFonts(int nFontType, BYTE nCharSet, BYTE nPitchAndFamily)
{
    // Enumerating fonts again is skipped when the list is filled and the three filter values are
    // unchanged. An empty list is rebuilt even for the same filter.
    if (GetCount() > 0 && nFontType == m_nFontType && nCharSet == m_nCharSet && nPitchAndFamily == m_nPitchAndFamily)
        return;
    m_nFontType = nFontType;
    m_nCharSet = nCharSet;
    m_nPitchAndFamily = nPitchAndFamily;
    RebuildFonts();
}

void CVizoRibbonFontComboBox::EnumerateFonts(CObList& lstFonts)
{
    // The constructor does the work: it receives the list to fill and the filter, and the local
    // object is not used afterwards.
    CVizoToolbarFontCombo enumeration(&lstFonts, m_nFontType, m_nCharSet, m_nPitchAndFamily);
}

// Each enumerated descriptor ends up either as the data of an item, which ClearData deletes later,
// or deleted in this loop. CObList does not delete the objects it points to, so a descriptor that
// is skipped here without a delete would leak.
void CVizoRibbonFontComboBox::RebuildFonts()
{
    RemoveAllItems();
    CObList lstFonts;
    EnumerateFonts(lstFonts);
    for (POSITION pos = lstFonts.GetHeadPosition(); pos != nullptr;) {
        auto* pDesc = static_cast<CVizoFontDesc*>(lstFonts.GetNext(pos));
        if (pDesc == nullptr)
            continue;
        // Comparing the count before and after shows whether the item was really added, which
        // covers both the type filter and a name that AddItem turned down.
        const int nCountBefore = GetCount();
        if ((pDesc->m_nType & m_nFontType) != 0)
            AddItem(pDesc->m_strName, reinterpret_cast<DWORD_PTR>(pDesc));
        // A refused duplicate or a filtered type is not ours to keep.
        if (GetCount() == nCountBefore)
            delete pDesc;
    }
}

// Item data holds owned CVizoFontDesc pointers. An element with m_pOriginal set, or a custom one,
// leaves them alone, so descriptors shared with another element are not deleted twice. The items
// keep their pointers afterwards, so they must not be read again.
void CVizoRibbonFontComboBox::ClearData()
{
    if (m_pOriginal != nullptr || m_bIsCustom)
        return;
    for (int i = 0; i < GetCount(); ++i)
        delete reinterpret_cast<CVizoFontDesc*>(GetItemData(i));
}

void CVizoRibbonFontComboBox::DropDownList()
{
    // Passing the element's own filter makes the comparison in BuildFonts succeed, so this
    // enumerates only when the list is still empty.
    BuildFonts(m_nFontType, m_nCharSet, m_nPitchAndFamily);
    CVizoRibbonComboBox::DropDownList();
}

const CVizoFontDesc* CVizoRibbonFontComboBox::GetFontDesc(int iIndex) const
{
    return reinterpret_cast<const CVizoFontDesc*>(GetItemData(iIndex));
}

// Selects the first item whose name and character set both match. A character set of 1
// (DEFAULT_CHARSET) accepts any, so a name listed under several sets then gives its first entry.
// On FALSE for a name not found, the selection stays as it was.
BOOL CVizoRibbonFontComboBox::SetFont(LPCTSTR lpszName, BYTE nCharSet, BOOL bExact)
{
    if (lpszName == nullptr)
        return FALSE;
    const CString strName(lpszName);
    for (int i = 0; i < GetCount(); ++i) {
        const CVizoFontDesc* pDesc = GetFontDesc(i);
        if (pDesc == nullptr)
            continue;
        const BOOL bNameMatches = bExact ? pDesc->m_strName == strName : pDesc->m_strName.CompareNoCase(strName) == 0;
        if (bNameMatches && (nCharSet == 1 || pDesc->m_nCharSet == nCharSet))
            return SelectItem(i);
    }
    return FALSE;
}

void CVizoRibbonFontComboBox::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoRibbonComboBox::CopyFrom(src);
    // DYNAMIC_DOWNCAST takes a non-const pointer, hence the cast; the source is only read. A
    // source of another class leaves the filter unchanged.
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonFontComboBox, const_cast<CVizoBaseRibbonElement*>(&src))) {
        m_nFontType = pSrc->m_nFontType;
        m_nCharSet = pSrc->m_nCharSet;
        m_nPitchAndFamily = pSrc->m_nPitchAndFamily;
    }
}

// Loads the images once, on the first row drawn. Displays with 16 or more bits per pixel get the
// HC bitmap, enlarged when the DPI scale is above 1; lower depths get the other bitmap with white
// as its transparent colour.
void CVizoRibbonFontComboBox::LoadTypeImages()
{
    if (m_imageTypes.GetCount() > 0)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    m_imageTypes.SetImageSize(CSize(kFontImageWidth, kFontImageHeight));
    if (gd.m_nBitsPerPixel >= 16) {
        if (m_imageTypes.Load(IDB_VIZO_FONT_TYPES_HC) && gd.GetDPIScale() > 1.0)
            m_imageTypes.SmoothResize(gd.GetDPIScale());
        return;
    }
    m_imageTypes.SetTransparentColor(RGB(255, 255, 255));
    m_imageTypes.Load(IDB_VIZO_FONT_TYPES);
}

// Returning FALSE leaves the row to the list, which happens here when the row has no descriptor or
// text.
BOOL CVizoRibbonFontComboBox::OnDrawDropListItem(CDC* pDC, int nIndex, CVizoToolbarMenuButton* pItem, BOOL)
{
    if (pDC == nullptr || pItem == nullptr)
        return FALSE;
    LoadTypeImages();
    const CVizoFontDesc* pDesc = GetFontDesc(nIndex);
    LPCTSTR lpszText = nIndex >= 0 ? GetItem(nIndex) : nullptr;
    if (pDesc == nullptr || lpszText == nullptr)
        return FALSE;
    CRect rect = pItem->GetRect();
    rect.left += CVizoGlobalUtils::ScaleByDPI(6);
    const int nImage = pDesc->GetImageIndex();
    if ((pDesc->m_nType & 0x6) != 0 && nImage >= 0 && nImage < m_imageTypes.GetCount())
        m_imageTypes.DrawEx(pDC, rect, nImage, CVizoToolBarImages::ImageAlignHorzLeft,
                            CVizoToolBarImages::ImageAlignVertCenter);
    // The text moves right whether or not an image was drawn, so all names line up. At a scale of
    // 1 the offset is 6 + 16 + 6 = 28 pixels, the same extra width OnGetDropListItemSize adds.
    rect.left += kFontImageWidth + CVizoGlobalUtils::ScaleByDPI(6);

    CFont font;
    CFont* pOldFont = nullptr;
    // Symbol fonts keep the normal font, since their own glyphs would make the name unreadable.
    if (m_bDrawUsingFont && pDesc->m_nCharSet != SYMBOL_CHARSET) {
        LOGFONT lf{};
        VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf);
        // The face name field holds 31 characters and the terminator.
        std::wcsncpy(lf.lfFaceName, pDesc->m_strName.GetString(), LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
        if (pDesc->m_nCharSet != DEFAULT_CHARSET)
            lf.lfCharSet = pDesc->m_nCharSet;
        // A negative lfHeight is a character height and a positive one a cell height, so the sign
        // decides the direction: -12 becomes -16, and 12 becomes 16.
        lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight - 4 : lf.lfHeight + 4;
        if (font.CreateFontIndirect(&lf))
            pOldFont = pDC->SelectObject(&font);
    }
    // DT_NOPREFIX shows an ampersand in a font name as it is instead of underlining the next
    // character.
    pDC->DrawText(lpszText, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The old font must go back before the local CFont is destroyed, because GDI objects must not
    // be deleted while selected into a device context.
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    return TRUE;
}

CSize CVizoRibbonFontComboBox::OnGetDropListItemSize(CDC*, int, CVizoToolbarMenuButton*, CSize sizeDefault)
{
    int cx = sizeDefault.cx;
    // Names drawn in their own, larger font need more room: at a scale of 1, a default width of
    // 100 becomes 150 and then 178 with the image and its margins. The height stays the default.
    if (m_bDrawUsingFont)
        cx = cx * 3 / 2;
    return CSize(cx + kFontImageWidth + 2 * CVizoGlobalUtils::ScaleByDPI(6), sizeDefault.cy);
}
