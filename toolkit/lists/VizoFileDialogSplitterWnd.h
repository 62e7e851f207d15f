// The file dialog's tree | list splitter: passes the shell views' folder
// changes on to the pane that holds it.
#pragma once

#include "VizoSplitterWnd.h"

class CVizoFileDialogSplitterWnd : public CVizoSplitterWnd {
    DECLARE_DYNAMIC(CVizoFileDialogSplitterWnd)

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
