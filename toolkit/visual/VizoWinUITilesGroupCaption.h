// The caption of one group of tiles, with the fill and outline of the
// group's area behind the tiles.
#pragma once

#include "VizoBrush.h"
#include "VizoWinUIBaseObject.h"

// Stores what a tiles view needs for one group's caption: the group number, whether it takes
// clicks, and the group's area with its brushes, which the view can reach directly as a friend.
class CVizoWinUITilesGroupCaption : public CVizoWinUIBaseObject {
    DECLARE_DYNCREATE(CVizoWinUITilesGroupCaption)
public:
    CVizoWinUITilesGroupCaption() = default;
    explicit CVizoWinUITilesGroupCaption(int nGroup) : m_nGroup(nGroup) {}

    void OnDraw(CVizoWinUITiles* pView, CVizoGraphicsManager* pGM, BOOL bPressed, BOOL bHot) override;
    UINT GetAccRole() const override { return ROLE_SYSTEM_GROUPING; }

    int GetGroup() const { return m_nGroup; }
    BOOL IsClickable() const { return m_bIsClickable; }
    void SetClickable(BOOL b) { m_bIsClickable = b; }
    const CVizoRect& GetGroupArea() const { return m_rectGroup; }
    const CVizoBrush& GetFillBrush() const { return m_brFill; }
    const CVizoBrush& GetOutlineBrush() const { return m_brOutline; }
    void SetFillBrush(const CVizoBrush& br) { m_brFill = br; }
    void SetOutlineBrush(const CVizoBrush& br) { m_brOutline = br; }

protected:
    friend class CVizoWinUITiles;

    // Stays -1 after dynamic creation; tiles added without a group go to group 0.
    int m_nGroup = -1;
    // While FALSE, hit testing returns nothing over the caption and Tab passes it by.
    BOOL m_bIsClickable = FALSE;
    CVizoRect m_rectGroup;
    CVizoBrush m_brFill;
    CVizoBrush m_brOutline;
};
