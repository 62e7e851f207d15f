// The themed controls' costs, headless: a 1280 x 800 window holding 200
// controls (buttons of every style with images, edits with prompts, combo
// boxes, statics, info boxes, group boxes, spins, progress bars, sliders and
// scroll bars) is repainted under the Office XP look and switched between
// looks; then keystrokes go into an edit holding 10,000 characters. Each
// figure stands beside the same window made of the platform's plain
// controls (the same window classes, not subclassed), so the theming
// overhead shows as a ratio. Medians of many rounds after a warm-up, wall
// and CPU time. A benchmark, not a test.
//   controls_perf [rounds] [key-rounds]
//   controls_perf --smoke      one control per family, one round each
//   controls_perf --png PREFIX ...  also writes PREFIX-xp.png, PREFIX-default.png, PREFIX-plain.png
//   controls_perf --only themed|plain [rounds]  repaints of that window alone, for a profiler
// Exits non-zero only when a round went wrong (a control never painted,
// a keystroke that changed no text), never for a missed target.
#include "VizoButton.h"
#include "VizoComboBox.h"
#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoGroup.h"
#include "VizoInfoBox.h"
#include "VizoProgressCtrl.h"
#include "VizoRegisteredMessages.h"
#include "VizoScrollBar.h"
#include "VizoSliderCtrl.h"
#include "VizoSpinButtonCtrl.h"
#include "VizoStatic.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoVisualManagerXP.h"
#include "VizoWindowRegistry.h"

#include "AfxWin.h"
#include "BackBuffer.h"
#include "ControlDefs.h"
#include "LumbrResources_toolkit.h"
#include "WinControls.h"
#include "WindowSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The frame's size in pixels. Layout breaks its shelves at this width, and CPerfWindow counts the
// controls that fall outside.
constexpr int kWidth = 1280, kHeight = 800;

// ---------------------------------------------------------------- timing

using Clock = std::chrono::steady_clock;

// CPU time of the calling thread alone. Waiting, and work done in other threads or processes,
// appears in the wall time only, which is why the two figures are kept side by side.
double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The two vectors run in parallel: each call of Time adds one entry to both, in milliseconds.
struct Samples {
    std::vector<double> wall, cpu;
    // Takes a copy because it sorts, leaving the samples in the order of the rounds. For an even
    // number it answers the upper of the two middle values, and for none it answers 0.
    static double Median(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    static double P95(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        // The nearest rank, rounded up in integers: 101 samples give (9595 + 99) / 100 - 1 = 95,
        // and a single sample gives index 0.
        return v[std::min(v.size() - 1, (v.size() * 95 + 99) / 100 - 1)];
    }
    double Wall() const { return Median(wall); }
    double Cpu() const { return Median(cpu); }
};

// Times fn once into s; fn answers false when the round went wrong.
bool Time(Samples& s, const std::function<bool()>& fn)
{
    // The CPU clock is read outside the wall clock on both ends. The sample is stored even if fn
    // answers false, so a caller has to act on the result itself.
    const double c0 = ThreadCpuMs();
    const auto w0 = Clock::now();
    const bool ok = fn();
    s.wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - w0).count());
    s.cpu.push_back(ThreadCpuMs() - c0);
    return ok;
}

// ---------------------------------------------------------------- paint watch

// Which of the watched windows took WM_PAINT since the last Reset: the
// rounds run until every control has painted, not merely been updated.
struct PaintWatch {
    // Maps a window to its place in painted. The count equals the number of flags set there, so
    // asking whether all have painted is one comparison.
    std::unordered_map<HWND, size_t> index;
    std::vector<char> painted;
    size_t count = 0;

    // Replaces the watched set and clears the marks. The handles must differ from each other: with
    // a duplicate, only one of its two flags could be set and All would stay false.
    void Watch(const std::vector<HWND>& windows)
    {
        index.clear();
        for (size_t i = 0; i < windows.size(); i++)
            index[windows[i]] = i;
        painted.assign(windows.size(), 0);
        count = 0;
    }
    // Starts a new round for the same windows; the index stays as it is.
    void Reset()
    {
        std::fill(painted.begin(), painted.end(), 0);
        count = 0;
    }
    void Mark(HWND h)
    {
        auto it = index.find(h);
        // Windows that are not watched are ignored, and a second WM_PAINT in the same round does
        // not count again. Without that, a control painting twice would hide one that did not
        // paint.
        if (it != index.end() && !painted[it->second]) {
            painted[it->second] = 1;
            count++;
        }
    }
    bool All() const { return count == painted.size(); }
};

// Global because a hook procedure gets no pointer of its own through which it could reach the
// watch.
PaintWatch g_watch;
HHOOK g_hook = nullptr;

LRESULT CALLBACK PaintHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The hook runs before the window procedure gets the message, so a mark says that WM_PAINT was
    // delivered. UpdateWindow then returns only after the window has handled it.
    if (code == HC_ACTION && cwp->message == WM_PAINT)
        g_watch.Mark(cwp->hwnd);
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

