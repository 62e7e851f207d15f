#include "VizoFontComboBox.h"

#include "VizoFontDesc.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"

#include "DC.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNCREATE(CVizoFontComboBox, CVizoComboBox)

CVizoFontComboBox::CVizoFontComboBox() = default;

CVizoFontComboBox::~CVizoFontComboBox()
{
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
    const DWORD_PTR dwData = GetItemData(nIndex);
    return dwData == 0 || dwData == static_cast<DWORD_PTR>(CB_ERR) ? nullptr
                                                                     : reinterpret_cast<const CVizoFontDesc*>(dwData);
}

CFont* CVizoFontComboBox::GetFaceFont(const CVizoFontDesc* pDesc)
{
    if (pDesc == nullptr || pDesc->m_strName.IsEmpty())
        return nullptr;
    CFont* pFont = nullptr;
    if (m_mapFonts.Lookup(pDesc->m_strName, pFont))
        return pFont;
    LOGFONTW lf{};
    VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf);
    std::wcsncpy(lf.lfFaceName, pDesc->m_strName.GetString(), LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    lf.lfCharSet = pDesc->m_nCharSet;
    lf.lfPitchAndFamily = pDesc->m_nPitchAndFamily;
    pFont = new CFont;
    if (!pFont->CreateFontIndirect(&lf)) {
        delete pFont;
        pFont = nullptr;
    }
    m_mapFonts.SetAt(pDesc->m_strName, pFont);
    return pFont;
}

void CVizoFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    CVizoComboBox::MeasureItem(lpMIS);
    // Only the list shows faces; the field (item -1) stays as high as any
    // combo's, or a font combo on a toolbar makes the whole row taller.
    if (lpMIS != nullptr && lpMIS->itemID != static_cast<UINT>(-1))
        lpMIS->itemHeight = std::max(lpMIS->itemHeight, static_cast<UINT>(CVizoGlobalUtils::ScaleByDPI(20)));
}

void CVizoFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr || lpDIS->hDC == nullptr)
        return;
    const int nItem = static_cast<int>(lpDIS->itemID);
    const CVizoFontDesc* pDesc = GetFontDesc(nItem);
    // The field shows the face as any combo does; the list in the face.
    if (pDesc == nullptr || (lpDIS->itemState & ODS_COMBOBOXEDIT) != 0) {
        CVizoComboBox::DrawItem(lpDIS);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const int nSaved = pDC->SaveDC();
    CRect rect = lpDIS->rcItem;
    const COLORREF clrText = OnFillItem(pDC, nItem, rect, FALSE, (lpDIS->itemState & ODS_SELECTED) != 0);
    if (clrText != static_cast<COLORREF>(-1))
        pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);

    // A mark for TrueType faces, then the name in the face itself.
    const int nMark = CVizoGlobalUtils::ScaleByDPI(16);
    if (pDesc->IsTrueType()) {
        CRect rectMark(rect.left + 2, rect.top, rect.left + 2 + nMark, rect.bottom);
        pDC->SelectObject(&VIZOGetGlobalData().m_fontRegular);
        CString strMark(L"T");
        pDC->DrawText(strMark, rectMark, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
    rect.left += nMark + 4;
    if (CFont* pFont = GetFaceFont(pDesc))
        pDC->SelectObject(pFont);
    CString strName = pDesc->m_strName;
    pDC->DrawText(strName, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->RestoreDC(nSaved);
}
