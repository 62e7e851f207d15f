// A twelve-hour clock face on the circular gauge whose hands show the local
// time: a one-second thread timer, started at the first draw, moves them.
// A numeric indicator among the sub-gauges may serve as the date window.
#pragma once

#include "VizoCircularGaugeImpl.h"
#include "VizoNumericIndicatorImpl.h"

class CVizoAnalogClock : public CVizoCircularGaugeImpl {
    DECLARE_DYNCREATE(CVizoAnalogClock)
public:
    explicit CVizoAnalogClock(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoAnalogClock() override;

    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;

    // Reads the local time, sets the hands and the date window.
    virtual void UpdateTime(BOOL bRedraw);
    void EnableSecondHand(BOOL bEnable);
    BOOL IsSecondHandEnabled() const { return m_bSecondHand; }
    // The second hand's index now, -1 when it is hidden.
    int GetSecondHandIndex() const;
    // Forgets the date window with the sub-gauge that was it.
    void RemoveAllSubGauges();

    static void CALLBACK AnalogClockTimerProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
    // The clock that owns a timer, for tests and the timer procedure.
    static CVizoAnalogClock* FindClock(UINT_PTR idTimer);

    UINT_PTR m_nTimerID = 0;
    BOOL m_bSecondHand = TRUE;
    // Not owned: one of the sub-gauges, which own it.
    CVizoNumericIndicatorImpl* m_pDateIndicator = nullptr;

private:
    int AddSecondHand();
    CVizoNumericIndicatorImpl* DateIndicator();
    // The second hand by identity: pointers added after it do not move it.
    const CVizoVisualDataObject* m_pSecondHand = nullptr;
};