// Updates every watched window that has not painted yet (a control that
// paints only on its own update); answers whether all have.
bool FinishPainting(const std::vector<HWND>& windows)
{
    // The windows must be the vector given to Watch, in the same order, as the flags are read by
    // position. UpdateWindow sends nothing to a window without an update region, so a control that
    // was not invalidated stays unmarked and the round fails.
    for (size_t i = 0; i < windows.size() && !g_watch.All(); i++)
        if (!g_watch.painted[i])
            ::UpdateWindow(windows[i]);
    return g_watch.All();
}

// ---------------------------------------------------------------- the window

enum class Family { Button, Edit, Combo, Static, InfoBox, Group, Spin, Progress, Slider, ScrollBar };

// One row of the table below. The count applies to a full run; Layout takes one control of each
// family in a smoke run.
struct FamilyCount {
    Family family;
    const char* name;
    int count;
};

// 200 controls, about in the proportions of the product's dialogs.
constexpr FamilyCount kFamilies[] = {
    {Family::Button, "buttons", 50},   {Family::Edit, "edits", 30},       {Family::Combo, "combos", 20},
    {Family::Static, "statics", 20},   {Family::InfoBox, "info boxes", 6}, {Family::Group, "group boxes", 10},
    {Family::Spin, "spins", 14},       {Family::Progress, "progress", 16}, {Family::Slider, "sliders", 16},
    {Family::ScrollBar, "scroll bars", 18},
};

// A 16 x 16 picture with a border and a diagonal, so that a button draws a
// real image; 32 bits with opaque alpha.
HBITMAP MakeImage()
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 16;
    // The negative height makes the first row in memory the top one. At 32 bits a row has no
    // padding, so pixel x, y lies at y * 16 + x.
    bi.bmiHeader.biHeight = -16;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Without pixels to write, the handle goes back as it is, which may be null.
    if (!bmp || !bits)
        return bmp;
    auto* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            const bool edge = x == 0 || y == 0 || x == 15 || y == 15 || x == y;
            px[y * 16 + x] = edge ? 0xFF1E5AA0u : 0xFFF0C850u;
        }
    return bmp;
}

// The plan for one control. The themed and the plain window are built from the same list, so
// control number n has the same place, size and id in both.
struct ControlSpec {
    Family family;
    int index; // within the family
    CRect rect;
    UINT id;
};

// Places the families in shelves, left to right, a new shelf per family.
std::vector<ControlSpec> Layout(bool smoke)
{
    std::vector<ControlSpec> out;
    // The running corner of the next control and the height of the tallest one on the current
    // shelf. A 92 pixel button advances x by 96, so 13 of them fit between the margins.
    int x = 6, y = 6, shelf = 0;
    UINT id = 1000;
    for (const FamilyCount& f : kFamilies) {
        const int n = smoke ? 1 : f.count;
        for (int i = 0; i < n; i++) {
            CSize size;
            switch (f.family) {
            case Family::Button:
                // From 48 on these are the command links with a second line of text, from 30 on
                // the lower check boxes, radio buttons and the like.
                size = i >= 48 ? CSize(186, 40) : i >= 30 ? CSize(92, 20) : CSize(92, 24);
                break;
            case Family::Edit: size = CSize(150, 22); break;
            case Family::Combo: size = CSize(150, 200); break; // the dropped height; shows 22
            case Family::Static: size = CSize(120, 16); break;
            case Family::InfoBox: size = CSize(206, 72); break;
            case Family::Group: size = CSize(120, 48); break;
            case Family::Spin: size = i < 10 ? CSize(18, 22) : CSize(32, 18); break;
            case Family::Progress: size = CSize(150, 16); break;
            case Family::Slider: size = CSize(150, 28); break;
            case Family::ScrollBar: size = i < 12 ? CSize(150, 17) : CSize(17, 96); break;
            }
            // A combo's height includes its dropped list. Only the closed part counts for the
            // shelf, otherwise each shelf of combos would take 200 pixels.
            const int shown = f.family == Family::Combo ? 22 : size.cy;
            // Checked before placing, so a control that would cross the right margin opens a new
            // shelf below the tallest one of the old shelf.
            if (x + size.cx > kWidth - 6) {
                x = 6;
                y += shelf + 4;
                shelf = 0;
            }
            // The ids run on across the families, 1000 to 1199 in a full run, so no two controls
            // of a window share one.
            out.push_back(ControlSpec{f.family, i, CRect(CPoint(x, y), size), id++});
            x += size.cx + 4;
            shelf = std::max(shelf, shown);
        }
        x = 6;
        y += shelf + 6;
        shelf = 0;
    }
    return out;
}

const wchar_t* const kAddresses[] = {L"anna@example.org", L"ben.miller@example.com", L"c.dupont@example.net",
                                     L"dora@mail.example", L"erik_s@example.org"};

