// Sequences of operations on the window-free cores of the tree view, the
// list view and the header: inserts (at any place, sorted, under stale
// parents), deletes, expansion and collapse (with reset), caret and drop
// target, sorting by text, data and index, states, texts with any
// characters, owner data counts, columns and header order. Each core's
// CheckInvariants() must hold after every step.
#include "../FuzzEntry.h"

#include "HeaderModel.h"
#include "ListViewModel.h"
#include "TreeViewModel.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every input-driven loop is bounded by the input's length: one step takes
// at least one byte, and item counts are capped so a step stays cheap.
constexpr size_t kMaxTreeItems = 600;
constexpr int kMaxListRows = 600;
// Every step checks the whole of its model, so an input's cost grows with
// the square of its length. Short sequences: the fuzzer splices them into
// many more inputs a second.
constexpr int kStepsPerInput = 192;

// Turns the input bytes into choices, front to back, so the same input always replays the same
// steps. It only borrows the bytes, which must outlive it.
struct Reader {
    const std::uint8_t* p;
    size_t n;
    size_t at = 0;
    bool More() const { return at < n; }
    // Past the end the answer is 0 and the position stays put, so a step that starts on the last
    // byte still completes, with zeros for its remaining choices.
    unsigned Byte() { return at < n ? p[at++] : 0u; }
    // Uses one byte whenever the range is positive: byte 200 with range 12 gives 8. An empty range
    // gives 0 and uses no byte. The result never exceeds 255, however large the range.
    int Small(int range) { return range <= 0 ? 0 : static_cast<int>(Byte() % static_cast<unsigned>(range)); }
    std::wstring Text()
    {
        // Besides plain letters these are line breaks, a tab, a right-to-left letter, a combining
        // accent, a noncharacter and a character beyond 16 bits, which needs a 32-bit wchar_t.
        static const wchar_t kChars[] = {L'a', L'B', L'c', L'\r', L'\n', L'\t', 0x05D0, 0x0301, L'Z', L' ', 0xFFFF, 0x1F600};
        const int len = Small(12);
        std::wstring s;
        for (int i = 0; i < len; ++i)
            s.push_back(kChars[Small(static_cast<int>(sizeof(kChars) / sizeof(kChars[0])))]);
        if (Small(8) == 0)
            s.push_back(L'\0'); // an embedded NUL ends the label as it is passed
        return s;
    }
};

// An empty string means the rules hold. Anything else is printed with the model's name, and the
// abort makes the fuzzer keep the input.
void Check(const std::string& broken, const char* what)
{
    if (!broken.empty()) {
        std::fprintf(stderr, "%s: %s\n", what, broken.c_str());
        std::abort();
    }
}

int CALLBACK CompareData(LPARAM a, LPARAM b, LPARAM)
{
    // Compares rather than subtracts, since the difference of two LPARAMs may not fit an int.
    return a < b ? -1 : a > b;
}

// Deliberately inconsistent: sorting must survive a comparison that is no
// order (the standard sort would read out of bounds with it).
int CALLBACK CompareChaos(LPARAM a, LPARAM b, LPARAM)
{
    // For 1 and 2 the sum is 33, for 2 and 1 it is 27; both leave remainder 0 and answer -1, so
    // each claims to come before the other. Even 1 against itself answers 1.
    return static_cast<int>((a * 7 + b * 13) % 3) - 1;
}

