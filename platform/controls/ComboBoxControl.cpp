/*
 * Builds the combo box out of a field that it paints itself, an optional edit child and a list box
 * that holds the items and the selection. Messages reach Handle, which answers most CB_ requests
 * by sending the matching LB_ message to the list, and turns the edit's and list's WM_COMMAND
 * notices into CBN_ codes for the parent. Keys typed in the edit are taken out by EditProc and
 * meet the combo's own keys in KeyDown. DropDown and CloseUp work as a pair around m_bDropped and
 * m_selAtDrop, the selection to compare with or to restore. Register must have succeeded before a
 * combo is created, because Create makes the popup list from the second class registered there.
 */
#include "ComboBoxControl.h"

#include "ControlSupport.h"
#include "EditControl.h"
#include "ListBoxControl.h"
#include "Modules.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace {
// The 32-bit layout adds up to this: 4 for cbSize, two rectangles of 16, 4 for the button state
// and three 4-byte handles make 52. With 8-byte handles the same fields take 64, so sizeof alone
// would turn such callers away.
constexpr DWORD kComboInfoSize32 = 52;

// GetComboBoxInfo lives with the combo box; it is findable at run time as
// soon as the program contains the control.
[[maybe_unused]] const bool g_procRegistered = [] {
    PlatformRegisterProcOf(L"user32.dll", "GetComboBoxInfo", &GetComboBoxInfo);
    return true;
}();
} // namespace

bool CComboBoxControl::Register()
{
    if (!ctl::RegisterControlClass(kClassName, &CComboBoxControl::WndProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, 0))
        return false;
    // The popup list is a list box of its own class name, as programs look for it.
    return ctl::RegisterControlClass(kListClassName, &CListBoxControl::WndProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW, 0);
}

// The first lambda makes the object for a window and the second passes a message on to Handle;
// EditProc later finds the same object from the combo's window through ctl::State.
LRESULT CALLBACK CComboBoxControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CComboBoxControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CComboBoxControl(h); },
        [](CComboBoxControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

// The combo's edit: navigation keys and the drop-down keys go to the combo.
LRESULT CALLBACK CComboBoxControl::EditProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The edit is a direct child of the combo, so its parent leads to the object. Without one the
    // message goes straight on to the edit's normal procedure.
    HWND combo = GetParent(hWnd);
    CComboBoxControl* self = combo ? ctl::State<CComboBoxControl>(combo) : nullptr;
    if (self) {
        switch (msg) {
        case WM_KEYDOWN:
            switch (wParam) {
            // Returning 0 keeps these keys from the edit, where they would move the caret instead
            // of the list's selection.
            case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_F4:
                self->KeyDown(static_cast<UINT>(wParam), false);
                return 0;
            // Enter and Escape belong to the combo only while the list is down; otherwise the edit
            // gets them as usual.
            case VK_RETURN: case VK_ESCAPE:
                if (self->m_bDropped) {
                    self->KeyDown(static_cast<UINT>(wParam), false);
                    return 0;
                }
                break;
            default: break;
            }
            break;
        case WM_SYSKEYDOWN:
            // Only Alt with Up or Down is taken. Other Alt combinations, Alt+F4 among them, go on
            // to the edit's procedure and keep their system meaning.
            if (wParam == VK_UP || wParam == VK_DOWN) {
                self->KeyDown(static_cast<UINT>(wParam), true);
                return 0;
            }
            break;
        case WM_CHAR:
            if ((wParam == L'\r' || wParam == 27) && self->m_bDropped)
                return 0;
            break;
        // While the list is down the edit asks for all keys, so that a dialog does not use Enter
        // or Escape for its default or cancel button before KeyDown can close the list.
        case WM_GETDLGCODE: {
            const LRESULT code = CallWindowProcW(&CEditControl::WndProc, hWnd, msg, wParam, lParam);
            return code | (self->m_bDropped ? DLGC_WANTALLKEYS : 0);
        }
        default: break;
        }
    }
    return CallWindowProcW(&CEditControl::WndProc, hWnd, msg, wParam, lParam);
}

// The combo kind is a number in the low two bits of the style, not a set of flags: simple is 1,
// drop-down 2 and drop-down list 3. A style that names no kind gives 0 and is treated as simple,
// so callers can compare with the three constants alone.
UINT CComboBoxControl::Kind() const
{
    const UINT k = ctl::Style(m_hWnd) & 3u;
    return k ? k : static_cast<UINT>(CBS_SIMPLE);
}

