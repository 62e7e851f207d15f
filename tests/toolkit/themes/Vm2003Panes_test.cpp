// The Office 2003 look for docking captions, the caption bar, tab windows,
// the tasks pane and tool box, the Outlook bar, auto-hide buttons, the
// smart-docking markers and desktop alerts: pixels read back from memory
// DCs, with the colour fields set by the test so every expectation is exact.
#include "ThemeFixture.h"
#include "../../support/VizoVmFixture.h"
#include "../visualmanager/VizoVmCanvas.h"

#include "VizoAutoHideButton.h"
#include "VizoCaptionBar.h"
#include "VizoDockingControlBar.h"
#include "VizoDrawManager.h"
#include "VizoMenuImages.h"
#include "VizoPopupWindow.h"
#include "VizoTabWnd.h"
#include "VizoTasksPane.h"
#include "VizoThemes.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager2003.h"
#include "VizoVisualManagerVS2010.h"

#include <functional>
#include <string>
#include <vector>

namespace vm2003panes_test {

// The fields these operations read, one distinct colour each.
constexpr COLORREF kHotStart = RGB(200, 10, 10), kHotFinish = RGB(10, 200, 10);
constexpr COLORREF kPressedStart = RGB(10, 10, 200), kPressedFinish = RGB(200, 200, 10);
constexpr COLORREF kFaceStart = RGB(100, 100, 100), kFaceFinish = RGB(150, 150, 150);
constexpr COLORREF kTbDark = RGB(60, 70, 80), kTbLight = RGB(230, 220, 210);
constexpr COLORREF kCapStart = RGB(20, 40, 60), kCapFinish = RGB(60, 40, 20);
constexpr COLORREF kGripper = RGB(9, 9, 9), kBorder = RGB(7, 77, 177), kEdge = RGB(33, 44, 55);
// kMenuHi and kXPHi form a first choice and its fallback: where a test sets m_clrMenuItemHighlight
// to kNone, it expects kXPHi instead. kXPPressed plays the same part for m_clrPressedFinish.
constexpr COLORREF kMenuHi = RGB(250, 240, 230), kXPHi = RGB(180, 190, 200), kXPPressed = RGB(120, 130, 140);
constexpr COLORREF kPaneStart = RGB(11, 22, 33), kPaneFinish = RGB(44, 55, 66);
constexpr COLORREF kSpecStart = RGB(77, 88, 99), kSpecFinish = RGB(99, 88, 77);
constexpr COLORREF kGroupStart = RGB(123, 45, 67), kGroupFinish = RGB(67, 45, 123);
constexpr COLORREF kGroupBorder = RGB(210, 20, 120), kSeparator = RGB(5, 150, 5), kDialogBack = RGB(3, 200, 250);

// A theme with every field this file reads set by the test; Base is the
// Office 2003 class or a later theme of its family, which keep its drawing.
template <class Base>
class TPaneVm : public Base {
public:
    using Base::m_bAlwaysFillTab;
    using Base::m_highlightBorderColor;
    using Base::m_highlightColor;
    using Base::m_highlightPressedColor;
    using Base::m_hotTextColor;

