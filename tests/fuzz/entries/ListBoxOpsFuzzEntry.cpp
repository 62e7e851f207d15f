// Sequences of operations on a headless themed list box or check list. The
// first byte picks the kind of list (owner-draw fixed or variable, strings,
// sorting, selection mode, check list and its check style, pins); the rest
// are operations, one opcode byte each followed by its arguments: add,
// insert, delete, reset, caption, separator, item data, attributes, keys,
// clicks, mouse moves, checks and paints. Indexes include -1, the count and
// 2^31 - 1; texts carry CR, LF, TAB, NUL, right-to-left and combining
// characters. After every operation the list's invariants must hold and
// the item data must read back as the owner last set it.
//
// Making windows costs far more than an input's operations, so each kind of
// list is made once per process and emptied and put back to its first
// state before every input. All of them are children of one hidden
// window: the list redraws itself at once after nearly every change, and
// those paints would take most of the time, so it paints only when the
// input asks, at most twice an input, on a small client area.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"

#include "VizoCheckListBox.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "ControlDefs.h"
#include "GdiFont.h"
#include "ThreadState.h"
#include "WindowSystem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

class CReader {
public:
    CReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool More() const { return m_at < m_size; }
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // A small index near the list, or one of the hostile ones.
    int Index(int nCount)
    {
        const std::uint8_t b = Byte();
        switch (b % 8) {
        case 0: return -1;
        case 1: return nCount;
        case 2: return 0x7FFFFFFF;
        default: return nCount > 0 ? (b / 8) % (nCount + 1) : 0;
        }
    }
    std::wstring Text()
    {
        static const wchar_t kChars[] = {L'a', L'b', L'Z', L' ', L'\r', L'\n', L'\t', L'\0', L'\x05D0', L'\x0301', L'&'};
        const std::size_t n = Byte() % 24;
        std::wstring s;
        for (std::size_t i = 0; i < n; ++i)
            s.push_back(kChars[Byte() % std::size(kChars)]);
        // Now and then a long one: longer than a list draws, or, after a
        // second marker, past 16-bit lengths. Each copy of the longest
        // costs fresh pages under the address checker, so it is rarer.
        if (Byte() == 0xFF)
            s.append(Byte() == 0xFF ? static_cast<std::size_t>(1) << 16 : 5000, L'w');
        return s;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

void Check(bool condition, const char* pszWhat)
{
    if (!condition) {
        std::fprintf(stderr, "listbox_ops: %s\n", pszWhat);
        std::abort();
    }
}

void CheckList(const CVizoListBox& list, int nOp)
{
    CString why;
    if (!list.CheckInvariants(&why)) {
        std::fprintf(stderr, "listbox_ops: after operation %d: %ls\n", nOp, static_cast<LPCWSTR>(why));
        std::abort();
    }
}

// What an input could see of the list before its first operation: the
// platform list's state, the scroll bars, and the themed list's own fields.
// A kept list put back to its first state must show the same as it did
// fresh, or one input would steer the next (and a finding would not
// reproduce on its own).
struct CListState {
    int values[40] = {};
    const char* names[40] = {};
    int n = 0;
    void Add(const char* pszName, long long v)
    {
        names[n] = pszName;
        values[n++] = static_cast<int>(v);
    }
};

void AddWindowState(CListState& st, const CListBox& list)
{
    st.Add("count", list.GetCount());
    st.Add("current selection", list.GetCurSel());
    st.Add("selected count", list.GetSelCount());
    st.Add("caret", list.GetCaretIndex());
    st.Add("anchor", list.GetAnchorIndex());
    st.Add("top index", list.GetTopIndex());
    st.Add("item height", list.GetItemHeight(0));
    st.Add("horizontal extent", list.GetHorizontalExtent());
    st.Add("style", static_cast<long long>(::GetWindowLongPtrW(list.GetSafeHwnd(), GWL_STYLE)));
    st.Add("extended style", static_cast<long long>(::GetWindowLongPtrW(list.GetSafeHwnd(), GWL_EXSTYLE)));
    for (int bar : {SB_VERT, SB_HORZ}) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL};
        ::GetScrollInfo(list.GetSafeHwnd(), bar, &si);
        st.Add(bar == SB_VERT ? "vertical range" : "horizontal range", si.nMax - si.nMin);
        st.Add(bar == SB_VERT ? "vertical page" : "horizontal page", si.nPage);
        st.Add(bar == SB_VERT ? "vertical position" : "horizontal position", si.nPos);
    }
    st.Add("capture", ::GetCapture() != nullptr);
    st.Add("focus", ::GetFocus() == list.GetSafeHwnd());
}

