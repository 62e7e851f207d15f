/*
 * Turns four edit windows into one address field. Handle answers the messages of the control
 * itself: it creates and subclasses the edits, lays them out, and reads or writes the whole
 * address. FieldProc catches what reaches an edit and hands it to HandleField, which filters keys,
 * moves the focus and passes the rest to m_editProc through CallField. The text in the edits is
 * the only copy of the address; m_fields adds each field's range and its bDirty mark. EN_CHANGE or
 * a dotted paste sets that mark and Commit uses it up, while m_bSetting holds it back when the
 * whole address is written.
 */
#include "IPAddressControl.h"

#include "ControlSupport.h"
#include "EditControl.h"
#include "ShellApi.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr int kMaxDigits = 3;
// A pasted address is at most "255.255.255.255" with some blanks around it;
// anything longer is refused before it is looked at.
constexpr size_t kMaxPaste = 64;

bool AllDigits(const std::wstring& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

std::wstring Trim(const std::wstring& s)
{
    const size_t a = s.find_first_not_of(L" \t\r\n");
    if (a == std::wstring::npos)
        return {};
    const size_t b = s.find_last_not_of(L" \t\r\n");
    return s.substr(a, b - a + 1);
}

} // namespace

bool CIPAddressControl::Register()
{
    return ctl::RegisterControlClass(kClassName, &CIPAddressControl::WndProc, CS_DBLCLKS, IDC_IBEAM, 0);
}