bool CComboBoxControl::OwnerDraw() const
{
    return (ctl::Style(m_hWnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// Single way to the list. LB_ERR and CB_ERR are both -1, so most answers can be returned to a CB_
// caller unchanged, and a combo whose list was not created or is already destroyed answers CB_ERR.
LRESULT CComboBoxControl::List(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return m_hList ? SendMessageW(m_hList, msg, wParam, lParam) : CB_ERR;
}

void CComboBoxControl::Notify(int code)
{
    ctl::NotifyParent(m_hWnd, code);
}

// Height of the closed combo. A height set by WM_MEASUREITEM or CB_SETITEMHEIGHT wins and stays
// when the font changes; otherwise it follows the font, so a font 16 high gives 24.
int CComboBoxControl::FieldHeight() const
{
    if (m_fieldHeight > 0)
        return m_fieldHeight;
    return ctl::MeasureFont(m_font).height + 8;
}

// The drop-down button in client coordinates, inside the one-pixel frame. With a client area of
// 120 by 24 and a scroll bar width of 17 it is 102, 1, 119, 23. A simple combo has no button and
// gets an empty rectangle at the right edge, which no click can hit.
RECT CComboBoxControl::ButtonRect() const
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    if (Kind() == CBS_SIMPLE)
        return RECT{rc.right, 0, rc.right, 0};
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{std::max(rc.left, rc.right - 1 - w), 1, rc.right - 1, std::max<LONG>(1, rc.bottom - 1)};
}

// The part left of the button, so it depends on ButtonRect: in a 120 by 24 client area with a 17
// wide button it is 1, 1, 102, 23. In a simple combo it is the top strip over the full width, no
// taller than the client area.
RECT CComboBoxControl::FieldRect() const
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    if (Kind() == CBS_SIMPLE)
        return RECT{0, 0, rc.right, std::min(static_cast<LONG>(FieldHeight()), rc.bottom)};
    const RECT b = ButtonRect();
    return RECT{1, 1, b.left, std::max<LONG>(1, rc.bottom - 1)};
}

// Makes the children and, for owner draw, asks the parent for heights. It runs before the first
// Layout and before WM_CREATE sets the window height, since the measuring here can change what
// FieldHeight returns.
void CComboBoxControl::Create(const CREATESTRUCTW* cs)
{
    const DWORD style = ctl::Style(m_hWnd);
    const UINT kind = Kind();
    // The height asked for covers field and list together; DroppedRect later takes the field off
    // again.
    m_droppedHeight = cs ? cs->cy : 100;
    if (kind != CBS_DROPDOWNLIST) {
        DWORD es = WS_CHILD | WS_VISIBLE | ((style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0u);
        if (style & CBS_UPPERCASE)
            es |= ES_UPPERCASE;
        if (style & CBS_LOWERCASE)
            es |= ES_LOWERCASE;
        m_hEdit = CreateWindowExW(0, CEditControl::kClassName, L"", es, 0, 0, 10, 10, m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
        // The edit is redirected by replacing its procedure. The old one need not be saved,
        // because EditProc calls CEditControl::WndProc by name.
        if (m_hEdit)
            SetWindowLongPtrW(m_hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CComboBoxControl::EditProc));
    }
    DWORD ls = LBS_COMBOBOX | LBS_NOTIFY;
    if (style & CBS_SORT)
        ls |= LBS_SORT;
    if (style & CBS_HASSTRINGS)
        ls |= LBS_HASSTRINGS;
    if (style & CBS_NOINTEGRALHEIGHT)
        ls |= LBS_NOINTEGRALHEIGHT;
    if (style & CBS_DISABLENOSCROLL)
        ls |= LBS_DISABLENOSCROLL;
    // These bits were taken off the combo's own style at WM_NCCREATE; only the vertical scroll bar
    // is handed to the list.
    ls |= m_listScroll & WS_VSCROLL;
    if (kind == CBS_SIMPLE) {
        m_hList = CreateWindowExW(0, CListBoxControl::kClassName, L"", ls | WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 10, 10, m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
    } else {
        // A popup owned by the combo's top-level window; it never takes activation.
        m_hList = CreateWindowExW(WS_EX_TOOLWINDOW, kListClassName, L"", ls | WS_POPUP | WS_BORDER, 0, 0, 10, 10,
                                  GetAncestor(m_hWnd, GA_ROOT), nullptr, nullptr, nullptr);
    }
    if (!m_hList)
        return;
    // Ties the list to its combo before any item or notification exists. The popup has no parent
    // link to the combo, as it is owned by the top-level window.
    CListBoxControl::AttachToCombo(m_hList, m_hWnd);
    // Owner draw only now, so that the list's requests already go out as the combo's.
    const DWORD od = (style & CBS_OWNERDRAWFIXED ? LBS_OWNERDRAWFIXED : 0u) | (style & CBS_OWNERDRAWVARIABLE ? LBS_OWNERDRAWVARIABLE : 0u);
    if (od) {
        SetWindowLongW(m_hList, GWL_STYLE, GetWindowLongW(m_hList, GWL_STYLE) | static_cast<LONG>(od));
        if (HWND parent = GetParent(m_hWnd)) {
            // The selection field (item -1) and, for fixed heights, the items.
            for (int item : {-1, 0}) {
                // Items of variable height have no common height to ask for, so the loop ends
                // after the field's request.
                if (item == 0 && !(style & CBS_OWNERDRAWFIXED))
                    break;
                MEASUREITEMSTRUCT mis{};
                mis.CtlType = ODT_COMBOBOX;
                mis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hWnd));
                mis.itemID = static_cast<UINT>(item);
                // Preset with the font height, so a parent that does not answer the request leaves
                // a usable value.
                mis.itemHeight = static_cast<UINT>(ctl::MeasureFont(m_font).height);
                SendMessageW(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
                // Six pixels are added around the measured content, so an answer of 20 gives a
                // field 26 high. CB_GETITEMHEIGHT takes the same 6 off again.
                if (item < 0)
                    m_fieldHeight = static_cast<int>(mis.itemHeight) + 6;
                else
                    List(LB_SETITEMHEIGHT, 0, MAKELPARAM(mis.itemHeight, 0));
            }
        }
    }
    // The window name becomes the edit's first text. A name that is a resource ordinal is not a
    // pointer to characters and must not be read as one.
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName) && m_hEdit)
        SetWindowTextW(m_hEdit, cs->lpszName);
}