    // Make calls this after the base constructor, so these values are the last ones written. A
    // test that needs another value assigns the field afterwards, and one that changes mode or
    // scheme builds a new manager.
    void SetColors()
    {
        this->m_clrHotStart = kHotStart;
        this->m_clrHotFinish = kHotFinish;
        this->m_clrPressedStart = kPressedStart;
        this->m_clrPressedFinish = kPressedFinish;
        this->m_clrFaceStart = kFaceStart;
        this->m_clrFaceFinish = kFaceFinish;
        this->m_clrToolbarDark = kTbDark;
        this->m_clrToolbarLight = kTbLight;
        this->m_clrCaptionStart = kCapStart;
        this->m_clrCaptionFinish = kCapFinish;
        this->m_clrGripper = kGripper;
        this->m_clrToolbarEdge = kEdge;
        this->m_clrMenuItemHighlight = kMenuHi;
        this->m_clrTaskPaneStart = kPaneStart;
        this->m_clrTaskPaneFinish = kPaneFinish;
        this->m_clrSpecialCaptionStart = kSpecStart;
        this->m_clrSpecialCaptionFinish = kSpecFinish;
        this->m_clrGroupInteriorStart = kGroupStart;
        this->m_clrGroupInteriorFinish = kGroupFinish;
        // The caption takes the same two colours as the group interior, so the caption tests and
        // the interior tests compare against one pair, kGroupStart and kGroupFinish.
        this->m_clrGroupCaptionStart = kGroupStart;
        this->m_clrGroupCaptionFinish = kGroupFinish;
        this->m_clrGroupBorder = kGroupBorder;
        // The pen must let go of its old handle before CreatePen can attach a new one. Changing
        // m_clrGroupBorder alone would not recolour a pen that already exists, so both are set to
        // the same colour.
        this->m_penGroupBorder.DeleteObject();
        this->m_penGroupBorder.CreatePen(PS_SOLID, 1, kGroupBorder);
        this->m_separatorPen.DeleteObject();
        this->m_separatorPen.CreatePen(PS_SOLID, 1, kSeparator);
        this->m_bGradientTabs = TRUE;
        // From here on the names work without this-> because the using declarations above bring
        // them in. The base is a template parameter, so the members set earlier would not be found
        // by plain name.
        m_highlightBorderColor = kBorder;
        m_highlightColor = kXPHi;
        m_highlightPressedColor = kXPPressed;
        // Off by default here, since the first row of the tab fill table expects an inactive 3D
        // tab without a colour to stay unpainted. FillTabFlagsLocationAndDialogs switches it on
        // for one block.
        m_bAlwaysFillTab = FALSE;
    }
    // One flat, unmistakable colour replaces the dialog background, so a test can tell that an
    // operation asked for it: both sampled ends of the strip must then equal kDialogBack. The
    // window argument is ignored, which lets tabs without a real window use it.
    BOOL OnFillDialogBackground(CDC* pDC, CWnd*, CRect rect) override
    {
        if (pDC)
            pDC->FillSolidRect(rect, kDialogBack);
        return TRUE;
    }
};
using CPaneVm = TPaneVm<CVizoVisualManager2003>;
// The application's looks reach these operations through the VS2010 theme.
using CLooksVm = TPaneVm<CVizoVisualManagerVS2010>;

// A tab window that is never created: the records and the fields the
// visual manager reads, set directly.
class CTabsDouble : public CVizoTabWnd {
public:
    // Tab 0 is the active one, and the tabs carry the numbers 1, 2 and so on as their fourth
    // argument. The area's right edge at 200 matters to the slanted tabs: one starting at 191 has
    // only 9 pixels left and is expected to vanish.
    explicit CTabsDouble(int nStyle, int nTabs = 2) : CVizoTabWnd(nStyle)
    {
        for (int i = 0; i < nTabs; i++)
            m_tabs.emplace_back(CString(L"Tab"), -1, nullptr, i + 1, FALSE);
        m_iActiveTab = 0;
        m_rectTabsArea = CRect(0, 0, 200, 20);
        m_bVisualManagerStyle = TRUE;
    }
};

class CAutoHideDouble : public CVizoAutoHideButton {
public:
    // Stores only the edge and the pane. The pane is a local of the test that must outlive the
    // button, and null is allowed: the right-edge row passes it and expects the inactive colours.
    CAutoHideDouble(DWORD dwSide, CVizoDockingControlBar* pPane)
    {
        m_dwSide = dwSide;
        m_pPane = pPane;
    }
};

// A gradient's end row lies one step inside its end colour: on the 20-pixel
// rectangles here that is under 12 per channel, while the two ends of every
// gradient checked differ by 20 or more, so a swapped gradient still fails.
bool Near(COLORREF a, COLORREF b, int tol = 12)
{
    // The three channels are compared one by one and the top byte of either colour is ignored.
    // BYTE values promote to int before the subtraction, so a negative difference does not wrap:
    // 100 against 112 passes, 100 against 113 fails.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tol && std::abs(GetGValue(a) - GetGValue(b)) <= tol &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tol;
}
// Both arguments appear twice in the expansion, the second time only for the failure message, so
// they should have no side effects. The colours print in hex with red in the lowest byte: RGB(200,
// 10, 10) shows as a0ac8.
#define EXPECT_NEAR_RGB(a, b) EXPECT_TRUE(Near((a), (b))) << std::hex << (a) << " vs " << (b)

// Styled is 32 bits per pixel without high contrast. The other two are the plain modes, in which
// many operations are expected to match the XP look pixel for pixel.
enum class PanesMode { Styled, LowColor, HighContrast };
const char* Name(PanesMode m)
{
    return m == PanesMode::Styled ? "styled" : m == PanesMode::LowColor ? "8 bpp" : "high contrast";
}

// Mode and scheme are set on the fixture first and the manager is built afterwards with Make; each
// test that switches either one later makes a new manager instead of going on with the old one.
class Vm2003PanesTest : public VizoThemeTest {
protected:
    void UseMode(PanesMode mode)
    {
        // Both settings go back to normal before the new mode is applied, so modes do not add up.
        // A loop that runs LowColor and then HighContrast would otherwise enter its second pass
        // still at 8 bits per pixel.
        PlatformSetHighContrast(FALSE);
        PlatformSetBitsPerPixel(32);
        if (mode == PanesMode::LowColor)
            UseBitsPerPixel(8);
        else if (mode == PanesMode::HighContrast)
            UseBlackHighContrast();
        else
            Rebuild();
    }
    // A standard style reported by the fake library; -1 removes it.
    void UseScheme(int nScheme)
    {
        // The previous style is withdrawn in every case, so -1 ends with none registered and 1 to
        // 3 register the newly filled one. The fake is filled while it is unregistered.
        UnregisterFake();
        if (nScheme >= 1) {
            // nScheme is the index, so it must not exceed 3. The empty entry at index 0 only keeps
            // the numbering aligned and is not read, because the branch starts at 1.
            static const wchar_t* const names[] = {L"", L"NormalColor", L"HomeStead", L"Metallic"};
            FillFakeStyle(kLunaPath, names[nScheme]);
            RegisterFake();
        }
        // Runs for -1 as well, so that removing a style takes effect just as adding one does.
        Rebuild();
    }
    // Returns an owning pointer, so a manager goes away at the end of its scope or when a test
    // assigns a new one over it. SetColors runs after construction, which lets the test's colours
    // win over those of the constructor.
    template <class Vm>
    static std::unique_ptr<Vm> Make()
    {
        auto p = std::make_unique<Vm>();
        p->SetColors();
        return p;
    }
};

// ---------------------------------------------------------------- smart docking

TEST_F(Vm2003PanesTest, SmartDockingColoursFollowModeAndScheme)
{
    // Three modes times four schemes give twelve combinations, each with a fresh manager. The
    // style decides the highlight only; the base and border colours depend on the mode alone.
    const PanesMode modes[] = {PanesMode::Styled, PanesMode::LowColor, PanesMode::HighContrast};
    const int schemes[] = {-1, 1, 2, 3};
    // Runs parallel to schemes: index 1 belongs to scheme 1, and so on. The zero at index 0 is a
    // filler, since scheme -1 takes the active caption colour instead.
    const COLORREF highlights[] = {0, RGB(61, 123, 241), RGB(190, 146, 109), RGB(134, 130, 169)};
    for (PanesMode mode : modes)
        for (size_t i = 0; i < std::size(schemes); i++) {
            // The scheme comes first because UseMode has the last word on depth and contrast. The
            // other way round, UseScheme's rebuild would still happen, but in the mode of this
            // pass rather than before it is chosen.
            UseScheme(schemes[i]);
            UseMode(mode);
            auto pVm = Make<CLooksVm>();
            const std::string where = std::string(Name(mode)) + ", scheme " + std::to_string(schemes[i]);
            COLORREF clrBase = 0, clrBorder = 0;
            pVm->GetSmartDockingColors(clrBase, clrBorder);
            if (mode == PanesMode::Styled) {
                EXPECT_EQ(clrBase, RGB(228, 228, 228)) << where;
                EXPECT_EQ(clrBorder, RGB(181, 181, 181)) << where;
            } else {
                EXPECT_EQ(clrBase, GD().m_clrBarFace) << where;
                EXPECT_EQ(clrBorder, GD().m_clrBarShadow) << where;
            }
            // The conditional operator binds weaker than &&, so both conditions together choose
            // the table. That holds for three of the twelve combinations; the other nine, among
            // them a standard scheme in a plain mode, expect the active caption colour.
            const COLORREF clrExpected =
                mode == PanesMode::Styled && schemes[i] >= 1 ? highlights[i] : GD().m_clrActiveCaption;
            EXPECT_EQ(pVm->GetSmartDockingHighlightColor(), clrExpected) << where;
        }
}

// One manager is built and then kept while the fake library's answers change under it. A manager
// that stored the highlight at construction would go on returning the first colour and fail from
// the second check on.
TEST_F(Vm2003PanesTest, SmartDockingHighlightAsksTheStyleOnEveryCall)
{
    UseScheme(1);
    auto pVm = Make<CLooksVm>();
    EXPECT_EQ(pVm->GetSmartDockingHighlightColor(), RGB(61, 123, 241));
    // No colour update in between: the marker still follows the style.
    m_fake.colorName = L"metallic";
    // The name is in lower case here, while UseScheme registers "Metallic", so the expected result
    // requires a comparison that ignores case.
    EXPECT_EQ(pVm->GetSmartDockingHighlightColor(), RGB(134, 130, 169));
    m_fake.colorName = L"Royal";
    // A scheme name outside the three standard ones is no error: the marker falls back to the
    // active caption, as it does without a style.
    EXPECT_EQ(pVm->GetSmartDockingHighlightColor(), GD().m_clrActiveCaption);
    // A failing query for the name must end in the same fallback and not in the colour of an
    // earlier successful answer.
    m_fake.nameFails = true;
    EXPECT_EQ(pVm->GetSmartDockingHighlightColor(), GD().m_clrActiveCaption);
}

// ---------------------------------------------------------------- tab fill

TEST_F(Vm2003PanesTest, FillTabByStyleColourAndState)
{
    // Picks how a row is checked. None demands that all 1,200 pixels keep the background, Window
    // looks at the middle, Gradient at the top and bottom rows, and AsXP compares the whole canvas
    // with one drawn by the XP class.
    enum Kind { None, Window, Gradient, Solid, AsXP };
    const COLORREF kOwn = RGB(100, 150, 200);
    const COLORREF kFace105 = CVizoDrawManager::ScaleColorPercent(kFaceStart, 105);
    // Rows differ in style, state and stored colour. kNone means no own colour; 0xFF000000 is a
    // different value that also has a high byte, so it is masked to black and filled. The window
    // colour counts as a plain window fill only for an active tab; an inactive one in that colour
    // still gets the gradient.
    struct Case {
        const char* name;
        int style;
        BOOL active;
        COLORREF tab; // the tab's stored colour
        Kind kind;
        // Set in the Gradient rows and left at zero elsewhere, where it is not read.
        COLORREF base = 0; // the gradient's base (at the tab strip side) or the solid colour
    } cases[] = {
        {"3D inactive, no colour: not filled", 0, FALSE, kNone, None},
        {"3D active, no colour: 105 % face", 0, TRUE, kNone, Gradient, kFace105},
        {"slanted compact active: window", 5, TRUE, kNone, Window},
        {"slanted compact inactive: 105 % face", 5, FALSE, kNone, Gradient, kFace105},
        {"rounded active: window", 6, TRUE, kNone, Window},
        {"rounded inactive: 105 % face", 7, FALSE, kNone, Gradient, kFace105},
        {"own colour", 0, FALSE, kOwn, Gradient, kOwn},
        {"own colour with a high byte: low 24 bits", 0, FALSE, 0x05000000u | kOwn, Gradient, kOwn},
        {"0xFF000000 is black", 0, FALSE, 0xFF000000u, Gradient, RGB(0, 0, 0)},
        {"active in the window colour: window", 0, TRUE, GD().m_clrWindow, Window},
        {"inactive in the window colour: gradient", 0, FALSE, GD().m_clrWindow, Gradient, GD().m_clrWindow},
        {"style 11 acts as no style", 11, FALSE, kNone, None},
        {"style -1 acts as no style", -1, TRUE, kNone, Gradient, kFace105},
        {"flat: the XP fill", 1, TRUE, kOwn, AsXP},
        {"strip marker: the XP fill", 8, TRUE, kNone, AsXP},
        {"pointer: the XP fill", 10, FALSE, kOwn, AsXP},
    };
    auto pVm = Make<CLooksVm>();
    for (const Case& c : cases) {
        CTabsDouble tabs(c.style);
        // The colour must be stored before the draw, as the manager reads it from the tab record.
        // All rows draw tab 0, which stays the window's active tab; whether it is drawn as active
        // comes from the argument alone.
        tabs.m_tabs[0].m_clrTab = c.tab;
        // None of the themed results in the table is this purple, so a themed branch that fell
        // back to the caller's brush would be noticed.
        CBrush brush(RGB(90, 0, 90));
        CVmCanvas canvas(40, 30);
        // Right and bottom are exclusive: the fill covers columns 5 to 34 and rows 5 to 24. Row 24
        // is therefore the gradient's bottom row and row 5 its top, while (4, 4) and (35, 25) lie
        // just outside two corners.
        const CRect rect(5, 5, 35, 25);
        pVm->OnFillTab(canvas.DC(), rect, &brush, 0, c.active, &tabs);
        switch (c.kind) {
        case None: EXPECT_EQ(canvas.Count(kBack), 40 * 30) << c.name; break;
        case Window: EXPECT_EQ(canvas.At(20, 15), GD().m_clrWindow) << c.name; break;
        case Solid: EXPECT_EQ(canvas.At(20, 15), c.base) << c.name; break;
        case Gradient:
            // Tabs on top: the base colour at the bottom, 120 % of it at the top.
            EXPECT_NEAR_RGB(canvas.At(20, 24), c.base);
            EXPECT_NEAR_RGB(canvas.At(20, 5), CVizoDrawManager::ScaleColorPercent(c.base, 120));
            break;
        case AsXP: {
            CVmCanvas xp(40, 30);
            // The qualified name bypasses the virtual call and runs the XP code on the same
            // object. Both canvases thus use the same colour fields, and a difference can only
            // come from the override.
            pVm->CVizoVisualManagerXP::OnFillTab(xp.DC(), rect, &brush, 0, c.active, &tabs);
            EXPECT_TRUE(canvas.SameAs(xp)) << c.name;
            break;
        }
        }
        EXPECT_EQ(canvas.At(4, 4), kBack) << c.name;
        EXPECT_EQ(canvas.At(35, 25), kBack) << c.name;
    }
}

TEST_F(Vm2003PanesTest, FillTabFlagsLocationAndDialogs)
{
    auto pVm = Make<CLooksVm>();
    const COLORREF kFace105 = CVizoDrawManager::ScaleColorPercent(kFaceStart, 105);
    // Covers the whole canvas, so a solid fill can be proved by counting 30 * 20 = 600 pixels of
    // one colour.
    const CRect rect(0, 0, 30, 20);
    CBrush brush(RGB(90, 0, 90));

    // Tabs below the content run the gradient the other way.
    CTabsDouble bottom(0);
    // The base colour belongs at the side where the tab meets its content. With the tabs below,
    // that side is the top row, so the expected ends are the reverse of those in
    // FillTabByStyleColourAndState.
    bottom.m_location = CVizoBaseTabWnd::LOCATION_BOTTOM;
    CVmCanvas below(30, 20);
    pVm->OnFillTab(below.DC(), rect, &brush, 0, TRUE, &bottom);
    EXPECT_NEAR_RGB(below.At(10, 0), kFace105);
    EXPECT_NEAR_RGB(below.At(10, 19), CVizoDrawManager::ScaleColorPercent(kFace105, 120));

    // Without gradient tabs a solid 110 %.
    CTabsDouble plain(0);
    // The manager is shared by the blocks of this test, so the flag is put back after the check.
    // Without gradient tabs the 110 % applies on top of the 105 % face, not on the plain face
    // colour.
    pVm->m_bGradientTabs = FALSE;
    CVmCanvas solid(30, 20);
    pVm->OnFillTab(solid.DC(), rect, &brush, 0, TRUE, &plain);
    EXPECT_EQ(solid.Count(CVizoDrawManager::ScaleColorPercent(kFace105, 110)), 30 * 20);
    pVm->m_bGradientTabs = TRUE;

    // Filling every tab: the inactive plain tab gets the 105 % face, the
    // active one the window.
    pVm->m_bAlwaysFillTab = TRUE;
    CVmCanvas inactive(30, 20), active(30, 20);
    // The flag changes both states of a 3D tab without a colour. Normally the inactive one stays
    // unpainted and the active one gets the 105 % gradient; now the inactive one gets that
    // gradient and the active one the solid window colour.
    pVm->OnFillTab(inactive.DC(), rect, &brush, 1, FALSE, &plain);
    pVm->OnFillTab(active.DC(), rect, &brush, 0, TRUE, &plain);
    EXPECT_NEAR_RGB(inactive.At(10, 19), kFace105);
    EXPECT_EQ(active.Count(GD().m_clrWindow), 30 * 20);
    // Switched off again so that the property sheet checks below run with the ordinary rules.
    pVm->m_bAlwaysFillTab = FALSE;

    // A property sheet's tabs: themed in the dialog look, else the XP fill.
    for (BOOL bDialogLook : {TRUE, FALSE}) {
        CTabsDouble sheet(0);
        // This flag makes the double count as a property sheet's tabs. m_bVisualManagerStyle then
        // decides between the themed fill and the XP one.
        sheet.m_bIsDlgControl = TRUE;
        sheet.m_bVisualManagerStyle = bDialogLook;
        CVmCanvas canvas(30, 20), xp(30, 20);
        pVm->OnFillTab(canvas.DC(), rect, &brush, 0, TRUE, &sheet);
        pVm->CVizoVisualManagerXP::OnFillTab(xp.DC(), rect, &brush, 0, TRUE, &sheet);
        // Checks both directions: outside the dialog look the canvases must match, and inside it
        // they must differ. Testing only for a match would miss a manager that hands both cases to
        // the XP code.
        EXPECT_EQ(canvas.SameAs(xp), !bDialogLook) << bDialogLook;
    }

    // Plain modes hand the fill to the XP look.
    for (PanesMode mode : {PanesMode::LowColor, PanesMode::HighContrast}) {
        // The manager for the comparison is made after the mode switch. pVm above was built for
        // the styled mode and is not used from here on.
        UseMode(mode);
        auto pPlain = Make<CLooksVm>();
        CTabsDouble tabs(0);
        CVmCanvas canvas(30, 20), xp(30, 20);
        pPlain->OnFillTab(canvas.DC(), rect, &brush, 0, TRUE, &tabs);
        pPlain->CVizoVisualManagerXP::OnFillTab(xp.DC(), rect, &brush, 0, TRUE, &tabs);
        EXPECT_TRUE(canvas.SameAs(xp)) << Name(mode);
    }
}

// ---------------------------------------------------------------- the other looks operations

TEST_F(Vm2003PanesTest, TabButtonBorderFramesHotOrPushedInEveryMode)
{
    for (PanesMode mode : {PanesMode::Styled, PanesMode::LowColor, PanesMode::HighContrast}) {
        UseMode(mode);
        auto pVm = Make<CLooksVm>();
        // These two answers must be the same in each of the three modes, so they are asked inside
        // the loop.
        EXPECT_TRUE(pVm->IsTabHighlightOnHoverStyled());
        EXPECT_FALSE(pVm->HasDockingTabsFrame());
        struct Case {
            int bits;
            UINT style;
            // A frame is due when the state bits are nonzero or the button's own style says
            // highlighted or pressed; either source is enough. Only the first row, with neither,
            // stays without one.
            bool framed;
        } cases[] = {{0, 0, false}, {1, 0, true}, {2, 0, true}, {3, 0, true},
                     {0, TBBS_VIZO_HIGHLIGHTED, true}, {0, TBBS_VIZO_PRESSED, true}};
        for (const Case& c : cases) {
            CVizoToolbarButton button;
            button.m_nStyle = c.style;
            CVmCanvas canvas(20, 20);
            // The frame runs along columns and rows 2 and 17, since 18 is exclusive. The middle
            // must keep the background: this operation draws a border and no fill, and it is given
            // no tab window.
            CRect rect(2, 2, 18, 18);
            pVm->OnDrawTabButtonBorder(canvas.DC(), rect, &button, c.bits, nullptr);
            EXPECT_EQ(canvas.At(2, 10), c.framed ? kBorder : kBack) << Name(mode) << c.bits;
            EXPECT_EQ(canvas.At(17, 17), c.framed ? kBorder : kBack) << Name(mode) << c.bits;
            EXPECT_EQ(canvas.At(10, 10), kBack) << Name(mode);
            EXPECT_EQ(canvas.At(1, 1), kBack) << Name(mode);
        }
    }
}

TEST_F(Vm2003PanesTest, TasksPaneScrollButtonByModeAndHighlight)
{
    struct Case {
        PanesMode mode;
        BOOL hot;
        COLORREF menuHi;
        COLORREF fill; // 0: the bar face (not hot)
        // Zero stands for the bar shadow, and a fill of 1 for the window colour. These are codes
        // and not colours because the real values depend on the mode, which is set only later in
        // the loop.
        COLORREF frame;
    } cases[] = {
        {PanesMode::Styled, TRUE, kMenuHi, kMenuHi, kBorder},
        {PanesMode::Styled, TRUE, kNone, kXPHi, kBorder},
        {PanesMode::Styled, FALSE, kMenuHi, 0, 0},
        {PanesMode::LowColor, TRUE, kMenuHi, 1, kBorder},
        {PanesMode::HighContrast, TRUE, kMenuHi, 1, kBorder},
        {PanesMode::HighContrast, FALSE, kMenuHi, 0, 0},
    };
    for (const Case& c : cases) {
        UseMode(c.mode);
        auto pVm = Make<CLooksVm>();
        // Replaces the value SetColors wrote. With kNone here, as in the second row, a hot button
        // must fall back to the XP highlight colour.
        pVm->m_clrMenuItemHighlight = c.menuHi;
        CVmCanvas canvas(30, 30);
        // The extension fills 5 more pixels above with the bar face.
        pVm->OnDrawTasksPaneScrollButton(canvas.DC(), CRect(2, 10, 28, 26), 5, CVizoMenuImages::IdArrowUp, c.hot);
        // Resolved after UseMode, because the table was built before the modes of its rows were
        // switched on and GD() gives the colours of the current mode.
        const COLORREF fill = c.fill == 0 ? GD().m_clrBarFace : c.fill == 1 ? GD().m_clrWindow : c.fill;
        const COLORREF frame = c.frame == 0 ? GD().m_clrBarShadow : c.frame;
        // With an extension of 5 above a rectangle that starts at row 10, rows 5 to 9 take the bar
        // face. Row 7 lies in that strip and row 4, checked last, just above it. The point (4, 12)
        // is near the corner, away from the arrow.
        EXPECT_EQ(canvas.At(10, 7), GD().m_clrBarFace) << Name(c.mode);
        EXPECT_EQ(canvas.At(4, 12), fill) << Name(c.mode) << c.hot;
        EXPECT_EQ(canvas.At(2, 18), frame) << Name(c.mode) << c.hot;
        EXPECT_EQ(canvas.At(10, 4), kBack) << Name(c.mode);
    }
}

TEST_F(Vm2003PanesTest, OutlookSplitterDotsStayInsideAndRightOfTheLeftEdge)
{
    auto pVm = Make<CLooksVm>();
    const COLORREF kLight = GD().m_clrBtnHilite;
    // Height 11: dots of 4, top at 3, ten of them from x = 10 every 8.
    CVmCanvas wide(100, 11);
    pVm->OnDrawOutlookBarSplitter(wide.DC(), CRect(0, 0, 100, 11));
    // Each dot is 4 by 4, so ten dots make 160 pixels. Ten steps of 8 take 80 of the 100 columns,
    // which leaves 10 on either side and puts the dots at x = 10, 18, up to 82.
    EXPECT_EQ(wide.Count(kGripper), 10 * 16);
    for (int x = 10; x <= 82; x += 8) {
        EXPECT_EQ(wide.At(x, 3), kGripper) << x;
        EXPECT_EQ(wide.At(x + 3, 6), kGripper) << x;
        // The light shade peeks out one pixel beyond the dot's lower right corner. The exact count
        // above also shows that it does not overwrite the dot, so the dot has to lie on top.
        EXPECT_EQ(wide.At(x + 4, 7), kLight) << x;
    }
    // Column 5 is left of the first dot, so only the gradient shows there.
    EXPECT_NEAR_RGB(wide.At(5, 10), kCapStart);
    EXPECT_NEAR_RGB(wide.At(5, 0), kCapFinish);

    // Narrower than twenty dots: only the dots right of the left edge.
    CVmCanvas narrow(40, 11);
    pVm->OnDrawOutlookBarSplitter(narrow.DC(), CRect(5, 0, 35, 11));
    // Centring ten dots in 30 columns from x = 5 gives a start of 5 + (30 - 80) / 2 = -20. Of the
    // positions -20, -12, -4, 4, 12, 20, 28 and so on, only 12, 20 and 28 lie right of the left
    // edge and still end before 35.
    EXPECT_EQ(narrow.Count(kGripper), 3 * 16);
    EXPECT_EQ(narrow.At(12, 3), kGripper);
    // Columns 4 and 35 are the nearest ones outside the rectangle; dots that were not cut off
    // would show up there.
    for (int y = 0; y < 11; y++) {
        EXPECT_EQ(narrow.At(4, y), kBack);
        EXPECT_EQ(narrow.At(35, y), kBack);
    }

    // Too low for a dot: the gradient alone.
    CVmCanvas low(40, 4);
    pVm->OnDrawOutlookBarSplitter(low.DC(), CRect(0, 1, 40, 2));
    EXPECT_EQ(low.Count(kGripper), 0);
    // The rectangle is one row high, so 40 of the 160 pixels get the gradient and the other three
    // rows keep the background.
    EXPECT_EQ(low.Count(kBack), 40 * 3);

    // Plain mode: the XP splitter.
    UseMode(PanesMode::LowColor);
    // A new manager for the 8-bit mode; the one above was made in the styled mode.
    auto pPlain = Make<CLooksVm>();
    CVmCanvas canvas(40, 11), xp(40, 11);
    pPlain->OnDrawOutlookBarSplitter(canvas.DC(), CRect(0, 0, 40, 11));
    pPlain->CVizoVisualManagerXP::OnDrawOutlookBarSplitter(xp.DC(), CRect(0, 0, 40, 11));
    EXPECT_TRUE(canvas.SameAs(xp));
}

// ---------------------------------------------------------------- captions

TEST_F(Vm2003PanesTest, DockingCaptionGradientsAndPlainFallback)
{
    // The 2003 class is used here, not the VS2010 one, whose active caption is a pixel taller. The
    // rectangle covers rows 1 to 20 of 22, and rows 0 and 21 must stay untouched, which the taller
    // caption would break.
    auto pVm = Make<CPaneVm>();
    struct Case {
        BOOL active;
        COLORREF bottom, top;
    } cases[] = {{TRUE, kHotStart, kHotFinish}, {FALSE, kTbDark, kTbLight}};
    for (const Case& c : cases) {
        CVmCanvas canvas(40, 22);
        EXPECT_EQ(pVm->OnFillDockingBarCaption(canvas.DC(), nullptr, c.active, CRect(0, 1, 40, 21)), GD().m_clrBarText);
        EXPECT_NEAR_RGB(canvas.At(20, 20), c.bottom);
        EXPECT_NEAR_RGB(canvas.At(20, 1), c.top);
        EXPECT_EQ(canvas.At(20, 0), kBack);
        EXPECT_EQ(canvas.At(20, 21), kBack);
    }
    // TRUE asks for the pressed colour and FALSE for the hot one; both are the start of their
    // gradient.
    EXPECT_EQ(pVm->GetHighlightGradientColor(TRUE), kPressedStart);
    EXPECT_EQ(pVm->GetHighlightGradientColor(FALSE), kHotStart);

    // High contrast: the XP caption, never a gradient.
    UseMode(PanesMode::HighContrast);
    auto pPlain = Make<CPaneVm>();
    for (BOOL bActive : {TRUE, FALSE}) {
        CVmCanvas canvas(40, 22), xp(40, 22);
        const COLORREF clr = pPlain->OnFillDockingBarCaption(canvas.DC(), nullptr, bActive, CRect(0, 1, 40, 21));
        // The returned text colour is compared as well as the pixels, so the fallback has to pass
        // on the XP result and not only its drawing.
        EXPECT_EQ(clr, pPlain->CVizoVisualManagerXP::OnFillDockingBarCaption(xp.DC(), nullptr, bActive, CRect(0, 1, 40, 21)));
        EXPECT_TRUE(canvas.SameAs(xp)) << bActive;
    }
}

TEST_F(Vm2003PanesTest, CaptionBarBorder)
{
    auto pVm = Make<CPaneVm>();
    // The top and left edge is drawn in this field. A strong red keeps it apart from the fills
    // expected inside, so the corner check cannot pass by mistaking the fill for the edge.
    pVm->m_clrFaceFinish = RGB(240, 1, 1);
    struct Case {
        const char* name;
        BOOL dialog;
        COLORREF colour;
        // A flat bar has no edges, so both corners show the fill. Otherwise the top-left corner
        // has the light edge and the bottom-right one m_clrToolbarEdge.
        BOOL flat;
        COLORREF inside;
    } cases[] = {
        {"bar: bar face", FALSE, kNone, FALSE, GD().m_clrBarFace},
        {"dialog control: button face", TRUE, kNone, FALSE, GD().m_clrBtnFace},
        {"own colour", FALSE, RGB(1, 99, 1), FALSE, RGB(1, 99, 1)},
        {"own colour with a high byte", FALSE, 0x02000000u | RGB(1, 99, 1), TRUE, RGB(1, 99, 1)},
    };
    for (const Case& c : cases) {
        CVizoCaptionBar bar;
        // On a dialog the bar falls back to the button face instead of the bar face, provided it
        // has no own colour and stays outside the visual manager's look, as set on the next line.
        bar.m_bDialogParent = c.dialog;
        bar.m_bVisualManagerStyle = FALSE;
        CVmCanvas canvas(40, 20);
        pVm->OnDrawCaptionBarBorder(canvas.DC(), &bar, CRect(0, 0, 40, 20), c.colour, c.flat);
        EXPECT_EQ(canvas.At(20, 10), c.inside) << c.name;
        EXPECT_EQ(canvas.At(0, 0), c.flat ? c.inside : RGB(240, 1, 1)) << c.name;
        EXPECT_EQ(canvas.At(39, 19), c.flat ? c.inside : kEdge) << c.name;
    }
}

// ---------------------------------------------------------------- tab windows

TEST_F(Vm2003PanesTest, EraseTabsAreaByKind)
{
    // The rectangle leaves a free row above and below, so the samples at rows 1 and 20 are the
    // true ends of the fill and row 0 shows any overrun.
    auto pVm = Make<CPaneVm>();
    struct Case {
        const char* name;
        int style;
        // Sheets and the styles 8 and 10 follow dialogLook and get a solid fill. Without that look
        // a sheet takes the button face, but the strip marker the bar face. 3D tabs that are no
        // sheet get the toolbar gradient.
        BOOL sheet, dialogLook;
        // 1 means tabs on top and 0 tabs below, as the first two rows show. The light toolbar
        // colour lies on the side of the content in both.
        int location;
        COLORREF bottom, top; // equal for solid fills
    } cases[] = {
        {"tabs on top: light below, dark above", 0, FALSE, TRUE, 1, kTbLight, kTbDark},
        {"tabs below", 3, FALSE, TRUE, 0, kTbDark, kTbLight},
        {"sheet in the dialog look: dialog background", 0, TRUE, TRUE, 1, kDialogBack, kDialogBack},
        {"sheet outside it: button face", 0, TRUE, FALSE, 1, GD().m_clrBtnFace, GD().m_clrBtnFace},
        {"strip marker outside it: bar face", 8, FALSE, FALSE, 1, GD().m_clrBarFace, GD().m_clrBarFace},
        {"pointer in the dialog look: dialog background", 10, FALSE, TRUE, 1, kDialogBack, kDialogBack},
    };
    for (const Case& c : cases) {
        CTabsDouble tabs(c.style);
        tabs.m_bIsDlgControl = c.sheet;
        tabs.m_bVisualManagerStyle = c.dialogLook;
        tabs.m_location = c.location;
        CVmCanvas canvas(40, 22);
        pVm->OnEraseTabsArea(canvas.DC(), CRect(0, 1, 40, 21), &tabs);
        EXPECT_NEAR_RGB(canvas.At(20, 20), c.bottom);
        EXPECT_NEAR_RGB(canvas.At(20, 1), c.top);
        EXPECT_EQ(canvas.At(20, 0), kBack) << c.name;
    }
    // Flat tabs: the XP area.
    CTabsDouble flat(1);
    CVmCanvas canvas(40, 22), xp(40, 22);
    pVm->OnEraseTabsArea(canvas.DC(), CRect(0, 1, 40, 21), &flat);
    pVm->CVizoVisualManagerXP::OnEraseTabsArea(xp.DC(), CRect(0, 1, 40, 21), &flat);
    EXPECT_TRUE(canvas.SameAs(xp));
}

// Each block builds its own tab window, while the manager is shared, so a flag changed in one
// block has to be put back there.
TEST_F(Vm2003PanesTest, SlantedTabShapeColoursAndCut)
{
    auto pVm = Make<CPaneVm>();
    const COLORREF kOutline = GD().m_clrBarDkShadow;
    // The first tab, active, on top: slant from (20, 20) up to (40, 0).
    {
        CTabsDouble tabs(4);
        tabs.m_tabs[0].m_clrTab = RGB(80, 90, 100);
        CVmCanvas canvas(200, 24);
        // The slant moves one column per row, so the points on it satisfy x + y = 40. (30, 10)
        // does; (22, 5) adds up to 27 and lies to the left. Row 20 is just below the rectangle,
        // yet the active tab paints it to merge with its content.
        pVm->OnDrawTab(canvas.DC(), CRect(20, 0, 90, 20), 0, TRUE, &tabs);
        EXPECT_EQ(canvas.At(30, 10), kOutline);                 // on the slant
        EXPECT_EQ(canvas.At(22, 5), kBack);                     // left of the slant
        EXPECT_EQ(canvas.At(60, 0), kOutline);                  // top edge
        EXPECT_EQ(canvas.At(60, 1), GD().m_clrBarHilite);       // inner light line
        // The upper part is a lighter version of the tab's colour, each channel times 1.22; the
        // rows below the band have the stored colour itself.
        EXPECT_EQ(canvas.At(60, 4), CVizoDrawManager::ScaleColorChannels(RGB(80, 90, 100), 1.22, 1.22, 1.22));
        EXPECT_EQ(canvas.At(60, 16), RGB(80, 90, 100));         // dark below the band
        EXPECT_EQ(canvas.At(60, 20), RGB(80, 90, 100));         // joins the client area
        EXPECT_EQ(canvas.At(95, 10), kBack);
    }
    // The hot tab takes the menu highlight; without gradient tabs one colour.
    {
        CTabsDouble tabs(4);
        // Hot comes from the window's highlighted index, not from an argument. The tab is passed
        // as inactive here and has no own colour.
        tabs.m_iHighlightedTab = 0;
        pVm->m_bGradientTabs = FALSE;
        CVmCanvas canvas(200, 24);
        pVm->OnDrawTab(canvas.DC(), CRect(20, 0, 90, 20), 0, FALSE, &tabs);
        EXPECT_EQ(canvas.At(60, 4), CVizoDrawManager::ScaleColorChannels(kMenuHi, 1.1, 1.1, 1.1));
        // The same value in rows 4 and 16 proves that no lighter band is drawn when gradient tabs
        // are off. The factor is then 1.1 and not 1.22.
        EXPECT_EQ(canvas.At(60, 16), canvas.At(60, 4));
        pVm->m_bGradientTabs = TRUE;
    }
    // Running past the tabs area: cut there and closed by a line.
    {
        CTabsDouble tabs(4);
        tabs.m_rectTabsArea = CRect(0, 0, 180, 20);
        CVmCanvas cut(200, 24);
        // The tab would reach column 230, but the area ends at 180. The closing line stands on
        // column 180 itself, and every pixel from column 181 on must keep the background.
        pVm->OnDrawTab(cut.DC(), CRect(150, 0, 230, 20), 0, FALSE, &tabs);
        EXPECT_EQ(cut.At(180, 10), kOutline);
        for (int y = 0; y < 24; y++)
            for (int x = 181; x < 200; x++)
                EXPECT_EQ(cut.At(x, y), kBack) << x << "," << y;
    }
    // Starting within 10 pixels of the area's right edge: not drawn.
    {
        CTabsDouble tabs(4);
        CVmCanvas canvas(220, 24);
        // The constructor set the area's right edge to 200, so 200 - 191 = 9 pixels remain. That
        // is too little even for the active tab, and nothing at all may be drawn.
        pVm->OnDrawTab(canvas.DC(), CRect(191, 0, 260, 20), 0, TRUE, &tabs);
        EXPECT_EQ(canvas.Count(kBack), 220 * 24);
    }
    // Tabs below: the same shape upside down, moved up a pixel.
    {
        CTabsDouble tabs(4);
        tabs.m_location = CVizoBaseTabWnd::LOCATION_BOTTOM;
        tabs.m_tabs[0].m_clrTab = RGB(80, 90, 100);
        CVmCanvas canvas(200, 24);
        // The rectangle spans rows 1 to 20 and is shifted up to rows 0 to 19, with its outline on
        // row 20. The slant now follows x - y = 20: (30, 10) is on it, and at row 15 it has
        // reached column 35, so (22, 15) stays empty.
        pVm->OnDrawTab(canvas.DC(), CRect(20, 1, 90, 21), 0, FALSE, &tabs);
        EXPECT_EQ(canvas.At(30, 10), kOutline); // on the slant, from (20, 0) down to (40, 20)
        EXPECT_EQ(canvas.At(22, 15), kBack);
        EXPECT_EQ(canvas.At(60, 20), kOutline);
        EXPECT_EQ(canvas.At(60, 22), kBack);
    }
    // Other styles: the XP tab.
    CTabsDouble plain(0);
    CVmCanvas canvas(200, 24), xp(200, 24);
    pVm->OnDrawTab(canvas.DC(), CRect(20, 0, 90, 20), 0, TRUE, &plain);
    pVm->CVizoVisualManagerXP::OnDrawTab(xp.DC(), CRect(20, 0, 90, 20), 0, TRUE, &plain);
    EXPECT_TRUE(canvas.SameAs(xp));
}

TEST_F(Vm2003PanesTest, TabFrameColorsWithSchemeColoursOnly)
{
    CTabsDouble plain(0), compact(5), slanted(4);
    COLORREF c[6];
    CBrush *pFace = nullptr, *pBlack = nullptr;
    // Writes the six colours into c, overwriting the last result, and calls through a base pointer
    // so that the virtual override is what gets tested. The two brushes are fetched because the
    // signature needs them; only the colours are compared.
    auto get = [&](CVizoVisualManager* p, CVizoBaseTabWnd* pTabs) {
        p->GetTabFrameColors(pTabs, c[0], c[1], c[2], c[3], c[4], c[5], pFace, pBlack);
    };
    {
        auto pVm = Make<CPaneVm>();
        COLORREF b[6];
        // Names the base class explicitly to get its set for comparison. No scheme has been chosen
        // yet, so the override must give the same six colours.
        pVm->CVizoVisualManager::GetTabFrameColors(&plain, b[0], b[1], b[2], b[3], b[4], b[5], pFace, pBlack);
        get(pVm.get(), &plain);
        EXPECT_TRUE(std::equal(c, c + 6, b)) << "scheme -1 keeps the base set";
    }
    UseScheme(1);
    auto pVm = Make<CPaneVm>();
    // A fatal check: without scheme colours the expectations below would not apply, so the test
    // stops here.
    ASSERT_TRUE(pVm->HasSchemeColors());
    const CVizoGlobalData& gd = GD();
    get(pVm.get(), &plain);
    // Listed in the order of the six output arguments. c[2] and c[3] are the ones that vary below,
    // with the tab style and with an own colour of the active tab.
    const COLORREF expected[6] = {gd.m_clrBarShadow, gd.m_clrBarDkShadow, gd.m_clrBarLight,
                                  gd.m_clrWindow,    gd.m_clrBarShadow,   gd.m_clrBarFace};
    EXPECT_TRUE(std::equal(c, c + 6, expected));
    get(pVm.get(), &compact);
    // Compact tabs differ from the plain ones here: the third colour is the bar shadow and not the
    // light bar colour.
    EXPECT_EQ(c[2], gd.m_clrBarShadow);
    // Tab 0 is the active tab, so its stored colour takes the place that the window colour has in
    // the list above.
    compact.m_tabs[0].m_clrTab = RGB(1, 2, 250);
    get(pVm.get(), &compact);
    EXPECT_EQ(c[3], RGB(1, 2, 250)) << "an own active colour keeps the base face";
    get(pVm.get(), &slanted);
    COLORREF b[6];
    pVm->CVizoVisualManager::GetTabFrameColors(&slanted, b[0], b[1], b[2], b[3], b[4], b[5], pFace, pBlack);
    EXPECT_TRUE(std::equal(c, c + 6, b)) << "slanted tabs keep the base set";
}

TEST_F(Vm2003PanesTest, TabClientArea)
{
    auto pVm = Make<CPaneVm>();
    struct Case {
        const char* name;
        int style;
        COLORREF active;
        // One solid colour is expected over the whole area, which is why all 600 pixels are
        // counted. The double is never created as a window, so the strip marker finds no parent to
        // draw and ends with the same face colour as a 3D tab.
        COLORREF fill;
    } cases[] = {
        {"slanted without colour: window", 4, kNone, GD().m_clrWindow},
        {"3D without colour: pale face", 0, kNone, kFaceStart},
        {"own colour, high byte dropped", 0, 0x01000000u | RGB(5, 6, 7), RGB(5, 6, 7)},
        {"strip marker with no parent to draw: pale face", 8, kNone, kFaceStart},
    };
    for (const Case& c : cases) {
        CTabsDouble tabs(c.style);
        // Set on tab 0 because the client area takes the colour of the active tab.
        tabs.m_tabs[0].m_clrTab = c.active;
        CVmCanvas canvas(30, 20);
        EXPECT_TRUE(pVm->OnFillTabClientArea(canvas.DC(), CRect(0, 0, 30, 20), &tabs)) << c.name;
        EXPECT_EQ(canvas.Count(c.fill), 30 * 20) << c.name;
    }
    CTabsDouble flat(1);
    CVmCanvas canvas(30, 20);
    EXPECT_FALSE(pVm->OnFillTabClientArea(canvas.DC(), CRect(0, 0, 30, 20), &flat));
    // A null tab window is accepted here and gives the light toolbar colour.
    EXPECT_EQ(pVm->GetTabCtrlActiveTabColor(nullptr), kTbLight);
}

TEST_F(Vm2003PanesTest, EraseTabButtonHighlightsOrShowsTheStrip)
{
    auto pVm = Make<CPaneVm>();
    struct Case {
        int style;
        // The pressed gradient needs both flags. A button that is only pressed, as in the last
        // row, gets the hot gradient instead.
        UINT buttonStyle;
        COLORREF bottom, top;
    } cases[] = {
        {4, TBBS_VIZO_HIGHLIGHTED, kHotStart, kHotFinish},
        {5, TBBS_VIZO_HIGHLIGHTED | TBBS_VIZO_PRESSED, kPressedStart, kPressedFinish},
        {4, TBBS_VIZO_PRESSED, kHotStart, kHotFinish},
    };
    for (const Case& c : cases) {
        CTabsDouble tabs(c.style);
        CVizoToolbarButton button;
        button.m_nStyle = c.buttonStyle;
        CVmCanvas canvas(20, 20);
        pVm->OnEraseTabButton(canvas.DC(), CRect(2, 2, 18, 18), &button, &tabs);
        EXPECT_NEAR_RGB(canvas.At(10, 17), c.bottom);
        EXPECT_NEAR_RGB(canvas.At(10, 2), c.top);
        EXPECT_EQ(canvas.At(1, 1), kBack);
    }
    // An idle button, or one on 3D tabs: the strip behind it, clipped to it.
    CTabsDouble tabs(0);
    // The area shrinks to the canvas so that the strip's gradient spans exactly its 20 rows and
    // can be compared with a strip drawn in one piece.
    tabs.m_rectTabsArea = CRect(0, 0, 20, 20);
    CVizoToolbarButton button;
    button.m_nStyle = TBBS_VIZO_HIGHLIGHTED;
    CVmCanvas canvas(20, 20), strip(20, 20);
    pVm->OnEraseTabButton(canvas.DC(), CRect(2, 2, 18, 18), &button, &tabs);
    pVm->OnEraseTabsArea(strip.DC(), CRect(0, 0, 20, 20), &tabs);
    // The strip must be clipped to the button and not squeezed into it. Its red channel runs from
    // 60 to 230 over 20 rows, more than 8 per row, so a gradient restarted at the button's edge
    // would miss these exact matches.
    EXPECT_EQ(canvas.At(10, 17), strip.At(10, 17));
    EXPECT_EQ(canvas.At(10, 2), strip.At(10, 2));
    EXPECT_EQ(canvas.At(1, 1), kBack);
    EXPECT_EQ(canvas.At(18, 18), kBack);
}

// ---------------------------------------------------------------- tasks pane and tool box

TEST_F(Vm2003PanesTest, TasksPaneFillsBordersAndSeparators)
{
    auto pVm = Make<CPaneVm>();
    CVmCanvas pane(30, 20);
    pVm->OnFillTasksPaneBackground(pane.DC(), CRect(0, 0, 30, 20));
    // The start colour is at the bottom and the finish colour at the top, for the pane as for the
    // group interiors below.
    EXPECT_NEAR_RGB(pane.At(5, 19), kPaneStart);
    EXPECT_NEAR_RGB(pane.At(5, 0), kPaneFinish);

    for (BOOL bSpecial : {TRUE, FALSE}) {
        CVmCanvas canvas(30, 20);
        pVm->OnFillTasksGroupInterior(canvas.DC(), CRect(0, 0, 30, 20), bSpecial);
        EXPECT_NEAR_RGB(canvas.At(5, 19), bSpecial ? kSpecStart : kGroupStart);
        EXPECT_NEAR_RGB(canvas.At(5, 0), bSpecial ? kSpecFinish : kGroupFinish);
    }

    for (PanesMode mode : {PanesMode::Styled, PanesMode::HighContrast}) {
        UseMode(mode);
        auto p = Make<CPaneVm>();
        CVmCanvas canvas(30, 20);
        p->OnDrawTasksGroupAreaBorder(canvas.DC(), CRect(2, 2, 28, 18), FALSE, FALSE);
        // The border is 26 by 16: two full rows of 26 plus two columns of 14, because the corners
        // already belong to the rows. That makes 80 pixels, and high contrast draws the same ones.
        EXPECT_EQ(canvas.Count(kGroupBorder), 2 * 26 + 2 * 14) << Name(mode);
        EXPECT_EQ(canvas.At(2, 2), kGroupBorder);
        EXPECT_EQ(canvas.At(27, 17), kGroupBorder);
        EXPECT_EQ(canvas.At(28, 18), kBack);
    }
    UseMode(PanesMode::Styled);
    // The loop ended in high contrast, and the first manager dates from before it. A new one is
    // made after the return to the styled mode.
    pVm = Make<CPaneVm>();

    CVizoTasksPaneTask separator;
    separator.m_bIsSeparator = TRUE;
    separator.m_rect = CRect(4, 2, 26, 12);
    CVmCanvas canvas(30, 20);
    pVm->OnDrawTask(canvas.DC(), &separator, nullptr, FALSE);
    // The line is one pixel high and spans the task's width, 26 - 4 = 22. It sits halfway down, at
    // (2 + 12) / 2 = 7.
    EXPECT_EQ(canvas.Count(kSeparator), 22);
    EXPECT_EQ(canvas.At(4, 7), kSeparator);
}

TEST_F(Vm2003PanesTest, GroupCaptionsOfTasksPaneAndToolBox)
{
    auto pVm = Make<CPaneVm>();
    // Both panes are declared before the groups that point to them. The kind of pane a group
    // belongs to selects the drawing: a tasks pane gets the rounded caption, a tool box the inset
    // one.
    CVizoTasksPane pane;
    CVizoToolBoxEx toolBox;

    // A tasks pane's group: rounded top-left corner, horizontal gradient.
    for (BOOL bSpecial : {FALSE, TRUE}) {
        CVizoTasksPaneGroup group;
        group.m_pPane = &pane;
        group.m_bIsSpecial = bSpecial;
        group.m_rect = CRect(0, 0, 60, 20);
        CVmCanvas canvas(60, 20);
        pVm->OnDrawTasksGroupCaption(canvas.DC(), &group, FALSE, FALSE, TRUE);
        EXPECT_EQ(canvas.At(0, 0), kBack);
        EXPECT_EQ(canvas.At(1, 1), kBack);
        // Sampled in the bottom row, clear of the rounded corner. The gradient runs from left to
        // right, so its ends are columns 0 and 59.
        EXPECT_NEAR_RGB(canvas.At(0, 19), bSpecial ? kSpecStart : kGroupStart);
        EXPECT_NEAR_RGB(canvas.At(59, 19), bSpecial ? kSpecFinish : kGroupFinish);
    }

    // A tool box's group: one pixel inside, a line under it.
    const COLORREF k105 = CVizoDrawManager::ScaleColorPercent(kTbDark, 105);
    const COLORREF k120 = CVizoDrawManager::ScaleColorPercent(kTbDark, 120);
    CVizoTasksPaneGroup group;
    group.m_pPane = &toolBox;
    group.m_rect = CRect(0, 0, 80, 20);
    CVmCanvas canvas(80, 20);
    pVm->OnDrawTasksGroupCaption(canvas.DC(), &group, FALSE, FALSE, FALSE);
    // With the 80 by 20 rectangle drawn one pixel inside, the gradient covers rows 1 to 17 and the
    // line has row 18. Row 19 and column 0 stay free, and the line begins further right than
    // column 1.
    EXPECT_EQ(canvas.At(0, 10), kBack);
    EXPECT_NEAR_RGB(canvas.At(40, 17), k105);
    EXPECT_NEAR_RGB(canvas.At(40, 1), k120);
    EXPECT_EQ(canvas.At(40, 18), k120);
    EXPECT_EQ(canvas.At(1, 18), kBack);
    EXPECT_EQ(canvas.At(40, 19), kBack);

    // Focused and selected: the checked highlight in the border colour.
    toolBox.m_bFocused = TRUE;
    CVmCanvas selected(80, 20);
    // Not hot, only selected; together with the focus set above that is enough for the frame. It
    // lies one pixel inside the rectangle, at columns 1 and 78.
    pVm->OnDrawTasksGroupCaption(selected.DC(), &group, FALSE, TRUE, FALSE);
    EXPECT_EQ(selected.At(1, 10), kBorder);
    EXPECT_EQ(selected.At(78, 17), kBorder);
}

TEST_F(Vm2003PanesTest, GroupCaptionLabelColours)
{
    auto pVm = Make<CPaneVm>();
    pVm->m_hotTextColor = RGB(0, 0, 255);
    // Equal ends turn the caption gradient into plain white, so no shade of the background can
    // pass for the colour of the text.
    pVm->m_clrGroupCaptionStart = pVm->m_clrGroupCaptionFinish = RGB(255, 255, 255);
    pVm->m_clrSpecialCaptionStart = pVm->m_clrSpecialCaptionFinish = RGB(255, 255, 255);
    CVizoTasksPane pane;
    CVizoToolBoxEx toolBox;
    struct Case {
        const char* name;
        CVizoTasksPane* pane;
        BOOL special, hot, canCollapse;
        // The group's own text colour beats the default of its kind. textHot applies only if the
        // group is hot and can collapse, so the fifth row keeps the plain colour although it is
        // hot.
        COLORREF text, textHot, expected;
    } cases[] = {
        {"plain group: the hot task colour", &pane, FALSE, FALSE, TRUE, kNone, kNone, RGB(0, 0, 255)},
        {"special group: the group border", &pane, TRUE, FALSE, TRUE, kNone, kNone, kGroupBorder},
        {"own colour", &pane, FALSE, FALSE, TRUE, RGB(0, 128, 0), RGB(128, 0, 0), RGB(0, 128, 0)},
        {"hot and collapsible: the hot colour", &pane, FALSE, TRUE, TRUE, RGB(0, 128, 0), RGB(128, 0, 0), RGB(128, 0, 0)},
        {"hot, not collapsible: the plain colour", &pane, FALSE, TRUE, FALSE, RGB(0, 128, 0), RGB(128, 0, 0), RGB(0, 128, 0)},
        {"tool box: the bar text", &toolBox, FALSE, FALSE, FALSE, kNone, kNone, GD().m_clrBarText},
    };
    for (const Case& c : cases) {
        CVizoTasksPaneGroup group;
        group.m_pPane = c.pane;
        group.m_bIsSpecial = c.special;
        // Wide letters give many pixels in the full text colour. Smoothed edges are blends and do
        // not count, which is why the check asks for more than 10 and not for an exact number.
        group.m_strName = L"MMMM WWWW";
        group.m_clrText = c.text;
        group.m_clrTextHot = c.textHot;
        group.m_rect = CRect(0, 0, 160, 24);
        CVmCanvas canvas(160, 24);
        pVm->OnDrawTasksGroupCaption(canvas.DC(), &group, c.hot, FALSE, c.canCollapse);
        EXPECT_GT(canvas.Count(c.expected), 10) << c.name;
    }
}

// ---------------------------------------------------------------- Outlook bar

TEST_F(Vm2003PanesTest, OutlookButtonsCaptionAndPageButtons)
{
    auto pVm = Make<CPaneVm>();
    struct Case {
        // Pressed without hot is not the same as pressed and hot: it uses the same two colours in
        // the opposite direction.
        BOOL hot, pressed;
        COLORREF bottom, top;
    } cases[] = {
        {TRUE, TRUE, kPressedStart, kPressedFinish},
        {FALSE, TRUE, kPressedFinish, kPressedStart},
        {TRUE, FALSE, kHotStart, kHotFinish},
        {FALSE, FALSE, kFaceStart, kFaceFinish},
    };
    for (const Case& c : cases) {
        CVmCanvas canvas(30, 20);
        COLORREF clrText = 0;
        // The fill also reports the text colour through its last argument, and that must be the
        // button text in all four states.
        pVm->OnFillOutlookButton(canvas.DC(), CRect(0, 0, 30, 20), c.hot, c.pressed, clrText);
        EXPECT_NEAR_RGB(canvas.At(10, 19), c.bottom);
        EXPECT_NEAR_RGB(canvas.At(10, 0), c.top);
        EXPECT_EQ(clrText, GD().m_clrBtnText);
    }
    CVmCanvas border(30, 20);
    pVm->OnDrawOutlookButtonBorder(border.DC(), CRect(0, 0, 30, 20), FALSE, FALSE);
    // Left and right edges differ: light on the left, the gripper colour on the right, where
    // column 29 is the last one.
    EXPECT_EQ(border.At(0, 10), GD().m_clrBtnHilite);
    EXPECT_EQ(border.At(29, 10), kGripper);

    CVmCanvas caption(30, 20);
    COLORREF clrText = 0;
    pVm->OnFillOutlookBarCaption(caption.DC(), CRect(0, 0, 30, 20), clrText);
    EXPECT_NEAR_RGB(caption.At(10, 19), kCapStart);
    EXPECT_EQ(clrText, GD().m_clrBarHilite);

    // The last page button, idle, gets light text; any other the XP answer.
    CVmCanvas page(30, 20);
    // The XP answer is taken first as a reference. The calls share a canvas because only the
    // returned text colour is checked.
    const COLORREF clrXP = pVm->CVizoVisualManagerXP::OnDrawOutlookPageButton(page.DC(), CRect(0, 0, 30, 20), FALSE, FALSE);
    EXPECT_EQ(pVm->OnDrawOutlookPageButton(page.DC(), CRect(0, 0, 30, 20), FALSE, FALSE, TRUE), GD().m_clrBarHilite);
    EXPECT_EQ(pVm->OnDrawOutlookPageButton(page.DC(), CRect(0, 0, 30, 20), FALSE, FALSE, FALSE), clrXP);
    // Being the last button is not enough for the light text: once hot, it must get another
    // colour.
    EXPECT_NE(pVm->OnDrawOutlookPageButton(page.DC(), CRect(0, 0, 30, 20), TRUE, FALSE, TRUE), GD().m_clrBarHilite);
}

// ---------------------------------------------------------------- auto-hide buttons

TEST_F(Vm2003PanesTest, AutoHideButtonsByEdgeAndActivePane)
{
    auto pVm = Make<CPaneVm>();
    CVizoDockingControlBar active, inactive;
    // The value 1 makes the pane count as active and gives its button the hot colours; 0 gives the
    // face colours.
    active.m_dwOption3 = 1;
    inactive.m_dwOption3 = 0;
    struct Case {
        DWORD side;
        CVizoDockingControlBar* pane;
        // The rows name the finish field as the start on purpose: the gradient begins with the
        // finish colour, at the bottom or at the left, and ends with the start colour.
        COLORREF start, finish;
    } cases[] = {
        {0x8000 /* top */, &active, kHotFinish, kHotStart},
        {0x2000 /* bottom */, &inactive, kFaceFinish, kFaceStart},
        {0x1000 /* left */, &active, kHotFinish, kHotStart},
        {0x4000 /* right */, nullptr, kFaceFinish, kFaceStart},
    };
    for (const Case& c : cases) {
        CAutoHideDouble button(c.side, c.pane);
        CVmCanvas canvas(30, 20);
        pVm->OnFillAutoHideButtonBackground(canvas.DC(), CRect(0, 0, 30, 20), &button);
        // 0xA000 combines 0x8000 and 0x2000, the top and bottom edges. 0x1000 and 0x4000 share no
        // bit with it and fall to the branch for a horizontal gradient.
        if (c.side & 0xA000) { // top or bottom edge: start colour below
            EXPECT_NEAR_RGB(canvas.At(15, 19), c.start);
            EXPECT_NEAR_RGB(canvas.At(15, 0), c.finish);
        } else { // left or right: start colour on the left
            EXPECT_NEAR_RGB(canvas.At(0, 10), c.start);
            EXPECT_NEAR_RGB(canvas.At(29, 10), c.finish);
        }
    }
    // Through the button itself.
    CAutoHideDouble button(0x8000, &active);
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2003));
    // The manager installed by SetActiveClass did not get the test's colours, so the expected
    // values are read from its own fields. The cast is valid because exactly this class was just
    // made active.
    auto* pActive = static_cast<CVizoVisualManager2003*>(CVizoVisualManager::GetActive());
    CVmCanvas canvas(30, 20);
    button.FillButtonBackground(canvas.DC(), CRect(0, 0, 30, 20));
    EXPECT_NEAR_RGB(canvas.At(15, 19), pActive->m_clrHotFinish);
    EXPECT_NEAR_RGB(canvas.At(15, 0), pActive->m_clrHotStart);
}