// The themed list's protected fields, read through a class of the same
// behaviour.
template <class TList>
class TProbe : public TList {
public:
    void AddOwnState(CListState& st) const
    {
        st.Add("records", static_cast<long long>(this->m_records.size()));
        st.Add("captions", this->m_nCaptions);
        st.Add("icons", this->m_nIcons);
        st.Add("bold item", this->m_nBoldItem);
        st.Add("hot item", this->m_nHotItem);
        st.Add("pressed item", this->m_nPressedItem);
        st.Add("tracked", this->m_bTracked);
        st.Add("hot pin", this->m_bHotPin);
        st.Add("pin focus", this->m_bPinFocus);
        st.Add("hot check", this->m_bHotCheck);
        st.Add("pins", this->m_bPins);
        st.Add("descriptions", this->m_bDescriptions);
        st.Add("description rows", this->m_nDescriptionRows);
        st.Add("adding caption", this->m_bAddingCaption);
        // Measured on first use and kept: the measured value counts.
        st.Add("text height", const_cast<TProbe*>(this)->GetTextHeight());
        st.Add("return offered", this->m_bReturnOffered);
        st.Add("tooltip", this->m_pToolTip != nullptr);
    }
};
using CProbeList = TProbe<CVizoListBox>;
using CProbeCheckList = TProbe<CVizoCheckListBox>;

// One list of a kind, made on first use and kept for the process.
struct CListOfKind {
    CProbeCheckList checkList;
    CProbeList plainList;
    CVizoListBox* pList = nullptr;
    DWORD dwStyle = 0;
    int nItemHeight = 0;
    CListState fresh; // as made, with the kind's check style and pins

    CListState State() const
    {
        CListState st;
        AddWindowState(st, *pList);
        if (pList == &checkList) {
            checkList.AddOwnState(st);
            st.Add("check style", checkList.GetCheckStyle());
        } else
            plainList.AddOwnState(st);
        return st;
    }
};

void CheckAsFresh(const CListOfKind& l)
{
    const CListState now = l.State();
    for (int i = 0; i < now.n; ++i)
        if (now.values[i] != l.fresh.values[i]) {
            std::fprintf(stderr, "listbox_ops: the kept list differs from a fresh one: %s is %d, fresh %d\n", now.names[i],
                         now.values[i], l.fresh.values[i]);
            std::abort();
        }
}

void Paint(CListOfKind& l)
{
    ::InvalidateRect(l.pList->GetSafeHwnd(), nullptr, TRUE);
    l.pList->SendMessage(WM_PAINT);
}

// The list's size: a few rows, so a paint stays cheap; clicks and moves
// land a little outside it too.
constexpr int kListWidth = 120;
constexpr int kListHeight = 64;
constexpr int kPaintsPerInput = 2;
// Short sequences: the fuzzer splices them into many more inputs a second.
// Sixteen reach what 64 did (a list of four rows scrolls after five adds)
// at twice the inputs a second.
constexpr int kOpsPerInput = 16;

constexpr UINT kKeys[] = {VK_DOWN, VK_UP, VK_HOME, VK_END, VK_NEXT, VK_PRIOR, VK_SPACE, VK_RIGHT, VK_LEFT, VK_RETURN};
constexpr UINT kCheckStyles[] = {BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE, BS_AUTO3STATE};

