// Copies, search, customisation lists and accessibility of ribbon elements.
#include "VizoBaseRibbonElement.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoGridCtrl.h"
#include "VizoGridItem.h"
#include "VizoGridRow.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonElementLinks.h"
#include "VizoToolbarServices.h"
#include "VizoVisualManager.h"

#include <algorithm>

namespace {

// Works on its own copy, so the element's stored text keeps its '&' marks for drawing and key
// tips.
CString CopiesStripped(const CString& str)
{
    CString s = str;
    VIZOGetGlobalUtils().StripMnemonics(s);
    return s;
}

// Both 0 and 0xFFFFFFFF (-1 as a UINT) count as "no command"; such elements stay out of the name
// search, the list box and the grid.
BOOL CopiesIsNoCommand(UINT nID)
{
    return nID == 0 || nID == static_cast<UINT>(-1);
}

// Both ends belong to the range, so it covers sixteen ids.
BOOL CopiesIsRecentFile(UINT nID)
{
    return nID >= 0xE110 && nID <= 0xE11F;
}

// Without a user tools manager no id counts as a user tool.
BOOL CopiesIsUserTool(UINT nID)
{
    return g_pUserToolsManager != nullptr && g_pUserToolsManager->IsUserToolCommand(nID);
}

// Lower-cased, trimmed, without '&', split at spaces.
void CopiesTokens(const CString& strSource, CStringArray& arTokens)
{
    CString str = strSource;
    str.MakeLower();
    str.Trim();
    // Removing the mark before the split keeps a word whole: "E&xit" gives the single token
    // "exit".
    str.Remove(L'&');
    int nPos = 0;
    while (nPos < str.GetLength()) {
        const int nSpace = str.Find(L' ', nPos);
        const int nEnd = nSpace < 0 ? str.GetLength() : nSpace;
        // Skips the empty run between two neighbouring spaces. "Paste  &Special" becomes "paste
        // special": the first space at 5 gives "paste", the second at 6 gives nothing, and the
        // rest from 7 gives "special".
        if (nEnd > nPos)
            arTokens.Add(str.Mid(nPos, nEnd - nPos));
        nPos = nEnd + 1;
    }
}

BOOL CopiesIsInArray(const CVizoRibbonElementArray& ar, const CVizoBaseRibbonElement* p)
{
    for (INT_PTR i = 0; i < ar.GetSize(); ++i)
        if (ar[i] == p)
            return TRUE;
    return FALSE;
}

} // namespace

// ---------------------------------------------------------------- copies

void CVizoBaseRibbonElement::CopyFrom(const CVizoBaseRibbonElement& s)
{
    // Carries over identity, texts and look settings. The target's rectangle, size mode, host bar,
    // popup, pressed or highlighted state and m_pOriginal are left alone, so whoever makes a copy
    // has to set those links itself, as CreateQuickAccessCopy does with SetOriginal.
    m_nID = s.m_nID;
    m_dwModesMask = s.m_dwModesMask;
    m_dwData = s.m_dwData;
    m_szPadding = s.m_szPadding;
    m_bIsCustom = s.m_bIsCustom;
    m_nCustomImageIndex = s.m_nCustomImageIndex;
    m_nCustomState = s.m_nCustomState;
    m_bTextAlwaysOnRight = s.m_bTextAlwaysOnRight;
    m_strText = s.m_strText;
    m_strKeys = s.m_strKeys;
    m_strMenuKeys = s.m_strMenuKeys;
    // Plain pointers: the copy refers to the same category and group as its source.
    // CreateCustomCopy clears the group again.
    m_pParent = s.m_pParent;
    m_pParentGroup = s.m_pParentGroup;
    m_strToolTip = s.m_strToolTip;
    m_strDescription = s.m_strDescription;
    m_bQuickAccessMode = s.m_bQuickAccessMode;
    m_bIsSeparatorLine = s.m_bIsSeparatorLine;
    m_bMenuMode = s.m_bMenuMode;
    m_bIsRadio = s.m_bIsRadio;
    m_bIsAlwaysLarge = s.m_bIsAlwaysLarge;
    m_bIsOnPaletteTop = s.m_bIsOnPaletteTop;
    m_bAutoToolTip = s.m_bAutoToolTip;
    m_bShowShortcut = s.m_bShowShortcut;
    m_bApplicationMenuMode = s.m_bApplicationMenuMode;
    m_bApplicationMenuImages = s.m_bApplicationMenuImages;
    m_pCommandTarget = s.m_pCommandTarget;
    m_bIsTemporary = s.m_bIsTemporary;
    m_bAlwaysShowDescription = s.m_bAlwaysShowDescription;
    m_bFromThemesMenu = s.m_bFromThemesMenu;
    // m_nID already holds the source's id here. For ids below 0xFF00 the target keeps the check
    // state it had.
    if (m_nID >= 0xFF00)
        m_nCheckState = s.m_nCheckState;
}

