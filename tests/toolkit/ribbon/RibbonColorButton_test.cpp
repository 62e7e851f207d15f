// The ribbon colour button: colours by index, the face strip (automatic,
// framed, disabled), same-id buttons kept in step, document colours fetched
// at every opening and shown once, and the Automatic and Other items.
#include "RibbonFixture.h"

#include "VizoRibbonColorButton.h"
#include "VizoRibbonColorMenuButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanelMenu.h"

#include "VizoGlobalData.h"

#include "DC.h"
#include "List.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kIdColor = 5301;
// As a COLORREF this is 0xFFFFFFFF. RGB leaves the top byte zero, so no colour made with it can
// equal this marker.
constexpr COLORREF kRibbonColorTestNone = static_cast<COLORREF>(-1);

// The dialog seam: answers a fixed colour, or cancels.
class CScriptedColorButton : public CVizoRibbonColorButton {
public:
    CScriptedColorButton() : CVizoRibbonColorButton(kIdColor, L"Colour", FALSE, -1, -1) {}
    // Notes the colour offered before it decides, so a cancelled dialog is recorded too. A cancel
    // returns FALSE and leaves colorRes untouched.
    BOOL RunColorDialog(COLORREF colorInitial, COLORREF& colorRes) override
    {
        m_initials.push_back(colorInitial);
        if (m_answer == kRibbonColorTestNone)
            return FALSE;
        colorRes = m_answer;
        return TRUE;
    }
    COLORREF m_answer = kRibbonColorTestNone;
    std::vector<COLORREF> m_initials;
};

// The frame answers the document colours request by a subclass of its window.
WNDPROC g_pfnRibbonColorFrameProc = nullptr;
// The count and the colours are globals because a window procedure is a plain callback with no
// test object to reach them through.
int g_nRibbonColorDocRequests = 0;
std::vector<COLORREF> g_ribbonColorDocColors;

// The request carries a pointer to the caller's list in lParam, and the colours are appended to it
// in order. Every other message, and a request without a list, goes to the procedure saved when
// the frame was subclassed.
LRESULT CALLBACK RibbonColorDocColorsFrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_VIZOTOOLBAR__GETDOCUMENTCOLORS && lParam != 0) {
        ++g_nRibbonColorDocRequests;
        auto* pList = reinterpret_cast<CList<COLORREF, COLORREF>*>(lParam);
        for (COLORREF c : g_ribbonColorDocColors)
            pList->AddTail(c);
        return 0;
    }
    return ::CallWindowProcW(g_pfnRibbonColorFrameProc, hWnd, message, wParam, lParam);
}

class RibbonColorButtonTest : public RibbonTest {
protected:
    // The order matters: an open popup is closed and its messages pumped while the frame still
    // stands, then the frame gets its own procedure back, and then the base fixture tears down.
    void TearDown() override
    {
        if (CVizoPopupMenu* pOpen = CVizoPopupMenu::GetSafeActivePopupMenu())
            pOpen->SendMessage(WM_CLOSE);
        Pump();
        if (g_pfnRibbonColorFrameProc != nullptr && m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd()))
            ::SetWindowLongPtrW(m_frame->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnRibbonColorFrameProc));
        // Cleared even when there was no window left to restore, so that the next test does not
        // take its frame for a subclassed one.
        g_pfnRibbonColorFrameProc = nullptr;
        RibbonTest::TearDown();
    }
    // Puts the button on a new panel of the File category and lays the ribbon out at once. The
    // pointer comes back with its own type, so a test can reach the members of
    // CScriptedColorButton.
    template <typename T> T* AddButton(T* pButton, LPCTSTR lpszPanel = L"Colours")
    {
        m_pFile->AddPanel(lpszPanel)->Add(pButton);
        m_pRibbon->ForceRecalcLayout(TRUE);
        Pump();
        return pButton;
    }
    // Needs the frame, so MakeRibbonFrame comes first. Call it once in a test: a second call would
    // save this same procedure as the previous one, and forwarding would then never end.
    void AnswerDocumentColors(std::vector<COLORREF> colors)
    {
        g_ribbonColorDocColors = std::move(colors);
        g_nRibbonColorDocRequests = 0;
        g_pfnRibbonColorFrameProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
            m_frame->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RibbonColorDocColorsFrameProc)));
    }
    // The face drawn into a bitmap; the strip rectangle comes back.
    static COLORREF PixelAfterDraw(CVizoRibbonColorButton& button, CPoint pt, CRect& rectStrip)
    {
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bmp;
        // Made compatible with the screen, not with dc: a new memory DC holds a monochrome bitmap,
        // and one made to match it could not keep the colours that are read back.
        bmp.CreateCompatibleBitmap(&screen, 64, 64);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 64, 64, RGB(255, 255, 255));
        button.m_rect = CRect(0, 0, 40, 40);
        button.DrawImage(&dc, CVizoBaseRibbonElement::RibbonImageLarge, CRect(4, 4, 36, 36));
        rectStrip = button.GetStripRect();
        // A negative coordinate means the centre of the strip on that axis, so (-1, -1) samples
        // the middle and a real point samples that pixel.
        const COLORREF color = dc.GetPixel(pt.x < 0 ? rectStrip.CenterPoint().x : pt.x,
                                           pt.y < 0 ? rectStrip.CenterPoint().y : pt.y);
        // The bitmap has to be out of the DC before its destructor deletes it, since GDI does not
        // delete a bitmap that is still selected.
        dc.SelectObject(pOld);
        return color;
    }
};

