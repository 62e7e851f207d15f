// The chart and edit colour sets as tags, beside the gauge colour sets'
// readers and writers.
#pragma once

#include "AfxWin.h"

class CVizoChartThemeColors;
struct CVizoEditColors;

BOOL ReadColors(const CString& strText, CVizoChartThemeColors& colors);
void WriteColors(CString& strOut, const CVizoChartThemeColors& colors);
BOOL ReadColors(const CString& strText, CVizoEditColors& colors);
void WriteColors(CString& strOut, const CVizoEditColors& colors);
