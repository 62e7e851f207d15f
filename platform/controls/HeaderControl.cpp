/*
 * Runs a column header window: it answers the HDM_ messages, paints the items and an optional
 * filter row, and turns mouse input into column sizing, reordering and clicks. Messages enter
 * through WndProc and reach Handle, which reads and changes the items in m_model and passes
 * painting and mouse work on to helpers. One mouse gesture runs at a time: LButtonDown starts it,
 * MouseMove advances it, and LButtonUp, EndTrack or a loss of capture ends it, with m_gesture and
 * m_item as the shared state. The parent hears of nearly every step through WM_NOTIFY and can
 * often refuse it. Its handler runs before the send returns and may change the items, so they are
 * looked up again by index afterwards.
 */
#include "HeaderControl.h"

#include "ControlSupport.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kPadX = 6;
// Used twice and must agree: RowHeight adds it above and below the tallest content, and PaintItem
// takes the same amount off again before it places that content.
constexpr int kPadY = 3;
constexpr int kArrow = 8; // sort arrow's width

} // namespace

bool CHeaderControl::Register()
{
    // Windows sends WM_LBUTTONDBLCLK only to classes with CS_DBLCLKS, and the divider and item
    // double clicks depend on it. The two redraw styles repaint the whole header when its size
    // changes.
    return ctl::RegisterControlClass(kClassName, &CHeaderControl::WndProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW,
                                     COLOR_BTNFACE + 1);
}

LRESULT CALLBACK CHeaderControl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ctl::RunControlProc<CHeaderControl>(
        hWnd, msg, wParam, lParam, [](HWND h) { return new CHeaderControl(h); },
        [](CHeaderControl* self, UINT m, WPARAM w, LPARAM l) { return self->Handle(m, w, l); });
}

// The row fits the tallest of the font, the images and, if the style asks for them, the check
// boxes, plus padding. With a 13 pixel font and 16 pixel images and no check boxes that is 16 + 2
// * 3 = 22.
int CHeaderControl::RowHeight() const
{
    int h = ctl::MeasureFont(m_font ? m_font : ctl::DefaultFont()).height;
    int cx = 0, cy = 0;
    if (m_images && ImageList_GetIconSize(m_images, &cx, &cy))
        h = std::max(h, cy);
    if (ctl::Style(m_hWnd) & HDS_CHECKBOXES)
        h = std::max(h, CHeaderModel::kCheckBox);
    return h + 2 * kPadY;
}

int CHeaderControl::Height() const
{
    if (ctl::Style(m_hWnd) & HDS_HIDDEN)
        return 0;
    // The filter row is as high as the header row, so a row height of 22 gives 44 with a filter
    // bar. FilterTop relies on this split.
    return RowHeight() * ((ctl::Style(m_hWnd) & HDS_FILTERBAR) ? 2 : 1);
}

// The y where the filter row begins, counted up from the bottom of the client area. Without a
// filter bar it is the bottom itself, so callers can use it as the lower edge of the header row in
// both cases.
int CHeaderControl::FilterTop() const
{
    RECT rc;
    GetClientRect(m_hWnd, &rc);
    return (ctl::Style(m_hWnd) & HDS_FILTERBAR) ? rc.bottom - RowHeight() : rc.bottom;
}

// Returns the parent's answer, or 0 without a parent, which the callers that ask for permission
// read as consent. pItem points at the caller's own structure, so what the parent writes there is
// seen by the caller afterwards.
LRESULT CHeaderControl::Notify(UINT code, int item, int button, HDITEMW* pItem)
{
    NMHEADERW nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd));
    nm.hdr.code = code;
    nm.iItem = item;
    nm.iButton = button;
    nm.pitem = pItem;
    HWND parent = GetParent(m_hWnd);
    return parent ? SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

// Returns the text by value, so the result stays good whatever happens to the items later. A
// callback item asks the parent each time, until the parent answers with HDI_DI_SETITEM; an index
// with no item gives an empty string.
std::wstring CHeaderControl::ItemText(int i)
{
    CHeaderModel::Item* it = m_model.At(i);
    if (!it)
        return std::wstring();
    if (!it->textCallback)
        return it->text;
    std::vector<wchar_t> buffer(1024, 0);
    NMHDDISPINFOW di{};
    di.hdr.hwndFrom = m_hWnd;
    di.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd));
    di.hdr.code = HDN_GETDISPINFOW;
    di.iItem = i;
    di.mask = HDI_TEXT;
    di.pszText = buffer.data();
    di.cchTextMax = static_cast<int>(buffer.size());
    di.iImage = it->image;
    di.lParam = it->param;
    if (HWND parent = GetParent(m_hWnd))
        SendMessageW(parent, WM_NOTIFY, di.hdr.idFrom, reinterpret_cast<LPARAM>(&di));
    // The owner may fill our buffer or point at its own text; either way
    // read no further than it can hold or the answer's terminator.
    std::wstring text;
    if (di.pszText == buffer.data()) {
        // The parent may have filled all 1024 characters without a terminator; this one bounds the
        // read that follows.
        buffer.back() = 0;
        text = buffer.data();
    } else if (di.pszText && di.pszText != LPSTR_TEXTCALLBACKW) {
        text.assign(di.pszText, wcsnlen(di.pszText, 1u << 20));
    }
    it = m_model.At(i); // the owner may have changed the items meanwhile
    // HDI_DI_SETITEM asks the header to keep the answer: the item becomes an ordinary text item
    // and later calls return the stored text without a notification.
    if (it && (di.mask & HDI_DI_SETITEM) && it->textCallback) {
        it->text = text;
        it->textCallback = false;
    }
    return text;
}

