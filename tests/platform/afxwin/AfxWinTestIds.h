// Ids of the window-layer test resources.
#define IDR_SAMPLE 128
#define ID_FORMAT_BOLD 1001
#define ID_FORMAT_ITALIC 1002
#define ID_VIEW_ONLY 1003
#define ID_DOC_ONLY 1004
// No message map names this id, so routing it fails and automatic enabling grays its menu item.
#define ID_NO_HANDLER 1005
#define IDS_PROMPT 2000
#define IDD_SAMPLE 300
#define IDC_NAME 301
#define IDC_COUNT 302
#define IDC_SHOW 303
#define IDC_SMALL 304
#define IDC_LARGE 305
#ifndef IDC_STATIC
// The guard keeps a definition already made elsewhere; -1 is the customary id for labels no code
// looks up.
#define IDC_STATIC (-1)
#endif
#define IDD_OPTIONS 310
#define IDC_OPT_NAME 311
#define IDC_OPT_KIND 312
#define IDC_OPT_LIST 313
#define IDC_OPT_BOLD 314
#define IDC_OPT_ITALIC 315
#define IDC_OPT_LEFT 316
#define IDC_OPT_RIGHT 317
#define ID_TOOLS_OPTIONS 1010
#define IDI_BOXICON 400
#define IDS_BOXTEXT 401
