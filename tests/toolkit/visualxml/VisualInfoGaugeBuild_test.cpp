// Gauges built from descriptions and described again: the constructor's and
// collector's rules, and a document drawing as the scene built in code.
#include "../controls/gallery/RangeControlsFixture.h"

#include "VizoAnalogClock.h"
#include "VizoCircularGaugeImpl.h"
#include "VizoChartVisualObject.h"
#include "VizoCircularProgressIndicatorImpl.h"
#include "VizoEditVisualObject.h"
#include "VizoColorIndicatorImpl.h"
#include "VizoGraphicsManager.h"
#include "VizoKnob.h"
#include "VizoLinearGaugeImpl.h"
#include "VizoNumericIndicatorImpl.h"
#include "VizoStaticFrameImpl.h"
#include "VizoSwitchImpl.h"
#include "VizoTagManager.h"
#include "VizoTextGaugeImpl.h"
#include "VizoVisualCollector.h"
#include "VizoVisualConstructor.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VisualInfoGaugeTestSupport.h"
#include "VizoVisualInfo.h"
#include "VizoVisualInfoCircular.h"
#include "VizoVisualInfoLinear.h"
#include "VizoVisualInfoLoader.h"
#include "VizoVisualInfoStatic.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using XInfo = CVizoVisualInfo;
using namespace vxg;

// The result is null if the text gives no element, if the constructor makes nothing or if the
// gauge is not a T. The description and the document are local, so nothing in the finished gauge
// may point into them.
template <typename T>
std::unique_ptr<T> Build(const CString& text)
{
    auto info = ReadGaugeElement(text);
    CVizoVisualInfo doc;
    CVizoVisualConstructor constructor(doc);
    return std::unique_ptr<T>(dynamic_cast<T*>(info ? constructor.CreateGaugeElement(*info, nullptr) : nullptr));
}

// The collector hands its description over to the caller, here to a unique_ptr. A gauge for which
// it returns null gives an empty string.
CString Describe(const CVizoGaugeImpl& gauge)
{
    CVizoVisualInfo doc;
    CVizoVisualCollector collector(doc, CVizoVisualCollector::CollectAll);
    std::unique_ptr<XInfo::XElement> info(collector.CollectGaugeElement(gauge));
    CString text;
    if (info)
        info->ToTag(text);
    return text;
}

// The document of a whole container, compact.
CString DocumentOf(CVizoVisualContainer& container)
{
    CVizoVisualInfo doc;
    CVizoVisualCollector(doc, CVizoVisualCollector::CollectAll).Collect(container);
    // The flag is static and applies to all tag writing, so its old value is saved and put back. A
    // return added between the two assignments would leave later tests with compact output.
    const BOOL bFormat = CVizoTagManager::m_bFormatTags;
    CVizoTagManager::m_bFormatTags = FALSE;
    CString text;
    doc.ToTag(text);
    CVizoTagManager::m_bFormatTags = bFormat;
    return text;
}

// Both hosts of a comparison have to be alike in size, graphics manager and background, or their
// pixels would differ for reasons unrelated to the gauges. MakeHost sets all three; Pixels then
// reads what is really on the screen.
class VisualInfoGaugeBuildTest : public RangeControlsTest {
protected:
    void MakeHost(CVizoVisualContainerCtrl& host, int nID)
    {
        // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper only,
        // not the calling test.
        ASSERT_TRUE(host.Create(CRect(0, 0, 460, 300), Parent(), nID));
        host.SetGraphicsManager(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, FALSE));
        host.GetVisualContainer()->SetFillBrush(Solid(255, 255, 255));
    }
    static std::vector<std::uint32_t> Pixels(CVizoVisualContainerCtrl& host)
    {
        // Repainting and pumping the messages come before the capture, otherwise the picture could
        // still show the earlier content.
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(host.GetSafeHwnd(), img));
        // The pixels are copied because the buffer ends with this function. The cast comes first
        // so that width times height is multiplied as size_t.
        return std::vector<std::uint32_t>(img.Bits(), img.Bits() + static_cast<size_t>(img.Width()) * img.Height());
    }
};

