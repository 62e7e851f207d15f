// The text a customisation list shows as a command's tooltip: where it
// lives ("context | tab | group | ") and its tooltip or text, without
// mnemonics.
#pragma once

#include "Afx.h"
#include "String.h"

class CVizoBaseRibbonElement;
class CVizoRibbonBar;

CString VIZORibbonCommandPath(CVizoRibbonBar* pBar, CVizoBaseRibbonElement* pCommand, BOOL bWithPlace);
