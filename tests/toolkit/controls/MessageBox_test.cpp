// The toolkit message box run modally on the headless back end: an owner
// window plays a script, one step each time the modal loop goes idle, so
// keys and clicks reach the box through the real loop.
#include "ButtonTestFixture.h"
#include "../../support/PngFiles.h"

#include "VizoDlgImpl.h"
#include "VizoGlobalUtils.h"
#include "VizoMessageBox.h"
#include "VizoSVGVectorImage.h"
#include "VizoToolBarImages.h"
#include "VizoVisualManagerXP.h"

#include "GlobalMemory.h"
#include "ResourceModule.h"
#include "Resources.h"
#include "ShellApi.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Step = std::function<void(HWND hBox)>;

// Plays one step per idle turn of the box's modal loop; a box still open
// when the script runs out is ended with -2, so a test never hangs.
class CScriptOwner : public CWnd {
public:
    // Played front to back. Input sent by one step has gone through the box's loop before the next
    // step runs, which is why tests put an action and the check of its effect in separate steps.
    std::vector<Step> steps;
    // Index of the step to play next. It is not set back when a box closes, so a test that shows a
    // second box must zero it first, or the new script starts too late and the box ends with -2.
    size_t next = 0;
    // The box that last reported idle. It keeps its value after the box has closed, so a test that
    // wants to prove that no box appeared sets it to null beforehand.
    HWND hBox = nullptr;
    // Copies of the help requests, since the structure behind lParam belongs to the sender and
    // need not outlive the message.
    std::vector<HELPINFO> helps;

protected:
    // A dialog's modal loop sends WM_ENTERIDLE to the owner once its queue is empty, with the
    // dialog's handle in lParam. That message drives the script; WM_HELP is recorded and answered,
    // and the rest goes to CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
            hBox = reinterpret_cast<HWND>(lParam);
            if (next < steps.size()) {
                // The index moves on before the step's body runs, so an idle message arriving
                // while the step is still at work would play the following step and not repeat
                // this one.
                steps[next++](hBox);
                // Wakes the loop when the step's input was handled already.
                ::PostMessageW(hBox, WM_NULL, 0, 0);
            }
            else if (auto* pBox = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hBox)))
                pBox->EndDialog(-2);
            return 0;
        }
        if (message == WM_HELP) {
            helps.push_back(*reinterpret_cast<const HELPINFO*>(lParam));
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A global because the beep handler is a plain function pointer and cannot capture the fixture.
// SetUp empties it, and a test that compares several boxes empties it again before each one.
std::vector<UINT> g_beeps;
void RecordBeep(UINT type)
{
    g_beeps.push_back(type);
}

// Gives null when the handle has no permanent CWnd or the window is not a CVizoMessageBox. The
// callers here use the result unchecked, so pass a live message box.
CVizoMessageBoxImpl* BoxOf(HWND hBox)
{
    return dynamic_cast<CVizoMessageBox*>(CWnd::FromHandlePermanent(hBox));
}

// Texts come in the order of m_arButtons and keep the mnemonic ampersand, so a Yes button reads
// "&Yes" here while the copied clipboard text shows "Yes".
std::vector<std::wstring> ButtonTexts(HWND hBox)
{
    std::vector<std::wstring> out;
    for (CVizoButtonMB* p : BoxOf(hBox)->m_arButtons) {
        CString s;
        p->GetWindowText(s);
        out.emplace_back(static_cast<LPCWSTR>(s));
    }
    return out;
}

// Names no window: the key enters through the platform's input, as a user's would, so a test
// depends on the box having the keyboard.
void TypeKey(UINT vk)
{
    PlatformTestTypeKey(vk);
}

// The modifier must be down before the key and released after it. Left down, it would turn the
// keys of later steps into other shortcuts.
void WithKey(UINT modifier, UINT vk)
{
    PlatformTestKey(modifier, true);
    PlatformTestTypeKey(vk);
    PlatformTestKey(modifier, false);
}

// Clicks the middle of the control in screen coordinates, so the hit goes through the real mouse
// path. The box must contain a control with this id, as the rectangle comes from it.
void ClickButton(HWND hBox, int nID)
{
    CRect r;
    ::GetWindowRect(::GetDlgItem(hBox, nID), &r);
    // Moves the test clock on first, so two clicks made through this helper lie at least 2000
    // ticks apart and do not share a time.
    PlatformAdvanceClock(2000);
    PlatformTestClick(r.CenterPoint().x, r.CenterPoint().y);
}

// Answers an empty string both when the clipboard cannot be opened and when it holds no Unicode
// text, so a comparison with the expected text fails in either case.
std::wstring ClipboardText()
{
    std::wstring out;
    if (!::OpenClipboard(nullptr))
        return out;
    if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT)) {
        if (auto* p = static_cast<const wchar_t*>(::GlobalLock(h))) {
            // The characters are copied out while the memory is still locked; the pointer must not
            // be used after GlobalUnlock.
            out = p;
            ::GlobalUnlock(h);
        }
    }
    ::CloseClipboard();
    return out;
}