TEST_F(VisualInfoGaugeBuildTest, TheConstructorFollowsEachKindsRules)
{
    // One text covers several rules: a closed scale, a second scale, pointers on valid and on
    // missing scales, and sub-gauges of a fitting and an unfitting kind.
    auto circular = Build<CVizoCircularGaugeImpl>(
        L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><SCALES><SCALE><CLOSED>TRUE</CLOSED><START_ANGLE>90</START_ANGLE>"
        L"</SCALE><SCALE><FINISH>50</FINISH></SCALE></SCALES><POINTERS>"
        L"<POINTER><DATA_NAME>PointerCircular</DATA_NAME><DATA_VALUE>40</DATA_VALUE><STYLE>3</STYLE></POINTER>"
        L"<POINTER><DATA_NAME>PointerCircular</DATA_NAME><SCALE_ID>1</SCALE_ID><DATA_VALUE>20</DATA_VALUE></POINTER>"
        L"<POINTER><DATA_NAME>PointerCircular</DATA_NAME><SCALE_ID>7</SCALE_ID></POINTER></POINTERS>"
        L"<ELEMENTS><ELEMENT><ELEMENT_NAME>TextIndicator</ELEMENT_NAME><DATA_VALUE>km/h</DATA_VALUE></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>TagCloud</ELEMENT_NAME></ELEMENT></ELEMENTS>");
    ASSERT_NE(circular, nullptr);
    EXPECT_EQ(circular->GetScaleCount(), 2);
    EXPECT_TRUE(circular->IsClosed(0));
    // A closed scale runs the full circle downward from its start: 90 - 360 = -270.
    EXPECT_DOUBLE_EQ(circular->GetFinishAngle(0), -270.0);
    // Three pointers are described. The first reuses the pointer that the gauge is born with, the
    // second is added and the third names scale 7 of two, which leaves 2.
    EXPECT_EQ(circular->GetDataCount(), 2) << "the pointer on a missing scale is refused";
    EXPECT_EQ(circular->GetPointer(0)->m_Style, 3) << "the constructor's own pointer, modified";
    EXPECT_DOUBLE_EQ(circular->GetValue(0), 40.0);
    EXPECT_DOUBLE_EQ(circular->GetValue(1), 20.0);
    // The tag cloud is not a gauge and is dropped, so the text indicator is the sole sub-gauge.
    ASSERT_EQ(circular->GetSubGaugeCount(), 1);
    ASSERT_NE(dynamic_cast<CVizoTextGaugeImpl*>(circular->GetSubGauge(0)), nullptr);
    EXPECT_EQ(W(static_cast<CVizoTextGaugeImpl*>(circular->GetSubGauge(0))->GetText()), L"km/h");

    const CString hand = L"<POINTER><DATA_NAME>PointerCircular</DATA_NAME></POINTER>";
    for (int nHands : {2, 3}) {
        CString hands;
        for (int i = 0; i < nHands; ++i)
            hands += hand;
        auto info = ReadGaugeElement(L"<ELEMENT_NAME>AnalogClock</ELEMENT_NAME><POINTERS>" + hands + L"</POINTERS>");
        CVizoAnalogClock clock;
        // Switching the second hand off beforehand gives the case of three pointers something to
        // prove: the description itself has to turn the hand on. With two pointers it must stay
        // off.
        clock.EnableSecondHand(FALSE);
        CVizoVisualInfo doc;
        // ConstructGaugeElement fills a gauge that already exists, whereas CreateGaugeElement,
        // used by Build, also makes it.
        CVizoVisualConstructor(doc).ConstructGaugeElement(clock, *info);
        EXPECT_EQ(clock.IsSecondHandEnabled(), nHands == 3) << nHands;
    }

    auto knob = Build<CVizoKnob>(L"<ELEMENT_NAME>Knob</ELEMENT_NAME><POINTERS>"
                                 L"<POINTER><DATA_NAME>PointerKnob</DATA_NAME><STYLE>2</STYLE><DATA_VALUE>30</DATA_VALUE></POINTER>"
                                 L"<POINTER><DATA_NAME>PointerKnob</DATA_NAME><STYLE>1</STYLE></POINTER></POINTERS>");
    // A knob keeps a single pointer. The second description must neither add one nor overwrite the
    // first, hence style 2 and not 1.
    EXPECT_EQ(knob->GetDataCount(), 1);
    EXPECT_EQ(knob->GetKnobPointer(0)->m_Style, 2);
    EXPECT_DOUBLE_EQ(knob->GetValue(0), 30.0);

    auto sw = Build<CVizoSwitchImpl>(L"<ELEMENT_NAME>Switch</ELEMENT_NAME><ANIMATION_TIME>5000</ANIMATION_TIME>"
                                     L"<DATA_VALUE>TRUE</DATA_VALUE>");
    // The time asked for is 5000; the switch limits it to 3000.
    EXPECT_EQ(sw->GetAnimationTime(), 3000u);
    EXPECT_TRUE(sw->IsOn());

    auto linear = Build<CVizoLinearGaugeImpl>(
        L"<ELEMENT_NAME>LinearGauge</ELEMENT_NAME><POINTERS>"
        L"<POINTER><DATA_NAME>PointerLinear</DATA_NAME><SCALE_ID>5</SCALE_ID></POINTER>"
        L"<POINTER><DATA_NAME>PointerLinear</DATA_NAME><DATA_VALUE>60</DATA_VALUE></POINTER></POINTERS>");
    // The pointer on the missing scale 5 is refused and takes no place, so the value 60 is found
    // at index 0.
    ASSERT_EQ(linear->GetDataCount(), 1);
    EXPECT_DOUBLE_EQ(linear->GetValue(0), 60.0);

    // A billion cells must not stop the gauge from being built. The colour is checked to show that
    // the rest of the description was applied too.
    auto numeric = Build<CVizoNumericIndicatorImpl>(
        L"<ELEMENT_NAME>NumericIndicator</ELEMENT_NAME><STYLE>1</STYLE><COLORS><DIGIT_BRUSH><COLOR>1, 2, 3</COLOR>"
        L"</DIGIT_BRUSH></COLORS><CELLS>1000000000</CELLS>");
    EXPECT_EQ(W(CVizoTagManager::FormatBrush(numeric->GetColors().m_brDigit)), W(CVizoTagManager::FormatBrush(Solid(1, 2, 3))));

    auto progress = Build<CVizoCircularProgressIndicatorImpl>(
        L"<ELEMENT_NAME>CircularProgressIndicator</ELEMENT_NAME><MARQUEE>TRUE</MARQUEE><FINISH_VALUE>10</FINISH_VALUE>"
        L"<TEXT_VALUE>wait</TEXT_VALUE>");
    // The qualified call takes the base class's own GetFinish, without virtual dispatch. It gives
    // 100 and not the 10 from the text.
    EXPECT_DOUBLE_EQ(progress->CVizoGaugeImpl::GetFinish(0), 100.0) << "marquee leaves the range";
    EXPECT_EQ(W(progress->GetTextValue()), L"wait");

    // Used as a printf format, %s would treat the double as a pointer. The tiny step asks for a
    // huge number of scale divisions as well.
    auto bad = Build<CVizoCircularGaugeImpl>(
        L"<ELEMENT_NAME>CircularGauge</ELEMENT_NAME><SCALES><SCALE><STEP>1e-9</STEP><LABEL_FORMAT>%s</LABEL_FORMAT>"
        L"</SCALE></SCALES>");
    // The gauge's own format check stands behind the text: the default label.
    CString strLabel;
    bad->FormatLabel(strLabel, bad->GetTextLabelFormat(0), 5.0, 0);
    EXPECT_EQ(W(strLabel), L"5");
}