// Fills gaps only: an id, data value or text the element already has wins over the source's. An
// element with the text "Paste" and no tooltip keeps "Paste" and takes the source's tooltip. The
// category and group are the exception and are replaced in every case, even by null.
void CVizoBaseRibbonElement::MergeFrom(const CVizoBaseRibbonElement& s)
{
    if (m_nID == 0)
        m_nID = s.m_nID;
    if (m_dwData == 0)
        m_dwData = s.m_dwData;
    if (m_strText.IsEmpty())
        m_strText = s.m_strText;
    if (m_strKeys.IsEmpty())
        m_strKeys = s.m_strKeys;
    if (m_strToolTip.IsEmpty())
        m_strToolTip = s.m_strToolTip;
    if (m_strDescription.IsEmpty())
        m_strDescription = s.m_strDescription;
    m_pParent = s.m_pParent;
    m_pParentGroup = s.m_pParentGroup;
}

void CVizoBaseRibbonElement::SetOriginal(CVizoBaseRibbonElement* pOriginal)
{
    // Never a copy: the chain leads to its root, and a temporary root
    // (a window-list entry) is nobody's original.
    int nGuard = 0;
    // The walk ends at an element without an original or one that names itself. The guard allows
    // at most 63 steps, so a ring of originals cannot hang it. A null argument falls straight
    // through and clears the link.
    while (pOriginal != nullptr && pOriginal->m_pOriginal != nullptr && pOriginal->m_pOriginal != pOriginal &&
           ++nGuard < 64)
        pOriginal = pOriginal->m_pOriginal;
    // A chain that leads back to this element would make it its own original, so the link is
    // cleared instead.
    if (pOriginal == this || (pOriginal != nullptr && pOriginal->m_bIsTemporary))
        pOriginal = nullptr;
    m_pOriginal = pOriginal;
}

CVizoBaseRibbonElement* CVizoBaseRibbonElement::CreateQuickAccessCopy()
{
    // Creating through the runtime class gives the copy the dynamic type of this element, and the
    // virtual CopyFrom then lets a derived class add its own fields. The new object is handed to
    // the caller; null means it could not be created.
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoBaseRibbonElement, GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr)
        return nullptr;
    pCopy->CopyFrom(*this);
    pCopy->SetOriginal(m_pOriginal != nullptr ? m_pOriginal : this);
    // Has to follow CopyFrom, which overwrites this flag with the source's value.
    pCopy->m_bQuickAccessMode = TRUE;
    return pCopy;
}

CVizoBaseRibbonElement* CVizoBaseRibbonElement::CreateCustomCopy()
{
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoBaseRibbonElement, GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr)
        return nullptr;
    pCopy->CopyFrom(*this);
    // These resets undo what CopyFrom has just brought along, so the copy starts outside any group
    // and without a menu look. Unlike the quick access copy, it gets no link back to this element.
    pCopy->m_pParentGroup = nullptr;
    pCopy->m_bMenuMode = FALSE;
    pCopy->m_bApplicationMenuMode = FALSE;
    pCopy->m_bAlwaysShowDescription = FALSE;
    if (pCopy->m_strText.IsEmpty())
        pCopy->SetText(pCopy->m_strToolTip);
    return pCopy;
}