// One window of the 200 controls, themed or plain.
class CPerfWindow {
public:
    // Creates the frame, then the controls in the order of the layout, and lets pending messages
    // run out, so that painting left over from creation does not fall into the first timed round.
    CPerfWindow(bool themed, bool smoke)
    {
        const std::vector<ControlSpec> specs = Layout(smoke);
        // A window class takes a system colour as its index plus one in place of a brush. Clipping
        // the children keeps the frame's background from being painted over the controls.
        m_frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                         themed ? L"themed controls" : L"plain controls", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                         kWidth, kHeight, nullptr, nullptr);
        for (const ControlSpec& s : specs) {
            // A control that could not be created is left out of the list; main notices it when
            // the two windows hold different numbers.
            HWND h = themed ? MakeThemed(s) : MakePlain(s);
            if (h)
                m_controls.push_back(h);
            // The closed height of a combo stands in for the real bottom edge, because the bottom
            // of a combo's rectangle includes the dropped list.
            if (s.rect.right > kWidth || s.rect.top + 22 > kHeight)
                m_outside++;
        }
        VIZOGetFrameList().Add(m_frame.GetSafeHwnd());
        ::UpdateWindow(m_frame.GetSafeHwnd());
        PlatformPumpMessages();
    }

    ~CPerfWindow()
    {
        // The order matters: the handle leaves the frame list while it is still valid, the windows
        // are destroyed while their C++ objects exist, and the bitmaps go last, when no plain
        // button can draw with them any more.
        VIZOGetFrameList().Remove(m_frame.GetSafeHwnd());
        m_frame.DestroyWindow();
        m_objects.clear();
        for (HBITMAP b : m_plainImages)
            ::DeleteObject(b);
    }

    HWND Frame() const { return m_frame.GetSafeHwnd(); }
    const std::vector<HWND>& Controls() const { return m_controls; }
    int Outside() const { return m_outside; }