CListOfKind* MakeList(std::uint8_t kind)
{
    auto made = std::make_unique<CListOfKind>();
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
    dwStyle |= (kind & 1) ? LBS_OWNERDRAWVARIABLE : LBS_OWNERDRAWFIXED;
    if (!(kind & 2))
        dwStyle |= LBS_HASSTRINGS;
    if (kind & 4)
        dwStyle |= LBS_SORT;
    static const DWORD kSel[] = {0, LBS_MULTIPLESEL, LBS_EXTENDEDSEL, LBS_NOSEL};
    dwStyle |= kSel[(kind >> 3) & 3];
    made->dwStyle = dwStyle;
    made->pList = (kind & 0x20) ? static_cast<CVizoListBox*>(&made->checkList) : &made->plainList;
    static CWnd* s_pParent = [] {
        auto* p = new CWnd;
        p->CreateEx(0, AfxRegisterWndClass(0), L"fuzz", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr);
        return p;
    }();
    if (s_pParent->GetSafeHwnd() == nullptr)
        return nullptr;
    made->pList->m_bVisualManagerStyle = (kind & 0x80) != 0;
    if (!made->pList->Create(dwStyle, CRect(5, 5, 5 + kListWidth, 5 + kListHeight), s_pParent, 77))
        return nullptr;
    made->nItemHeight = made->pList->GetItemHeight(0);
    made->checkList.SetCheckStyle(kCheckStyles[(kind >> 6) & 3]);
    made->pList->EnablePins((kind & 0x40) != 0);
    made->fresh = made->State();
    return made.release();
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size == 0)
        return 0;
    static bool s_ready = [] {
        PlatformRegisterStandardControls();
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        return true;
    }();
    (void)s_ready;

    // Kept to the end of the process, never destroyed after the windowing.
    // All kinds are made with the first input: an input that leaves more
    // allocations than it frees is run again under the leak checker, and
    // making a list on first use would do that for each kind.
    static CListOfKind* s_lists[256] = {};
    static bool s_made = [] {
        for (int k = 0; k < 256; ++k)
            s_lists[k] = MakeList(static_cast<std::uint8_t>(k));
        return true;
    }();
    (void)s_made;

    CReader in(data, size);
    const std::uint8_t kind = in.Byte();
    CListOfKind*& slot = s_lists[kind];
    if (slot == nullptr && (slot = MakeList(kind)) == nullptr)
        return 0;
    const DWORD dwStyle = slot->dwStyle;
    CVizoCheckListBox& checkList = slot->checkList;
    CVizoListBox& list = *slot->pList;
    // Back to the state just after Create: no items, no hot, pressed or
    // tracked item, no capture or focus, the first item height, no
    // descriptions.
    if (::GetCapture() != nullptr)
        ::ReleaseCapture();
    ::SetFocus(nullptr);
    list.SendMessage(WM_MOUSELEAVE);
    list.ResetContent();
    list.m_nBoldItem = -1;
    list.m_nDescriptionRows = 0;
    list.m_bDescriptions = FALSE;
    list.SetItemHeight(0, static_cast<UINT>(slot->nItemHeight));
    list.SetTopIndex(0);
    checkList.SetCheckStyle(kCheckStyles[(kind >> 6) & 3]);
    list.EnablePins((kind & 0x40) != 0);
    CheckAsFresh(*slot);

    int nPaints = 0;
    for (int nOps = 0; in.More() && nOps < kOpsPerInput; ++nOps) {
        const int nCount = list.GetCount();
        const int nOp = in.Byte() % 20;
        static const bool s_bTrace = std::getenv("LISTBOX_OPS_TRACE") != nullptr;
        if (s_bTrace)
            std::fprintf(stderr, "op %d: %d (count %d, cur %d)\n", nOps, nOp, nCount, list.GetCurSel());
        switch (nOp) {
        case 0: {
            const std::wstring s = in.Text();
            list.SendMessage(LB_ADDSTRING, 0, (dwStyle & LBS_HASSTRINGS) ? reinterpret_cast<LPARAM>(s.c_str()) : in.Byte());
            break;
        }
        case 1: {
            const std::wstring s = in.Text();
            const int at = in.Index(nCount);
            list.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(at),
                             (dwStyle & LBS_HASSTRINGS) ? reinterpret_cast<LPARAM>(s.c_str()) : in.Byte());
            break;
        }
        case 2:
            list.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(in.Index(nCount)));
            break;
        case 3:
            if (in.Byte() % 4 == 0)
                list.ResetContent();
            break;
        case 4: {
            const std::wstring s = in.Text();
            list.AddCaption(s.c_str());
            break;
        }
        case 5:
            list.AddSeparator();
            break;
        case 6: {
            const int at = in.Index(nCount);
            const DWORD_PTR value = in.Byte() % 3 == 0 ? static_cast<DWORD_PTR>(-1) : in.Byte();
            if (list.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(value)) != LB_ERR)
                Check(static_cast<DWORD_PTR>(list.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(at))) == value,
                      "item data does not read back");
            break;
        }
        case 7:
            list.SendMessage(WM_KEYDOWN, kKeys[in.Byte() % std::size(kKeys)], 0);
            break;
        case 8: {
            const LPARAM pt = MAKELPARAM(in.Byte() % (kListWidth + 10), in.Byte() % (kListHeight + 10));
            list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pt);
            if (in.Byte() % 2 == 0)
                list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(in.Byte() % (kListWidth + 10), in.Byte() % (kListHeight + 10)));
            list.SendMessage(WM_LBUTTONUP, 0, pt);
            break;
        }
        case 9:
            list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(in.Byte() % (kListWidth + 10), in.Byte() % (kListHeight + 10)));
            break;
        case 10:
            checkList.SetCheck(in.Index(nCount), in.Byte() % 4, in.Byte() % 2);
            break;
        case 11:
            list.EnableItem(in.Index(nCount), in.Byte() % 2, FALSE);
            break;
        case 12:
            list.EnableItemCheck(in.Index(nCount), in.Byte() % 2, FALSE);
            break;
        case 13:
            list.SetItemRadio(in.Index(nCount), in.Byte() % 2);
            break;
        case 14:
            list.SetItemIcon(in.Index(nCount), in.Byte() % 2 ? ::LoadIconW(nullptr, IDI_APPLICATION) : nullptr);
            break;
        case 15: {
            const int at = in.Index(nCount);
            list.SetItemBadge(at, static_cast<int>(in.Byte()) - 8, RGB(200, 0, 0), FALSE);
            list.SetItemPinned(at, in.Byte() % 2, FALSE);
            break;
        }
        case 16: {
            const int at = in.Index(nCount);
            list.m_nBoldItem = at >= 0 && at < nCount ? at : -1;
            const std::wstring s = in.Text();
            list.SetItemDescription(at, s.c_str());
            list.m_nDescriptionRows = in.Byte() % 3;
            list.m_bDescriptions = list.m_nDescriptionRows > 0;
            break;
        }
        case 17:
            list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(in.Index(nCount)));
            list.SendMessage(LB_SETSEL, in.Byte() % 2, in.Index(nCount));
            break;
        case 18:
            list.SendMessage(WM_MOUSELEAVE);
            list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (in.Byte() % 2) ? 120 : -120), 0);
            break;
        default:
            if (nPaints < kPaintsPerInput) {
                ++nPaints;
                Paint(*slot);
            }
            break;
        }
        if (!::IsWindow(list.GetSafeHwnd())) {
            delete slot; // made again for the next input of this kind
            slot = nullptr;
            return 0;
        }
        CheckList(list, nOps);
    }
    CheckList(list, -1);
    // Empty again now, so the records of the last input are not held
    // between inputs (the leak check counts them).
    list.ResetContent();
    CheckList(list, -2);
    // What the program frees when its message loop goes idle (temporary
    // window objects), and the text layer's runs, whose cache would
    // otherwise grow with every new text: an input that leaves more
    // allocations than it frees is run again under the leak checker.
    AfxUnlockTempMaps(TRUE);
    GdiDropTextRuns();
    return 0;
}