TEST_F(RibbonColorButtonTest, ColoursByIndexRunIntoTheDocumentColours)
{
    CVizoRibbonColorButton button(kIdColor, L"Colour", FALSE, -1, -1);
    ASSERT_EQ(button.GetColors().size(), 20u) << "the stock palette";
    // Two colours after the palette's 20 take the indexes 20 and 21. Both -1 and 22 lie outside
    // the range and answer the no-colour marker.
    button.SetDocumentColors(L"Document", {RGB(1, 1, 1), RGB(2, 2, 2)});
    struct Case {
        int nIndex;
        COLORREF expected;
    } cases[] = {
        {-1, kRibbonColorTestNone}, {0, button.GetColors()[0]}, {19, button.GetColors()[19]},
        {20, RGB(1, 1, 1)}, {21, RGB(2, 2, 2)}, {22, kRibbonColorTestNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(button.GetColorByIndex(c.nIndex), c.expected) << c.nIndex;
}

TEST_F(RibbonColorButtonTest, TheStripShowsTheColourTheAutomaticColourAndItsFrame)
{
    CVizoRibbonColorButton button(kIdColor, L"Colour", FALSE, -1, -1);
    CRect rectStrip;
    // New: automatic, automatic colour black, no frame.
    EXPECT_EQ(PixelAfterDraw(button, CPoint(-1, -1), rectStrip), RGB(0, 0, 0));
    // With 6 pixels after scaling, the strip is 5 high and runs from 31 to 36, the bottom of the
    // image rectangle passed to DrawImage.
    EXPECT_EQ(rectStrip.Height(), CVizoGlobalUtils::ScaleByDPI(6) - 1) << "6 high, starting one pixel down";
    EXPECT_EQ(rectStrip.bottom, 36);

    button.EnableAutomaticButton(L"&Automatic", RGB(20, 40, 60), TRUE, nullptr, TRUE, TRUE);
    EXPECT_EQ(PixelAfterDraw(button, CPoint(-1, -1), rectStrip), RGB(20, 40, 60));
    // The point is passed by value, so the corner found by the previous draw is copied before
    // rectStrip is written again. The corner shows the frame colour while the centre shows the
    // fill.
    EXPECT_EQ(PixelAfterDraw(button, rectStrip.TopLeft(), rectStrip), RGB(0xC5, 0xC5, 0xC5)) << "framed";

    button.SetColor(RGB(200, 0, 0));
    EXPECT_EQ(PixelAfterDraw(button, rectStrip.TopLeft(), rectStrip), RGB(200, 0, 0)) << "no frame once set";

    button.m_bIsDisabled = TRUE;
    // The red set above is still the button's colour; being disabled changes just what is painted.
    EXPECT_EQ(PixelAfterDraw(button, CPoint(-1, -1), rectStrip), VIZOGetGlobalData().m_clrBarShadow);
}

TEST_F(RibbonColorButtonTest, AutomaticTooltipFallsBackToTheLabelWithoutAmpersands)
{
    CVizoRibbonColorButton button(kIdColor, L"Colour", FALSE, -1, -1);
    button.EnableAutomaticButton(L"&Automatic", 0);
    // No tooltip was given, so the label serves, stripped of its ampersand. The Other button's
    // explicit tooltip loses its ampersand as well.
    EXPECT_EQ(button.m_strAutomaticButtonToolTip, CString(L"Automatic"));
    button.EnableOtherButton(L"&More Colors...", L"Pick &any");
    EXPECT_TRUE(button.m_bIsOtherButton);
    EXPECT_EQ(button.m_strOtherButtonToolTip, CString(L"Pick any"));
    // A null label switches the Other button off again.
    button.EnableOtherButton(nullptr);
    EXPECT_FALSE(button.m_bIsOtherButton);
}

TEST_F(RibbonColorButtonTest, SameIdButtonsStayInStepAndTheCurrentColourChangesNothing)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    auto* pFirst = AddButton(new CVizoRibbonColorButton(kIdColor, L"Colour", FALSE, -1, -1), L"One");
    auto* pSecond = AddButton(new CVizoRibbonColorButton(kIdColor, L"Colour", FALSE, -1, -1), L"Two");
    // A different id, to show that the colour travels by id and not to every colour button in the
    // ribbon.
    auto* pOther = AddButton(new CVizoRibbonColorButton(kIdColor + 1, L"Other", FALSE, -1, -1), L"Three");
    pFirst->SetColor(RGB(9, 99, 199));
    EXPECT_EQ(pSecond->GetColor(), RGB(9, 99, 199));
    EXPECT_EQ(pOther->GetColor(), kRibbonColorTestNone);
    pSecond->SetColor(RGB(1, 2, 3));
    EXPECT_EQ(pFirst->GetColor(), RGB(1, 2, 3));

    // An open drop-down closes on a new colour, not on the current one.
    pFirst->OnShowPopupMenu();
    Pump();
    CVizoPopupMenu* pPopup = pFirst->GetPopupMenu();
    ASSERT_NE(pPopup, nullptr);
    // The handle is kept rather than the object, because the popup may be gone by the time it is
    // checked and IsWindow can still be asked about a handle.
    const HWND hPopup = pPopup->GetSafeHwnd();
    // The first button already has this colour: it came over from the second one through the
    // shared id.
    pFirst->SetColor(RGB(1, 2, 3));
    Pump();
    EXPECT_TRUE(::IsWindow(hPopup));
    pFirst->SetColor(RGB(4, 5, 6));
    Pump();
    EXPECT_FALSE(::IsWindow(hPopup));
    CString strFault;
    EXPECT_TRUE(m_pRibbon->CheckInvariants(&strFault)) << static_cast<const char*>(CStringA(strFault));
}

TEST_F(RibbonColorButtonTest, DocumentColoursAreFetchedAtEveryOpeningAndShownOnce)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    AnswerDocumentColors({RGB(11, 12, 13), RGB(21, 22, 23)});
    auto* pButton = AddButton(new CVizoRibbonColorButton(kIdColor, L"Colour", FALSE, -1, -1));
    pButton->EnableDocumentColors(L"Document Colors");
    // Opening twice shows that the request is sent anew each time, and that the groups and icons
    // do not pile up from one opening to the next.
    for (int nOpening = 1; nOpening <= 2; ++nOpening) {
        pButton->OnShowPopupMenu();
        Pump();
        EXPECT_EQ(g_nRibbonColorDocRequests, nOpening);
        EXPECT_EQ(pButton->GetDocumentColors(), g_ribbonColorDocColors);
        ASSERT_NE(pButton->GetPopupMenu(), nullptr);
        pButton->GetPopupMenu()->SendMessage(WM_CLOSE);
        Pump();
        // Taken out again after the opening: only the palette's group stays.
        EXPECT_EQ(pButton->GetGroupCount(), 1) << nOpening;
        EXPECT_EQ(pButton->GetCount(), 20) << nOpening;
    }
    // The document colours stay reachable by index after their group has gone, directly behind the
    // palette's 0 to 19.
    EXPECT_EQ(pButton->GetColorByIndex(20), RGB(11, 12, 13));
}

