/*
 * Keeps a header row's items and their left-to-right order, and works out where an item lies and
 * what a point hits. Items sit in m_items by index, while m_order lists those indices in display
 * order and must stay a permutation of them. Insert and Delete renumber m_order and m_focus along
 * with the items, whereas Set and SetOrder only rearrange m_order, so reordering leaves item
 * indices alone. No positions are stored: ItemRect and HitTest add up widths in m_order from the
 * given offset.
 */
#include "HeaderModel.h"

#include <algorithm>
#include <cstring>

int CHeaderModel::Insert(int at, const HDITEMW& item)
{
    // A negative index or a full list of 4096 items is refused; an index past the end appends.
    if (at < 0 || m_items.size() >= 4096)
        return -1;
    at = std::min(at, Count());
    m_items.insert(m_items.begin() + at, Item{});
    // Indices at or above the new one move up before it joins the order. With order [1,0] and at =
    // 1 this gives [2,0], and the default position then makes it [2,0,1].
    for (int& o : m_order)
        if (o >= at)
            ++o;
    int order = (item.mask & HDI_ORDER) ? std::clamp(item.iOrder, 0, Count() - 1) : Count() - 1;
    m_order.insert(m_order.begin() + order, at);
    if (m_focus >= at)
        ++m_focus;
    HDITEMW fields = item;
    // The position is settled above, so Set gets only the remaining fields.
    fields.mask &= ~static_cast<UINT>(HDI_ORDER);
    Set(at, fields);
    return at;
}

bool CHeaderModel::Delete(int i)
{
    if (!At(i))
        return false;
    m_items.erase(m_items.begin() + i);
    // The entry must go before the renumbering, which could turn another entry into i. Deleting 0
    // from [2,0,1] leaves [2,1], then [1,0].
    m_order.erase(std::find(m_order.begin(), m_order.end(), i));
    for (int& o : m_order)
        if (o > i)
            --o;
    if (m_focus == i)
        m_focus = -1;
    else if (m_focus > i)
        --m_focus;
    return true;
}

bool CHeaderModel::Set(int i, const HDITEMW& in)
{
    Item* item = At(i);
    if (!item)
        return false;
    if (in.mask & HDI_WIDTH)
        item->cxy = std::max(0, in.cxy);
    if (in.mask & HDI_TEXT) {
        // A callback item keeps only the flag and an empty text; a null pointer also stores empty
        // text.
        item->textCallback = in.pszText == LPSTR_TEXTCALLBACKW;
        item->text = (in.pszText && !item->textCallback) ? in.pszText : L"";
    }
    if (in.mask & HDI_FORMAT)
        item->fmt = in.fmt;
    if (in.mask & HDI_LPARAM)
        item->param = in.lParam;
    if (in.mask & HDI_BITMAP)
        item->bitmap = in.hbm;
    if (in.mask & HDI_IMAGE)
        item->image = in.iImage;
    if (in.mask & HDI_STATE)
        item->state = in.state;
    if (in.mask & HDI_FILTER) {
        item->type = in.type;
        // Without a value pointer only the type changes, and the stored filter value stays.
        if (in.pvFilter) {
            if ((in.type & ~HDFT_HASNOVALUE) == HDFT_ISSTRING) {
                const auto* f = static_cast<const HD_TEXTFILTERW*>(in.pvFilter);
                // The copy stops at cchTextMax or a terminator, whichever comes first; a count of
                // zero or less stores an empty filter.
                item->filter = f->pszText ? std::wstring(f->pszText, wcsnlen(f->pszText, f->cchTextMax > 0 ? static_cast<size_t>(f->cchTextMax) : 0)) : L"";
            } else if ((in.type & ~HDFT_HASNOVALUE) == HDFT_ISNUMBER) {
                item->filterNumber = *static_cast<const int*>(in.pvFilter);
            }
        }
    }
    if (in.mask & HDI_ORDER) {
        // The target counts positions in the finished order, since i is taken out before it is put
        // back. Moving 0 to 2 in [0,1,2] goes through [1,2] to [1,2,0].
        const int want = std::clamp(in.iOrder, 0, Count() - 1);
        auto it = std::find(m_order.begin(), m_order.end(), i);
        m_order.erase(it);
        m_order.insert(m_order.begin() + want, i);
    }
    return true;
}

bool CHeaderModel::Get(int i, HDITEMW& out) const
{
    const Item* item = At(i);
    if (!item)
        return false;
    if (out.mask & HDI_WIDTH)
        out.cxy = item->cxy;
    if ((out.mask & HDI_TEXT) && out.pszText && out.pszText != LPSTR_TEXTCALLBACKW && out.cchTextMax > 0) {
        // One place is kept for the terminator, so longer text is cut: a buffer of 4 gets "Wid"
        // from "Width".
        const size_t n = std::min(item->text.size(), static_cast<size_t>(out.cchTextMax - 1));
        std::memcpy(out.pszText, item->text.data(), n * sizeof(wchar_t));
        out.pszText[n] = 0;
    }
    if (out.mask & HDI_FORMAT)
        out.fmt = item->fmt;
    if (out.mask & HDI_LPARAM)
        out.lParam = item->param;
    if (out.mask & HDI_BITMAP)
        out.hbm = item->bitmap;
    if (out.mask & HDI_IMAGE)
        out.iImage = item->image;
    if (out.mask & HDI_ORDER)
        out.iOrder = OrderOf(i);
    if (out.mask & HDI_STATE)
        out.state = item->state;
    if (out.mask & HDI_FILTER) {
        out.type = item->type;
        // The item's stored type decides whether pvFilter is filled as a text filter or as an int.
        if (out.pvFilter && (item->type & ~HDFT_HASNOVALUE) == HDFT_ISSTRING) {
            auto* f = static_cast<HD_TEXTFILTERW*>(out.pvFilter);
            if (f->pszText && f->cchTextMax > 0) {
                const size_t n = std::min(item->filter.size(), static_cast<size_t>(f->cchTextMax - 1));
                std::memcpy(f->pszText, item->filter.data(), n * sizeof(wchar_t));
                f->pszText[n] = 0;
            }
        } else if (out.pvFilter && (item->type & ~HDFT_HASNOVALUE) == HDFT_ISNUMBER) {
            *static_cast<int*>(out.pvFilter) = item->filterNumber;
        }
    }
    return true;
}