private:
    template <class T>
    T* Keep(std::unique_ptr<T> p)
    {
        // The plain pointer stays valid when the vector grows, since only the owning pointers
        // move. An object whose window could not be created is kept as well and freed with the
        // others.
        T* raw = p.get();
        m_objects.push_back(std::move(p));
        return raw;
    }

    // Switches a control to drawing through the visual manager. It is a message, so the window
    // must exist already; combos, spins, progress bars and sliders use a member set before Create
    // instead.
    static void VmMode(CWnd* p) { p->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE); }

    // Creates the control, gives it its content and answers its handle, or null on failure.
    // Styles, texts and values must match MakePlain, otherwise the ratio would compare two
    // different windows.
    HWND MakeThemed(const ControlSpec& s)
    {
        CWnd* parent = &m_frame;
        const DWORD child = WS_CHILD | WS_VISIBLE;
        const int i = s.index;
        switch (s.family) {
        case Family::Button: {
            auto* b = Keep(std::make_unique<CVizoButton>());
            const DWORD style = ButtonStyle(i);
            if (!b->Create(ButtonText(i).c_str(), child | WS_TABSTOP | style, s.rect, parent, s.id))
                return nullptr;
            VmMode(b);
            // Push buttons, push-like boxes and command links get a picture; the boxes and radio
            // buttons from 30 to 45 do not. MakePlain uses the same condition.
            if (i < 30 || i >= 46) {
                b->SetImage(MakeImage());
                // Spreads the looks by remainder: 2 puts the image on the right, 4 and 5 take the
                // two flat styles. The push-like boxes 46 and 47 have remainders 4 and 5, so they
                // are flat too.
                if (i % 6 == 2)
                    b->m_bRightImage = TRUE;
                else if (i % 6 == 4)
                    b->m_nFlatStyle = 1;
                else if (i % 6 == 5)
                    b->m_nFlatStyle = 2;
            }
            if (i >= 48)
                b->SendMessage(BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(L"Keeps the list as it is"));
            ButtonState(b->GetSafeHwnd(), i);
            return b->GetSafeHwnd();
        }
        case Family::Edit: {
            auto* e = Keep(std::make_unique<CVizoEdit>());
            // The even edits are those for which EditText answers an empty text, so a prompt is
            // set where there is nothing else to show.
            if (i % 2 == 0)
                e->SetPrompt(L"Search addresses");
            if (!e->CreateEx(WS_EX_CLIENTEDGE, L"Edit", EditText(i), child | WS_TABSTOP | ES_AUTOHSCROLL, s.rect, parent,
                             s.id))
                return nullptr;
            VmMode(e);
            return e->GetSafeHwnd();
        }
        case Family::Combo: {
            auto* c = Keep(std::make_unique<CVizoComboBox>());
            c->m_bVisualManagerStyle = TRUE;
            if (!c->CreateEx(0, L"ComboBox", nullptr, child | WS_TABSTOP | WS_VSCROLL | ComboStyle(i), s.rect, parent,
                             s.id))
                return nullptr;
            // The plain combo gets the same font, so both draw text of the same size.
            c->SetFont(&VIZOGetGlobalData().m_fontRegular, FALSE);
            FillCombo(c->GetSafeHwnd(), i);
            return c->GetSafeHwnd();
        }
        case Family::Static: {
            auto* st = Keep(std::make_unique<CVizoStatic>());
            if (!st->Create(StaticText(i).c_str(), child | SS_LEFT, s.rect, parent, s.id))
                return nullptr;
            VmMode(st);
            return st->GetSafeHwnd();
        }
        case Family::InfoBox: {
            auto* box = Keep(std::make_unique<CVizoInfoBoxCtrl>());
            box->SetHeader(L"Duplicates");
            box->SetLink(L"Remove them");
            if (!box->Create(kInfoText, child | SS_LEFT | SS_NOTIFY, s.rect, parent, s.id))
                return nullptr;
            VmMode(box);
            return box->GetSafeHwnd();
        }
        case Family::Group: {
            auto* g = Keep(std::make_unique<CVizoGroup>());
            // Groups 1 and 6 carry a check box in the caption; the plain window has ordinary group
            // boxes in their place.
            if (i % 5 == 1)
                g->SetCaptionCheck(CVizoGroup::CheckBox);
            if (!g->Create(L"Group", child | BS_GROUPBOX, s.rect, parent, s.id))
                return nullptr;
            VmMode(g);
            return g->GetSafeHwnd();
        }
        case Family::Spin: {
            auto* sp = Keep(std::make_unique<CVizoSpinButtonCtrl>());
            sp->m_bVisualManagerStyle = TRUE;
            if (!sp->Create(child | (i < 10 ? 0 : UDS_HORZ), s.rect, parent, s.id))
                return nullptr;
            sp->SetRange32(0, 100);
            // The last of the 14 spins stands at 13 * 7 = 91, inside the range set just before.
            sp->SetPos32(i * 7);
            return sp->GetSafeHwnd();
        }
        case Family::Progress: {
            auto* p = Keep(std::make_unique<CVizoProgressCtrl>());
            p->m_bVisualManagerStyle = TRUE;
            p->m_bAnimate = FALSE; // a position, not the way there
            if (!p->Create(child | (i % 4 == 3 ? PBS_SMOOTH : 0), s.rect, parent, s.id))
                return nullptr;
            // Integer steps from empty to full: bar 1 stands at 6, bar 7 at 46 and bar 15 at
            // exactly 100.
            p->SetPos(i * 100 / 15);
            return p->GetSafeHwnd();
        }
        case Family::Slider: {
            auto* sl = Keep(std::make_unique<CVizoSliderCtrl>());
            sl->m_bVisualManagerStyle = TRUE;
            if (!sl->Create(child | TBS_AUTOTICKS, s.rect, parent, s.id))
                return nullptr;
            sl->SetRange(0, 100);
            sl->SetTicFreq(10);
            sl->SetPos(i * 6);
            return sl->GetSafeHwnd();
        }
        case Family::ScrollBar: {
            auto* sb = Keep(std::make_unique<CVizoScrollBar>());
            sb->m_nVisualStyle = CVizoScrollBar::StyleVisualManager;
            if (!sb->Create(child | (i < 12 ? SBS_HORZ : SBS_VERT), s.rect, parent, s.id))
                return nullptr;
            // With a range of 0 to 100 and a page of 20, the highest position is 81. The last of
            // the 18 bars asks for 17 * 4 = 68, so none is cut back.
            SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, i * 4, 0};
            sb->SetScrollInfo(&si, TRUE);
            return sb->GetSafeHwnd();
        }
        }
        return nullptr;
    }

    HWND Plain(DWORD exStyle, const wchar_t* cls, const wchar_t* text, DWORD style, const ControlSpec& s)
    {
        // For a child window the menu parameter carries the control id, hence the cast.
        return ::CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, s.rect.left, s.rect.top,
                                 s.rect.Width(), s.rect.Height(), m_frame.GetSafeHwnd(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.id)), nullptr, nullptr);
    }

    // The counterpart of MakeThemed: the platform's own window classes with the same styles, texts
    // and positions, and no toolkit object attached.
    HWND MakePlain(const ControlSpec& s)
    {
        const int i = s.index;
        switch (s.family) {
        case Family::Button: {
            HWND h = Plain(0, L"Button", ButtonText(i).c_str(), WS_TABSTOP | ButtonStyle(i), s);
            if (h && (i < 30 || i >= 46)) {
                HBITMAP bmp = MakeImage();
                // BM_SETIMAGE does not hand the bitmap over to the button, so the window keeps it
                // and deletes it in the destructor.
                m_plainImages.push_back(bmp);
                ::SendMessageW(h, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp));
            }
            if (h && i >= 48)
                ::SendMessageW(h, BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(L"Keeps the list as it is"));
            if (h)
                ButtonState(h, i);
            return h;
        }
        case Family::Edit:
            return Plain(WS_EX_CLIENTEDGE, L"Edit", EditText(i), WS_TABSTOP | ES_AUTOHSCROLL, s);
        case Family::Combo: {
            HWND h = Plain(0, L"ComboBox", nullptr, WS_TABSTOP | WS_VSCROLL | ComboStyle(i), s);
            if (h) {
                ::SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(VIZOGetGlobalData().m_fontRegular.GetSafeHandle()),
                               FALSE);
                FillCombo(h, i);
            }
            return h;
        }
        case Family::Static:
            return Plain(0, L"Static", StaticText(i).c_str(), SS_LEFT, s);
        case Family::InfoBox:
            // There is no plain counterpart of an info box, so a static with the same text and
            // size takes its place, without header and link.
            return Plain(0, L"Static", kInfoText, SS_LEFT | SS_NOTIFY, s);
        case Family::Group:
            return Plain(0, L"Button", L"Group", BS_GROUPBOX, s);
        case Family::Spin: {
            HWND h = Plain(0, L"msctls_updown32", nullptr, i < 10 ? 0 : UDS_HORZ, s);
            ::SendMessageW(h, UDM_SETRANGE32, 0, 100);
            ::SendMessageW(h, UDM_SETPOS32, 0, i * 7);
            return h;
        }
        case Family::Progress: {
            HWND h = Plain(0, L"msctls_progress32", nullptr, i % 4 == 3 ? PBS_SMOOTH : 0, s);
            ::SendMessageW(h, PBM_SETPOS, i * 100 / 15, 0);
            return h;
        }
        case Family::Slider: {
            HWND h = Plain(0, L"msctls_trackbar32", nullptr, TBS_AUTOTICKS, s);
            ::SendMessageW(h, TBM_SETRANGE, FALSE, MAKELONG(0, 100));
            ::SendMessageW(h, TBM_SETTICFREQ, 10, 0);
            ::SendMessageW(h, TBM_SETPOS, TRUE, i * 6);
            return h;
        }
        case Family::ScrollBar: {
            HWND h = Plain(0, L"ScrollBar", nullptr, i < 12 ? SBS_HORZ : SBS_VERT, s);
            SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, i * 4, 0};
            ::SetScrollInfo(h, SB_CTL, &si, TRUE);
            return h;
        }
        }
        return nullptr;
    }

    // 0-29 push buttons (one default), 30-37 check boxes, 38-43 radio
    // buttons, 44-45 three-state boxes, 46-47 push-like check boxes, 48-49
    // command links.
    static DWORD ButtonStyle(int i)
    {
        // Button 1 is the default button. A remainder of 3 disables buttons 3, 9, 15, 21 and 27,
        // so the disabled look is part of the measured painting.
        if (i < 30)
            return (i == 1 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i % 6 == 3 ? WS_DISABLED : 0);
        if (i < 38)
            return BS_AUTOCHECKBOX;
        // WS_GROUP on the first radio button opens the group within which automatic radio buttons
        // clear each other.
        if (i < 44)
            return BS_AUTORADIOBUTTON | (i == 38 ? WS_GROUP : 0);
        if (i < 46)
            return BS_AUTO3STATE;
        if (i < 48)
            return BS_AUTOCHECKBOX | BS_PUSHLIKE;
        return BS_COMMANDLINK;
    }
    static void ButtonState(HWND h, int i)
    {
        // Checks boxes 30, 32, 34 and 36, radio button 39 and the push-like box 46; 45 shows the
        // third state. Both windows call this, so their marks agree.
        if ((i >= 30 && i < 38 && i % 2 == 0) || i == 39 || i == 46)
            ::SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
        if (i == 45)
            ::SendMessageW(h, BM_SETCHECK, BST_INDETERMINATE, 0);
    }
    static std::wstring ButtonText(int i)
    {
        static const wchar_t* const push[] = {L"Import", L"Export", L"Sort", L"Verify", L"Merge", L"Split"};
        if (i < 30)
            return push[i % 6];
        if (i >= 48)
            return L"Keep duplicates";
        // Numbers the options from 1: button 30 reads Option 1 and button 47 reads Option 18.
        return L"Option " + std::to_wstring(i - 29);
    }
    // Even edits are empty, odd ones walk through the five addresses: edit 1 takes the first, edit
    // 9 the fifth, edit 11 the first again.
    static const wchar_t* EditText(int i) { return i % 2 == 0 ? L"" : kAddresses[(i / 2) % 5]; }
    // Of each ten combos seven are plain drop-down lists and three have an edit field, 14 and 6 in
    // a full run.
    static DWORD ComboStyle(int i) { return i % 10 < 7 ? CBS_DROPDOWNLIST : CBS_DROPDOWN; }
    static void FillCombo(HWND h, int i)
    {
        // Five strings, so the selection i % 5 set afterwards is a valid index for any combo.
        for (const wchar_t* s : {L"Inbox", L"Archive", L"Sent items", L"Junk", L"Imported lists"})
            ::SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        ::SendMessageW(h, CB_SETCURSEL, i % 5, 0);
    }
    static std::wstring StaticText(int i) { return L"Addresses in list " + std::to_wstring(i + 1) + L":"; }
    static constexpr const wchar_t* kInfoText = L"Twelve addresses appear twice in this list.";

    CWnd m_frame;
    // Owns the toolkit objects of the themed window; it stays empty in the plain one.
    std::vector<std::unique_ptr<CWnd>> m_objects;
    std::vector<HWND> m_controls;
    std::vector<HBITMAP> m_plainImages;
    int m_outside = 0;
};

