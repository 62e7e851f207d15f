// Ids of the test resources.
#ifndef TEST_RESOURCE_H
#define TEST_RESOURCE_H

#define IDR_MAINFRAME 128
#define IDD_EDIT_IMAGE 16133
#define IDD_OPTIONS 16137
#define IDS_SHARED 100
#define IDS_APP_ONLY 101
#define IDS_TK_FIRST 16000
#define ID_FILE_OPEN 0xE101
#define ID_FILE_SAVE 0xE103
#define ID_EDIT_COPY 0xE122
#define ID_APP_EXIT 0xE141
#define ID_HELP 0xE146
#define ID_VIEW_TOOLBAR 0xE800
#define IDC_LIST 1001
#define IDC_NAME 1002
#define IDC_KIND 1003
// Works out to 1001 + 3 = 1004, the id the dialog template test expects for its Show button;
// changing IDC_LIST moves it too.
#define IDC_SHOW (IDC_LIST + 3)

#endif
