// The painting of "SysListView32": rows and cells in every view, the
// custom-draw stages (item, sub-item, post-paint), owner-drawn report rows.
#include "ListViewControl.h"

#include "ControlSupport.h"
#include "ListViewParts.h"

#include <algorithm>


// Draws the control from the whole view down to single cells. Paint fills the background, works
// out which rows can be visible and hands each to PaintItem, which settles the row's colours and
// calls PaintCell for one cell or for each visible column. At every level the parent is told
// through CustomDraw, and its answer decides whether the default drawing happens and which later
// stages it hears of: the view's answer enables the row notices, the row's answer the sub-item
// ones. Row data, states and columns come from m_model, while the focus flag and image lists
// belong to the control.
LRESULT CListViewControl::CustomDraw(NMLVCUSTOMDRAW& cd)
{
    return tlc::Notify(m_hWnd, NM_CUSTOMDRAW, &cd.nmcd.hdr);
}

// Works in layers: images first, then the background behind the text, the text, and last the focus
// rectangle. The caller has already resolved the colours; the clrText and clrTextBk defaults never
// reach this point.
void CListViewControl::PaintCell(HDC hdc, int i, int sub, const RECT& rc, bool selected, COLORREF text, COLORREF back,
                                 bool fullRow)
{
    RECT cell = rc;
    const bool report = m_view == LV_VIEW_DETAILS;
    if (sub == 0) {
        RECT icon, label;
        ItemRect(i, LVIR_ICON, &icon);
        ItemRect(i, LVIR_LABEL, &label);
        if (report)
            label.right = rc.right;
        const UINT st = m_model.State(i);
        // State image (check box) left of the icon.
        HIMAGELIST stateList = m_state;
        // The state image number sits in bits 12 to 15 and counts from 1, with 0 for none. A state
        // of 0x2000 gives 2 and draws image 1 of the list.
        const int stateIndex = static_cast<int>((st & LVIS_STATEIMAGEMASK) >> 12);
        if (stateList && stateIndex > 0 && m_view != LV_VIEW_ICON) {
            const SIZE ss = lvc::IconSize(stateList);
            ImageList_Draw(stateList, stateIndex - 1, hdc, icon.left - ss.cx, icon.top + (icon.bottom - icon.top - ss.cy) / 2,
                           ILD_TRANSPARENT);
        }
        HIMAGELIST il = (m_view == LV_VIEW_ICON || m_view == LV_VIEW_TILE) ? m_normal : m_small;
        const int image = Image(i);
        if (il && image >= 0) {
            const SIZE is = lvc::IconSize(il);
            // The overlay bits of the item state lie where ImageList_Draw expects its overlay
            // index, so they pass through without a shift.
            UINT flags = ILD_TRANSPARENT | (st & LVIS_OVERLAYMASK);
            if (selected && m_focus)
                flags |= ILD_BLEND50;
            if (st & LVIS_CUT)
                flags |= ILD_BLEND50;
            ImageList_Draw(il, image, hdc, icon.left + (icon.right - icon.left - is.cx) / 2,
                           icon.top + (icon.bottom - icon.top - is.cy) / 2, flags);
        }
        // From here column 0 means the label only. The images are already drawn, so the return for
        // an edited label leaves them visible.
        cell = label;
        // The label being edited is the editor's; the rest of the row stays.
        if (i == m_editItem && m_editor.Window())
            return;
    }
    const std::wstring s = Text(i, sub);
    // fill is the highlighted area and may shrink below; cell stays the space in which the text is
    // laid out.
    RECT fill = cell;
    if (!report && m_view != LV_VIEW_TILE) {
        // Outside report view the highlight hugs the label.
        const int w = ctl::TextWidth(m_font ? m_font : ctl::DefaultFont(), s.c_str(), static_cast<int>(s.size())) + 2 * lvc::kPad;
        // The highlight is centred on the label and one text line high. In a cell from 0 to 100,
        // text 40 wide gives w = 44 and a fill from 28 to 72; wider text stops at the cell's
        // edges.
        if (m_view == LV_VIEW_ICON) {
            const int cx = (cell.left + cell.right) / 2;
            const int half = std::min(w, static_cast<int>(cell.right - cell.left)) / 2;
            fill.left = cx - half;
            fill.right = cx + half;
            fill.bottom = std::min(cell.bottom, static_cast<LONG>(cell.top + ctl::MeasureFont(m_font ? m_font : ctl::DefaultFont()).height + 2));
        } else {
            fill.right = std::min(cell.right, static_cast<LONG>(cell.left + w));
        }
    }
    if (selected && (sub == 0 || fullRow)) {
        HBRUSH b = CreateSolidBrush(back);
        FillRect(hdc, &fill, b);
        // A cell in the plain window colour, or with CLR_NONE, gets no fill, so whatever was
        // painted before stays behind its text.
        DeleteObject(b);
    } else if (back != CLR_NONE && back != GetSysColor(COLOR_WINDOW)) {
        HBRUSH b = CreateSolidBrush(back);
        FillRect(hdc, report ? &cell : &fill, b);
        DeleteObject(b);
    }
    // Shifted only after the fill, so the background still covers the strip kept for the sub-item
    // image.
    if (sub > 0 && (m_ex & LVS_EX_SUBITEMIMAGES))
        cell.left += lvc::SmallIconCx(m_small);
    RECT tr = cell;
    ctl::Inflate(tr, -lvc::kPad, 0);
    // A cell too narrow for its padding draws no text: one from 100 to 103 becomes 102 to 101.
    if (tr.right > tr.left && !s.empty()) {
        UINT fmt = DT_NOPREFIX | DT_END_ELLIPSIS;
        if (m_view == LV_VIEW_ICON)
            fmt |= DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL;
        else
            fmt |= DT_SINGLELINE | DT_VCENTER;
        // The column check matters because a report view without columns still paints cell 0, for
        // which ColumnAt answers null.
        if (report && sub < m_model.ColumnCount()) {
            const int jf = m_model.ColumnAt(sub)->fmt & LVCFMT_JUSTIFYMASK;
            if (jf == LVCFMT_RIGHT)
                fmt |= DT_RIGHT;
            else if (jf == LVCFMT_CENTER)
                fmt |= DT_CENTER;
        }
        SetTextColor(hdc, text);
        SetBkMode(hdc, TRANSPARENT);
        // Control characters from data draw as blanks, never as layout.
        std::wstring shown = s;
        // Works on a copy and replaces one character by one, so the length is unchanged and the
        // model's text is untouched.
        for (wchar_t& c : shown)
            if (c < 0x20 || c == 0x7F)
                c = L' ';
        DrawTextW(hdc, shown.c_str(), static_cast<int>(shown.size()), &tr, fmt);
    }
    // With full row selection in report view PaintItem frames the whole row instead, so no second
    // rectangle is drawn here.
    if (sub == 0 && (m_model.State(i) & LVIS_FOCUSED) && m_focus && !(report && (m_ex & LVS_EX_FULLROWSELECT)))
        DrawFocusRect(hdc, &fill);
}

