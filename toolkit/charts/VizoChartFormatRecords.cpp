// Reset, copy and scale of the chart's format records.
#include "VizoChartFormatDataTable.h"
#include "VizoChartFormatSelection.h"
#include "VizoChartFormatSeries.h"
#include "VizoGlobalUtils.h"
#include "VizoStaticNames.h"

namespace {
// Shared by every chart and never switched off.
constexpr BOOL kScaleChartFonts = TRUE;
}

// Resets, copies and scales the records that describe how chart elements look. A label runs the
// area's step first and then treats its own text fields, while a series or data table passes the
// call on to the records it holds. Scaling stores the ratio beside the sizes instead of
// multiplying it into them; text is the exception, as its format is scaled directly. Copies do
// nothing when source and target are the same object, and some of them keep the target's value
// where the source holds a special one.
void VIZOChartFormatArea::Reset()
{
    m_sizeScaleRatio = CVizoSize(1.0, 1.0);
    m_sizePadding = CVizoSize(3.0, 3.0);
    for (int i = 0; i < BrushCount; i++) GetBrush(i).Clear();
    for (int i = 0; i < StrokeCount; i++) GetStroke(i).Reset();
    m_shadow = VIZOChartShadowSettings();
}

// Gives the named brushes and the extra array one numbering, so Reset and CopyFrom can loop over
// them all. Index 4 is the first extra brush; there is no range check, so i must stay within 0 to
// BrushCount - 1.
CVizoBrush& VIZOChartFormatArea::GetBrush(int i)
{
    switch (i) {
    case 0: return m_brFill;
    case 1: return m_brFillDark;
    case 2: return m_brFillLight;
    case 3: return m_brFillDarker;
    default: return m_arExtraBrushes[i - 4];
    }
}

void VIZOChartFormatArea::CopyFrom(const VIZOChartFormatArea& src)
{
    if (&src == this) return;
    // GetBrush and GetStroke are called on a non-const object, hence the cast; the source is only
    // read through it.
    auto& s = const_cast<VIZOChartFormatArea&>(src);
    for (int i = 0; i < BrushCount; i++) GetBrush(i).CopyFrom(s.GetBrush(i));
    for (int i = 0; i < StrokeCount; i++) GetStroke(i).CopyFrom(s.GetStroke(i));
    m_shadow = src.m_shadow;
    m_sizePadding = src.m_sizePadding;
    m_sizeScaleRatio = src.m_sizeScaleRatio;
}

void VIZOChartFormatArea::SetScaleRatio(const CVizoSize& ratio, int)
{
    m_sizeScaleRatio = ratio;
    // The outline works out its drawn width from its own ratio, so it needs the new one as well.
    m_outline.m_sizeScaleRatio = ratio;
}

void VIZOChartFormatLabel::ResetLabel()
{
    m_brText.Clear();
    m_brFill.Clear();
    // 8 is two thirds of 12, the same proportion SetThumbnailMode uses, so a label reset in
    // thumbnail mode gets the reduced size.
    float size = m_bThumbnailMode ? 8.0f : 12.0f;
    if (kScaleChartFonts) size = CVizoGlobalUtils::ScaleFloatByDPI(size);
    m_textFormat.Create(CVizoStaticNames::Charts::FontCalibri, size, 400, CVizoTextFormat::StyleNormal, nullptr);
    m_textFormat.SetTextAlignment(CVizoTextFormat::AlignCenter);
    m_textFormat.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
}

void VIZOChartFormatLabel::CopyLabel(const VIZOChartFormatLabel& src)
{
    if (&src == this) return;
    m_textFormat.CopyFrom(src.m_textFormat);
    m_brText.CopyFrom(src.m_brText);
    m_bThumbnailMode = src.m_bThumbnailMode;
    m_fNormalFontSize = src.m_fNormalFontSize;
    m_dblWrapWidth = src.m_dblWrapWidth;
}

void VIZOChartFormatLabel::SetScaleRatio(const CVizoSize& ratio, int nFlag)
{
    VIZOChartFormatArea::SetScaleRatio(ratio, nFlag);
    // Text follows the vertical factor alone: with a ratio of 2 by 3 it is scaled by 3.
    m_textFormat.Scale(static_cast<float>(ratio.cy));
}

void VIZOChartFormatLabel::SetThumbnailMode(BOOL bThumbnail)
{
    // The negations compare truth values, so any two non-zero BOOLs count as equal. Without this
    // test a second switch to thumbnail would save the reduced size as the normal one.
    if (!bThumbnail == !m_bThumbnailMode) return;
    m_bThumbnailMode = bThumbnail;
    if (bThumbnail) {
        m_fNormalFontSize = m_textFormat.GetFontSize();
        m_textFormat.SetFontSize(m_fNormalFontSize * 2.0f / 3.0f);
    } else {
        m_textFormat.SetFontSize(m_fNormalFontSize);
        m_fNormalFontSize = 0;
    }
}