// The common path for changes the parent may refuse, by mouse or by HDM_SETITEMW. The same
// structure goes to HDN_ITEMCHANGINGW and then into the model, so a value the parent adjusts in it
// is the one stored. False means refused or not stored, and then no HDN_ITEMCHANGEDW is sent.
bool CHeaderControl::SetItemFromUser(int i, HDITEMW& item)
{
    if (Notify(HDN_ITEMCHANGINGW, i, 0, &item))
        return false;
    // The handler of the notification may have destroyed the window, so this is checked before
    // anything is stored.
    if (!IsWindow(m_hWnd) || !m_model.Set(i, item))
        return false;
    InvalidateRect(m_hWnd, nullptr, TRUE);
    Notify(HDN_ITEMCHANGEDW, i, 0, &item);
    return true;
}

// Sends one NM_CUSTOMDRAW stage and returns the parent's CDRF_ flags, or 0 without a parent, which
// means default drawing.
LRESULT CHeaderControl::CustomDraw(HDC hdc, DWORD stage, int item, const RECT& rc, LPARAM param)
{
    NMCUSTOMDRAW cd{};
    cd.hdr.hwndFrom = m_hWnd;
    cd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd));
    cd.hdr.code = NM_CUSTOMDRAW;
    cd.dwDrawStage = stage;
    cd.hdc = hdc;
    cd.rc = rc;
    cd.dwItemSpec = static_cast<DWORD_PTR>(item);
    cd.lItemlParam = param;
    // The stages for the whole control pass item -1, and m_item and m_hot are also -1 when there
    // is none. Without the test for item >= 0 those stages could be reported as hot.
    if (item >= 0 && item == m_item && m_gesture == Gesture::Pressing && m_inside)
        cd.uItemState |= CDIS_SELECTED;
    if (item >= 0 && item == m_hot)
        cd.uItemState |= CDIS_HOT;
    HWND parent = GetParent(m_hWnd);
    return parent ? SendMessageW(parent, WM_NOTIFY, cd.hdr.idFrom, reinterpret_cast<LPARAM>(&cd)) : 0;
}

