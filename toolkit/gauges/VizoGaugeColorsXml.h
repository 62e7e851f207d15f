// Colour sets as flat brush tags, as the visual descriptions keep them.
// Reading leaves members whose tag is missing as they were and always
// answers TRUE; writing writes every tag, empty brushes too.
#pragma once

#include "AfxWin.h"
#include "VizoColorSets.h"

struct CVizoGaugeColors;
struct CVizoColorIndicatorColors;
struct CVizoGaugeScaleColors;
struct CVizoGaugeRangeColors;
struct CVizoGaugeLevelBarColors;
struct CVizoTextGaugeColors;
struct CVizoNumericIndicatorColors;
struct CVizoCircularProgressIndicatorColors;
class CVizoVisualScrollBarColorTheme;

BOOL ReadColors(const CString& strText, CVizoGaugeColors& colors);
BOOL ReadColors(const CString& strText, CVizoColorIndicatorColors& colors);
BOOL ReadColors(const CString& strText, CVizoGaugeScaleColors& colors);
BOOL ReadColors(const CString& strText, CVizoGaugeRangeColors& colors);
BOOL ReadColors(const CString& strText, CVizoGaugeLevelBarColors& colors);
BOOL ReadColors(const CString& strText, CVizoTextGaugeColors& colors);
BOOL ReadColors(const CString& strText, CVizoCircularGaugeColors& colors);
BOOL ReadColors(const CString& strText, CVizoLinearGaugeColors& colors);
BOOL ReadColors(const CString& strText, CVizoCircularProgressIndicatorColors& colors);
BOOL ReadColors(const CString& strText, CVizoSwitchColors& colors);
// Four of the nine: face, border, button at rest and pressed. The hot and
// gradient brushes are derived when the theme is applied.
BOOL ReadColors(const CString& strText, CVizoVisualScrollBarColorTheme& colors);
// With bSeparatorFromDigit the separator copies the digit brush.
BOOL ReadColors(const CString& strText, CVizoNumericIndicatorColors& colors, BOOL bSeparatorFromDigit);
// The static elements keep their fill under "BACK_BRUSH" and "BACK_OUTLINE".
BOOL ReadStaticElementColors(const CString& strText, CVizoGaugeColors& colors);

void WriteColors(CString& strOut, const CVizoGaugeColors& colors);
void WriteColors(CString& strOut, const CVizoColorIndicatorColors& colors);
void WriteColors(CString& strOut, const CVizoGaugeScaleColors& colors);
void WriteColors(CString& strOut, const CVizoGaugeRangeColors& colors);
void WriteColors(CString& strOut, const CVizoGaugeLevelBarColors& colors);
void WriteColors(CString& strOut, const CVizoTextGaugeColors& colors);
void WriteColors(CString& strOut, const CVizoCircularGaugeColors& colors);
void WriteColors(CString& strOut, const CVizoLinearGaugeColors& colors);
void WriteColors(CString& strOut, const CVizoCircularProgressIndicatorColors& colors);
void WriteColors(CString& strOut, const CVizoSwitchColors& colors);
void WriteColors(CString& strOut, const CVizoVisualScrollBarColorTheme& colors);
void WriteColors(CString& strOut, const CVizoNumericIndicatorColors& colors, BOOL bSeparatorFromDigit);
void WriteStaticElementColors(CString& strOut, const CVizoGaugeColors& colors);