// cdFlags is the parent's answer to the view's pre-paint notice. Owner-drawn report rows leave
// early and get neither custom draw nor grid lines.
void CListViewControl::PaintItem(HDC hdc, int i, DWORD cdFlags)
{
    const bool report = m_view == LV_VIEW_DETAILS;
    const UINT st = m_model.State(i);
    if (report && (ctl::Style(m_hWnd) & LVS_OWNERDRAWFIXED)) {
        // The owner draws the whole row.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTVIEW;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hWnd));
        dis.itemID = static_cast<UINT>(i);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ((st & LVIS_SELECTED) ? ODS_SELECTED : 0u) | ((st & LVIS_FOCUSED) && m_focus ? ODS_FOCUS : 0u);
        dis.hwndItem = m_hWnd;
        dis.hDC = hdc;
        ItemRect(i, LVIR_BOUNDS, &dis.rcItem);
        // Owner-data rows have no Row object, so At answers null and the data is 0.
        dis.itemData = m_model.At(i) ? static_cast<ULONG_PTR>(m_model.At(i)->param) : 0;
        if (HWND parent = GetParent(m_hWnd))
            SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdc = hdc;
    ItemRect(i, LVIR_BOUNDS, &cd.nmcd.rc);
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
    cd.nmcd.lItemlParam = m_model.At(i) ? m_model.At(i)->param : 0;
    // The notice reports the true selection even when it is not to be shown; showSel is applied
    // only when the colours are chosen.
    const bool showSel = m_focus || (ctl::Style(m_hWnd) & LVS_SHOWSELALWAYS);
    cd.nmcd.uItemState = ((st & LVIS_SELECTED) ? CDIS_SELECTED : 0u) | ((st & LVIS_FOCUSED) && m_focus ? CDIS_FOCUS : 0u) |
                         (i == m_model.Hot() ? CDIS_HOT : 0u) | ((st & LVIS_DROPHILITED) ? CDIS_DROPHILITED : 0u);
    const COLORREF windowText = tlc::ColorOrSystem(m_text, COLOR_WINDOWTEXT);
    // The text background falls back to the view's background and then to the system window
    // colour. With m_textBk at CLR_NONE and m_bk dark blue, cells are filled dark blue.
    const COLORREF windowBk = m_textBk == CLR_DEFAULT || m_textBk == CLR_NONE ? (m_bk == CLR_DEFAULT || m_bk == CLR_NONE ? GetSysColor(COLOR_WINDOW) : m_bk) : m_textBk;
    cd.clrText = windowText;
    cd.clrTextBk = windowBk;
    LRESULT itemAnswer = 0;
    // Without this request itemAnswer stays 0, which also turns off the sub-item and post-paint
    // notices for the row.
    if (cdFlags & CDRF_NOTIFYITEMDRAW) {
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        itemAnswer = CustomDraw(cd);
        if (itemAnswer & CDRF_SKIPDEFAULT)
            return;
    }
    HFONT itemFont = nullptr;
    if (itemAnswer & CDRF_NEWFONT)
        itemFont = static_cast<HFONT>(GetCurrentObject(hdc, OBJ_FONT));
    const bool fullRow = report && (m_ex & LVS_EX_FULLROWSELECT);
    // Runs after the parent has had its say, on the struct it may have changed. Selection colours
    // replace the parent's own, so a handler that wants its colours on a selected row must clear
    // CDIS_SELECTED. A drop target is highlighted even without the focus.
    auto colours = [&](const NMLVCUSTOMDRAW& c, bool& selected, COLORREF& text, COLORREF& back) {
        selected = (c.nmcd.uItemState & CDIS_SELECTED) && showSel;
        const bool drop = (st & LVIS_DROPHILITED) != 0;
        text = c.clrText == CLR_DEFAULT ? windowText : c.clrText;
        back = c.clrTextBk == CLR_DEFAULT ? windowBk : c.clrTextBk;
        if (selected || drop) {
            selected = true;
            if (m_focus || drop) {
                back = GetSysColor(COLOR_HIGHLIGHT);
                text = GetSysColor(COLOR_HIGHLIGHTTEXT);
            } else {
                back = GetSysColor(COLOR_BTNFACE);
                text = GetSysColor(COLOR_BTNTEXT);
            }
        }
    };
    if (!report) {
        bool selected;
        COLORREF text, back;
        colours(cd, selected, text, back);
        RECT b;
        ItemRect(i, LVIR_BOUNDS, &b);
        PaintCell(hdc, i, 0, b, selected, text, back, false);
    } else {
        // At least one cell is painted, so a report view without columns still shows its item
        // texts.
        const int columns = std::max(1, m_model.ColumnCount());
        std::vector<int> order(static_cast<size_t>(columns));
        // The header answers column indexes in display order: if column 2 was dragged to the front
        // of three, the array is 2, 0, 1.
        if (m_header && m_model.ColumnCount() > 0)
            SendMessageW(m_header, HDM_GETORDERARRAY, static_cast<WPARAM>(columns), reinterpret_cast<LPARAM>(order.data()));
        else
            order[0] = 0;
        const RECT client = Client();
        for (int col : order) {
            RECT cell;
            SubItemRect(i, col, LVIR_BOUNDS, &cell);
            // In a Win32 list view the bounds of sub-item 0 stand for the whole row, so the first
            // cell is built from its column's own edge and width.
            if (col == 0) {
                cell.left = ColumnLeft(0);
                cell.right = cell.left + ColumnWidth(0);
                if (m_model.ColumnCount() == 0)
                    cell.right = client.right;
            }
            // Cells scrolled out of sight are skipped before any notice is sent for them.
            if (cell.right <= 0 || cell.left >= client.right)
                continue;
            // Each cell starts from a fresh copy: changes made at the item stage reach every cell,
            // while those made for one sub-item do not leak into the next.
            NMLVCUSTOMDRAW sc = cd;
            sc.iSubItem = col;
            sc.nmcd.rc = cell;
            LRESULT subAnswer = 0;
            if (itemAnswer & CDRF_NOTIFYSUBITEMDRAW) {
                sc.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
                subAnswer = CustomDraw(sc);
                if (subAnswer & CDRF_SKIPDEFAULT)
                    continue;
            }
            bool selected;
            COLORREF text, back;
            colours(sc, selected, text, back);
            // Without full row selection only column 0 shows the highlight, so the other cells go
            // back to their unselected colours.
            if (!fullRow && col != 0) {
                selected = false;
                text = sc.clrText == CLR_DEFAULT ? windowText : sc.clrText;
                back = sc.clrTextBk == CLR_DEFAULT ? windowBk : sc.clrTextBk;
            }
            // PaintCell fills only the label of column 0, so the strip under the icon is filled
            // here, before the icon is drawn over it. An icon from 20 to 36 gives a strip from 20
            // to 38.
            if (fullRow && selected && col == 0) {
                RECT lead{cell.left, cell.top, cell.left, cell.bottom};
                RECT icon;
                ItemRect(i, LVIR_ICON, &icon);
                lead.right = icon.right + lvc::kLabelGap;
                HBRUSH b = CreateSolidBrush(back);
                RECT f{icon.left, cell.top, lead.right, cell.bottom};
                FillRect(hdc, &f, b);
                DeleteObject(b);
            }
            PaintCell(hdc, i, col, cell, selected, text, back, fullRow);
            if (subAnswer & CDRF_NOTIFYPOSTPAINT) {
                sc.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT | CDDS_SUBITEM;
                CustomDraw(sc);
            }
        }
        // Drawn after all cells, since their fills would cover it.
        if (fullRow && (st & LVIS_FOCUSED) && m_focus) {
            RECT b;
            ItemRect(i, LVIR_SELECTBOUNDS, &b);
            DrawFocusRect(hdc, &b);
        }
        // Lines take the last pixel inside each row and column: a column at 0 with width 80 gets
        // its line at x = 79. The horizontal line runs on to the client's right edge.
        if (m_ex & LVS_EX_GRIDLINES) {
            RECT b = ItemBounds(i);
            RECT line{b.left, b.bottom - 1, std::max(b.right, client.right), b.bottom};
            FillRect(hdc, &line, ctl::SysBrush(COLOR_BTNFACE));
            for (int col : order) {
                const int r = ColumnLeft(col) + ColumnWidth(col) - 1;
                RECT v{r, b.top, r + 1, b.bottom};
                FillRect(hdc, &v, ctl::SysBrush(COLOR_BTNFACE));
            }
        }
    }
    (void)itemFont;
    if (itemAnswer & CDRF_NOTIFYPOSTPAINT) {
        cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
        CustomDraw(cd);
    }
}

void CListViewControl::Paint(HDC hdc)
{
    // The columns are read once for this paint.
    CacheColumns(true);
    // The destructor ends the column cache on every way out of Paint.
    struct Uncache {
        CListViewControl* self;
        ~Uncache() { self->CacheColumns(false); }
    } uncache{this};
    const RECT client = Client();
    const COLORREF bk = tlc::ColorOrSystem(m_bk, COLOR_WINDOW);
    if (m_bk != CLR_NONE) {
        HBRUSH b = CreateSolidBrush(bk);
        FillRect(hdc, &client, b);
        DeleteObject(b);
    }
    HFONT oldFont = static_cast<HFONT>(SelectObject(hdc, m_font ? m_font : ctl::DefaultFont()));
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = hdc;
    cd.nmcd.rc = client;
    const DWORD flags = static_cast<DWORD>(CustomDraw(cd));
    // CDRF_SKIPDEFAULT drops the items only; the marquee and the post-paint notice still follow.
    if (!(flags & CDRF_SKIPDEFAULT)) {
        const int n = m_model.Count();
        // Starts with all items and is narrowed per view. An empty list gives last = -1, so the
        // loop does not run.
        int first = 0, last = n - 1;
        if (m_view == LV_VIEW_DETAILS) {
            first = m_model.TopRow();
            // The range is inclusive and so takes in one row more than a page, for a row cut off
            // at the bottom: top row 10 with 20 per page covers 10 to 30.
            last = std::min(n - 1, first + RowsPerPage());
        } else if (m_view == LV_VIEW_LIST) {
            const int rows = ListRowsPerColumn();
            // Here m_scrollX counts columns, not pixels. Scrolled by 2 with 15 rows per column,
            // the first item is 30.
            first = m_scrollX * rows;
            const int w = m_listColumn > 0 ? m_listColumn : kDefaultListColumn;
            last = std::min(n - 1, first + (static_cast<int>(client.right) / w + 1) * rows);
        } else if (!(ctl::Style(m_hWnd) & LVS_ALIGNLEFT)) {
            const SIZE cell = CellSize();
            const int per = CellsPerRow();
            bool placed = false;
            // One item with a position of its own breaks the link between index and place, so then
            // the full range is kept and the clip test does the sorting out.
            for (int k = 0; k < n && !placed; ++k)
                placed = m_model.At(k) && m_model.At(k)->posSet;
            if (!placed) {
                // With cells 80 high, 5 per row, a scroll of 200 and a client height of 400, first
                // is 2 * 5 = 10 and last is 10 + 7 * 5 = 45. The two extra rows cover those partly
                // visible at either end.
                first = std::max(0, (m_scrollY / std::max<LONG>(1, cell.cy)) * per);
                last = std::min(n - 1, first + (static_cast<int>(client.bottom) / std::max<LONG>(1, cell.cy) + 2) * per);
            }
        }
        // Items wholly outside what is being painted are left alone (a
        // thumbnail arriving repaints one item, not the view); a focused
        // label may run a cell below its item, hence the margin.
        RECT clip{};
        const int clipKind = GetClipBox(hdc, &clip);
        // An empty clip or a failed call leaves no usable rectangle, so then no item is skipped.
        const bool bClipped = clipKind == SIMPLEREGION || clipKind == COMPLEXREGION;
        const LONG margin = m_view == LV_VIEW_DETAILS ? 0 : CellSize().cy;
        for (int i = first; i <= last; ++i) {
            if (bClipped) {
                RECT b{};
                ItemRect(i, LVIR_BOUNDS, &b);
                if (b.right + margin <= clip.left || b.left - margin >= clip.right || b.bottom + margin <= clip.top ||
                    b.top - margin >= clip.bottom)
                    continue;
            }
            PaintItem(hdc, i, flags);
        }
    }
    // Puts back the font the device context came with, whichever one a handler selected meanwhile.
    SelectObject(hdc, oldFont);
    if (m_marquee) {
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
        FrameRect(hdc, &m_marqueeRect, frame);
        DeleteObject(frame);
    }
    if (flags & CDRF_NOTIFYPOSTPAINT) {
        cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
        CustomDraw(cd);
    }
}

