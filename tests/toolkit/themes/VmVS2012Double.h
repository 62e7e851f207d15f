// The VS2012 family under test: the protected fields of its ancestors made
// readable, and the class-wide settings put back after each test.
#pragma once

#include "../visualmanager/VizoVmCanvas.h"

#include "VizoVisualManagerVS2019.h"

// Made as the active-manager getter makes a manager: constructed, then
// updated once more, so that the class's own palette and set-up run (the
// constructors only reach their own class's versions).
template <class Base>
class CVsFamilyDouble : public Base {
public:
    // The call sits in the body, after Base is fully built, so a virtual call lands on Base's own
    // override. Base depends on the template parameter, so without this-> the name would not be
    // looked up in it.
    CVsFamilyDouble() { this->OnUpdateSystemColors(); }

    using CVizoVisualManagerXP::m_barBackBrush;
    using CVizoVisualManagerXP::m_barBackColor;
    using CVizoVisualManagerXP::m_connectMenuToButton;
    using CVizoVisualManagerXP::m_gripperColumnsBrush;
    using CVizoVisualManagerXP::m_gripperRowsBrush;
    using CVizoVisualManagerXP::m_highlightBorderColor;
    using CVizoVisualManagerXP::m_highlightBrush;
    using CVizoVisualManagerXP::m_highlightCheckedBrush;
    using CVizoVisualManagerXP::m_highlightCheckedColor;
    using CVizoVisualManagerXP::m_highlightColor;
    using CVizoVisualManagerXP::m_highlightPressedBrush;
    using CVizoVisualManagerXP::m_highlightPressedColor;
    using CVizoVisualManagerXP::m_hotTextColor;
    using CVizoVisualManagerXP::m_menuBackBrush;
    using CVizoVisualManagerXP::m_menuBackColor;
    using CVizoVisualManagerXP::m_menuBorderColor;
    using CVizoVisualManagerXP::m_menuConnectorBrush;
    using CVizoVisualManagerXP::m_menuSeparatorColor;
    using CVizoVisualManagerXP::m_pressedBorderColor;
    using CVizoVisualManagerXP::m_scrollButtonFaceColor;
    using CVizoVisualManagerXP::m_separatorColor;
    using CVizoVisualManagerXP::m_separatorPen;
    using CVizoVisualManagerXP::m_tabAreaBrush;
    using CVizoVisualManager::m_brDlgButtonsArea;
    using CVizoVisualManager::m_clrAccentGlobal;
    using CVizoVisualManager::m_clrGridSelection;
    using CVizoVisualManager::m_clrHighlight;
    using CVizoVisualManager::m_clrHighlightText;
    using CVizoVisualManager::m_clrLightHighlight;
    using CVizoVisualManager::m_clrLightHighlightText;
    using CVizoVisualManager::m_clrPlanner;
    using CVizoVisualManager::m_clrPlannerHourLine;
};

using CVs2012Double = CVsFamilyDouble<CVizoVisualManagerVS2012>;
using CVs2013Double = CVsFamilyDouble<CVizoVisualManagerVS2013>;
using CVs2019Double = CVsFamilyDouble<CVizoVisualManagerVS2019>;

// The class-wide settings outlive managers: a test that changes them gets
// them back as they were.
class CVsFamilySettingsGuard {
public:
    // Takes the snapshot by value, so the guard has to be declared before the test's first change;
    // a value altered earlier would be saved as if it were the original.
    CVsFamilySettingsGuard()
        : m_style(CVizoVisualManagerVS2012::m_Style), m_accent(CVizoVisualManagerVS2012::m_AccentColor),
          m_clrAccent(CVizoVisualManagerVS2012::m_clrAccent),
          m_clrFrame(CVizoVisualManagerVS2012::m_clrCustomFrame),
          m_clrCaption(CVizoVisualManagerVS2012::m_clrCustomCaptionText),
          m_clrCaptionInactive(CVizoVisualManagerVS2012::m_clrCustomCaptionTextInactive),
          m_captionAccent(CVizoVisualManagerVS2012::m_CaptionAccentColor),
          m_clrCaptionAccent(CVizoVisualManagerVS2012::m_clrCaptionAccent)
    {
    }
    // Runs on every way out of the scope, an early return or a caught exception included. Nested
    // guards unwind in reverse: if the outer saved accent A and the inner saved B, the inner puts
    // back B, then the outer A. Only the static values are written; no manager is told to update
    // its colours here.
    ~CVsFamilySettingsGuard()
    {
        CVizoVisualManagerVS2012::m_Style = m_style;
        CVizoVisualManagerVS2012::m_AccentColor = m_accent;
        // The accent choice and its colour are separate statics, so putting back one does not
        // bring back the other; the caption accent pair below is the same.
        CVizoVisualManagerVS2012::m_clrAccent = m_clrAccent;
        CVizoVisualManagerVS2012::m_clrCustomFrame = m_clrFrame;
        CVizoVisualManagerVS2012::m_clrCustomCaptionText = m_clrCaption;
        CVizoVisualManagerVS2012::m_clrCustomCaptionTextInactive = m_clrCaptionInactive;
        CVizoVisualManagerVS2012::m_CaptionAccentColor = m_captionAccent;
        CVizoVisualManagerVS2012::m_clrCaptionAccent = m_clrCaptionAccent;
    }
    // A copy would hold the same snapshot and write it back a second time when it died, undoing
    // whatever had been set in between.
    CVsFamilySettingsGuard(const CVsFamilySettingsGuard&) = delete;
    CVsFamilySettingsGuard& operator=(const CVsFamilySettingsGuard&) = delete;

private:
    // A further setting needs a field here, an initializer and a line in the destructor. Fields
    // are initialized in the order declared, which the initializer list follows.
    CVizoVisualManagerVS2012::Style m_style;
    CVizoVisualManagerVS2012::AccentColor m_accent;
    // All four share one type, so the compiler would not notice two of them swapped in the
    // constructor or destructor.
    COLORREF m_clrAccent, m_clrFrame, m_clrCaption, m_clrCaptionInactive;
    CVizoVisualManagerVS2012::AccentColor m_captionAccent;
    COLORREF m_clrCaptionAccent;
};