// The colour in the icon at (10, 24) of its 32-pixel picture: the warning
// triangle is yellow there, the question disc blue.
enum class IconKind { None, Warning, Question, Other };
// Tells the icon from one pixel of the painted box. An empty icon rectangle means no icon;
// otherwise the box is redrawn at once, so that the capture does not show stale contents.
IconKind IconShown(HWND hBox)
{
    const CRect r = BoxOf(hBox)->m_rectIcon;
    if (r.IsRectEmpty())
        return IconKind::None;
    ::RedrawWindow(hBox, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CBackBuffer img;
    EXPECT_TRUE(PlatformCaptureWindow(hBox, img));
    // The sample point scales with the icon: 10 and 24 pixels in for a 32-pixel icon, 20 and 48
    // for a 64-pixel one.
    POINT pt{r.left + r.Width() * 10 / 32, r.top + r.Height() * 24 / 32};
    ::ClientToScreen(hBox, &pt);
    CRect w;
    ::GetWindowRect(hBox, &w);
    // The capture starts at the window's outer corner, frame and caption included, while the icon
    // rectangle is in client coordinates. Hence the way through screen coordinates and back by the
    // window's origin.
    const DWORD p = img.Row(pt.y - w.top)[pt.x - w.left];
    const int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
    // Wide thresholds, so shading and smoothing at the edges do not matter: yellow is strong red
    // and green with little blue, and the question's blue is strong blue with little red.
    if (red > 200 && green > 150 && blue < 100)
        return IconKind::Warning;
    if (blue > 150 && red < 100)
        return IconKind::Question;
    return IconKind::Other;
}

// Gives the tests an active owner window that plays their script and a beep handler that records
// in place of the previous one.
class MessageBoxTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                     L"owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 40, 40, 300, 200, nullptr,
                                     nullptr));
        // Several tests open a box without naming an owner, yet m_owner must still get its idle
        // messages. Being the active window is what lets it stand in as the owner.
        m_owner.SetActiveWindow();
        Pump();
        g_beeps.clear();
        m_previousBeep = PlatformSetBeepHandler(&RecordBeep);
    }
    void TearDown() override
    {
        // The handler goes back first, then the owner is destroyed, and the base fixture is taken
        // down last, in the reverse order of SetUp.
        PlatformSetBeepHandler(m_previousBeep);
        m_owner.DestroyWindow();
        ButtonTest::TearDown();
    }
    CScriptOwner m_owner;
    BeepHandler m_previousBeep = nullptr;
};

// ---------------------------------------------------------------- the application's styles

struct StyleCase {
    UINT style;
    std::vector<std::wstring> buttons;
    IconKind icon;
    // The sound type expected from exactly one beep; 0 is a beep without an icon flag, not
    // silence.
    UINT beep;
    // Both the id of the button the script clicks and the answer the call must return.
    int result;
};

// The icon and the sound are chosen separately. MB_YESNO alone has no icon flag, yet it shows the
// question icon and beeps with 0; adding MB_ICONQUESTION keeps the icon but makes the beep
// MB_ICONQUESTION.
TEST_F(MessageBoxTest, EachApplicationStyleShowsItsButtonsIconAndSound)
{
    const StyleCase cases[] = {
        {0, {L"OK"}, IconKind::Warning, 0, IDOK},
        {MB_OKCANCEL, {L"OK", L"Cancel"}, IconKind::Warning, 0, IDCANCEL},
        {MB_YESNO, {L"&Yes", L"&No"}, IconKind::Question, 0, IDNO},
        {MB_ABORTRETRYIGNORE, {L"&Abort", L"&Retry", L"&Ignore"}, IconKind::None, 0, IDRETRY},
        {MB_YESNO | MB_ICONQUESTION, {L"&Yes", L"&No"}, IconKind::Question, MB_ICONQUESTION, IDYES},
        {MB_ICONEXCLAMATION, {L"OK"}, IconKind::Warning, MB_ICONEXCLAMATION, IDOK},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.style);
        g_beeps.clear();
        std::vector<std::wstring> shown;
        // Starts at a value that no case expects, so a step that did not run shows up as a
        // failure.
        IconKind icon = IconKind::Other;
        m_owner.steps = {[&](HWND h) {
                             shown = ButtonTexts(h);
                             // Buttons and icon must be read before the click, because the click
                             // ends the box and destroys its windows.
                             icon = IconShown(h);
                             ClickButton(h, c.result);
                         }};
        m_owner.next = 0;
        EXPECT_EQ(VIZOShowAppMessageBox(L"Something happened.", c.style, nullptr, nullptr, nullptr), c.result);
        EXPECT_EQ(shown, c.buttons);
        EXPECT_EQ(icon, c.icon);
        // Compares the whole list, so a missing beep and a second one both fail, not just one of
        // the wrong type.
        EXPECT_EQ(g_beeps, std::vector<UINT>{c.beep});
    }
}

