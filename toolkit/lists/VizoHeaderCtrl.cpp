/*
 * Paints a header control with multi-line labels, sort arrows and hot tracking. WindowProc sends
 * WM_PAINT and WM_PRINTCLIENT to OnDraw, which calls OnDrawItem for each column and once more for
 * the empty strip at the right; the active visual manager supplies background, borders, arrows and
 * check boxes, while images, bitmaps and text are drawn here. Mouse messages maintain the pressed
 * flag and highlighted item that painting reads. SetTextLines and WM_SETFONT keep the line height
 * measured, and HDM_LAYOUT turns it into a taller row.
 */
#include "VizoHeaderCtrl.h"

#include "DC.h"
#include "Dialog.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoVisualManager.h"
#include "WinControls.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoHeaderCtrl, CHeaderCtrl)

namespace {

constexpr int kTextMargin = 4;
constexpr int kBoxMargin = 2;
constexpr int kArrowInset = 5;
constexpr double kArrowSlant = 0.134; // the arrow's height loses this share of its width

} // namespace

CVizoHeaderCtrl::CVizoHeaderCtrl()
{
    m_bVisualManagerStyle = VIZOGetGlobalData().m_bDefaultVisualManagerStyle;
}

CVizoHeaderCtrl::~CVizoHeaderCtrl() = default;

void CVizoHeaderCtrl::Redraw()
{
    // RDW_UPDATENOW paints before this returns, so callers must change their state first and call
    // Redraw last.
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoHeaderCtrl::SetSortColumn(int iColumn, BOOL bAscending, BOOL bAdd)
{
    if (iColumn < 0)
        m_mapColumnsStatus.clear();
    else {
        // Other columns keep their arrows only when bAdd and m_bMultipleSort are both set.
        if (!bAdd || !m_bMultipleSort)
            m_mapColumnsStatus.clear();
        // The map holds 1 for ascending and -1 for descending; an absent column reads as 0,
        // unsorted, in GetColumnState.
        m_mapColumnsStatus[iColumn] = bAscending ? 1 : -1;
    }
    Redraw();
}

int CVizoHeaderCtrl::GetColumnState(int iColumn) const
{
    auto it = m_mapColumnsStatus.find(iColumn);
    return it == m_mapColumnsStatus.end() ? 0 : it->second;
}

COLORREF CVizoHeaderCtrl::GetColumnTextColor(int iColumn) const
{
    auto it = m_mapColumnsTextColors.find(iColumn);
    // CLR_DEFAULT stands for no colour of its own; OnDrawItem then asks the visual manager.
    return it == m_mapColumnsTextColors.end() ? CLR_DEFAULT : it->second;
}

BOOL CVizoHeaderCtrl::IsColumnTopAligned(int iColumn) const
{
    return m_mapColumnsTopAligned.count(iColumn) != 0;
}

void CVizoHeaderCtrl::SetColumnTopAligned(int iColumn, BOOL bTop)
{
    // Being in the map is the flag itself and the stored 1 is never read, so switching off has to
    // erase the entry.
    if (bTop)
        m_mapColumnsTopAligned[iColumn] = 1;
    else
        m_mapColumnsTopAligned.erase(iColumn);
}

HFONT CVizoHeaderCtrl::SelectFont(CDC* pDC)
{
    // A font that was set wins, then the stock GUI font inside a dialog, then the toolkit's
    // regular font. The caller gets the previous font and must select it back.
    HFONT font = m_hFont;
    if (!font)
        font = m_bIsDlgControl ? static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))
                               : static_cast<HFONT>(VIZOGetGlobalData().m_fontRegular.GetSafeHandle());
    return static_cast<HFONT>(pDC->SelectObject(font));
}

