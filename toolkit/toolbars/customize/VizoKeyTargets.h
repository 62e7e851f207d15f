// The window side of editing one accelerator table, shared by the
// customise sheet's Keyboard page and the ribbon's keyboard dialog: the
// tables to choose from, loading the chosen one, its key lines, who owns a
// pressed key, and Reset All.
#pragma once

#include "String.h"
#include "WinTypes.h"

#include <functional>

class CComboBox;
class CDocTemplate;
class CFrameWnd;
class CKeyAssign;
class CListBox;
class CStatic;
class CVizoKeyTableEdit;
class CWnd;

// The document types with a table (each resource once, when bTemplates)
// and the frame's own as "Default"; selects Default, else the first.
void VIZOListKeyTargets(CComboBox& wndTarget, BOOL bTemplates, CFrameWnd* pFrame);
// Copies the selected target's table into table and shows its icon;
// pTemplate is its document type (null for the frame's). FALSE when
// nothing is selected.
BOOL VIZOLoadKeyTarget(CComboBox& wndTarget, CStatic& wndIcon, CFrameWnd* pFrame, CVizoKeyTableEdit& table,
                       CDocTemplate*& pTemplate);
// One line for the table's entry, the entry's index as item data.
void VIZOAddKeyLine(CListBox& wndKeys, const CVizoKeyTableEdit& table, int iEntry);
// Names the owner of the captured key (ownerName) or "[Unassigned]", shows
// the label, and enables Assign for a free key or, where reassigning is
// allowed, another command's. TRUE when the key is taken.
BOOL VIZOShowKeyOwner(CKeyAssign& wndNewKey, const CVizoKeyTableEdit& table, UINT uiSelCmd, CWnd& wndAssign,
                      CWnd& wndAssignedLabel, CString& strAssignedTo,
                      const std::function<CString(WORD)>& ownerName);
// Asks, then restores every table and tells the frame. FALSE when declined.
BOOL VIZOResetAllKeys(CWnd* pOwner, CFrameWnd* pFrame);
