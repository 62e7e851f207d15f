// The central group of smart docking: five markers on a diamond, shown over
// the pane or area under the cursor.
#pragma once

#include "VizoCentralGroupWnd.h"
#include "VizoSDCentralGroupMarker.h"
#include "VizoToolBarImages.h"

class CVizoSDCentralGroup : public CObject {
    DECLARE_DYNCREATE(CVizoSDCentralGroup)
public:
    CVizoSDCentralGroup();
    ~CVizoSDCentralGroup() override;

    virtual void Create(CWnd* pwndOwner);
    virtual void Destroy();
    virtual void Show(BOOL bShow = TRUE);
    // Centres the group on the screen rectangle; centre state 0 disables
    // the centre marker, 1 enables it, others leave it. TRUE when it moved.
    virtual BOOL AdjustPos(CRect rcHost, int nMiddleIsOn = -1);
    virtual CVizoSDCentralGroupMarker* GetMarker(int nMarkerNo);

    void EnableMarker(int nMarkerNo, BOOL bEnable = TRUE, BOOL bRedraw = FALSE);
    BOOL IsCreated() const { return m_bCreated; }
    BOOL IsCenterEnabled() const { return m_bMiddleIsOn; }
    BOOL IsLayered() const { return m_bLayered; }
    HRGN GetShape() const { return m_hrgnShape; }
    CVizoCentralGroupWnd& GetWnd() { return m_Wnd; }
    CVizoToolBarImages& GetBackgroundImages() { return m_Image; }

protected:
    CVizoCentralGroupWnd m_Wnd;
    CVizoSDCentralGroupMarker m_lstMarkers[5];
    CVizoToolBarImages m_Image;
    HRGN m_hrgnShape = nullptr; // owned
    BOOL m_bCreated = FALSE;
    BOOL m_bMiddleIsOn = FALSE;
    BOOL m_bLayered = FALSE;

    friend class CVizoCentralGroupWnd;
};
