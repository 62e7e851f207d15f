// "text" and "tspan": an own text run and its spans (tspans and anonymous
// runs between them), in document order.
#pragma once

#include "VizoSVGBase.h"

#include <vector>

class CVizoSVGText : public CVizoSVGBase {
    DECLARE_DYNCREATE(CVizoSVGText)
public:
    CVizoSVGText() { m_strTypeName = L"text"; }
    CVizoSVGText(CVizoSVGBase* parent, CVizoXmlElement& element);
    ~CVizoSVGText() override;

    BOOL OnDraw(CVizoGraphicsManager* pGM) override;
    void CopyFrom(const CVizoSVGBase& source) override;
    int CountElements() const override;

    CString m_strText;
    std::vector<CVizoSVGText*> m_spans;  // owned
    BOOL m_bHasX = TRUE;
    BOOL m_bHasY = TRUE;
    double m_dblDY = 0;
    BOOL m_bYInEm = FALSE;
    BOOL m_bDYInEm = FALSE;
    CVizoPoint m_ptPen;

private:
    void ClearSpans();
};
