// The toolbar edit box button: instances of one command show one text and
// only the one typed into sends the command, the text survives a button
// archived without its window, the archive form under each data version,
// and where the edit sits in the button.
#include "ButtonsFixture.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoToolbarEditBoxButton.h"
#include "VizoToolbarEditCtrl.h"

namespace {

constexpr UINT kEditCmd = 33101;

// Records which notifications it let the bar forward as commands.
class CRecordingEditBox : public CVizoToolbarEditBoxButton {
public:
    CRecordingEditBox() : CVizoToolbarEditBoxButton(kEditCmd, -1, VIZO_TOOLBAR_EDIT_STYLE, 120) {}
    std::vector<UINT> m_forwarded;
    // The base class decides first and its answer is passed on unchanged, so the bar behaves as
    // with a plain edit box button. Codes it refuses are not recorded.
    BOOL OnControlNotify(UINT nCode) override
    {
        const BOOL bForward = CVizoToolbarEditBoxButton::OnControlNotify(nCode);
        if (bForward)
            m_forwarded.push_back(nCode);
        return bForward;
    }
};

class EditBoxButtonTest : public ButtonsTest {};

TEST_F(EditBoxButtonTest, TypingInOneInstanceShowsInAllAndOnlyItSendsTheCommand)
{
    auto* pFirst = new CRecordingEditBox;
    auto* pSecond = new CRecordingEditBox;
    AddBar({pFirst}, 0xE801);
    AddBar({pSecond}, 0xE802);
    ASSERT_NE(pFirst->GetEditBox(), nullptr);
    ASSERT_NE(pSecond->GetEditBox(), nullptr);
    // Creating the edits may already have sent notifications; clearing here makes the later checks
    // count only what the text change causes.
    pFirst->m_forwarded.clear();
    pSecond->m_forwarded.clear();

    // Writing to the edit window itself stands in for typing: it bypasses the button's
    // SetContents, so the button learns of the text only through the edit's notifications.
    pFirst->GetEditBox()->SetWindowText(L"hello");
    Pump();
    CString strSecond;
    pSecond->GetEditBox()->GetWindowText(strSecond);
    EXPECT_EQ(strSecond, CString(L"hello"));
    EXPECT_EQ(pSecond->GetContents(), CString(L"hello"));
    // The comparison is with a one-element list, so a forwarded EN_CHANGE or a second EN_UPDATE
    // would fail as well.
    EXPECT_EQ(pFirst->m_forwarded, std::vector<UINT>{static_cast<UINT>(EN_UPDATE)});
    // The second edit changed its text too, but if it also forwarded that, one keystroke would run
    // the command twice.
    EXPECT_TRUE(pSecond->m_forwarded.empty());

    // The program's own SetContents has the edit's notifications forwarded
    // and tells no other instance.
    pFirst->m_forwarded.clear();
    pSecond->SetContents(L"set", FALSE);
    Pump();
    CString strFirst;
    pFirst->GetEditBox()->GetWindowText(strFirst);
    // The two instances now differ on purpose: the first still shows "hello" while the second
    // holds "set".
    EXPECT_EQ(strFirst, CString(L"hello"));
    EXPECT_FALSE(pSecond->m_forwarded.empty());
    EXPECT_TRUE(pFirst->m_forwarded.empty());
    // Setting the same text again changes nothing.
    pSecond->m_forwarded.clear();
    pSecond->SetContents(L"set", FALSE);
    Pump();
    EXPECT_TRUE(pSecond->m_forwarded.empty());
}

TEST_F(EditBoxButtonTest, AButtonArchivedWithoutItsWindowKeepsItsText)
{
    // This button is never put on a bar, so it has no edit window and the text can only come from
    // the button itself.
    CVizoToolbarEditBoxButton source(kEditCmd, -1);
    source.SetContents(L"kept");
    const std::vector<BYTE> bytes = Store(source);
    // Storing must not overwrite the button's text just because there is no window to read it
    // from.
    EXPECT_EQ(source.GetContents(), CString(L"kept"));
    CVizoToolbarEditBoxButton copy;
    ASSERT_EQ(Load(copy, bytes), kArchiveEnd);
    EXPECT_EQ(copy.GetContents(), CString(L"kept"));

    // With its window the window's text is stored.
    auto* pLive = new CVizoToolbarEditBoxButton(kEditCmd, -1);
    AddBar({pLive});
    pLive->GetEditBox()->SetWindowText(L"typed");
    Pump();
    CVizoToolbarEditBoxButton copy2;
    ASSERT_EQ(Load(copy2, Store(*pLive)), kArchiveEnd);
    EXPECT_EQ(copy2.GetContents(), CString(L"typed"));
}

// One data version and the optional fields expected to survive a round trip under it. The version
// numbers are ignored when bWorkspace is false.
struct EditArchiveCase {
    bool bWorkspace;
    int nMajor;
    int nMinor;
    bool bMenuId;
    bool bCalculator;
    bool bPrompt;
};

class EditArchiveTest : public ButtonsTest, public ::testing::WithParamInterface<EditArchiveCase> {};

TEST_P(EditArchiveTest, FieldsAreWrittenUnderTheConditionTheyAreRead)
{
    const EditArchiveCase c = GetParam();
    if (c.bWorkspace)
        m_pVersioned->SetVersion(c.nMajor, c.nMinor);
    else
        m_workspace.reset();
    CVizoToolbarEditBoxButton source(kEditCmd, -1, VIZO_TOOLBAR_EDIT_STYLE, 130);
    source.SetContents(L"text");
    source.SetContextMenuID(456);
    source.EnableCalculator(TRUE);
    source.SetPrompt(L"Find", RGB(9, 9, 9));

    CVizoToolbarEditBoxButton copy;
    // Reader and writer must agree on each optional field: one written but not read, or the
    // reverse, would shift what follows and miss kArchiveEnd.
    ASSERT_EQ(Load(copy, Store(source)), kArchiveEnd);
    EXPECT_EQ(copy.GetWidth(), 130);
    EXPECT_EQ(copy.GetContents(), CString(L"text"));
    EXPECT_EQ(copy.GetContextMenuID(), c.bMenuId ? 456u : 0u);
    EXPECT_EQ(copy.IsCalculator(), c.bCalculator ? TRUE : FALSE);
    EXPECT_EQ(copy.GetPrompt(), CString(c.bPrompt ? L"Find" : L""));
}

// The fields don't simply accumulate with the version. 6.40 has none, 6.41 adds the menu id and
// 6.72 the calculator flag, yet 7.0 has none again; 20.0 has both and 21.0 adds the prompt. A
// plain "at least 6.41" test would therefore be wrong for 7.0.
INSTANTIATE_TEST_SUITE_P(Versions, EditArchiveTest,
                         ::testing::Values(EditArchiveCase{false, 0, 0, false, false, false},
                                           EditArchiveCase{true, 6, 40, false, false, false},
                                           EditArchiveCase{true, 6, 41, true, false, false},
                                           EditArchiveCase{true, 6, 72, true, true, false},
                                           EditArchiveCase{true, 7, 0, false, false, false},
                                           EditArchiveCase{true, 20, 0, true, true, false},
                                           EditArchiveCase{true, 21, 0, true, true, true}));

TEST_F(EditBoxButtonTest, TheEditIsCentredOrSitsAboveItsLabel)
{
    auto* pPlain = new CVizoToolbarEditBoxButton(kEditCmd, -1, VIZO_TOOLBAR_EDIT_STYLE, 120);
    auto* pLabelled = new CVizoToolbarEditBoxButton(kEditCmd + 1, -1, VIZO_TOOLBAR_EDIT_STYLE, 120);
    pLabelled->m_strText = L"Find";
    pLabelled->m_bTextBelow = TRUE;
    CVizoToolBar* pBar = AddBar({pPlain, pLabelled});
    ExpectValid(*pBar);

    // Returns the edit's whole rectangle, converted to the bar's client coordinates so that it can
    // be compared with the buttons' m_rect.
    const auto editTop = [&](CVizoToolbarEditBoxButton* p) {
        CRect rect;
        p->GetEditBox()->GetWindowRect(&rect);
        pBar->ScreenToClient(&rect);
        return rect;
    };
    const CRect rectPlain = editTop(pPlain);
    const CRect cellPlain = pPlain->m_rect;
    // The gaps above and below may differ by one pixel, because an odd remainder can't be halved:
    // 5 spare pixels split into 2 and 3.
    EXPECT_NEAR(rectPlain.top - cellPlain.top, cellPlain.bottom - rectPlain.bottom, 1);
    const CRect rectLabelled = editTop(pLabelled);
    EXPECT_EQ(rectLabelled.top - pLabelled->m_rect.top, CVizoGlobalUtils::ScaleByDPI(2));
    EXPECT_EQ(rectPlain.left - cellPlain.left, 3);
}

TEST_F(EditBoxButtonTest, OnAVerticalBarTheEditHidesAndAClickIsACommand)
{
    auto* pEdit = new CVizoToolbarEditBoxButton(kEditCmd, 0, VIZO_TOOLBAR_EDIT_STYLE, 120);
    CVizoToolBar* pBar = AddBar({pEdit}, 0xE801, TRUE, 300);
    ASSERT_NE(pEdit->GetEditBox(), nullptr);
    // The edit window still exists on a vertical bar; only its own visible style is off.
    EXPECT_FALSE(pEdit->GetEditBox()->GetStyle() & WS_VISIBLE);
    // FALSE means the button did not use up the click itself, which leaves it to the bar to treat
    // as a command.
    EXPECT_FALSE(pEdit->OnClick(pBar, FALSE));
    EXPECT_TRUE(pEdit->IsImageDrawnInCustomize());
}

} // namespace