void CVizoHeaderCtrl::UpdateLineHeight()
{
    // A height of -1 means not measured. It stays so for a single-line header, and the users of
    // the height test for a value above 0.
    m_nLineHeight = -1;
    if (m_nTextLines <= 1 || !GetSafeHwnd())
        return;
    CClientDC dc(this);
    HFONT old = SelectFont(&dc);
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    m_nLineHeight = tm.tmHeight;
}

void CVizoHeaderCtrl::InitHeader()
{
    m_bIsDlgControl = FALSE;
    // The whole parent chain is searched because the header of a list control is a child of the
    // list, not of the dialog.
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (p->IsKindOf(RUNTIME_CLASS(CDialog))) {
            m_bIsDlgControl = TRUE;
            break;
        }
    // Measuring comes last, since SelectFont's choice depends on m_bIsDlgControl.
    UpdateLineHeight();
}

void CVizoHeaderCtrl::PreSubclassWindow()
{
    CVizoGlobalUtils::UpdateFontFromParentDialog(this, m_hFont, TRUE);
    CHeaderCtrl::PreSubclassWindow();
    InitHeader();
}

void CVizoHeaderCtrl::SetTextLines(int nLines, BOOL bWordBreak)
{
    m_nTextLines = std::max(1, nLines);
    m_bWordBreak = bWordBreak;
    CWnd* pParent = GetSafeHwnd() ? GetParent() : nullptr;
    if (!pParent)
        return;
    // The height must be known before Layout, whose HDM_LAYOUT handler multiplies it by the extra
    // lines.
    if (m_nLineHeight == -1)
        UpdateLineHeight();
    CRect rect;
    pParent->GetClientRect(rect);
    WINDOWPOS wp{};
    HDLAYOUT layout{&rect, &wp};
    // Layout fills wp with the place the header should take in the parent's client area;
    // SetWindowPos then applies it, leaving z-order and activation alone.
    if (Layout(&layout))
        SetWindowPos(CWnd::FromHandle(wp.hwndInsertAfter), wp.x, wp.y, wp.cx, wp.cy, wp.flags | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVizoHeaderCtrl::OnFillBackground(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    if (CVizoVisualManager* vm = CVizoVisualManager::GetActive())
        vm->OnFillHeaderCtrlBackground(this, pDC, rect);
}

void CVizoHeaderCtrl::OnDrawSortArrow(CDC* pDC, CRect rectArrow)
{
    // m_bAscending is valid only during this call: OnDrawItem sets it for the column just before.
    if (CVizoVisualManager* vm = CVizoVisualManager::GetActive())
        vm->OnDrawHeaderSortArrow(this, pDC, rectArrow, m_bAscending);
}

void CVizoHeaderCtrl::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    OnFillBackground(pDC);
    const DWORD style = GetStyle();
    // 1. The filter row and the check boxes come from the control itself.
    if (style & (HDS_FILTERBAR | HDS_CHECKBOXES)) {
        // The flag makes WindowProc hand this message to the base class. Without it WM_PRINTCLIENT
        // would call OnDraw again, without end.
        m_bPrinting = TRUE;
        SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT);
        m_bPrinting = FALSE;
    }
    HFONT oldFont = SelectFont(pDC);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(VIZOGetGlobalData().m_clrBtnText);
    // 2. Each item, pressed when the held button is over it.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    HDHITTESTINFO hit{};
    hit.pt = cursor;
    SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    int right = 0;
    const int n = GetItemCount();
    for (int i = 0; i < n; ++i) {
        CRect rect;
        if (!GetItemRect(i, rect))
            continue;
        // The filter row takes the lower half: of an item 40 pixels high, only the upper 20 are
        // drawn over here.
        if (style & HDS_FILTERBAR)
            rect.bottom = rect.top + rect.Height() / 2;
        const BOOL pressed = m_bIsMousePressed && hit.iItem == i && (hit.flags & HHT_ONHEADER);
        CRgn clip;
        clip.CreateRectRgnIndirect(rect);
        // Clipping keeps an item's drawing out of its neighbours. The DC works on a copy of the
        // region, so clip may go out of scope.
        pDC->SelectClipRgn(&clip);
        OnDrawItem(pDC, i, rect, pressed, i == m_nHighlightedItem);
        pDC->SelectClipRgn(nullptr);
        // The largest right edge is kept because columns can be reordered, so the last index need
        // not be the rightmost item.
        right = std::max(right, static_cast<int>(rect.right));
    }
    // 3. The space right of the last item.
    CRect rest = client;
    // Without items the strip covers the whole client area.
    if (n > 0)
        rest.left = right + 1;
    if (rest.left < rest.right)
        OnDrawItem(pDC, -1, rest, FALSE, FALSE);
    pDC->SelectObject(oldFont);
}

