// Menu sounds: "MenuPopup" when a popup opens, "MenuCommand" when a menu
// command runs, played by one background thread so that the menus never
// wait for the sound device. The thread starts at the first request,
// sleeps until asked, and is stopped and joined at the toolkit's clean-up.
// A request that arrives while a sound plays is dropped, never queued.
#pragma once

#include "WinTypes.h"

class CVizoMenuSound {
public:
    // VIZO_MENU_SOUND_COMMAND, _POPUP or _STOP. Answers 0, or the request
    // when the thread was already running.
    static int Play(int nSound);
    // Stops the thread and waits for it; the next request starts a new one.
    static void Stop();
    static BOOL IsThreadRunning();
    static void EnableSounds(BOOL bEnable);
    static BOOL AreSoundsEnabled();
};
