// Ids of the property sheet tests' pages.
#pragma once

#define IDD_SHEETTEST_PAGE_A 30101
#define IDD_SHEETTEST_PAGE_B 30102
#define IDD_SHEETTEST_PAGE_C 30103
#define IDC_SHEETTEST_LABEL 30201
#define IDC_SHEETTEST_EDIT 30202