// A gauge of a kind no description knows.
class CUndescribedGauge : public CVizoGaugeImpl {
public:
    void OnDraw(CVizoGraphicsManager*, const CVizoRect&, DWORD) override {}
    CVizoSize GetDefaultSize(CVizoGraphicsManager*, const CWnd*) override { return CVizoSize(10, 10); }
};

TEST_F(VisualInfoGaugeBuildTest, TheDateIndexCountsTheSubGaugesWritten)
{
    CVizoAnalogClock clock;
    // This gauge takes place 0 in the clock and the date place 1. Since the first has no
    // description, the written list holds the date alone, and its index must be counted anew as 0.
    clock.AddSubGauge(new CUndescribedGauge, 2, CVizoSize(10, 10));
    auto* pDate = new CVizoNumericIndicatorImpl;
    clock.AddSubGauge(pDate, 4, CVizoSize(30, 20));
    // The clock refers to its date by pointer; the description can only store the position among
    // the sub-gauges.
    clock.m_pDateIndicator = pDate;
    auto info = ReadGaugeElement(Describe(clock));
    auto* pClock = dynamic_cast<XInfo::XElementAnalogClock*>(info.get());
    ASSERT_NE(pClock, nullptr);
    ASSERT_EQ(pClock->m_arSubGauges.GetSize(), 1);
    EXPECT_EQ(pClock->m_nDateIndex, 0) << "the written list has no place 1";

    CVizoVisualInfo doc;
    std::unique_ptr<CVizoAnalogClock> rebuilt(
        dynamic_cast<CVizoAnalogClock*>(CVizoVisualConstructor(doc).CreateGaugeElement(*info, nullptr)));
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_EQ(rebuilt->GetSubGaugeCount(), 1);
    // On rebuilding, the index is turned back into a pointer, which must lead to the new clock's
    // own sub-gauge.
    EXPECT_EQ(rebuilt->m_pDateIndicator, rebuilt->GetSubGauge(0));
}

