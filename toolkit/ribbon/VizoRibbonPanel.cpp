// The panel's data, element list, collectors and forwarders. Layout lives in
// VizoRibbonPanelLayout.cpp, drawing and input in VizoRibbonPanelInput.cpp.
#include "VizoRibbonPanel.h"

#include "VizoBaseRibbonElement.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonElementLinks.h"
#include "VizoRibbonCustomPanel.h"
#include "VizoRibbonSeparator.h"
#include "VizoUserToolsManager.h"
#include <cstdio>

// Keeps a ribbon panel's elements together with two built-in buttons, the launch button and the
// default button that stands in for a collapsed panel. The panel owns what is in m_arElements and
// deletes it on removal unless told otherwise. Settings, searches and notifications walk the
// elements and then treat the two buttons by rules that differ from method to method, so a new
// forwarder has to decide about each button. Adding or removing elements can also switch the
// column alignment in m_geo. Copies are made through runtime classes and keep links to their
// sources.
IMPLEMENT_DYNCREATE(CVizoRibbonPanel, CVizoBaseAccessibleObject)

int CVizoRibbonPanel::s_nNextDefaultButtonID = -10;
int CVizoRibbonPanel::s_nWorkAreaWidthForTests = 0;

CVizoRibbonPanel::CVizoRibbonPanel() : m_btnDefault(this)
{
    CommonInit(nullptr, nullptr, TRUE, nullptr, -1);
}

CVizoRibbonPanel::CVizoRibbonPanel(LPCTSTR lpszName, HICON hIcon, BOOL bAutoDestroyIcon) : m_btnDefault(this)
{
    CommonInit(lpszName, hIcon, bAutoDestroyIcon, nullptr, -1);
}

CVizoRibbonPanel::CVizoRibbonPanel(LPCTSTR lpszName, CVizoToolBarImages* pImageList, int nImageIndex)
    : m_btnDefault(this)
{
    CommonInit(lpszName, nullptr, TRUE, pImageList, nImageIndex);
}

CVizoRibbonPanel::CVizoRibbonPanel(CVizoRibbonPaletteButton* pGalleryButton) : m_btnDefault(this)
{
    CommonInit(nullptr, nullptr, TRUE, nullptr, -1);
    m_pGalleryButton = pGalleryButton;
}

void CVizoRibbonPanel::CommonInit(LPCTSTR lpszName, HICON hIcon, BOOL bAutoDestroyIcon, CVizoToolBarImages* pImageList,
                                  int nImageIndex)
{
    m_strName = lpszName != nullptr ? lpszName : L"";
    // The name may carry key tip letters after a line feed: "Font\nFN" gives the name "Font" and
    // the keys "FN". The cut comes before SetText, so the button does not show the keys.
    const int nLF = m_strName.Find(L'\n');
    if (nLF >= 0) {
        m_btnDefault.SetKeys(m_strName.Mid(nLF + 1), nullptr);
        m_strName = m_strName.Left(nLF);
    }
    m_btnDefault.m_hIcon = hIcon;
    m_btnDefault.m_bAutoDestroyIcon = bAutoDestroyIcon;
    m_btnDefault.SetImageList(pImageList);
    m_btnDefault.SetImageIndex(nImageIndex, FALSE);
    m_btnDefault.SetText(m_strName);
    // -102 to -109 belong to the ribbon's context menu.
    if (s_nNextDefaultButtonID <= -102 && s_nNextDefaultButtonID >= -109)
        s_nNextDefaultButtonID = -110;
    // Each panel's default button takes the next lower number, starting at -10, which as a UINT is
    // 4294967286. The panel after the one with -101 gets -110, because the counter then stands at
    // -102, inside the reserved range.
    m_btnDefault.SetID(static_cast<UINT>(s_nNextDefaultButtonID));
    --s_nNextDefaultButtonID;
}

void CVizoRibbonPanel::ResetDefaultButtonIDs()
{
    // Numbering starts over, so IDs are distinct only among panels created since the last reset.
    s_nNextDefaultButtonID = -10;
}

