// A diagram in its host window on the headless back end, driven by injected
// input: a shape dragged with its connectors, a connector end re-attached,
// in-place text editing and the item-changed notification.
#include "DiagramTestSupport.h"

#include "WindowPixels.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoRegisteredMessages.h"
#include "VizoVisualContainerCtrl.h"

namespace {

// Keeps what reaches the host itself of the diagram's notifications.
class CRecordingDiagramHost : public CVizoVisualContainerCtrl {
public:
    // The records are copied by value, so a test can read them after the message that carried them
    // is gone.
    std::vector<std::pair<WPARAM, VIZO_DIAGRAM_ITEM_CHANGED_INFO>> changed;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A failed message registration gives 0, which is also WM_NULL. The second test keeps such
        // messages from being read as a record through lParam.
        if (message == VIZOMSG_DOVO_DIAGRAM_ITEM_CHANGED && message != 0) {
            changed.emplace_back(wParam, *reinterpret_cast<const VIZO_DIAGRAM_ITEM_CHANGED_INFO*>(lParam));
            return 0;
        }
        return CVizoVisualContainerCtrl::WindowProc(message, wParam, lParam);
    }
};

// Holds a host with A at the top left, B to its right and D below A. One connector runs from the
// middle of A's right edge (port 11) to the middle of B's left edge (port 10). Tests start painted
// and in edit mode.
class DiagramHostTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        m_host.SetContainerRuntimeClass(RUNTIME_CLASS(CVizoDiagramVisualContainer));
        ASSERT_TRUE(m_host.Create(CRect(10, 10, 310, 210), Parent(), 7));
        m_c = DYNAMIC_DOWNCAST(CVizoDiagramVisualContainer, m_host.GetVisualContainer());
        ASSERT_NE(m_c, nullptr);
        m_c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
        m_a = NewShape(CVizoRect(20, 20, 80, 60), L"A");
        m_b = NewShape(CVizoRect(180, 80, 240, 120), L"B");
        m_d = NewShape(CVizoRect(20, 130, 80, 170), L"D");
        for (auto* p : {m_a, m_b, m_d})
            m_c->AddItem(p);
        // The shapes must be in the container by now: the anchors copy the item ids, and adding an
        // item is what gives it one.
        m_k = NewConnector(m_a, 11, m_b, 10);
        m_k->SetEndArrow(4);
        m_c->AddConnector(m_k);
        m_c->SetEditMode(TRUE);
        Paint();
    }
    void TearDown() override
    {
        // The host is a child of Parent(), so it goes before the base fixture tears down its own
        // part.
        m_host.DestroyWindow();
        RangeControlsTest::TearDown();
    }
    void Paint()
    {
        // Paints at once and then empties the message queue, so posted work is also done on
        // return.
        m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
    }
    HWND H() const { return m_host.GetSafeHwnd(); }

    CRecordingDiagramHost m_host;
    CVizoDiagramVisualContainer* m_c = nullptr;
    CVizoDiagramShape* m_a = nullptr;
    CVizoDiagramShape* m_b = nullptr;
    CVizoDiagramShape* m_d = nullptr;
    CVizoDiagramConnector* m_k = nullptr;
};

} // namespace

TEST_F(DiagramHostTest, AShapeDragsItsConnectorsAndAnEndIsReattachedWithTheMouse)
{
    // The shape moves 40 right, 20 down; the connector's begin follows its port.
    Down(H(), 50, 40);
    // The drag is split in two steps of (20, 10), from (50, 40) to (90, 60). A's rectangle (20,
    // 20, 80, 60) becomes (60, 40, 120, 80), and the middle of its right edge lands at (120, 60).
    Move(H(), 70, 50);
    Move(H(), 90, 60);
    Up(H(), 90, 60);
    EXPECT_EQ(m_a->GetRect(), CVizoRect(60, 40, 120, 80));
    EXPECT_EQ(EndPosition(*m_c, m_k, 0), CVizoPoint(120, 60));
    // B did not move, so the other corner stays at B's left port, (180, 100).
    EXPECT_EQ(m_k->GetRect(), CVizoRect(120, 60, 180, 100));
    EXPECT_EQ(m_c->CheckInvariants(), "");

    // The end on B's left port is dragged onto D's body: it attaches to D's centre.
    Wait(1000);
    Down(H(), 180, 100);
    ASSERT_TRUE(m_c->IsDraggingAnchors());
    Move(H(), 120, 140);
    Move(H(), 45, 155);
    Paint();
    Up(H(), 45, 155);
    EXPECT_EQ(m_k->GetAnchor(1).m_idObject, m_d->GetItemID());
    EXPECT_EQ(m_k->GetAnchor(1).m_nConnectionPort, 1);
    // Links are kept on the items too, so a new attachment has to drop the entry at B's port and
    // add one at D's.
    EXPECT_FALSE(m_b->HasLinksAtPort(10));
    EXPECT_TRUE(m_d->HasLinksAtPort(1));
    // D covers (20, 130, 80, 170), so its centre is (50, 150). The end goes there and does not
    // stay at the drop point (45, 155).
    EXPECT_EQ(EndPosition(*m_c, m_k, 1), CVizoPoint(50, 150));
    EXPECT_EQ(m_c->CheckInvariants(), "");
    Paint();
    // The line now runs down-left from A toward D: a grey pixel on its way.
    const auto grey = [](int r, int g, int b) { return r == g && g == b && r > 100 && r < 160; };
    // The line from (120, 60) to (50, 150) crosses y 100 near x 89 and y 106 near x 84, so it
    // passes through this rectangle. The test for equal channels leaves out the white background
    // and coloured pixels.
    EXPECT_GT(CountPixels(H(), RECT{84, 100, 100, 112}, grey), 0);
}

