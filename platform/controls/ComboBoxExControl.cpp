/*
 * Implements a combo box with images, indents and owner-supplied values as a thin window around an
 * ordinary owner-drawn combo. The items live in m_items and the inner combo holds a parallel list
 * of strings, so both must always change together and keep the same indexes. Messages enter
 * through WndProc and Handle: those that touch items work on m_items and then the combo, while the
 * remaining combo messages are passed through. The combo's notifications come back through
 * OnComboCommand, which updates the edit and selection state before passing them to the parent.
 * Item parts marked as callbacks are fetched through Resolve, which asks the parent synchronously,
 * so the parent's code can run in the middle of drawing or a query.
 */
#include "ComboBoxExControl.h"

#include "ComboBoxControl.h"
#include "ControlSupport.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

bool CComboBoxExControl::Register()
{
    return ctl::RegisterControlClass(kClassName, &CComboBoxExControl::WndProc, CS_DBLCLKS, IDC_ARROW, COLOR_WINDOW + 1);
}

LRESULT CALLBACK CComboBoxExControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CComboBoxExControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CComboBoxExControl(h); },
        [](CComboBoxExControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

namespace {

// The edit's own procedure before the ComboBoxEx took it over.
constexpr const wchar_t* kEditProcProp = L"ComboBoxExEditProc";

// The same id is given to the inner combo and put in the notifications to the parent, so the
// parent sees a single control.
int ControlId(HWND hWnd)
{
    return static_cast<int>(GetWindowLongPtrW(hWnd, GWLP_ID));
}

} // namespace

// The inner combo's edit: Enter and Escape end an edit (CBEN_ENDEDIT) before
// the combo's own edit handling sees them.
LRESULT CALLBACK CComboBoxExControl::EditProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Read before anything else, because WM_NCDESTROY removes the property below and that message
    // must still reach the old procedure.
    auto prev = reinterpret_cast<WNDPROC>(GetPropW(hWnd, kEditProcProp));
    // The edit is a grandchild of this control (edit, combo, control), so the object is found two
    // parents up. If a step is missing, self stays null and the message just goes to the old
    // procedure.
    HWND combo = GetParent(hWnd);
    HWND ex = combo ? GetParent(combo) : nullptr;
    CComboBoxExControl* self = ex ? ctl::State<CComboBoxExControl>(ex) : nullptr;
    // While the list is open, Enter and Escape belong to the combo, which closes the list with
    // them, so no edit is ended here.
    if (self && self->m_hCombo == combo && msg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE) &&
        !SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) {
        if (wParam == VK_RETURN) {
            // A nonzero answer from the parent rejects the edit. It is turned into -1, the same as
            // no match, so the selection stays as it was.
            const int match = self->EndEdit(CBENF_RETURN) ? -1 : self->MatchEditText();
            if (match >= 0 && match != self->m_nLastSel) {
                // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so the handler is called
                // directly. That records the new selection and tells the parent, as if the user
                // had picked the item from the list.
                SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(match), 0);
                self->OnComboCommand(CBN_SELCHANGE);
            }
        } else {
            // Escape ignores the parent's answer: the typed text is dropped and the last chosen
            // item's text comes back.
            self->EndEdit(CBENF_ESCAPE);
            self->ShowSelectionText();
        }
        self->m_bEditChanged = false;
    }
    if (msg == WM_NCDESTROY)
        RemovePropW(hWnd, kEditProcProp);
    // The old procedure runs before the image is drawn. It paints the edit's background, which
    // would otherwise cover the image.
    const LRESULT result = prev ? CallWindowProcW(prev, hWnd, msg, wParam, lParam) : DefWindowProcW(hWnd, msg, wParam, lParam);
    // The chosen item's image in the room the edit's left margin leaves.
    if (self && self->m_hCombo == combo && (msg == WM_PAINT || msg == WM_PRINTCLIENT) && self->m_editMargin > 0) {
        // WM_PRINTCLIENT brings its own DC. For WM_PAINT the old procedure has already validated
        // the window, so a plain GetDC is used rather than a second BeginPaint, whose clip region
        // would be empty.
        HDC hdc = msg == WM_PRINTCLIENT ? reinterpret_cast<HDC>(wParam) : GetDC(hWnd);
        self->DrawEditImage(hWnd, hdc);
        if (msg == WM_PAINT)
            ReleaseDC(hWnd, hdc);
    }
    return result;
}