CVizoRibbonPanel::~CVizoRibbonPanel()
{
    // The open popup may belong to an element that RemoveAll is about to delete, so it is closed
    // while that element still exists.
    if (CVizoBaseRibbonElement* pDropped = GetDroppedDown())
        pDropped->ClosePopupMenu();
    RemoveAll();
}

CString CVizoRibbonPanel::GetDisplayName() const
{
    return m_strName;
}

void CVizoRibbonPanel::SetKeys(LPCTSTR lpszKeys)
{
    m_btnDefault.SetKeys(lpszKeys, nullptr);
}

void CVizoRibbonPanel::SetPadding(CSize sizePadding)
{
    // Reaches the elements present now; Insert does not pass m_sizePadding on to later ones.
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->SetPadding(sizePadding);
    m_btnLaunch.SetPadding(sizePadding);
    m_btnDefault.SetPadding(sizePadding);
    m_sizePadding = sizePadding;
}

void CVizoRibbonPanel::SetParentMenuBar(CVizoRibbonPanelMenuBar* pMenuBar)
{
    m_pParentMenuBar = pMenuBar;
    m_btnLaunch.SetParentMenu(pMenuBar);
    m_btnDefault.SetParentMenu(pMenuBar);
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->SetParentMenu(pMenuBar);
}

CVizoRibbonBar* CVizoRibbonPanel::GetParentRibbonBar() const
{
    // The category's bar is preferred. A panel without one, such as a panel shown in a popup,
    // takes the bar of its menu bar, and with neither the result is null.
    if (m_pParentCategory != nullptr && GetCategoryRibbonBar() != nullptr)
        return GetCategoryRibbonBar();
    return m_pParentMenuBar != nullptr ? m_pParentMenuBar->GetRibbonBar() : nullptr;
}

BOOL CVizoRibbonPanel::IsScenicLook() const
{
    CVizoRibbonBar* pBar = GetCategoryRibbonBar();
    return pBar != nullptr && pBar->IsScenicLook();
}

// ---------------------------------------------------------------- options

void CVizoRibbonPanel::SetAlwaysAlignByColumn(BOOL bSet)
{
    m_bAlwaysAlignByColumn = bSet;
    if (bSet) {
        m_geo.alignByColumn = TRUE;
        return;
    }
    // Turning the option off leaves column alignment in place unless two or more elements cannot
    // stand in a column. Insert and Remove use the same limit of two.
    int nNotInColumn = 0;
    for (CVizoBaseRibbonElement* p : m_arElements)
        if (!p->CanBeInColumn())
            ++nNotInColumn;
    if (nNotInColumn >= 2)
        m_geo.alignByColumn = FALSE;
}

void CVizoRibbonPanel::SetNeverCollapse(BOOL bSet)
{
    m_geo.neverCollapse = bSet;
    // Never collapsing and always collapsed exclude each other, so setting one clears the other.
    // CheckNoCollapse may then refuse the request, which leaves both off.
    if (bSet)
        m_bAlwaysCollapsed = FALSE;
    CheckNoCollapse();
}

void CVizoRibbonPanel::SetAlwaysCollapsed(BOOL bSet)
{
    m_bAlwaysCollapsed = bSet;
    if (bSet)
        m_geo.neverCollapse = FALSE;
    CheckNoCollapse();
}

BOOL CVizoRibbonPanel::CheckNoCollapse()
{
    // Returns whether the panel may really stay uncollapsed. A single unsuitable element clears
    // the flag for good: taking that element out with Remove does not set it again.
    if (!m_geo.neverCollapse)
        return FALSE;
    for (CVizoBaseRibbonElement* p : m_arElements) {
        if (!p->AllowsPanelNoCollapse()) {
            // Edits and combo boxes cannot stay in a panel that never collapses.
            m_geo.neverCollapse = FALSE;
            return FALSE;
        }
    }
    return TRUE;
}

// ---------------------------------------------------------------- element list

void CVizoRibbonPanel::Add(CVizoBaseRibbonElement* pElem)
{
    Insert(pElem, GetCount());
}