// ---------------------------------------------------------------- search

void CVizoBaseRibbonElement::GetElementsByName(LPCTSTR lpszName, CVizoRibbonElementArray& arElements)
{
    if (CopiesIsNoCommand(m_nID) || lpszName == nullptr)
        return;
    CString strName(lpszName);
    strName.MakeUpper();
    CString strText = CopiesStripped(m_strText);
    strText.MakeUpper();
    // A case-insensitive substring test: "ast" finds "&Paste". The return after a hit keeps the
    // element from being added a second time when its tooltip matches too.
    if (strText.Find(strName) >= 0) {
        arElements.Add(this);
        return;
    }
    CString strTip = m_strToolTip;
    strTip.MakeUpper();
    if (strTip.Find(strName) >= 0)
        arElements.Add(this);
}

BOOL CVizoBaseRibbonElement::QueryElements(const CStringArray& arWords, CVizoRibbonElementArray& arResults,
                                           int nMaxResults, BOOL bDescription, BOOL bAll)
{
    if (GetCompanionElement() != nullptr)
        return FALSE;
    // Disabled elements are left out only when the ribbon bar asks for that; otherwise they can be
    // found like others.
    if (IsDisabled() && VIZORibbonBarSkipsDisabledInSearch(GetParentRibbonBar()))
        return FALSE;
    if (arWords.GetSize() == 0)
        return FALSE;

    // The caller picks the source: text and tooltip, or the description alone. The description
    // search first checks the results, so an element already found by its name is not listed
    // twice.
    CStringArray arSources;
    if (bDescription) {
        if (CopiesIsInArray(arResults, this))
            return FALSE;
        arSources.Add(m_strDescription);
    } else {
        arSources.Add(m_strText);
        arSources.Add(m_strToolTip);
    }

    // A token matches when it begins with one of the words. Words "pa" and "sp" against "Paste
    // &Special" give one match at "paste" and two at "special". Without bAll the first match adds
    // the element; with bAll the count must reach the number of words, here two. The count
    // restarts for each source, so matches in the text and in the tooltip are not summed.
    for (INT_PTR s = 0; s < arSources.GetSize(); ++s) {
        CStringArray arTokens;
        CopiesTokens(arSources[s], arTokens);
        INT_PTR nMatches = 0;
        for (INT_PTR t = 0; t < arTokens.GetSize(); ++t) {
            BOOL bMatch = FALSE;
            // Tokens are lower case, so the words must be too. An empty word is passed over
            // because it would otherwise count as a prefix of every token.
            for (INT_PTR w = 0; w < arWords.GetSize() && !bMatch; ++w)
                bMatch = !arWords[w].IsEmpty() && arTokens[t].Find(arWords[w]) == 0;
            if (!bMatch)
                continue;
            ++nMatches;
            if (!bAll || nMatches >= arWords.GetSize()) {
                arResults.Add(this);
                // Leaving at the first hit adds the element once per call; the result tells the
                // caller whether the limit is reached.
                return arResults.GetSize() >= nMaxResults;
            }
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------- customisation lists

int CVizoBaseRibbonElement::AddToListBox(CVizoRibbonCommandsListBox* pWndListBox, BOOL)
{
    CWnd* pList = VIZORibbonListBoxWnd(pWndListBox);
    if (pList == nullptr || pList->GetSafeHwnd() == nullptr)
        return -1;
    if (CopiesIsNoCommand(m_nID) || CopiesIsRecentFile(m_nID) || IsHidden() || CopiesIsUserTool(m_nID))
        return -1;
    const int nCount = static_cast<int>(pList->SendMessage(LB_GETCOUNT));
    for (int i = 0; i < nCount; ++i) {
        // Item data is read back as an element pointer and dereferenced, so each row of this list
        // must hold an element or null. LB_ERR has to be ruled out first. The list stores the bare
        // pointer, so the element must outlive its row.
        auto* pItem = reinterpret_cast<CVizoBaseRibbonElement*>(pList->SendMessage(LB_GETITEMDATA, i));
        // One row per command id, except that a row whose element has a menu does not block
        // another when the list allows menu duplicates.
        if (pItem != nullptr && pItem != reinterpret_cast<CVizoBaseRibbonElement*>(LB_ERR) && pItem->m_nID == m_nID &&
            !(pItem->HasMenu() && VIZORibbonListBoxAllowsMenuDuplicates(pWndListBox)))
            return -1;
    }
    // Must run before the row text is chosen, because the tooltip it may load is preferred to the
    // element's text.
    UpdateTooltipInfo();
    const CString strRow = CopiesStripped(m_strToolTip.IsEmpty() ? m_strText : m_strToolTip);
    // LB_GETCURSEL is negative without a selection, and the row is then added by LB_ADDSTRING.
    // Otherwise it goes directly below the selection: with row 2 selected it is inserted at 3.
    const int nSel = static_cast<int>(pList->SendMessage(LB_GETCURSEL));
    int nIndex;
    if (nSel < 0)
        nIndex = static_cast<int>(pList->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strRow.GetString())));
    else
        nIndex = static_cast<int>(
            pList->SendMessage(LB_INSERTSTRING, nSel + 1, reinterpret_cast<LPARAM>(strRow.GetString())));
    if (nIndex >= 0)
        pList->SendMessage(LB_SETITEMDATA, nIndex, reinterpret_cast<LPARAM>(this));
    return nIndex;
}

CVizoGridRow* CVizoBaseRibbonElement::AddToGrid(CVizoGridCtrl* pGrid, CVizoGridRow* pParentRow)
{
    if (pGrid == nullptr)
        return nullptr;
    if (CopiesIsNoCommand(m_nID) || IsSeparator() || CopiesIsRecentFile(m_nID) || IsHidden() || CopiesIsUserTool(m_nID))
        return nullptr;
    // Row data is taken as an element pointer, matching the SetData call below; a row with no data
    // never counts as a duplicate.
    auto rowHasID = [this](const CVizoGridRow* pRow) {
        auto* pElem = pRow != nullptr ? reinterpret_cast<CVizoBaseRibbonElement*>(pRow->GetData()) : nullptr;
        return pElem != nullptr && pElem->m_nID == m_nID;
    };
    // Only the rows under the given parent are compared, so one command may appear under two
    // different parents.
    if (pParentRow != nullptr) {
        for (int i = 0; i < pParentRow->GetSubItemsCount(); ++i)
            if (rowHasID(pParentRow->GetSubItem(i)))
                return nullptr;
    } else {
        for (int i = 0; i < pGrid->GetRowCount(); ++i)
            if (rowHasID(pGrid->GetRow(i)))
                return nullptr;
    }
    UpdateTooltipInfo();
    CVizoGridRow* pRow = pGrid->CreateRowWithItems(pGrid->GetColumnCount());
    if (pRow == nullptr)
        return nullptr;
    pRow->SetData(reinterpret_cast<DWORD_PTR>(this));
    // Only the first column gets a value here; a row without that item is still added.
    if (CVizoGridItem* pItem = pRow->GetItem(0)) {
        const CString strText = CopiesStripped(m_strToolTip.IsEmpty() ? m_strText : m_strToolTip);
        COleVariant var(strText);
        pItem->SetValue(var, FALSE);
    }
    if (pParentRow != nullptr)
        pParentRow->AddSubItem(pRow, FALSE);
    else
        pGrid->AddRow(pRow, FALSE);
    return pRow;
}

void CVizoBaseRibbonElement::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL, BOOL)
{
    if (pDC == nullptr)
        return;
    // The row is drawn as if enabled, whatever the command's state. The flag is put back at the
    // end, so a new early return in between would leave the element enabled.
    const BOOL bDisabled = m_bIsDisabled;
    m_bIsDisabled = FALSE;
    if (m_bDrawDefaultIcon) {
        CRect rectImage = rect;
        // The first nTextOffset pixels are for the image and the text takes the rest. With
        // rect.left 10 and an offset of 24 the image spans 10 to 34, and the text starts at 34
        // plus the scaled margin.
        rectImage.right = rect.left + nTextOffset;
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            pVM->OnDrawRibbonDefaultButtonImage(pDC, rectImage, FALSE);
    }
    CRect rectText = rect;
    rectText.left += nTextOffset;
    rectText.DeflateRect(CVizoGlobalUtils::ScaleByDPI(3), 0);
    pDC->DrawText(strText, rectText, GetListTextFormat());
    m_bIsDisabled = bDisabled;
}