// ---------------------------------------------------------------- desktop alerts

TEST_F(Vm2003PanesTest, PopupWindowBackgroundBorderAndCaption)
{
    auto pVm = Make<CPaneVm>();
    CVmCanvas back(30, 20);
    pVm->OnFillPopupWindowBackground(back.DC(), CRect(0, 0, 30, 20));
    EXPECT_NEAR_RGB(back.At(5, 19), kFaceStart);
    EXPECT_NEAR_RGB(back.At(5, 0), kFaceFinish);
    EXPECT_EQ(pVm->GetPopupWindowBorderColor(), kBorder);
    CVmCanvas border(30, 20);
    pVm->OnDrawPopupWindowBorder(border.DC(), CRect(0, 0, 30, 20));
    EXPECT_EQ(border.At(0, 10), kBorder);
    EXPECT_EQ(border.At(29, 19), kBorder);
    EXPECT_EQ(border.At(5, 5), kBack);
    CVmCanvas rounded(30, 20);
    // A null popup window is passed. With a radius of 4 the corner pixel stays empty while the
    // middle of the top edge has the border colour, and the inside is not filled.
    pVm->OnDrawPopupWindowRoundedBorder(rounded.DC(), CRect(0, 0, 30, 20), nullptr, 4);
    EXPECT_EQ(rounded.At(15, 0), kBorder);
    EXPECT_EQ(rounded.At(0, 0), kBack);
    EXPECT_EQ(rounded.At(15, 10), kBack);

    struct Case {
        const char* name;
        // A full caption has the toolbar gradient whatever the gripper flag says. A small one has
        // the caption gradient with a gripper and the solid finish colour without it.
        BOOL small, gripper;
        int anchor, arrow;
        COLORREF bottom, top;
        // The arrow's size is added on its side: with size 6 at anchor 1 the left edge moves from
        // 10 to 4, and at anchor 4 the top edge does. Anchor 7 changes nothing, and the right and
        // bottom edges stay put in all rows.
        CRect filled;
    } cases[] = {
        {"full caption", FALSE, TRUE, 0, 0, kTbDark, kTbLight, CRect(10, 10, 50, 30)},
        {"small caption with gripper", TRUE, TRUE, 0, 0, kCapStart, kCapFinish, CRect(10, 10, 50, 30)},
        {"small caption, no gripper", TRUE, FALSE, 0, 0, kFaceFinish, kFaceFinish, CRect(10, 10, 50, 30)},
        {"arrow on the left", TRUE, FALSE, 1, 6, kFaceFinish, kFaceFinish, CRect(4, 10, 50, 30)},
        {"arrow on top", FALSE, FALSE, 4, 6, kTbDark, kTbLight, CRect(10, 4, 50, 30)},
        {"arrow below: unchanged", TRUE, FALSE, 7, 6, kFaceFinish, kFaceFinish, CRect(10, 10, 50, 30)},
    };
    for (const Case& c : cases) {
        CVizoPopupWindow wnd;
        wnd.m_bSmallCaption = c.small;
        wnd.m_bCaptionGripper = c.gripper;
        wnd.m_nCalloutAnchor = c.anchor;
        wnd.m_nArrowSize = c.arrow;
        CVmCanvas canvas(60, 40);
        EXPECT_EQ(pVm->OnFillPopupWindowCaption(canvas.DC(), CRect(10, 10, 50, 30), &wnd), GD().m_clrBarText);
        // Samples follow the expected rectangle, not the one passed in, so the two widened rows
        // are checked inside the added part. The points one pixel outside show that it grew by no
        // more than the arrow.
        EXPECT_NEAR_RGB(canvas.At(c.filled.left, c.filled.bottom - 1), c.bottom);
        EXPECT_NEAR_RGB(canvas.At(c.filled.left + 1, c.filled.top), c.top);
        EXPECT_EQ(canvas.At(c.filled.left - 1, 20), kBack) << c.name;
        EXPECT_EQ(canvas.At(30, c.filled.top - 1), kBack) << c.name;
        EXPECT_EQ(canvas.At(50, 20), kBack) << c.name;
    }
    EXPECT_EQ(pVm->GetPopupWindowCaptionTextColor(nullptr, FALSE), GD().m_clrBarText);
}