BOOL CVizoRibbonPanel::Insert(CVizoBaseRibbonElement* pElem, int nIndex)
{
    // On success the panel takes ownership of the element. On FALSE, for a null element or an
    // index outside 0 to the count, it stays with the caller. An index of -1 appends. Add does not
    // pass the result on.
    if (pElem == nullptr)
        return FALSE;
    if (nIndex == -1)
        nIndex = GetCount();
    if (nIndex < 0 || nIndex > GetCount())
        return FALSE;
    pElem->SetParentCategory(m_pParentCategory);
    // The search runs before the new element is stored, so it finds only earlier ones. One element
    // that cannot stand in a column leaves the alignment alone, the second ends it.
    // m_bAlwaysAlignByColumn prevents the switch.
    if (!pElem->CanBeInColumn() && m_geo.alignByColumn && !m_bAlwaysAlignByColumn) {
        // A second button group switches the panel to rows.
        for (CVizoBaseRibbonElement* p : m_arElements)
            if (!p->CanBeInColumn()) {
                m_geo.alignByColumn = FALSE;
                break;
            }
    }
    m_arElements.insert(m_arElements.begin() + nIndex, pElem);
    if (m_bIsCustom)
        pElem->SetCustom();
    return TRUE;
}

void CVizoRibbonPanel::AddSeparator(BOOL bDrawLine)
{
    if (IsMainPanel() && !IsBackstageView()) {
        Add(new CVizoRibbonSeparator(TRUE, bDrawLine));
        return;
    }
    InsertSeparator(GetCount(), bDrawLine);
}

BOOL CVizoRibbonPanel::InsertSeparator(int nIndex, BOOL bDrawLine)
{
    // Unlike Insert, -1 is refused here and does not mean the end.
    if (nIndex < 0 || nIndex > GetCount())
        return FALSE;
    if (IsMainPanel() && !IsBackstageView())
        return Insert(new CVizoRibbonSeparator(TRUE, bDrawLine), nIndex);
    // This separator goes into the array directly, without the column check and custom marking
    // done by Insert, so the parent category has to be set by hand.
    auto* pSeparator = new CVizoRibbonSeparator(IsBackstageView(), bDrawLine);
    pSeparator->SetParentCategory(m_pParentCategory);
    m_arElements.insert(m_arElements.begin() + nIndex, pSeparator);
    return TRUE;
}

BOOL CVizoRibbonPanel::Remove(int nIndex, BOOL bDelete)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    CVizoBaseRibbonElement* pElem = m_arElements[static_cast<size_t>(nIndex)];
    // Cleared before the element can be deleted, so that the highlight does not point at freed
    // memory.
    if (m_pHighlighted == pElem)
        m_pHighlighted = nullptr;
    m_arElements.erase(m_arElements.begin() + nIndex);
    // With bDelete FALSE the element survives and the caller becomes responsible for it.
    if (bDelete)
        delete pElem;
    // The counterpart of the check in Insert. If two button groups had forced rows and one of them
    // goes, one is left and the panel returns to columns.
    if (!m_geo.alignByColumn) {
        int nNotInColumn = 0;
        for (CVizoBaseRibbonElement* p : m_arElements)
            if (!p->CanBeInColumn())
                ++nNotInColumn;
        if (nNotInColumn < 2)
            m_geo.alignByColumn = TRUE;
    }
    return TRUE;
}

void CVizoRibbonPanel::RemoveAll()
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        delete p;
    m_arElements.clear();
    // An empty panel starts again with column alignment, whatever the removed elements had forced.
    m_geo.alignByColumn = TRUE;
    m_pHighlighted = nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonPanel::GetElement(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arElements[static_cast<size_t>(nIndex)] : nullptr;
}

int CVizoRibbonPanel::GetElementIndex(CVizoBaseRibbonElement* pElem) const
{
    // Compares only the panel's direct elements, so one nested inside another gives -1. HasElement
    // asks each element through Find instead.
    for (size_t i = 0; i < m_arElements.size(); ++i)
        if (m_arElements[i] == pElem)
            return static_cast<int>(i);
    return -1;
}

BOOL CVizoRibbonPanel::HasElement(const CVizoBaseRibbonElement* pElem) const
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        if (p->Find(pElem) != nullptr)
            return TRUE;
    return FALSE;
}

