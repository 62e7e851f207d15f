/*
 * Fills a combo box with one item per installed font name and draws each with a technology image,
 * optionally in its own face. Off a toolbar, Setup runs once the window exists, FillFonts copies
 * the enumerated descriptions, and each copy's pointer sits in its item's data, where drawing and
 * measuring read it back and ClearFonts frees it. On a toolbar both fill and clear return early,
 * so the list is left to the code that filled it. Fonts made for drawing are cached by face name
 * until the destructor.
 */
#include "VizoFontComboBox.h"

#include "VizoFontDesc.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoToolBar.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarFontCombo.h"
#include "toolkit_resource.h"

#include "DC.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNCREATE(CVizoFontComboBox, CVizoComboBox)

BOOL CVizoFontComboBox::m_bDrawUsingFont = FALSE;

namespace {

constexpr int kTypeImageWidth = 16;
constexpr int kTypeImageHeight = 15;

} // namespace

CVizoFontComboBox::CVizoFontComboBox() = default;

CVizoFontComboBox::~CVizoFontComboBox()
{
    // The map owns its fonts. A face whose font could not be made is stored as null, which delete
    // accepts.
    CString strFace;
    CFont* pFont = nullptr;
    for (POSITION pos = m_mapFonts.GetStartPosition(); pos != nullptr;) {
        m_mapFonts.GetNextAssoc(pos, strFace, pFont);
        delete pFont;
    }
    m_mapFonts.RemoveAll();
}

const CVizoFontDesc* CVizoFontComboBox::GetFontDesc(int nIndex) const
{
    if (GetSafeHwnd() == nullptr || nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    // CB_ERR (the call failed) and 0 (no description stored) both become null, so callers need a
    // single test.
    const DWORD_PTR dwData = GetItemData(nIndex);
    return dwData == 0 || dwData == static_cast<DWORD_PTR>(CB_ERR) ? nullptr
                                                                     : reinterpret_cast<const CVizoFontDesc*>(dwData);
}

void CVizoFontComboBox::Setup()
{
    // The mode comes from the parent window's class and must be set before FillFonts, which reads
    // it.
    CWnd* pParent = GetParent();
    m_bToolBarMode = pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CVizoToolBar));
    if (!m_bToolBarMode)
        FillFonts();
}

BOOL CVizoFontComboBox::FillFonts(int nFontType, BYTE nCharSet, BYTE nPitchAndFamily)
{
    if (m_bToolBarMode || GetSafeHwnd() == nullptr)
        return FALSE;
    // Clearing first makes a repeated call replace the list; otherwise the duplicate test below
    // would keep the old items.
    ClearFonts();
    // The toolbar font button enumerates; the combo takes each name once.
    CObList fonts;
    {
        CVizoToolbarFontCombo enumerator(&fonts, nFontType, nCharSet, nPitchAndFamily);
    }
    for (POSITION pos = fonts.GetHeadPosition(); pos != nullptr;) {
        auto* pDesc = static_cast<CVizoFontDesc*>(fonts.GetNext(pos));
        if (pDesc == nullptr)
            continue;
        // The search ignores case, and the first description met for a name is the one kept.
        if (FindStringExact(-1, pDesc->m_strName) != CB_ERR)
            continue;
        // The item needs its own copy because the enumerated descriptions are all deleted at the
        // end.
        auto* pCopy = new CVizoFontDesc(*pDesc);
        const int nItem = AddString(pCopy->m_strName);
        // CB_ERR and CB_ERRSPACE are both negative. No item holds the copy then, so it is freed
        // here.
        if (nItem < 0) {
            delete pCopy;
            continue;
        }
        SetItemData(nItem, reinterpret_cast<DWORD_PTR>(pCopy));
    }
    for (POSITION pos = fonts.GetHeadPosition(); pos != nullptr;)
        delete fonts.GetNext(pos);
    return TRUE;
}

void CVizoFontComboBox::ClearFonts()
{
    if (m_bToolBarMode || GetSafeHwnd() == nullptr)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        delete GetFontDesc(i);
        // The data is zeroed after the delete so that nothing can read a freed description before
        // ResetContent empties the list.
        SetItemData(i, 0);
    }
    ResetContent();
}

void CVizoFontComboBox::PreSubclassWindow()
{
    CVizoComboBox::PreSubclassWindow();
    // A window taken over by subclassing has already had its WM_CREATE, so its fill starts here.
    // During WM_CREATE the flag leaves that to the handler.
    if (!m_bInCreate)
        Setup();
}

