// The default look's control parts completed here: browse and clear
// buttons, edit colours, the application bar border, the tool box buttons
// and the switch without its images.
#include "VizoVmCanvas.h"
#include "../../support/VizoVmFixture.h"

#include "VizoColorSets.h"
#include "VizoEdit.h"
#include "VizoToolBoxButton.h"

#include "WinStyles.h"

namespace {

class VizoVmControlPartsTest : public VizoVmTest {
protected:
    CVizoVisualManager* VM() { return CVizoVisualManager::GetActive(); }
    // The colour of the global light brush.
    static COLORREF Light()
    {
        CVmCanvas canvas(1, 1);
        canvas.DC()->FillRect(CRect(0, 0, 1, 1), &GD().m_brLight);
        return canvas.At(0, 0);
    }
};

TEST_F(VizoVmControlPartsTest, BrowseButton)
{
    struct Case {
        BOOL glass;
        int state;
        COLORREF centre, edge;
    } cases[] = {
        {TRUE, 1, GD().m_clrBtnShadow, GD().m_clrBtnText},
        {TRUE, 0, GD().m_clrBtnFace, GD().m_clrBtnText},
        {FALSE, 0, GD().m_clrBtnFace, GD().m_clrBtnDkShadow},
    };
    for (const Case& c : cases) {
        CVizoEdit edit;
        edit.m_bOnGlass = c.glass;
        CVmCanvas canvas(30, 30, kBack);
        COLORREF clrText = 0;
        EXPECT_TRUE(VM()->OnDrawBrowseButton(canvas.DC(), CRect(5, 5, 25, 25), &edit, c.state, clrText));
        EXPECT_EQ(canvas.At(15, 15), c.centre);
        // Classic: the frame reaches over the edit's border above the button.
        EXPECT_EQ(canvas.At(15, c.glass ? 5 : 4), c.edge);
    }
}

TEST_F(VizoVmControlPartsTest, EditBackground)
{
    EXPECT_EQ(&VM()->GetEditBackgroundBrush(nullptr), &GD().m_brWindow);
    CVizoEdit edit;
    ASSERT_TRUE(edit.CreateEx(0, nullptr, L"edit", WS_POPUP | ES_READONLY, 0, 0, 50, 20, nullptr, nullptr));
    // Read-only: the dialog's background.
    EXPECT_EQ(&VM()->GetEditBackgroundBrush(&edit), &VM()->GetDialogBackgroundBrush(nullptr));
    edit.ModifyStyle(ES_READONLY, 0);
    EXPECT_EQ(&VM()->GetEditBackgroundBrush(&edit), &GD().m_brWindow);
    edit.EnableWindow(FALSE);
    EXPECT_EQ(&VM()->GetEditBackgroundBrush(&edit), &VM()->GetDialogBackgroundBrush(nullptr));
    edit.DestroyWindow();
}

TEST_F(VizoVmControlPartsTest, AppBarBorder)
{
    CVmCanvas canvas(40, 40, kBack);
    VM()->OnDrawAppBarBorder(canvas.DC(), nullptr, CRect(0, 0, 40, 40), CRect(4, 4, 4, 4));
    EXPECT_EQ(canvas.At(0, 20), GD().m_clrBtnFace);  // outer strips in the face colour
    EXPECT_EQ(canvas.At(1, 20), GD().m_clrBtnFace);
    EXPECT_EQ(canvas.At(2, 20), Light()); // the inner ones light
    EXPECT_EQ(canvas.At(20, 20), kBack);             // the inside stays
    EXPECT_EQ(canvas.At(2, 2), GD().m_clrBtnFace);   // the light strips stop short of the corner
}

TEST_F(VizoVmControlPartsTest, ToolBoxButtons)
{
    struct Case {
        BOOL checked, highlighted;
        COLORREF fill, topLeft;
    } cases[] = {
        {FALSE, FALSE, kBack, kBack},
        {FALSE, TRUE, kBack, GD().m_clrBarHilite},
        {TRUE, FALSE, kBack, GD().m_clrBarShadow},
        {TRUE, TRUE, Light(), GD().m_clrBarShadow},
    };
    for (const Case& c : cases) {
        CVizoToolBoxButton button;
        button.m_bIsChecked = c.checked;
        button.m_bIsHighlighted = c.highlighted;
        CVmCanvas canvas(20, 20, kBack);
        EXPECT_TRUE(VM()->OnFillToolBoxButton(canvas.DC(), CRect(0, 0, 20, 20), &button));
        EXPECT_EQ(canvas.At(10, 10), c.fill);
        EXPECT_EQ(canvas.At(0, 0), kBack); // filled one pixel in
        EXPECT_TRUE(VM()->OnDrawToolBoxButtonBorder(canvas.DC(), CRect(0, 0, 20, 20), &button));
        EXPECT_EQ(canvas.At(0, 5), c.topLeft);
        EXPECT_EQ(VM()->GetToolBoxButtonTextColor(&button), GD().m_clrWindowText);
    }
    UseBlackHighContrast();
    CVizoToolBoxButton selected;
    selected.m_bIsChecked = selected.m_bIsHighlighted = TRUE;
    CVmCanvas canvas(20, 20, kBack);
    VM()->OnFillToolBoxButton(canvas.DC(), CRect(0, 0, 20, 20), &selected);
    EXPECT_EQ(canvas.At(0, 0), GD().m_clrHilite);
    EXPECT_EQ(VM()->GetToolBoxButtonTextColor(&selected), GD().m_clrTextHilite);
    EXPECT_EQ(VM()->GetToolBoxButtonTextColor(nullptr), GD().m_clrWindowText);
}

TEST_F(VizoVmControlPartsTest, SwitchDrawsItsOnAndOffImages)
{
    EXPECT_EQ(VM()->GetSwitchSize(), CSize(34, 14));
    CVmCanvas on(34, 14, kBack), off(34, 14, kBack);
    VM()->OnDrawSwitch(on.DC(), CRect(0, 0, 34, 14), TRUE, FALSE, TRUE);
    VM()->OnDrawSwitch(off.DC(), CRect(0, 0, 34, 14), FALSE, FALSE, TRUE);
    // On: a coloured track with a white knob at the right; off: a light
    // track with a dark knob at the left; the rounded ends leave the corners.
    const COLORREF track = on.At(6, 7);
    EXPECT_NE(track, kBack);
    EXPECT_NE(track, RGB(255, 255, 255));
    EXPECT_EQ(on.At(27, 7), RGB(255, 255, 255));
    EXPECT_NE(off.At(7, 7), off.At(20, 7));
    EXPECT_NE(off.At(20, 7), kBack);
    EXPECT_GT(GetGValue(off.At(20, 7)), GetGValue(off.At(7, 7)));
    for (CVmCanvas* c : {&on, &off})
        EXPECT_EQ(c->At(0, 0), kBack);
}

TEST_F(VizoVmControlPartsTest, SwitchColourSetDefaultsOrTheManagers)
{
    const CVizoSwitchColors fixed;
    const COLORREF expected[] = {RGB(128, 128, 128), RGB(245, 245, 245), RGB(128, 128, 128),
                                 RGB(169, 169, 169), RGB(30, 144, 255),  RGB(192, 192, 192),
                                 RGB(255, 255, 255), RGB(105, 105, 105), RGB(211, 211, 211)};
    for (int i = 0; i < CVizoSwitchColors::BrushCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<COLORREF>(fixed.Brush(i).GetColor()), expected[i]);
        EXPECT_EQ(fixed.Brush(i).GetColor().alpha, 1.0);
    }
    EXPECT_FALSE(fixed.m_bVisualManager);
    EXPECT_EQ(fixed.m_bSystemLook, 0);