CVizoBaseRibbonElement* CVizoRibbonPanel::FindByID(UINT uiCmdID, BOOL bNonCustomOnly) const
{
    // Elements come first, then the launch button, then the default button, so an element wins
    // when IDs are equal. bNonCustomOnly affects only the elements. The casts let a const search
    // hand out a pointer the caller may modify.
    for (CVizoBaseRibbonElement* p : m_arElements) {
        CVizoBaseRibbonElement* pFound = bNonCustomOnly ? p->FindByIDNonCustom(uiCmdID) : p->FindByID(uiCmdID);
        if (pFound != nullptr)
            return pFound;
    }
    if (CVizoBaseRibbonElement* pFound = const_cast<CVizoRibbonLaunchButton&>(m_btnLaunch).FindByID(uiCmdID))
        return pFound;
    if (m_btnDefault.GetID() == uiCmdID)
        return const_cast<CVizoRibbonDefaultPanelButton*>(&m_btnDefault);
    return nullptr;
}

void CVizoRibbonPanel::GetElements(CVizoRibbonElementArray& arElements)
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->GetElements(arElements);
    // The launch button counts only when it has an ID, and the main panel leaves out its default
    // button. The search by name differs: it skips both buttons in the main panel and in backstage
    // view.
    if (m_btnLaunch.GetID() != 0)
        arElements.Add(&m_btnLaunch);
    if (!IsMainPanel())
        arElements.Add(&m_btnDefault);
}

void CVizoRibbonPanel::GetElementsByID(UINT uiCmdID, CVizoRibbonElementArray& arElements)
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->GetElementsByID(uiCmdID, arElements);
    m_btnDefault.GetElementsByID(uiCmdID, arElements);
    m_btnLaunch.GetElementsByID(uiCmdID, arElements);
}

void CVizoRibbonPanel::GetElementsByName(LPCTSTR lpszName, CVizoRibbonElementArray& arElements, DWORD dwFlags)
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->GetElementsByName(lpszName, arElements);
    if (!IsMainPanel() && !IsBackstageView()) {
        m_btnDefault.GetElementsByName(lpszName, arElements);
        m_btnLaunch.GetElementsByName(lpszName, arElements);
    }
}

void CVizoRibbonPanel::GetItemIDsList(CList<UINT, UINT>& lstItems) const
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->GetItemIDsList(lstItems);
    m_btnDefault.GetItemIDsList(lstItems);
    m_btnLaunch.GetItemIDsList(lstItems);
}

void CVizoRibbonPanel::GetVisibleElements(CVizoRibbonElementArray& arElements)
{
    // At most one companion is added, after all elements: the last one found with a non-empty
    // rectangle. Holding it back until the loop ends keeps it behind the panel's own elements.
    CVizoBaseRibbonElement* pCompanion = nullptr;
    for (CVizoBaseRibbonElement* p : m_arElements) {
        p->GetVisibleElements(arElements);
        if (CVizoBaseRibbonElement* pC = p->GetCompanionElement(); pC != nullptr && !pC->GetRect().IsRectEmpty())
            pCompanion = pC;
    }
    if (pCompanion != nullptr)
        arElements.Add(pCompanion);
    m_btnDefault.GetVisibleElements(arElements);
    m_btnLaunch.GetVisibleElements(arElements);
}

BOOL CVizoRibbonPanel::QueryElements(const CStringArray& arWords, CVizoRibbonElementArray& arElements, int nMaxResults,
                                     BOOL bDescription, BOOL bAll)
{
    // TRUE from an element ends the search at once, and the elements after it are not asked. The
    // launch button is asked last and its answer becomes the panel's.
    for (CVizoBaseRibbonElement* p : m_arElements)
        if (p->QueryElements(arWords, arElements, nMaxResults, bDescription, bAll))
            return TRUE;
    if (!IsMainPanel() && !IsBackstageView())
        return m_btnLaunch.QueryElements(arWords, arElements, nMaxResults, bDescription, bAll);
    return FALSE;
}

// ---------------------------------------------------------------- forwarders