// Places the children inside the window; a popup list is left alone, since DropDown positions it
// on opening. A simple combo of 120 by 200 with a field height of 24 gets its edit at 1, 1 with
// size 118 by 22 and its list at 0, 24 with size 120 by 176. The limits at 0 keep a very small
// window from producing negative sizes.
void CComboBoxControl::Layout()
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const RECT f = FieldRect();
    if (m_hEdit) {
        if (Kind() == CBS_SIMPLE)
            MoveWindow(m_hEdit, 1, 1, std::max<LONG>(0, f.right - 2), std::max<LONG>(0, f.bottom - 2), TRUE);
        else
            MoveWindow(m_hEdit, f.left + 1, f.top + 1, std::max<LONG>(0, f.right - f.left - 2), std::max<LONG>(0, f.bottom - f.top - 2), TRUE);
    }
    if (m_hList && Kind() == CBS_SIMPLE)
        MoveWindow(m_hList, 0, f.bottom, rc.right, std::max<LONG>(0, rc.bottom - f.bottom), TRUE);
}

// Brings the field in line with the list's selection: it copies the item's text into the edit and
// selects it, or, without an edit, only repaints, as Paint reads the selection itself. No
// selection empties the edit. The parent is not told here; callers send the CBN_ codes they need.
void CComboBoxControl::ShowSelection()
{
    const int sel = static_cast<int>(List(LB_GETCURSEL));
    if (m_hEdit) {
        std::wstring text;
        if (sel >= 0) {
            const LRESULT n = List(LB_GETTEXTLEN, static_cast<WPARAM>(sel));
            // In an owner-drawn list without strings LB_GETTEXT delivers item data, not
            // characters, so the text stays empty there.
            if (n > 0 && (ctl::Style(m_hWnd) & CBS_HASSTRINGS || !OwnerDraw())) {
                // LB_GETTEXTLEN does not count the terminating null, hence one more character of
                // room; the string is then cut to the length that LB_GETTEXT reports.
                text.assign(static_cast<size_t>(n) + 1, L'\0');
                text.resize(static_cast<size_t>(List(LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()))));
            }
        }
        // A choice from the list is not an edit change: hide the edit's
        // notifications from the translation below while setting it.
        HWND edit = m_hEdit;
        // With m_hEdit null the sender no longer matches in the WM_COMMAND branch, so the
        // EN_CHANGE caused by the next line is dropped. Otherwise it would search the list by text
        // and could move the selection to another item with the same text.
        m_hEdit = nullptr;
        SetWindowTextW(edit, text.c_str());
        m_hEdit = edit;
        SendMessageW(m_hEdit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Works out the popup's place in screen coordinates from the item count, item height, height asked
// for and work area. It reads the list afresh, so it must run after the parent has had
// CBN_DROPDOWN and may have filled the list.
RECT CComboBoxControl::DroppedRect() const
{
    RECT wr;
    GetWindowRect(m_hWnd, &wr);
    const int count = static_cast<int>(std::max<LRESULT>(0, List(LB_GETCOUNT)));
    const int itemH = static_cast<int>(std::max<LRESULT>(1, List(LB_GETITEMHEIGHT, 0)));
    // At least one item and the two border pixels. This keeps the upper bound of both clamps below
    // from falling under their lower bound, which std::clamp requires.
    const int given = std::max(itemH + 2, m_droppedHeight - FieldHeight());
    int h;
    if ((ctl::Style(m_hWnd) & CBS_NOINTEGRALHEIGHT) || (ctl::Style(m_hWnd) & CBS_OWNERDRAWVARIABLE)) {
        // The height asked for at creation, whatever it cuts.
        h = std::clamp(std::max(1, count) * itemH + 2, itemH + 2, given);
    } else {
        // Whole items: as many as the height asked for holds, and at least
        // the minimum visible count, never more than there are.
        const int rows = std::clamp(count, 1, std::max((given - 2) / itemH, m_minVisible));
        // With items 16 high, 176 pixels given and a minimum of 5 rows, (176 - 2) / 16 allows 10
        // rows: 30 items open 10 rows and 162 pixels, 3 items open 50 pixels, and an empty list
        // still shows one row of 18.
        h = rows * itemH + 2;
    }
    // The width set by CB_SETDROPPEDWIDTH only widens the list; it is not made narrower than the
    // combo.
    const int w = std::max(static_cast<int>(wr.right - wr.left), m_droppedWidth);
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int below = work.bottom - wr.bottom, above = wr.top - work.top;
    // Below the field when it fits; else on the side with more room, cut to whole items.
    if (h > below && above > below) {
        // The integer division cuts to whole rows: with 100 pixels of room and items 16 high, (100
        // - 2) / 16 is 6 rows, so 98 pixels. One row is kept even when there is less room than
        // that.
        h = std::min(h, std::max(itemH + 2, (above - 2) / itemH * itemH + 2));
        return RECT{wr.left, wr.top - h, wr.left + w, wr.top};
    }
    if (h > below)
        h = std::max(itemH + 2, (below - 2) / itemH * itemH + 2);
    return RECT{wr.left, wr.bottom, wr.left + w, wr.bottom + h};
}

// Adds or inserts an item, first changing its case if the style asks for it. The change is made on
// a copy, so the caller's string stays as it was; with both case styles set, upper case wins.
LRESULT CComboBoxControl::AddItem(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const DWORD style = ctl::Style(m_hWnd);
    const bool strings = !OwnerDraw() || (style & CBS_HASSTRINGS);
    const UINT lbMsg = msg == CB_ADDSTRING ? LB_ADDSTRING : LB_INSERTSTRING;
    // Without strings lParam is the item's data, possibly a plain number, and must not be read as
    // text.
    if (!strings || !lParam || !(style & (CBS_UPPERCASE | CBS_LOWERCASE)))
        return List(lbMsg, wParam, lParam);
    std::wstring text = reinterpret_cast<const wchar_t*>(lParam);
    for (wchar_t& c : text)
        c = static_cast<wchar_t>((style & CBS_UPPERCASE) ? std::towupper(c) : std::towlower(c));
    return List(lbMsg, wParam, reinterpret_cast<LPARAM>(text.c_str()));
}

// Opens the popup list; it does nothing for a simple combo or when the list is already down.
void CComboBoxControl::DropDown()
{
    if (m_bDropped || Kind() == CBS_SIMPLE || !m_hList)
        return;
    // Sent before the selection and count are read, because parents commonly fill the list in
    // answer to this notice.
    Notify(CBN_DROPDOWN);
    if (!IsWindow(m_hWnd))
        return;
    // Remembered so that CloseUp can restore it after a cancel, or tell whether a choice really
    // changed anything.
    m_selAtDrop = static_cast<int>(List(LB_GETCURSEL));
    const RECT r = DroppedRect();
    m_bDropped = true;
    // SWP_NOACTIVATE leaves the activation, and with it the keyboard focus, where it was, so keys
    // go on arriving at the combo or its edit.
    SetWindowPos(m_hList, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The list scrolled while hidden at its creation size: open it from the
    // top, scrolled only as far as the selection needs.
    List(LB_SETTOPINDEX, 0);
    if (m_selAtDrop >= 0)
        List(LB_SETCURSEL, static_cast<WPARAM>(m_selAtDrop));
    // With the capture the list also receives mouse input from outside its own window while it is
    // open.
    SetCapture(m_hList);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Closes the list, either keeping its selection (bChosen) or going back to the one in m_selAtDrop.
// A call while the list is up does nothing, so callers need not test first.
void CComboBoxControl::CloseUp(bool bChosen)
{
    if (!m_bDropped)
        return;
    // Cleared before the capture is released and the list hidden: if either leads to another
    // CloseUp, that call returns at once and the parent does not get the notices twice.
    m_bDropped = false;
    if (GetCapture() == m_hList)
        ReleaseCapture();
    ShowWindow(m_hList, SW_HIDE);
    const int sel = static_cast<int>(List(LB_GETCURSEL));
    if (bChosen) {
        Notify(CBN_SELENDOK);
        // The field is updated before CBN_CLOSEUP and CBN_SELCHANGE, so a parent that reads the
        // combo's text in those handlers finds the new choice.
        ShowSelection();
        Notify(CBN_CLOSEUP);
        // Opening at item 2 and choosing item 2 again ends without CBN_SELCHANGE; choosing item 3
        // sends it.
        if (sel != m_selAtDrop)
            Notify(CBN_SELCHANGE);
    } else {
        // A remembered value of -1 clears the selection, which is the right state if nothing was
        // selected on opening.
        List(LB_SETCURSEL, static_cast<WPARAM>(m_selAtDrop));
        Notify(CBN_SELENDCANCEL);
        Notify(CBN_CLOSEUP);
    }
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

// The key goes to the list even while it is hidden. The change comes back as LBN_SELCHANGE in the
// WM_COMMAND branch of Handle, which updates the field and tells the parent; delta plays no part
// in it.
void CComboBoxControl::SelectByKey(int delta, UINT vk)
{
    (void)delta;
    // The list moves its selection by its own rules and reports back.
    SendMessageW(m_hList, WM_KEYDOWN, vk, 0);
}

// Common key handling for the combo and its edit. The opening keys are tested first, since
// Alt+Down must toggle the list while plain Down moves the selection. The result tells whether the
// key was used.
bool CComboBoxControl::KeyDown(UINT vk, bool bAlt)
{
    const bool dropKind = Kind() != CBS_SIMPLE;
    if (dropKind && (((vk == VK_DOWN || vk == VK_UP) && bAlt) || (vk == VK_F4 && !bAlt))) {
        // Closing with the same keys that open the list counts as a choice and keeps the current
        // selection, unlike Escape.
        if (m_bDropped)
            CloseUp(true);
        else
            DropDown();
        return true;
    }
    if (m_bDropped && vk == VK_RETURN) {
        CloseUp(true);
        return true;
    }
    if (m_bDropped && vk == VK_ESCAPE) {
        CloseUp(false);
        return true;
    }
    switch (vk) {
    case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT:
        SelectByKey(0, vk);
        return true;
    case VK_HOME: case VK_END:
        if (m_hEdit)
            return false; // the edit's own keys
        SelectByKey(0, vk);
        return true;
    default:
        return false;
    }
}

// Reached from WM_SETFOCUS and WM_KILLFOCUS when there is no edit, and from EN_SETFOCUS and
// EN_KILLFOCUS when there is one. m_bFocus lets a repeated report pass without a second notice to
// the parent.
void CComboBoxControl::FocusChanged(bool bGained, HWND)
{
    if (bGained) {
        if (!m_bFocus) {
            m_bFocus = true;
            Notify(CBN_SETFOCUS);
        }
    } else {
        // Losing the focus cancels an open list, and its closing notices go out before
        // CBN_KILLFOCUS.
        if (m_bDropped)
            CloseUp(false);
        if (m_bFocus) {
            m_bFocus = false;
            Notify(CBN_KILLFOCUS);
        }
    }
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

bool CComboBoxControl::FillInfo(COMBOBOXINFO& info) const
{
    // Callers written for 32-bit systems state the record's size there (52);
    // the record they pass is this one all the same.
    if (info.cbSize != sizeof(COMBOBOXINFO) && info.cbSize != kComboInfoSize32)
        return false;
    // Both rectangles are in the combo's client coordinates.
    info.rcItem = FieldRect();
    info.rcButton = ButtonRect();
    info.stateButton = Kind() == CBS_SIMPLE ? STATE_SYSTEM_INVISIBLE : (m_bDropped ? STATE_SYSTEM_PRESSED : 0u);
    info.hwndCombo = m_hWnd;
    // A combo without an edit names itself as the item window.
    info.hwndItem = m_hEdit ? m_hEdit : m_hWnd;
    info.hwndList = m_hList;
    return true;
}

// Asks by message, so the window's own procedure fills the record. The answer is FALSE when the
// record's size is not accepted.
BOOL GetComboBoxInfo(HWND hWndCombo, PCOMBOBOXINFO info)
{
    if (!info || !IsWindow(hWndCombo))
        return FALSE;
    return static_cast<BOOL>(SendMessageW(hWndCombo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(info)));
}

// Draws the frame, button and field. The children paint themselves, so with an edit only the
// surroundings are drawn here; the selected item's text is drawn only for a drop-down list.
void CComboBoxControl::Paint(HDC hdc)
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const UINT kind = Kind();
    HGDIOBJ oldFont = SelectObject(hdc, m_font ? m_font : ctl::DefaultFont());
    if (kind == CBS_SIMPLE) {
        FillRect(hdc, &rc, ctl::ControlColor(m_hWnd, hdc, WM_CTLCOLORSTATIC));
        // The edit sits one pixel in: its border, the same line as the list's below.
        RECT f = FieldRect();
        if (f.bottom - f.top >= 2)
            FrameRect(hdc, &f, ctl::SysBrush(COLOR_WINDOWFRAME));
        // This early way out must put the old font back too, as the normal end of the method does.
        SelectObject(hdc, oldFont);
        return;
    }
    const bool enabled = IsWindowEnabled(m_hWnd);
    HBRUSH field = ctl::ControlColor(m_hWnd, hdc, WM_CTLCOLOREDIT);
    FillRect(hdc, &rc, field);
    FrameRect(hdc, &rc, ctl::SysBrush(COLOR_BTNSHADOW));
    // The button.
    RECT b = ButtonRect();
    FillRect(hdc, &b, ctl::SysBrush(COLOR_BTNFACE));
    RECT e = b;
    DrawEdge(hdc, &e, m_bDropped ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // The arrow moves one pixel right and down while the list is open, to go with the sunken edge.
    const int cx = (b.left + b.right) / 2 + (m_bDropped ? 1 : 0), cy = (b.top + b.bottom) / 2 + (m_bDropped ? 1 : 0);
    const POINT tri[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
    ctl::FillGlyph(hdc, tri, 3, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    if (kind == CBS_DROPDOWNLIST) {
        RECT f = FieldRect();
        ctl::Inflate(f, -1, -1);
        const int sel = static_cast<int>(List(LB_GETCURSEL));
        // The field keeps its selection look while its list is down.
        const bool showFocus = m_bFocus;
        if (OwnerDraw()) {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_COMBOBOX;
            dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hWnd));
            // With nothing selected this is -1 as an unsigned number, the usual sign for the
            // parent that there is no item to draw; the item data is then 0.
            dis.itemID = static_cast<UINT>(sel);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = ODS_COMBOBOXEDIT | (showFocus ? ODS_SELECTED | ODS_FOCUS : 0u) | (enabled ? 0u : ODS_DISABLED);
            dis.hwndItem = m_hWnd;
            dis.hDC = hdc;
            dis.rcItem = f;
            dis.itemData = sel >= 0 ? static_cast<ULONG_PTR>(List(LB_GETITEMDATA, static_cast<WPARAM>(sel))) : 0;
            if (HWND parent = GetParent(m_hWnd))
                SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        } else {
            if (showFocus)
                FillRect(hdc, &f, ctl::SysBrush(COLOR_HIGHLIGHT));
            std::wstring text;
            if (sel >= 0) {
                const LRESULT n = List(LB_GETTEXTLEN, static_cast<WPARAM>(sel));
                // An error of -1 from either list request is raised to 0, so the string becomes
                // empty instead of taking a huge size from the cast.
                text.assign(static_cast<size_t>(std::max<LRESULT>(n, 0)) + 1, L'\0');
                text.resize(static_cast<size_t>(std::max<LRESULT>(0, List(LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data())))));
            }
            SetBkMode(hdc, TRANSPARENT);
            if (showFocus)
                SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            RECT t = f;
            t.left += 2;
            DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            if (showFocus)
                DrawFocusRect(hdc, &f);
        }
    }
    SelectObject(hdc, oldFont);
}

// Central dispatcher. The kind is read from the style for each message, and requests that need the
// edit answer with an error or 0 when the combo has none.
LRESULT CComboBoxControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The list reports here that it wants to close; a nonzero wParam means an item was chosen,
    // zero that the list was dismissed.
    if (m_hList && msg == CListBoxControl::CloseUpMessage()) {
        CloseUp(wParam != 0);
        return 0;
    }
    const UINT kind = Kind();
    switch (msg) {
    case WM_NCCREATE: {
        // WS_VSCROLL / WS_HSCROLL of a combo are its list's, not its own.
        const DWORD s = ctl::Style(m_hWnd);
        m_listScroll = s & (WS_VSCROLL | WS_HSCROLL);
        // Taken off before the window is shown, so the combo does not get scroll bars of its own
        // around the field.
        if (m_listScroll)
            SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(s & ~m_listScroll));
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
    case WM_CREATE:
        Create(reinterpret_cast<const CREATESTRUCTW*>(lParam));
        // The window was created with the full height asked for and now shrinks to the field.
        // Create has already stored that height for the list.
        if (kind != CBS_SIMPLE)
            SetWindowPos(m_hWnd, nullptr, 0, 0, reinterpret_cast<const CREATESTRUCTW*>(lParam)->cx, FieldHeight(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Layout();
        return 0;
    case WM_DESTROY:
        if (m_bDropped && GetCapture() == m_hList)
            ReleaseCapture();
        m_bDropped = false;
        // The popup list is not a child of the combo, so it has to be destroyed here; the list of
        // a simple combo goes with its parent.
        if (m_hList && kind != CBS_SIMPLE)
            DestroyWindow(m_hList);
        m_hList = nullptr;
        return 0;
    case WM_WINDOWPOSCHANGING: {
        // A drop-down combo is as tall as its field; the height asked for
        // is the height of field and list together.
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (kind != CBS_SIMPLE && wp && !(wp->flags & SWP_NOSIZE)) {
            // Asking for a height of 200 with a field height of 24 stores 200 for the list and
            // leaves the window 24 high. A request for exactly the field height, as WM_SETFONT and
            // CB_SETITEMHEIGHT make it, changes nothing in m_droppedHeight.
            if (wp->cy != FieldHeight())
                m_droppedHeight = wp->cy;
            wp->cy = FieldHeight();
        }
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
    case WM_SIZE:
        Layout();
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (m_hEdit)
            SendMessageW(m_hEdit, WM_SETFONT, wParam, lParam);
        if (m_hList)
            SendMessageW(m_hList, WM_SETFONT, wParam, lParam);
        // Both children have the new font by now. The window is resized because FieldHeight may
        // follow the font; Layout after it also covers the case where the size stays the same and
        // no WM_SIZE comes.
        if (kind != CBS_SIMPLE) {
            RECT wr;
            GetWindowRect(m_hWnd, &wr);
            SetWindowPos(m_hWnd, nullptr, 0, 0, wr.right - wr.left, FieldHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        Layout();
        if (LOWORD(lParam))
            InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_ENABLE:
        if (m_hEdit)
            EnableWindow(m_hEdit, static_cast<BOOL>(wParam));
        if (m_hList)
            EnableWindow(m_hList, static_cast<BOOL>(wParam));
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    // Paint fills the whole client area itself, so erasing first would only cause flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_GETDLGCODE:
        // While the list is open the combo claims the message itself, so a dialog leaves Enter and
        // Escape to KeyDown.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_bDropped ? DLGC_WANTMESSAGE : 0u);
    case WM_SETFOCUS:
        // The focus is passed on to the edit, and FocusChanged runs when the edit reports
        // EN_SETFOCUS.
        if (m_hEdit) {
            SetFocus(m_hEdit);
            SendMessageW(m_hEdit, EM_SETSEL, 0, -1);
        } else {
            FocusChanged(true, reinterpret_cast<HWND>(wParam));
        }
        return 0;
    case WM_KILLFOCUS:
        // With an edit this is usually just the step from the combo to its own edit, which must
        // not count as losing the focus or close the list.
        if (!m_hEdit)
            FocusChanged(false, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT pt{ctl::XOf(lParam), ctl::YOf(lParam)};
        if (kind == CBS_SIMPLE)
            return 0;
        // Skipped if the edit has the focus already, because setting it again through the combo
        // would select the whole text.
        if (GetFocus() != m_hWnd && GetFocus() != m_hEdit)
            SetFocus(m_hWnd);
        // A drop-down list opens from a click anywhere in it; a combo with an edit opens only from
        // its button.
        if (kind == CBS_DROPDOWNLIST || ctl::PtIn(ButtonRect(), pt)) {
            if (m_bDropped)
                CloseUp(false);
            else
                DropDown();
        }
        return 0;
    }
    case WM_KEYDOWN:
        KeyDown(static_cast<UINT>(wParam), false);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            KeyDown(static_cast<UINT>(wParam), true);
            return 0;
        }
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    case WM_CHAR:
        // Type-ahead in a drop-down list; the edit takes its own characters.
        if (!m_hEdit && wParam >= 0x20)
            SendMessageW(m_hList, WM_CHAR, wParam, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        // Moves one item for each message, whatever the size of the turn. The cast restores the
        // sign: a turn of -120 arrives as 65416 in the unsigned high word.
        if (!m_bDropped)
            SelectByKey(0, static_cast<short>(HIWORD(wParam)) > 0 ? VK_UP : VK_DOWN);
        return 0;
    case WM_COMMAND: {
        const HWND from = reinterpret_cast<HWND>(lParam);
        const int code = HIWORD(wParam);
        // The test for a null sender matters because menu and accelerator commands carry lParam 0,
        // which would match a missing list or edit.
        if (from && from == m_hList) {
            if (code == LBN_SELCHANGE && !m_bDropped) {
                ShowSelection();
                Notify(CBN_SELCHANGE);
            } else if (code == LBN_SELCHANGE && m_bDropped) {
                // Keys in the open list: the field follows, the parent hears now.
                ShowSelection();
                // Moved along because the parent is told on the next line; CloseUp(true) would
                // otherwise find a difference and send CBN_SELCHANGE again for the same item.
                m_selAtDrop = static_cast<int>(List(LB_GETCURSEL));
                Notify(CBN_SELCHANGE);
            } else if (code == LBN_DBLCLK && kind == CBS_SIMPLE) {
                Notify(CBN_DBLCLK);
            }
            return 0;
        }
        if (from && from == m_hEdit) {
            switch (code) {
            case EN_UPDATE: Notify(CBN_EDITUPDATE); break;
            case EN_CHANGE: {
                // The list follows a typed text that names an item exactly.
                const int len = GetWindowTextLengthW(m_hEdit);
                std::wstring text(static_cast<size_t>(len) + 1, L'\0');
                text.resize(static_cast<size_t>(GetWindowTextW(m_hEdit, text.data(), len + 1)));
                const LRESULT found = List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
                // Without a match the selection is cleared: with the items Blue and Red, typing Re
                // gives -1 and Red gives 1. This happens before CBN_EDITCHANGE, so the parent sees
                // the list already in step.
                List(LB_SETCURSEL, static_cast<WPARAM>(found >= 0 ? found : -1));
                Notify(CBN_EDITCHANGE);
                break;
            }
            case EN_SETFOCUS: FocusChanged(true, nullptr); break;
            case EN_KILLFOCUS: FocusChanged(false, nullptr); break;
            default: break;
            }
        }
        return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        // The children's colours are the parent's to choose; the request goes
        // on as it came, naming the child.
        if (HWND parent = GetParent(m_hWnd))
            if (LRESULT r = SendMessageW(parent, msg, wParam, lParam))
                return r;
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    case WM_SETTEXT:
        if (m_hEdit)
            return SendMessageW(m_hEdit, WM_SETTEXT, wParam, lParam);
        {
            // A drop-down list has no free text, so setting its text means selecting the item of
            // that name. An unknown text changes nothing and returns CB_ERR.
            const LRESULT found = List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
            if (found < 0)
                return CB_ERR;
            List(LB_SETCURSEL, static_cast<WPARAM>(found));
            InvalidateRect(m_hWnd, nullptr, FALSE);
            return TRUE;
        }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (m_hEdit)
            return SendMessageW(m_hEdit, msg, wParam, lParam);
        const int sel = static_cast<int>(List(LB_GETCURSEL));
        std::wstring text;
        // The text of a combo without an edit is that of its selected item. With no selection, or
        // owner-drawn items without strings, it is empty and its length 0.
        if (sel >= 0 && (!OwnerDraw() || (ctl::Style(m_hWnd) & CBS_HASSTRINGS))) {
            text.assign(static_cast<size_t>(List(LB_GETTEXTLEN, static_cast<WPARAM>(sel))) + 1, L'\0');
            text.resize(static_cast<size_t>(List(LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()))));
        }
        return msg == WM_GETTEXTLENGTH ? static_cast<LRESULT>(text.size()) : ctl::CopyText(text, wParam, lParam);
    }

    // ---- items, kept by the list ----
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
        return AddItem(msg, wParam, lParam);
    case CB_DIR: {
        const LRESULT r = List(LB_DIR, wParam, lParam);
        return r == LB_ERRSPACE ? CB_ERRSPACE : (r < 0 ? CB_ERR : r);
    }
    case CB_SETMINVISIBLE:
        // The signed reading also refuses values such as -1, which would be huge as an unsigned
        // number. The new minimum is used when the list next opens.
        if (static_cast<INT_PTR>(wParam) <= 0)
            return FALSE;
        m_minVisible = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFF));
        return TRUE;
    case CB_GETMINVISIBLE:
        return m_minVisible;
    case CB_DELETESTRING: {
        const LRESULT r = List(LB_DELETESTRING, wParam, lParam);
        // The deleted item may be the one the field shows.
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return r;
    }
    case CB_RESETCONTENT:
        List(LB_RESETCONTENT);
        if (!m_hEdit)
            InvalidateRect(m_hWnd, nullptr, FALSE);
        return CB_OKAY;
    case CB_GETCOUNT: return List(LB_GETCOUNT);
    case CB_GETLBTEXT: return List(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return List(LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING: return List(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return List(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA: return List(LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA: return List(LB_SETITEMDATA, wParam, lParam);
    case CB_GETTOPINDEX: return List(LB_GETTOPINDEX);
    case CB_SETTOPINDEX: return List(LB_SETTOPINDEX, wParam) == LB_ERR ? CB_ERR : CB_OKAY;
    case CB_INITSTORAGE: return List(LB_INITSTORAGE, wParam, lParam);
    case CB_GETHORIZONTALEXTENT: return List(LB_GETHORIZONTALEXTENT);
    case CB_SETHORIZONTALEXTENT: return List(LB_SETHORIZONTALEXTENT, wParam);
    case CB_SETITEMHEIGHT:
        // Index -1 means the field itself. The content height given must be 1 to 255: 16 makes the
        // field 22 high and is read back as 16.
        if (static_cast<int>(static_cast<INT_PTR>(wParam)) == -1) {
            if (lParam <= 0 || lParam > 255)
                return CB_ERR;
            m_fieldHeight = static_cast<int>(lParam) + 6;
            if (kind != CBS_SIMPLE) {
                RECT wr;
                GetWindowRect(m_hWnd, &wr);
                SetWindowPos(m_hWnd, nullptr, 0, 0, wr.right - wr.left, FieldHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            Layout();
            return CB_OKAY;
        }
        return List(LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
        // A field sized by the font answers with its height less the same 6, so a font 16 high
        // gives 24 - 6 = 18.
        if (static_cast<int>(static_cast<INT_PTR>(wParam)) == -1)
            return FieldHeight() - 6;
        return List(LB_GETITEMHEIGHT, wParam);

    // ---- selection ----
    case CB_GETCURSEL: return List(LB_GETCURSEL);
    case CB_SETCURSEL: {
        // Read as an int so that -1 is recognised whether or not the caller extended it to the
        // full width of WPARAM.
        const int i = static_cast<int>(static_cast<INT_PTR>(wParam));
        const LRESULT r = List(LB_SETCURSEL, static_cast<WPARAM>(i));
        // Clearing with -1 makes the list answer LB_ERR although it did what was asked, so the
        // field must be refreshed in that case as well. The parent gets no CBN_SELCHANGE for a
        // selection set by message.
        if (i == -1 || r != LB_ERR)
            ShowSelection();
        return r == LB_ERR ? CB_ERR : r;
    }
    case CB_SELECTSTRING: {
        const LRESULT r = List(LB_SELECTSTRING, wParam, lParam);
        if (r != LB_ERR)
            ShowSelection();
        return r == LB_ERR ? CB_ERR : r;
    }

    // ---- the drop-down ----
    case CB_SHOWDROPDOWN:
        // Hiding the list this way keeps its current selection, as a choice does. Asking for the
        // state the list is already in has no effect.
        if (wParam)
            DropDown();
        else
            CloseUp(true);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_bDropped;
    case CB_GETDROPPEDCONTROLRECT:
        if (!lParam)
            return CB_ERR;
        if (kind == CBS_SIMPLE) {
            GetWindowRect(m_hList, reinterpret_cast<RECT*>(lParam));
        } else {
            // The field and the list as the height asked at creation makes them.
            RECT wr;
            GetWindowRect(m_hWnd, &wr);
            // Screen coordinates, starting at the top of the field. This is the room set aside for
            // field and list, not the size of the open list, which DroppedRect may cut to whole
            // items or turn upwards.
            wr.right = wr.left + std::max(static_cast<int>(wr.right - wr.left), m_droppedWidth);
            wr.bottom = wr.top + std::max(m_droppedHeight, FieldHeight());
            *reinterpret_cast<RECT*>(lParam) = wr;
        }
        return TRUE;
    case CB_SETDROPPEDWIDTH: {
        m_droppedWidth = static_cast<int>(wParam);
        RECT wr;
        GetWindowRect(m_hWnd, &wr);
        // The width in force, not the one passed in: 100 on a combo 150 wide returns 150. The 100
        // stays stored and counts again if the combo becomes narrower than that.
        return std::max(static_cast<int>(wr.right - wr.left), m_droppedWidth);
    }
    case CB_GETDROPPEDWIDTH: {
        RECT wr;
        GetWindowRect(m_hWnd, &wr);
        return std::max(static_cast<int>(wr.right - wr.left), m_droppedWidth);
    }
    case CB_SETEXTENDEDUI:
        m_bExtendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return m_bExtendedUI;

    // ---- the edit ----
    case CB_GETEDITSEL:
        if (!m_hEdit)
            return CB_ERR;
        return SendMessageW(m_hEdit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL:
        if (!m_hEdit)
            return CB_ERR;
        // Start and end arrive as two 16-bit halves and are sign-extended, so 0xFFFF becomes the
        // -1 that EM_SETSEL understands: a start of 0 with an end of -1 selects the whole text.
        SendMessageW(m_hEdit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))), static_cast<short>(HIWORD(lParam)));
        return TRUE;
    case CB_LIMITTEXT:
        if (!m_hEdit)
            return CB_ERR;
        SendMessageW(m_hEdit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        // The clipboard commands act on the field; a list without an edit has none.
        return m_hEdit ? SendMessageW(m_hEdit, msg, wParam, lParam) : 0;
    case CB_GETCOMBOBOXINFO: {
        auto* info = reinterpret_cast<COMBOBOXINFO*>(lParam);
        return info && FillInfo(*info);
    }
    case CB_SETLOCALE: {
        const LCID old = m_locale;
        m_locale = static_cast<LCID>(wParam);
        return old;
    }
    case CB_GETLOCALE:
        return m_locale;
    default:
        return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    }
}