TEST_F(MessageBoxTest, EscapeAnswersOkButAYesNoBoxCannotBeClosed)
{
    m_owner.steps = {[](HWND) { TypeKey(VK_ESCAPE); }};
    EXPECT_EQ(VIZOShowAppMessageBox(L"Done.", 0, nullptr, nullptr, nullptr), IDOK);

    BOOL bCloseGreyed = FALSE;
    int nStillOpen = 0;
    // The first box left the index at 1. Without this the Yes/No box would skip the step that
    // reads the menu and sends Escape.
    m_owner.next = 0;
    m_owner.steps = {
        [&](HWND h) {
            const UINT state = ::GetMenuState(::GetSystemMenu(h, FALSE), SC_CLOSE, MF_BYCOMMAND);
            bCloseGreyed = (state & MF_GRAYED) != 0;
            TypeKey(VK_ESCAPE);
        },
        [&](HWND h) {
            // Counts one sighting after Escape, and the third step counts another after SC_CLOSE
            // and WM_CLOSE. A total of 2 proves that the box survived all three attempts.
            nStillOpen += ::IsWindowVisible(h);
            ::PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
            ::PostMessageW(h, WM_CLOSE, 0, 0);
        },
        [&](HWND h) {
            nStillOpen += ::IsWindowVisible(h);
            // Alt+N is a real answer, so the IDNO returned below comes from the button and not
            // from one of the refused attempts to close.
            WithKey(VK_MENU, 'N');
        },
    };
    EXPECT_EQ(VIZOShowAppMessageBox(L"Save?", MB_YESNO, nullptr, nullptr, nullptr), IDNO);
    EXPECT_TRUE(bCloseGreyed);
    EXPECT_EQ(nStillOpen, 2);
}

TEST_F(MessageBoxTest, HelpNeverClosesTheBox)
{
    int nOpenAfterHelp = 0;
    // The second step can run only if the box is still in its loop after the Help click. Had Help
    // closed it, the count would stay 0 and the answer would not be IDOK.
    m_owner.steps = {[&](HWND h) { ClickButton(h, IDHELP); },
                     [&](HWND h) {
                         nOpenAfterHelp = ::IsWindowVisible(h);
                         ClickButton(h, IDOK);
                     }};
    EXPECT_EQ(VIZOShowMessageBoxEx(m_owner.GetSafeHwnd(), L"Read the manual.", L"Help", MB_OK | MB_HELP, 0, nullptr,
                                   nullptr, nullptr),
              IDOK);
    EXPECT_EQ(nOpenAfterHelp, 1);
    ASSERT_EQ(m_owner.helps.size(), 1u); // without a callback the owner hears WM_HELP
    // The help request must name the message box itself as its source, not the owner or the Help
    // button.
    EXPECT_EQ(m_owner.helps[0].hItemHandle, m_owner.hBox);
}

// ---------------------------------------------------------------- records

TEST_F(MessageBoxTest, ARecordWithoutAnAnsweringButtonIsRefused)
{
    // Standard buttons switched off and no custom ones given, which leaves the box without a
    // button.
    VIZO_MSGBOXPARAMS onlyCustom;
    onlyCustom.lpszText = L"Nothing to press";
    onlyCustom.bIgnoreStandardButtons = TRUE;
    // Copied from the record above, so it too lacks the standard buttons. Help is its single
    // button, and since Help does not close a box, it could not be answered.
    VIZO_MSGBOXPARAMS onlyHelp = onlyCustom;
    onlyHelp.uiCustomButtonIDs[0] = IDHELP;
    VIZO_MSGBOXPARAMS badType;
    badType.lpszText = L"No such button set";
    // The standard button sets run from MB_OK, 0, to MB_CANCELTRYCONTINUE, 6, so 9 selects none of
    // them.
    badType.dwStyle = 9;
    for (const VIZO_MSGBOXPARAMS* p : {&onlyCustom, &onlyHelp, &badType}) {
        m_owner.next = 0;
        m_owner.hBox = nullptr;
        // With an empty script, a box shown by mistake would set hBox and be ended with -2, so
        // both checks below would fail and the test would not hang.
        m_owner.steps = {};
        EXPECT_EQ(VIZOShowMessageBoxIndirect(p), 0);
        EXPECT_EQ(m_owner.hBox, nullptr); // nothing was shown
    }
    EXPECT_EQ(VIZOShowMessageBoxIndirect(nullptr), 0);
}