void CVizoRibbonPanel::OnUpdateCmdUI(CVizoRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
    m_btnLaunch.OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
}

BOOL CVizoRibbonPanel::NotifyControlCommand(BOOL bAccelerator, int nNotifyCode, WPARAM wParam, LPARAM lParam)
{
    // The first element that handles the notification stops the walk, so order in the panel
    // decides between several candidates.
    for (CVizoBaseRibbonElement* p : m_arElements)
        if (p->NotifyControlCommand(bAccelerator, nNotifyCode, wParam, lParam))
            return TRUE;
    return FALSE;
}

void CVizoRibbonPanel::OnRTLChanged(BOOL bIsRTL)
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->OnRTLChanged(bIsRTL);
    m_btnDefault.OnRTLChanged(bIsRTL);
    m_btnLaunch.OnRTLChanged(bIsRTL);
}

void CVizoRibbonPanel::OnChangeFont()
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->OnChangeFont();
    m_btnDefault.OnChangeFont();
}

void CVizoRibbonPanel::UpdateTooltips()
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->UpdateTooltips();
}

void CVizoRibbonPanel::OnChangeVisualManager()
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->OnChangeVisualManager();
    m_btnDefault.OnChangeVisualManager();
    m_btnLaunch.OnChangeVisualManager();
}

void CVizoRibbonPanel::DestroyCtrls()
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->DestroyCtrl();
}

void CVizoRibbonPanel::SetRibbonPopupMode(BOOL bSet)
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->SetRibbonPopupMode(bSet);
}

void CVizoRibbonPanel::ResetTextSize()
{
    // The stored widths are emptied together with the elements' text sizes, so that no old width
    // is left beside newly measured text.
    m_geo.widths.clear();
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->ResetTextSize();
    m_btnDefault.ResetTextSize();
}

void CVizoRibbonPanel::SetCustom(BOOL bSet)
{
    m_bIsCustom = bSet;
    for (CVizoBaseRibbonElement* p : m_arElements)
        p->SetCustom();
}

// ---------------------------------------------------------------- states

