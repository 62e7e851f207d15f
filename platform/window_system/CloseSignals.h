// SIGTERM, SIGINT and SIGHUP as a request to close: the first one reaches
// the user-interface thread as WM_CLOSE to the target window (WM_QUIT to the
// starting thread while there is none), so the program shuts down in order;
// a second one ends the process at once. A signal handler may do almost
// nothing, so it writes a byte into a pipe that a small thread reads.
#pragma once

#include "WinTypes.h"

#include <vector>

// Installs the handlers and starts the reading thread, on the thread whose
// loop is to hear the request. False when the pipe or thread cannot be made.
bool PlatformStartCloseSignals();
// The window that gets WM_CLOSE (normally the main window); null: WM_QUIT.
void PlatformSetCloseSignalTarget(HWND hWnd);
// Sent to the open windows of the thread when the program is asked to close
// under a modal window: an open message box ends with its close answer
// (PlatformMessageBoxCloseAnswer) and answers TRUE; other windows answer 0.
UINT PlatformCloseRequestMessage();
// Sends the close request to every window of the calling thread; answers
// the windows that took it (the boxes that are now ending).
std::vector<HWND> PlatformAnswerOpenBoxes();
// Restores the default handlers and joins the reading thread.
void PlatformStopCloseSignals();
