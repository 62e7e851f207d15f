// The toolkit's property page: a page that can carry a watermark image
// drawn in a rectangle its sheet's host gives it.
#pragma once

#include "PropertyPage.h"
#include "Rect.h"

class CVizoToolBarImages;

class CVizoPropertyPage : public CPropertyPage {
    DECLARE_DYNAMIC(CVizoPropertyPage)
public:
    CVizoPropertyPage();
    explicit CVizoPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CVizoPropertyPage() override;

    // Lays the page's controls out again (after its size changed).
    virtual void AdjustControlsLayout();

    // Not owned; null for none.
    CVizoToolBarImages* m_pWatermarkImages = nullptr;
    CRect m_rectWatermark;
};