TEST_F(VisualInfoGaugeBuildTest, TheCollectorRecordsWhatTheConstructorApplies)
{
    CVizoAnalogClock clock;
    auto* pText = new CVizoTextGaugeImpl(L"x", CVizoColor(0.0, 0.0, 0.0, 1.0));
    pText->m_nSubGaugePos = 3;
    pText->m_ptSubGaugeOffset = CVizoPoint(4.7, -2.2);
    clock.AddSubGauge(pText, 3, CVizoSize(20, 10), CVizoPoint(4.7, -2.2));
    auto* pDate = new CVizoNumericIndicatorImpl;
    clock.AddSubGauge(pDate, 4, CVizoSize(30, 20));
    clock.m_pDateIndicator = pDate;
    const CString text = Describe(clock);
    auto info = ReadGaugeElement(text);
    auto* pClock = dynamic_cast<XInfo::XElementAnalogClock*>(info.get());
    ASSERT_NE(pClock, nullptr);
    // Both sub-gauges can be described this time, so the date keeps its place 1 behind the text.
    EXPECT_EQ(pClock->m_nDateIndex, 1);
    ASSERT_EQ(pClock->m_arSubGauges.GetSize(), 2);
    auto* pSubText = static_cast<XInfo::XGaugeElement*>(pClock->m_arSubGauges[0]);
    EXPECT_EQ(pSubText->m_nPos, 3);
    // The offset is recorded in whole pixels, cut toward zero: 4.7 becomes 4 and -2.2 becomes -2.
    EXPECT_EQ(pSubText->m_ptOffset, CPoint(4, -2));
    for (INT_PTR i = 0; i < pClock->m_arPointers.GetSize(); ++i)
        EXPECT_EQ(pClock->m_arPointers[i]->m_dblValue, 0.0) << "the hands' values are not recorded";

    CVizoCircularProgressIndicatorImpl progress;
    CVizoCircularProgressIndicatorOptions options;
    options.m_bMarqueeStyle = TRUE;
    progress.SetOptions(options);
    auto progressInfo = ReadGaugeElement(Describe(progress));
    auto* pProgress = dynamic_cast<XInfo::XElementCircularProgress*>(progressInfo.get());
    ASSERT_NE(pProgress, nullptr);
    // With the marquee on, the description carries a finish of 100 and a value of 0. This fits the
    // constructor, which leaves the range alone in that case.
    EXPECT_EQ(pProgress->m_dblFinish, 100.0);
    EXPECT_EQ(pProgress->m_dblValue, 0.0);

    CVizoLinearGaugeImpl linear;
    // The second scale gets index 1 and has to exist before a pointer can be put on it.
    linear.AddScale();
    for (int nScale : {0, 1, 0})
        linear.AddPointer(CVizoLinearGaugePointer(Solid(1, 1, 1), Solid(2, 2, 2)), nScale);
    auto linearInfo = ReadGaugeElement(Describe(linear));
    auto& pointers = static_cast<XInfo::XElementLinear*>(linearInfo.get())->m_arPointers;
    // Three pointers added give three described: unlike the circular gauge, the linear one starts
    // with none. Their order is kept, so the middle one is that on scale 1.
    ASSERT_EQ(pointers.GetSize(), 3);
    EXPECT_EQ(static_cast<XInfo::XGaugeData*>(pointers[1])->m_nScale, 1);
}