    // From the manager: only what it fills, no defaults underneath.
    // As the switch glyphs ask: the manager fills three brushes only.
    const CVizoSwitchColors managed(TRUE, TRUE, 1);
    EXPECT_TRUE(managed.m_bVisualManager);
    EXPECT_EQ(managed.m_bSystemLook, 1);
    EXPECT_TRUE(managed.Brush(CVizoSwitchColors::TrackBackground).IsEmpty());
    EXPECT_FALSE(managed.Brush(CVizoSwitchColors::OnFill).IsEmpty());

    CVizoSwitchColors copy = managed;
    for (int i = 0; i < CVizoSwitchColors::BrushCount; ++i) {
        EXPECT_EQ(copy.Brush(i).IsEmpty(), managed.Brush(i).IsEmpty());
        EXPECT_EQ(copy.Brush(i).GetColor(), managed.Brush(i).GetColor());
    }
    EXPECT_EQ(copy.m_bSystemLook, 1);
}

TEST_F(VizoVmControlPartsTest, CalculatorDisplayOnTheBarWindow)
{
    CVmCanvas canvas(30, 20, kBack);
    EXPECT_TRUE(VM()->OnDrawCalculatorDisplay(canvas.DC(), CRect(0, 0, 30, 20), CString(), FALSE, nullptr));
    EXPECT_EQ(canvas.At(15, 10), GD().m_clrBarWindow);
    EXPECT_EQ(canvas.At(0, 10), GD().m_clrBarShadow);
}

} // namespace
