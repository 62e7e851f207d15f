// The toolbar control's records, messages and styles as the toolkit reads
// them. There is no toolbar window class: the toolkit's bars are their own
// windows, but they answer these messages and use this record layout.
#pragma once

#include "WinTypes.h"
#include "WinUser.h"

#include <cstddef>

// One button as the toolbar control messages exchange it (64-bit layout:
// six reserved bytes align the data to 8).
struct TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[6];
    DWORD_PTR dwData;
    INT_PTR iString;
};
using LPTBBUTTON = TBBUTTON*;
using LPCTBBUTTON = const TBBUTTON*;
static_assert(sizeof(TBBUTTON) == 32, "TBBUTTON has the 64-bit layout");
static_assert(offsetof(TBBUTTON, fsState) == 8 && offsetof(TBBUTTON, dwData) == 16 &&
                  offsetof(TBBUTTON, iString) == 24,
              "TBBUTTON fields at their 64-bit offsets");

// Messages.
#define TB_GETBUTTON (WM_USER + 23)       // 0x0417: wParam index, lParam TBBUTTON*
#define TB_BUTTONCOUNT (WM_USER + 24)     // 0x0418
#define TB_GETITEMRECT (WM_USER + 29)     // 0x041D: wParam index, lParam RECT*
#define TB_GETBUTTONTEXTW (WM_USER + 75)  // 0x044B: wParam command, lParam buffer
#define TB_GETBUTTONTEXT TB_GETBUTTONTEXTW

// Control styles.
#define TBSTYLE_TOOLTIPS 0x0100u
#define TBSTYLE_WRAPABLE 0x0200u
#define TBSTYLE_FLAT 0x0800u
#define TBSTYLE_LIST 0x1000u
#define TBSTYLE_TRANSPARENT 0x8000u

// Button styles (the low byte of a button's style word).
#define TBSTYLE_BUTTON 0x00u
#define TBSTYLE_SEP 0x01u
#define TBSTYLE_CHECK 0x02u
#define TBSTYLE_GROUP 0x04u
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_DROPDOWN 0x08u
#define TBSTYLE_AUTOSIZE 0x10u
#define TBSTYLE_NOPREFIX 0x20u
#define BTNS_BUTTON TBSTYLE_BUTTON
#define BTNS_SEP TBSTYLE_SEP
#define BTNS_CHECK TBSTYLE_CHECK
#define BTNS_SHOWTEXT 0x40u
#define BTNS_WHOLEDROPDOWN 0x80u

// Button states.
#define TBSTATE_CHECKED 0x01u
#define TBSTATE_PRESSED 0x02u
#define TBSTATE_ENABLED 0x04u
#define TBSTATE_HIDDEN 0x08u
#define TBSTATE_INDETERMINATE 0x10u
#define TBSTATE_WRAP 0x20u
#define TBSTATE_ELLIPSES 0x40u
#define TBSTATE_MARKED 0x80u

// The class library's button style word: the button style in the low
// byte, the state shifted into the high word.
#define TBBS_BUTTON 0x00000000u
#define TBBS_SEPARATOR 0x00000001u
#define TBBS_CHECKBOX 0x00000002u
#define TBBS_GROUP 0x00000004u
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_DROPDOWN 0x00000008u
#define TBBS_AUTOSIZE 0x00000010u
#define TBBS_NOPREFIX 0x00000020u
#define TBBS_CHECKED 0x00010000u
#define TBBS_PRESSED 0x00020000u
#define TBBS_DISABLED 0x00040000u
#define TBBS_HIDDEN 0x00080000u
#define TBBS_INDETERMINATE 0x00100000u
#define TBBS_WRAPPED 0x00200000u
#define TBBS_ELLIPSES 0x00400000u
#define TBBS_MARKED 0x00800000u
