// The base of the gauges: a visual object that tells its owner when it is
// clicked, with a tooltip and an index of the pointer being dragged.
#pragma once

#include "VizoBaseVisualObject.h"

class CVizoGaugeImpl : public CVizoBaseVisualObject {
    DECLARE_DYNAMIC(CVizoGaugeImpl)
public:
    explicit CVizoGaugeImpl(CVizoVisualContainer* pContainer = nullptr) : CVizoBaseVisualObject(pContainer) {}

    // Accessibility events, then "DOVO_ON_GAUGE_CLICK" (id, x | y << 16)
    // posted to the owner window and to its owner (or parent).
    virtual void FireValueChangedEvent(const CVizoPoint& pt);
    virtual CVizoSize GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd* pWndOwner) = 0;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override { return FALSE; }
    BOOL IsCaptured() const override { return m_bIsInteractive && m_nDragIndex != -1; }
    HRESULT get_accSelection(VARIANT* pvarChildren) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;

    // The value with a printf-style format taking one floating value; any
    // other format (outside text) falls back to "%f" rather than reading
    // arguments that are not there.
    static void FormatLabel(CString& strOut, const CString& strFormat, double dblValue);
    static BOOL IsValueFormat(const CString& strFormat);

    const CString& GetToolTip() const { return m_strToolTip; }
    const CString& GetToolTipDescription() const { return m_strDescription; }
    void SetToolTip(const CString& strToolTip, const CString& strDescription = CString())
    {
        m_strToolTip = strToolTip;
        m_strDescription = strDescription;
    }
    int GetDragIndex() const { return m_nDragIndex; }

protected:
    CString m_strToolTip;
    CString m_strDescription;
    int m_nDragIndex = -1;
};
