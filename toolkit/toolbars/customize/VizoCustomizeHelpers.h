// Small helpers the customise sheet's pages share.
#pragma once

#include "String.h"
#include "WinTypes.h"

class CFrameWnd;
class CWnd;
class IVizoFrameImpl;

// A string of the toolkit's own resources.
CString VIZOLoadCustomizeString(UINT nId);
// The implementation object of a toolkit frame, or null.
IVizoFrameImpl* VIZOCustomizeFrameImpl(CFrameWnd* pFrame);
// The Yes/No question with the question icon: the toolkit box for a page
// drawn by the visual manager, else the platform's. TRUE for Yes.
BOOL VIZOCustomizeAskYesNo(CWnd* pOwner, BOOL bVisualManagerStyle, const CString& strText);
