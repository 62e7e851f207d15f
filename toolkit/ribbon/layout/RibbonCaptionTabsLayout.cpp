/*
 * Fits document tabs into one row. Place works out the free area, chooses either a width limit or
 * extra padding from the sum of the widths, and lets PlacePass set the tabs from the left until
 * one does not fit. It may reorder the caller's vector to keep the active tab visible; menu and
 * lastVisible then index the new order, activeIndex the old one. MenuOrder and ShowAmpersands work
 * on texts alone.
 */
#include "RibbonCaptionTabsLayout.h"

#include <algorithm>
#include <cwctype>

namespace VizoRibbonCaptionTabsLayout {

namespace {

void HideTab(Tab& t, int x)
{
    t.hidden = true;
    t.left = t.right = x;
}

// One pass over the tabs from the left; answers the x after the last
// placed tab.
int PlacePass(std::vector<Tab>& tabs, const Input& in, int areaLeft, int areaRight, int limit, int extra, Result& r)
{
    // Place may run a second pass with the same result, so whatever the first one left is cleared
    // here and in each tab.
    r.menu.clear();
    r.lastVisible = -1;
    int x = areaLeft;
    bool overflow = false;
    int maxRight = -1;
    for (size_t i = 0; i < tabs.size(); ++i) {
        Tab& t = tabs[i];
        t.truncated = false;
        t.hidden = false;
        t.extra = 0;
        // After the first overflow every later tab is hidden, even one narrow enough to fit, so
        // the visible tabs stay an unbroken run.
        if (overflow) {
            HideTab(t, 0);
            r.menu.push_back(static_cast<int>(i));
            continue;
        }
        t.extra = extra;
        int w = t.width + extra;
        if (limit > 0 && w > limit) {
            w = limit;
            t.truncated = true;
            t.extra = 0;
        }
        if (x + w > areaRight) {
            overflow = true;
            HideTab(t, 0);
            r.menu.push_back(static_cast<int>(i));
            continue;
        }
        t.left = x;
        t.right = x + w;
        if (t.right > maxRight) {
            maxRight = t.right;
            r.lastVisible = static_cast<int>(i);
        }
        if (in.listAllTabs)
            r.menu.push_back(static_cast<int>(i));
        x += w;
    }
    // The menu lists tabs in tab order; hidden ones follow placed ones
    // already since placing stops at the first overflow.
    std::sort(r.menu.begin(), r.menu.end());
    return x;
}

} // namespace

Result Place(std::vector<Tab>& tabs, const Input& in)
{
    Result r;
    const int height = in.bottom - in.top;
    // A rectangle 30 high with scale2 at 2 gives H = 28 and W = 42.
    const int H = height - in.scale2;
    const int W = 3 * H / 2;
    r.newTabWidth = W;
    if (in.right - in.left <= W || H <= in.scale10) {
        for (Tab& t : tabs)
            HideTab(t, 0), t.truncated = false, t.extra = 0;
        return r;
    }
    r.shown = true;
    const int n = static_cast<int>(tabs.size());
    int sum = 0;
    for (const Tab& t : tabs)
        sum += t.width;
    const int areaLeft = in.left + in.scale4;
    int areaRight = in.right - in.scale4 - (2 * height + 1);
    if (in.newTabButton)
        areaRight -= W;
    const int A = areaRight - areaLeft;
    int limit = 0, extra = 0;
    // With A = 600, four tabs summing to 800 get a limit of 150, while a sum of 500 grants min(16,
    // 25) = 16 extra each. The limit never drops below W, so a crowd of tabs overflows into the
    // menu. The test on n guards both divisions.
    if (n > 0) {
        if (sum > A)
            limit = std::max(A / n, W);
        else
            extra = std::min(in.scale16, (A - sum) / n);
    }
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].active) {
            r.activeIndex = static_cast<int>(i);
            break;
        }
    r.tabTop = in.top + in.scale2;
    r.tabBottom = r.tabTop + H;
    int x = PlacePass(tabs, in, areaLeft, areaRight, limit, extra, r);
    // Index 0 is left out, since a first tab that does not fit gains nothing from a move.
    if (r.activeIndex > 0 && tabs[static_cast<size_t>(r.activeIndex)].hidden) {
        // Copied before the erase, which would invalidate a reference.
        Tab active = tabs[static_cast<size_t>(r.activeIndex)];
        tabs.erase(tabs.begin() + r.activeIndex);
        tabs.insert(tabs.begin(), active);
        r.activeMovedToFront = true;
        // Limit and extra still hold, as reordering does not change the sum.
        x = PlacePass(tabs, in, areaLeft, areaRight, limit, extra, r);
    }
    if (in.newTabButton) {
        r.newTabLeft = x;
        r.newTabRight = x + W;
        x += W;
    }
    if (!r.menu.empty()) {
        r.docsLeft = x;
        r.docsRight = x + (in.bottom - in.top);
    }
    return r;
}

std::vector<int> MenuOrder(const std::vector<std::wstring>& texts)
{
    auto lower = [](const std::wstring& s) {
        std::wstring l(s);
        for (wchar_t& c : l)
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        return l;
    };
    std::vector<int> order;
    std::vector<std::wstring> keys;
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::wstring key = lower(texts[i]);
        // Stays at the end unless a greater key turns up; "b", "A", "a" give the order 1, 2, 0.
        size_t at = keys.size();
        for (size_t j = 0; j < keys.size(); ++j)
            if (keys[j] > key) {
                at = j;
                break;
            }
        keys.insert(keys.begin() + static_cast<long>(at), key);
        order.insert(order.begin() + static_cast<long>(at), static_cast<int>(i));
    }
    return order;
}

std::wstring ShowAmpersands(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + 4);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&') {
            // A pair is consumed as a whole, so "A&&B" stays and "A&B" becomes "A&&B"; "&&&" is a
            // pair and a single and gives four.
            if (i + 1 < text.size() && text[i + 1] == L'&') {
                out += L"&&";
                ++i;
                continue;
            }
            out += L"&&";
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace VizoRibbonCaptionTabsLayout