// A dashboard described, rebuilt in a second container and described again:
// the same text both times, and the same pixels on the screen.
TEST_F(VisualInfoGaugeBuildTest, ADescribedDashboardRebuildsAndDrawsTheSame)
{
    // The parent is widened so that both hosts fit side by side, from 0 to 460 and from 480 to
    // 940. A covered or clipped host could not be captured as it was drawn.
    Parent()->MoveWindow(CRect(0, 0, 960, 340));
    CVizoVisualContainerCtrl code;
    CVizoVisualContainerCtrl loaded;
    MakeHost(code, 5);
    MakeHost(loaded, 6);
    // MakeHost places each host at the same corner; the second is moved aside but keeps its size
    // of 460 by 300, as the pixel vectors are compared whole.
    loaded.MoveWindow(CRect(480, 0, 940, 300));
    CVizoVisualContainer* c = code.GetVisualContainer();

    auto* pCircular = new CVizoCircularGaugeImpl;
    pCircular->SetRect(CVizoRect(10, 10, 150, 150));
    pCircular->AddColoredRange(70, 100, Solid(220, 40, 40), CVizoBrush(), 0, 4, 8);
    pCircular->SetValue(62);
    pCircular->SetTextLabelFormat(L"%.0f");
    auto* pSub = new CVizoTextGaugeImpl(L"rpm", CVizoColor(0.2, 0.2, 0.6, 1.0));
    pCircular->AddSubGauge(pSub, 3, CVizoSize(40, 16));
    c->Add(pCircular);

    auto* pLinear = new CVizoLinearGaugeImpl;
    pLinear->SetRect(CVizoRect(170, 10, 440, 70));
    // The linear gauge has no pointer at first, so one is added before SetValue gives it a value.
    pLinear->AddPointer(CVizoLinearGaugePointer(Solid(30, 120, 200), Solid(0, 0, 0), 1, 0.6, 0, 0));
    pLinear->SetValue(35);
    pLinear->AddLevelBar(Solid(230, 230, 230), Solid(90, 90, 90), Solid(60, 170, 90), 0, 6, 0, 1);
    pLinear->SetLevelBarValue(48);
    c->Add(pLinear);

    auto* pNumeric = new CVizoNumericIndicatorImpl;
    pNumeric->SetRect(CVizoRect(170, 90, 330, 140));
    pNumeric->SetCells(5);
    pNumeric->SetValue(123.4, FALSE);
    c->Add(pNumeric);

    auto* pLamp = new CVizoColorIndicatorImpl;
    pLamp->SetRect(CVizoRect(350, 90, 390, 130));
    CVizoColorIndicatorColors lampColors;
    lampColors.m_brFill = Solid(250, 180, 0);
    pLamp->SetColors(lampColors);
    c->Add(pLamp);

    auto* pFrame = new CVizoStaticFrameImpl;
    // The frame's rectangle encloses those of the switch and the text added after it, so the
    // rebuilt container has to keep the order of adding.
    pFrame->SetRect(CVizoRect(160, 160, 440, 280));
    pFrame->SetFrameSize(3);
    pFrame->SetCornerRadius(8);
    pFrame->SetOutlineBrush(Solid(120, 0, 120));
    c->Add(pFrame);

    auto* pSwitch = new CVizoSwitchImpl;
    pSwitch->SetRect(CVizoRect(180, 180, 260, 210));
    pSwitch->SetOn(TRUE);
    c->Add(pSwitch);

    // The bracket and the ampersand make the text depend on being encoded once on writing and
    // decoded once on reading.
    auto* pText = new CVizoTextGaugeImpl(L"a<b & c", CVizoColor(0.0, 0.4, 0.0, 1.0));
    pText->SetRect(CVizoRect(280, 180, 420, 210));
    c->Add(pText);

    auto* pProgress = new CVizoCircularProgressIndicatorImpl;
    pProgress->SetRect(CVizoRect(20, 170, 120, 270));
    pProgress->SetValue(37, 0);
    c->Add(pProgress);

    // The text goes from the first container through the loader into a new description, from there
    // through the constructor into the second container, and is then collected again. Comparing
    // texts finds a lost property even if it draws nothing; comparing pixels finds one that is in
    // neither text.
    const CString document = DocumentOf(*c);
    CVizoVisualInfo info;
    CVizoVisualInfoLoader loader(info);
    ASSERT_TRUE(loader.LoadFromBuffer(document));
    CVizoVisualConstructor(info).Construct(*loaded.GetVisualContainer());
    const std::wstring again = W(DocumentOf(*loaded.GetVisualContainer()));
    const std::wstring first = W(document);
    // The form of std::mismatch with both ends stops at the end of the shorter text, so the
    // position is never past either. It serves the message alone, which shows up to 80 characters
    // from there.
    const size_t at = std::mismatch(first.begin(), first.end(), again.begin(), again.end()).first - first.begin();
    EXPECT_TRUE(again == first) << "first difference at " << at << ": "
                            << std::string(first.begin() + std::min(at, first.size()),
                                           first.begin() + std::min(at + 80, first.size())).c_str();
    const std::vector<std::uint32_t> drawn = Pixels(code);
    // The first pixel stands for the background. At least 10001 of the 138000 pixels must differ
    // from it, so two blank pictures cannot pass as equal.
    EXPECT_GT(std::count_if(drawn.begin(), drawn.end(), [&](std::uint32_t p) { return p != drawn[0]; }), 10000)
        << "the dashboard draws something";
    EXPECT_TRUE(drawn == Pixels(loaded)) << "the rebuilt dashboard draws differently";
}

} // namespace