void CVizoHeaderCtrl::OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted)
{
    CVizoVisualManager* vm = CVizoVisualManager::GetActive();
    const int textMargin = CVizoGlobalUtils::ScaleByDPI(kTextMargin);
    const int boxMargin = CVizoGlobalUtils::ScaleByDPI(kBoxMargin);
    // 1. The border (the hot state travels in m_bDrawingHotItem).
    if (vm) {
        m_bDrawingHotItem = bIsHighlighted;
        vm->OnDrawHeaderItemBorder(this, pDC, rect, bIsPressed);
        m_bDrawingHotItem = FALSE;
    }
    // Index -1 is the empty strip, which has a border and nothing else.
    if (iItem < 0)
        return;
    if (GetStyle() & HDS_NOSIZING)
        rect.DeflateRect(boxMargin, 0);
    // 2. The sort arrow takes its square at the right.
    const int state = GetColumnState(iItem);
    if (state != 0) {
        CRect arrow = rect;
        if (m_nTextLines > 1 && m_nLineHeight > 0) {
            arrow.DeflateRect(2, kArrowInset);
            arrow.left = arrow.right - m_nLineHeight;
        } else {
            // Take an item 100 by 24 at the origin, not pressed: the arrow spans 81 to 95 across
            // and 5 to 19 down, and the item's right edge becomes 80. The slant is 14 * 0.134, cut
            // to 1, so the arrow is drawn 12 high.
            arrow.DeflateRect(kArrowInset, kArrowInset);
            arrow.left = arrow.right - arrow.Height();
        }
        if (bIsPressed) {
            arrow.right++;
            arrow.bottom++;
        }
        rect.right = arrow.left - 1;
        const int dy = static_cast<int>(arrow.Width() * kArrowSlant);
        arrow.DeflateRect(0, dy);
        m_bAscending = state > 0;
        OnDrawSortArrow(pDC, arrow);
    }
    // 3. The item itself.
    wchar_t text[256] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE | HDI_BITMAP;
    item.pszText = text;
    // The zeroed buffer has one character more than the control is told of, so the text stays
    // terminated.
    item.cchTextMax = 255;
    if (!GetItem(iItem, &item))
        return;
    const BOOL top = IsColumnTopAligned(iItem);
    // 4. Check box.
    if ((GetStyle() & HDS_CHECKBOXES) && (item.fmt & HDF_CHECKBOX) && vm) {
        const CSize box = vm->GetCheckBoxSize();
        CRect rb(rect.left + boxMargin, rect.top, rect.left + boxMargin + box.cx, rect.top + box.cy);
        if (top)
            rb.OffsetRect(0, 1);
        else
            rb.OffsetRect(0, std::max(0, (rect.Height() - box.cy) / 2));
        vm->OnDrawCheckBox(pDC, rb, (item.fmt & HDF_CHECKED) ? 1 : 0, FALSE, FALSE, IsWindowEnabled());
        rect.left = rb.right;
    }
    // 5. Text width, image and bitmap, packed by the alignment.
    const int len = static_cast<int>(wcsnlen(text, 255));
    const int textWidth = (item.fmt & HDF_STRING) && len > 0 ? pDC->GetTextExtent(text, len).cx : 0;
    int content = 0;
    CImageList* images = GetImageList();
    int cx = 0, cy = 0;
    const bool hasImage = (item.fmt & HDF_IMAGE) && item.iImage >= 0 && images && images->GetSafeHandle() &&
                          ImageList_GetIconSize(images->GetSafeHandle(), &cx, &cy);
    SIZE bmp{0, 0};
    const bool hasBitmap = (item.fmt & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT)) && item.hbm;
    if (hasBitmap) {
        BITMAP bm{};
        ::GetObjectW(item.hbm, sizeof(bm), &bm);
        bmp = SIZE{bm.bmWidth, bm.bmHeight};
    }
    content = (hasImage ? cx : 0) + (hasBitmap ? static_cast<int>(bmp.cx) : 0);
    // The spare width is cut away so that image and text stay together. With 100 pixels, margins
    // of 4, an image of 16 and text of 40, spare is 36: centred loses 18 on each side,
    // right-aligned 36 on the left, left-aligned 36 on the right. With nothing to spare the
    // rectangle stays whole and the text ends in an ellipsis.
    const int spare = rect.Width() - 2 * textMargin - content - textWidth;
    if (spare > 0) {
        if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
            rect.DeflateRect(spare / 2, 0);
        else if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
            rect.left += spare;
        else
            rect.right -= spare;
    }
    // The lambda sees rect by reference, but uses only its top and height, which the image and
    // bitmap steps below leave unchanged.
    auto vplace = [&](int h) { return top ? rect.top + 1 : rect.top + std::max(0, (rect.Height() - h) / 2); };
    if (hasImage) {
        ImageList_Draw(images->GetSafeHandle(), item.iImage, pDC->GetSafeHdc(), rect.left + 1, vplace(cy), ILD_TRANSPARENT);
        rect.left += cx;
    }
    if (hasBitmap) {
        int x;
        // A bitmap takes its width from the side it stands on, so the text gets what is left
        // between.
        if (item.fmt & HDF_BITMAP_ON_RIGHT) {
            x = rect.right - 1 - bmp.cx;
            rect.right -= bmp.cx;
        } else {
            x = rect.left + 1;
            rect.left += bmp.cx + 1;
        }
        ::DrawStateW(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(item.hbm), 0, x, vplace(bmp.cy), bmp.cx,
                     bmp.cy, DST_BITMAP);
    }
    // 6. Text.
    if (len == 0)
        return;
    COLORREF colour = GetColumnTextColor(iItem);
    if (colour == CLR_DEFAULT && vm)
        colour = vm->GetHeaderCtrlTextColor(this, bIsPressed, bIsHighlighted);
    const COLORREF old = pDC->GetTextColor();
    // Either value means nobody chose a colour, and the button text colour set in OnDraw remains.
    if (colour != static_cast<COLORREF>(-1) && colour != CLR_DEFAULT)
        pDC->SetTextColor(colour);
    CRect tr = rect;
    tr.DeflateRect(textMargin, 0);
    UINT format = DT_END_ELLIPSIS | DT_NOPREFIX;
    if (m_nTextLines > 1) {
        if (m_bWordBreak)
            format |= DT_WORDBREAK;
        if (!top) {
            // DT_VCENTER works only with single-line text, so several lines are measured in a copy
            // and moved down by half the rest: text 26 high in a row of 40 starts 7 lower.
            CRect calc = tr;
            pDC->DrawText(text, len, calc, format | DT_CALCRECT);
            tr.top += std::max(0, (tr.Height() - calc.Height()) / 2);
        }
    } else {
        format |= DT_SINGLELINE;
        if (!top)
            format |= DT_VCENTER;
    }
    if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
        format |= DT_CENTER;
    else if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
        format |= DT_RIGHT;
    pDC->DrawText(text, len, tr, format);
    // The DC is shared by all items, so the next one must find the default colour again.
    pDC->SetTextColor(old);
}

