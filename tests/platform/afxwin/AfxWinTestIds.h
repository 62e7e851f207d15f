// Ids of the window-layer test resources.
#define IDR_SAMPLE 128
#define ID_FORMAT_BOLD 1001
#define ID_FORMAT_ITALIC 1002
#define ID_VIEW_ONLY 1003
#define ID_DOC_ONLY 1004
#define ID_NO_HANDLER 1005
#define IDS_PROMPT 2000
