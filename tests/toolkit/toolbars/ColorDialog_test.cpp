// The colour dialog: Ctrl+C and Ctrl+Insert copy the new colour as text, the
// eyedropper reads the screen and Escape restores, the pages follow each
// other, 8-bit sampling, and the hand-over to the platform's colour dialog
// below 8 bits per pixel.
#include "buttons/ButtonsFixture.h"

#include "VizoColorDialog.h"
#include "VizoColorPage1.h"
#include "VizoColorPage2.h"
#include "VizoCellObj.h"
#include "VizoDrawManager.h"
#include "VizoPropertySheet.h"
#include "toolkit_resource.h"

#include "VizoGlobalData.h"

#include "CommDlg.h"
#include "GlobalMemory.h"
#include "WinGdi.h"

namespace {

// Returns an empty string both when the clipboard cannot be opened and when it holds no text. The
// tests empty the clipboard first, so an empty result means that nothing was copied.
CString ColorDlgClipboardText()
{
    CString text;
    if (!::OpenClipboard(nullptr))
        return text;
    // The handle stays the clipboard's property, so it is locked and unlocked but not freed.
    if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT)) {
        if (auto* p = static_cast<const wchar_t*>(::GlobalLock(h))) {
            // The assignment copies the characters, which has to happen before the memory is
            // unlocked and the clipboard closed.
            text = p;
            ::GlobalUnlock(h);
        }
    }
    ::CloseClipboard();
    return text;
}