LRESULT CVizoFontComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        m_bInCreate = TRUE;
        const LRESULT lResult = CVizoComboBox::WindowProc(message, wParam, lParam);
        m_bInCreate = FALSE;
        // Setup waits for the base call because the native control must be ready to take strings;
        // -1 means creation failed.
        if (lResult != -1)
            Setup();
        return lResult;
    }
    case WM_DESTROY:
        // This has to come before the base call: once the window is gone, its item data can no
        // longer be reached.
        ClearFonts();
        break;
    default:
        break;
    }
    return CVizoComboBox::WindowProc(message, wParam, lParam);
}

BOOL CVizoFontComboBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->message != WM_KEYDOWN || !m_bToolBarMode ||
        CVizoToolbarComboBoxButton::m_bFontComboKeysOff)
        return CVizoComboBox::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
    case VK_TAB:
        // A negative key state means Shift is down, which walks backwards. Tab is consumed even
        // when no next control is found.
        if (CWnd* pParent = GetParent())
            if (CWnd* pNext = pParent->GetNextDlgTabItem(this, ::GetKeyState(VK_SHIFT) < 0))
                pNext->SetFocus();
        return TRUE;
    case VK_ESCAPE:
        if (CWnd* pFrame = VIZOGetTopLevelFrame(this))
            pFrame->SetFocus();
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // An open list keeps its own arrows.
        if (::GetKeyState(VK_MENU) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 && !GetDroppedState()) {
            // Only a plain arrow on a closed list gets here; with Alt or Ctrl held the key goes to
            // the base class.
            ShowDropDown(TRUE);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CVizoComboBox::PreTranslateMessage(pMsg);
}

int CVizoFontComboBox::CompareItem(LPCOMPAREITEMSTRUCT lpCIS)
{
    if (lpCIS == nullptr)
        return 0;
    CString str1, str2;
    // An id of -1 leaves its string empty, which sorts before any name. The comparison is
    // case-sensitive.
    if (lpCIS->itemID1 != static_cast<UINT>(-1))
        GetLBText(static_cast<int>(lpCIS->itemID1), str1);
    if (lpCIS->itemID2 != static_cast<UINT>(-1))
        GetLBText(static_cast<int>(lpCIS->itemID2), str2);
    return str1.Compare(str2);
}

void CVizoFontComboBox::RecalcItemHeight()
{
    CVizoComboBox::RecalcItemHeight();
    // The extra 4 match what GetFaceFont adds to the font height, and the floor of 15 is the
    // height of a type image.
    if (m_bDrawUsingFont)
        m_nItemHeight += 4;
    m_nItemHeight = std::max(m_nItemHeight, CVizoGlobalUtils::ScaleByDPI(15));
}

