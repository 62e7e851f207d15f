// Ids of the application's shared resources and of the dialogs in
// monitor.rc, looks.rc and about.rc.
#pragma once

// Gives the numbers by which resource scripts and C++ code refer to the same menus, bitmaps,
// dialogs and controls, so both sides must be rebuilt when one changes.
#define IDR_MAINFRAME           128
#define IDP_OLE_INIT_FAILED     100
#define IDR_LOOK_MENU           136
#define IDR_CONTEXT_MENU        320

// The order here is blue, white, gray, black, but the look chooser's controls run blue, black,
// gray, white, so no fixed offset turns one id into the other.
#define ID_LOOK_BLUE            32864
#define ID_LOOK_WHITE           32865
#define ID_LOOK_GRAY            32866
#define ID_LOOK_BLACK           32867

#define IDB_GROUP_FIRST         5000
#define IDB_RIBBON_LARGE        11071
#define IDB_RIBBON_SMALL        11072
#define IDB_EMAIL_TYPES         353
#define IDB_TAG                 364
#define IDB_SEARCH              341
// First and last are two separate ids here, not the bounds of a range: next and previous follow at
// 349 and 350.
#define IDB_PAGE_FIRST          347
#define IDB_PAGE_LAST           348
#define IDB_PAGE_NEXT           349
#define IDB_PAGE_PREV           350
#define IDB_SORT_OPEN           356
#define IDB_SORT_CLEAR          357
#define IDB_SORT_SAVE           358
#define IDB_SORT_STOP           360
#define IDB_SORT_CLOSE          362

// Monitor panel.
#define IDD_MONITOR             331
#define IDC_MONITOR_COUNT       1020
#define IDC_MONITOR_EMAIL_LABEL 1033
#define IDC_MONITOR_STATUS      1035
#define IDC_MONITOR_PRODUCTS    1036
// With both ends counted, 3000 to 3004 spans five ids.
#define IDC_MONITOR_LINK_FIRST  3000
#define IDC_MONITOR_LINK_LAST   3004

// Look chooser.
#define IDD_SELECT_UI           11082
#define IDC_SELECT_UI_PROMPT    10189
#define IDC_SELECT_UI_BLUE      10190
#define IDC_SELECT_UI_BLACK     10191
#define IDC_SELECT_UI_GRAY      10192
#define IDC_SELECT_UI_WHITE     10193
#define IDC_SELECT_UI_GROUP     10194

// About box.
#define IDD_ABOUT_BOX           11080
#define IDC_ABOUT_VERSION       11003
#define IDC_ABOUT_GROUP         11064
#define IDC_ABOUT_NAME          11081
#define IDC_ABOUT_WEB_LINK      11084
#define IDC_ABOUT_SUPPORT_LINK  11085
#define IDC_ABOUT_ICON          11086