TEST_F(Vm2003PanesTest, PopupWindowButtonsByState)
{
    auto pVm = Make<CPaneVm>();
    struct Case {
        BOOL hot, pushed;
        // Hot and pushed together take the pressed finish, or the XP pressed colour if that is
        // kNone. One state alone takes the menu highlight, or the XP highlight if that is kNone.
        // An idle button is not painted.
        COLORREF menuHi, pressedFinish, fill;
        bool framed;
    } cases[] = {
        {TRUE, TRUE, kMenuHi, kPressedFinish, kPressedFinish, true},
        {TRUE, TRUE, kMenuHi, kNone, kXPPressed, true},
        {TRUE, FALSE, kMenuHi, kPressedFinish, kMenuHi, true},
        {FALSE, TRUE, kNone, kPressedFinish, kXPHi, true},
        {FALSE, FALSE, kMenuHi, kPressedFinish, kBack, false},
    };
    for (const Case& c : cases) {
        pVm->m_clrMenuItemHighlight = c.menuHi;
        pVm->m_clrPressedFinish = c.pressedFinish;
        CVizoPopupWndButton button;
        button.m_bHighlighted = c.hot;
        button.m_bPushed = c.pushed;
        CVmCanvas canvas(20, 20);
        EXPECT_TRUE(pVm->OnFillPopupWindowButton(canvas.DC(), CRect(2, 2, 18, 18), &button));
        // The border comes after the fill, which would otherwise cover the frame pixel checked at
        // (2, 10). The fill answers TRUE even for an idle button that it leaves unpainted.
        pVm->OnDrawPopupWindowButtonBorder(canvas.DC(), CRect(2, 2, 18, 18), &button);
        EXPECT_EQ(canvas.At(10, 10), c.fill) << c.hot << c.pushed;
        EXPECT_EQ(canvas.At(2, 10), c.framed ? kBorder : kBack) << c.hot << c.pushed;
        EXPECT_EQ(canvas.At(1, 1), kBack);
    }
}

