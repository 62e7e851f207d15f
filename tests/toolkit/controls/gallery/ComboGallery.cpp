/*
 * Builds a two-column set of combo boxes, each showing one state, and takes it down again.
 * MakeCombo creates a box and fills it with the same four folder names; the gallery function then
 * sets selection, prompt, error or other state on each box that was created. Unlike controls that
 * delete themselves, these stay allocated until DestroyComboGallery is called with the returned
 * list.
 */
#include "ComboGallery.h"

#include "VizoComboBox.h"
#include "VizoGlobalData.h"

#include "Wnd.h"

namespace {

// Shows its drop button under the pointer, as the mouse would leave it.
class CHotCombo : public CVizoComboBox {
public:
    void ShowHot() { m_bButtonHighlighted = TRUE; }
};

// Takes over a combo that is passed in, and makes a plain one if none is. On failure it deletes
// either kind and returns null, so a caller must not use its own pointer after that.
CVizoComboBox* MakeCombo(CWnd* pParent, CRect rect, DWORD style, BOOL bThemed, UINT nID, DWORD exStyle = 0,
                         CVizoComboBox* combo = nullptr)
{
    if (!combo)
        combo = new CVizoComboBox;
    combo->m_bVisualManagerStyle = bThemed;
    if (!combo->CreateEx(exStyle, L"ComboBox", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, rect, pParent, nID)) {
        delete combo;
        return nullptr;
    }
    combo->SetFont(&VIZOGetGlobalData().m_fontRegular, FALSE);
    // Without CBS_SORT the strings keep this order, so index 0 is Inbox, 1 Archive, 2 Sent items
    // and 3 Junk.
    for (const wchar_t* s : {L"Inbox", L"Archive", L"Sent items", L"Junk"})
        combo->AddString(s);
    return combo;
}

} // namespace

std::vector<CVizoComboBox*> MakeComboGallery(CWnd* pParent, CPoint origin)
{
    std::vector<CVizoComboBox*> out;
    auto add = [&](CVizoComboBox* p) {
        if (p)
            out.push_back(p);
        return p;
    };
    // The height given to a drop-down combo includes its open list. That is why rectangles 150
    // high can sit 30 apart: only the closed fields are visible.
    const int x = origin.x, y = origin.y, w = 160, h = 150, step = 30;
    UINT id = 800;
    if (CVizoComboBox* c = add(MakeCombo(pParent, CRect(x, y, x + w, y + h), CBS_DROPDOWNLIST, TRUE, id++)))
        c->SetCurSel(1);
    // No item is selected here, which leaves the field free for the prompt.
    if (CVizoComboBox* c = add(MakeCombo(pParent, CRect(x, y + step, x + w, y + step + h), CBS_DROPDOWNLIST, TRUE, id++)))
        c->SetPrompt(L"Choose a folder");
    if (CVizoComboBox* c = add(MakeCombo(pParent, CRect(x, y + 2 * step, x + w, y + 2 * step + h), CBS_DROPDOWNLIST, TRUE, id++))) {
        c->SetCurSel(0);
        c->SetErrorMessage(L"Folder not found", RGB(192, 0, 0));
    }
    // An owner-drawn combo keeps the added text only with CBS_HASSTRINGS; otherwise it would store
    // bare item data. The indent goes to Sent items and the separator to Junk.
    if (CVizoComboBox* c = add(MakeCombo(pParent, CRect(x, y + 3 * step, x + w, y + 3 * step + h),
                                         CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, TRUE, id++))) {
        c->SetItemIndent(2, 12);
        c->SetItemSeparator(3);
        c->SetCurSel(2);
    }
    if (CVizoComboBox* c = add(MakeCombo(pParent, CRect(x, y + 4 * step, x + w, y + 4 * step + h), CBS_DROPDOWNLIST, TRUE, id++))) {
        c->SetCurSel(3);
        c->EnableWindow(FALSE);
    }
    if (CVizoComboBox* c = add(MakeCombo(pParent, CRect(x, y + 5 * step, x + w, y + 5 * step + h), CBS_DROPDOWNLIST, TRUE, id++,
                                         WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR)))
        c->SetCurSel(0);
    const int x2 = x + w + 20;
    if (CVizoComboBox* c = add(MakeCombo(pParent, CRect(x2, y, x2 + w, y + h), CBS_DROPDOWN, TRUE, id++)))
        c->SetWindowText(L"Typed text");
    if (CVizoComboBox* c = add(MakeCombo(pParent, CRect(x2, y + step, x2 + w, y + step + h), CBS_DROPDOWNLIST, FALSE, id++)))
        c->SetCurSel(1);
    if (CVizoComboBox* c = add(MakeCombo(pParent, CRect(x2, y + 2 * step, x2 + w, y + 2 * step + h), CBS_DROPDOWNLIST, TRUE, id++))) {
        c->SetCurSel(2);
        c->SetFocus();
    }
    auto* hot = new CHotCombo;
    // When this yields null, hot has already been deleted, so it is used only inside the if.
    if (add(MakeCombo(pParent, CRect(x2, y + 3 * step, x2 + w, y + 3 * step + h), CBS_DROPDOWNLIST, TRUE, id++, 0, hot))) {
        hot->SetCurSel(0);
        hot->ShowHot();
    }
    return out;
}

// Each window is destroyed while its object is still whole, then the object is deleted. Clearing
// the list leaves no dangling pointers and makes a second call do nothing.
void DestroyComboGallery(std::vector<CVizoComboBox*>& combos)
{
    for (CVizoComboBox* c : combos) {
        c->DestroyWindow();
        delete c;
    }
    combos.clear();
}
