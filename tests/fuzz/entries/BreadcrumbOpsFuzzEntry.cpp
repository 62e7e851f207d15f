// Sequences of messages to a headless breadcrumb: inserts under live, dead
// and made-up handles, deletes, selections, item records with null buffers
// and sizes 0 and 1, paths through WM_SETTEXT, WM_GETTEXT into small
// buffers, styles, sizes, keys, clicks, hover ticks, menu commands, colours,
// progress and paints; dynamic items whose owner fills, empties or deletes
// them while they are asked. After every message the engine's invariants
// must hold: the selection live, no parent cycle, the layout naming live
// items only.
//
// One bar and its host are made once per process and emptied before each
// input. The host vetoes every menu, so no modal loop ever runs.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"

#include "VizoBreadcrumb.h"
#include "VizoBreadcrumbImpl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "ControlDefs.h"
#include "WindowSystem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Decodes the input into at most 64 operations on one long-lived control. The first byte fixes how
// the owner answers requests for children; after that each operation spends one byte on its code
// and more on its arguments. Handles returned by inserts join a pool that is never pruned, which
// is how later operations come to name deleted items. The control outlives each input, so the
// entry resets it before decoding, and the engine is asked to verify itself after every operation.
class CReader {
public:
    CReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool More() const { return m_at < m_size; }
    // Past the end this yields 0 instead of failing, so an operation begun on the last byte still
    // completes, with zeros for its missing arguments.
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::wstring Text()
    {
        // The embedded NUL matters: the string keeps its full length, but a receiver that gets
        // only a pointer and reads up to the terminator sees just the part before it.
        static const wchar_t kChars[] = {L'a', L'B', L'\\', L'"', L' ', L'.', L'\0', L'\x05D0', L'\x0301', L'\t'};
        const std::size_t n = Byte() % 12;
        std::wstring s;
        for (std::size_t i = 0; i < n; ++i)
            s.push_back(kChars[Byte() % std::size(kChars)]);
        // This byte is consumed on every call, long text or not. Bytes 2, 0, 1, 255 give "aB" plus
        // 4096 letters; at the end of input the byte is 0 and nothing is appended.
        if (Byte() == 0xFF)
            s.append(4096, L'w'); // now and then a long one
        return s;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// What the owner does when a dynamic item is asked for its children.
int g_nFillMode = 0;

class CFuzzBreadcrumb : public CVizoBreadcrumb {
public:
    void OnGetChildren(HBREADCRUMBITEM hItem) override
    {
        // The mode holds for the whole input, so every request in one run gets the same treatment.
        // Modes 2 and 3 remove the item while the caller is still working on it.
        switch (g_nFillMode % 4) {
        case 0: break;
        case 1:
            InsertItem(hItem, L"child", -1, 7);
            InsertItem(hItem, L"Dyn", -1, 0, TRUE);
            break;
        case 2: DeleteItem(hItem); break; // gone while being filled
        case 3: SendMessage(BCCM_DELETEALL); break;
        }
    }
};

class CHost : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message test has to come first, because lParam points to an NMHDR only for
        // WM_NOTIFY. Returning 1 is the veto; everything else takes the normal route.
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == BCCN_MENUOPENING)
            return 1;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void Check(CVizoBreadcrumb& crumb, int nOp, int nCode)
{
    CString why;
    // A missing engine counts as a failure too, and the null test must precede the call. The abort
    // turns a broken state into a crash at the operation that caused it.
    if (crumb.GetImpl() == nullptr || !crumb.GetImpl()->CheckInvariants(&why)) {
        std::fprintf(stderr, "breadcrumb_ops: after operation %d (%d): %ls\n", nOp, nCode,
                     crumb.GetImpl() ? static_cast<LPCWSTR>(why) : L"no engine");
        std::abort();
    }
}

constexpr int kOpsPerInput = 64;
constexpr int kPaintsPerInput = 2;
constexpr UINT kKeys[] = {VK_LEFT, VK_RIGHT, VK_RETURN, VK_UP, VK_DOWN, VK_SPACE, VK_F2, 'A', VK_ESCAPE};

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size == 0)
        return 0;
    static CHost* s_pHost = nullptr;
    static CFuzzBreadcrumb* s_pCrumb = nullptr;
    // Runs once, on the first non-empty input. The host is created before the bar because it is
    // passed as the bar's parent.
    static bool s_ready = [] {
        PlatformRegisterStandardControls();
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        s_pHost = new CHost;
        s_pHost->CreateEx(0, AfxRegisterWndClass(0), L"fuzz", WS_POPUP | WS_VISIBLE, 0, 0, 400, 60, nullptr, nullptr);
        s_pCrumb = new CFuzzBreadcrumb;
        s_pCrumb->Create(CRect(0, 0, 300, 24), s_pHost, 5, WS_CHILD | WS_VISIBLE | WS_BORDER);
        return true;
    }();
    (void)s_ready;
    // If the window could not be created, every later input ends here as well, since creation is
    // not tried again.
    if (s_pCrumb->GetSafeHwnd() == nullptr)
        return 0;
    CFuzzBreadcrumb& crumb = *s_pCrumb;
    const HWND hwnd = crumb.GetSafeHwnd();

    // Back to a fresh bar.
    crumb.EndInplaceEdit();
    // A button press in the previous input may have left the mouse captured, and an input should
    // behave the same whatever ran before it.
    if (::GetCapture() != nullptr)
        ::ReleaseCapture();
    ::SetFocus(nullptr);
    crumb.SendMessage(BCCM_DELETEALL);
    ::SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_BORDER));
    crumb.SetWindowPos(nullptr, 0, 0, 300, 24, SWP_NOZORDER | SWP_NOMOVE);
    crumb.SendMessage(BCCM_SETPROGRESS, 0);
    crumb.SendMessage(BCCM_SETRIGHTRESERVE, 48);
    crumb.SendMessage(WM_SETFONT, 0);

    CReader in(data, size);
    g_nFillMode = in.Byte();
    // The pool starts with a null, a made-up and the root handle, so it is never empty and the
    // modulo in pick cannot divide by zero. With just these three, byte 5 picks index 2, the root.
    // The root is fetched after the reset above.
    std::vector<HBREADCRUMBITEM> handles{nullptr, reinterpret_cast<HBREADCRUMBITEM>(0x1234), crumb.GetRootItem()};
    const auto pick = [&] { return handles[in.Byte() % handles.size()]; };
    int nPaints = 0;
    for (int nOp = 0; in.More() && nOp < kOpsPerInput; ++nOp) {
        // Codes run from 0 to 21; byte 45 gives 1. Codes 0 and 1 both insert, so inserts come up
        // about twice as often as any other operation and the tree can grow.
        const int nCode = in.Byte() % 22;
        switch (nCode) {
        case 0:
        case 1: {
            std::wstring text = in.Text(), tip = in.Text();
            CVizoBreadcrumbItem info;
            info.hParent = pick();
            info.pszText = text.data();
            info.pszTooltip = (in.Byte() & 1) ? tip.data() : nullptr;
            // Covers -2 to 253, so negative indexes are tried along with ones that may have no
            // image.
            info.iImage = static_cast<int>(in.Byte()) - 2;
            info.bDynamic = in.Byte() & 1;
            info.lParam = in.Byte();
            const auto h = reinterpret_cast<HBREADCRUMBITEM>(crumb.SendMessage(BCCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&info)));
            // Beyond 48 handles the item is still inserted, but no later operation can pick it
            // directly.
            if (h != nullptr && handles.size() < 48)
                handles.push_back(h);
            break;
        }
        case 2: crumb.SendMessage(BCCM_DELETEITEM, 0, reinterpret_cast<LPARAM>(pick())); break;
        case 3: crumb.SendMessage(BCCM_SELECTITEM, 0, reinterpret_cast<LPARAM>(pick())); break;
        case 4: {
            std::wstring text = in.Text();
            CVizoBreadcrumbItem info;
            info.mask = in.Byte() & BCCIF_ALL;
            info.pszText = (in.Byte() & 1) ? text.data() : nullptr;
            info.pszTooltip = (in.Byte() & 1) ? text.data() : nullptr;
            info.bDynamic = in.Byte() & 1;
            info.iImage = in.Byte();
            // When the low three bits are all zero, a null pointer goes out instead of the record.
            // That also happens when the input has run out.
            crumb.SendMessage(BCCM_SETITEM, reinterpret_cast<WPARAM>(pick()), (in.Byte() & 7) ? reinterpret_cast<LPARAM>(&info) : 0);
            break;
        }
        case 5: {
            wchar_t text[4] = {L'z', L'z', L'z', L'z'}, tip[4] = {L'z', L'z', L'z', L'z'};
            CVizoBreadcrumbItem info;
            info.mask = in.Byte() & BCCIF_ALL;
            // Yields -1 to 4: byte 6 gives -1, a null buffer; byte 1 gives 0, a real buffer of
            // size 0; byte 5 gives 4, the whole array, where one character more would land outside
            // it.
            const int nText = static_cast<int>(in.Byte() % 6) - 1, nTip = static_cast<int>(in.Byte() % 6) - 1;
            info.pszText = nText >= 0 ? text : nullptr;
            info.cchTextMax = nText < 0 ? 0 : std::min(nText, 4);
            info.pszTooltip = nTip >= 0 ? tip : nullptr;
            info.cchTooltipMax = nTip < 0 ? 0 : std::min(nTip, 4);
            crumb.SendMessage(BCCM_GETITEM, reinterpret_cast<WPARAM>(pick()), reinterpret_cast<LPARAM>(&info));
            break;
        }
        case 6: crumb.SendMessage(BCCM_GETCHILDCOUNT, 0, reinterpret_cast<LPARAM>(pick())); break;
        case 7: {
            // The last two are out of range for any real child list and turn negative if narrowed
            // to a signed 32-bit index.
            static const WPARAM kIndexes[] = {0, 1, 2, 5, static_cast<WPARAM>(-1), 0x80000000u};
            crumb.SendMessage(BCCM_GETCHILD, kIndexes[in.Byte() % std::size(kIndexes)], reinterpret_cast<LPARAM>(pick()));
            break;
        }
        case 8:
            // Only one byte value in eight clears the tree, so it has a chance to build up between
            // clears.
            if ((in.Byte() & 7) == 0)
                crumb.SendMessage(BCCM_DELETEALL);
            break;
        case 9: {
            const std::wstring path = in.Text();
            crumb.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
            break;
        }
        case 10: {
            static const int kSizes[] = {0, 1, 2, 8, 300};
            const int cch = kSizes[in.Byte() % std::size(kSizes)];
            // One element more than announced, so even size 0 comes with a valid pointer.
            std::vector<wchar_t> buffer(static_cast<size_t>(cch) + 1, L'z');
            const LRESULT n = crumb.SendMessage(WM_GETTEXT, static_cast<WPARAM>(cch), reinterpret_cast<LPARAM>(buffer.data()));
            // The result must leave room for the terminator and point at it: for size 8, only 0 to
            // 7 pass. The range tests come first because n is then used as an index. Size 0 has no
            // terminator to check.
            if (cch > 0 && (n < 0 || n >= cch || buffer[static_cast<size_t>(n)] != 0)) {
                std::fprintf(stderr, "breadcrumb_ops: WM_GETTEXT into %d gave %ld\n", cch, static_cast<long>(n));
                std::abort();
            }
            crumb.SendMessage(WM_GETTEXTLENGTH);
            break;
        }
        case 11: {
            const DWORD dwOld = static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE));
            static const DWORD kBits[] = {BCCS_SHOWROOT, BCCS_NOINSET, BCCS_EDITABLE, BCCS_WANTRETURN, WS_DISABLED};
            // Flips a single bit, so the same choice made twice restores the style. The old value
            // is read before the write because WM_STYLECHANGED carries both.
            const DWORD dwNew = dwOld ^ kBits[in.Byte() % std::size(kBits)];
            ::SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(dwNew));
            STYLESTRUCT ss{dwOld, dwNew};
            crumb.SendMessage(WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&ss));
            break;
        }
        // Width runs from 0 to 510 and may vanish; height runs from 1 to 40 and never does.
        case 12: crumb.SetWindowPos(nullptr, 0, 0, in.Byte() * 2, 1 + in.Byte() % 40, SWP_NOZORDER | SWP_NOMOVE); break;
        case 13: crumb.SendMessage(WM_KEYDOWN, kKeys[in.Byte() % std::size(kKeys)]); break;
        case 14: {
            // Byte 0 gives x = -20, left of the bar, so clicks outside it are covered. Press and
            // release are chosen independently, so a release may come without a press.
            const LPARAM pt = MAKELPARAM(in.Byte() * 2 - 20, in.Byte() % 40 - 5);
            crumb.SendMessage((in.Byte() & 1) ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, pt);
            break;
        }
        case 15: {
            // The position is set first because the timer message carries no coordinates.
            PlatformTestMouseMove(in.Byte() * 2, in.Byte() % 40);
            crumb.SendMessage(WM_TIMER, 1);
            break;
        }
        // Sent directly, since with every menu vetoed no command could come from one.
        case 16: crumb.SendMessage(WM_COMMAND, in.Byte() % 8); break;
        case 17: {
            static const COLORREF kColours[] = {static_cast<COLORREF>(-1), RGB(10, 20, 30), 0};
            crumb.SendMessage(BCCM_SETTEXTCOLOR + 2 * (in.Byte() % 2), 0, kColours[in.Byte() % 3]);
            // Ranges from -50 to 205; a negative value reaches the control as a very large WPARAM.
            crumb.SendMessage(BCCM_SETPROGRESS, static_cast<WPARAM>(static_cast<int>(in.Byte()) - 50));
            crumb.SendMessage(BCCM_SETRIGHTRESERVE, in.Byte());
            break;
        }
        case 18:
            // Caps the cost of drawing; a paint beyond the second still uses up an operation.
            if (nPaints++ < kPaintsPerInput) {
                const HDC hdc = ::GetDC(hwnd);
                crumb.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
                ::ReleaseDC(hwnd, hdc);
            }
            break;
        case 19: {
            NMBREADCRUMBCLICK click{};
            click.x = in.Byte() - 10;
            click.y = in.Byte() % 30;
            crumb.SendMessage(BCCM_HITTEST, 0, reinterpret_cast<LPARAM>(&click));
            break;
        }
        case 20: crumb.SendMessage((in.Byte() & 1) ? WM_SETFOCUS : WM_KILLFOCUS); break;
        case 21: {
            const std::wstring text = in.Text();
            crumb.SetItemText(pick(), text.c_str());
            crumb.EndInplaceEdit();
            break;
        }
        default: break;
        }
        Check(crumb, nOp, nCode);
    }
    crumb.EndInplaceEdit();
    return 0;
}