// Draws one item in its full column rectangle: the header part above FilterTop, then the filter
// field and its button below. In the header part the check box and the image are placed first and
// each shortens inner, and the text gets what is left.
void CHeaderControl::PaintItem(HDC hdc, int i, const RECT& full)
{
    // Asked first: the owner's answer may change the items.
    const std::wstring text = m_model.At(i) && !(m_model.At(i)->fmt & HDF_OWNERDRAW) ? ItemText(i) : std::wstring();
    // ItemText may have run the parent's handler, so the item can be gone by now. The reference
    // below is taken only after this test.
    if (!m_model.At(i))
        return;
    const CHeaderModel::Item& it = *m_model.At(i);
    RECT rc = full;
    rc.bottom = std::min(rc.bottom, FilterTop());
    const bool pressed = i == m_item && m_gesture == Gesture::Pressing && m_inside;
    FillRect(hdc, &rc, ctl::SysBrush(COLOR_BTNFACE));
    if (it.fmt & HDF_OWNERDRAW) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_HEADER;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hWnd));
        dis.itemID = static_cast<UINT>(i);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = pressed ? ODS_SELECTED : 0;
        dis.hwndItem = m_hWnd;
        dis.hDC = hdc;
        dis.rcItem = rc;
        dis.itemData = static_cast<ULONG_PTR>(it.param);
        SendMessageW(GetParent(m_hWnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    } else {
        RECT inner = rc;
        ctl::Inflate(inner, -kPadX, -kPadY);
        // The contents move one pixel right and down with the sunken edge, which makes the item
        // look pushed in.
        if (pressed)
            ctl::Offset(inner, 1, 1);
        if ((ctl::Style(m_hWnd) & HDS_CHECKBOXES) && (it.fmt & HDF_CHECKBOX)) {
            const int top = inner.top + (inner.bottom - inner.top - CHeaderModel::kCheckBox) / 2;
            RECT box{rc.left + 4, top, rc.left + 4 + CHeaderModel::kCheckBox, top + CHeaderModel::kCheckBox};
            DrawFrameControl(hdc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | ((it.fmt & HDF_CHECKED) ? DFCS_CHECKED : 0u));
            inner.left = box.right + 4;
        }
        int cx = 0, cy = 0;
        if (m_images && (it.fmt & HDF_IMAGE) && it.image >= 0 && ImageList_GetIconSize(m_images, &cx, &cy)) {
            const int y = inner.top + (inner.bottom - inner.top - cy) / 2;
            if (it.fmt & HDF_BITMAP_ON_RIGHT) {
                ImageList_Draw(m_images, it.image, hdc, inner.right - cx, y, ILD_TRANSPARENT);
                inner.right -= cx + m_bitmapMargin;
            } else {
                ImageList_Draw(m_images, it.image, hdc, inner.left, y, ILD_TRANSPARENT);
                inner.left += cx + m_bitmapMargin;
            }
        }
        const bool sorted = (it.fmt & (HDF_SORTUP | HDF_SORTDOWN)) != 0;
        // Keeps the text clear of the arrow. In a column that ends at x = 100 inner ends at 94 and
        // now at 80, while the arrow is drawn from 86 to 94, which leaves a gap of 6.
        if (sorted)
            inner.right -= kArrow + kPadX;
        if (inner.right > inner.left && !text.empty()) {
            UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
            if ((it.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
                fmt |= DT_RIGHT;
            else if ((it.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
                fmt |= DT_CENTER;
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
            DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &inner, fmt);
        }
        // The arrow needs its own 8 pixels and the padding on both sides, so a column of 20 pixels
        // or less shows none.
        if (sorted && rc.right - rc.left > kArrow + 2 * kPadX) {
            const int ax = rc.right - kPadX - kArrow;
            const int ay = (rc.top + rc.bottom) / 2;
            const bool up = (it.fmt & HDF_SORTUP) != 0;
            // A triangle 8 pixels wide and 4 high around the middle of the row: for HDF_SORTUP the
            // base lies at ay + 2 and the tip at ay - 2, otherwise the other way round.
            POINT pts[3] = {{ax, up ? ay + 2 : ay - 2}, {ax + kArrow, up ? ay + 2 : ay - 2}, {ax + kArrow / 2, up ? ay - 2 : ay + 2}};
            ctl::FillGlyph(hdc, pts, 3, COLOR_BTNSHADOW);
        }
    }
    RECT edge = rc;
    DrawEdge(hdc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT);
    if (ctl::Style(m_hWnd) & HDS_FILTERBAR) {
        RECT f{full.left, FilterTop(), full.right, full.bottom};
        FillRect(hdc, &f, ctl::SysBrush(COLOR_BTNFACE));
        // These insets must match FilterField, which places the editor over this field. The 14
        // pixels on the right make room for the button drawn below.
        RECT field{f.left + 2, f.top + 2, f.right - 14, f.bottom - 2};
        if (field.right > field.left) {
            FillRect(hdc, &field, ctl::SysBrush(COLOR_WINDOW));
            DrawEdge(hdc, &field, EDGE_SUNKEN, BF_RECT);
            RECT tr = field;
            ctl::Inflate(tr, -3, -2);
            // The flag for no value is tested first: an item can still hold an old number or text
            // while its filter counts as empty.
            const std::wstring shown = (it.type & HDFT_HASNOVALUE) ? std::wstring()
                                       : (it.type & 0x7FFFu) == HDFT_ISNUMBER ? std::to_wstring(it.filterNumber)
                                                                             : it.filter;
            SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
            DrawTextW(hdc, shown.c_str(), static_cast<int>(shown.size()), &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        RECT button{f.right - 13, f.top + 2, f.right - 1, f.bottom - 2};
        // A column of 13 pixels or less has no room for the button, whose left edge would fall on
        // or before the column's own.
        if (button.left > f.left)
            DrawEdge(hdc, &button, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

// Draws the items in display order, then the empty space to their right, then the drop bar on top.
// The answer to CDDS_PREPAINT decides which of the later custom draw stages are sent in this pass.
void CHeaderControl::Paint(HDC hdc)
{
    RECT client;
    GetClientRect(m_hWnd, &client);
    const int h = client.bottom;
    m_cdFlags = static_cast<DWORD>(CustomDraw(hdc, CDDS_PREPAINT, -1, client, 0));
    HFONT old = static_cast<HFONT>(SelectObject(hdc, m_font ? m_font : ctl::DefaultFont()));
    int right = 0;
    // A copy: the owner's answers (custom draw, callback texts) may change the items.
    const std::vector<int> order = m_model.Order();
    for (int idx : order) {
        // The order was copied before any item was drawn, so it can name an item that the parent
        // has deleted since.
        if (!m_model.At(idx))
            continue;
        const RECT rc = m_model.ItemRect(idx, 0, h);
        // Noted before the test for visibility, so that the space after the items starts at the
        // last one's edge even if that item is not drawn.
        right = rc.right;
        if (rc.right <= client.left || rc.left >= client.right)
            continue;
        LRESULT r = 0;
        // If the parent did not ask for item stages, r stays 0 and the item gets its default
        // drawing with no message sent.
        if (m_cdFlags & CDRF_NOTIFYITEMDRAW)
            r = CustomDraw(hdc, CDDS_ITEMPREPAINT, idx, rc, m_model.At(idx)->param);
        if (!(r & CDRF_SKIPDEFAULT))
            PaintItem(hdc, idx, rc);
        // The item is looked up once more, because both the stage before it and PaintItem can run
        // code of the parent.
        if ((r & CDRF_NOTIFYPOSTPAINT) && m_model.At(idx))
            CustomDraw(hdc, CDDS_ITEMPOSTPAINT, idx, rc, m_model.At(idx)->param);
    }
    if (right < client.right) {
        RECT rest{right, 0, client.right, h};
        FillRect(hdc, &rest, ctl::SysBrush(COLOR_BTNFACE));
        DrawEdge(hdc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    if (m_gesture == Gesture::Dragging && m_dropOrder >= 0) {
        // Where the dragged item would land: a bar at the left edge of the
        // item now at that place (the right edge of the last).
        const int from = m_model.OrderOf(m_item);
        // m_dropOrder is the place after the move, when the dragged item has left its old one.
        // Moving right, the bar therefore belongs one item further: with A B C D and A dropped at
        // place 2, it stands at the left edge of D, as A lands between C and D. Moving left needs
        // no shift.
        const int at = m_dropOrder > from ? m_dropOrder + 1 : m_dropOrder;
        const int idx = m_model.IndexAt(at);
        int x = right;
        if (idx >= 0)
            x = m_model.ItemRect(idx, 0, h).left;
        RECT bar{x - 1, 0, x + 1, h};
        FillRect(hdc, &bar, ctl::SysBrush(COLOR_HIGHLIGHT));
    }
    // The device context belongs to the caller, so its font is put back before the last custom
    // draw stage.
    SelectObject(hdc, old);
    if (m_cdFlags & CDRF_NOTIFYPOSTPAINT)
        CustomDraw(hdc, CDDS_POSTPAINT, -1, client, 0);
}

// The rectangle for the editor, in client coordinates and in step with the field PaintItem draws.
// In a column 100 pixels wide it runs from 2 to 86 within the column; at 16 or less the width
// becomes 0, not negative, and EditFilter then refuses to open.
RECT CHeaderControl::FilterField(int i) const
{
    RECT client;
    GetClientRect(m_hWnd, &client);
    const RECT rc = m_model.ItemRect(i, 0, client.bottom);
    return RECT{rc.left + 2, FilterTop() + 2, std::max(rc.left + 2, rc.right - 14), client.bottom - 2};
}

// Opens an editor over the item's filter field, filled with the value shown there. Its text comes
// back through the callback and is stored only if accepted. Returns false if there is no such
// item, no filter bar, no room or no editor.
bool CHeaderControl::EditFilter(int i, bool discardOpen)
{
    // Closing an edit that is still open can store its text and notify the parent, so this comes
    // before the item is looked up. discardOpen decides whether that text is dropped or kept.
    if (m_filterEditor.Window())
        m_filterEditor.End(!discardOpen);
    const CHeaderModel::Item* it = m_model.At(i);
    if (!it || !(ctl::Style(m_hWnd) & HDS_FILTERBAR))
        return false;
    const std::wstring shown = (it->type & HDFT_HASNOVALUE) ? std::wstring()
                               : (it->type & 0x7FFFu) == HDFT_ISNUMBER ? std::to_wstring(it->filterNumber)
                                                                      : it->filter;
    const RECT field = FilterField(i);
    if (field.right <= field.left || field.bottom <= field.top)
        return false;
    if (!m_filterEditor.Begin(m_hWnd, field, shown, m_font ? m_font : ctl::DefaultFont(),
                              [this, i](const std::wstring& text, bool accepted) {
                                  if (accepted)
                                      StoreFilter(i, text);
                              }))
        return false;
    m_filterEditor.Show();
    return true;
}

// Takes the accepted text into the item and tells the parent. A rejected number returns early,
// without a repaint or a notification. The item is looked up anew, since it may have gone while
// the editor was open.
void CHeaderControl::StoreFilter(int i, const std::wstring& text)
{
    CHeaderModel::Item* it = m_model.At(i);
    if (!it)
        return;
    if ((it->type & 0x7FFFu) == HDFT_ISNUMBER && !text.empty()) {
        // Only a whole number in range; anything else keeps the old filter.
        wchar_t* end = nullptr;
        // wcstol sets errno on overflow but does not clear it on success, so an old ERANGE would
        // make a good number look out of range.
        errno = 0;
        const long v = std::wcstol(text.c_str(), &end, 10);
        // "12" passes. "12a" fails because end stops at the a, "abc" because nothing was read, and
        // "3000000000" because it is beyond the range.
        if (errno == ERANGE || !end || *end != 0 || end == text.c_str() || v < INT_MIN || v > INT_MAX)
            return;
        it->filterNumber = static_cast<int>(v);
    } else {
        it->filter = text;
    }
    // An empty text also skips the number branch above: for a number filter the stored number
    // stays as it was, and this flag alone makes the field show empty.
    if (text.empty())
        it->type |= HDFT_HASNOVALUE;
    else
        it->type &= ~static_cast<UINT>(HDFT_HASNOVALUE);
    InvalidateRect(m_hWnd, nullptr, TRUE);
    Notify(HDN_FILTERCHANGE, i);
}

// Decides what a press means, in this order: filter row, divider, check box, double click on an
// item, and last a plain press. Capture is taken only for sizing and for a plain press, the two
// cases that go on until the button is released.
void CHeaderControl::LButtonDown(POINT pt, bool dbl)
{
    if ((ctl::Style(m_hWnd) & HDS_FILTERBAR) && pt.y >= FilterTop()) {
        RECT client;
        GetClientRect(m_hWnd, &client);
        int at = -1;
        const UINT where = m_model.HitTest(pt, 0, client.bottom, FilterTop(), false, &at);
        // The click fell in the filter row but on no item, so there is nothing to edit.
        if (at < 0)
            return;
        if (where & HHT_ONFILTERBUTTON) {
            NMHDFILTERBTNCLICK nm{};
            nm.hdr.hwndFrom = m_hWnd;
            nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd));
            nm.hdr.code = HDN_FILTERBTNCLICK;
            nm.iItem = at;
            // The button's owner gets only the filter part of the column, so that it can place a
            // menu or a list there.
            nm.rc = m_model.ItemRect(at, 0, client.bottom);
            nm.rc.top = FilterTop();
            HWND parent = GetParent(m_hWnd);
            // TRUE: the owner changed the filter.
            if (parent && SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)))
                Notify(HDN_FILTERCHANGE, at);
        } else if (where & HHT_ONFILTER) {
            EditFilter(at, false);
        }
        return;
    }
    int item = -1;
    // The filter row has been dealt with above, so FilterTop is passed for the height as well and
    // the test covers the header row alone.
    const UINT flags = m_model.HitTest(pt, 0, FilterTop(), FilterTop(), (ctl::Style(m_hWnd) & HDS_CHECKBOXES) != 0, &item);
    // Dividers come before items, so a double click there is reported as one on the divider and
    // never starts sizing.
    if (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
        if (dbl) {
            Notify(HDN_DIVIDERDBLCLICKW, item);
            return;
        }
        if (ctl::Style(m_hWnd) & HDS_NOSIZING)
            return;
        const CHeaderModel::Item* it = m_model.At(item);
        if (!it || (it->fmt & HDF_FIXEDWIDTH))
            return;
        HDITEMW hi{};
        hi.mask = HDI_WIDTH;
        hi.cxy = it->cxy;
        if (Notify(HDN_BEGINTRACKW, item, 0, &hi))
            return; // the parent keeps the width
        m_gesture = Gesture::Tracking;
        m_item = item;
        m_startX = pt.x;
        m_startW = it->cxy;
        SetCapture(m_hWnd);
        return;
    }
    if (item < 0 || !(flags & HHT_ONHEADER))
        return;
    // Tested before the double click, so that the second of two quick clicks on a check box
    // toggles it as well and is not reported as a double click on the item.
    if (flags & HHT_ONITEMSTATEICON) {
        HDITEMW hi{};
        hi.mask = HDI_FORMAT;
        // The new format differs from the old only in the checked bit. The parent sees it first
        // and can refuse with a nonzero answer; otherwise it goes through SetItemFromUser, where
        // it can be refused again.
        hi.fmt = m_model.At(item)->fmt ^ HDF_CHECKED;
        if (!Notify(HDN_ITEMSTATEICONCLICK, item, 0, &hi))
            SetItemFromUser(item, hi);
        return;
    }
    if (dbl) {
        Notify(HDN_ITEMDBLCLICKW, item);
        return;
    }
    // A header with neither style ignores plain presses, and as HDN_ITEMCLICKW is sent from
    // LButtonUp only after a press, it reports no clicks either.
    if (!(ctl::Style(m_hWnd) & (HDS_BUTTONS | HDS_DRAGDROP)))
        return;
    m_gesture = Gesture::Pressing;
    m_item = item;
    m_inside = true;
    m_startX = pt.x;
    m_startY = pt.y;
    SetCapture(m_hWnd);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Carries on the gesture in progress; without one it only keeps track of the item under the
// pointer.
void CHeaderControl::MouseMove(POINT pt)
{
    if (m_gesture == Gesture::Tracking) {
        // Always reckoned from where the drag began, so rounding and refused steps do not add up.
        // Grabbed at x = 120 with width 80, the pointer at 150 gives 110; at 20 the sum is -20 and
        // the width stays at 0.
        const int w = std::max(0, m_startW + pt.x - m_startX);
        HDITEMW hi{};
        hi.mask = HDI_WIDTH;
        hi.cxy = w;
        if (Notify(HDN_TRACKW, m_item, 0, &hi))
            return EndTrack(true);
        // With HDS_FULLDRAG the column follows the pointer. Without it the width is set only when
        // the button is released.
        if (ctl::Style(m_hWnd) & HDS_FULLDRAG)
            SetItemFromUser(m_item, hi);
        return;
    }
    // A press turns into a drag only after the pointer has moved further than the system's drag
    // distance, so a slightly unsteady click stays a click.
    if (m_gesture == Gesture::Pressing && (ctl::Style(m_hWnd) & HDS_DRAGDROP) &&
        (std::abs(pt.x - m_startX) > GetSystemMetrics(SM_CXDRAG) || std::abs(pt.y - m_startY) > GetSystemMetrics(SM_CYDRAG))) {
        if (Notify(HDN_BEGINDRAG, m_item)) {
            // The owner keeps the order: the press goes on as a press.
            m_startX = -100000;
        } else if (IsWindow(m_hWnd) && m_gesture == Gesture::Pressing) {
            // The parent's handler may have ended the press, for example by taking the capture, so
            // the state was tested again. Control then goes on into the next block, which shows
            // the drop bar with this same move.
            m_gesture = Gesture::Dragging;
            m_inside = false;
        }
    }
    if (m_gesture == Gesture::Dragging) {
        const int order = DropOrderAt(pt.x);
        // Repaints only when the landing place changes, not for every pixel the pointer moves.
        if (order != m_dropOrder) {
            m_dropOrder = order;
            InvalidateRect(m_hWnd, nullptr, FALSE);
        }
        return;
    }
    if (m_gesture == Gesture::Pressing) {
        RECT rc = m_model.ItemRect(m_item, 0, FilterTop());
        const bool inside = ctl::PtIn(rc, pt);
        // Leaving the item with the button down raises it again and coming back presses it. Where
        // it stands at release decides whether there is a click.
        if (inside != m_inside) {
            m_inside = inside;
            InvalidateRect(m_hWnd, nullptr, FALSE);
        }
        return;
    }
    // m_hot reaches the parent as CDIS_HOT in custom draw; PaintItem does not look at it.
    if (ctl::Style(m_hWnd) & HDS_HOTTRACK) {
        int item = -1;
        m_model.HitTest(pt, 0, FilterTop(), FilterTop(), false, &item);
        if (item != m_hot) {
            m_hot = item;
            InvalidateRect(m_hWnd, nullptr, FALSE);
        }
    }
}

// Ends column sizing and, on cancel, gives the item back the width it had at the start. The
// gesture is cleared before the capture is released, because ReleaseCapture sends
// WM_CAPTURECHANGED at once and Handle would otherwise come back in here.
void CHeaderControl::EndTrack(bool cancel)
{
    const int item = m_item;
    m_gesture = Gesture::None;
    m_item = -1;
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    if (cancel) {
        HDITEMW back{};
        back.mask = HDI_WIDTH;
        back.cxy = m_startW;
        // Without HDS_FULLDRAG the width normally has not changed yet, and then the parent is
        // spared the change notifications.
        if (m_model.At(item) && m_model.At(item)->cxy != m_startW)
            SetItemFromUser(item, back);
    }
}

int CHeaderControl::DropOrderAt(int x) const
{
    // The place whose item's middle lies right of x, so a drop on an
    // item's left half goes before it; the dragged item's own place counts
    // as it stands.
    const int from = m_model.OrderOf(m_item);
    int order = 0;
    for (int idx : m_model.Order()) {
        const RECT rc = m_model.ItemRect(idx, 0, 1);
        if (x < (rc.left + rc.right) / 2)
            break;
        ++order;
    }
    // Once the dragged item is taken out, those after it move down one place. With four items 100
    // wide laid out from 0 and the first one dragged to x = 260, the middles at 50, 150 and 250
    // are passed, so order is 3 and the result is 2.
    return order > from ? order - 1 : order;
}

// Finishes the gesture. Each branch copies what it needs, resets the state, releases the capture
// and only then notifies, so the parent's handler finds the header idle.
void CHeaderControl::LButtonUp(POINT pt)
{
    if (m_gesture == Gesture::Tracking) {
        const int item = m_item;
        HDITEMW hi{};
        hi.mask = HDI_WIDTH;
        hi.cxy = std::max(0, m_startW + pt.x - m_startX);
        // Must come before ReleaseCapture: the WM_CAPTURECHANGED it sends would find the gesture
        // still running and cancel it, putting the old width back.
        m_gesture = Gesture::None;
        m_item = -1;
        if (GetCapture() == m_hWnd)
            ReleaseCapture();
        // ENDTRACK answered nonzero leaves the width where tracking found it.
        if (!Notify(HDN_ENDTRACKW, item, 0, &hi) && m_model.At(item) && m_model.At(item)->cxy != hi.cxy)
            SetItemFromUser(item, hi);
        return;
    }
    if (m_gesture == Gesture::Dragging) {
        const int item = m_item;
        // DropOrderAt reads m_item, so it has to be called before that is reset.
        const int order = DropOrderAt(pt.x);
        m_gesture = Gesture::None;
        m_item = -1;
        m_dropOrder = -1;
        if (GetCapture() == m_hWnd)
            ReleaseCapture();
        HDITEMW hi{};
        hi.mask = HDI_ORDER;
        hi.iOrder = order;
        // A nonzero answer keeps the order as it was.
        if (!Notify(HDN_ENDDRAG, item, 0, &hi) && IsWindow(m_hWnd) && m_model.At(item)) {
            // Stored straight in the model and not through SetItemFromUser, so a move is announced
            // by HDN_ENDDRAG alone, without the item change notifications.
            m_model.Set(item, hi);
            InvalidateRect(m_hWnd, nullptr, TRUE);
        }
        return;
    }
    if (m_gesture == Gesture::Pressing) {
        const int item = m_item;
        const bool inside = m_inside;
        m_gesture = Gesture::None;
        m_item = -1;
        if (GetCapture() == m_hWnd)
            ReleaseCapture();
        InvalidateRect(m_hWnd, nullptr, FALSE);
        if (inside)
            Notify(HDN_ITEMCLICKW, item, 0);
    }
}

// Messages that are not handled, or that break out of the switch, end in DefWindowProcW.
LRESULT CHeaderControl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case HDM_GETITEMCOUNT:
        return m_model.Count();
    case HDM_INSERTITEMW: {
        const auto* item = reinterpret_cast<const HDITEMW*>(lParam);
        if (!item)
            return -1;
        const int at = m_model.Insert(static_cast<int>(wParam), *item);
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return at;
    }
    case HDM_DELETEITEM: {
        const BOOL ok = m_model.Delete(static_cast<int>(wParam));
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return ok;
    }
    case HDM_GETITEMW: {
        auto* item = reinterpret_cast<HDITEMW*>(lParam);
        if (!item || !m_model.Get(static_cast<int>(wParam), *item))
            return FALSE;
        const CHeaderModel::Item* it = m_model.At(static_cast<int>(wParam));
        // The model has no text for a callback item, so it is fetched from the parent now and cut
        // to the caller's buffer: with cchTextMax 10, at most 9 characters and the terminator.
        if ((item->mask & HDI_TEXT) && it->textCallback && item->pszText && item->pszText != LPSTR_TEXTCALLBACKW &&
            item->cchTextMax > 0) {
            const std::wstring text = ItemText(static_cast<int>(wParam));
            const size_t n = std::min(text.size(), static_cast<size_t>(item->cchTextMax - 1));
            std::wmemcpy(item->pszText, text.data(), n);
            item->pszText[n] = 0;
        }
        return TRUE;
    }
    case HDM_SETITEMW: {
        auto* item = reinterpret_cast<HDITEMW*>(lParam);
        if (!item || !m_model.At(static_cast<int>(wParam)))
            return FALSE;
        // The parent can write to the structure during HDN_ITEMCHANGINGW; the copy keeps that from
        // reaching the sender's own item.
        HDITEMW copy = *item;
        return SetItemFromUser(static_cast<int>(wParam), copy);
    }
    // Only works out the place; moving the window is left to the caller. For a rectangle from 0 to
    // 200 in height and a header of 22, pwpos gets cy = 22 and the rectangle's top becomes 22,
    // which is the room left below. A hidden header has height 0 and takes nothing away.
    case HDM_LAYOUT: {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (!layout || !layout->prc || !layout->pwpos)
            return FALSE;
        const int h = Height();
        RECT& rc = *layout->prc;
        layout->pwpos->hwnd = m_hWnd;
        layout->pwpos->hwndInsertAfter = nullptr;
        layout->pwpos->x = rc.left;
        layout->pwpos->y = rc.top;
        layout->pwpos->cx = rc.right - rc.left;
        layout->pwpos->cy = h;
        layout->pwpos->flags = (ctl::Style(m_hWnd) & HDS_HIDDEN) ? SWP_HIDEWINDOW : SWP_SHOWWINDOW;
        rc.top += h;
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        RECT rc;
        GetClientRect(m_hWnd, &rc);
        info->flags = m_model.HitTest(info->pt, 0, rc.bottom, FilterTop(), (ctl::Style(m_hWnd) & HDS_CHECKBOXES) != 0, &info->iItem);
        // A point level with the header but past its right edge, where no item was hit, is
        // reported as to the right of it.
        if (info->pt.x >= rc.right && info->pt.y >= 0 && info->pt.y < rc.bottom && info->iItem < 0)
            info->flags = HHT_TORIGHT;
        return info->iItem;
    }
    case HDM_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!rc || !m_model.At(static_cast<int>(wParam)))
            return FALSE;
        RECT client;
        GetClientRect(m_hWnd, &client);
        *rc = m_model.ItemRect(static_cast<int>(wParam), 0, client.bottom);
        return TRUE;
    }
    case HDM_SETIMAGELIST: {
        HIMAGELIST old = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);
    case HDM_ORDERTOINDEX:
        return m_model.IndexAt(static_cast<int>(wParam));
    case HDM_GETORDERARRAY: {
        auto* out = reinterpret_cast<int*>(lParam);
        // All Count() entries are written below, so the size the caller states must be exactly
        // that.
        if (!out || static_cast<int>(wParam) != m_model.Count())
            return FALSE;
        std::copy(m_model.Order().begin(), m_model.Order().end(), out);
        return TRUE;
    }
    case HDM_SETORDERARRAY: {
        const auto* in = reinterpret_cast<const int*>(lParam);
        if (!in || static_cast<int>(wParam) != m_model.Count())
            return FALSE;
        const BOOL ok = m_model.SetOrder(std::vector<int>(in, in + wParam));
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return ok;
    }
    case HDM_SETHOTDIVIDER:
        return -1;
    case HDM_SETBITMAPMARGIN: {
        const int old = m_bitmapMargin;
        m_bitmapMargin = std::max(0, static_cast<int>(wParam));
        return old;
    }
    case HDM_GETBITMAPMARGIN:
        return m_bitmapMargin;
    case HDM_SETFILTERCHANGETIMEOUT: {
        const int old = m_filterTimeout;
        m_filterTimeout = static_cast<int>(lParam);
        return old;
    }
    case HDM_CLEARFILTER: {
        // A negative index clears the filters of all items, and the one notification below then
        // carries that index.
        const int i = static_cast<int>(wParam);
        for (int k = 0; k < m_model.Count(); ++k)
            if (i < 0 || k == i) {
                m_model.At(k)->filter.clear();
                m_model.At(k)->filterNumber = 0;
                m_model.At(k)->type |= HDFT_HASNOVALUE;
            }
        InvalidateRect(m_hWnd, nullptr, TRUE);
        Notify(HDN_FILTERCHANGE, i);
        return TRUE;
    }
    case HDM_EDITFILTER:
        return EditFilter(static_cast<int>(wParam), lParam != 0) ? TRUE : FALSE;
    case HDM_GETFOCUSEDITEM:
        return m_model.Focus();
    case HDM_SETFOCUSEDITEM:
        m_model.SetFocus(static_cast<int>(lParam));
        return TRUE;
    case WM_SETFONT:
        // A null handle makes painting and measuring fall back on the default font. The new font
        // can change Height, but the window keeps its size until the parent lays it out again.
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_ERASEBKGND:
        // Paint fills the items and the space after them itself; erasing first would only add
        // flicker.
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        ctl::PaintControl(m_hWnd, msg, wParam, [this](HDC hdc) { Paint(hdc); });
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        LButtonDown(POINT{ctl::XOf(lParam), ctl::YOf(lParam)}, msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(POINT{ctl::XOf(lParam), ctl::YOf(lParam)});
        return 0;
    case WM_LBUTTONUP:
        LButtonUp(POINT{ctl::XOf(lParam), ctl::YOf(lParam)});
        return 0;
    case WM_RBUTTONUP: {
        NMHDR hdr{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID(m_hWnd)), NM_RCLICK};
        HWND parent = GetParent(m_hWnd);
        return parent ? SendMessageW(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr)) : 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && m_gesture == Gesture::Tracking)
            EndTrack(true);
        return 0;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        // With WM_CAPTURECHANGED lParam is the window that gets the capture, so the header taking
        // it again for itself cancels nothing. WM_CANCELMODE carries 0 there and does cancel.
        if (m_gesture == Gesture::Tracking && reinterpret_cast<HWND>(lParam) != m_hWnd)
            EndTrack(true);
        else if ((m_gesture == Gesture::Pressing || m_gesture == Gesture::Dragging) && reinterpret_cast<HWND>(lParam) != m_hWnd) {
            // A press or a drag is dropped without a notification: no click is reported and the
            // order stays as it was.
            m_dropOrder = -1;
            m_gesture = Gesture::None;
            m_item = -1;
            InvalidateRect(m_hWnd, nullptr, FALSE);
        }
        return 0;
    case WM_DESTROY:
        m_filterEditor.Discard(); // an open filter edit goes with the header
        break;
    case WM_SETCURSOR: {
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(m_hWnd, &pt);
        int item = -1;
        const UINT flags = m_model.HitTest(pt, 0, FilterTop(), FilterTop(), false, &item);
        // TRUE keeps DefWindowProcW from setting the class's arrow again. With HDS_NOSIZING the
        // arrow stays, as the dividers cannot be moved.
        if ((flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) && !(ctl::Style(m_hWnd) & HDS_NOSIZING)) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return DefWindowProcW(m_hWnd, msg, wParam, lParam);
}