// Reserves room at the left of the edit for the image. Call it after a change of image list or
// extended style; it does nothing when the margin is already right, which avoids a needless
// repaint.
void CComboBoxExControl::UpdateEditMargin()
{
    HWND edit = Edit();
    if (!edit)
        return;
    int cx = 0, cy = 0;
    const bool bImage = m_images && !(m_exStyle & CBES_EX_NOEDITIMAGE) && ImageList_GetIconSize(m_images, &cx, &cy);
    // The image is drawn 1 pixel from the left, so a 16 pixel image gives a margin of 20 and
    // leaves 3 pixels before the text.
    const int margin = bImage ? cx + 4 : 0;
    if (margin == m_editMargin)
        return;
    m_editMargin = margin;
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN, MAKELONG(margin, 0));
    InvalidateRect(edit, nullptr, TRUE);
}

// Draws from m_nLastSel and not from the combo's selection, since typing may move the latter while
// the chosen item stays the same.
void CComboBoxExControl::DrawEditImage(HWND edit, HDC hdc)
{
    int cx = 0, cy = 0;
    const int sel = m_nLastSel;
    if (!hdc || !m_images || sel < 0 || sel >= static_cast<int>(m_items.size()) ||
        !ImageList_GetIconSize(m_images, &cx, &cy))
        return;
    const ITEM item = Resolve(sel);
    const int image = item.selectedImage >= 0 ? item.selectedImage : item.image;
    if (image < 0)
        return;
    RECT rc{};
    GetClientRect(edit, &rc);
    // Centred vertically: a 16 pixel image in an edit 20 pixels tall starts at y = 2.
    ImageList_Draw(m_images, image, hdc, 1, (rc.bottom - rc.top - cy) / 2, ILD_NORMAL);
}

void CComboBoxExControl::Create(const CREATESTRUCTW* cs)
{
    // The low two bits hold the kind of combo: 1 simple, 2 drop-down, 3 drop-down list. They are
    // copied so that the inner combo is of the kind asked for.
    const DWORD style = ctl::Style(m_hWnd);
    // The same kind of combo, drawn by this control; items never sort.
    DWORD cbs = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS |
                (style & (0x3u | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DISABLENOSCROLL | CBS_UPPERCASE |
                          CBS_LOWERCASE));
    // None of the kinds has the value 0, so a style that names no kind becomes a drop-down.
    if ((cbs & 0x3u) == 0)
        cbs |= CBS_DROPDOWN;
    m_font = ctl::DefaultFont();
    const int cx = cs ? cs->cx : 100, cy = cs ? cs->cy : 100;
    m_hCombo = CreateWindowExW(0, CComboBoxControl::kClassName, L"", cbs, 0, 0, cx, cy, m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(m_hWnd))), nullptr, nullptr);
    // Handle answers WM_CREATE with -1 when m_hCombo is null, which makes the creation of the
    // whole window fail.
    if (!m_hCombo)
        return;
    SendMessageW(m_hCombo, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
    if (HWND edit = Edit()) {
        // The old procedure is stored before the swap, so EditProc finds it from its first message
        // on.
        SetPropW(edit, kEditProcProp, reinterpret_cast<HANDLE>(GetWindowLongPtrW(edit, GWLP_WNDPROC)));
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CComboBoxExControl::EditProc));
    }
    UpdateItemHeight();
}

// Returns null for a drop-down list, which has no edit. Callers use this both to reach the edit
// and to tell the editable kinds from the drop-down list. The handle is asked for each time and
// not cached.
HWND CComboBoxExControl::Edit() const
{
    if (!m_hCombo || (ctl::Style(m_hCombo) & 0x3u) == CBS_DROPDOWNLIST)
        return nullptr;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(m_hCombo, &info) || info.hwndItem == m_hCombo)
        return nullptr;
    return info.hwndItem;
}

// Sizes the rows and the field to the taller of font and image, then fits this window around the
// combo. Run it after each change of font or image list.
void CComboBoxExControl::UpdateItemHeight()
{
    int cx = 0, cy = 0;
    if (m_images)
        ImageList_GetIconSize(m_images, &cx, &cy);
    // The height must agree with the answer to WM_MEASUREITEM. With a 16 pixel font and 32 pixel
    // images both give 34.
    const int h = std::max(ctl::MeasureFont(m_font ? m_font : ctl::DefaultFont()).height, cy) + 2;
    if (!m_hCombo)
        return;
    // Index -1 sets the height of the selection field; index 0 sets that of all list rows, as the
    // combo is of the fixed-height owner-drawn kind.
    SendMessageW(m_hCombo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), h);
    SendMessageW(m_hCombo, CB_SETITEMHEIGHT, 0, h);
    // This window is as tall as the combo's field (or the whole simple combo).
    RECT rcCombo{}, rcSelf{};
    GetWindowRect(m_hCombo, &rcCombo);
    GetClientRect(m_hWnd, &rcSelf);
    if ((ctl::Style(m_hCombo) & 0x3u) != CBS_SIMPLE && rcCombo.bottom - rcCombo.top != rcSelf.bottom) {
        // SetWindowPos sends WM_SIZE to this window before it returns. The flag stops that handler
        // from sizing the combo again in turn.
        m_bInSize = true;
        SetWindowPos(m_hWnd, nullptr, 0, 0, rcSelf.right, rcCombo.bottom - rcCombo.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_bInSize = false;
    }
    InvalidateRect(m_hCombo, nullptr, TRUE);
    UpdateEditMargin();
}