namespace {

using namespace vxg;

TEST_F(VisualInfoGaugeBuildTest, ControlsAndChartsRebuildFromTheirDescriptions)
{
    CVizoVisualInfo doc;
    CVizoVisualConstructor constructor(doc);

    // Only the plot fill is described: every other brush keeps theme 3's.
    auto chartInfo = ReadGaugeElement(L"<ELEMENT_NAME>Chart</ELEMENT_NAME><THEME>3</THEME><COLORS><COLORS_PLOT>"
                                      L"<FILL_BRUSH><COLOR>1, 2, 3</COLOR></FILL_BRUSH></COLORS_PLOT></COLORS>");
    std::unique_ptr<CVizoBaseVisualObject> chart(constructor.CreateElement(*chartInfo, nullptr));
    auto* pChart = dynamic_cast<CVizoChartVisualObject*>(chart.get());
    ASSERT_NE(pChart, nullptr);
    // An untouched chart with the same theme supplies the expected brushes, so the test does not
    // repeat the theme's colours.
    CVizoChartVisualObject plain;
    plain.SetColors(3, FALSE);
    // A brush that the description lacks must leave the theme alone. If it were applied as an
    // empty brush, every index but PlotFill would fail.
    for (int i = 0; i < CVizoChartThemeColors::Count; ++i) {
        const CVizoBrush& expected =
            i == CVizoChartThemeColors::PlotFill ? Solid(1, 2, 3) : plain.GetColors().Brush(i);
        EXPECT_EQ(W(CVizoTagManager::FormatBrush(pChart->GetColors().Brush(i), TRUE)),
                  W(CVizoTagManager::FormatBrush(expected, TRUE)))
            << i;
    }

    // A class of another family, or none, leaves the default control class.
    for (const wchar_t* name : {L"CVizoKnob", L"NoSuchClass", L""}) {
        // The unusable class name must not spoil the rest: the text and the colour after it are
        // still checked for each of the three names.
        auto editInfo = ReadGaugeElement(CString(L"<ELEMENT_NAME>ControlEdit</ELEMENT_NAME><RTC_CONTROL_NAME>") + name +
                                         L"</RTC_CONTROL_NAME><TEXT_VALUE>a&lt;b</TEXT_VALUE>"
                                         L"<COLORS><TEXT_COLOR>255, 0, 0</TEXT_COLOR></COLORS>");
        std::unique_ptr<CVizoBaseVisualObject> edit(constructor.CreateElement(*editInfo, nullptr));
        auto* pEdit = dynamic_cast<CVizoEditVisualObject*>(edit.get());
        ASSERT_NE(pEdit, nullptr) << name;
        // Null means that no special window class is recorded and the control uses its default.
        EXPECT_EQ(pEdit->GetWindowClass(), nullptr) << name;
        EXPECT_EQ(W(pEdit->GetText()), L"a<b");
        EXPECT_EQ(pEdit->GetEditColors().clrText, RGB(255, 0, 0));
    }

    // Each kind collected, written, read, built and collected again.
    const CString texts[] = {
        L"<ELEMENT_NAME>ControlHost</ELEMENT_NAME><RECT>1, 2, 30, 40</RECT><COLORS><HIGHLIGHTED_COLOR>1, 2, 3"
        L"</HIGHLIGHTED_COLOR></COLORS><VISUAL_THEMES><VISUAL_THEME><TEXT_COLOR>4, 5, 6</TEXT_COLOR></VISUAL_THEME>"
        L"</VISUAL_THEMES>",
        L"<ELEMENT_NAME>ControlEdit</ELEMENT_NAME><COLORS><BORDER_COLOR>9, 9, 9</BORDER_COLOR></COLORS>"
        L"<TEXT_VALUE>x</TEXT_VALUE><VISUAL_THEMES><VISUAL_THEME></VISUAL_THEME></VISUAL_THEMES>",
        L"<ELEMENT_NAME>ControlGrid</ELEMENT_NAME><COLORS><HORZLINE_COLOR>7, 7, 7</HORZLINE_COLOR><COLORS_SEL>"
        L"<BACKGROUND_COLOR>0, 0, 128</BACKGROUND_COLOR></COLORS_SEL></COLORS><SCROLLBARS><COLORS><BUTTON_COLOR>3, 3, 3"
        L"</BUTTON_COLOR></COLORS></SCROLLBARS><VISUAL_THEMES><VISUAL_THEME><SCROLLBAR_COLORS><3D_EFFECT>TRUE"
        L"</3D_EFFECT></SCROLLBAR_COLORS></VISUAL_THEME></VISUAL_THEMES>",
        L"<ELEMENT_NAME>Chart</ELEMENT_NAME><CATEGORY>2</CATEGORY><THEME>5</THEME><VISUAL_THEMES><VISUAL_THEME>"
        L"<COLORS_LEGEND><FILL_BRUSH><COLOR>8, 8, 8</COLOR></FILL_BRUSH></COLORS_LEGEND></VISUAL_THEME>"
        L"</VISUAL_THEMES>",
    };
    for (const CString& text : texts) {
        SCOPED_TRACE(W(text));
        // The hand-written text is read and written once before the comparison. That gives the
        // writer's own order and form, which a second description can match exactly; the raw text
        // need not. What is compared is therefore the way through building and collecting.
        auto info = ReadGaugeElement(text);
        CString first;
        info->ToTag(first);
        // CreateElement serves controls and charts as well as gauges, so the result is held by the
        // common base class.
        std::unique_ptr<CVizoBaseVisualObject> object(constructor.CreateElement(*info, nullptr));
        ASSERT_NE(object, nullptr);
        CVizoVisualCollector collector(doc, CVizoVisualCollector::CollectAll);
        std::unique_ptr<XInfo::XElement> again(collector.CollectElement(*object));
        ASSERT_NE(again, nullptr);
        CString second;
        again->ToTag(second);
        EXPECT_EQ(W(second), W(first));
    }
}

} // namespace

