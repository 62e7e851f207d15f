/*
 * Shows scroll bars side by side, drawn by the visual manager or in custom colours, with some
 * frozen as hot, pressed or disabled. MakeScrollBar gives each bar its style, colours and the same
 * range, and the gallery function then writes the hot and pressed parts directly. The bars free
 * themselves with their windows, so the returned list is only for reaching them.
 */
#include "ScrollBarGallery.h"

#include "VizoScrollBar.h"

#include "Wnd.h"

namespace {

CVizoScrollBar* MakeScrollBar(CWnd* pParent, CRect rect, DWORD style, int nVisualStyle, UINT nID, int nPos, DWORD exStyle = 0)
{
    auto* bar = new CVizoScrollBar;
    // From here on a bar that was created belongs to its window and must not be deleted by the
    // caller. Only when Create fails is it deleted by hand.
    bar->m_bAutoDelete = TRUE;
    bar->m_nVisualStyle = nVisualStyle;
    if (!bar->Create(WS_CHILD | WS_VISIBLE | style, rect, pParent, nID)) {
        delete bar;
        return nullptr;
    }
    // Create takes no extended style, so it is added to the finished window.
    if (exStyle)
        bar->ModifyStyleEx(0, exStyle);
    if (nVisualStyle == CVizoScrollBar::StyleCustomColors) {
        bar->m_colors.clrTrack = RGB(226, 232, 240);
        bar->m_colors.clrTrackBorder = RGB(226, 232, 240);
        bar->m_colors.clrFaceBorder = RGB(120, 130, 150);
        bar->m_colors.bHotHighlight = TRUE;
        bar->m_colors.bGradient = TRUE;
        // Called last, when the colours and flags it is to work with have been filled in.
        bar->PrepareCustomColors();
    }
    // With a range of 0 to 100 and a page of 20, the thumb can go no further than 100 - 20 + 1 =
    // 81. The pressed bar's 80 is thus just short of the end.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, nPos, 0};
    bar->SetScrollInfo(&si, TRUE);
    return bar;
}

} // namespace

std::vector<CVizoScrollBar*> MakeScrollBarGallery(CWnd* pParent, CPoint origin)
{
    std::vector<CVizoScrollBar*> out;
    auto add = [&](CVizoScrollBar* p) {
        if (p)
            out.push_back(p);
        return p;
    };
    const int x = origin.x, y = origin.y;
    UINT id = 700;
    add(MakeScrollBar(pParent, CRect(x, y, x + 160, y + 17), SBS_HORZ, CVizoScrollBar::StyleVisualManager, id++, 30));
    add(MakeScrollBar(pParent, CRect(x, y + 22, x + 160, y + 39), SBS_HORZ, CVizoScrollBar::StyleCustomColors, id++, 0));
    if (CVizoScrollBar* hot = add(MakeScrollBar(pParent, CRect(x, y + 44, x + 160, y + 61), SBS_HORZ,
                                                CVizoScrollBar::StyleCustomColors, id++, 40)))
        hot->m_nHotPart = CVizoScrollBarImpl::PartThumb;
    if (CVizoScrollBar* pressed = add(MakeScrollBar(pParent, CRect(x, y + 66, x + 160, y + 83), SBS_HORZ,
                                                    CVizoScrollBar::StyleCustomColors, id++, 80))) {
        // The arrow is marked hot as well as pressed, since a mouse that holds it down is also
        // over it.
        pressed->m_nHotPart = CVizoScrollBarImpl::PartSecondArrow;
        pressed->m_nPressedPart = CVizoScrollBarImpl::PartSecondArrow;
    }
    if (CVizoScrollBar* off = add(MakeScrollBar(pParent, CRect(x, y + 88, x + 160, y + 105), SBS_HORZ,
                                                CVizoScrollBar::StyleCustomColors, id++, 50)))
        off->EnableWindow(FALSE);
    add(MakeScrollBar(pParent, CRect(x, y + 110, x + 160, y + 127), SBS_HORZ, CVizoScrollBar::StyleCustomColors, id++, 10,
                      WS_EX_LAYOUTRTL));
    add(MakeScrollBar(pParent, CRect(x + 170, y, x + 187, y + 127), SBS_VERT, CVizoScrollBar::StyleVisualManager, id++, 60));
    add(MakeScrollBar(pParent, CRect(x + 192, y, x + 209, y + 127), SBS_VERT, CVizoScrollBar::StyleCustomColors, id++, 20));
    // The hot and pressed parts were written as plain members, which does not repaint, so the bars
    // are marked here.
    for (CVizoScrollBar* p : out)
        p->Invalidate();
    return out;
}
