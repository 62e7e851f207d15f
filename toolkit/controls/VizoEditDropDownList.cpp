/*
 * Links a suggestion list to the edit it serves: a chosen item becomes the edit's text, the font
 * is borrowed from the edit, and the current items can be compared with a new set.
 */
#include "VizoEditDropDownList.h"

#include "Font.h"
#include "VizoEdit.h"

IMPLEMENT_DYNAMIC(CVizoEditDropDownList, CVizoDropDownList)

CVizoEditDropDownList::CVizoEditDropDownList(CVizoEdit* pEdit) : CVizoDropDownList(pEdit), m_pEdit(pEdit)
{
}

CVizoEditDropDownList::~CVizoEditDropDownList() = default;

void CVizoEditDropDownList::OnChooseItem(UINT nID)
{
    CVizoDropDownList::OnChooseItem(nID);
    if (!m_pEdit || !m_pEdit->GetSafeHwnd())
        return;
    // The ID is turned into a position and checked against the item count, so an ID outside the
    // list leaves the edit unchanged.
    const int nIndex = ItemIndex(static_cast<int>(nID));
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    m_pEdit->SetTextWithoutSuggestions(GetItemText(nIndex));
    m_pEdit->SendMessage(WM_KEYDOWN, VK_END, 0);
    // The list cannot close itself from its own handler: the edit owns it.
    m_pEdit->PostMessage(CVizoEdit::kMsgCloseSuggestions);
}

CFont* CVizoEditDropDownList::GetFont()
{
    // A null WM_GETFONT reply means the system font; the base class's font is used then.
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        if (HFONT h = reinterpret_cast<HFONT>(m_pEdit->SendMessage(WM_GETFONT)))
            return CFont::FromHandle(h);
    return CVizoDropDownList::GetFont();
}

BOOL CVizoEditDropDownList::HasSameItems(const CStringList& lstItems) const
{
    // Equal counts keep index i in range below; two empty lists count as the same.
    if (static_cast<int>(lstItems.GetCount()) != GetCount())
        return FALSE;
    int i = 0;
    for (POSITION pos = lstItems.GetHeadPosition(); pos; ++i)
        if (lstItems.GetNext(pos) != GetItemText(i))
            return FALSE;
    return TRUE;
}
