// A tile of a tiles view: square, wide or large, with a header, body text,
// name line, badge and image (faded in when set with animation).
#pragma once

#include "VizoAnimationManager.h"
#include "VizoBrush.h"
#include "VizoImage.h"
#include "VizoSize.h"
#include "VizoWinUIBaseObject.h"

// Holds the content and look of one tile and draws it when the view asks. The view orders tiles by
// group and importance, takes their cell size from GetSize, writes the resulting rectangle into
// the tile and then calls OnDraw. The Draw and Get...Size methods come in pairs and are virtual,
// so a derived tile can replace one part with its measurement. The setters with inline bodies only
// store a value and neither mark the layout dirty nor redraw.
class CVizoTextFormat;

class CVizoWinUITile : public CVizoWinUIBaseObject, public CVizoAnimationManager {
    DECLARE_DYNCREATE(CVizoWinUITile)
public:
    enum : int { Square = 0, Wide = 1, Large = 2 };

    CVizoWinUITile() = default;
    CVizoWinUITile(const CString& strName, int nType = Square, const CVizoColor& clrText = CVizoColor(),
                   const CVizoBrush& brFill = CVizoBrush(), const CVizoColor& clrBorder = CVizoColor());

    // The view has already clipped to the tile's rectangle when it calls this. During a drag it
    // passes TRUE for both states and a temporary rectangle.
    void OnDraw(CVizoWinUITiles* pView, CVizoGraphicsManager* pGM, BOOL bFocused, BOOL bHot) override;
    // A large tile counts as wide too: in the horizontal layout RecalcLayout asks only this to
    // decide whether a tile takes a row of its own.
    BOOL IsWide() const override { return m_nType == Wide || m_nType == Large; }
    BOOL IsLarge() const override { return m_nType == Large; }
    CString GetAccName() const override;
    CString GetAccDescription() const override { return m_strText; }

    virtual void DrawName(CVizoGraphicsManager* pGM, const CVizoRect& rect, const CVizoTextFormat& tf, const CVizoColor& clr);
    virtual CVizoSize GetNameSize(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, double dblWidth);
    virtual void DrawBadge(CVizoGraphicsManager* pGM, const CVizoRect& rect, const CVizoTextFormat& tf, const CVizoColor& clr);
    virtual CVizoSize GetBadgeSize(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf);
    virtual void DrawHeader(CVizoGraphicsManager* pGM, const CVizoRect& rect, const CVizoTextFormat& tf, const CVizoColor& clr);
    virtual CVizoSize GetHeaderSize(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, double dblWidth);
    virtual void DrawBodyText(CVizoGraphicsManager* pGM, const CVizoRect& rect, const CVizoTextFormat& tf, const CVizoColor& clr);
    virtual CVizoSize GetBodyTextSize(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, double dblWidth);
    virtual void DrawTileImage(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual CVizoSize GetTileImageSize(CVizoGraphicsManager* pGM);

    void SetBadgeNumber(int n);
    void SetBadgeGlyph(int n);
    void SetCustomBadge(int n);
    void SetBorderColor(const CVizoColor& clr);
    void SetHeader(const CString& s) { m_strHeader = s; }
    void SetText(const CString& s) { m_strText = s; }
    void SetImage(const CVizoImage& image, BOOL bAnimate = FALSE, UINT nDuration = 1000, BOOL bStretch = FALSE);
    void SetGroup(int nGroup, BOOL bRedraw = TRUE);
    // InsertTileByOrder reads this value when it places a tile, and the setter does not move a
    // tile already placed. Set it before AddTile for it to count in the order.
    void SetImportance(int n) { m_nImportance = n; }
    // A tile already laid out keeps its rectangle until the next RecalcLayout.
    void SetType(int n) { m_nType = n; }
    // The highlighted brush belongs to the old fill, so it is cleared along with it.
    void SetFillBrush(const CVizoBrush& br) { m_brFill = br; m_brFillHighlighted.Clear(); }
    void SetBorderWidth(double d) { m_dblBorderWidth = d; }
    void SetImageVertAlign(int n) { m_nImageVertAlign = n; }
    CVizoSize GetSize() const;

    int GetBadgeNumber() const { return m_nBadgeNumber; }
    int GetBadgeGlyph() const { return m_nBadgeGlyph; }
    int GetCustomBadge() const { return m_nCustomBadge; }
    const CString& GetHeader() const { return m_strHeader; }
    const CString& GetText() const { return m_strText; }
    const CVizoImage& GetImage() const { return m_image; }
    BOOL IsImageStretch() const { return m_bImageStretch; }
    double GetImageOpacity() const { return m_dblImageOpacity; }
    int GetGroup() const { return m_nGroup; }
    int GetImportance() const { return m_nImportance; }
    int GetType() const { return m_nType; }
    const CVizoBrush& GetFillBrush() const { return m_brFill; }
    const CVizoColor& GetBorderColor() const { return m_clrBorder; }
    const CVizoColor& GetFocusedBorderColor() const { return m_clrBorderFocused; }
    double GetBorderWidth() const { return m_dblBorderWidth; }

protected:
    friend class CVizoWinUITiles;

    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;

    CVizoSize m_sizeMargin{15.0, 5.0};
    // A negative value means no badge of that kind, while 0 counts as set. At most one of the
    // three may be set, which CheckInvariants tests.
    int m_nBadgeNumber = -1;
    int m_nBadgeGlyph = -1;
    int m_nCustomBadge = -1;
    CString m_strHeader;
    CString m_strText;
    CVizoImage m_image;
    int m_nImageVertAlign = 2;
    BOOL m_bImageStretch = FALSE;
    double m_dblImageOpacity = 1.0;
    int m_nGroup = 0;
    int m_nImportance = 0;
    int m_nType = Square;
    CVizoBrush m_brFill;
    CVizoBrush m_brFillHighlighted;
    CVizoColor m_clrBorder;
    CVizoColor m_clrBorderFocused;
    double m_dblBorderWidth = 2.0;
};
