// A button in the caption strip of a tiles view: image, label and a second
// smaller line; right-aligned unless it is the back button.
#pragma once

#include "VizoImage.h"
#include "VizoSize.h"
#include "VizoWinUIBaseObject.h"

class CVizoWinUITilesCaptionButton : public CVizoWinUIBaseObject {
    DECLARE_DYNCREATE(CVizoWinUITilesCaptionButton)
public:
    CVizoWinUITilesCaptionButton() = default;
    CVizoWinUITilesCaptionButton(const CString& strName, UINT nCmd = 0) : m_nCommandID(nCmd) { m_strName = strName; }

    void OnDraw(CVizoWinUITiles* pView, CVizoGraphicsManager* pGM, BOOL bPressed, BOOL bHot) override;
    virtual CVizoSize GetSize(CVizoGraphicsManager* pGM);
    virtual BOOL IsAlignedRight() const { return TRUE; }

    void SetImage(const CVizoImage& image) { m_image = image; }
    void SetTextDescription(const CString& s) { m_strTextDescription = s; }
    const CVizoImage& GetImage() const { return m_image; }
    const CString& GetTextDescription() const { return m_strTextDescription; }

    UINT m_nCommandID = 0;

protected:
    friend class CVizoWinUITiles;

    CVizoImage m_image;
    CString m_strTextDescription;
    double m_dblLabelHeight = 0.0;
    double m_dblTextBlockHeight = 0.0;
};