// Adds no behaviour. Its own runtime class lets the box be created from a CRuntimeClass and be
// told apart by name.
class CTestMessageBox : public CVizoMessageBox {
    DECLARE_DYNCREATE(CTestMessageBox)
};
IMPLEMENT_DYNCREATE(CTestMessageBox, CVizoMessageBox)

TEST_F(MessageBoxTest, TheRecordsBoxClassIsUsedOnlyWhenItIsAMessageBox)
{
    VIZO_MSGBOXPARAMS params;
    params.lpszText = L"Which box?";
    params.dwStyle = MB_YESNO;
    std::vector<std::string> classes;
    // Used by both runs: m_owner.steps keeps its copy, so the second run needs just the index set
    // back. The name is read from the live object, which shows what was really created.
    auto record = [&](HWND h) {
        classes.push_back(CWnd::FromHandlePermanent(h)->GetRuntimeClass()->m_lpszClassName);
        ClickButton(h, IDYES);
    };
    params.pRTIMessageBoxClass = RUNTIME_CLASS(CTestMessageBox);
    m_owner.steps = {record};
    EXPECT_EQ(VIZOShowMessageBoxIndirect(&params), IDYES);
    // A class that is not a message box: the standard box and its answer.
    params.pRTIMessageBoxClass = RUNTIME_CLASS(CVizoButton);
    m_owner.next = 0;
    EXPECT_EQ(VIZOShowMessageBoxIndirect(&params), IDYES);
    EXPECT_EQ(classes, (std::vector<std::string>{"CTestMessageBox", "CVizoMessageBox"}));
}

// A string-table block holding one string, as the resource compiler lays
// it out: for each of the 16 ids, a 32-bit length, then the characters and
// a terminator.
std::vector<unsigned char> StringBlock(UINT nID, const std::wstring& text)
{
    std::vector<unsigned char> out;
    const auto push = [&out](const void* p, size_t n) {
        out.insert(out.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n);
    };
    // A block starts at a multiple of 16. For id 100 it covers 96 to 111, so the text is the fifth
    // entry and the other fifteen are empty, each written as length 0 and a terminator.
    for (UINT i = nID & ~15u; i < (nID & ~15u) + 16; ++i) {
        const std::wstring s = i == nID ? text : L"";
        const std::uint32_t length = static_cast<std::uint32_t>(s.size());
        push(&length, 4);
        push(s.c_str(), (s.size() + 1) * sizeof(wchar_t));
    }
    // One spare byte at the end. The caller leaves it out of the size it registers.
    out.push_back(0);
    return out;
}

TEST_F(MessageBoxTest, TheResourceBoxShowsStringOneHundredAsItStands)
{
    const std::wstring kText = L"OLE initialization failed.  Make sure that the OLE libraries are the correct version.";
    static std::vector<unsigned char> block = StringBlock(100, kText);
    // Type 6 is RT_STRING, and string blocks are numbered from 1, so id 100 lies in block 100 / 16
    // + 1 = 7. The statics refer to one another, block to entry to module, so they are built in
    // this order, and the addresses registered stay valid after the test body ends.
    static const LUMBR_RESOURCE_ENTRY entry{{6, nullptr}, {7, nullptr}, 0x0409, block.data(), block.size() - 1};
    static const LUMBR_RESOURCE_MODULE_DATA module{"msgbox_test_strings", false, &entry, 1};
    ASSERT_NE(PlatformRegisterResourceModule(&module), nullptr);
    CString strShown;
    m_owner.steps = {[&](HWND h) {
        // Read before Return is typed, since the child window that holds the text goes with the
        // box.
        BoxOf(h)->m_pMessageText->GetWindowText(strShown);
        TypeKey(VK_RETURN);
    }};
    EXPECT_EQ(VIZOShowResMessageBox(100, MB_OK, 0, nullptr, nullptr), IDOK);
    EXPECT_EQ(std::wstring(strShown), kText);
}

