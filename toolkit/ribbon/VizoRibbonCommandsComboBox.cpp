// The command-search box: every text change searches the ribbon and shows
// copies of the matches in a popup under the box.
#include "VizoRibbonCommandsComboBox.h"

#include "RibbonCommandSearch.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCommandsMenu.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonSeparator.h"

// Searches the ribbon at each text change and keeps a popup of results in step with the box.
// RunSearch gathers the ribbon's matches, copies those accepted, adds the parent window's items
// and builds the menu from the lot. m_arFound holds the ribbon's own elements, for comparison with
// the next search, and is not owned; m_arResults owns what the popup shows, and m_hwndPopup names
// its window. ClearResults resets all three, and the popup's WM_DESTROY leads back into it, so it
// must bear being entered twice.
IMPLEMENT_DYNCREATE(CVizoRibbonCommandsComboBox, CVizoRibbonEdit)

CVizoRibbonCommandsComboBox::CVizoRibbonCommandsComboBox() = default;

CVizoRibbonCommandsComboBox::CVizoRibbonCommandsComboBox(UINT nID, LPCTSTR lpszPrompt, int nWidth)
    : CVizoRibbonEdit(nID, nWidth)
{
    if (lpszPrompt != nullptr)
        SetPrompt(lpszPrompt);
}

CVizoRibbonCommandsComboBox::~CVizoRibbonCommandsComboBox()
{
    // The popup points at this box and at its copies, so it is closed while both still exist.
    ClearResults();
}

BOOL CVizoRibbonCommandsComboBox::NotifyCommand(BOOL /*bWithDelay*/)
{
    return FALSE;
}

BOOL CVizoRibbonCommandsComboBox::ClosePopup()
{
    if (m_hwndPopup == nullptr)
        return TRUE;
    const HWND hwnd = m_hwndPopup;
    // Forgotten before WM_CLOSE is sent: the popup's destruction calls ClearResults and so this
    // method again, which then finds no handle and returns at once.
    m_hwndPopup = nullptr;
    // The handle may outlive its window. A dead one, or one that now belongs to another kind of
    // window, ends as null here.
    auto* pPopup = ::IsWindow(hwnd) ? DYNAMIC_DOWNCAST(CVizoPopupMenu, CWnd::FromHandlePermanent(hwnd)) : nullptr;
    if (pPopup == nullptr)
        return FALSE;
    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    return TRUE;
}

void CVizoRibbonCommandsComboBox::ClearResults()
{
    // The popup's destruction comes back here: the lists go first.
    std::vector<CVizoBaseRibbonElement*> arResults;
    // The swap leaves m_arResults empty, so a nested call has nothing to delete and each element
    // is freed once, below, after the popup was told to close.
    arResults.swap(m_arResults);
    m_arFound.clear();
    ClosePopup();
    for (CVizoBaseRibbonElement* p : arResults)
        delete p;
    m_bIsDroppedDown = FALSE;
}

BOOL CVizoRibbonCommandsComboBox::OnProcessKey(UINT nChar)
{
    if (nChar != VK_RETURN)
        return FALSE;
    auto* pMenu = DYNAMIC_DOWNCAST(CVizoCommandsMenu, CVizoPopupMenu::GetSafeActivePopupMenu());
    if (pMenu == nullptr || pMenu->GetRibbonMenuBar().GetFocusedElement() == nullptr)
        return FALSE;
    // Running the result may take the popup down, so pMenu is not used after this.
    pMenu->GetRibbonMenuBar().SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    return TRUE;
}

BOOL CVizoRibbonCommandsComboBox::OnEditChange()
{
    RunSearch(GetEditText());
    return FALSE;
}