// ---------------------------------------------------------------- accessibility

BOOL CVizoBaseRibbonElement::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    data.Clear();
    if (IsSeparator()) {
        data.m_strAccName = m_strText.IsEmpty() ? CString(L"Separator") : m_strText;
        data.m_nAccRole = ROLE_SYSTEM_SEPARATOR;
        data.m_nAccState = m_rect.IsRectEmpty() ? STATE_SYSTEM_INVISIBLE : 0;
        data.SetValid();
        return TRUE;
    }
    CString strName = CopiesStripped(m_strText.IsEmpty() ? m_strToolTip : m_strText);
    strName.Trim();
    data.m_strAccName = strName;
    const BOOL bMenuItem = GetParentMenuPanelFlag();
    data.m_nAccRole = bMenuItem ? ROLE_SYSTEM_MENUITEM : ROLE_SYSTEM_PUSHBUTTON;
    data.m_strDescription = m_strDescription;
    data.m_strAccDefAction = bMenuItem ? L"Execute" : L"Press";
    // An empty rectangle means the element is not on screen, so it is reported as invisible and
    // none of the other states is added.
    if (m_rect.IsRectEmpty()) {
        data.m_nAccState = STATE_SYSTEM_INVISIBLE;
    } else {
        data.m_nAccState = STATE_SYSTEM_FOCUSABLE;
        if (IsChecked())
            data.m_nAccState |= STATE_SYSTEM_CHECKED;
        if (IsDisabled())
            data.m_nAccState |= STATE_SYSTEM_UNAVAILABLE;
        // Pressed and highlighted elements are reported as focused as well, not only those holding
        // the focus.
        if (IsPressed() || IsHighlighted() || IsFocused())
            data.m_nAccState |= STATE_SYSTEM_FOCUSED;
    }
    CRect rectScreen = m_rect;
    if (pHostWnd != nullptr && pHostWnd->GetSafeHwnd() != nullptr)
        pHostWnd->ClientToScreen(rectScreen);
    data.m_rectAccLocation = rectScreen;

    // Called before m_strKeys is read because it can supply a key tip from the '&' mnemonic;
    // filling the data may therefore change the element.
    UpdateDefaultKeyTip();
    if (!m_strKeys.IsEmpty()) {
        // Builds the whole key sequence: category keys "H" and key tip "V" give "Alt, H, V", or
        // "Alt, V" without category keys.
        CString strKeys = L"Alt, ";
        if (m_pParent != nullptr) {
            const CString strCategoryKeys = VIZORibbonCategoryKeys(m_pParent);
            if (!strCategoryKeys.IsEmpty())
                strKeys += strCategoryKeys + L", ";
        }
        strKeys += m_strKeys;
        data.m_strAccKeys = strKeys;
    }
    data.SetValid();
    return TRUE;
}

