/*
 * Lays out progress bars at fixed positions, with animation and shine off so that a picture of
 * them does not depend on time. One helper creates, fills and stores each bar, and the returned
 * list owns them.
 */
#include "ProgressGallery.h"

#include "VizoProgressCtrl.h"
#include "WinControls.h"

std::vector<std::unique_ptr<CWnd>> CreateProgressGallery(CWnd* pParent, int x, int y)
{
    std::vector<std::unique_ptr<CWnd>> out;
    UINT id = 3000;
    auto make = [&](DWORD style, const CRect& rect, int pos, BOOL enabled) -> CVizoProgressCtrl* {
        auto bar = std::make_unique<CVizoProgressCtrl>();
        bar->m_bVisualManagerStyle = TRUE;
        bar->m_bAnimate = FALSE; // the gallery shows the positions, not the way there
        bar->m_bShine = FALSE;
        // On failure the unique_ptr frees the bar and nothing is stored, so callers check for null
        // before using the result.
        if (!bar->Create(WS_CHILD | WS_VISIBLE | style, rect, pParent, id++))
            return nullptr;
        bar->SetPos(pos);
        bar->EnableWindow(enabled);
        CVizoProgressCtrl* p = bar.get();
        out.push_back(std::move(bar));
        return p;
    };
    // No range is set, so positions count on the usual scale of 0 to 100: empty, 40 percent, full.
    make(0, CRect(x, y, x + 200, y + 16), 0, TRUE);
    make(0, CRect(x, y + 24, x + 200, y + 40), 40, TRUE);
    make(0, CRect(x, y + 48, x + 200, y + 64), 100, TRUE);
    make(0, CRect(x, y + 72, x + 200, y + 88), 60, FALSE);
    make(PBS_VERTICAL, CRect(x + 210, y, x + 226, y + 88), 70, TRUE);
    if (CVizoProgressCtrl* band = make(PBS_MARQUEE, CRect(x, y + 96, x + 200, y + 112), 0, TRUE)) {
        band->m_nMarqueeStyle = CVizoProgressCtrl::MarqueeBand;
        band->SetMarquee(TRUE, 0);
        // Places the band by hand, part of the way along the bar.
        band->m_nMarqueePos = 60;
    }
    return out;
}