int CHeaderModel::OrderOf(int i) const
{
    auto it = std::find(m_order.begin(), m_order.end(), i);
    return it == m_order.end() ? -1 : static_cast<int>(it - m_order.begin());
}

bool CHeaderModel::SetOrder(const std::vector<int>& order)
{
    if (static_cast<int>(order.size()) != Count())
        return false;
    // Equal length, indices in range and no repeats together prove a permutation. [0,0,1] fails on
    // the second 0, and m_order is untouched on failure.
    std::vector<char> seen(order.size(), 0);
    for (int o : order) {
        if (o < 0 || o >= Count() || seen[static_cast<size_t>(o)])
            return false;
        seen[static_cast<size_t>(o)] = 1;
    }
    m_order = order;
    return true;
}

// With widths 50, 30, 20, order [2,0,1] and offset -10, item 0 spans 10 to 60. An index not in the
// order yields an empty rectangle.
RECT CHeaderModel::ItemRect(int i, int offset, int height) const
{
    int x = offset;
    for (int idx : m_order) {
        const int w = m_items[static_cast<size_t>(idx)].cxy;
        if (idx == i)
            return RECT{x, 0, x + w, height};
        x += w;
    }
    return RECT{0, 0, 0, 0};
}

int CHeaderModel::TotalWidth() const
{
    // The sum is 64-bit because many large widths could overflow an int; the result is capped
    // before narrowing.
    long long w = 0;
    for (const Item& it : m_items)
        w += it.cxy;
    return static_cast<int>(std::min<long long>(w, 0x3FFFFFFF));
}

UINT CHeaderModel::HitTest(POINT pt, int offset, int height, int filterTop, bool checkBoxes, int* pItem) const
{
    if (pItem)
        *pItem = -1;
    if (pt.y < 0)
        return HHT_ABOVE;
    if (pt.y >= height)
        return HHT_BELOW;
    if (pt.x < 0)
        return HHT_TOLEFT;
    // Dividers first: the right edge of each item in display order; a
    // zero-width item's edge opens it (the last such one wins, as it lies
    // on top after the drag that hid it).
    int x = offset;
    int found = -1;
    UINT flags = 0;
    for (size_t k = 0; k < m_order.size(); ++k) {
        const int idx = m_order[k];
        const int w = m_items[static_cast<size_t>(idx)].cxy;
        const int right = x + w;
        // Dividers are grabbed only above filterTop, so the filter row has none.
        if (pt.y < filterTop && pt.x >= right - kDividerSlop && pt.x < right + kDividerSlop) {
            found = idx;
            flags = w == 0 ? HHT_ONDIVOPEN : HHT_ONDIVIDER;
            // Left of the edge the search ends; right of it, later items may still take over. If a
            // 100-wide item is followed by a zero-width one, x = 99 resizes the first and x = 100
            // opens the second.
            if (w > 0 && pt.x < right)
                break; // inside the item's own grip
        }
        x = right;
    }
    if (found >= 0) {
        if (pItem)
            *pItem = found;
        return flags;
    }
    x = offset;
    for (int idx : m_order) {
        const int w = m_items[static_cast<size_t>(idx)].cxy;
        if (pt.x >= x && pt.x < x + w) {
            if (pItem)
                *pItem = idx;
            // The last 12 pixels of a filter field are its button: for an item from 0 to 100, x =
            // 88 and beyond.
            if (pt.y >= filterTop)
                return pt.x >= x + w - 12 ? HHT_ONFILTERBUTTON : HHT_ONFILTER;
            const Item& it = m_items[static_cast<size_t>(idx)];
            // The check box zone starts at the item's left edge, so it includes the 4 pixels
            // before the box.
            if (checkBoxes && (it.fmt & HDF_CHECKBOX) && pt.x < x + 4 + kCheckBox)
                return HHT_ONHEADER | HHT_ONITEMSTATEICON;
            return HHT_ONHEADER;
        }
        x += w;
    }
    return HHT_NOWHERE;
}

// Returns an empty string when all is consistent, otherwise the name of the first broken rule. A
// focus of -1 means none and is valid.
std::string CHeaderModel::CheckInvariants() const
{
    if (m_order.size() != m_items.size())
        return "order size";
    std::vector<char> seen(m_items.size(), 0);
    for (int o : m_order) {
        if (o < 0 || o >= Count() || seen[static_cast<size_t>(o)])
            return "order is no permutation";
        seen[static_cast<size_t>(o)] = 1;
    }
    if (m_focus != -1 && !At(m_focus))
        return "focus";
    return {};
}