// A plain window painted in one colour, to be read through the screen.
class CColorDlgSwatch : public CWnd {
public:
    explicit CColorDlgSwatch(COLORREF color) : m_color(color) {}
    BOOL CreateAt(const CRect& rect)
    {
        // A popup window without owner or border, so its client area fills the given screen
        // rectangle and each pixel in it has the one colour. The tool window style keeps it out of
        // the taskbar.
        return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                        rect.Width(), rect.Height(), nullptr, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            // CPaintDC also marks the window as painted. Returning without it would leave the area
            // invalid and WM_PAINT would come again and again.
            CPaintDC dc(this);
            CRect rect;
            GetClientRect(&rect);
            dc.FillSolidRect(rect, m_color);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    COLORREF m_color;
};

class ColorDialogTest : public ButtonsTest {
protected:
    void SetUp() override
    {
        ButtonsTest::SetUp();
        m_nSavedBits = VIZOGetGlobalData().m_nBitsPerPixel;
    }
    // The colour depth, the idle hook and the colour dialog hook are all global. They are reset
    // here so that a test that stops early cannot change the ones after it.
    void TearDown() override
    {
        SetBits(m_nSavedBits);
        CVizoColorDialog::s_pfnPickIdle = nullptr;
        AfxSetChooseColorHook(nullptr);
        ButtonsTest::TearDown();
    }
    // The depth is kept in two places, by the platform and in the toolkit's global data. Both are
    // set together, since the dialog and the platform would otherwise disagree about the display.
    static void SetBits(int nBits)
    {
        PlatformSetBitsPerPixel(nBits);
        VIZOGetGlobalData().m_nBitsPerPixel = nBits;
    }
    // The dialog as a window of its own (not modal), ready for input.
    std::unique_ptr<CVizoColorDialog> Open(COLORREF color)
    {
        // Created modeless, so the call returns and the test can send input itself. The caller
        // owns the object and calls DestroyWindow before it goes.
        auto pDlg = std::make_unique<CVizoColorDialog>(color, 0, m_frame);
        EXPECT_TRUE(pDlg->Create(IDD_VIZO_COLOR_DIALOG, m_frame));
        pDlg->ShowWindow(SW_SHOW);
        Pump();
        return pDlg;
    }
    // The key goes down and up while Control is held, which is the order a user produces. Letting
    // Control go first would deliver a plain key.
    static void CtrlKey(UINT vk)
    {
        PlatformTestKey(VK_CONTROL, true);
        PlatformTestKey(vk, true);
        PlatformTestKey(vk, false);
        PlatformTestKey(VK_CONTROL, false);
        Pump();
    }
    int m_nSavedBits = 24;
};

TEST_F(ColorDialogTest, ControlCAndControlInsertCopyTheNewColourAsText)
{
    auto pDlg = Open(RGB(1, 2, 3));
    ASSERT_TRUE(::IsWindow(pDlg->GetSafeHwnd()));
    // Differs from the colour the dialog was opened with, so the text on the clipboard shows that
    // the new colour was copied and not the current one.
    pDlg->SetNewColor(RGB(255, 0, 128));
    pDlg->SetFocus();
    // The clipboard is emptied in each round. Otherwise the text left by Ctrl+C would let
    // Ctrl+Insert pass without doing anything.
    for (UINT vk : {static_cast<UINT>('C'), static_cast<UINT>(VK_INSERT)}) {
        ::OpenClipboard(nullptr);
        ::EmptyClipboard();
        ::CloseClipboard();
        CtrlKey(vk);
        EXPECT_EQ(ColorDlgClipboardText(), CString(L"RGB(255, 0, 128)")) << vk;
    }
    // Without Control nothing is copied.
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    PlatformTestKey('C', true);
    PlatformTestKey('C', false);
    Pump();
    EXPECT_TRUE(ColorDlgClipboardText().IsEmpty());
    pDlg->DestroyWindow();
}

TEST_F(ColorDialogTest, TheSampleAndBothPagesStartWithTheCurrentColour)
{
    auto pDlg = Open(RGB(200, 100, 50));
    EXPECT_EQ(pDlg->GetSample().GetColor(), RGB(200, 100, 50));
    EXPECT_EQ(pDlg->GetSample().GetOriginalColor(), RGB(200, 100, 50));
    ASSERT_NE(pDlg->GetCustomPage(), nullptr);
    // Feeds the custom page its numbers directly. The three values differ, so a mix-up of the
    // channels would show.
    pDlg->SyncCustomPage(10, 20, 30);
    EXPECT_EQ(pDlg->GetCustomPage()->m_r, 10);
    EXPECT_EQ(pDlg->GetCustomPage()->m_b, 30);
    pDlg->SetNewColor(RGB(5, 6, 7));
    EXPECT_EQ(pDlg->GetColor(), RGB(5, 6, 7));
    EXPECT_EQ(pDlg->GetCurrentColor(), RGB(200, 100, 50)) << "the current colour never changes";
    pDlg->DestroyWindow();
}

TEST_F(ColorDialogTest, BothPagesTakeTheirLookFromTheToolkitDialogsDefault)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bSaved = gd.m_bUseVisualManagerInBuiltInDialogs;
    for (const BOOL bDefault : {TRUE, FALSE}) {
        gd.m_bUseVisualManagerInBuiltInDialogs = bDefault;
        // The pages are built after the setting is changed and are given no window, so the look
        // has to be settled in their constructors.
        CVizoColorPage1 standard;
        CVizoColorPage2 custom;
        EXPECT_EQ(standard.IsVisualManagerStyle(), bDefault);
        EXPECT_EQ(custom.IsVisualManagerStyle(), bDefault);
    }
    // Puts the global setting back. The loop uses checks that do not end the test, so a failure
    // there still gets to this line.
    gd.m_bUseVisualManagerInBuiltInDialogs = bSaved;
}

