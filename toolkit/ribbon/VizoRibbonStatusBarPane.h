// A cell of a ribbon-style status bar: text or an icon, sized for a
// reserved sample text rather than its current one, aligned left, right or
// centred, optionally static (plain text, no focus, never hot) and able to
// show a frame of an animation strip. Always one row high.
#pragma once

#include "VizoRibbonButton.h"
#include "VizoToolBarImages.h"

#include "String.h"

class CVizoRibbonStatusBarPane : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonStatusBarPane)
public:
    CVizoRibbonStatusBarPane();
    CVizoRibbonStatusBarPane(UINT nCmdID, LPCTSTR lpszText, BOOL bIsStatic = FALSE, HICON hIcon = nullptr,
                             LPCTSTR lpszAlmostLargeText = nullptr, BOOL bAlphaBlendIcon = FALSE);
    ~CVizoRibbonStatusBarPane() override;

    // ---- overrides, in slot order ----
    CString GetToolTipText() const override;
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL HasLargeMode() const override { return FALSE; }
    BOOL HasIntermediateMode() const override { return TRUE; }
    BOOL HasCompactMode() const override { return FALSE; }
    BOOL IsTabStop() const override { return !m_bIsStatic; }
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    void OnCalcTextSize(CDC* pDC) override;
    BOOL CanBeStretchedVertically() const override { return TRUE; }
    void OnRTLChanged(BOOL bIsRTL) override;
    int DoDrawText(CDC* pDC, const CString& strText, CRect rectText, UINT uiDTFlags,
                   COLORREF clrText = static_cast<COLORREF>(-1)) override;
    BOOL HasToolTipImage() const override { return m_AnimImages.GetCount() == 0; }
    COLORREF OnFillBackground(CDC* pDC) override;
    void OnDrawBorder(CDC* pDC) override {}
    int GetImageTextGap() const override { return m_szMargin.cx / 2; }
    void SetMargin(const CSize& sizeMargin) override;

    // ---- its own ----
    virtual void OnAnimationFinished() {}

    void SetAlmostLargeText(LPCTSTR lpszText);
    const CString& GetAlmostLargeText() const { return m_strAlmostLargeText; }
    BOOL IsStatic() const { return m_bIsStatic; }
    void SetTextAlign(int nAlign) { m_nTextAlign = nAlign; }
    int GetTextAlign() const { return m_nTextAlign; }
    BOOL IsTextTruncated() const { return m_bIsTextTruncated; }

    // Animation: the frames come from `images`; a timer of `nFrameDelay`
    // ms advances the frame, wrapping, for `nDuration` ms (-1: until
    // stopped). FALSE without frames or a window to time.
    BOOL SetAnimationList(CVizoToolBarImages& images);
    BOOL StartAnimation(UINT nFrameDelay = 500, UINT nDuration = static_cast<UINT>(-1));
    void StopAnimation();
    BOOL IsAnimating() const { return m_nAnimTimerID != 0; }
    int GetAnimationFrame() const { return m_nAnimationIndex; }
    // Moves to the next frame (the timer's work; tests call it directly).
    void StepAnimation();
    // The pane a running timer belongs to, or null.
    static CVizoRibbonStatusBarPane* FromTimer(UINT_PTR nTimerID);

    BOOL m_bIsStatic = TRUE;
    CString m_strAlmostLargeText;
    int m_nTextAlign = 0; // TA_LEFT 0, TA_RIGHT 2, TA_CENTER 6
    BOOL m_bIsTextTruncated = FALSE;
    CVizoToolBarImages m_AnimImages;
    CVizoToolBarImages m_AnimImagesWhite;
    UINT_PTR m_nAnimTimerID = 0;
    int m_nAnimationIndex = -1;
    DWORD m_dwAnimationStart = 0;
    UINT m_nAnimationDuration = static_cast<UINT>(-1);

protected:
    void InitPane();
};
