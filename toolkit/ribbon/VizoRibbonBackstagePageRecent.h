// The backstage recent page: "Recent Documents" and, optionally, "Recent
// Places" side by side, each a recent files list box with optional pins.
#pragma once

#include "VizoDialog.h"
#include "VizoRecentFilesListBox.h"

class CVizoRibbonBackstagePageRecent : public CVizoDialog {
    DECLARE_DYNCREATE(CVizoRibbonBackstagePageRecent)
public:
    // Option bits: 1 shows the places column, 2 shows pin buttons.
    static constexpr UINT kShowPlaces = 1;
    static constexpr UINT kShowPins = 2;

    CVizoRibbonBackstagePageRecent();
    ~CVizoRibbonBackstagePageRecent() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void SetOptions(UINT nOptions) { m_nOptions = nOptions; }
    UINT GetOptions() const { return m_nOptions; }
    // Disables and hides the control when it exists.
    void HideControl(UINT nID);

    CVizoRecentFilesListBox m_wndRecentDocs;
    CVizoRecentFilesListBox m_wndRecentPlaces;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The headings, which are not windows of their own.
    void DrawHeaders(CDC* pDC);

    UINT m_nOptions = kShowPlaces | kShowPins;
};