TEST_F(DiagramHostTest, InPlaceTextIsStoredByEnterDroppedByEscapeAndReported)
{
    // Double-click editing is off until it is enabled, as the last test in this file checks.
    m_c->EnableInPlaceEditOnDblClick(TRUE);
    m_c->SetEditMode(FALSE);
    // Clicks are injected in screen coordinates. The point (50, 40) is the centre of A.
    const POINT at = ToScreen(H(), 50, 40);
    PlatformTestClick(at.x, at.y);
    // The second click at the same point completes the double-click that opens the editor.
    PlatformTestClick(at.x, at.y);
    PlatformPumpMessages();
    ASSERT_EQ(m_c->GetEditedItem(), m_a);
    CWnd* pEdit = m_a->GetInPlaceEdit();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(::GetParent(pEdit->GetSafeHwnd()), H());
    EXPECT_EQ(::GetCapture(), H()) << "the host holds the mouse while editing";
    EXPECT_EQ(Text(pEdit->GetSafeHwnd()), L"A");
    // The stored result is xy and not Axy, so what is typed first replaces the text the editor
    // opened with.
    Type(L"xy");
    // Enter is given straight to the container as a message aimed at the edit control. A true
    // result means the key was consumed.
    MSG enter{pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1};
    ASSERT_TRUE(m_c->OnEditKeyMessage(&enter));
    EXPECT_EQ(m_a->GetTextPart(0)->GetText(), CString(L"xy"));
    EXPECT_EQ(m_c->GetEditedItem(), nullptr);
    EXPECT_EQ(m_a->GetInPlaceEdit(), nullptr);
    EXPECT_NE(::GetCapture(), H());
    EXPECT_TRUE(m_host.changed.empty()) << "posted, not sent";
    PlatformPumpMessages();
    ASSERT_EQ(m_host.changed.size(), 1u);
    EXPECT_EQ(m_host.changed[0].first, 7u) << "the host's control id";
    EXPECT_EQ(m_host.changed[0].second.pItem, m_a);
    EXPECT_EQ(m_host.changed[0].second.id, m_a->GetItemID());
    // The record names the shape's text by the part code 2, while GetTextPart counts from 0.
    EXPECT_EQ(m_host.changed[0].second.nTextPart, 2);

    // Escape drops the typing; nothing is reported.
    ASSERT_TRUE(m_c->BeginEditItemText(m_b, CVizoPoint(210, 100)));
    Type(L"zz");
    // Escape goes in through the container's own keyboard handler, not through OnEditKeyMessage as
    // Enter did.
    EXPECT_TRUE(m_c->OnKeyboardDown(VK_ESCAPE, 1, 0));
    PlatformPumpMessages();
    EXPECT_EQ(m_b->GetTextPart(0)->GetText(), CString(L"B"));
    // The one record is still the one from Enter.
    EXPECT_EQ(m_host.changed.size(), 1u);
    EXPECT_NE(::GetCapture(), H());
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

TEST_F(DiagramHostTest, EachItemChangeCarriesItsOwnRecordAndDiesWithItsItem)
{
    // The three calls come without pumping in between, so all three notices are pending together
    // and each needs a record of its own.
    m_c->OnItemTextChanged(m_a, 2);
    m_c->OnItemTextChanged(m_b, 2);
    m_c->OnItemTextChanged(m_d, 2);
    // D goes before the notices arrive: its notice is not sent.
    m_c->Remove(m_d);
    PlatformPumpMessages();
    ASSERT_EQ(m_host.changed.size(), 2u);
    EXPECT_EQ(m_host.changed[0].second.pItem, m_a) << "a later change does not overwrite an earlier notice";
    EXPECT_EQ(m_host.changed[1].second.pItem, m_b);
    // No entry stays behind, neither for the two delivered notices nor for the one dropped with D.
    EXPECT_EQ(m_host.GetPendingRelayCount(), 0u);
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

// The editor covers the text's part of the adjusted rectangle: slack above,
// below or on both sides by the vertical alignment.
TEST_F(DiagramHostTest, TheEditorSitsWhereTheTextIsAligned)
{
    CVizoDiagramShape* p = NewShape(CVizoRect(100, 100, 200, 164), L"text");
    m_c->AddItem(p);
    struct Case {
        int align;
        double storedHeight;
        CRect edit;
    };
    // In all four cases the editor keeps within x 102 to 198 and y 103 to 163, which is 60 high. A
    // text 20 high leaves 40 of slack. Alignment 2 puts half of it above, giving 123 to 143; 0
    // puts it all below, giving 103 to 123; 1 puts it all above, giving 143 to 163. A text 70 high
    // exceeds 60 and gets the whole range.
    const Case cases[] = {
        {2, 20, CRect(102, 123, 198, 143)},
        {0, 20, CRect(102, 103, 198, 123)},
        {1, 20, CRect(102, 143, 198, 163)},
        {2, 70, CRect(102, 103, 198, 163)},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.align);
        CVizoDiagramTextDataObject* pText = p->GetTextPart(0);
        CVizoTextFormat format = pText->GetTextFormat();
        format.SetTextVerticalAlignment(tc.align);
        pText->SetTextFormat(format);
        // Only the height counts here: the width of 30 leaves no trace in the expected rectangles.
        pText->SetTextSize(CVizoSize(30, tc.storedHeight));
        ASSERT_TRUE(m_c->BeginEditItemText(p, CVizoPoint(150, 130)));
        CRect r;
        p->GetInPlaceEdit()->GetWindowRect(&r);
        // GetWindowRect answers in screen coordinates, while the cases are written in the host's
        // client coordinates.
        m_host.ScreenToClient(&r);
        EXPECT_EQ(r, tc.edit);
        // Each case closes its editor, so the next one opens a new one with the changed alignment
        // and height.
        ASSERT_TRUE(m_c->EndEditItemText(FALSE));
    }
}

TEST_F(DiagramHostTest, EditorKeysAndRemovalWhileEditing)
{
    EXPECT_FALSE(m_c->OnMouseDblClick(0, CVizoPoint(50, 40))) << "double-click editing is off by default";
    EXPECT_EQ(m_a->GetInPlaceEdit(), nullptr);

    // Enter with Shift held stores nothing.
    ASSERT_TRUE(m_c->BeginEditItemText(m_a, CVizoPoint(50, 40)));
    Type(L"q");
    // The message built below carries no modifier, so Shift has to be held as key state while it
    // is handled.
    PlatformTestKey(VK_SHIFT, true);
    PlatformPumpMessages();
    MSG enter{m_a->GetInPlaceEdit()->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1};
    // A false result means the key was not consumed, and the editor stays open on A.
    EXPECT_FALSE(m_c->OnEditKeyMessage(&enter));
    PlatformTestKey(VK_SHIFT, false);
    PlatformPumpMessages();
    EXPECT_EQ(m_c->GetEditedItem(), m_a);
    EXPECT_EQ(m_a->GetTextPart(0)->GetText(), CString(L"A"));

    // The item being edited goes away: the editor closes with it.
    m_c->Remove(m_a);
    // The container owned A and destroyed it on removal, so the fixture's pointer must not be used
    // again.
    m_a = nullptr;
    EXPECT_EQ(m_c->GetEditedItem(), nullptr);
    EXPECT_NE(::GetCapture(), H());
    // Ending an edit when none is open still succeeds.
    EXPECT_TRUE(m_c->EndEditItemText(TRUE));
    // The press on B shows that the host still takes mouse input after its edited item has gone.
    Down(H(), 200, 100);
    Up(H(), 200, 100);
    EXPECT_EQ(m_c->CheckInvariants(), "");
    EXPECT_TRUE(m_host.changed.empty());
}
