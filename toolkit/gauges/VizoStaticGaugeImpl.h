// The base of the static gauge elements (frames, indicators, the switch):
// drawn on one layer, clicked with the left button, with a colour-theme
// list that follows the container's.
#pragma once

#include "VizoGaugeImpl.h"

class CVizoStaticGaugeImpl : public CVizoGaugeImpl {
    DECLARE_DYNAMIC(CVizoStaticGaugeImpl)
public:
    explicit CVizoStaticGaugeImpl(CVizoVisualContainer* pContainer = nullptr) : CVizoGaugeImpl(pContainer) {}
    ~CVizoStaticGaugeImpl() override = default;

    void CopyFrom(const CVizoBaseVisualObject& src) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    void OnCancelMode() override { m_bIsPressed = FALSE; }
    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override {}
    void SetColorThemeCount(int nCount) override;
    CVizoSize GetDefaultSize(CVizoGraphicsManager*, const CWnd*) override { return CVizoSize(0, 0); }

    // OnDraw of an element draws only when the draw flags share a bit with it.
    DWORD GetDrawLayer() const { return m_dwDrawLayer; }
    void SetDrawLayer(DWORD dwLayer) { m_dwDrawLayer = dwLayer; }
    BOOL IsOnDrawLayer(DWORD dwFlags) const { return (dwFlags & m_dwDrawLayer) != 0; }
    BOOL IsPressed() const { return m_bIsPressed; }
    int GetColorThemeCount() const { return m_nColorThemes; }

protected:
    DWORD m_dwDrawLayer = 1;
    BOOL m_bIsPressed = FALSE;
    int m_nColorThemes = 0;
};
