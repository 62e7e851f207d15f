// Recorded gestures over a knob and a chart that live in a container host
// window, as a dashboard description would place them.
#include "ScriptedGestures.h"
#include "gallery/RangeControlsFixture.h"

#include "VizoChartAxis.h"
#include "VizoChartSeries.h"
#include "VizoChartVisualObject.h"
#include "VizoKnob.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"

namespace {

class HostedGesturesTest : public RangeControlsTest {
protected:
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ASSERT_TRUE(m_host.Create(CRect(0, 0, 640, 440), Parent(), 5));
        CVizoVisualContainer* c = m_host.GetVisualContainer();
        m_pKnob = new CVizoKnob;
        m_pKnob->SetRect(CVizoRect(20, 20, 220, 220));
        m_pKnob->SetValue(50);
        c->Add(m_pKnob);
        m_pChart = new CVizoChartVisualObject;
        m_pChart->SetRect(CVizoRect(240, 20, 620, 420));
        for (int i = 0; i < 10; i++)
            m_pChart->GetSeries(0, TRUE)->AddDataPointY(10 + i);
        m_pChart->m_bEnableZoom = TRUE;
        c->Add(m_pChart);
        m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        RangeControlsTest::TearDown();
    }

    CVizoVisualContainerCtrl m_host;
    CVizoKnob* m_pKnob = nullptr;
    CVizoChartVisualObject* m_pChart = nullptr;
};

} // namespace

TEST_F(HostedGesturesTest, RotateTurnsTheKnobAndZoomZoomsTheChart)
{
    CScriptedGestures gestures;
    // Rotate: the angle is the argument's change since the gesture began,
    // 28672 / 65535 x 4 pi - 2 pi = -pi/4, which turns the knob up 45 degrees.
    const CPoint onKnob(120, 120);
    CScriptedGestures::Send(m_host, GID_BEGIN, onKnob, 0, 32768);
    CScriptedGestures::Send(m_host, GID_ROTATE, onKnob, GF_BEGIN, 32768);
    EXPECT_EQ(CScriptedGestures::Send(m_host, GID_ROTATE, onKnob, 0, 32768 - 28672), 0) << "consumed";
    CScriptedGestures::Send(m_host, GID_END, onKnob);
    EXPECT_NEAR(m_pKnob->GetValue(), 50 + 45.0 / 270 * 100, 0.1);

    // Zoom: the fingers spread to 1.5 times their distance over the plot.
    CVizoChartAxis* x = m_pChart->GetChartAxis(2);
    ASSERT_NE(x, nullptr);
    const double span = x->GetMaxDisplayedValue() - x->GetMinDisplayedValue();
    ASSERT_GT(span, 0);
    const CVizoPoint mid = m_pChart->m_rectDiagramArea.CenterPoint();
    const CPoint onPlot(static_cast<int>(mid.x), static_cast<int>(mid.y));
    CScriptedGestures::Send(m_host, GID_BEGIN, onPlot, 0, 100);
    EXPECT_EQ(CScriptedGestures::Send(m_host, GID_ZOOM, onPlot, 0, 150), 0) << "consumed";
    CScriptedGestures::Send(m_host, GID_END, onPlot);
    EXPECT_LT(x->GetMaxDisplayedValue() - x->GetMinDisplayedValue(), span);
    EXPECT_TRUE(x->IsZoomed());

    // Over the knob a zoom does nothing to the chart.
    const double zoomed = x->GetMaxDisplayedValue() - x->GetMinDisplayedValue();
    CScriptedGestures::Send(m_host, GID_BEGIN, onKnob, 0, 100);
    CScriptedGestures::Send(m_host, GID_ZOOM, onKnob, 0, 150);
    CScriptedGestures::Send(m_host, GID_END, onKnob);
    EXPECT_EQ(x->GetMaxDisplayedValue() - x->GetMinDisplayedValue(), zoomed);
}