// ---- items ----

void CComboBoxExControl::Assign(ITEM& item, const COMBOBOXEXITEMW& from)
{
    if (from.mask & CBEIF_TEXT) {
        item.bTextCallback = from.pszText == LPSTR_TEXTCALLBACKW;
        item.text = item.bTextCallback || !from.pszText ? std::wstring() : std::wstring(from.pszText);
    }
    if (from.mask & CBEIF_IMAGE)
        item.image = from.iImage;
    if (from.mask & CBEIF_SELECTEDIMAGE)
        item.selectedImage = from.iSelectedImage;
    if (from.mask & CBEIF_OVERLAY)
        item.overlay = from.iOverlay;
    if (from.mask & CBEIF_INDENT)
        item.indent = from.iIndent;
    if (from.mask & CBEIF_LPARAM)
        item.lParam = from.lParam;
}

void CComboBoxExControl::SetComboString(int index, const std::wstring& text)
{
    // A combo has no message to replace a string, so it is deleted and inserted again. Deleting
    // the selected string loses the selection, hence it is read first and set again afterwards.
    // The messages go straight to the inner combo, so m_items and the parent's delete notification
    // are not involved.
    const LRESULT cur = SendMessageW(m_hCombo, CB_GETCURSEL, 0, 0);
    SendMessageW(m_hCombo, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageW(m_hCombo, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
    if (cur == index)
        SendMessageW(m_hCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int CComboBoxExControl::InsertItem(const COMBOBOXEXITEMW* from)
{
    if (!from || !m_hCombo)
        return -1;
    const int count = static_cast<int>(m_items.size());
    // An iItem of -1 appends: with 3 items the new one gets index 3. Otherwise 0 to 3 are valid
    // there, and anything else fails with nothing changed.
    const int index = from->iItem == -1 ? count : static_cast<int>(from->iItem);
    if (from->iItem < -1 || index > count)
        return -1;
    ITEM item;
    Assign(item, *from);
    const std::wstring text = ComboText(item);
    // The combo goes first because it can refuse the string. On failure m_items is still untouched
    // and the two lists agree.
    if (SendMessageW(m_hCombo, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())) < 0)
        return -1;
    m_items.insert(m_items.begin() + index, item);
    // Keeps the chosen item the same one: with item 2 chosen, an insert at 1 moves it to 3. With
    // nothing chosen, -1 is below any index and stays.
    if (m_nLastSel >= index)
        ++m_nLastSel;
    NotifyItem(CBEN_INSERTITEM, index, item);
    return index;
}

LRESULT CComboBoxExControl::DeleteItem(int index)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return CB_ERR;
    // A copy is kept because the notification below still needs the item's values after it has
    // left the list.
    const ITEM item = m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    const LRESULT left = SendMessageW(m_hCombo, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    // Deleting the chosen item leaves none chosen; deleting one before it moves the index down, so
    // 3 becomes 2.
    if (m_nLastSel == index)
        m_nLastSel = -1;
    else if (m_nLastSel > index)
        --m_nLastSel;
    // The owner frees what lParam holds.
    NotifyItem(CBEN_DELETEITEM, index, item);
    return left;
}

void CComboBoxExControl::DeleteAll()
{
    std::vector<ITEM> items;
    // The list is emptied before any message goes out, so a parent that queries the control from
    // within a notification finds no items rather than half-deleted ones. The indexes reported are
    // the items' former positions.
    items.swap(m_items);
    m_nLastSel = -1;
    if (m_hCombo)
        SendMessageW(m_hCombo, CB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < items.size(); ++i)
        NotifyItem(CBEN_DELETEITEM, static_cast<int>(i), items[i]);
}

// The caller must have checked the index. Works on a copy, since the parent may change the list
// while it answers.
CComboBoxExControl::ITEM CComboBoxExControl::Resolve(int index)
{
    ITEM item = m_items[static_cast<size_t>(index)];
    UINT mask = 0;
    if (item.bTextCallback)
        mask |= CBEIF_TEXT;
    if (item.image == I_IMAGECALLBACK)
        mask |= CBEIF_IMAGE;
    if (item.selectedImage == I_IMAGECALLBACK)
        mask |= CBEIF_SELECTEDIMAGE;
    if (item.overlay == I_IMAGECALLBACK)
        mask |= CBEIF_OVERLAY;
    if (item.indent == I_INDENTCALLBACK)
        mask |= CBEIF_INDENT;
    // Without callback parts the stored item is complete and the parent is not asked.
    if (!mask)
        return item;
    // The fields start with the stored values and an empty buffer. If the parent does not answer,
    // the text comes out empty and an image stays at -1, which is not drawn.
    wchar_t buffer[CBEMAXSTRLEN] = {};
    NMCOMBOBOXEXW info{};
    info.ceItem.mask = mask;
    info.ceItem.iItem = index;
    info.ceItem.pszText = buffer;
    info.ceItem.cchTextMax = CBEMAXSTRLEN;
    info.ceItem.iImage = item.image;
    info.ceItem.iSelectedImage = item.selectedImage;
    info.ceItem.iOverlay = item.overlay;
    info.ceItem.iIndent = item.indent;
    info.ceItem.lParam = item.lParam;
    Notify(CBEN_GETDISPINFOW, &info.hdr);
    // The owner may point the text at its own string; read at most a buffer's worth.
    const wchar_t* text = info.ceItem.pszText && info.ceItem.pszText != LPSTR_TEXTCALLBACKW ? info.ceItem.pszText : L"";
    ITEM resolved = item;
    // At most 259 characters are taken, so a longer string is cut and one without a terminator is
    // not read beyond that.
    if (mask & CBEIF_TEXT)
        resolved.text.assign(text, wcsnlen(text, CBEMAXSTRLEN - 1));
    if (mask & CBEIF_IMAGE)
        resolved.image = info.ceItem.iImage;
    if (mask & CBEIF_SELECTEDIMAGE)
        resolved.selectedImage = info.ceItem.iSelectedImage;
    if (mask & CBEIF_OVERLAY)
        resolved.overlay = info.ceItem.iOverlay;
    if (mask & CBEIF_INDENT)
        resolved.indent = info.ceItem.iIndent;
    // The index is checked again because the parent may have deleted items while answering.
    if ((info.ceItem.mask & CBEIF_DI_SETITEM) && index < static_cast<int>(m_items.size())) {
        // Kept: the owner is not asked again. The combo's own string stays
        // as it was: this may run while the list paints its items.
        resolved.bTextCallback = false;
        m_items[static_cast<size_t>(index)] = resolved;
    }
    return resolved;
}

BOOL CComboBoxExControl::GetItem(COMBOBOXEXITEMW* to)
{
    if (!to)
        return FALSE;
    ITEM item;
    const int index = static_cast<int>(to->iItem);
    if (index == -1) {
        // The field's item: the edit's text, the rest from the selection.
        const int sel = static_cast<int>(SendMessageW(m_hCombo, CB_GETCURSEL, 0, 0));
        if (sel >= 0 && sel < static_cast<int>(m_items.size()))
            item = Resolve(sel);
        // A drop-down list's field shows the selected item itself; an
        // edit may hold other text.
        if (Edit()) {
            const int len = static_cast<int>(SendMessageW(m_hCombo, WM_GETTEXTLENGTH, 0, 0));
            // One character more than the length makes room for the terminator; c_str() below then
            // drops it and anything after it.
            std::wstring text(static_cast<size_t>(std::max(len, 0)) + 1, L'\0');
            SendMessageW(m_hCombo, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
            item.text = text.c_str();
        }
    } else if (index >= 0 && index < static_cast<int>(m_items.size())) {
        item = Resolve(index);
    } else {
        return FALSE;
    }
    // Text is copied into the caller's buffer only. With no buffer or no room the text is skipped,
    // yet the call still succeeds for the other parts.
    if ((to->mask & CBEIF_TEXT) && to->pszText && to->pszText != LPSTR_TEXTCALLBACKW && to->cchTextMax > 0)
        ctl::CopyText(item.text, static_cast<WPARAM>(to->cchTextMax), reinterpret_cast<LPARAM>(to->pszText));
    if (to->mask & CBEIF_IMAGE)
        to->iImage = item.image;
    if (to->mask & CBEIF_SELECTEDIMAGE)
        to->iSelectedImage = item.selectedImage;
    if (to->mask & CBEIF_OVERLAY)
        to->iOverlay = item.overlay;
    if (to->mask & CBEIF_INDENT)
        to->iIndent = item.indent;
    if (to->mask & CBEIF_LPARAM)
        to->lParam = item.lParam;
    return TRUE;
}

BOOL CComboBoxExControl::SetItem(const COMBOBOXEXITEMW* from)
{
    if (!from)
        return FALSE;
    const int index = static_cast<int>(from->iItem);
    if (index == -1) {
        // The field's text.
        if ((from->mask & CBEIF_TEXT) && from->pszText != LPSTR_TEXTCALLBACKW)
            SendMessageW(m_hCombo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(from->pszText ? from->pszText : L""));
        return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return FALSE;
    ITEM& item = m_items[static_cast<size_t>(index)];
    Assign(item, *from);
    // The combo's string is rebuilt only when the text was part of the update; a callback item
    // gets an empty string there.
    if (from->mask & CBEIF_TEXT)
        SetComboString(index, ComboText(item));
    InvalidateRect(m_hCombo, nullptr, TRUE);
    return TRUE;
}

// Compares whole texts and returns the first match, so among duplicates the lowest index wins. The
// edit is read up to 259 characters, so an item with a longer text cannot match.
int CComboBoxExControl::MatchEditText() const
{
    HWND edit = Edit();
    if (!edit)
        return -1;
    wchar_t text[CBEMAXSTRLEN] = {};
    GetWindowTextW(edit, text, CBEMAXSTRLEN);
    const bool bCase = (m_exStyle & CBES_EX_CASESENSITIVE) != 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const std::wstring& t = m_items[i].text;
        // A callback item has no stored text to compare with. Once the parent's answer is kept,
        // its mark is cleared and it takes part.
        if (m_items[i].bTextCallback)
            continue;
        // The lengths must be equal before std::equal runs, as that takes its range from the item
        // and would otherwise read past the typed text.
        if (t.size() != std::wcslen(text))
            continue;
        if (bCase ? t == text
                  : std::equal(t.begin(), t.end(), text, [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); }))
            return static_cast<int>(i);
    }
    return -1;
}

void CComboBoxExControl::ShowSelectionText()
{
    // Typing may have moved the combo's selection; the chosen item is the
    // last one selected.
    HWND edit = Edit();
    const int sel = m_nLastSel;
    if (!edit || sel < 0 || sel >= static_cast<int>(m_items.size()))
        return;
    // The selection is restored before the text, because selecting makes the combo show its own
    // string, which is empty for a callback item.
    if (SendMessageW(m_hCombo, CB_GETCURSEL, 0, 0) != sel)
        SendMessageW(m_hCombo, CB_SETCURSEL, static_cast<WPARAM>(sel), 0);
    const std::wstring text = Resolve(sel).text;
    wchar_t now[CBEMAXSTRLEN] = {};
    GetWindowTextW(edit, now, CBEMAXSTRLEN);
    if (text == now)
        return;
    // Not the user's change: no edit notifications come of it.
    m_bSettingText = true;
    SetWindowTextW(edit, text.c_str());
    m_bSettingText = false;
}

// ---- notifications ----

LRESULT CComboBoxExControl::Notify(UINT code, NMHDR* hdr)
{
    hdr->hwndFrom = m_hWnd;
    hdr->idFrom = static_cast<UINT_PTR>(ControlId(m_hWnd));
    hdr->code = code;
    HWND parent = GetParent(m_hWnd);
    return parent ? SendMessageW(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr)) : 0;
}

void CComboBoxExControl::NotifyItem(UINT code, int index, const ITEM& item)
{
    // The parent gets a pointer into a copy, so writing to it cannot change the stored item. It is
    // valid only during the notification.
    std::wstring text = item.text;
    NMCOMBOBOXEXW info{};
    info.ceItem.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_OVERLAY | CBEIF_INDENT | CBEIF_LPARAM;
    info.ceItem.iItem = index;
    info.ceItem.pszText = item.bTextCallback ? LPSTR_TEXTCALLBACKW : text.data();
    info.ceItem.cchTextMax = static_cast<int>(text.size()) + 1;
    info.ceItem.iImage = item.image;
    info.ceItem.iSelectedImage = item.selectedImage;
    info.ceItem.iOverlay = item.overlay;
    info.ceItem.iIndent = item.indent;
    info.ceItem.lParam = item.lParam;
    Notify(code, &info.hdr);
}

LRESULT CComboBoxExControl::EndEdit(int why)
{
    NMCBEENDEDITW info{};
    info.fChanged = m_bEditChanged;
    info.iWhy = why;
    if (HWND edit = Edit())
        GetWindowTextW(edit, info.szText, CBEMAXSTRLEN);
    // Changed text is looked up among the items, giving -1 if none matches; otherwise the combo's
    // present selection is reported.
    info.iNewSelection = m_bEditChanged ? MatchEditText() : static_cast<int>(SendMessageW(m_hCombo, CB_GETCURSEL, 0, 0));
    // Enter and Escape leave the focus in the edit: the edit goes on.
    if (why == CBENF_KILLFOCUS)
        m_bEditing = false;
    return Notify(CBEN_ENDEDITW, &info.hdr);
}

void CComboBoxExControl::OnComboCommand(int code)
{
    // Drops the edit notifications caused by ShowSelectionText writing the text itself, so that
    // they neither mark the edit as changed nor reach the parent.
    if (m_bSettingText && (code == CBN_EDITCHANGE || code == CBN_EDITUPDATE))
        return;
    const bool bEdit = Edit() != nullptr;
    switch (code) {
    case CBN_SETFOCUS:
        // An edit begins once per stay of the focus: Enter and Escape leave m_bEditing set, and
        // only losing the focus clears it.
        if (bEdit && !m_bEditing) {
            m_bEditing = true;
            NMHDR hdr{};
            Notify(CBEN_BEGINEDIT, &hdr);
        }
        break;
    case CBN_KILLFOCUS:
        if (bEdit && m_bEditing)
            EndEdit(CBENF_KILLFOCUS);
        break;
    case CBN_DROPDOWN:
        if (bEdit && m_bEditing && m_bEditChanged)
            EndEdit(CBENF_DROPDOWN);
        break;
    case CBN_EDITCHANGE:
        m_bEditChanged = true;
        break;
    case CBN_SELCHANGE:
        m_bEditChanged = false;
        // Must be stored before ShowSelectionText, which shows the item m_nLastSel names.
        m_nLastSel = static_cast<int>(SendMessageW(m_hCombo, CB_GETCURSEL, 0, 0));
        if (HWND edit = Edit())
            InvalidateRect(edit, nullptr, TRUE);
        ShowSelectionText(); // a callback item's text is not the combo's string
        break;
    default: break;
    }
    // Forwarded last, so a parent that queries the control from its handler sees the updated
    // state. The id and window are this control's, not the inner combo's.
    if (HWND parent = GetParent(m_hWnd))
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(ControlId(m_hWnd), code), reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- drawing ----

void CComboBoxExControl::DrawItem(const DRAWITEMSTRUCT* dis)
{
    HDC hdc = dis->hDC;
    RECT rc = dis->rcItem;
    const bool bField = (dis->itemState & ODS_COMBOBOXEDIT) != 0;
    const bool bSelected = (dis->itemState & ODS_SELECTED) != 0;
    const bool bDisabled = (dis->itemState & ODS_DISABLED) != 0;
    FillRect(hdc, &rc, ctl::SysBrush(COLOR_WINDOW));
    // An empty field arrives with the item id -1, which fails the range check, so only the
    // background and a focus frame are drawn.
    const int index = static_cast<int>(dis->itemID);
    if (index < 0 || index >= static_cast<int>(m_items.size())) {
        if (dis->itemState & ODS_FOCUS)
            DrawFocusRect(hdc, &rc);
        return;
    }
    const ITEM item = Resolve(index);
    int x = rc.left + 2;
    // Only list rows are indented: level 2 adds 20 pixels. A negative indent, such as an
    // unanswered callback, counts as 0.
    if (!bField || !(m_exStyle & CBES_EX_NOEDITIMAGEINDENT))
        x += bField ? 0 : std::max(item.indent, 0) * kIndentWidth;
    // The image (the selected one while highlighted or in the field).
    int cx = 0, cy = 0;
    const bool bImages = m_images && ImageList_GetIconSize(m_images, &cx, &cy) &&
                         !(bField && (m_exStyle & CBES_EX_NOEDITIMAGE));
    if (bImages) {
        // Falls back to the normal image when the item has no selected one.
        const int image = (bSelected || bField) && item.selectedImage >= 0 ? item.selectedImage : item.image;
        if (image >= 0) {
            UINT style = ILD_NORMAL;
            // Image lists address overlays by a 1-based index of at most 15; other values are left
            // out of the style.
            if (item.overlay > 0 && item.overlay <= 15)
                style |= INDEXTOOVERLAYMASK(static_cast<UINT>(item.overlay));
            ImageList_Draw(m_images, image, hdc, x, rc.top + (rc.bottom - rc.top - cy) / 2, style);
        }
        // The step is taken even for an item without an image, so the texts of all rows at the
        // same indent line up. With x at 22 and 16 pixel images, the text starts at 40.
        x += cx + 2;
    }
    // The text, highlighted on its own.
    HGDIOBJ oldFont = SelectObject(hdc, m_font ? m_font : ctl::DefaultFont());
    const int width = ctl::TextWidth(m_font ? m_font : ctl::DefaultFont(), item.text.c_str(), static_cast<int>(item.text.size()));
    // The highlight covers the text plus 2 pixels on each side. At x = 40 and a width of 50 it
    // ends at 94, or at the row's edge if that comes first, which is where an ellipsis can appear.
    RECT rcText{x, rc.top, std::min<LONG>(rc.right, x + width + 4), rc.bottom};
    if (bSelected)
        FillRect(hdc, &rcText, ctl::SysBrush(COLOR_HIGHLIGHT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(bDisabled ? COLOR_GRAYTEXT : bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT rcDraw = rcText;
    rcDraw.left += 2;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (m_exStyle & CBES_EX_TEXTENDELLIPSIS)
        format |= DT_END_ELLIPSIS;
    DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &rcDraw, format);
    // The DC belongs to the caller, so its font is put back.
    SelectObject(hdc, oldFont);
    if (dis->itemState & ODS_FOCUS)
        DrawFocusRect(hdc, &rcText);
}

// ---- messages ----

LRESULT CComboBoxExControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        Create(reinterpret_cast<const CREATESTRUCTW*>(lParam));
        return m_hCombo ? 0 : -1;
    case WM_DESTROY:
        // WM_DESTROY reaches a window before its children are destroyed, so the inner combo can
        // still be emptied here.
        DeleteAll(); // the owner frees each item's value
        return 0;
    case WM_SIZE:
        if (m_hCombo && !m_bInSize) {
            RECT rc{};
            GetWindowRect(m_hCombo, &rc);
            const bool bSimple = (ctl::Style(m_hCombo) & 0x3u) == CBS_SIMPLE;
            // A simple combo fills the whole window. The other kinds follow the width only and
            // keep their own height, which comes from the font and images.
            SetWindowPos(m_hCombo, nullptr, 0, 0, LOWORD(lParam), bSimple ? HIWORD(lParam) : rc.bottom - rc.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (m_hCombo)
            SendMessageW(m_hCombo, WM_SETFONT, wParam, lParam);
        UpdateItemHeight();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETFOCUS:
        if (m_hCombo)
            SetFocus(Edit() ? Edit() : m_hCombo);
        return 0;
    case WM_ENABLE:
        if (m_hCombo)
            EnableWindow(m_hCombo, static_cast<BOOL>(wParam));
        return 0;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        // A drop-down list's text is its selected item's, callback text included.
        if (m_hCombo && !Edit()) {
            const int sel = static_cast<int>(SendMessageW(m_hCombo, CB_GETCURSEL, 0, 0));
            const std::wstring text = sel >= 0 && sel < static_cast<int>(m_items.size()) ? Resolve(sel).text : std::wstring();
            return msg == WM_GETTEXTLENGTH ? static_cast<LRESULT>(text.size()) : ctl::CopyText(text, wParam, lParam);
        }
        return m_hCombo ? SendMessageW(m_hCombo, msg, wParam, lParam) : 0;
    case WM_SETTEXT:
        return m_hCombo ? SendMessageW(m_hCombo, msg, wParam, lParam) : 0;
    case WM_ERASEBKGND:
        return 1; // the combo covers everything
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        int cx = 0, cy = 0;
        if (m_images)
            ImageList_GetIconSize(m_images, &cx, &cy);
        mis->itemHeight = static_cast<UINT>(std::max(ctl::MeasureFont(m_font ? m_font : ctl::DefaultFont()).height, cy) + 2);
        return TRUE;
    }
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        return TRUE; // the items live here, not in the combo
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == m_hCombo && m_hCombo) {
            OnComboCommand(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        // The inner combo asks its parent for colours, which is this window. Passing the question
        // on lets the real parent decide them, as with a plain combo.
        if (HWND parent = GetParent(m_hWnd))
            return SendMessageW(parent, msg, wParam, lParam);
        break;

    case CBEM_INSERTITEMW:
        return InsertItem(reinterpret_cast<const COMBOBOXEXITEMW*>(lParam));
    // CBEM_DELETEITEM has the same value as CB_DELETESTRING, so this case serves both messages.
    case CBEM_DELETEITEM:
        return DeleteItem(static_cast<int>(wParam));
    case CBEM_GETITEMW:
        return GetItem(reinterpret_cast<COMBOBOXEXITEMW*>(lParam));
    case CBEM_SETITEMW:
        return SetItem(reinterpret_cast<const COMBOBOXEXITEMW*>(lParam));
    case CBEM_SETIMAGELIST: {
        HIMAGELIST old = m_images;
        // The previous list goes back to the caller; this class destroys neither the old list nor
        // the new one.
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        UpdateItemHeight();
        return reinterpret_cast<LRESULT>(old);
    }
    case CBEM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);
    case CBEM_GETCOMBOCONTROL:
        return reinterpret_cast<LRESULT>(m_hCombo);
    case CBEM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(Edit());
    case CBEM_SETEXSTYLE:
    case CBEM_SETEXTENDEDSTYLE: {
        const DWORD old = m_exStyle;
        // Only the bits in the mask change: style 0x01 with mask 0x20 and value 0x20 becomes 0x21.
        // A mask of 0, or the older message, replaces the whole style.
        const DWORD mask = msg == CBEM_SETEXTENDEDSTYLE && wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        if (m_hCombo)
            InvalidateRect(m_hCombo, nullptr, TRUE);
        UpdateEditMargin();
        return static_cast<LRESULT>(old);
    }
    case CBEM_GETEXTENDEDSTYLE:
        return static_cast<LRESULT>(m_exStyle);
    case CBEM_HASEDITCHANGED:
        return Edit() && m_bEditChanged ? TRUE : FALSE;

    // The combo messages that concern items work on this control's items.
    case CB_ADDSTRING:
    // These must not fall through to the inner combo, which would gain a string with no item
    // behind it. An insert index of -1 appends, just as CB_ADDSTRING does.
    case CB_INSERTSTRING: {
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT;
        item.iItem = msg == CB_ADDSTRING ? -1 : static_cast<INT_PTR>(static_cast<int>(wParam));
        item.pszText = reinterpret_cast<LPWSTR>(lParam);
        const int index = InsertItem(&item);
        return index < 0 ? CB_ERR : index;
    }
    case CB_RESETCONTENT:
        DeleteAll();
        return CB_OKAY;
    case CB_GETITEMDATA:
        return wParam < m_items.size() ? m_items[wParam].lParam : CB_ERR;
    case CB_SETITEMDATA:
        if (wParam >= m_items.size())
            return CB_ERR;
        m_items[wParam].lParam = lParam;
        return TRUE;
    case CB_GETLBTEXTLEN:
        return wParam < m_items.size() ? static_cast<LRESULT>(Resolve(static_cast<int>(wParam)).text.size()) : CB_ERR;
    case CB_GETLBTEXT: {
        if (wParam >= m_items.size() || !lParam)
            return CB_ERR;
        const std::wstring text = Resolve(static_cast<int>(wParam)).text;
        // The message carries no buffer size, so the caller must provide room for the length from
        // CB_GETLBTEXTLEN plus a terminator.
        std::copy(text.begin(), text.end(), reinterpret_cast<wchar_t*>(lParam));
        reinterpret_cast<wchar_t*>(lParam)[text.size()] = L'\0';
        return static_cast<LRESULT>(text.size());
    }
    case CB_DIR:
        return CB_ERR; // no folder listings in this control
    case CB_SETCURSEL:
    case CB_SELECTSTRING: {
        const LRESULT r = m_hCombo ? SendMessageW(m_hCombo, msg, wParam, lParam) : CB_ERR;
        // The selection is read back rather than taken from wParam: the request may fail, and
        // CB_SELECTSTRING finds the index by text.
        m_nLastSel = m_hCombo ? static_cast<int>(SendMessageW(m_hCombo, CB_GETCURSEL, 0, 0)) : -1;
        if (HWND edit = Edit())
            InvalidateRect(edit, nullptr, TRUE);
        return r;
    }
    default:
        // Every other combo message is the inner combo's.
        if (m_hCombo && ((msg >= CB_GETEDITSEL && msg <= CB_GETCOMBOBOXINFO) || msg == CB_SETMINVISIBLE ||
                         msg == CB_GETMINVISIBLE))
            return SendMessageW(m_hCombo, msg, wParam, lParam);
        break;
    }
    return DefWindowProcW(m_hWnd, msg, wParam, lParam);
}