LRESULT CALLBACK CIPAddressControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CIPAddressControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CIPAddressControl(h); },
        [](CIPAddressControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

// Text that is too long or not all digits counts as 255. Three digits at most reach stoi, so it
// cannot overflow, but the result may still pass a byte: "999" gives 999, and callers clamp it.
int CIPAddressControl::FieldValue(const std::wstring& text)
{
    if (!AllDigits(text) || text.size() > kMaxDigits)
        return text.empty() ? -1 : 255;
    return std::stoi(text);
}

// The extra test of hwndField keeps a null handle from matching a field whose window has not been
// created yet.
int CIPAddressControl::IndexOf(HWND hwndField) const
{
    for (int i = 0; i < kFields; ++i)
        if (m_fields[static_cast<size_t>(i)].hwnd == hwndField && hwndField)
            return i;
    return -1;
}

std::wstring CIPAddressControl::Text(int index) const
{
    wchar_t buf[16] = {};
    GetWindowTextW(m_fields[static_cast<size_t>(index)].hwnd, buf, 16);
    return buf;
}

// Writing only when the text differs avoids an EN_CHANGE, and with it a bDirty mark, for a field
// that already shows the value.
void CIPAddressControl::SetText(int index, const std::wstring& text)
{
    if (Text(index) != text)
        SetWindowTextW(m_fields[static_cast<size_t>(index)].hwnd, text.c_str());
}

void CIPAddressControl::Layout()
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const ctl::FONTINFO fi = ctl::MeasureFont(m_font ? m_font : ctl::DefaultFont());
    const int dot = std::max(4, ctl::TextWidth(m_font ? m_font : ctl::DefaultFont(), L".", 1) + 2);
    const int width = std::max(0, static_cast<int>(rc.right - rc.left) - (kFields - 1) * dot);
    const int height = std::min<int>(fi.height + 2, rc.bottom - rc.top);
    const int y = std::max(0, static_cast<int>(rc.bottom - rc.top - height) / 2);
    for (int i = 0; i < kFields; ++i) {
        // Both edges come from the same formula, so rounding leaves no gap and the last field ends
        // at the right edge. With 90 pixels for the fields and a dot of 4, the widths are 22, 23,
        // 22 and 23, starting at 0, 26, 53 and 79.
        const int x0 = i * width / kFields + i * dot;
        const int x1 = (i + 1) * width / kFields + i * dot;
        SetWindowPos(m_fields[static_cast<size_t>(i)].hwnd, nullptr, x0, y, x1 - x0, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CIPAddressControl::FocusField(int index, Place place)
{
    if (index < 0 || index >= kFields)
        return;
    HWND h = m_fields[static_cast<size_t>(index)].hwnd;
    if (GetFocus() != h)
        SetFocus(h);
    switch (place) {
    case Place::SelectAll: SendMessageW(h, EM_SETSEL, 0, -1); break;
    case Place::Start: SendMessageW(h, EM_SETSEL, 0, 0); break;
    // A position one past the longest text puts the caret at the end, whatever length the field
    // has.
    case Place::End: SendMessageW(h, EM_SETSEL, kMaxDigits + 1, kMaxDigits + 1); break;
    }
}

// Works in two steps: a dirty field is first reported with the value as typed, then the answer is
// clamped and written back. With a range of 10 to 50 and "7" typed, the parent sees iValue 7 and
// the field ends up showing 10.
void CIPAddressControl::Commit(int index)
{
    FIELD& f = m_fields[static_cast<size_t>(index)];
    int value = FieldValue(Text(index));
    if (f.bDirty) {
        // Cleared before the parent is called, so a nested Commit of this field does not report
        // the same change again.
        f.bDirty = false;
        NMIPADDRESS nm{};
        nm.hdr.hwndFrom = m_hWnd;
        nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd));
        nm.hdr.code = IPN_FIELDCHANGED;
        nm.iField = index;
        nm.iValue = value;
        if (HWND parent = GetParent(m_hWnd))
            SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
        // The parent may have replaced iValue. Its value goes through the same clamp as a typed
        // one, and a negative one leaves the text as it stands.
        value = nm.iValue;
    }
    if (value < 0)
        return;
    value = std::clamp(value, static_cast<int>(f.low), static_cast<int>(f.high));
    // Rewriting from the number also drops leading zeros: "007" becomes "7".
    SetText(index, std::to_wstring(value));
    f.bDirty = false; // our own correction is not the user's change
}

// A paste takes a whole dotted address, or digits that fit the field; any
// other text is refused with a beep and the field keeps its value.
void CIPAddressControl::Paste(int index)
{
    // One character past the longest to tell that it is too long.
    const std::wstring text = Trim(ctl::ClipboardText(m_hWnd, kMaxPaste + 1));
    if (text.empty())
        return;
    bool bOk = text.size() <= kMaxPaste;
    std::array<std::wstring, kFields> parts;
    int count = 0;
    if (bOk && text.find(L'.') != std::wstring::npos) {
        size_t start = 0;
        for (;;) {
            const size_t dot = text.find(L'.', start);
            // This test comes before the store because parts has only kFields slots. For
            // "1.2.3.4.5" the fifth pass finds count at 4 and refuses the text.
            if (count == kFields) {
                bOk = false;
                break;
            }
            parts[static_cast<size_t>(count++)] = text.substr(start, dot == std::wstring::npos ? std::wstring::npos : dot - start);
            if (dot == std::wstring::npos)
                break;
            start = dot + 1;
        }
        // The parts must fill the fields from this one to the last: four when pasting into field
        // 0, two when pasting into field 2. An empty part, as in "1..2.3", then fails AllDigits.
        bOk = bOk && count == kFields - index;
        for (int i = 0; bOk && i < count; ++i)
            bOk = AllDigits(parts[static_cast<size_t>(i)]) && parts[static_cast<size_t>(i)].size() <= kMaxDigits;
        if (bOk) {
            for (int i = 0; i < count; ++i) {
                SetText(index + i, parts[static_cast<size_t>(i)]);
                // Set by hand, since SetText sends no EN_CHANGE when the text is already the same.
                // Commit thus reports each pasted field to the parent.
                m_fields[static_cast<size_t>(index + i)].bDirty = true;
                Commit(index + i);
            }
            FocusField(kFields - 1, Place::End);
            return;
        }
    } else if (bOk) {
        HWND h = m_fields[static_cast<size_t>(index)].hwnd;
        DWORD s = 0, e = 0;
        SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        const std::wstring old = Text(index);
        // Counts the characters that survive the paste. With "192" and the "92" selected, kept is
        // 1, so up to two digits fit.
        const size_t kept = old.size() - std::min<size_t>(old.size(), e - s);
        bOk = AllDigits(text) && kept + text.size() <= kMaxDigits;
        if (bOk) {
            SendMessageW(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
            return;
        }
    }
    MessageBeep(MB_OK);
}

// Calls the edit's former procedure directly. Sending the message to the window instead would come
// back through FieldProc and HandleField.
LRESULT CIPAddressControl::CallField(int index, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(m_editProc, m_fields[static_cast<size_t>(index)].hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK CIPAddressControl::FieldProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = ctl::State<CIPAddressControl>(GetParent(hWnd));
    const int index = self ? self->IndexOf(hWnd) : -1;
    // Without a control state or a matching field there is no saved procedure to use, so the
    // message goes to the edit class's own one.
    if (index < 0)
        return CallWindowProcW(&CEditControl::WndProc, hWnd, msg, wParam, lParam);
    return self->HandleField(index, msg, wParam, lParam);
}

LRESULT CIPAddressControl::HandleField(int index, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // This early way out also serves the EM_GETSEL and text queries made below: they re-enter this
    // method for the same window and would recurse without end if they got past this line.
    if (msg != WM_CHAR && msg != WM_KEYDOWN && msg != WM_PASTE && msg != WM_KILLFOCUS)
        return CallField(index, msg, wParam, lParam);
    HWND h = m_fields[static_cast<size_t>(index)].hwnd;
    DWORD s = 0, e = 0;
    SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    const std::wstring text = Text(index);
    switch (msg) {
    case WM_CHAR: {
        const wchar_t ch = static_cast<wchar_t>(wParam);
        if (ch >= L'0' && ch <= L'9') {
            if (s == e && text.size() >= kMaxDigits) {
                // A full field: the digit starts the next one.
                if (index + 1 < kFields && s == text.size()) {
                    FocusField(index + 1, Place::SelectAll);
                    // The next field was just selected as a whole, so the digit replaces its old
                    // text instead of meeting a full field again.
                    SendMessageW(m_fields[static_cast<size_t>(index + 1)].hwnd, WM_CHAR, wParam, lParam);
                } else {
                    MessageBeep(MB_OK);
                }
                return 0;
            }
            const LRESULT r = CallField(index, msg, wParam, lParam);
            DWORD s2 = 0, e2 = 0;
            SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s2), reinterpret_cast<LPARAM>(&e2));
            // The third digit typed at the end moves on at once. A digit put into the middle of
            // the text leaves the caret short of kMaxDigits, and the focus stays.
            if (Text(index).size() >= kMaxDigits && s2 == e2 && s2 >= kMaxDigits && index + 1 < kFields)
                FocusField(index + 1, Place::SelectAll);
            return r;
        }
        if (ch == L'.' || ch == L' ') {
            // Needs a caret behind some text. After "192" the focus has already moved on, so a '.'
            // typed next finds the new field empty or fully selected and is swallowed rather than
            // skipping a field.
            if (!text.empty() && s == e && s > 0 && index + 1 < kFields)
                FocusField(index + 1, Place::SelectAll);
            return 0;
        }
        if (ch == 8) {
            if (s == 0 && e == 0 && index > 0) {
                // Only the caret moves; the character before it in the previous field is kept
                // until the next Backspace.
                FocusField(index - 1, Place::End);
                return 0;
            }
            return CallField(index, msg, wParam, lParam);
        }
        if (ch == 22) { // Ctrl+V
            Paste(index);
            return 0;
        }
        if (ch < 0x20)
            return CallField(index, msg, wParam, lParam); // Ctrl+A, C, X, Z
        MessageBeep(MB_OK);
        return 0;
    }
    case WM_KEYDOWN:
        // With Shift held the key goes to the edit, so extending a selection never leaves the
        // field.
        if (wParam == VK_LEFT && s == 0 && e == 0 && index > 0 && !ctl::KeyIsDown(VK_SHIFT)) {
            FocusField(index - 1, Place::End);
            return 0;
        }
        if (wParam == VK_RIGHT && s == e && s == text.size() && index + 1 < kFields && !ctl::KeyIsDown(VK_SHIFT)) {
            FocusField(index + 1, Place::Start);
            return 0;
        }
        break;
    case WM_PASTE:
        Paste(index);
        return 0;
    case WM_KILLFOCUS: {
        // The edit handles the loss of focus first, and Commit then reports and corrects the text.
        const LRESULT r = CallField(index, msg, wParam, lParam);
        if (IsWindow(m_hWnd))
            Commit(index);
        return r;
    }
    default:
        break;
    }
    return CallField(index, msg, wParam, lParam);
}

void CIPAddressControl::Paint(HDC hdc)
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    const bool bEnabled = IsWindowEnabled(m_hWnd) != FALSE;
    FillRect(hdc, &rc, ctl::SysBrush(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(hdc, m_font ? m_font : ctl::DefaultFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    for (int i = 0; i + 1 < kFields; ++i) {
        RECT a, b;
        GetWindowRect(m_fields[static_cast<size_t>(i)].hwnd, &a);
        GetWindowRect(m_fields[static_cast<size_t>(i + 1)].hwnd, &b);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&a), 2);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&b), 2);
        // A period on the fields' baseline: its line starts where the left field's text does.
        const LRESULT at = SendMessageW(m_fields[static_cast<size_t>(i)].hwnd, EM_POSFROMCHAR, 0, 0);
        // EM_POSFROMCHAR packs two signed 16-bit coordinates, so the high word is cast to short
        // before it is added. The answer -1 means no position, and the field's top edge serves
        // instead.
        const int top = at == -1 ? a.top : a.top + static_cast<short>(HIWORD(at));
        RECT dot{a.right, top, b.left, std::max<LONG>(top, a.bottom)};
        DrawTextW(hdc, L".", 1, &dot, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(hdc, old);
}

LRESULT CIPAddressControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: {
        // WS_DISABLED is handed down so that a control created disabled gets disabled fields;
        // later changes arrive through WM_ENABLE.
        const DWORD style = WS_CHILD | WS_VISIBLE | ES_CENTER | (ctl::Style(m_hWnd) & WS_DISABLED);
        for (int i = 0; i < kFields; ++i) {
            HWND f = CreateWindowExW(0, L"Edit", L"", style, 0, 0, 10, 10, m_hWnd, nullptr, nullptr, nullptr);
            if (!f)
                return -1;
            // Stored before the procedure is replaced, because FieldProc finds the field by this
            // handle.
            m_fields[static_cast<size_t>(i)].hwnd = f;
            SendMessageW(f, EM_LIMITTEXT, kMaxDigits, 0);
            m_editProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(f, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CIPAddressControl::FieldProc)));
        }
        Layout();
        return 0;
    }
    case WM_SIZE:
        Layout();
        return 0;
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        for (const FIELD& f : m_fields)
            SendMessageW(f.hwnd, WM_SETFONT, wParam, lParam);
        Layout();
        if (LOWORD(lParam))
            InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_ENABLE:
        for (const FIELD& f : m_fields)
            EnableWindow(f.hwnd, static_cast<BOOL>(wParam));
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN: {
        // The control itself never keeps the focus: the first empty field
        // takes it, else the first.
        int target = 0;
        for (int i = 0; i < kFields; ++i)
            if (Text(i).empty()) {
                target = i;
                break;
            }
        FocusField(target, Place::SelectAll);
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_COMMAND: {
        const int index = IndexOf(reinterpret_cast<HWND>(lParam));
        if (index < 0)
            return 0;
        const int code = HIWORD(wParam);
        // During a write of the whole address m_bSetting blocks both the dirty mark and the
        // notice, so the parent hears one EN_CHANGE instead of up to four.
        if (code == EN_CHANGE && !m_bSetting) {
            m_fields[static_cast<size_t>(index)].bDirty = true;
            ctl::NotifyParent(m_hWnd, EN_CHANGE);
        }
        return 0;
    }
    case IPM_CLEARADDRESS:
        m_bSetting = true;
        for (int i = 0; i < kFields; ++i)
            SetText(i, L"");
        m_bSetting = false;
        ctl::NotifyParent(m_hWnd, EN_CHANGE);
        return 0;
    case IPM_SETADDRESS: {
        const DWORD a = static_cast<DWORD>(lParam);
        // The first field is the highest byte: 0xC0A80001 fills the fields with 192, 168, 0 and 1.
        // Each is then clamped to its field's range.
        const BYTE bytes[kFields] = {static_cast<BYTE>(FIRST_IPADDRESS(a)), static_cast<BYTE>(SECOND_IPADDRESS(a)),
                                     static_cast<BYTE>(THIRD_IPADDRESS(a)), static_cast<BYTE>(FOURTH_IPADDRESS(a))};
        m_bSetting = true;
        for (int i = 0; i < kFields; ++i) {
            const FIELD& f = m_fields[static_cast<size_t>(i)];
            SetText(i, std::to_wstring(std::clamp(bytes[i], f.low, f.high)));
        }
        m_bSetting = false;
        ctl::NotifyParent(m_hWnd, EN_CHANGE);
        return TRUE;
    }
    case IPM_GETADDRESS: {
        DWORD a = 0;
        int filled = 0;
        for (int i = 0; i < kFields; ++i) {
            const int v = FieldValue(Text(i));
            if (v >= 0)
                ++filled;
            // An empty field adds a zero byte but is not counted. Fields 10, empty, 0 and 5 give
            // 0x0A000005 and the answer 3.
            a = (a << 8) | static_cast<DWORD>(std::clamp(v, 0, 255));
        }
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = a;
        return filled;
    }
    case IPM_SETRANGE: {
        if (wParam >= static_cast<WPARAM>(kFields))
            return FALSE;
        // The low word carries the range, lower bound in its low byte: 0x320A means 10 to 50. A
        // reversed range is refused and the old one stays.
        const BYTE low = LOBYTE(LOWORD(lParam)), high = HIBYTE(LOWORD(lParam));
        if (low > high)
            return FALSE;
        FIELD& f = m_fields[wParam];
        f.low = low;
        f.high = high;
        const int v = FieldValue(Text(static_cast<int>(wParam)));
        // A value already in the field is pulled into the new range at once; an empty field stays
        // empty.
        if (v >= 0 && (v < low || v > high))
            SetText(static_cast<int>(wParam), std::to_wstring(std::clamp<int>(v, low, high)));
        return TRUE;
    }
    case IPM_SETFOCUS:
        FocusField(wParam < static_cast<WPARAM>(kFields) ? static_cast<int>(wParam) : 0, Place::SelectAll);
        return 0;
    case IPM_ISBLANK:
        for (int i = 0; i < kFields; ++i)
            if (!Text(i).empty())
                return FALSE;
        return TRUE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_hWnd, msg, wParam, lParam);
}
