// The base of the caption MDI tabs' sub-elements: a ribbon button for
// caption use that the visual manager's caption-tab drawing questions.
#pragma once

#include "VizoRibbonButton.h"

struct CVizoCaptionMDITabParams;
class CVizoRibbonCaptionMDITabs;

class CVizoRibbonCaptionMDITabsButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonCaptionMDITabsButton)
public:
    CVizoRibbonCaptionMDITabsButton();
    ~CVizoRibbonCaptionMDITabsButton() override;

    BOOL IsCaptionElement() const override { return TRUE; }

    // ---- its own, in slot order ----
    virtual BOOL IsDocumentsButton() const { return FALSE; }
    virtual BOOL IsTruncated() const { return FALSE; }
    virtual BOOL IsLastVisible() const { return FALSE; }
    virtual BOOL HasCloseButton(BOOL bForSizing) const { return FALSE; }
    // Asks for a separator at its right edge / for a full frame (the visual
    // manager's border drawing).
    virtual BOOL HasSeparator() const { return m_bSeparator; }
    virtual BOOL HasFrame() const { return m_bFrame; }

    // The caption tabs that hold the button, or null.
    CVizoRibbonCaptionMDITabs* GetCaptionTabs() const;
    // Their parameters, or the process-wide default record.
    const CVizoCaptionMDITabParams& GetTabParams() const;
    // (0, 0) when bCheckClose and no close button; small buttons 10 x 10
    // scaled; else a square of the text height, at least 16 scaled.
    CSize GetButtonSize(BOOL bCheckClose) const;
    // The caption text colour of the active ribbon, black without one.
    COLORREF GetTextColor() const;

    BOOL m_bSeparator = FALSE;
    BOOL m_bFrame = FALSE;
    // A tab in the special state is framed only while highlighted.
    BOOL m_bSpecialState = FALSE;
};
