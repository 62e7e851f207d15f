// A text part of a diagram item: the string, its brush and format, and the
// size the shapes measured for it.
#pragma once

#include "VizoBrush.h"
#include "VizoGraphicsResource.h"
#include "VizoSize.h"
#include "VizoTextFormat.h"
#include "VizoVisualDataObject.h"

class CVizoGraphicsManager;
class CVizoRect;
class CVizoDiagramVisualObject;

class CVizoDiagramTextDataObject : public CVizoVisualDataObject {
public:
    CVizoDiagramTextDataObject() : CVizoDiagramTextDataObject(CString(), CVizoColor(0, 0, 0, 1.0)) {}
    CVizoDiagramTextDataObject(const CString& strText, const CVizoBrush& brush);
    CVizoDiagramTextDataObject(const CString& strText, const CVizoColor& color);
    CVizoDiagramTextDataObject(const CVizoDiagramTextDataObject& src);

    CVizoVisualDataObject* CreateCopy() const override { return new CVizoDiagramTextDataObject(*this); }
    virtual void CopyFrom(const CVizoDiagramTextDataObject& src);
    virtual CVizoSize GetTextSize(CVizoGraphicsManager* pGM, CVizoDiagramVisualObject* pOwner);
    virtual void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rect, DWORD dwFlags);
    virtual CString GetText() const { return m_strText; }
    virtual BOOL SetText(const CString& strText)
    {
        m_strText = strText;
        return TRUE;
    }
    virtual BOOL ValidateText(const CString& strText) { return TRUE; }

    void SetTextValue(const CString& strText, BOOL bRedraw = FALSE);
    void SetTextAndBrush(const CString& strText, const CVizoBrush& brush, BOOL bRedraw = FALSE);
    void SetTextAndBrush(const CString& strText, const CVizoColor& color, BOOL bRedraw = FALSE);
    void SetTextFormat(const CVizoTextFormat& format);
    const CVizoTextFormat& GetTextFormat() const { return m_TextFormat; }
    const CVizoBrush& GetTextBrush() const { return m_brText; }
    void SetTextSize(const CVizoSize& size) { m_szText = size; }
    const CVizoSize& GetStoredTextSize() const { return m_szText; }
    void EnsureDefaultFont();
    void SetDefaultTextFormat();
    void ScaleFont(double dblRatio);

protected:
    // The manager's measurement, kept while nothing it depends on changes:
    // a diagram repaints its texts unchanged far more often than it edits them.
    CVizoSize Measure(CVizoGraphicsManager* pGM, const CVizoTextFormat& format, double dblMaxWidth);
    struct MeasureKey {
        const CVizoGraphicsManager* pGM = nullptr;
        int nKind = -1;
        double dblDPIScale = 0;
        CString strText, strFamily;
        float fSize = 0;
        int nWeight = 0, nStyle = 0;
        BOOL bWrap = FALSE;
        double dblMaxWidth = -1;
        bool operator==(const MeasureKey&) const = default;
    };
    struct MeasureEntry {
        MeasureKey key;
        CVizoSize size;
    };
    MeasureEntry m_Measured[2];
    int m_nNextMeasure = 0;
    // Registered with the manager that measured: it loses its owner when that
    // manager goes, so a new manager at the same address measures afresh.
    CVizoGraphicsResource m_MeasuredBy;
    // The format as drawn (clipping on), kept with its native object; made
    // again when the text format changes.
    CVizoTextFormat m_DrawFormat;
    BOOL m_bDrawFormatStale = TRUE;

    CString m_strText;
    CVizoBrush m_brText;
    CVizoTextFormat m_TextFormat;
    CVizoSize m_szText;
};