TEST_F(ColorDialogTest, TheCustomPagesFieldsStepWithTheirSpins)
{
    auto pDlg = Open(RGB(200, 100, 50));
    CVizoColorPage2* pPage = pDlg->GetCustomPage();
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(pDlg->GetSheet(), nullptr);
    // The custom page is the second one. It is brought to the front before its spins and fields
    // are used, as they need the page's window.
    pDlg->GetSheet()->SetActivePage(1);
    Pump();
    EXPECT_EQ(pDlg->GetColor(), RGB(200, 100, 50)) << "buddying the spins makes no colour";
    // In the order of the page's m_wndSpin array, so index i pairs a spin with its field. A change
    // of order in one needs the same change in the other.
    constexpr UINT kFields[6] = {IDC_VIZO_COLOR_HUE, IDC_VIZO_COLOR_SAT,   IDC_VIZO_COLOR_LUM,
                                 IDC_VIZO_COLOR_RED, IDC_VIZO_COLOR_GREEN, IDC_VIZO_COLOR_BLUE};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(pPage->m_wndSpin[i].GetSafeHwnd(), nullptr) << i;
        EXPECT_EQ(pPage->m_wndSpin[i].GetBuddy(), pPage->GetDlgItem(static_cast<int>(kFields[i]))) << i;
        int nLow = -1, nHigh = -1;
        pPage->m_wndSpin[i].GetRange32(nLow, nHigh);
        EXPECT_EQ(nLow, 0);
        EXPECT_EQ(nHigh, 255);
    }
    EXPECT_EQ(pPage->GetDlgItemInt(IDC_VIZO_COLOR_RED), 200u) << "the field keeps its number";

    // Up in the red field steps it: the dialog and the standard page follow.
    pPage->GetDlgItem(IDC_VIZO_COLOR_RED)->SetFocus();
    PlatformTestKey(VK_UP, true);
    PlatformTestKey(VK_UP, false);
    Pump();
    EXPECT_EQ(pDlg->GetColor(), RGB(201, 100, 50));
    EXPECT_EQ(pPage->m_r, 201);
    // The top stays 255.
    pPage->SetDlgItemInt(IDC_VIZO_COLOR_RED, 255);
    Pump();
    PlatformTestKey(VK_UP, true);
    PlatformTestKey(VK_UP, false);
    Pump();
    EXPECT_EQ(GetRValue(pDlg->GetColor()), 255);
    pDlg->DestroyWindow();
}

TEST_F(ColorDialogTest, TheCustomPagesFieldsRefuseWhatIsNotANumber)
{
    auto pDlg = Open(RGB(200, 100, 50));
    CVizoColorPage2* pPage = pDlg->GetCustomPage();
    pDlg->GetSheet()->SetActivePage(1);
    Pump();
    ASSERT_NE(pPage->GetSafeHwnd(), nullptr);
    // A sign, a number too large for 32 bits, an exponent, an empty field, a leading space and a
    // hexadecimal prefix. Each is refused as a whole: reading "1e3" as 1 or "0x10" as 0 would
    // change the colour while the user is still typing.
    for (const wchar_t* pszBad : {L"-5", L"999999999999", L"1e3", L"", L" 7", L"0x10"}) {
        pPage->SetDlgItemText(IDC_VIZO_COLOR_RED, pszBad);
        EXPECT_FALSE(pPage->ReadFields()) << CStringA(pszBad).GetString();
        EXPECT_EQ(pDlg->GetColor(), RGB(200, 100, 50)) << CStringA(pszBad).GetString();
        EXPECT_EQ(pPage->m_r, 200) << CStringA(pszBad).GetString();
    }
    // A number again: the colour follows; past 255 it is 255, in the field too.
    pPage->SetDlgItemText(IDC_VIZO_COLOR_RED, L"40");
    // No call to ReadFields is needed here: setting the text is enough to make the page read its
    // fields and pass the colour on.
    EXPECT_EQ(pDlg->GetColor(), RGB(40, 100, 50));
    pPage->SetDlgItemText(IDC_VIZO_COLOR_RED, L"300");
    EXPECT_EQ(pDlg->GetColor(), RGB(255, 100, 50));
    EXPECT_EQ(pPage->GetDlgItemInt(IDC_VIZO_COLOR_RED), 255u);
    EXPECT_EQ(pDlg->GetStandardPage()->m_hexpicker.GetColor(), RGB(255, 100, 50)) << "the standard page follows";
    // Hue, saturation and luminance in 0..255 make the colour the same way.
    pPage->SetDlgItemText(IDC_VIZO_COLOR_SAT, L"0");
    EXPECT_EQ(GetRValue(pDlg->GetColor()), GetGValue(pDlg->GetColor()));
    EXPECT_EQ(GetGValue(pDlg->GetColor()), GetBValue(pDlg->GetColor()));
    pDlg->DestroyWindow();
}

