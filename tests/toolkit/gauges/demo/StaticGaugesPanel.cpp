/*
 * Builds one block of gauges at a caller-chosen corner and returns pointers to the five that the
 * demo goes on driving. Every rectangle is an offset from (x, y), so moving the corner moves the
 * whole block without changing its layout. Each element is created with new, configured, then
 * handed to the container through Add. The returned struct holds plain pointers that delete
 * nothing, so they are of use only while those elements exist.
 */
#include "StaticGaugesPanel.h"

#include "VizoColorIndicatorImpl.h"
#include "VizoImageGaugeImpl.h"
#include "VizoNumericIndicatorImpl.h"
#include "VizoStaticFrameImpl.h"
#include "VizoTextGaugeImpl.h"
#include "VizoVisualContainer.h"
#include "toolkit_resource.h"

// The container is used without a null check, so it must exist before the call.
StaticGaugesPanel AddStaticGaugesPanel(CVizoVisualContainer* c, double x, double y)
{
    StaticGaugesPanel panel;
    auto* frame = new CVizoStaticFrameImpl;
    // The frame spans 420 x 250. The lowest and rightmost element, the image, ends at (x + 410, y
    // + 240), which leaves a margin of 10. A larger or extra gauge has to stay within these bounds
    // or the frame must grow.
    frame->SetRect(CVizoRect(x, y, x + 420, y + 250));
    frame->SetCornerRadius(6);
    frame->SetFillBrush(CVizoBrush(CVizoColor(RGB(236, 240, 246), 1.0)));
    frame->SetOutlineBrush(CVizoBrush(CVizoColor(RGB(120, 130, 150), 1.0)));
    c->Add(frame);

    panel.pCounter = new CVizoNumericIndicatorImpl(VIZO_NUMERIC_INDICATOR_TEXT);
    panel.pCounter->SetRect(CVizoRect(x + 10, y + 10, x + 200, y + 50));
    panel.pCounter->SetDecimals(0);
    panel.pCounter->SetInteractive(TRUE);
    panel.pCounter->SetID(101);
    panel.pCounter->SetToolTip(_T("Click to count"));
    c->Add(panel.pCounter);

    panel.pDigital = new CVizoNumericIndicatorImpl(VIZO_NUMERIC_INDICATOR_DIGITAL);
    panel.pDigital->SetRect(CVizoRect(x + 210, y + 10, x + 410, y + 50));
    panel.pDigital->SetDrawDecimalPoint(TRUE);
    panel.pDigital->SetDrawSign(TRUE);
    panel.pDigital->SetValue(19.0, FALSE);
    c->Add(panel.pDigital);

    panel.pHex = new CVizoNumericIndicatorImpl(VIZO_NUMERIC_INDICATOR_DIGITAL);
    panel.pHex->SetRect(CVizoRect(x + 210, y + 60, x + 330, y + 100));
    panel.pHex->SetFormat(VIZO_NUMERIC_INDICATOR_FORMAT_HEX);
    // Four cells match the four hex digits of 0xBEEF, so a longer value needs this count raised
    // with it.
    panel.pHex->SetCells(4);
    panel.pHex->SetSeparatorWidth(0);
    panel.pHex->SetValue(0xBEEF, FALSE);
    c->Add(panel.pHex);

    panel.pLamp = new CVizoColorIndicatorImpl;
    panel.pLamp->SetRect(CVizoRect(x + 350, y + 60, x + 400, y + 100));
    c->Add(panel.pLamp);
    // The square, like the frame, speed and image elements, stays a local pointer and is missing
    // from the returned struct, because it is set once here.
    auto* square = new CVizoColorIndicatorImpl;
    CVizoColorIndicatorColors amber;
    amber.m_brFill = CVizoBrush(CVizoColor(RGB(255, 170, 0), 1.0), CVizoColor(RGB(255, 240, 200), 1.0), 12);
    amber.m_brFillOutline = CVizoBrush(CVizoColor(RGB(160, 100, 0), 1.0));
    square->SetColors(amber);
    square->m_Style = CVizoColorIndicatorImpl::StyleRectangle;
    square->SetRect(CVizoRect(x + 10, y + 60, x + 50, y + 100));
    c->Add(square);

    panel.pTicker = new CVizoTextGaugeImpl(_T("Lumbr sorts addresses into 28 provider groups - press S to scroll"),
                                           CVizoColor(RGB(20, 40, 90), 1.0));
    panel.pTicker->SetRect(CVizoRect(x + 60, y + 60, x + 200, y + 100));
    // A ticker reads from its start and stays inside its box.
    CVizoTextFormat tickerFormat = panel.pTicker->GetTextFormat();
    // tickerFormat is a local copy, so these two changes reach the gauge only through
    // SetTextFormat below.
    tickerFormat.SetTextAlignment(CVizoTextFormat::AlignLeading);
    tickerFormat.SetClipText(TRUE);
    panel.pTicker->SetTextFormat(tickerFormat);
    panel.pTicker->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    panel.pTicker->SetOutlineBrush(CVizoBrush(CVizoColor(RGB(120, 130, 150), 1.0)));
    c->Add(panel.pTicker);

    auto* speed = new CVizoTextGaugeImpl(_T("88"), CVizoColor(RGB(0, 0, 128), 1.0));
    speed->SetRect(CVizoRect(x + 10, y + 110, x + 200, y + 160));
    speed->SetDescription(_T("km/h"), 0.5, TRUE, CVizoBrush(CVizoColor(RGB(128, 0, 0), 1.0)));
    c->Add(speed);

    auto* image = new CVizoImageGaugeImpl;
    image->SetImage(CVizoImage(IDB_VIZO_SEARCH_GLYPH_HC, L"PNG"));
    image->SetRect(CVizoRect(x + 210, y + 110, x + 410, y + 240));
    image->SetImageAlign(CVizoImageGaugeImpl::AlignCenter, CVizoImageGaugeImpl::AlignStretch, TRUE);
    image->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
    image->SetOutlineBrush(CVizoBrush(CVizoColor(RGB(120, 130, 150), 1.0)));
    c->Add(image);
    return panel;
}
