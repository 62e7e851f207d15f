/*
 * Works out the size, rectangle and menu image of a caption button and leaves the painting to the
 * active visual manager. The two margins are static, so the buttons share them, and constructing a
 * button scales them again for the DPI. GetRect builds on GetSize when no explicit rectangle has
 * been set.
 */
#include "VizoCaptionButton.h"

#include "VizoCaptionButtonExtent.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoVisualManager.h"

IMPLEMENT_DYNAMIC(CVizoCaptionButton, CObject)

int CVizoCaptionButton::m_nButtonMargin = 4;
int CVizoCaptionButton::m_nButtonMarginVert = 4;

CVizoCaptionButton::CVizoCaptionButton() : CVizoCaptionButton(0, FALSE) {}

CVizoCaptionButton::CVizoCaptionButton(UINT nHit, BOOL bLeftAlign) : m_nHit(nHit), m_bLeftAlign(bLeftAlign)
{
    m_nButtonMargin = CVizoGlobalUtils::ScaleByDPI(4);
    m_nButtonMarginVert = CVizoGlobalUtils::ScaleByDPI(4);
}

CSize CVizoCaptionButton::GetSize()
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const CSize sizeExtra = pVM != nullptr ? pVM->GetCaptionButtonExtraSize() : CSize(0, 0);
    return CVizoCaptionButtonExtent::Size(CVizoMenuImages::GetImageSize(), sizeExtra, m_nButtonMargin,
                                          m_nButtonMarginVert);
}

CRect CVizoCaptionButton::GetRect() const
{
    if (m_bHidden)
        return CRect(m_ptOrg, CSize(0, 0));
    // Hiding is tested first, so it wins even over an explicit rectangle.
    if (!m_rect.IsRectEmpty())
        return m_rect;
    return CVizoCaptionButtonExtent::Rect(m_ptOrg, GetSize(), FALSE);
}

void CVizoCaptionButton::OnDraw(CDC* pDC, BOOL bActive, BOOL /*bHorz*/, BOOL bMaximized, BOOL bDisabled)
{
    if (m_bHidden || pDC == nullptr)
        return;
    // A button is drawn disabled if either the caller or its own m_bEnabled says so; without a
    // visual manager nothing is drawn.
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawCaptionButton(pDC, this, bActive, FALSE, bMaximized, bDisabled || !m_bEnabled, -1);
}

int CVizoCaptionButton::GetIconID(BOOL bHorz, BOOL bMaximized) const
{
    // A forced image wins over the table, which depends on state only for hits 8 and 9.
    if (m_nIconID != -1)
        return m_nIconID;
    switch (m_nHit) {
    case 8:
        if (bHorz)
            return bMaximized ? 9 : 1;
        return bMaximized ? 13 : 7;
    case 9:
        return bMaximized ? 15 : 16;
    case 19:
    case 20:
        return 5;
    case 23:
        return 27;
    case 24:
        return 28;
    case 25:
        return 13;
    case 26:
        return 6;
    case 27:
        return 4;
    default:
        return -1;
    }
}