namespace {

using namespace vxg;

// Every number a gauge description carries, set to each hostile value, is
// built and drawn: the gauges' own checks stand behind the text.
TEST_F(VisualInfoGaugeBuildTest, HostileNumbersBuildAndDrawWithoutHarm)
{
    Parent()->MoveWindow(CRect(0, 0, 500, 340));
    CVizoVisualContainerCtrl host;
    MakeHost(host, 5);
    // The list mixes values that are not finite, doubles near the upper limit, a whole number too
    // large for 32 bits, a negative one and a very small one. Each reaches fields that are doubles
    // and fields that are counts or sizes.
    const wchar_t* numbers[] = {L"nan", L"inf", L"-inf", L"1e308", L"-1e308", L"1099511627776", L"-1", L"1e-9"};
    // The same tags go to all the kinds; one that a kind does not use must simply be passed over.
    const wchar_t* tags[] = {L"FRAME_SIZE", L"CAP_SIZE", L"START", L"FINISH", L"STEP", L"START_ANGLE", L"FINISH_ANGLE",
                             L"DATA_VALUE", L"SIZE", L"WIDTH", L"OFFSET_FRAME", L"MAJOR_TICKMARK_STEP",
                             L"MINOR_TICKMARK_SIZE", L"MAJOR_TICKMARK_SIZE", L"LEVEL_VALUE", L"START_VALUE",
                             L"FINISH_VALUE", L"START_WIDTH", L"FINISH_WIDTH", L"CELLS", L"DECIMALS",
                             L"SEPARATOR_WIDTH", L"OPACITY", L"RADIUS", L"DRAW_FLAGS", L"ANIMATION_TIME",
                             L"OFFSET_CENTER", L"TRAILING_SIGN_RATIO"};
    const wchar_t* kinds[] = {L"CircularGauge", L"Knob", L"AnalogClock", L"CircularProgressIndicator", L"LinearGauge",
                              L"NumericIndicator", L"ColorIndicator", L"TextIndicator", L"Switch", L"Frame"};
    CVizoVisualInfo doc;
    CVizoVisualConstructor constructor(doc);
    for (const wchar_t* number : numbers) {
        // One string holds all the tags with the same number, such as <CELLS>-1</CELLS>, and is
        // put into each place that can carry numbers.
        CString values;
        for (const wchar_t* tag : tags)
            values += CString(L"<") + tag + L">" + number + L"</" + tag + L">";
        // There are two scales and a pointer of each of the three data names, so circular gauges,
        // knobs and linear gauges all find one of their own class.
        const CString parts = L"<SCALES><SCALE>" + values + L"</SCALE><SCALE>" + values + L"</SCALE></SCALES>"
                              L"<POINTERS><POINTER><DATA_NAME>PointerCircular</DATA_NAME>" + values +
                              L"</POINTER><POINTER><DATA_NAME>PointerKnob</DATA_NAME>" + values +
                              L"</POINTER><POINTER><DATA_NAME>PointerLinear</DATA_NAME>" + values +
                              L"</POINTER></POINTERS><RANGES><RANGE>" + values + L"</RANGE></RANGES><LEVELBARS><LEVELBAR>" +
                              values + L"</LEVELBAR></LEVELBARS>";
        CVizoVisualContainer* c = host.GetVisualContainer();
        // The gauges of the previous number are removed, so that the count and the drawing below
        // concern the present number alone.
        c->RemoveAll();
        int x = 0;
        for (const wchar_t* kind : kinds) {
            // Each rectangle is 90 wide and starts 45 after the last, so neighbours overlap; the
            // last one, from 405 to 495, reaches past the host's 460. The values stand once more
            // at the top level, for tags that belong to the gauge itself.
            auto info = ReadGaugeElement(CString(L"<ELEMENT_NAME>") + kind + L"</ELEMENT_NAME><RECT>" +
                                         CString(std::to_wstring(x).c_str()) + L", 0, " +
                                         CString(std::to_wstring(x + 90).c_str()) + L", 90</RECT>" + parts + values);
            ASSERT_NE(info, nullptr);
            CVizoBaseVisualObject* pObject = constructor.CreateElement(*info, c);
            ASSERT_NE(pObject, nullptr) << W(kind);
            c->Add(pObject);
            x += 45;
        }
        // Drawing is part of the test, as a bad number may do harm only when ticks, arcs or digits
        // are laid out. No pixels are compared; getting through is the result.
        host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PlatformPumpMessages();
        // The 10 is the number of entries in kinds and has to change with that list.
        EXPECT_EQ(c->GetCount(), 10) << W(number);
    }
}

} // namespace
