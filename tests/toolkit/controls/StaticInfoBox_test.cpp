// The themed static and the info box: colours, mnemonics, images, the
// info box's link, its more glyph and tooltip, and its margins.
#include "ButtonTestFixture.h"

#include "VizoDlgImpl.h"
#include "VizoInfoBox.h"
#include "VizoStatic.h"

#include "ToolTipCtrl.h"

#include <memory>

namespace {

// Erases and repaints at once, then returns the pixels, so that two controls of equal size can be
// compared as whole pictures.
std::vector<DWORD> RedrawAndCapture(HWND h)
{
    ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return WindowPixels(h);
}

class StaticTest : public ButtonTest {
protected:
    // The info box tests reuse this through the template argument. A failed creation is reported
    // with EXPECT_TRUE, since the ASSERT macros cannot be used in a function that returns a value.
    template <class T = CVizoStatic>
    std::unique_ptr<T> Make(LPCTSTR text, DWORD style, CRect rect, int id = 100)
    {
        auto p = std::make_unique<T>();
        EXPECT_TRUE(p->Create(text, WS_CHILD | WS_VISIBLE | style, rect, &m_parent, id));
        Pump();
        return p;
    }
};

// The colour is picked in a fixed order: the disabled colour first, then an explicit m_clrText,
// then the theme's dialog text colour. Each step is checked both as the answer of GetTextColor
// and, where the colour is distinct, in the painted pixels.
TEST_F(StaticTest, TextColourComesFromTheThemeUnlessDisabled)
{
    auto s = Make(L"Label", SS_LEFT, CRect(10, 10, 110, 30));
    s->m_bVisualManagerStyle = TRUE;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    EXPECT_EQ(s->GetTextColor(), pVM->GetDialogTextColor(&m_parent));
    s->m_clrText = RGB(200, 0, 0);
    EXPECT_EQ(s->GetTextColor(), RGB(200, 0, 0));
    EXPECT_GT(CountColor(s->m_hWnd, CRect(0, 0, 100, 20), RGB(200, 0, 0), 8), 0);
    s->EnableWindow(FALSE);
    EXPECT_EQ(s->GetTextColor(), pVM->GetDisabledTextColor()) << "disabled wins over an explicit colour";
    EXPECT_GT(CountColor(s->m_hWnd, CRect(0, 0, 100, 20), pVM->GetDisabledTextColor(), 8), 0);
}

// Two statics of the same size differ just by the ampersand. With the cues hidden their pictures
// must be equal, which also shows that the ampersand itself is not drawn; once the cues are shown
// on one of them, the underline makes the difference.
TEST_F(StaticTest, MnemonicUnderlineFollowsTheCues)
{
    auto marked = Make(L"&Name", SS_LEFT, CRect(10, 10, 110, 30), 101);
    auto bare = Make(L"Name", SS_LEFT, CRect(10, 40, 110, 60), 102);
    for (CVizoStatic* s : {marked.get(), bare.get()}) {
        s->m_bVisualManagerStyle = TRUE;
        s->SendMessage(VIZOMSG_DOVO_ONCHANGEUNDERLINE, FALSE, TRUE);
    }
    EXPECT_EQ(RedrawAndCapture(marked->m_hWnd), RedrawAndCapture(bare->m_hWnd));
    marked->SendMessage(VIZOMSG_DOVO_ONCHANGEUNDERLINE, TRUE, TRUE);
    EXPECT_NE(RedrawAndCapture(marked->m_hWnd), RedrawAndCapture(bare->m_hWnd));
}

TEST_F(StaticTest, SizeToContentMeasuresOneLine)
{
    auto s = Make(L"A label of some length", SS_LEFT, CRect(10, 10, 30, 30));
    CClientDC dc(s.get());
    // The text has to be measured in the font the control draws with, as the extent is compared to
    // the pixel with the resized client area.
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    const CSize extent = dc.GetTextExtent(CString(L"A label of some length"));
    s->SizeToContent(1);
    CRect rect;
    s->GetClientRect(rect);
    EXPECT_EQ(rect.Size(), extent);
    // An empty text, or a frame type, keeps its size.
    auto frame = Make(L"x", SS_BLACKFRAME, CRect(10, 40, 30, 60));
    frame->SizeToContent(1);
    frame->GetClientRect(rect);
    EXPECT_EQ(rect.Size(), CSize(20, 20));
}

TEST_F(StaticTest, InfoBoxLinkClickAndKeysNotifyTheOwner)
{
    auto box = Make<CVizoInfoBoxCtrl>(L"Your list has duplicates.", SS_LEFT, CRect(10, 10, 300, 120), 701);
    box->SetLink(L"Remove them");
    box->Invalidate();
    ::UpdateWindow(box->m_hWnd);
    // The link's rectangle is worked out while painting, so the box is invalidated and updated
    // first; before that there would be no place to click.
    const CRect link = box->m_rectLink;
    ASSERT_FALSE(link.IsRectEmpty());
    // Beside the link nothing happens; on it the owner hears of it.
    Click(box->m_hWnd, link.right + 20, link.CenterPoint().y);
    EXPECT_TRUE(m_parent.linkClicks.empty());
    Click(box->m_hWnd, link.CenterPoint().x, link.CenterPoint().y);
    // The notification carries the control's ID, 701, so an owner with several boxes can tell them
    // apart.
    EXPECT_EQ(m_parent.linkClicks, std::vector<WPARAM>{701});

    box->SetFocus();
    Pump();
    // The focus on the box goes straight to its link, which is what lets Return and Space act like
    // a click: one click and two keys make three entries.
    EXPECT_TRUE(box->m_bLinkFocused);
    Key(VK_RETURN);
    Key(VK_SPACE);
    EXPECT_EQ(m_parent.linkClicks, (std::vector<WPARAM>{701, 701, 701}));
}

TEST_F(StaticTest, InfoBoxMarginsAndMoreGlyph)
{
    auto box = Make<CVizoInfoBoxCtrl>(L"Short.", SS_LEFT, CRect(10, 10, 300, 120), 801);
    box->clrBackground = RGB(255, 255, 255);
    box->clrFrame = static_cast<COLORREF>(-1);
    box->m_bStretchWidth = box->m_bStretchHeight = TRUE;
    ::RedrawWindow(box->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Margins of -1 are 10 pixels at 100 %.
    EXPECT_EQ(box->m_nTextLeft, 10);
    // The short text fits, so there is neither a glyph nor a tooltip control.
    EXPECT_TRUE(box->m_rectMore.IsRectEmpty());
    EXPECT_EQ(box->GetToolTipCtrl(), nullptr);

    // Forty copies of a 46 character sentence make 1840 characters, far more than a box of 290 x
    // 110 pixels can show.
    CString longText;
    for (int i = 0; i < 40; ++i)
        longText += L"Many addresses were found twice in this list. ";
    box->SetWindowText(longText);
    ::RedrawWindow(box->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The cut flag and the glyph's rectangle are results of the paint just forced, and the glyph
    // must lie within the client area to be reachable.
    EXPECT_TRUE(box->m_bTextCut);
    EXPECT_FALSE(box->m_rectMore.IsRectEmpty());
    CRect client;
    box->GetClientRect(client);
    EXPECT_LE(box->m_rectMore.right, client.right);
    EXPECT_LE(box->m_rectMore.bottom, client.bottom);
    // The tooltip over the glyph answers the whole text.
    if (CToolTipCtrl* pTip = box->GetToolTipCtrl()) {
        // The tooltip's request for text is built by hand, so no hovering is needed. The struct
        // starts zeroed, so a null lpszText afterwards means that the box did not answer.
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = pTip->GetSafeHwnd();
        info.hdr.idFrom = 1;
        info.hdr.code = TTN_GETDISPINFOW;
        box->SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&info));
        ASSERT_NE(info.lpszText, nullptr);
        EXPECT_EQ(CString(info.lpszText), longText);
    }
}

TEST_F(StaticTest, InfoTipImagesLoadOnceIntoAnEmptyStrip)
{
    CVizoToolBarImages images;
    const CSize size = CVizoDlgImpl::LoadInfoTipImages(images);
    EXPECT_EQ(size, CSize(16, 16));
    const int count = images.GetCount();
    EXPECT_GT(count, 0);
    // Calling again with a filled strip must report the same size and add nothing, so callers may
    // ask each time they need the images.
    EXPECT_EQ(CVizoDlgImpl::LoadInfoTipImages(images), size);
    EXPECT_EQ(images.GetCount(), count);
}

} // namespace