// ---------------------------------------------------------------- rectangles

// Every drawing operation of this file, on empty, inverted, one-pixel and
// 30,000-pixel rectangles: nothing outside, no crash.
TEST_F(Vm2003PanesTest, BadRectanglesDrawNothingOutside)
{
    // All operations share this manager and the objects below. The lambdas hold references to
    // them, so the objects have to live as long as the list of operations.
    auto pVm = Make<CLooksVm>();
    CTabsDouble slanted(4), plain(0), strip(8);
    CVizoTasksPane pane;
    CVizoToolBoxEx toolBox;
    CVizoToolbarButton toolButton;
    toolButton.m_nStyle = TBBS_VIZO_HIGHLIGHTED;
    CVizoPopupWndButton popupButton;
    popupButton.m_bHighlighted = TRUE;
    CVizoPopupWindow popup;
    popup.m_nCalloutAnchor = 1;
    popup.m_nArrowSize = 3;
    CVizoCaptionBar captionBar;
    CVizoDockingControlBar dockPane;
    CAutoHideDouble autoHide(0x8000, &dockPane);
    CBrush brush(RGB(90, 0, 90));
    COLORREF clr = 0;
    struct Op {
        const char* name;
        int margin; // how far past its rectangle the shape reaches (a tab's outline)
        std::function<void(CDC*, CRect)> draw;
    };
    const std::vector<Op> ops = {
        // The VS2010 double's active caption is one pixel taller.
        {"docking caption", 1, [&](CDC* d, CRect r) { pVm->OnFillDockingBarCaption(d, nullptr, TRUE, r); }},
        {"caption bar", 0, [&](CDC* d, CRect r) { pVm->OnDrawCaptionBarBorder(d, &captionBar, r, kNone, FALSE); }},
        {"tabs area", 0, [&](CDC* d, CRect r) { pVm->OnEraseTabsArea(d, r, &plain); }},
        {"slanted tab", 2, [&](CDC* d, CRect r) { pVm->OnDrawTab(d, r, 0, TRUE, &slanted); }},
        {"tab fill", 0, [&](CDC* d, CRect r) { pVm->OnFillTab(d, r, &brush, 0, TRUE, &plain); }},
        {"tab button", 0, [&](CDC* d, CRect r) { pVm->OnEraseTabButton(d, r, &toolButton, &slanted); }},
        {"tab button strip", 0, [&](CDC* d, CRect r) { pVm->OnEraseTabButton(d, r, nullptr, &plain); }},
        {"tab button border", 0, [&](CDC* d, CRect r) { pVm->OnDrawTabButtonBorder(d, r, &toolButton, 3, &plain); }},
        {"tab client", 0, [&](CDC* d, CRect r) { pVm->OnFillTabClientArea(d, r, &strip); }},
        {"tasks pane", 0, [&](CDC* d, CRect r) { pVm->OnFillTasksPaneBackground(d, r); }},
        {"group interior", 0, [&](CDC* d, CRect r) { pVm->OnFillTasksGroupInterior(d, r, TRUE); }},
        {"group border", 0, [&](CDC* d, CRect r) { pVm->OnDrawTasksGroupAreaBorder(d, r, FALSE, FALSE); }},
        {"group caption", 0,
         [&](CDC* d, CRect r) {
             CVizoTasksPaneGroup g;
             g.m_pPane = &pane;
             g.m_strName = L"Group";
             // This operation takes its rectangle from the group and not from an argument, so each
             // call builds a group around the one under test.
             g.m_rect = r;
             pVm->OnDrawTasksGroupCaption(d, &g, TRUE, FALSE, TRUE);
         }},
        {"tool box caption", 0,
         [&](CDC* d, CRect r) {
             CVizoTasksPaneGroup g;
             g.m_pPane = &toolBox;
             g.m_strName = L"Group";
             g.m_rect = r;
             pVm->OnDrawTasksGroupCaption(d, &g, TRUE, FALSE, TRUE);
         }},
        {"separator task", 0,
         [&](CDC* d, CRect r) {
             CVizoTasksPaneTask t;
             t.m_bIsSeparator = TRUE;
             // As with the groups, the rectangle travels in the object, here the task's own
             // m_rect.
             t.m_rect = r;
             pVm->OnDrawTask(d, &t, nullptr, FALSE);
         }},
        {"outlook button", 0, [&](CDC* d, CRect r) { pVm->OnFillOutlookButton(d, r, TRUE, TRUE, clr); }},
        {"outlook border", 0, [&](CDC* d, CRect r) { pVm->OnDrawOutlookButtonBorder(d, r, TRUE, TRUE); }},
        {"outlook splitter", 0, [&](CDC* d, CRect r) { pVm->OnDrawOutlookBarSplitter(d, r); }},
        // The VS2010 double's Outlook caption grows by a pixel at the top and right.
        {"outlook caption", 1, [&](CDC* d, CRect r) { pVm->OnFillOutlookBarCaption(d, r, clr); }},
        {"auto-hide", 0, [&](CDC* d, CRect r) { pVm->OnFillAutoHideButtonBackground(d, r, &autoHide); }},
        {"scroll button", 0, [&](CDC* d, CRect r) { pVm->OnDrawTasksPaneScrollButton(d, r, 0, 0, TRUE); }},
        {"popup back", 0, [&](CDC* d, CRect r) { pVm->OnFillPopupWindowBackground(d, r); }},
        {"popup border", 0, [&](CDC* d, CRect r) { pVm->OnDrawPopupWindowBorder(d, r); }},
        {"popup rounded", 1, [&](CDC* d, CRect r) { pVm->OnDrawPopupWindowRoundedBorder(d, r, &popup, 4); }},
        {"popup button", 0, [&](CDC* d, CRect r) { pVm->OnFillPopupWindowButton(d, r, &popupButton); }},
        {"popup button border", 0, [&](CDC* d, CRect r) { pVm->OnDrawPopupWindowButtonBorder(d, r, &popupButton); }},
    };
    for (const Op& op : ops) {
        // Empty and inverted: nothing at all.
        for (const CRect& r : {CRect(20, 10, 20, 30), CRect(30, 30, 10, 10), CRect(20, 20, 20, 20)}) {
            // No margin is granted here, not even to the operations that have one. An inverted
            // rectangle must not be turned round and painted, and an empty one must not gain an
            // outline.
            CVmCanvas canvas(60, 40);
            op.draw(canvas.DC(), r);
            EXPECT_EQ(canvas.Count(kBack), 60 * 40) << op.name;
        }
        // One pixel and a small rectangle: nothing outside.
        for (const CRect& r : {CRect(20, 20, 21, 21), CRect(10, 10, 40, 30)}) {
            CVmCanvas canvas(60, 40);
            op.draw(canvas.DC(), r);
            CRect rectAllowed(r);
            // PtInRect leaves out the right and bottom edges. For the one-pixel rectangle at (20,
            // 20) a margin of 2 therefore allows columns and rows 18 to 22; every other changed
            // pixel is reported with its position and does not end the loop.
            rectAllowed.InflateRect(op.margin, op.margin);
            for (int y = 0; y < 40; y++)
                for (int x = 0; x < 60; x++)
                    if (!rectAllowed.PtInRect(CPoint(x, y)) && canvas.At(x, y) != kBack)
                        ADD_FAILURE() << op.name << " drew at " << x << "," << y << " for " << r.Width();
        }
        // 30,000 pixels: no crash.
        CVmCanvas huge(60, 40);
        // The canvas clips the output, so only survival is tested. An operation that made an
        // off-screen bitmap of the full rectangle would ask for 900 million pixels.
        op.draw(huge.DC(), CRect(-15000, -15000, 15000, 15000));
    }
    // The popup caption widens under the arrow, on purpose.
    CVmCanvas caption(60, 40);
    // This one is not in the list because its arrow may add 3 columns on the left, so even an
    // empty rectangle could get some width. Here the left edge moves from 30 to 27, still right of
    // 10, so nothing may be drawn.
    pVm->OnFillPopupWindowCaption(caption.DC(), CRect(30, 30, 10, 10), &popup);
    EXPECT_EQ(caption.Count(kBack), 60 * 40);
}

} // namespace