void CVizoRibbonCommandsComboBox::RunSearch(const CString& strText)
{
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr)
        return;
    pBar->HideToolTip();
    const BOOL bPopupOpen = m_hwndPopup != nullptr && ::IsWindow(m_hwndPopup);

    const std::vector<CString> words = VizoCommandSearchKeywords(strText);
    CStringArray arWords;
    for (const CString& w : words)
        arWords.Add(w);

    // One list across the passes: every words, any word, descriptions.
    std::vector<CVizoBaseRibbonElement*> found;
    if (!words.empty())
        found = VizoCommandSearchPasses<CVizoBaseRibbonElement*>(
            pBar->m_nSearchResultLimit, [&](int nPass, std::vector<CVizoBaseRibbonElement*>& hits, int nLimit) {
                CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> ar;
                // The last two arguments are FALSE, TRUE in pass 0, FALSE, FALSE in pass 1 and
                // TRUE, FALSE in pass 2.
                pBar->QueryElements(arWords, ar, nLimit, nPass == 2, nPass == 0);
                for (INT_PTR i = 0; i < ar.GetSize(); ++i)
                    hits.push_back(ar[i]);
            });

    // Compares the same pointers in the same order.
    if (found == m_arFound && bPopupOpen && !strText.IsEmpty())
        return; // the same commands: the popup stays as it is

    ClearResults();
    if (words.empty())
        return;

    // Both lists run parallel to found, so an index answered by VizoCommandSearchShown is also an
    // index into found.
    std::vector<UINT> ids;
    std::vector<BOOL> accepted;
    for (CVizoBaseRibbonElement* p : found) {
        ids.push_back(p->GetID());
        accepted.push_back(!p->IsHidden() && pBar->DefaultTrueOptionG());
    }
    // Set after ClearResults, which empties it. It keeps every match, shown or not, as the next
    // search compares whole lists.
    m_arFound = found;
    for (int i : VizoCommandSearchShown(ids, accepted)) {
        CVizoBaseRibbonElement* pFound = found[static_cast<size_t>(i)];
        // The mode, parent and text set below change the copy and leave the ribbon's element as it
        // is.
        CVizoBaseRibbonElement* pCopy = pFound->CreateCustomCopy();
        if (pCopy == nullptr)
            continue;
        pCopy->m_bMenuMode = TRUE;
        pCopy->SetParentRibbonBar(pBar);
        pCopy->SetOriginal(pFound);
        CString strCopy = pCopy->GetText();
        VIZOGetGlobalUtils().StripMnemonics(strCopy, FALSE);
        pCopy->SetText(strCopy);
        m_arResults.push_back(pCopy);
    }

    // The application's own items.
    if (CWnd* pParent = pBar->GetParent(); pParent != nullptr && pParent->GetSafeHwnd() != nullptr) {
        CVizoRibbonCommandsMenuCustomItems items;
        items.m_strSearch = strText;
        // Sent, not posted: items is a local, and the parent must fill it before the call returns.
        pParent->SendMessage(VIZOMSG_DOVO_ON_GET_RIBBON_COMMANDS_MENU_CUSTOM_ITEMS, 0,
                             reinterpret_cast<LPARAM>(&items));
        // A separator is added just when there are rows on both sides of it.
        if (items.m_arItems.GetSize() > 0 && !m_arResults.empty()) {
            auto* pSeparator = new CVizoRibbonSeparator(TRUE);
            pSeparator->SetParentRibbonBar(pBar);
            m_arResults.push_back(pSeparator);
        }
        for (INT_PTR i = 0; i < items.m_arItems.GetSize(); ++i)
            if (CVizoBaseRibbonElement* pItem = items.m_arItems[i]) {
                pItem->SetParentRibbonBar(pBar);
                // From here the box owns the item, and ClearResults deletes it like a copy.
                m_arResults.push_back(pItem);
            }
    }
    if (m_arResults.empty())
        return;

    CArray<CVizoBaseRibbonElement*, CVizoBaseRibbonElement*> arShown;
    for (CVizoBaseRibbonElement* p : m_arResults)
        arShown.Add(p);
    auto* pMenu = new CVizoCommandsMenu(pBar, arShown);
    pMenu->SetParentRibbonElement(this);
    pMenu->SetCommandsBox(this);
    // A menu of rows with the image column.
    pMenu->GetRibbonMenuBar().SetMenuMode(TRUE);
    pMenu->GetRibbonMenuBar().SetMenuLook(TRUE);
    if (CVizoRibbonPanel* pPanel = pMenu->GetRibbonMenuBar().GetPanel()) {
        for (int i = 0; i < pPanel->GetCount(); ++i)
            if (CVizoBaseRibbonElement* p = pPanel->GetElement(i)) {
                p->m_bMenuMode = TRUE;
                p->m_bSearchResultMode = TRUE;
                p->SetSearchResultMenuLook(TRUE);
            }
        pPanel->SetSpaceActivates(FALSE); // Space goes into the box
    }
    CWnd* pHost = GetParentWnd();
    CRect rect = GetRect();
    if (pHost == nullptr || pHost->GetSafeHwnd() == nullptr) {
        // Without a window no WM_DESTROY will come, so the menu is deleted by hand, before the
        // elements it was built on.
        delete pMenu;
        ClearResults();
        return;
    }
    // The box's rectangle is in the host's client coordinates, while the popup is placed on the
    // screen, one pixel below the box.
    pHost->ClientToScreen(&rect);
    if (!pMenu->Create(pHost, rect.left, rect.bottom + 1, nullptr, FALSE, TRUE)) {
        if (pMenu->GetSafeHwnd() == nullptr)
            delete pMenu;
        ClearResults();
        return;
    }
    // Moves the popup's focus to a result, which OnProcessKey needs before it passes Enter on.
    pMenu->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    m_bIsDroppedDown = TRUE;
    m_hwndPopup = pMenu->GetSafeHwnd();
}
