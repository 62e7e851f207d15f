// The application's four looks (styles 0-3 of the Office 2016 theme), the
// start-up rule that offers the chooser, and the list of grids that follow
// every change of look.
#pragma once

#include "WinTypes.h"

#include <functional>
#include <string>

class CVizoGridCtrl;
class CVizoWinApp;
class CWnd;

enum : int {
    kLookBlue = 25,
    kLookGray = 26,
    kLookWhite = 27,
    kLookBlack = 28,
};
// Settings store id of the chooser flag: "0" once answered, 1 asks again.
constexpr int kLookChooserSetting = 3;

// "Blue", "Gray", "White", "Black"; "Default" for any other id.
const char* LookName(int nLook);

// Registers looks 25-28 with their menu commands 32864-32867, switching to
// none. The theme class is found by name when the look is applied, so a
// program without the Office 2016 theme falls back to the default look.
void RegisterAppLooks(CVizoWinApp& app);

// Switches the whole application to a look (the toolkit application's look
// switch; the application's look-changed notification then runs SetAppLook).
void SwitchAppLook(int nLook);

// After every change of look, once the main view exists: records the look
// and its name, rebuilds the system description and re-colours the grids.
void SetAppLook(int nLook);
// Names the current look and rebuilds the system description.
void UpdateLookDescription();

// The start-up rule, run once the main frame is shown: first start (no look
// yet) switches to Blue and shows the chooser; later starts show it only
// when settings value 3 reads as 1.
void ApplyStartupLook(CWnd* pMainFrame);
// True while the start-up rule itself switches to the first look: that
// switch is no choice of the user's and is not remembered, so a run ended
// before the chooser was answered asks again.
bool IsStartupLookSwitch();
// Runs the chooser modally over the frame; tests replace it (null restores).
using LookChooserRunner = std::function<void(CWnd* pOwner)>;
void SetLookChooserRunner(LookChooserRunner runner);

// Grids re-coloured after every change of look, in the order added.
void AddLookGrid(CVizoGridCtrl* pGrid);
void RemoveLookGrid(CVizoGridCtrl* pGrid);