// ---------------------------------------------------------------- copy and check box

TEST_F(MessageBoxTest, CtrlCCopiesTheBoxAsText)
{
    std::wstring copied;
    // Copying and reading are two steps, so the loop has handled the shortcut before the clipboard
    // is opened.
    m_owner.steps = {[](HWND) { WithKey(VK_CONTROL, 'C'); },
                     [&](HWND h) {
                         copied = ClipboardText();
                         ClickButton(h, IDYES);
                     }};
    EXPECT_EQ(VIZOShowMessageBoxEx(m_owner.GetSafeHwnd(), L"Save to database?", L"Message", MB_YESNO, 0, nullptr,
                                   nullptr, nullptr),
              IDYES);
    // Without an instruction or a check box their parts are left out entirely. The buttons lose
    // their ampersands, and a space follows the last one.
    EXPECT_EQ(copied, L"---------------------------\r\nMessage\r\n---------------------------\r\nSave to "
                      L"database?\r\n---------------------------\r\n[ Yes ] [ No ] \r\n---------------------------\r\n");

    // With an instruction and a check box, both are copied too; Insert copies as C does.
    BOOL bCheck = TRUE;
    m_owner.steps = {[](HWND) { WithKey(VK_CONTROL, VK_INSERT); },
                     [&](HWND h) {
                         copied = ClipboardText();
                         ClickButton(h, IDOK);
                     }};
    m_owner.next = 0;
    VIZOShowMessageBoxEx(m_owner.GetSafeHwnd(), L"Text", L"Caption", MB_OK, 0, L"Don't &ask again", &bCheck,
                         L"Instruction");
    // The instruction comes before the text with an empty line between them. The check box has its
    // own section, marked X because bCheck went in as TRUE, and its label loses the ampersand too.
    EXPECT_EQ(copied, L"---------------------------\r\nCaption\r\n---------------------------\r\nInstruction\r\n\r\n"
                      L"Text\r\n---------------------------\r\n[X] Don't ask again\r\n---------------------------\r\n"
                      L"[ OK ] \r\n---------------------------\r\n");
}

// The variable is read as the initial tick and written on closing: the id of the closing button if
// ticked, otherwise 0. In the last case the box starts ticked, the click clears it, and No stores
// 0 although it went in as TRUE.
TEST_F(MessageBoxTest, TheCheckBoxStoresTheClosingButtonOrZero)
{
    struct {
        BOOL bInitial;
        bool bToggle;
        int nButton;
        BOOL nStored;
    } const cases[] = {{FALSE, true, IDYES, IDYES}, {FALSE, false, IDYES, 0}, {TRUE, false, IDNO, IDNO}, {TRUE, true, IDNO, 0}};
    for (const auto& c : cases) {
        BOOL bCheck = c.bInitial;
        m_owner.next = 0;
        // 0xFFFF is the control id of the check box. The first step is there even when it does
        // nothing, so the closing click comes in the second step in all four cases.
        m_owner.steps = {[&](HWND h) {
            if (c.bToggle)
                ClickButton(h, 0xFFFF);
        },
                         [&](HWND h) { ClickButton(h, c.nButton); }};
        EXPECT_EQ(VIZOShowMessageBoxEx(m_owner.GetSafeHwnd(), L"Save to database?", L"Message", MB_YESNO, 0,
                                       L"Do not ask again", &bCheck, nullptr),
                  c.nButton);
        EXPECT_EQ(bCheck, c.nStored);
    }
}

// From the keyboard alone: the check box's mnemonic ticks it, and Enter on
// the check box answers with the default button.
TEST_F(MessageBoxTest, TheCheckBoxWorksFromTheKeyboard)
{
    BOOL bCheck = FALSE;
    int nFocus = 0;
    m_owner.steps = {[](HWND) { WithKey(VK_MENU, 'D'); },
                     [&](HWND) {
                         // Read one step after Alt+D, when the mnemonic has been handled. The
                         // check box must have taken the focus, or the Return that follows would
                         // not test Enter on it.
                         nFocus = ::GetDlgCtrlID(::GetFocus());
                         TypeKey(VK_RETURN);
                     }};
    EXPECT_EQ(VIZOShowMessageBoxEx(m_owner.GetSafeHwnd(), L"Save to database?", L"Message", MB_YESNO, 0,
                                   L"&Do not ask again", &bCheck, nullptr),
              IDYES);
    EXPECT_EQ(nFocus, 0xFFFF);
    EXPECT_EQ(bCheck, IDYES);
}

// ---------------------------------------------------------------- layout