// ---------------------------------------------------------------- rounds

int g_failures = 0;

// --only: 0 both windows, 1 the themed one alone, 2 the plain one alone.
int g_only = 0;

// Reports and counts, but does not stop anything by itself. The count decides the exit code and
// ends the keystroke loops.
void Fail(const char* what)
{
    std::fprintf(stderr, "controls_perf: %s\n", what);
    g_failures++;
}

void Look(bool xp)
{
    CVizoVisualManager::SetActiveClass(xp ? RUNTIME_CLASS(CVizoVisualManagerXP) : RUNTIME_CLASS(CVizoVisualManager));
}

// Invalidate everything, update the frame and every control, until every
// control has painted. The two windows take turns, so that other work on
// the machine weighs on both alike.
void Repaint(const CPerfWindow& themed, const CPerfWindow& plain, int warm, int rounds, Samples& outThemed,
             Samples& outPlain)
{
    // The first warm rounds run exactly like the others, but their times go into a sample set that
    // is thrown away.
    for (int r = 0; r < warm + rounds; r++) {
        for (const CPerfWindow* w : {&themed, &plain}) {
            if ((g_only == 1 && w != &themed) || (g_only == 2 && w != &plain))
                continue;
            Samples discard;
            Samples& into = r < warm ? discard : w == &themed ? outThemed : outPlain;
            // The watch knows one window at a time, so it is set anew at each turn, before the
            // clock starts.
            g_watch.Watch(w->Controls());
            const bool ok = Time(into, [&] {
                ::RedrawWindow(w->Frame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
                ::UpdateWindow(w->Frame());
                // Invalidating only marks the areas. The explicit updates make each control paint
                // inside the timed section instead of at some later message.
                for (HWND h : w->Controls())
                    ::UpdateWindow(h);
                return FinishPainting(w->Controls());
            });
            if (!ok) {
                // The first bad round ends the whole measurement, and the samples taken so far
                // remain.
                Fail("a control did not paint in a repaint");
                return;
            }
        }
    }
}

// SetActiveClass to XP and back; each switch is timed until every control
// has repainted.
void LookSwitch(const CPerfWindow& w, int warm, int rounds, Samples& toXP, Samples& toDefault)
{
    // One window is measured here, so it is watched once and only the marks are cleared before
    // each switch.
    g_watch.Watch(w.Controls());
    for (int r = 0; r < warm + rounds; r++) {
        // Each round goes to XP and back, so the function leaves the default look active. That is
        // why main takes the default picture right after it and then sets XP again for the
        // keystrokes.
        for (bool xp : {true, false}) {
            Samples discard;
            g_watch.Reset();
            // The time covers the change of the manager and the repainting of the controls that it
            // invalidated.
            const bool ok = Time(r < warm ? discard : xp ? toXP : toDefault, [&] {
                Look(xp);
                return FinishPainting(w.Controls());
            });
            if (!ok) {
                Fail("a control did not repaint after a look switch");
                return;
            }
        }
    }
}

// 10,000 characters of addresses, one per line or run together.
std::wstring KeyText(bool multiline, size_t length)
{
    std::wstring text;
    for (size_t i = 0; text.size() < length; i++) {
        text += kAddresses[i % 5];
        text += multiline ? L"\r\n" : L"; ";
    }
    // The loop stops at or beyond the wanted length, so the last address may be cut to make the
    // text exactly that long.
    text.resize(length);
    return text;
}

// Inserting and erasing are kept apart, so that each gets its own medians.
struct KeyResult {
    Samples type, erase;
};

// A letter typed into the middle of the text, then Backspace, through the
// back end's key events and the message loop, each until the edit has
// painted again.
KeyResult Keystrokes(bool themed, bool multiline, size_t length, int warm, int rounds)
{
    // Each call builds its own small window with a single edit. The themed and the plain edit
    // share style, rectangle and text, so the ratio shows the theming alone.
    KeyResult res;
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), L"keystroke",
                   WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                        (multiline ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL : ES_AUTOHSCROLL);
    const CRect rect = multiline ? CRect(10, 10, 410, 310) : CRect(10, 10, 410, 34);
    const std::wstring text = KeyText(multiline, length);
    std::unique_ptr<CVizoEdit> vizo;
    HWND edit = nullptr;
    if (themed) {
        vizo = std::make_unique<CVizoEdit>();
        vizo->SetPrompt(L"Search addresses");
        if (vizo->CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"", style, rect, &frame, 100))
            edit = vizo->GetSafeHwnd();
        if (edit)
            vizo->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE);
    } else {
        edit = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", style, rect.left, rect.top, rect.Width(), rect.Height(),
                                 frame.GetSafeHwnd(), reinterpret_cast<HMENU>(100), nullptr, nullptr);
    }
    if (!edit) {
        Fail("cannot create the keystroke edit");
        return res;
    }
    ::SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    ::SetWindowTextW(edit, text.c_str());
    ::SetForegroundWindow(frame.GetSafeHwnd());
    ::SetFocus(edit);
    // Character 5,000 of 10,000. Start and end of the selection are equal, so there is a caret and
    // no selected text that the first letter would replace.
    const LPARAM middle = static_cast<LPARAM>(length / 2);
    ::SendMessageW(edit, EM_SETSEL, middle, middle);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    // Works off what the setup caused before the watch begins, so that it does not count as the
    // first keystroke's painting.
    PlatformPumpMessages();
    ::UpdateWindow(frame.GetSafeHwnd());

    g_watch.Watch({edit});
    // Sends one key down and up, lets the message loop handle it and checks two things: the edit
    // was painted, and its text length changed by delta.
    auto stroke = [&](Samples& into, UINT vk, wchar_t ch, int delta) {
        // Read outside the timed part, as is the length check at the end, so neither burdens the
        // figure.
        const int before = ::GetWindowTextLengthW(edit);
        g_watch.Reset();
        // The result is not needed here, because the watch is asked directly below.
        Time(into, [&] {
            PlatformTestKey(vk, true, ch);
            PlatformTestKey(vk, false);
            PlatformPumpMessages();
            return FinishPainting({edit});
        });
        if (!g_watch.All())
            Fail("the edit did not paint after a keystroke");
        if (::GetWindowTextLengthW(edit) != before + delta)
            Fail("a keystroke did not change the text");
    };
    // The failure count is shared by the whole program, so an error in an earlier step also skips
    // this loop. Its sample sets then stay empty and their medians are 0.
    for (int r = 0; r < warm + rounds && g_failures == 0; r++) {
        Samples discard;
        // The letter and the Backspace cancel out, so each round starts with the same text length
        // and caret position.
        stroke(r < warm ? discard : res.type, 'A', L'a', 1);
        stroke(r < warm ? discard : res.erase, VK_BACK, L'\b', -1);
    }
    frame.DestroyWindow();
    return res;
}