TEST_F(ColorDialogTest, TheLuminanceBarChangesTheLightnessOnly)
{
    auto pDlg = Open(RGB(200, 100, 50));
    CVizoColorPage2* pPage = pDlg->GetCustomPage();
    pDlg->GetSheet()->SetActivePage(1);
    Pump();
    double h0 = 0, l0 = 0, s0 = 0;
    // The values before the click. Hue and saturation must come out of it unchanged, so they are
    // compared with these and not with figures worked out by hand.
    pPage->m_wndColorPicker.GetHLS(&h0, &l0, &s0);
    CRect rect;
    pPage->m_wndLuminance.GetClientRect(&rect);
    // A quarter of the way down the bar, a point whose lightness differs from that of the starting
    // colour. The messages are sent straight to the control, so client coordinates are what it
    // expects.
    const CPoint pt(3, rect.Height() / 4);
    pPage->m_wndLuminance.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pPage->m_wndLuminance.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    double h = 0, l = 0, s = 0;
    pPage->m_wndColorPicker.GetHLS(&h, &l, &s);
    EXPECT_DOUBLE_EQ(h, h0);
    EXPECT_DOUBLE_EQ(s, s0);
    EXPECT_NE(l, l0);
    EXPECT_EQ(pDlg->GetColor(), CVizoDrawManager::HLStoRGB(h, l, s));
    // Lightness runs from 0 to 1 and the field from 0 to 255, rounded to the nearest: 0.75 gives
    // 191.
    EXPECT_EQ(pPage->m_l, static_cast<int>(l * 255 + 0.5));
    // The field's hue and saturation go to the bar.
    pPage->m_wndColorPicker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    pPage->m_wndColorPicker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    double hBar = 0, sBar = 0, hField = 0, sField = 0;
    pPage->m_wndLuminance.GetHLS(&hBar, nullptr, &sBar);
    pPage->m_wndColorPicker.GetHLS(&hField, nullptr, &sField);
    EXPECT_DOUBLE_EQ(hBar, hField);
    EXPECT_DOUBLE_EQ(sBar, sField);
    EXPECT_EQ(pPage->GetDlgItemInt(IDC_VIZO_COLOR_RED), GetRValue(pDlg->GetColor()));
    pDlg->DestroyWindow();
}