// Does one tree operation picked by the next byte, then checks the whole tree. Handles are added
// on insert and never removed, so later steps also pass those of deleted items.
void TreeStep(Reader& r, CTreeViewModel& tree, std::vector<HTREEITEM>& handles)
{
    // About one pick in ten, and each pick while no handle is stored, gives the root or null
    // instead of an item.
    auto pick = [&]() -> HTREEITEM {
        if (handles.empty() || r.Small(10) == 0)
            return r.Small(2) ? TVI_ROOT : nullptr;
        return handles[static_cast<size_t>(r.Small(static_cast<int>(handles.size())))];
    };
    // Insert has two of the ten values so that the tree tends to fill; 8 and 9 share the default.
    switch (r.Small(10)) {
    case 0:
    case 1: {
        if (static_cast<size_t>(tree.Count()) >= kMaxTreeItems)
            break;
        // The item only points at this text, so it has to live until Insert returns.
        const std::wstring text = r.Text();
        TVITEMEXW item{};
        item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_STATE;
        // The callback value is a marker, not an address that may be read as text.
        item.pszText = r.Small(6) == 0 ? LPSTR_TEXTCALLBACKW : const_cast<wchar_t*>(text.c_str());
        // Values come from a small range, so equal data is common and sorting meets ties.
        item.lParam = r.Small(4) == 0 ? -1 : static_cast<LPARAM>(r.Byte());
        item.cChildren = r.Small(4) - 2;
        item.state = r.Byte() << 8 | r.Byte();
        item.stateMask = 0xFFFFu;
        // The array calls pick() whichever entry is chosen, so its bytes are used every time. The
        // picked item may be deleted or sit under another parent.
        const HTREEITEM afters[] = {TVI_FIRST, TVI_LAST, TVI_SORT, pick()};
        const HTREEITEM after = afters[r.Small(4)];
        // A null answer means nothing was inserted, so there is no handle to keep.
        if (CTreeViewModel::Node* n = tree.Insert(pick(), after, item, r.Small(2) != 0))
            handles.push_back(n->handle);
        break;
    }
    case 2:
        tree.Delete(pick(), {});
        break;
    case 3: {
        // Includes codes that name no full action: 0, and the partial flag without TVE_EXPAND.
        const UINT codes[] = {TVE_EXPAND, TVE_COLLAPSE, TVE_TOGGLE, TVE_COLLAPSE | TVE_COLLAPSERESET, 0, TVE_EXPANDPARTIAL};
        tree.Expand(tree.Find(pick()), codes[r.Small(6)]);
        break;
    }
    case 4:
        tree.SetCaret(tree.Find(pick()));
        break;
    case 5:
        tree.SetDrop(tree.Find(pick()));
        break;
    case 6:
        if (r.Small(2))
            tree.SortChildren(tree.Find(pick()), r.Small(2) != 0);
        else
            tree.SortChildren(tree.Find(pick()), r.Small(2) ? CompareData : CompareChaos, 0);
        break;
    case 7: {
        const std::wstring text = r.Text();
        TVITEMEXW item{};
        // Any of the low 16 mask bits may be set, so members left at zero above can be applied
        // too.
        item.mask = r.Byte() | (static_cast<UINT>(r.Byte()) << 8);
        item.pszText = const_cast<wchar_t*>(text.c_str());
        item.state = r.Byte() << 8 | r.Byte();
        item.stateMask = r.Byte() << 8 | r.Byte();
        item.iIntegral = r.Small(5) - 1;
        tree.Set(tree.Find(pick()), item, r.Small(2) != 0);
        break;
    }
    case 8:
        tree.SetTopRow(static_cast<int>(r.Byte()) - 8, r.Small(20));
        break;
    default: {
        CTreeViewModel::Node* n = tree.Next(static_cast<UINT>(r.Small(13)), tree.Find(pick()));
        // Null is a valid answer. A node must be the one its own handle looks up, or it is no
        // longer in the tree.
        if (n && tree.Find(n->handle) != n)
            Check("Next answered an item that is gone", "tree");
        tree.EnsureShown(tree.Find(pick()));
        break;
    }
    }
    Check(tree.CheckInvariants(), "tree");
}