void Snapshot(const CPerfWindow& w, const std::string& prefix, const char* name)
{
    CBackBuffer image;
    // An empty prefix means that no pictures were asked for, and nothing is captured. Otherwise
    // the prefix and the name give a file such as PREFIX-xp.png.
    if (!prefix.empty() && !(PlatformCaptureWindow(w.Frame(), image) && PlatformWritePng(image, prefix + "-" + name + ".png")))
        Fail("cannot write a picture");
}

// For the printed report only; a missed target does not touch the failure count.
const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

std::string LoadAverage()
{
    double load[3] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        // A file with other contents gives three times -1, a file that cannot be opened three
        // times 0.
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = -1;
        std::fclose(f);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return buf;
}

} // namespace

// Reads the arguments, starts the toolkit and runs three measurements: repaint, look switch,
// keystrokes. The exit code is 0 for a good run, 1 if something went wrong and 2 for a wrong
// --only value.
int main(int argc, char** argv)
{
    bool smoke = false;
    std::string png;
    std::vector<int> numbers;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc)
            png = argv[++i];
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            ++i;
            g_only = std::strcmp(argv[i], "themed") == 0 ? 1 : std::strcmp(argv[i], "plain") == 0 ? 2 : -1;
            if (g_only < 0) {
                std::fprintf(stderr, "controls_perf: --only takes themed or plain\n");
                return 2;
            }
        }
        else
            numbers.push_back(std::max(1, std::atoi(argv[i])));
    }
    // The first number is for the window rounds, the second for the keystrokes. The defaults are
    // odd, so the median is a real middle value.
    const int rounds = smoke ? 1 : numbers.size() > 0 ? numbers[0] : 101;
    const int keyRounds = smoke ? 1 : numbers.size() > 1 ? numbers[1] : 301;
    const int warm = smoke ? 0 : 5;
    const size_t keyLength = 10000;

    LumbrResources_toolkit();
    if (!PlatformRegisterStandardControls()) {
        std::fprintf(stderr, "controls_perf: cannot register the controls\n");
        return 1;
    }
    VIZOToolkitStartUp();
    // Watches this thread only, the one that creates the windows. It must be in place before the
    // first timed repaint, or no control would ever be marked as painted.
    g_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, PaintHook, nullptr, ::GetCurrentThreadId());
    const std::string loadBefore = LoadAverage();

    // 1. Repaint under Office XP, themed and plain.
    Look(true);
    Samples themedPaint, plainPaint, toXP, toDefault;
    // Kept outside the block, because the report is printed after both windows are gone.
    size_t controls = 0;
    {
        // Both windows live at the same time, so that their repaints can alternate. The block ends
        // their lives before the keystrokes, which then run without 400 other controls around.
        CPerfWindow themed(true, smoke);
        CPerfWindow plain(false, smoke);
        controls = themed.Controls().size();
        if (themed.Outside())
            Fail("a control lies outside the window");
        // Catches a control that failed in only one window, which would make the ratio compare
        // unequal work.
        if (plain.Controls().size() != controls)
            Fail("the plain window has another number of controls");
        Repaint(themed, plain, warm, rounds, themedPaint, plainPaint);
        // A run for a profiler ends here, before the look switch and the keystrokes could mix into
        // the profile.
        if (g_only) {
            const Samples& s = g_only == 1 ? themedPaint : plainPaint;
            std::printf("controls_perf: %s repaint alone, %d rounds: %.3f / %.3f ms (wall / thread CPU)\n",
                        g_only == 1 ? "themed" : "plain", rounds, s.Wall(), s.Cpu());
            return g_failures ? 1 : 0;
        }
        Snapshot(themed, png, "xp");
        Snapshot(plain, png, "plain");
        // 2. The look switch, on the themed window.
        LookSwitch(themed, warm, rounds, toXP, toDefault);
        Snapshot(themed, png, "default");
    }
    // The look switch ended in the default look, and the keystrokes are to be measured under
    // Office XP.
    Look(true);

    // 3. Keystrokes into 10,000 characters, single- and multi-line.
    const KeyResult keyThemed = Keystrokes(true, false, keyLength, warm, keyRounds);
    const KeyResult keyPlain = Keystrokes(false, false, keyLength, warm, keyRounds);
    const KeyResult multiThemed = Keystrokes(true, true, keyLength, warm, keyRounds);
    const KeyResult multiPlain = Keystrokes(false, true, keyLength, warm, keyRounds);
    ::UnhookWindowsHookEx(g_hook);

    std::printf("controls_perf: %zu controls in a %dx%d window, %d rounds, %d key rounds, medians (wall / thread CPU)\n",
                controls, kWidth, kHeight, rounds, keyRounds);
    // The load is taken at both ends, so a reader can tell whether other work disturbed the run.
    std::printf("  load average %s before, %s after\n", loadBefore.c_str(), LoadAverage().c_str());
    const double paint = themedPaint.Wall(), plain = plainPaint.Wall();
    std::printf("  repaint, Office XP   %7.3f / %7.3f ms   plain %7.3f / %7.3f ms   ratio %.2fx"
                "   target <= 10 ms %s, <= 1.2x %s\n",
                paint, themedPaint.Cpu(), plain, plainPaint.Cpu(), paint / plain, Verdict(paint <= 10),
                Verdict(paint <= 1.2 * plain));
    std::printf("  repaint p95, wall    %7.3f ms             plain %7.3f ms\n", Samples::P95(themedPaint.wall),
                Samples::P95(plainPaint.wall));
    // The slower of the two directions has to meet the target.
    const double sw = std::max(toXP.Wall(), toDefault.Wall());
    std::printf("  look switch          to XP %7.3f / %7.3f ms   to default %7.3f / %7.3f ms   target <= 60 ms %s\n",
                toXP.Wall(), toXP.Cpu(), toDefault.Wall(), toDefault.Cpu(), Verdict(sw <= 60));
    // Prints two rows for one kind of edit. Only the letter is held against the targets; Backspace
    // shows its ratio without a verdict.
    auto keys = [](const char* shape, const KeyResult& t, const KeyResult& p) {
        const double k = t.type.Wall(), pk = p.type.Wall();
        std::printf("  keystroke, %-10s letter %6.3f / %6.3f ms  plain %6.3f / %6.3f ms  ratio %.2fx"
                    "   target <= 1 ms %s, <= 1.5x %s\n",
                    shape, k, t.type.Cpu(), pk, p.type.Cpu(), k / pk, Verdict(k <= 1), Verdict(k <= 1.5 * pk));
        std::printf("             %-10s Backsp %6.3f / %6.3f ms  plain %6.3f / %6.3f ms  ratio %.2fx\n", "",
                    t.erase.Wall(), t.erase.Cpu(), p.erase.Wall(), p.erase.Cpu(), t.erase.Wall() / p.erase.Wall());
    };
    keys("one line", keyThemed, keyPlain);
    keys("multi-line", multiThemed, multiPlain);

    CVizoVisualManager::DestroyActive(FALSE);
    // Checked after the report, so the figures are printed even when a round went wrong.
    if (g_failures) {
        std::fprintf(stderr, "controls_perf: %d round(s) went wrong\n", g_failures);
        return 1;
    }
    return 0;
}