CRect WorkArea()
{
    CRect r;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

TEST_F(MessageBoxTest, AOneWordMessageIsATenthOfTheWorkAreaWide)
{
    CSize base;
    CRect client, margins, button;
    int nRowWidth = 0;
    // The sizes are copied out while the box is open; they cannot be queried once Return has
    // closed it.
    m_owner.steps = {[&](HWND h) {
        CVizoMessageBoxImpl* p = BoxOf(h);
        base = p->GetBaseUnits(CWnd::FromHandle(h), p->m_hfontButtons); // the message font: no record fonts
        margins = p->m_Metrics.rectMargins;
        nRowWidth = p->m_nButtonsWidth;
        ::GetClientRect(h, &client);
        ::GetWindowRect(::GetDlgItem(h, IDOK), &button);
        TypeKey(VK_RETURN);
    }};
    VIZOShowMessageBoxEx(m_owner.GetSafeHwnd(), L"Done", L"Lumbr", MB_OK, 0, nullptr, nullptr, nullptr);
    // Margins 7 dialog units, buttons 50 x 14.
    EXPECT_EQ(margins.left, ::MulDiv(7, base.cx, 4));
    EXPECT_EQ(margins.top, ::MulDiv(7, base.cy, 4));
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height. With a base of 8 by 16 the button is 100 by 28 pixels.
    EXPECT_EQ(button.Width(), ::MulDiv(50, base.cx, 4));
    EXPECT_EQ(button.Height(), ::MulDiv(14, base.cy, 8));
    // The button row wins when it is wider than the tenth. With a work area 1024 wide, side
    // margins of 14 and a row of 100, the tenth leaves 102 - 28 = 74, so the content is 100 and
    // the client area 128 wide.
    const int nContent = std::max(WorkArea().Width() / 10 - margins.left - margins.right, nRowWidth);
    EXPECT_EQ(client.Width(), margins.left + nContent + margins.right);
}

TEST_F(MessageBoxTest, ALineFeedAlwaysWrapsAndALongLabelIsCutWithATooltip)
{
    const std::wstring longLabel(200, L'W');
    VIZO_MSGBOXPARAMS params;
    params.hwndOwner = m_owner.GetSafeHwnd();
    params.lpszText = L"one\ntwo";
    params.uiCustomButtonIDs[0] = 100;
    params.lpszCustomButtons[0] = longLabel.c_str();
    CRect text, button;
    int nLine = 0;
    CToolTipCtrl* pTip = nullptr;
    m_owner.steps = {[&](HWND h) {
        CVizoMessageBoxImpl* p = BoxOf(h);
        p->m_pMessageText->GetClientRect(&text);
        TEXTMETRICW tm{};
        // A fresh device context does not carry the box's font, so it is selected before
        // measuring; otherwise nLine would be the height of another font.
        CClientDC dc(p->m_pMessageText);
        ::SelectObject(dc.GetSafeHdc(), p->m_hfontText);
        dc.GetTextMetrics(&tm);
        nLine = tm.tmHeight;
        ::GetWindowRect(::GetDlgItem(h, 100), &button);
        // Kept just to compare with null afterwards; the tooltip must not be used once the box has
        // closed.
        pTip = static_cast<CVizoButton*>(CWnd::FromHandlePermanent(::GetDlgItem(h, 100)))->GetToolTipCtrl();
        ClickButton(h, 100);
    }};
    EXPECT_EQ(VIZOShowMessageBoxIndirect(&params), 100);
    EXPECT_GE(text.Height(), 2 * nLine);
    // The label is cut at 512 pixels plus 7 on either side, scaled by the DPI: 526 at 100 percent,
    // far less than 200 capital Ws need.
    EXPECT_EQ(button.Width(), CVizoGlobalUtils::ScaleByDPI(512) + 2 * CVizoGlobalUtils::ScaleByDPI(7));
    EXPECT_NE(pTip, nullptr);
}

TEST_F(MessageBoxTest, HugeTextsAndCaptionsAreShownLiterallyWithinTheWorkArea)
{
    std::wstring huge;
    // The piece holds percent signs, an ampersand and a tab, which would come out changed if the
    // text went through a formatting call or lost its mnemonics on the way.
    while (huge.size() < 1000000)
        huge += L"100% of &names\there %s %d go; ";
    const std::wstring caption = L"50% & %s\t" + std::wstring(2000, L'c');
    CString shownText, shownCaption;
    CRect window;
    m_owner.steps = {[&](HWND h) {
        BoxOf(h)->m_pMessageText->GetWindowText(shownText);
        CWnd::FromHandle(h)->GetWindowText(shownCaption);
        ::GetWindowRect(h, &window);
        TypeKey(VK_RETURN);
    }};
    EXPECT_EQ(VIZOShowMessageBoxEx(m_owner.GetSafeHwnd(), huge.c_str(), caption.c_str(), MB_OK, 0, nullptr, nullptr,
                                   nullptr),
              IDOK);
    // A plain comparison inside EXPECT_TRUE, so a failure does not print a million characters
    // twice.
    EXPECT_TRUE(std::wstring(shownText) == huge);
    EXPECT_TRUE(std::wstring(shownCaption) == caption);
    const CRect work = WorkArea();
    EXPECT_GE(window.left, work.left);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.right, work.right);
    EXPECT_LE(window.bottom, work.bottom);
}

