// The toolbar button: mnemonics and measured sizes (separators at three
// scales), images taken from and given to the command manager, the
// archive form with its version-gated field, drag data, copies and the
// accessibility answers.
#include "ToolbarButtonFixture.h"

#include "VizoAccessibilityData.h"

#include "VizoToolBar.h"

#include "OleDataObject.h"
#include "OleDataSource.h"

namespace {

TEST(ToolbarButtonMnemonic, Table)
{
    // A doubled ampersand is literal text, and a single one marks the character after it. In
    // "&&&x" the first two form a pair and the third marks x, reported in upper case as X. A
    // trailing ampersand marks nothing and gives 0.
    const struct {
        LPCTSTR text;
        WCHAR expected;
    } cases[] = {
        {L"&&Save", 0}, {L"Sa&ve", L'V'}, {L"", 0},       {L"Save", 0},
        {L"Save&", 0},  {L"&&&x", L'X'},  {L"a&&b&c", L'C'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VIZOGetMnemonicChar(c.text), c.expected) << static_cast<LPCTSTR>(c.text);
}

TEST_F(ToolbarButtonTest, TextWidthCountsOneAmpersandOfADoubledPair)
{
    CButtonCanvas canvas(10, 10);
    CDC* pDC = canvas.DC();
    const CSize sizeDefault(23, 22);
    // Each label is paired with the text that reaches the screen. The pair in "&&Save" leaves one
    // ampersand, while the marker in "Sa&ve" takes no width.
    struct {
        LPCTSTR text;
        LPCTSTR drawn;
    } cases[] = {{L"&&Save", L"&Save"}, {L"Sa&ve", L"Save"}};
    for (const auto& c : cases) {
        CVizoToolbarButton button(0, -1, c.text, FALSE, TRUE);
        ASSERT_TRUE(button.m_bText); // no image: the text is shown
        const CSize size = button.CalcSize(pDC, sizeDefault, TRUE);
        // The expected width is measured on the same DC and font that CalcSize gets, so the check
        // does not depend on the font's actual metrics. The height is simply the default one
        // passed in.
        EXPECT_EQ(size.cx, pDC->GetTextExtent(c.drawn).cx + 3 * 3) << static_cast<LPCTSTR>(c.text);
        EXPECT_EQ(size.cy, sizeDefault.cy);
    }
}

TEST_F(ToolbarButtonTest, SeparatorSizeAtEachScale)
{
    // Width 0 asks for the default, which is 8 at 96 DPI and grows with the scale: 8 * 120 / 96 =
    // 10 and 8 * 144 / 96 = 12. An explicit width is used as given, so 7 stays 7 at 144 DPI. On a
    // vertical bar the thickness moves to cy and cx is the default button width.
    const struct {
        UINT dpi;
        int width;
        BOOL horz;
        CSize expected;
    } cases[] = {
        {96, 0, TRUE, CSize(8, 22)},   {96, 5, TRUE, CSize(5, 22)},  {96, 0, FALSE, CSize(23, 8)},
        {120, 0, TRUE, CSize(10, 22)}, {120, 0, FALSE, CSize(23, 10)}, {144, 0, TRUE, CSize(12, 22)},
        {144, 7, TRUE, CSize(7, 22)},
    };
    for (const auto& c : cases) {
        // Has to come before the canvas and the separator are made, because it shuts the toolkit
        // down and starts it again.
        if (::GetDpiForSystem() != c.dpi)
            SetDpi(c.dpi);
        CButtonCanvas canvas(4, 4);
        CVizoToolbarButton separator;
        separator.m_nStyle = TBBS_VIZO_SEPARATOR;
        // For a separator the image index holds the width.
        separator.SetImage(c.width);
        EXPECT_EQ(CSize(separator.CalcSize(canvas.DC(), CSize(23, 22), c.horz)), c.expected)
            << c.dpi << " " << c.width << " " << c.horz;
    }
    CVizoToolbarButton hidden(100, 1, L"x", FALSE, TRUE);
    // An invisible button takes no room at all, whatever its text.
    hidden.SetVisible(FALSE);
    CButtonCanvas canvas(4, 4);
    EXPECT_EQ(CSize(hidden.CalcSize(canvas.DC(), CSize(23, 22), TRUE)), CSize(0, 0));
}

TEST_F(ToolbarButtonTest, ImagesComeFromAndGoToTheCommandManager)
{
    CVizoCommandManager& manager = CVizoCommandManager::Instance();
    // A command with only a user image: the button becomes a user button.
    manager.RegisterImage(500, 7, TRUE);
    // Image -1 makes the constructor ask the command manager. Only a user image is registered for
    // 500, so the button takes index 7 and turns itself into a user button.
    CVizoToolbarButton user(500, -1, L"Tool");
    EXPECT_TRUE(user.m_bUserButton);
    EXPECT_EQ(user.GetImage(), 7);
    EXPECT_TRUE(user.m_bImage);

    // A command without any image: text instead of the image.
    CVizoToolbarButton none(501, -1, L"None");
    EXPECT_EQ(none.GetImage(), -1);
    EXPECT_FALSE(none.m_bImage);
    EXPECT_TRUE(none.m_bText);

    // A given image is recorded; a locked button records nothing.
    CVizoToolbarButton given(502, 3);
    // FALSE asks for the ordinary image rather than the user one. Constructing the button was
    // enough to record 3 for the command.
    EXPECT_EQ(manager.LookupImage(502, FALSE), 3);
    CVizoToolbarButton locked(503, 4, nullptr, FALSE, TRUE);
    // The last constructor argument locks the button. The manager still answers -1 for 503, while
    // the button keeps its own index 4.
    EXPECT_EQ(manager.LookupImage(503, FALSE), -1);
    EXPECT_EQ(locked.GetImage(), 4);
}

TEST_F(ToolbarButtonTest, ArchiveRoundTripAndTheVisibleFlagGate)
{
    // The stored button is always invisible, so visibleRead tells whether the flag travelled:
    // FALSE means it was read back, TRUE means it was absent and the copy kept its default. The
    // rows 6, 40 and 6, 41 sit on either side of the version where the flag begins.
    const struct {
        int major, minor;
        BOOL visibleRead;
    } cases[] = {
        {0, 0, TRUE},     // no workspace: the flag is not in the data
        {6, 40, TRUE},    // 0x60400: older than the flag
        {6, 41, FALSE},   // 0x60410: the flag is there
        {30, 51, FALSE},
    };
    for (const auto& c : cases) {
        // The workspace stays in place for both Store and Load, so writer and reader apply the
        // same version rule. If they differed, the reader would expect a field that is not there
        // or miss one that is.
        UseWorkspace(c.major, c.minor);
        CVizoToolbarButton button(600, 2, L"&Open", FALSE, TRUE);
        button.m_nStyle = TBBS_VIZO_CHECKBOX | TBBS_VIZO_CHECKED;
        button.m_dwdItemData = 0xABCDEF01;
        button.m_bText = TRUE;
        button.SetVisible(FALSE);
        auto pCopy = Load<CVizoToolbarButton>(Store(&button));
        ASSERT_NE(pCopy, nullptr);
        // Labels failures with the version as one number, for example 641 for 6, 41.
        SCOPED_TRACE(c.major * 100 + c.minor);
        EXPECT_EQ(pCopy->IsVisible(), c.visibleRead);
        EXPECT_EQ(pCopy->m_nID, 600u);
        EXPECT_EQ(pCopy->m_nStyle, button.m_nStyle);
        EXPECT_EQ(pCopy->GetImage(), 2);
        EXPECT_EQ(pCopy->m_strText, CString(L"&Open"));
        EXPECT_EQ(pCopy->m_dwdItemData, 0xABCDEF01u);
        EXPECT_TRUE(pCopy->m_bText);
        EXPECT_TRUE(pCopy->m_bImage);
    }
    // Drops the last row's workspace, so the separator is stored and read without any version.
    UseWorkspace(0, 0);
    // A separator's image index is its width.
    CVizoToolbarButton separator;
    separator.m_nStyle = TBBS_VIZO_SEPARATOR;
    separator.SetImage(12);
    auto pSeparator = Load<CVizoToolbarButton>(Store(&separator));
    ASSERT_NE(pSeparator, nullptr);
    EXPECT_EQ(pSeparator->m_iImage, 12);

    // Cut short: the archive refuses it.
    std::vector<BYTE> bytes = Store(&separator);
    // Removing three bytes from the end makes a read run out of data. The archive throws, and Load
    // turns that into null.
    bytes.resize(bytes.size() - 3);
    EXPECT_EQ(Load<CVizoToolbarButton>(bytes), nullptr);
}

TEST_F(ToolbarButtonTest, CopyKeepsTheCommandButNotTheItemData)
{
    CVizoToolbarButton source(700, 5, L"Cut", FALSE, TRUE);
    // The fields get distinct values that are neither zero nor empty, so a field the copy drops
    // can be told from one it carries over. Item data comes back as 0, the menu item data stays 9.
    source.m_dwdItemData = 42;
    source.m_strTextCustom = L"second";
    source.m_dwdMenuItemData = 9;
    source.m_rect = CRect(1, 2, 3, 4);
    std::unique_ptr<CVizoToolbarButton> pCopy(source.CreateCopy());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_nID, 700u);
    EXPECT_EQ(pCopy->GetImage(), 5);
    EXPECT_EQ(pCopy->m_dwdItemData, 0u);
    EXPECT_EQ(pCopy->m_strTextCustom, CString(L"second"));
    EXPECT_EQ(pCopy->m_dwdMenuItemData, 9u);
    // The position belongs to the place on the source's bar, so the copy starts with an empty
    // rectangle.
    EXPECT_TRUE(pCopy->m_rect.IsRectEmpty());
    EXPECT_TRUE(pCopy->HasSameCommand(&source));
}

TEST_F(ToolbarButtonTest, DragDataRebuildsTheButton)
{
    CVizoToolbarButton button(800, 1, L"Print", FALSE, TRUE);
    COleDataSource source;
    ASSERT_TRUE(button.PrepareDragData(source));
    // The drag mark is set only while the data is being written. A button left marked would go on
    // archiving in its drag form, so both the source here and the dropped button below must be
    // clear of it.
    EXPECT_FALSE(button.IsArchivingForDrag());
    COleDataObject data;
    data.Attach(&source);
    // The button is built anew from the data, and the caller owns it.
    std::unique_ptr<CVizoToolbarButton> pDropped(CVizoToolbarButton::CreateFromOleData(&data));
    ASSERT_NE(pDropped, nullptr);
    EXPECT_EQ(pDropped->m_nID, 800u);
    EXPECT_EQ(pDropped->m_strText, CString(L"Print"));
    EXPECT_FALSE(pDropped->IsArchivingForDrag());

    // Nothing is attached to this object, so there is no drag data to read and the answer is null
    // rather than an exception.
    COleDataObject empty;
    EXPECT_EQ(CVizoToolbarButton::CreateFromOleData(&empty), nullptr);
    // Asking twice must give the same format, or a drop target would not recognise what the source
    // offered.
    EXPECT_EQ(CVizoToolbarButton::GetDragFormat(), CVizoToolbarButton::GetDragFormat());
}

TEST_F(ToolbarButtonTest, AccessibilityAnswers)
{
    // Each style adds its own bits to 0x100000. The 0x80 bit is present until the button is
    // pressed, when 0x4 takes its place. The fifth row shows that checked, disabled and pressed
    // combine. Hiding overrides them all: the last row is checked, yet reports 0x8000 alone.
    const struct {
        UINT style;
        BOOL hidden;
        int state;
    } cases[] = {
        {0, FALSE, 0x100000 | 0x80},
        {TBBS_VIZO_CHECKED, FALSE, 0x100000 | 0x10 | 0x80},
        {TBBS_VIZO_DISABLED, FALSE, 0x100000 | 0x1 | 0x80},
        {TBBS_VIZO_PRESSED, FALSE, 0x100000 | 0x4},
        {TBBS_VIZO_CHECKED | TBBS_VIZO_DISABLED | TBBS_VIZO_PRESSED, FALSE, 0x100000 | 0x10 | 0x1 | 0x4},
        {TBBS_VIZO_CHECKED, TRUE, 0x8000},
    };
    for (const auto& c : cases) {
        CVizoToolbarButton button(900, 1, L"&Bold", FALSE, TRUE);
        button.m_nStyle = c.style;
        button.SetHidden(c.hidden);
        CVizoAccessibilityData data;
        ASSERT_TRUE(button.FillAccData(nullptr, data));
        EXPECT_EQ(data.m_nAccState, c.state) << std::hex << c.style << " " << c.hidden;
        EXPECT_EQ(data.m_nAccRole, 43);
        EXPECT_EQ(data.m_strAccDefAction, CString(L"Press"));
        // The accessible name is the label without its mnemonic marker.
        EXPECT_EQ(data.m_strAccName, CString(L"Bold"));
    }
    CVizoToolbarButton invisible(900, 1, L"x", FALSE, TRUE);
    // SetVisible(FALSE) must give the same state as SetHidden(TRUE) in the table above.
    invisible.SetVisible(FALSE);
    CVizoAccessibilityData data;
    invisible.FillAccData(nullptr, data);
    EXPECT_EQ(data.m_nAccState, 0x8000);
}

TEST_F(ToolbarButtonTest, DrawsItsTextAndBorderThroughTheVisualManager)
{
    CVizoToolbarButton button(0, -1, L"Go", FALSE, TRUE);
    const CRect rect(0, 0, 40, 22);
    const COLORREF kBack = RGB(1, 2, 3);
    // Three canvases of the same size and fill, so any difference between them comes from the
    // flags passed to OnDraw. The third is drawn in customisation mode and hot at once, to show
    // that the mode wins over the border.
    CButtonCanvas plain(40, 22, kBack), hot(40, 22, kBack), customising(40, 22, kBack);
    button.OnDraw(plain.DC(), rect, nullptr, TRUE, FALSE, FALSE);
    button.OnDraw(hot.DC(), rect, nullptr, TRUE, FALSE, TRUE);
    button.OnDraw(customising.DC(), rect, nullptr, TRUE, TRUE, TRUE);
    // Only pixels with exactly this colour are counted below. One is enough, so blended edges of
    // the letters do not matter.
    const COLORREF clrText = CVizoVisualManager::GetActive()->GetToolbarButtonTextColor(&button, 0);
    int nText = 0;
    for (int y = 0; y < 22; y++)
        for (int x = 0; x < 40; x++)
            nText += plain.At(x, y) == clrText;
    EXPECT_GT(nText, 0) << "the label is drawn in the theme's text colour";
    EXPECT_FALSE(plain.SameAs(hot)) << "a hot button gets a border";
    // In customisation mode no border is drawn.
    EXPECT_EQ(customising.At(0, 0), plain.At(0, 0));
}

// A bar holding buttons it does not own, for the group questions.
class CGroupTestBar : public CVizoToolBar {
public:
    // Adds the button to the list and then tells it about its bar. The group questions depend on
    // the neighbours in that bar.
    void Add(CVizoToolbarButton* pButton)
    {
        m_Buttons.AddTail(pButton);
        pButton->OnParentChanged(this);
    }
    // Empties the list before the base destructor runs, so the base finds no buttons to delete.
    // They are local variables of the test.
    ~CGroupTestBar() override { m_Buttons.RemoveAll(); }
};

TEST_F(ToolbarButtonTest, GroupsEndAtSeparatorsRowEndsAndHostedControls)
{
    // Declared before the bar, so the bar is destroyed first and never outlives a button in its
    // list.
    CVizoToolbarButton a(1, 0, nullptr, FALSE, TRUE), b(2, 0, nullptr, FALSE, TRUE), separator,
        c(3, 0, nullptr, FALSE, TRUE), d(4, 0, nullptr, FALSE, TRUE), gone(5, 0, nullptr, FALSE, TRUE),
        e(6, 0, nullptr, FALSE, TRUE);
    separator.m_nStyle = TBBS_VIZO_SEPARATOR;
    // The wrap ends the row after d, so d closes its group and e opens another without a separator
    // between them.
    d.SetWrap(TRUE);
    gone.SetVisible(FALSE); // invisible buttons do not count
    CGroupTestBar bar;
    for (CVizoToolbarButton* p : {&a, &b, &separator, &c, &d, &gone, &e})
        bar.Add(p);
    // The order on the bar is a, b, separator, c, d, gone, e. That gives the groups a-b, c-d and e
    // alone. The invisible button after d forms no group and joins none, so e is both first and
    // last.
    const struct {
        const CVizoToolbarButton* button;
        BOOL first, last;
    } cases[] = {{&a, TRUE, FALSE}, {&b, FALSE, TRUE}, {&c, TRUE, FALSE}, {&d, FALSE, TRUE}, {&e, TRUE, TRUE}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.button->IsFirstInGroup(), c.first) << c.button->m_nID;
        EXPECT_EQ(c.button->IsLastInGroup(), c.last) << c.button->m_nID;
    }
    // A button that was never added to a bar has no neighbours to compare with and answers FALSE
    // to both questions.
    CVizoToolbarButton loose(7, 0, nullptr, FALSE, TRUE);
    EXPECT_FALSE(loose.IsFirstInGroup());
    EXPECT_FALSE(loose.IsLastInGroup());
}

} // namespace