LRESULT CVizoHeaderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        VIZOPaintBuffered(this, [this](CDC* pDC) { OnDraw(pDC); });
        return 0;
    case WM_PRINTCLIENT:
        if (m_bPrinting)
            return CHeaderCtrl::WindowProc(message, wParam, lParam);
        if (lParam & PRF_CLIENT) {
            CDC dc;
            dc.Attach(reinterpret_cast<HDC>(wParam));
            OnDraw(&dc);
            // The DC belongs to the sender; without Detach the CDC destructor would delete it.
            dc.Detach();
        }
        return 0;
    case WM_CREATE: {
        const LRESULT r = CHeaderCtrl::WindowProc(message, wParam, lParam);
        InitHeader();
        return r;
    }
    case WM_SETFONT: {
        m_hFont = reinterpret_cast<HFONT>(wParam);
        // The new font is measured before SetTextLines, which lays the header out with that
        // height.
        UpdateLineHeight();
        if (m_nTextLines > 1)
            SetTextLines(m_nTextLines, m_bWordBreak);
        const LRESULT r = CHeaderCtrl::WindowProc(message, wParam, lParam);
        // The low word of lParam is the sender's request for an immediate redraw.
        if (LOWORD(lParam))
            Redraw();
        return r;
    }
    case HDM_LAYOUT: {
        const LRESULT r = CHeaderCtrl::WindowProc(message, wParam, lParam);
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (r && layout && layout->pwpos && layout->prc && m_nTextLines > 1 && m_nLineHeight > 0 && layout->pwpos->cy > 0) {
            // Every extra line adds one line height to the measured row.
            const int h = (m_nTextLines - 1) * m_nLineHeight + layout->pwpos->cy;
            layout->prc->top += h - layout->pwpos->cy;
            layout->pwpos->cy = h;
        }
        return r;
    }
    case WM_LBUTTONDOWN:
        // The flag alone presses nothing: OnDraw also wants the cursor over the item, so dragging
        // off it shows it released.
        m_bIsMousePressed = TRUE;
        return CHeaderCtrl::WindowProc(message, wParam, lParam);
    case WM_LBUTTONUP:
        m_bIsMousePressed = FALSE;
        return CHeaderCtrl::WindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE: {
        const LRESULT r = CHeaderCtrl::WindowProc(message, wParam, lParam);
        // While the left button is held, the highlight stays where it was.
        if (!(wParam & MK_LBUTTON)) {
            HDHITTESTINFO hit{};
            // The casts to short keep coordinates negative when the mouse is left of or above the
            // client area.
            hit.pt = CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            const int hot = (hit.flags & HHT_ONHEADER) ? hit.iItem : -1;
            // One TrackMouseEvent request yields one WM_MOUSELEAVE, which clears m_bTracked so
            // that the next move asks again.
            if (!m_bTracked) {
                TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
                ::TrackMouseEvent(&tme);
                m_bTracked = TRUE;
            }
            // Redrawing only on a change avoids a full repaint for every mouse move.
            if (hot != m_nHighlightedItem) {
                m_nHighlightedItem = hot;
                Redraw();
            }
        }
        return r;
    }
    case WM_MOUSELEAVE:
        m_bTracked = FALSE;
        if (m_nHighlightedItem >= 0) {
            m_nHighlightedItem = -1;
            Redraw();
        }
        return 0;
    case WM_CANCELMODE: {
        const LRESULT r = CHeaderCtrl::WindowProc(message, wParam, lParam);
        if (m_nHighlightedItem >= 0) {
            m_nHighlightedItem = -1;
            Redraw();
        }
        return r;
    }
    case WM_DESTROY:
        // The handle is forgotten, not deleted: WM_SETFONT leaves the font with its sender.
        m_hFont = nullptr;
        return CHeaderCtrl::WindowProc(message, wParam, lParam);
    default:
        return CHeaderCtrl::WindowProc(message, wParam, lParam);
    }
}