// The width search finds the step a walk over every step finds.
TEST_F(MessageBoxTest, TheWidthSearchAgreesWithAStepByStepWalk)
{
    CClientDC dc(&m_parent);
    ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    // Long texts, taller than the ratio at every width, end at the widest
    // step without laying out the one before: the answer must not change.
    std::wstring longText, longWithWideWord;
    // The 23rd piece of each round ends in a line feed, which gives the long text forced breaks
    // besides those from wrapping.
    for (int i = 0; longText.size() < 4000; ++i)
        longText += (i % 23 == 22) ? L"paragraph ends.\n" : L"address list verified ";
    // The 1200 letters without a space cannot be wrapped, so the measured width can exceed the
    // width asked for. The search has to cope with that in the middle of a long text.
    longWithWideWord = longText.substr(0, 1500) + std::wstring(1200, L'm') + L" " + longText.substr(0, 1500);
    const CString texts[] = {L"short words only", L"The list could not be saved because the disk is full. Free some room and try again.",
                             CString(L"x ") + CString(std::wstring(300, L'a').c_str()) + L" tail words here",
                             L"tabs\tand\tmore\ttabs and a line\nfeed in between some words to wrap around",
                             longText.c_str(), longWithWideWord.c_str()};
    for (const CString& text : texts)
        for (int nRatio : {5, 6})
            for (int nStart : {0, 37, 200}) {
                const int nMax = 900;
                CSize walked;
                // The reference walk: widths grow by 10 and are capped at nMax. From 37 it tries
                // 37, 47 and so on to 897, then 907 cut to 900, where it stops at the latest.
                for (int w = nStart;; w += 10) {
                    CRect r(0, 0, std::min(w, nMax), 0);
                    // DT_CALCRECT draws nothing and replaces the rectangle with the size the
                    // wrapped text takes, so the test below uses the measured width, not w.
                    dc.DrawText(text, r, DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK);
                    walked = r.Size();
                    if (w >= nMax || r.Width() > nRatio * r.Height())
                        break;
                }
                EXPECT_EQ(CVizoMessageBoxImpl::WrapSearch(&dc, text, DT_NOPREFIX | DT_EXPANDTABS, nStart, nMax, nRatio),
                          walked)
                    << static_cast<LPCWSTR>(text) << " ratio " << nRatio << " start " << nStart;
            }
}

// ---------------------------------------------------------------- reference images

struct BoxLook {
    // Used in the failure trace and in the name of the reference picture, so renaming a look means
    // renaming its file.
    const char* name;
    // Null stands for the default look.
    CRuntimeClass* pClass;
};

