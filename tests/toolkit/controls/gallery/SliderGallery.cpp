/*
 * Shows sliders in different states, including a thumb that looks hovered or pressed with no
 * pointer near. A helper creates each slider with the same range and tick spacing, and the state
 * is set afterwards on those that were created. The returned list owns them.
 */
#include "SliderGallery.h"

#include "VizoSliderCtrl.h"
#include "WinControls.h"

namespace {
// Lets the gallery show the thumb's hover and press without a pointer.
class CGallerySlider : public CVizoSliderCtrl {
public:
    BOOL m_bHot = FALSE, m_bDown = FALSE;
    // The gallery's flags are only added to the real state, so a slider with both flags off still
    // reacts to the mouse as usual.
    void OnDrawThumb(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, BOOL bVertical, BOOL bLeftTop,
                     BOOL bRightBottom, BOOL bOnGlass) override
    {
        CVizoSliderCtrl::OnDrawThumb(pDC, rect, bHighlighted || m_bHot, bPressed || m_bDown, bDisabled, bVertical, bLeftTop,
                                     bRightBottom, bOnGlass);
    }
};
} // namespace

std::vector<std::unique_ptr<CWnd>> CreateSliderGallery(CWnd* pParent, int x, int y)
{
    std::vector<std::unique_ptr<CWnd>> out;
    UINT id = 4000;
    auto make = [&](DWORD style, const CRect& rect, int pos) -> CGallerySlider* {
        auto slider = std::make_unique<CGallerySlider>();
        slider->m_bVisualManagerStyle = TRUE;
        if (!slider->Create(WS_CHILD | WS_VISIBLE | style, rect, pParent, id++))
            return nullptr;
        // The range comes before the position because a trackbar keeps its position inside the
        // range. Ticks every 10 from 0 to 100 make 11 marks where TBS_AUTOTICKS is set.
        slider->SetRange(0, 100);
        slider->SetTicFreq(10);
        slider->SetPos(pos);
        CGallerySlider* p = slider.get();
        out.push_back(std::move(slider));
        return p;
    };
    // A trackbar accepts a selection only with TBS_ENABLESELRANGE. The thumb at 30 lies within the
    // selected 20 to 60.
    if (CGallerySlider* s = make(TBS_AUTOTICKS | TBS_ENABLESELRANGE, CRect(x, y, x + 200, y + 32), 30))
        s->SetSelection(20, 60);
    if (CGallerySlider* s = make(TBS_AUTOTICKS, CRect(x, y + 36, x + 200, y + 68), 50))
        s->m_bHot = TRUE;
    if (CGallerySlider* s = make(TBS_AUTOTICKS | TBS_TOP, CRect(x, y + 72, x + 200, y + 104), 70))
        s->m_bDown = TRUE;
    if (CGallerySlider* s = make(TBS_AUTOTICKS, CRect(x, y + 108, x + 200, y + 140), 40))
        s->EnableWindow(FALSE);
    make(TBS_VERT | TBS_AUTOTICKS | TBS_BOTH, CRect(x + 210, y, x + 244, y + 140), 25);
    if (CGallerySlider* s = make(TBS_NOTICKS | TBS_NOTHUMB, CRect(x, y + 144, x + 200, y + 160), 65))
        s->m_bSelectionRange = TRUE;
    if (CGallerySlider* s = make(TBS_NOTICKS, CRect(x, y + 164, x + 240, y + 192), 50))
        s->SetZoomButtons(TRUE);
    return out;
}