CFont* CVizoFontComboBox::GetFaceFont(const CVizoFontDesc* pDesc)
{
    if (pDesc == nullptr || pDesc->m_strName.IsEmpty())
        return nullptr;
    CFont* pFont = nullptr;
    // A stored null counts as found too, so a face that failed once is not tried again.
    if (m_mapFonts.Lookup(pDesc->m_strName, pFont))
        return pFont;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CFont* pBase = GetSafeHwnd() != nullptr ? GetFont() : nullptr;
    if (pBase == nullptr || pBase->GetSafeHandle() == nullptr)
        pBase = &gd.m_fontRegular;
    // The combo's own font is the template, so its weight and other attributes carry over; only
    // face, character set and height change.
    LOGFONTW lf{};
    pBase->GetLogFont(&lf);
    // The face name field holds 31 characters and the terminator.
    std::wcsncpy(lf.lfFaceName, pDesc->m_strName.GetString(), LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    if (pDesc->m_nCharSet != DEFAULT_CHARSET)
        lf.lfCharSet = pDesc->m_nCharSet;
    // Negative heights measure the character and positive ones the cell, so growing means moving
    // away from zero: -12 becomes -16, 12 becomes 16.
    lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight - 4 : lf.lfHeight + 4;
    pFont = new CFont;
    if (!pFont->CreateFontIndirect(&lf)) {
        delete pFont;
        pFont = nullptr;
    }
    m_mapFonts.SetAt(pDesc->m_strName, pFont);
    return pFont;
}

CSize CVizoFontComboBox::GetItemExtent(CDC* pDC, int nItem)
{
    if (pDC == nullptr || nItem < 0 || nItem >= GetCount())
        return CSize(0, 0);
    CString strText;
    GetLBText(nItem, strText);
    const CVizoFontDesc* pDesc = GetFontDesc(nItem);
    CFont* pOld = nullptr;
    // Symbol fonts would show the name as pictures, so they keep the combo's font. DrawItem makes
    // the same test, which keeps width and drawing in step.
    if (m_bDrawUsingFont && pDesc != nullptr && pDesc->m_nCharSet != SYMBOL_CHARSET)
        if (CFont* pFont = GetFaceFont(pDesc))
            pOld = pDC->SelectObject(pFont);
    const CSize sizeText = pDC->GetTextExtent(strText);
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
    const CSize sizeImage = m_Images.GetCount() > 0 ? m_Images.GetImageSize() : CSize(0, 0);
    // With text 80 wide, no indent, an average character of 6 and a margin of 3, cx is 92; a
    // 16-pixel image at 100% scale makes it 112.
    int cx = sizeText.cx + ItemData(nItem).m_nIndent + tm.tmAveCharWidth + 2 * m_nTextMargin;
    if (sizeImage.cx > 0)
        cx += sizeImage.cx + CVizoGlobalUtils::ScaleByDPI(4);
    return CSize(cx, std::max(sizeText.cy, sizeImage.cy));
}

void CVizoFontComboBox::LoadTypeImages()
{
    // DrawItem calls this every time, but only the first successful load does any work.
    if (m_Images.GetCount() > 0)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    m_Images.SetImageSize(CSize(kTypeImageWidth, kTypeImageHeight));
    if (gd.m_nBitsPerPixel > 15) {
        if (m_Images.Load(IDB_VIZO_FONT_TYPES_HC) && gd.GetDPIScale() > 1.0)
            m_Images.SmoothResize(gd.GetDPIScale());
        return;
    }
    m_Images.SetTransparentColor(RGB(255, 255, 255));
    m_Images.Load(IDB_VIZO_FONT_TYPES);
}

void CVizoFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr || lpDIS->hDC == nullptr)
        return;
    LoadTypeImages();
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const int nSaved = pDC->SaveDC();
    const int nItem = static_cast<int>(lpDIS->itemID);
    CRect rect = lpDIS->rcItem;
    BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    // While the list is open, the closed part of the combo is drawn as selected too.
    if (!m_bIsDrawingInList && (lpDIS->itemState & ODS_COMBOBOXEDIT) != 0 && m_bDroppedDown)
        bSelected = TRUE;
    const COLORREF clrText = OnFillItem(pDC, nItem, rect, FALSE, bSelected);
    if (clrText != static_cast<COLORREF>(-1))
        pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);

    // The id is -1 when there is no item to show; only the background is painted then.
    if (nItem >= 0) {
        const CVizoFontDesc* pDesc = GetFontDesc(nItem);
        CFont* pOld = nullptr;
        if (pDesc != nullptr) {
            const int nImage = pDesc->GetImageIndex();
            if ((pDesc->m_nType & (DEVICE_FONTTYPE | TRUETYPE_FONTTYPE)) != 0 && nImage >= 0 &&
                nImage < m_Images.GetCount()) {
                const BYTE alpha = (lpDIS->itemState & ODS_DISABLED) != 0 ? 127 : 255;
                m_Images.DrawEx(pDC, rect, nImage, CVizoToolBarImages::ImageAlignHorzLeft,
                                CVizoToolBarImages::ImageAlignVertCenter, CRect(0, 0, 0, 0), alpha);
            }
            // The shift applies even when no image was drawn, so the names line up in one column,
            // 20 pixels in at 100% scale.
            rect.left += CVizoGlobalUtils::ScaleByDPI(16) + CVizoGlobalUtils::ScaleByDPI(4);
            if (m_bDrawUsingFont && pDesc->m_nCharSet != SYMBOL_CHARSET)
                if (CFont* pFont = GetFaceFont(pDesc))
                    pOld = pDC->SelectObject(pFont);
        }
        CString strText;
        GetLBText(nItem, strText);
        pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
        // The separator gets the full item rectangle, since rect has lost its left part to the
        // image.
        if (IsItemSeparator(nItem))
            DrawItemSeparator(pDC, lpDIS->rcItem);
    }
    pDC->RestoreDC(nSaved);
}
