// A visual object that places a real child window at its rectangle in the
// host window: shown and kept aligned in normal use, hidden in edit mode
// where a snapshot of it is drawn instead, so it can be moved and sized.
#pragma once

#include "VizoBaseVisualObject.h"
#include "VizoImage.h"
#include "VizoTextFormat.h"

#include <vector>

// Five colours a derived class gives a meaning; -1 is the default.
struct CVizoWndHostColors {
    COLORREF clr[5] = {static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1),
                       static_cast<COLORREF>(-1), static_cast<COLORREF>(-1)};
};

class CVizoWndHostVisualObject : public CVizoBaseVisualObject {
    DECLARE_DYNAMIC(CVizoWndHostVisualObject)
    // The visual descriptions copy the theme lists in and out whole.
    friend class CVizoVisualConstructor;
    friend class CVizoVisualCollector;
public:
    explicit CVizoWndHostVisualObject(CVizoVisualContainer* pContainer = nullptr, CRuntimeClass* pWndClass = nullptr);
    ~CVizoWndHostVisualObject() override;

    // Made on first call once the owner window exists.
    CWnd* GetHostedWindow();
    CWnd* GetExistingWindow() const { return m_pWnd; }
    void SetTextFormat(const CVizoTextFormat& format, BOOL bRedraw = FALSE);
    const CVizoTextFormat& GetTextFormat() const { return m_textFormat; }
    CRuntimeClass* GetWindowClass() const { return m_pWndClass; }
    const CVizoWndHostColors& GetColors() const { return m_Colors; }
    void SetColors(const CVizoWndHostColors& colors, BOOL bRedraw = FALSE);
    int GetColorThemeCount() const { return static_cast<int>(m_arColorThemes.size()); }
    BOOL HasSnapshot() const { return m_hSnapshot != nullptr; }

    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    void SetDirty(BOOL bDirty = TRUE, BOOL bRedraw = FALSE) override;
    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override;
    void SetColorThemeCount(int nCount) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void SetScrollOffset(const CVizoPoint& pt) override;
    void OnAfterSetRect(const CVizoRect& rectOld) override;
    void OnRepositionHook(CVizoVisualContainer* pContainer) override;

    virtual CWnd* CreateHostedWindow(const CRect& rect, UINT nID, CWnd* pParent);
    virtual void RepositionWindow();

    // A 32-bit picture of a window as it paints itself, shown or hidden
    // (opaque; the caller deletes it); null when none can be made.
    static HBITMAP CaptureWindow(CWnd* pWnd);

protected:
    // The colour themes follow one set of rules whatever the colour record.
    template <class T> BOOL SetTheme(std::vector<T>& themes, T& current, int nTheme);
    template <class T> int AddTheme(std::vector<T>& themes, const T& current, int nCopyFrom);
    template <class T> BOOL RemoveTheme(std::vector<T>& themes, int nTheme);
    template <class T> void SaveTheme(std::vector<T>& themes, const T& current);
    template <class T> void SetThemeCount(std::vector<T>& themes, const T& current, int nCount);
    // Applies the current colours to the window.
    virtual void ApplyColors();
    void DestroySnapshot();
    BOOL TakeSnapshot();
    BOOL IsContainerPrinting() const;

    HBITMAP m_hSnapshot = nullptr;
    CVizoTextFormat m_textFormat;
    CWnd* m_pWnd = nullptr;
    HFONT m_hFont = nullptr;
    CRuntimeClass* m_pWndClass = nullptr;
    CVizoWndHostColors m_Colors;
    std::vector<CVizoWndHostColors> m_arColorThemes;
};

template <class T> BOOL CVizoWndHostVisualObject::SetTheme(std::vector<T>& themes, T& current, int nTheme)
{
    if (nTheme < 0 || nTheme >= static_cast<int>(themes.size()))
        return FALSE;
    if (nTheme != m_nColorTheme) {
        if (IsEditMode() && m_nColorTheme >= 0 && m_nColorTheme < static_cast<int>(themes.size()))
            themes[static_cast<size_t>(m_nColorTheme)] = current;
        current = themes[static_cast<size_t>(nTheme)];
        m_nColorTheme = nTheme;
        ApplyColors();
    }
    return TRUE;
}

template <class T> int CVizoWndHostVisualObject::AddTheme(std::vector<T>& themes, const T& current, int nCopyFrom)
{
    if (themes.empty())
        themes.push_back(current);
    if (nCopyFrom < 0 || nCopyFrom >= static_cast<int>(themes.size()))
        nCopyFrom = 0;
    const T copy = themes[static_cast<size_t>(nCopyFrom)];
    themes.push_back(copy);
    return static_cast<int>(themes.size()) - 1;
}

template <class T> BOOL CVizoWndHostVisualObject::RemoveTheme(std::vector<T>& themes, int nTheme)
{
    if (nTheme < 0 || nTheme >= static_cast<int>(themes.size()) || nTheme == m_nColorTheme)
        return FALSE;
    if (m_nColorTheme > nTheme)
        --m_nColorTheme;
    themes.erase(themes.begin() + nTheme);
    return TRUE;
}

template <class T> void CVizoWndHostVisualObject::SaveTheme(std::vector<T>& themes, const T& current)
{
    if (m_nColorTheme >= 0 && m_nColorTheme < static_cast<int>(themes.size()))
        themes[static_cast<size_t>(m_nColorTheme)] = current;
}

template <class T> void CVizoWndHostVisualObject::SetThemeCount(std::vector<T>& themes, const T& current, int nCount)
{
    if (nCount <= 0 || nCount == static_cast<int>(themes.size()))
        return;
    themes.resize(static_cast<size_t>(nCount), current);
}