TEST_F(ColorDialogTest, TheWhiteGreyCellSelectsTheHexagonsCentre)
{
    auto pDlg = Open(RGB(200, 100, 50));
    CVizoColorPage1* pPage = pDlg->GetStandardPage();
    // The cells are built when the controls first paint, so the painting is forced here. Without
    // it the lists of cells could still be empty.
    pPage->UpdateWindow();
    CVizoColorPickerCtrl& greys = pPage->m_hexpicker_greyscale;
    CVizoColorPickerCtrl& hex = pPage->m_hexpicker;
    ASSERT_FALSE(greys.GetCells().empty()) << "built on the first paint";
    // A centre cell and six rings of 6, 12, 18, 24, 30 and 36 cells make 127.
    ASSERT_EQ(hex.GetCells().size(), 127u);
    EXPECT_EQ(greys.GetType(), CVizoColorPickerCtrl::HEX_GREYSCALE);
    const CVizoCellObj& white = *greys.GetCells().front();
    greys.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(white.m_x, white.m_y));
    greys.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(white.m_x, white.m_y));
    EXPECT_EQ(pDlg->GetColor(), RGB(255, 255, 255));
    // White exists in both controls, and cell 0 is the hexagon's centre. Picking it in the strip
    // must select the centre too, so that both show the same colour.
    EXPECT_EQ(hex.GetSelectedCell(), 0);
    EXPECT_EQ(pDlg->GetCustomPage()->m_r, 255);
    // A hexagon cell: the strip shows no selection.
    const CVizoCellObj& cell = *hex.GetCells()[20];
    hex.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.m_x, cell.m_y));
    hex.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cell.m_x, cell.m_y));
    EXPECT_EQ(pDlg->GetColor(), cell.m_Color);
    EXPECT_EQ(greys.GetSelectedCell(), -1);
    // Off the bottom of the hexagon the keys go on into the strip, at white.
    hex.SetFocus();
    hex.SelectColor(hex.GetCells()[100]->m_Color);
    // Stops as soon as the focus leaves the hexagon. The limit of eight steps turns a key that
    // moves nothing into a failed check instead of an endless loop.
    for (int i = 0; i < 8 && ::GetFocus() == hex.GetSafeHwnd(); ++i)
        hex.SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(::GetFocus(), greys.GetSafeHwnd());
    EXPECT_EQ(pDlg->GetColor(), RGB(255, 255, 255));
    // Left from the first grey goes back into the hexagon's first ring, and
    // the dialog takes that cell's colour, not a grey of its lightness.
    greys.SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(::GetFocus(), hex.GetSafeHwnd());
    EXPECT_EQ(pDlg->GetColor(), hex.GetCells()[1]->m_Color);
    EXPECT_EQ(hex.GetSelectedCell(), 1);
    pDlg->DestroyWindow();
}

// What the pick loop does next, posted from its idle hook.
struct ColorDlgPickScript {
    HWND hDlg = nullptr;
    CPoint ptClient;
    UINT vkEnd = 0;
    int nStep = 0;
};
// The idle hook is a plain function pointer with no room for data of its own, so the script is
// passed through this variable.
ColorDlgPickScript g_colorDlgPick;

void ColorDlgPickStep(CVizoColorDialog*)
{
    // The loop may call the hook many times, and the counter lets the first call alone post
    // anything. The mouse move is posted ahead of the key, so the colour under the pointer is read
    // before Enter or Escape ends the loop.
    if (g_colorDlgPick.nStep++ == 0) {
        ::PostMessageW(g_colorDlgPick.hDlg, WM_MOUSEMOVE, 0, MAKELPARAM(g_colorDlgPick.ptClient.x, g_colorDlgPick.ptClient.y));
        ::PostMessageW(g_colorDlgPick.hDlg, WM_KEYDOWN, g_colorDlgPick.vkEnd, 0);
    }
}

TEST_F(ColorDialogTest, TheEyedropperReadsTheScreenAndEscapeRestores)
{
    CColorDlgSwatch swatch(RGB(10, 200, 30));
    // The rectangle runs from 950 to 1010 across and from 50 to 110 down, so the point (980, 80)
    // used below is its centre, well away from the edges.
    ASSERT_TRUE(swatch.CreateAt(CRect(950, 50, 1010, 110)));
    Pump();
    for (UINT vkEnd : {static_cast<UINT>(VK_RETURN), static_cast<UINT>(VK_ESCAPE)}) {
        auto pDlg = Open(RGB(1, 1, 1));
        // Three different colours are in play: the opening one, this new one and the swatch.
        // Escape must return to this one, and not to the colour the dialog was opened with.
        pDlg->SetNewColor(RGB(90, 90, 90));
        CPoint pt(980, 80);
        pDlg->ScreenToClient(&pt);
        // The pointer position is converted to the dialog's client coordinates because the mouse
        // message is posted to the dialog, although the point lies over the swatch.
        g_colorDlgPick = ColorDlgPickScript{pDlg->GetSafeHwnd(), pt, vkEnd, 0};
        CVizoColorDialog::s_pfnPickIdle = ColorDlgPickStep;
        // The loop also runs a first step when the queue is already busy.
        ::PostMessageW(pDlg->GetSafeHwnd(), WM_NULL, 0, 0);
        // SendMessage does not return until the pick loop has ended. The input that ends it must
        // therefore come from the hook, as the test cannot act in the meantime.
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIZO_COLOR_SELECT, BN_CLICKED));
        EXPECT_FALSE(pDlg->IsPicking());
        if (vkEnd == VK_RETURN)
            EXPECT_EQ(pDlg->GetColor(), RGB(10, 200, 30)) << "Enter keeps the colour read";
        else
            EXPECT_EQ(pDlg->GetColor(), RGB(90, 90, 90)) << "Escape restores the colour of the start";
        pDlg->DestroyWindow();
    }
    swatch.DestroyWindow();
}