CVizoBaseRibbonElement* CVizoRibbonPanel::GetPressed() const
{
    for (CVizoBaseRibbonElement* p : m_arElements)
        if (CVizoBaseRibbonElement* pPressed = p->GetPressed())
            return pPressed;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonPanel::GetFocused() const
{
    // The default button is asked only while the panel is collapsed, and before anything else.
    // GetDroppedDown follows the same order for open popups.
    if (IsCollapsed() && m_btnDefault.IsFocused())
        return const_cast<CVizoRibbonDefaultPanelButton*>(&m_btnDefault);
    if (m_btnLaunch.IsFocused())
        return const_cast<CVizoRibbonLaunchButton*>(&m_btnLaunch);
    for (CVizoBaseRibbonElement* p : m_arElements)
        if (CVizoBaseRibbonElement* pFocused = p->GetFocused())
            return pFocused;
    return nullptr;
}

CVizoBaseRibbonElement* CVizoRibbonPanel::GetDroppedDown() const
{
    if (IsCollapsed())
        if (CVizoBaseRibbonElement* p = const_cast<CVizoRibbonDefaultPanelButton&>(m_btnDefault).GetDroppedDown())
            return p;
    for (CVizoBaseRibbonElement* p : m_arElements)
        if (CVizoBaseRibbonElement* pDropped = p->GetDroppedDown())
            return pDropped;
    return nullptr;
}

BOOL CVizoRibbonPanel::IsCollapsed() const
{
    // There is no separate flag: a panel is collapsed exactly when its default button has a
    // non-empty rectangle. Layout code therefore has to empty that rectangle when it shows the
    // panel in full.
    return !m_btnDefault.GetRect().IsRectEmpty();
}

BOOL CVizoRibbonPanel::IsHidden() const
{
    // A panel without a category or without a ribbon bar counts as visible, since there are no
    // modes to test against.
    if (m_pParentCategory == nullptr)
        return FALSE;
    if (IsCategoryHidden())
        return TRUE;
    CVizoRibbonBar* pBar = GetCategoryRibbonBar();
    if (pBar == nullptr)
        return FALSE;
    // One shared bit is enough to show the panel. Modes 0x1 with mask 0x3 share a bit and show it;
    // modes 0x1 with mask 0x6 share none and hide it. A mask of 0 hides it in each mode.
    return (VIZORibbonBarModes(pBar) & m_dwModesMask) == 0;
}

// ---------------------------------------------------------------- copies and customisation

void CVizoRibbonPanel::CopyFrom(CVizoRibbonPanel& src)
{
    // Meant for a freshly created panel: the widths and elements are appended to what is already
    // there, so a second call would double them. The layout fields are copied one by one, so a new
    // field in m_geo needs its own line here.
    m_strName = src.m_strName;
    m_sizePadding = src.m_sizePadding;
    m_dwModesMask = src.m_dwModesMask;
    m_nCustomKey = src.m_nCustomKey;
    m_bIsCustom = src.m_bIsCustom;
    m_bIsPendingNew = src.m_bIsPendingNew;
    m_bIsPendingChanged = src.m_bIsPendingChanged;
    m_pParentCategory = src.m_pParentCategory;
    m_geo.xMargin = src.m_geo.xMargin;
    m_geo.yMargin = src.m_geo.yMargin;
    m_geo.layoutFits = src.m_geo.layoutFits;
    m_geo.alignByColumn = src.m_geo.alignByColumn;
    m_bAlwaysAlignByColumn = src.m_bAlwaysAlignByColumn;
    m_geo.centerColumnVert = src.m_geo.centerColumnVert;
    m_geo.justifyColumns = src.m_geo.justifyColumns;
    m_geo.maxRows = src.m_geo.maxRows;
    m_geo.neverCollapse = src.m_geo.neverCollapse;
    m_geo.allowShrink = src.m_geo.allowShrink;
    m_bAlwaysCollapsed = src.m_bAlwaysCollapsed;
    m_bSpaceActivates = src.m_bSpaceActivates;
    m_geo.widths.insert(m_geo.widths.end(), src.m_geo.widths.begin(), src.m_geo.widths.end());
    for (CVizoBaseRibbonElement* pSrc : src.m_arElements) {
        // Creating through the runtime class keeps the element's actual type. A class that does
        // not support dynamic creation gives null, and its element is left out of the copy.
        auto* pCopy = DYNAMIC_DOWNCAST(CVizoBaseRibbonElement, pSrc->GetRuntimeClass()->CreateObject());
        if (pCopy == nullptr)
            continue;
        pCopy->CopyFrom(*pSrc);
        // Each copy keeps a link to its source element, as does the launch button below. The
        // source has to outlive any use of that link.
        pCopy->SetOriginal(pSrc);
        m_arElements.push_back(pCopy);
    }
    m_btnLaunch.CopyFrom(src.m_btnLaunch);
    m_btnLaunch.SetOriginal(&src.m_btnLaunch);
}

CVizoRibbonPanel* CVizoRibbonPanel::CreateCustomCopy(CVizoRibbonCategory* pCategory)
{
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoRibbonPanel, GetRuntimeClass()->CreateObject());
    if (pCopy == nullptr)
        return nullptr;
    pCopy->CopyFrom(*this);
    pCopy->m_pOriginalPanel = this;
    // CopyFrom has just brought these values over from the source, so they can only be reset after
    // it: the copy starts unchanged, not custom and in the given category.
    pCopy->m_bIsPendingChanged = FALSE;
    pCopy->m_bIsCustom = FALSE;
    pCopy->m_pParentCategory = pCategory;
    // Runs from the end because Remove shifts the later elements down. Removing index 2 of 4
    // leaves 1 and 0 where they were, so no element is skipped.
    for (int i = pCopy->GetCount() - 1; i >= 0; --i) {
        CVizoBaseRibbonElement* p = pCopy->GetElement(i);
        // Elements carrying a user tool command are deleted from the copy; the others move to the
        // new category.
        if (CVizoUserToolsManager* pTools = CVizoUserToolsManager::Get(); pTools != nullptr && pTools->IsUserToolCmd(p->GetID()))
            pCopy->Remove(i, TRUE);
        else
            p->SetParentCategory(pCategory);
    }
    // The launch button is not in the element array, so the loop above does not reach it.
    pCopy->m_btnLaunch.SetParentCategory(pCategory);
    return pCopy;
}