void VIZOChartDataLabelSettings::Reset()
{
    m_bShow = FALSE;
    m_nPosition = 0;
    m_dblAngle = 45;
    m_nContent = 0;
    m_dblDistance = 15;
    m_bShowLegendKey = FALSE;
    m_nLegendKeySpacing = 3;
    m_bDrawConnector = TRUE;
    m_bUnderlineText = FALSE;
    m_bDrawBox = TRUE;
    m_bWrapText = FALSE;
    m_dblWrapAspectRatio = 6.0;
    m_dblWrapWidthDivisor = 1.2;
    m_strSeparator = L", ";
    m_bNoLabelClip = FALSE;
}

void VIZOChartFormatDataLabel::ResetBox()
{
    m_sizePadding = CVizoSize(3.0, 1.0);
    m_brFill.Clear();
    m_outline.Reset();
    m_outline.m_dblWidth = 1.0;
}

void VIZOChartFormatDataLabel::CopySettings(const VIZOChartFormatDataLabel& src)
{
    if (&src == this) return;
    // An angle of -1 or a content of 0 in the source means "keep what the target has". Both are
    // saved first because the assignment below overwrites them: a target at 30 degrees stays at 30
    // when the source says -1.
    const double angle = m_settings.m_dblAngle;
    const int content = m_settings.m_nContent;
    m_settings = src.m_settings;
    if (src.m_settings.m_dblAngle == -1) m_settings.m_dblAngle = angle;
    if (src.m_settings.m_nContent == 0) m_settings.m_nContent = content;
}

void VIZOChartFormatDataLabel::SetScaleRatio(const CVizoSize& ratio, int nFlag)
{
    VIZOChartFormatLabel::SetScaleRatio(ratio, nFlag);
    m_settings.m_sizeScaleRatio = ratio;
}

void VIZOChartFormatSeries::Reset()
{
    // The marker's own settings are not part of its area.
    m_markerFormat.VIZOChartFormatArea::Reset();
    m_elementFormat.Reset();
    m_dataLabelFormat.VIZOChartFormatLabel::Reset();
    m_dataLabelFormat.m_settings.Reset();
    // The label reset has just set the padding to 3 by 3 through the area; data labels take a
    // flatter box, so this must come after it.
    m_dataLabelFormat.m_sizePadding = CVizoSize(3.0, 1.0);
    m_dataLabelFormat.m_brFill.Clear();
    m_dataLabelFormat.m_outline.Reset();
    m_nValueTextContent = 0;
    m_strValueSeparator = L", ";
    m_legendLabelFormat.Reset();
    m_nCurveType = -1;
    m_nLegendContent = 1;
    m_dbl3DLineWidth = 1.0;
    m_dblFillOpacity = -1.0;
}

void VIZOChartFormatSeries::CopyFrom(const VIZOChartFormatSeries& src)
{
    if (&src == this) return;
    m_markerFormat.VIZOChartFormatArea::CopyFrom(src.m_markerFormat);
    m_markerFormat.m_nShape = src.m_markerFormat.m_nShape;
    m_markerFormat.m_bShow = src.m_markerFormat.m_bShow;
    m_markerFormat.m_nSize = src.m_markerFormat.m_nSize;
    m_elementFormat.CopyFrom(src.m_elementFormat);
    m_dataLabelFormat.CopyFrom(src.m_dataLabelFormat);
    // Zero in the source leaves the target's content choice standing, unlike the other fields
    // here, which are overwritten.
    if (src.m_nValueTextContent != 0) m_nValueTextContent = src.m_nValueTextContent;
    m_strValueSeparator = src.m_strValueSeparator;
    m_strValueFormat = src.m_strValueFormat;
    m_sizeScaleRatio = src.m_sizeScaleRatio;
    m_shadow = src.m_shadow;
    m_legendLabelFormat.CopyFrom(src.m_legendLabelFormat);
    m_nCurveType = src.m_nCurveType;
    m_nLegendContent = src.m_nLegendContent;
    m_dbl3DLineWidth = src.m_dbl3DLineWidth;
    m_dblFillOpacity = src.m_dblFillOpacity;
}

void VIZOChartFormatSeries::SetScaleRatio(const CVizoSize& ratio, int nFlag)
{
    m_markerFormat.SetScaleRatio(ratio, nFlag);
    m_elementFormat.SetScaleRatio(ratio, nFlag);
    m_legendLabelFormat.SetScaleRatio(ratio, nFlag);
    m_dataLabelFormat.SetScaleRatio(ratio, nFlag);
    m_sizeScaleRatio = ratio;
}

void VIZOChartFormatDataTable::Reset()
{
    m_brFill.Clear();
    m_outline.Reset();
    m_vertLines.Reset();
    m_horzLines.Reset();
    m_labelFormat.Reset();
    m_bInterlaced = FALSE;
    m_bShowHorzLines = m_bShowVertLines = m_bShowOutline = TRUE;
    m_bShowLegendKeys = FALSE;
    m_bCustomInterlaceBrush = FALSE;
    m_bFitValuePrecision = TRUE;
    m_sizePadding = CVizoSize(3.0, 2.0);
}

void VIZOChartFormatDataTable::SetScaleRatio(const CVizoSize& ratio, int nFlag)
{
    m_outline.m_sizeScaleRatio = ratio;
    m_vertLines.m_sizeScaleRatio = ratio;
    m_horzLines.m_sizeScaleRatio = ratio;
    m_labelFormat.SetScaleRatio(ratio, nFlag);
    m_sizeScaleRatio = ratio;
}
