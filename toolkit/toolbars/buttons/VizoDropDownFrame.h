// The popup frame a drop-down toolbar button opens: a mini frame holding a
// live copy of the source toolbar, laid out across the button's bar, placed
// inside the monitor's work area. It deletes itself after its window is
// destroyed.
#pragma once

#include "MiniFrameWnd.h"

#include <vector>

class CVizoDropDownToolBar;
class CVizoDropDownToolbarButton;

class CVizoDropDownFrame : public CMiniFrameWnd {
    DECLARE_SERIAL(CVizoDropDownFrame)
    friend class CVizoDropDownToolbarButton;
    friend class CVizoDropDownToolBar;

public:
    CVizoDropDownFrame();
    ~CVizoDropDownFrame() override;

    using CMiniFrameWnd::Create;
    // Screen position (-1, -1: the parent's client top-left plus 5, 5).
    BOOL Create(CWnd* pWndParent, int x, int y, CVizoDropDownToolBar* pWndOriginToolbar);
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // Hidden now, destroyed once the message that asked is done (the bar
    // inside may be the one asking).
    void CloseSoon();

    CVizoDropDownToolbarButton* GetParentButton() const { return m_pParentBtn; }
    CVizoDropDownToolBar* GetToolBar() const { return m_pWndToolBar; }
    CVizoDropDownToolBar* GetSourceToolBar() const { return m_pWndOriginToolbar; }
    // Every frame whose window exists.
    static const std::vector<CVizoDropDownFrame*>& GetOpenFrames() { return s_openFrames; }

    // ---- fields ----
    CVizoDropDownToolbarButton* m_pParentBtn = nullptr;
    CVizoDropDownToolBar* m_pWndToolBar = nullptr;
    CVizoDropDownToolBar* m_pWndOriginToolbar = nullptr;
    int m_x = 0;
    int m_y = 0;
    BOOL m_bAutoDestroyToolbar = TRUE;
    CString m_strCaption;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    int OnCreateFrame(LPCREATESTRUCT lpcs);
    void OnDestroyFrame();
    BOOL IsParentHorizontal() const;
    BOOL m_bInLayout = FALSE;

    static std::vector<CVizoDropDownFrame*> s_openFrames;
};