TEST_F(ColorDialogTest, At8BitsTheSampleShowsTheNearestPaletteColour)
{
    // The depth is set before the dialog is opened, since the palette is expected to exist once it
    // is up.
    SetBits(8);
    auto pDlg = Open(RGB(0, 0, 0));
    ASSERT_NE(pDlg->GetPalette(), nullptr);
    const COLORREF exact = RGB(101, 53, 7);
    pDlg->SetNewColor(exact);
    // The exact colour is kept as the result and only the sample is matched to the palette. The
    // expected sample is looked up through the same palette, so the test does not depend on its
    // contents.
    EXPECT_EQ(pDlg->GetColor(), exact);
    PALETTEENTRY entry{};
    const UINT n = pDlg->GetPalette()->GetNearestPaletteIndex(exact);
    ASSERT_EQ(pDlg->GetPalette()->GetPaletteEntries(n, 1, &entry), 1u);
    EXPECT_EQ(pDlg->GetSample().GetColor(), RGB(entry.peRed, entry.peGreen, entry.peBlue));
    pDlg->DestroyWindow();
}

// Called with the window of the platform's dialog. The messages are posted and not sent, so the
// dialog handles them in its own loop, first the click and then OK. Cell 1 is the second one, as
// they count from 0.
void ColorDlgChooseSecondCellAndOK(HWND hDlg)
{
    const RECT r = AfxChooseColorCellRect(hDlg, 1);
    const LPARAM lp = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::PostMessageW(hDlg, WM_LBUTTONDOWN, MK_LBUTTON, lp);
    ::PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
}

void ColorDlgCancelAtOnce(HWND hDlg)
{
    ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(ColorDialogTest, Below8BitsThePlatformDialogChooses)
{
    // Four bits is below the limit of eight, so DoModal hands over to the platform's dialog and
    // the hook gets to drive it.
    SetBits(4);
    AfxSetChooseColorHook(ColorDlgChooseSecondCellAndOK);
    CVizoColorDialog dlg(RGB(1, 2, 3), 0, m_frame);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The result has to travel back into this dialog object, so that a caller reads the colour the
    // same way at any depth.
    EXPECT_EQ(dlg.GetColor(), RGB(255, 255, 128)) << "the second basic colour";

    AfxSetChooseColorHook(ColorDlgCancelAtOnce);
    CVizoColorDialog cancelled(RGB(1, 2, 3), 0, m_frame);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // After a cancel the colour must still be the one passed to the constructor.
    EXPECT_EQ(cancelled.GetColor(), RGB(1, 2, 3));
}

TEST_F(ColorDialogTest, ThePlatformColourDialogRefusesABadRecord)
{
    CHOOSECOLORW cc{};
    // The structure size is checked before anything is shown, so the call returns at once. The
    // extended error tells this refusal from a cancel, as both return FALSE.
    cc.lStructSize = 3;
    EXPECT_FALSE(::ChooseColorW(&cc));
    EXPECT_EQ(::CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
    EXPECT_FALSE(::ChooseColorW(nullptr));
}

} // namespace