TEST_F(RibbonColorButtonTest, AFrameThatIgnoresTheRequestLeavesNoDocumentGroup)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    auto* pButton = AddButton(new CVizoRibbonColorButton(kIdColor, L"Colour", FALSE, -1, -1));
    pButton->EnableDocumentColors(L"Document Colors");
    pButton->OnShowPopupMenu();
    Pump();
    // The frame is not subclassed in this test, so nobody fills the list. The label given to
    // EnableDocumentColors is not enough to make a group.
    EXPECT_TRUE(pButton->GetDocumentColors().empty());
    EXPECT_EQ(pButton->GetGroupCount(), 1);
}

TEST_F(RibbonColorButtonTest, TheAutomaticAndOtherItems)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    auto* pButton = AddButton(new CScriptedColorButton);
    pButton->EnableAutomaticButton(L"Automatic", RGB(0, 0, 0), TRUE, nullptr, FALSE);
    pButton->EnableOtherButton(L"More Colors...");
    pButton->SetColor(RGB(50, 60, 70));
    for (int nOpening = 0; nOpening < 2; ++nOpening) {
        pButton->OnShowPopupMenu();
        Pump();
        int nColorItems = 0;
        // DYNAMIC_DOWNCAST gives null for an item of another class, so each comparison adds 1 for
        // a colour menu item and 0 for the rest.
        for (INT_PTR i = 0; i < pButton->GetSubItems().GetSize(); ++i)
            nColorItems += DYNAMIC_DOWNCAST(CVizoRibbonColorMenuButton, pButton->GetSubItems()[i]) != nullptr;
        EXPECT_EQ(nColorItems, 2) << "made anew at each opening";
        ASSERT_NE(pButton->m_pAutoButton, nullptr);
        // Not checked, because an explicit colour was set before the opening.
        EXPECT_FALSE(pButton->m_pAutoButton->IsCheckedItem());
        if (pButton->GetPopupMenu() != nullptr)
            pButton->GetPopupMenu()->SendMessage(WM_CLOSE);
        Pump();
    }
    // Fetched after the last opening, since each opening makes these items anew and earlier
    // pointers would be stale.
    auto* pOtherItem = pButton->m_pOtherButton;
    auto* pAutoItem = pButton->m_pAutoButton;
    // Emptied so that the count at the end covers just the three clicks below.
    Frame()->m_commands.clear();

    // Other, cancelled: nothing changes.
    EXPECT_TRUE(pButton->OnClickPaletteSubItem(pOtherItem, nullptr));
    EXPECT_EQ(pButton->GetColor(), RGB(50, 60, 70));
    ASSERT_EQ(pButton->m_initials.size(), 1u);
    // The dialog starts from the button's current colour.
    EXPECT_EQ(pButton->m_initials[0], RGB(50, 60, 70));
    // Other, chosen: the colour and one command.
    pButton->m_answer = RGB(1, 200, 3);
    EXPECT_TRUE(pButton->OnClickPaletteSubItem(pOtherItem, nullptr));
    Pump();
    EXPECT_EQ(pButton->GetColor(), RGB(1, 200, 3));
    // Automatic: colour -1 and the command.
    EXPECT_FALSE(pButton->OnClickPaletteSubItem(pAutoItem, nullptr));
    Pump();
    EXPECT_EQ(pButton->GetColor(), kRibbonColorTestNone);
    // One command for the chosen colour and one for Automatic. The cancelled dialog sent none, or
    // there would be three.
    EXPECT_EQ(std::count(Frame()->m_commands.begin(), Frame()->m_commands.end(), kIdColor), 2);
}

TEST_F(RibbonColorButtonTest, ABoxClickSetsItsColourAndTheTooltipNamesIt)
{
    ASSERT_NE(MakeRibbonFrame(), nullptr);
    auto* pButton = AddButton(new CVizoRibbonColorButton(kIdColor, L"Colour", FALSE, -1, -1));
    pButton->OnShowPopupMenu();
    Pump();
    // Asked for after the opening. The palette has 20 icons, so index 4 falls within it and
    // matches entry 4 of GetColors.
    CVizoRibbonPaletteIcon* pIcon = pButton->GetItemIcon(4);
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(pButton->GetIconToolTip(pIcon), CVizoGlobalUtils::GetColorName(pButton->GetColors()[4]));
    pButton->OnClickPaletteIcon(pIcon);
    Pump();
    EXPECT_EQ(pButton->GetColor(), pButton->GetColors()[4]);
    // Highlighting goes by index and is read back through GetHighlightedColor, apart from the
    // colour that the click has set.
    pButton->NotifyHighlightListItem(2);
    EXPECT_EQ(pButton->GetHighlightedColor(), pButton->GetColors()[2]);
}

} // namespace