void CVizoRibbonPanel::LoadCustomElements(CVizoRibbonBar* pBar, const CVizoRibbonCustomPanel& record)
{
    // Only a custom panel is rebuilt from its record. Any other panel returns here with its
    // elements intact.
    if (!m_bIsCustom)
        return;
    // The old elements are deleted before the record is read. Entries that yield no element are
    // reported on stderr and skipped, so the panel can end up with fewer elements than the record
    // lists.
    RemoveAll();
    for (const CVizoRibbonCustomElement* pRecord : record.m_arElements) {
        if (pRecord == nullptr)
            continue;
        if (CVizoBaseRibbonElement* pElem = pRecord->CreateElement(pBar))
            Add(pElem);
        else
            std::fprintf(stderr, "ribbon customisation: user group %d: command %u carried by no element, dropped\n",
                         record.m_nKey, static_cast<UINT>(pRecord->m_nID));
    }
}

void CVizoRibbonPanel::CommitPendingElements(BOOL bKeep)
{
    // Discarding also clears the panel's changed mark. When the elements are kept, the mark stays
    // as it is.
    if (!bKeep)
        m_bIsPendingChanged = FALSE;
    for (int i = GetCount() - 1; i >= 0; --i) {
        CVizoBaseRibbonElement* p = GetElement(i);
        // The customisation state marks an element added while customising.
        if (p->m_nCustomState == 0)
            continue;
        // Keeping turns a pending element into an ordinary one by setting its state to 0, so a
        // later discard passes over it. Discarding deletes it, and the backward loop keeps the
        // remaining indexes valid.
        if (bKeep)
            p->m_nCustomState = 0;
        else
            Remove(i, TRUE);
    }
}

// ---------------------------------------------------------------- the category

CVizoRibbonBar* CVizoRibbonPanel::GetCategoryRibbonBar() const
{
    return VIZORibbonBarOfCategory(m_pParentCategory);
}

BOOL CVizoRibbonPanel::IsCategoryHidden() const
{
    return m_pParentCategory != nullptr && m_pParentCategory->IsHiddenByMask();
}

CSize CVizoRibbonPanel::GetCategoryImageSize(BOOL bLarge) const
{
    return m_pParentCategory != nullptr ? m_pParentCategory->GetImageSize(bLarge) : CSize(0, 0);
}

int CVizoRibbonPanel::GetCategoryMaxHeight(CDC* pDC) const
{
    // Without a category there are no neighbours to align with, so the panel's own height is used.
    return m_pParentCategory != nullptr ? m_pParentCategory->GetMaxHeight(pDC) : GetHeight(pDC);
}

void CVizoRibbonPanel::EnsureVisibleInCategory(CVizoBaseRibbonElement* pElem)
{
    if (m_pParentCategory != nullptr)
        m_pParentCategory->EnsureVisible(pElem);
}

CVizoRibbonPanel* CVizoRibbonPanel::GetSiblingPanel(int nOffset) const
{
    if (m_pParentCategory == nullptr)
        return nullptr;
    const int nIndex = m_pParentCategory->GetPanelIndex(this);
    const int nOther = nIndex + nOffset;
    // The test of nIndex is needed besides that of nOther. For a panel the category does not know,
    // -1 + 1 would give 0 and wrongly return the first panel. For the first panel an offset of -1
    // gives -1, and so null.
    if (nIndex < 0 || nOther < 0 || nOther >= m_pParentCategory->GetPanelCount())
        return nullptr;
    return m_pParentCategory->GetPanel(nOther);
}

IDispatch* CVizoRibbonPanel::GetCategoryDispatch() const
{
    // TRUE asks for an added reference, as in MFC's GetIDispatch, so the caller has to release the
    // returned interface.
    return m_pParentCategory != nullptr ? m_pParentCategory->GetIDispatch(TRUE) : nullptr;
}
