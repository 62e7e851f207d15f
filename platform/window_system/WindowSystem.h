// Start-up, back-end selection, the clock and test support of the window
// system. Tests create windows headlessly, inject input at screen
// coordinates through the same routing as real input, pump until idle and
// capture pixels as PNG.
#pragma once

#include "BackBuffer.h"
#include "Region.h"
#include "WinUser.h"
#include "WindowBackend.h"

#include <memory>
#include <string>

class CHeadlessBackend;

// Installs the back end before the first window (later calls are refused
// while windows exist). Without a call, the headless back end is used.
bool PlatformSetWindowBackend(std::unique_ptr<CWindowBackend> backend);
CWindowBackend* PlatformGetWindowBackend();
// The headless back end when it is the one in use, else null.
CHeadlessBackend* PlatformGetHeadlessBackend();

// The user-interface thread: message boxes asked for on other threads are
// shown by it. By default the first thread that makes a window; 0 unsets.
void PlatformSetUiThread(DWORD tid);
// 0 while no thread has made a window (the window system is not started).
DWORD PlatformGetUiThread();

// The clock of messages, timers and double clicks. In manual mode time moves
// only when a test advances it; due timers then fire on the next pump.
void PlatformSetManualClock(bool bManual);
void PlatformAdvanceClock(DWORD milliseconds);
ULONGLONG PlatformGetClock();
// How many times the thread's message loop woke from a wait (GetMessage,
// WaitMessage, MsgWaitForMultipleObjects): an idle loop should not wake.
ULONGLONG PlatformGetQueueWakeCount(DWORD threadId);

// The system clocks watched for a wall clock that jumps (WM_TIMECHANGE) and
// for a resume after suspend (WM_POWERBROADCAST), in milliseconds: the wall
// clock, a clock that stops while suspended, and one that does not. The
// user-interface thread compares them when the kernel reports a clock set
// or a resume; a source installed here (tests) is compared about once a
// second of the clock above instead. Null restores the real ones.
struct PLATFORM_SYSTEM_CLOCKS {
    LONGLONG wall = 0;
    LONGLONG monotonic = 0;
    LONGLONG boot = 0;
};
void PlatformSetSystemClocks(PLATFORM_SYSTEM_CLOCKS (*source)());

// Walks the window tree and answers an empty string when every rule holds
// (parent and child links agree, z-order layers, rectangles, owner links,
// focus, capture and active window are live), else what is wrong.
std::string PlatformCheckWindowTree();
// Destroys every window of the calling thread; answers how many top-level
// windows were still alive (a leak check for test fixtures).
int PlatformDestroyThreadWindows();

// Test input, at screen coordinates. The events enter the raw input queue
// and are routed when a thread takes messages, like display events.
void PlatformTestMouseMove(int x, int y);
void PlatformTestMouseButton(BackendButton button, bool bDown, int x, int y);
void PlatformTestClick(int x, int y, BackendButton button = BackendButton::Left);
void PlatformTestWheel(int x, int y, int delta);
void PlatformTestKey(UINT vk, bool bDown, wchar_t ch = 0);
// Down and up, with the character a US layout gives (shift state honoured).
void PlatformTestTypeKey(UINT vk);
// The headless task bar (SHAppBarMessage's ABM_GETTASKBARPOS and
// ABM_GETSTATE): the fixed monitor's 40-pixel bar moves to the edge (ABE_*)
// and hides itself or not; the work area follows and windows hear of it as
// of a display change. FALSE on another back end or for an unknown edge.
// Tests put it back with (ABE_BOTTOM, FALSE).
BOOL PlatformTestSetTaskbar(UINT uEdge, BOOL bAutoHide);
// Runs the calling thread's messages until none is left (timers included,
// when due); answers how many were dispatched. Stops after `limit`.
int PlatformPumpMessages(int limit = 100000);

// The screen DC's inversions (a drag outline drawn with DrawDragRect or
// PatBlt(PATINVERT) on GetDC(NULL) or the desktop's DC): the region, in
// screen coordinates, flips in an overlay shown above every window, which
// lets the mouse through to what lies under it; what is flipped twice
// goes again. Nothing else drawn on the screen DC shows.
void PlatformInvertScreenRegion(const CRegion& rgnScreen);
// What the overlay shows now: its outer rectangle and, when that is one
// rectangular frame, its thickness (a solid rectangle gives its own size;
// any other shape (-1, -1)). FALSE when nothing shows.
BOOL PlatformGetScreenDragFrame(RECT* prcOuter, SIZE* pThickness);

// Pixels: the window's area of its top-level back buffer, or the whole
// virtual screen as the back end last received it (headless).
bool PlatformCaptureWindow(HWND hWnd, CBackBuffer& image);
bool PlatformCaptureScreen(CBackBuffer& image);
bool PlatformWritePng(const CBackBuffer& image, const std::string& path);
bool PlatformReadPng(const std::string& path, CBackBuffer& image);
