// A signal lamp: an ellipse or rectangle in a state colour, lighter while
// flashing, on the static element's background and border.
#pragma once

#include "VizoColorIndicatorColors.h"
#include "VizoStaticGaugeImpl.h"

#include <vector>

class CVizoColorIndicatorImpl : public CVizoStaticGaugeImpl {
    DECLARE_DYNCREATE(CVizoColorIndicatorImpl)
    // The visual descriptions copy the theme lists in and out whole.
    friend class CVizoVisualConstructor;
    friend class CVizoVisualCollector;
public:
    enum { StyleEllipse = 0, StyleRectangle = 1 };

    explicit CVizoColorIndicatorImpl(CVizoVisualContainer* pContainer = nullptr, BOOL bScaleDefaultSizeByDPI = FALSE);

    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override;
    void SetColorThemeCount(int nCount) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    CVizoSize GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd* pWndOwner) override;
    void SetOpacity(double dblOpacity, BOOL bRedraw = FALSE) override;

    // Sets the lamp colours and derives the lighter ones.
    void SetColors(const CVizoColorIndicatorColors& colors);
    const CVizoColorIndicatorColors& GetColors() const { return m_Colors; }
    const CVizoColorIndicatorColors& GetLightColors() const { return m_ColorsLight; }
    // The lamp within the element's rectangle: the centred square unless stretched.
    CVizoRect GetLampRect(const CVizoRect& rect) const;
    // After assigning m_Colors directly.
    void UpdateLightColors();

    CVizoColorIndicatorColors m_Colors;
    int m_Style = StyleEllipse;
    BOOL m_bStretched = FALSE;

protected:
    CVizoColorIndicatorColors m_ColorsLight;
    BOOL m_bScaleDefaultSizeByDPI = FALSE;
    std::vector<CVizoColorIndicatorColors> m_arOwnThemes;
};