HRESULT CVizoBaseRibbonElement::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                            VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (m_rect.IsRectEmpty() || varChild.vt != VT_I4)
        return S_FALSE;
    if (varChild.lVal == CHILDID_SELF) {
        // m_rect is in client coordinates, so it must be converted by the window that shows the
        // element: the host bar if it has a window, else the accessibility host.
        CWnd* pWnd = m_pRibbonBar != nullptr && m_pRibbonBar->GetSafeHwnd() != nullptr ? m_pRibbonBar : GetAccHostWnd();
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
            return S_FALSE;
        CRect rect = m_rect;
        pWnd->ClientToScreen(rect);
        *pxLeft = rect.left;
        *pyTop = rect.top;
        *pcxWidth = rect.Width();
        *pcyHeight = rect.Height();
        return S_OK;
    }
    if (varChild.lVal > 0) {
        // Refills m_AccData for that child first; the rectangle is then passed on without
        // conversion.
        SetAccDataForChild(varChild.lVal);
        const RECT& r = m_AccData.m_rectAccLocation;
        *pxLeft = r.left;
        *pyTop = r.top;
        *pcxWidth = r.right - r.left;
        *pcyHeight = r.bottom - r.top;
        return S_OK;
    }
    return S_FALSE;
}

HRESULT CVizoBaseRibbonElement::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (!m_bIsTabElement)
        return S_FALSE;
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    // Set early so that the later failure returns leave the caller a defined, empty result.
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    if (varStart.lVal != CHILDID_SELF)
        return S_FALSE;
    CVizoBaseAccessibleObject* pTarget = nullptr;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    const int nCount = VIZORibbonGroupCount(m_pParentGroup);
    // Stays -1 when the group does not hold this element; both directions then take their fallback
    // target.
    int nIndex = -1;
    for (int i = 0; i < nCount; ++i)
        if (VIZORibbonGroupElement(m_pParentGroup, i) == this)
            nIndex = i;
    switch (navDir) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        // Stepping past an end leaves the group. Among three elements, left from index 0 goes to
        // the tabs group and right from index 2 goes to the active category.
        if (nIndex > 0)
            pTarget = VIZORibbonGroupElement(m_pParentGroup, nIndex - 1);
        else
            pTarget = VIZORibbonBarTabsGroup(pBar);
        break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        if (nIndex >= 0 && nIndex + 1 < nCount)
            pTarget = VIZORibbonGroupElement(m_pParentGroup, nIndex + 1);
        else
            pTarget = VIZORibbonBarActiveCategory(pBar);
        break;
    default:
        return S_FALSE;
    }
    if (pTarget == nullptr)
        return S_FALSE;
    pvarEndUpAt->vt = VT_DISPATCH;
    pvarEndUpAt->pdispVal = pTarget->GetAccessible();
    // By COM rules the caller releases the interface it receives, so the result needs a reference
    // of its own.
    pvarEndUpAt->pdispVal->AddRef();
    return S_OK;
}

HRESULT CVizoBaseRibbonElement::accHitTest(long, long, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    // The point is not examined: an element whose host bar has a window answers with itself.
    // Inside panels m_pRibbonBar is null, so the result there is S_FALSE.
    if (m_pRibbonBar == nullptr || m_pRibbonBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT CVizoBaseRibbonElement::accDoDefaultAction(VARIANT)
{
    // The child id is ignored; derived elements change the action by overriding
    // OnAccDefaultAction.
    OnAccDefaultAction();
    return S_OK;
}

HRESULT CVizoBaseRibbonElement::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    if (m_pRibbonBar == nullptr || m_pRibbonBar->GetSafeHwnd() == nullptr)
        return S_FALSE;
    // Only tab row, status bar and caption elements and the backstage close button get their
    // parent from the bar; for others the out pointer stays null.
    if (!m_bIsTabElement && !m_bOnStatusBar && !IsCaptionElement() && !IsBackstageViewCloseButton())
        return S_FALSE;
    return VIZORibbonBarAccParent(m_pRibbonBar, ppdispParent);
}