// A question with an instruction and a check box, the focus on Yes, under
// the default and the Office XP looks. LUMBR_REBASELINE=1
// (rebaseline-gallery.sh) rewrites the references on purpose.
TEST_F(MessageBoxTest, TheQuestionBoxMatchesItsReferenceInEachLook)
{
    const BoxLook looks[] = {{"default", nullptr}, {"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)}};
    for (const BoxLook& look : looks) {
        SCOPED_TRACE(look.name);
        // Set before the box is created, so that it is built and painted under this look. The line
        // after the loop returns to the default for the tests that follow.
        CVizoVisualManager::SetActiveClass(look.pClass);
        std::vector<std::uint32_t> pixels;
        int cx = 0, cy = 0;
        m_owner.next = 0;
        m_owner.steps = {[&](HWND h) {
            ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            CBackBuffer img;
            // A failed assertion leaves just this step, not the test. The sizes then stay 0, and
            // the check after the call stops the test before it compares an empty picture.
            ASSERT_TRUE(PlatformCaptureWindow(h, img));
            cx = img.Width();
            cy = img.Height();
            // Rows go top to bottom into one flat array, with alpha forced to opaque so that a
            // difference can lie in the colour alone.
            for (int y = 0; y < cy; ++y)
                for (int x = 0; x < cx; ++x)
                    pixels.push_back(img.Row(y)[x] | 0xFF000000u);
            TypeKey(VK_ESCAPE); // does nothing here
        }};
        BOOL bCheck = TRUE;
        // No step answers this box. Escape is ignored, the script runs out and the owner ends the
        // box with -2, so the result is not checked.
        VIZOShowMessageBoxEx(m_owner.GetSafeHwnd(), L"The list holds 1,204 addresses that were not verified.",
                             L"Message", MB_YESNO, 0, L"&Do not ask again", &bCheck, L"Save to database?");
        ASSERT_GT(cx, 0);
        const std::string name = std::string("msgbox_") + look.name;
        const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
        const char* rebase = std::getenv("LUMBR_REBASELINE");
        // Just the exact value 1 rewrites the reference; an unset variable or another value
        // compares against it.
        if (rebase != nullptr && std::string(rebase) == "1")
            ASSERT_TRUE(WriteBgraPng(golden, cx, cy, pixels));
        else
            ExpectMatchesReference(golden, cx, cy, pixels, 12, name + "_actual.png",
                                   " (rebaseline-gallery.sh rewrites the references on purpose)");
    }
    CVizoVisualManager::SetActiveClass(nullptr);
}

// The button band is a light shade set off from the message by a slightly
// darker top line, never a mid-grey slab.
TEST_F(MessageBoxTest, TheButtonBandIsALightShadeInEachLook)
{
    const BoxLook looks[] = {{"default", nullptr}, {"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)}};
    for (const BoxLook& look : looks) {
        SCOPED_TRACE(look.name);
        CVizoVisualManager::SetActiveClass(look.pClass);
        // Zero would fail the checks below, so a step that broke off before sampling cannot pass
        // unnoticed.
        COLORREF clrFace = 0, clrBand = 0, clrLine = 0;
        m_owner.next = 0;
        m_owner.steps = {[&](HWND h) {
            ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            CBackBuffer img;
            ASSERT_TRUE(PlatformCaptureWindow(h, img));
            CRect rectWindow;
            ::GetWindowRect(h, &rectWindow);
            const CRect band = BoxOf(h)->m_rectButtonsArea;
            ASSERT_FALSE(band.IsRectEmpty());
            // Takes client coordinates, as the band's rectangle does, and maps them to the
            // captured picture, whose origin is the window's outer corner.
            auto at = [&](int x, int y) {
                POINT pt{x, y};
                ::ClientToScreen(h, &pt);
                const std::uint32_t v = img.Row(pt.y - rectWindow.top)[pt.x - rectWindow.left];
                return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
            };
            // Three samples in one column near the left edge: two pixels above the band for the
            // face, the band's first row for the line, and near its bottom for the shade.
            clrFace = at(band.left + 2, band.top - 2);
            clrLine = at(band.left + 2, band.top);
            clrBand = at(band.left + 2, band.bottom - 2);
        }};
        VIZOShowMessageBoxEx(m_owner.GetSafeHwnd(), L"The list holds 1,204 addresses that were not verified.",
                             L"Message", MB_YESNO, 0, L"&Do not ask again", nullptr, L"Save to database?");
        const auto grey = [](COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; };
        EXPECT_LT(grey(clrBand), grey(clrFace));
        EXPECT_GE(grey(clrBand), 200);
        EXPECT_LT(grey(clrLine), grey(clrBand));
        EXPECT_GE(grey(clrLine), 190);
    }
    CVizoVisualManager::SetActiveClass(nullptr);
}

// ---------------------------------------------------------------- resources

TEST_F(MessageBoxTest, TheMessageIconsAndTheInfoTipGlyphAreApart)
{
    // Two lists loaded from two resource ids. The different counts, 7 and 1, show that neither id
    // leads to the other's pictures.
    CVizoVectorImageArray icons, glyph;
    ASSERT_TRUE(CVizoSVGVectorImageSource().LoadList(MAKEINTRESOURCEW(17321), nullptr, icons));
    EXPECT_EQ(icons.size(), 7u); // application, error, shield, help, warning, information, question
    ASSERT_TRUE(CVizoSVGVectorImageSource().LoadList(MAKEINTRESOURCEW(17324), nullptr, glyph));
    EXPECT_EQ(glyph.size(), 1u);
    // The dialogs draw the glyph, not a message icon.
    CVizoToolBarImages images;
    EXPECT_EQ(CVizoDlgImpl::LoadInfoTipImages(images), CSize(16, 16));
    EXPECT_EQ(images.GetCount(), 1);
}

} // namespace
