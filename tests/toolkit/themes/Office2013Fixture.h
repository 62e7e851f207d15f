// What the Office 2013-2019 tests share: the class-wide styles and accent
// saved and restored around each test, a look made active the way the look
// switch makes it, and the model's protected fields made readable.
#pragma once

#include "../visualmanager/VizoVmCanvas.h"
#include "ThemeFixture.h"

#include "VizoGlobalData.h"
#include "VizoVisualManager2019.h"

// Gradient ends land within a few steps of their colours.
inline bool NearShade(COLORREF a, COLORREF b, int nTolerance = 10)
{
    // Each channel is compared separately, and one channel out of range is enough to fail. With
    // the default tolerance, 100 against 110 passes and 100 against 111 does not. The lambda takes
    // int so that the subtraction cannot wrap.
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) <= nTolerance && d(GetGValue(a), GetGValue(b)) <= nTolerance &&
           d(GetBValue(a), GetBValue(b)) <= nTolerance;
}

// Reads the inherited fields of a live manager.
class COfficePeek : public CVizoVisualManager2016 {
public:
    // Naming the field through COfficePeek satisfies the protected access rule, but the resulting
    // pointer has the type of the class that declares the field. It can therefore be applied to a
    // 2013 manager that is no COfficePeek, without a cast. This works only for fields declared in
    // the 2013 class or its bases; one declared in the 2016 class would not compile.
    static COLORREF Highlight(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_highlightColor); }
    static COLORREF HighlightDn(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_highlightPressedColor); }
    static COLORREF LightFace(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_clrMenuItemHighlight); }
    static COLORREF Separator(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_separatorColor); }
    static COLORREF MenuSeparator(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_menuSeparatorColor); }
    static COLORREF BarBack(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_barBackColor); }
    static COLORREF MenuBorder(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_menuBorderColor); }
    static COLORREF HighlightChecked(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_highlightCheckedColor); }
    static COLORREF HighlightBorder(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_highlightBorderColor); }
    static COLORREF FaceStart(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_clrFaceStart); }
    static COLORREF Gripper(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_clrGripper); }
    static COLORREF PlannerLine(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_clrPlannerHourLine); }
    // Changes a field of this one manager. Saved holds only class-wide values, so Restore does not
    // put it back.
    static void SetPlannerCellSelected(CVizoVisualManager2013& vm, int n) { vm.*(&COfficePeek::m_nPlannerCellState2) = n; }
    static void SetPlannerMonthItems(CVizoVisualManager2013& vm, int n) { vm.*(&COfficePeek::m_nPlannerMonthItemMode) = n; }
    static COLORREF GridSelection(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_clrHighlight); }
    static COLORREF AccentGlobal(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_clrAccentGlobal); }
    // Returns the manager's own brush, not a copy, so the reference is good only while that
    // manager lives.
    static CBrush& StatusBrush(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_brStatusBar); }
    static CBrush& HighlightBrush(CVizoVisualManager2013& vm) { return vm.*(&COfficePeek::m_highlightBrush); }

    // The defaults only fill the record until SetUp overwrites it.
    struct Saved {
        CVizoVisualManagerVS2012::Style vs2012 = VS2012_Light;
        CVizoVisualManager2013::Style s2013 = Office2013_White;
        CVizoVisualManager2016::Style s2016 = Office2016_Blue;
        CVizoVisualManagerVS2012::AccentColor accent = AccentColorBlue;
        COLORREF clrAccent = 0, clrCaptionAccent = 0, clrCustomFrame = 0;
    };
    static Saved Save()
    {
        // The values are matched to Saved by position. The last three share one type, so swapping
        // them would compile and restore the wrong colours. Each m_Style is qualified because the
        // three classes each have their own.
        return {CVizoVisualManagerVS2012::m_Style, CVizoVisualManager2013::m_Style, CVizoVisualManager2016::m_Style,
                m_AccentColor, m_clrAccent, m_clrCaptionAccent, m_clrCustomFrame};
    }
    static void Restore(const Saved& s)
    {
        CVizoVisualManagerVS2012::m_Style = s.vs2012;
        CVizoVisualManager2013::m_Style = s.s2013;
        CVizoVisualManager2016::m_Style = s.s2016;
        m_AccentColor = s.accent;
        m_clrAccent = s.clrAccent;
        m_clrCaptionAccent = s.clrCaptionAccent;
        m_clrCustomFrame = s.clrCustomFrame;
    }
    static void SetAccentChoice(int nAccent) { m_AccentColor = static_cast<AccentColor>(nAccent); }
    static void SetAccent(COLORREF clr) { m_clrAccent = clr; }
    static void SetCaptionAccent(COLORREF clr) { m_clrCaptionAccent = clr; }
    // Assigns the static directly instead of going through SetStyle, and the unchecked cast lets a
    // test store a number that names no style.
    static void Set2013StyleRaw(int n) { CVizoVisualManager2013::m_Style = static_cast<CVizoVisualManager2013::Style>(n); }
};

class OfficeThemeTest : public VizoThemeTest {
protected:
    void SetUp() override
    {
        VizoThemeTest::SetUp();
        // Taken after the base set-up, so that any change made there is part of what gets
        // restored.
        m_saved = COfficePeek::Save();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the statics go back first, then the base class tears down.
        COfficePeek::Restore(m_saved);
        VizoThemeTest::TearDown();
    }
    // As the look switch does it: the style first, then a new manager.
    template <class TManager>
    static TManager& Activate(CRuntimeClass* pClass)
    {
        CVizoVisualManager::SetActiveClass(pClass);
        // The cast is unchecked, so TManager must be the class that pClass describes. Look2016 and
        // Look2013 keep the two in step.
        return *static_cast<TManager*>(CVizoVisualManager::GetActive());
    }
    static CVizoVisualManager2016& Look2016(int nStyle)
    {
        CVizoVisualManager2016::SetStyle(static_cast<CVizoVisualManager2016::Style>(nStyle));
        return Activate<CVizoVisualManager2016>(RUNTIME_CLASS(CVizoVisualManager2016));
    }
    static CVizoVisualManager2013& Look2013(int nStyle)
    {
        CVizoVisualManager2013::SetStyle(static_cast<CVizoVisualManager2013::Style>(nStyle));
        return Activate<CVizoVisualManager2013>(RUNTIME_CLASS(CVizoVisualManager2013));
    }
    static COLORREF BrushColor(const CBrush& br)
    {
        LOGBRUSH lb{};
        // A missing handle or a failed query gives 0xFFFFFFFF. RGB leaves the top byte zero, so
        // this can never equal a colour built with it, and a comparison against one fails.
        if (!br.GetSafeHandle() || !::GetObjectW(br.GetSafeHandle(), sizeof(lb), &lb))
            return static_cast<COLORREF>(-1);
        return lb.lbColor;
    }

    COfficePeek::Saved m_saved;
};