void ListStep(Reader& r, CListViewModel& list)
{
    // Taken before the operation; the checks on answers below ask for Count() again.
    const int n = list.Count();
    auto index = [&]() { return r.Small(n + 3) - 2; }; // -2 .. n: out of range too
    switch (r.Small(12)) {
    case 0:
    case 1: {
        if (n >= kMaxListRows)
            break;
        const std::wstring text = r.Text();
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE | LVIF_INDENT;
        item.iItem = index();
        item.pszText = r.Small(6) == 0 ? LPSTR_TEXTCALLBACKW : const_cast<wchar_t*>(text.c_str());
        item.lParam = r.Small(4) == 0 ? -1 : static_cast<LPARAM>(r.Byte());
        item.state = r.Byte() << 8 | r.Byte();
        item.stateMask = r.Byte() << 8 | r.Byte();
        item.iIndent = r.Small(5) - 1;
        list.Insert(item, r.Small(3) - 1);
        break;
    }
    case 2:
        list.Delete(index());
        break;
    case 3:
        list.SetState(index(), r.Byte() << 8 | r.Byte(), r.Byte() << 8 | r.Byte());
        break;
    case 4: {
        const std::wstring text = r.Text();
        LVITEMW item{};
        item.mask = r.Byte();
        item.iItem = index();
        item.iSubItem = r.Small(6) - 1;
        item.pszText = r.Small(5) == 0 ? nullptr : const_cast<wchar_t*>(text.c_str());
        item.state = r.Byte();
        item.stateMask = r.Byte();
        list.Set(item);
        break;
    }
    case 5:
        list.Sort(r.Small(2) ? CompareData : CompareChaos, 0, r.Small(2) != 0);
        break;
    case 6:
        list.SortByText(r.Small(3) - 1);
        break;
    case 7:
        // One time in eight the owner data mode flips. Otherwise the count asked for runs from -5
        // to 250, so negative counts are tried too.
        if (r.Small(8) == 0)
            list.SetOwnerData(!list.OwnerData());
        else
            list.SetCount(r.Small(kMaxListRows + 10) - 5);
        break;
    case 8: {
        // The text pointer stays null even when the random mask asks for text.
        LVCOLUMNW col{};
        col.mask = r.Byte();
        col.cx = static_cast<int>(r.Byte()) - 20;
        col.iSubItem = r.Small(8) - 1;
        if (r.Small(2))
            list.InsertColumn(r.Small(6) - 1, col);
        else
            list.DeleteColumn(r.Small(6) - 1);
        break;
    }
    case 9: {
        const std::wstring text = r.Text();
        LVFINDINFOW f{};
        f.flags = r.Byte();
        f.psz = r.Small(4) == 0 ? nullptr : text.c_str();
        f.lParam = r.Byte();
        const int found = list.Find(index(), f);
        // -1 means no match; anything else must be an existing row.
        if (found < -1 || found >= list.Count())
            Check("Find answered a row that is not there", "list");
        break;
    }
    case 10:
        list.SetMark(index());
        list.SetHot(index());
        break;
    default: {
        list.SetTopRow(index(), r.Small(30));
        const int next = list.NextItem(index(), r.Byte() | (r.Small(4) << 8));
        if (next < -1 || next >= list.Count())
            Check("NextItem answered a row that is not there", "list");
        break;
    }
    }
    Check(list.CheckInvariants(), "list");
}

void HeaderStep(Reader& r, CHeaderModel& header)
{
    const int n = header.Count();
    switch (r.Small(5)) {
    case 0: {
        if (n >= 64)
            break;
        HDITEMW item{};
        // Without HDI_ORDER the position filled in below is not marked as valid, so both forms of
        // insert are tried.
        item.mask = HDI_WIDTH | HDI_FORMAT | (r.Small(2) ? HDI_ORDER : 0u);
        item.cxy = static_cast<int>(r.Byte()) - 20;
        item.fmt = static_cast<int>(r.Byte() << 8);
        item.iOrder = r.Small(n + 4) - 2;
        header.Insert(r.Small(n + 3) - 1, item);
        break;
    }
    case 1:
        header.Delete(r.Small(n + 3) - 1);
        break;
    case 2: {
        std::vector<int> order;
        // Lengths run from 0 to n + 1 and entries from -1 to n. With two items, {1, 0} is a proper
        // order, while {0, 0} repeats one and {2} is short and out of range.
        const int len = r.Small(n + 2);
        for (int i = 0; i < len; ++i)
            order.push_back(r.Small(n + 2) - 1);
        header.SetOrder(order);
        break;
    }
    case 3: {
        HDITEMW item{};
        item.mask = HDI_WIDTH | HDI_ORDER;
        item.cxy = static_cast<int>(r.Byte()) * 4;
        item.iOrder = r.Small(n + 4) - 2;
        header.Set(r.Small(n + 3) - 1, item);
        break;
    }
    default: {
        // -2 is no valid answer, so a hit test that leaves the item unwritten fails the check
        // below.
        int item = -2;
        const POINT pt{static_cast<int>(r.Byte()) * 4 - 50, r.Small(50) - 10};
        header.HitTest(pt, r.Small(20) - 10, 30, 15, r.Small(2) != 0, &item);
        if (item < -1 || item >= header.Count())
            Check("hit test answered an item that is not there", "header");
        break;
    }
    }
    Check(header.CheckInvariants(), "header");
}

} // namespace

// The three models start empty for each input and share nothing but the reader, so a failure
// depends on this input's bytes alone.
int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    Reader r{data, size};
    CTreeViewModel tree;
    CListViewModel list;
    CHeaderModel header;
    std::vector<HTREEITEM> handles; // deleted ones stay: stale handles must be refused
    for (int nSteps = 0; r.More() && nSteps < kStepsPerInput; ++nSteps) {
        // This byte picks the model and the next one the operation: bytes 0, 2 reach the tree's
        // Delete, and with no handles stored and the input used up, pick() gives null.
        switch (r.Small(3)) {
        case 0:
            TreeStep(r, tree, handles);
            break;
        case 1:
            ListStep(r, list);
            break;
        default:
            HeaderStep(r, header);
            break;
        }
    }
    return 0;
}
