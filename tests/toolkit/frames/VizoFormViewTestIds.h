// Ids of the form view's test dialog.
#pragma once

#define IDD_VIZO_FORM_TEST 7100
// The tests reach the later edits by adding an offset, up to IDC_FORM_EDIT_FIRST + 11 = 7121, so
// the twelve ids must stay consecutive and free of other controls.
#define IDC_FORM_EDIT_FIRST 7110 // twelve edits, 7110 to 7121
#define IDC_FORM_GROUP 7130
#define IDC_FORM_CHECK1 7131
#define IDC_FORM_CHECK2 7132
#define IDC_FORM_CHECK3 7133
#define IDC_FORM_RADIO1 7134
#define IDC_FORM_RADIO2 7135
#define IDC_FORM_COMBO1 7136
#define IDC_FORM_COMBO2 7137
#define IDC_FORM_LIST 7138
#define IDC_FORM_NOTE 7139
#define IDC_FORM_APPLY 7140
#define IDC_FORM_RESET 7141
#define IDC_FORM_LAST 7142
#define IDC_FORM_TITLE 7143
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
