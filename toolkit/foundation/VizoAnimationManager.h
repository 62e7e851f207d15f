// Animates one value from a start to an end over a duration and reports each
// new value through virtual calls. Uses the system animation service when it
// is registered; otherwise (and for kind 0) steps the value itself on a
// 75 ms thread timer. A second mode toggles between 0 and 1 periodically.
#pragma once

#include "Unknown.h"
#include "WinTypes.h"

struct IUIAnimationManager;
struct IUIAnimationTransitionLibrary;
struct IUIAnimationTimer;
struct IUIAnimationVariable;
class IVizoAnimationTimerEventHandler;

// Optional shaping of the service's transitions; all four are given together.
struct VIZO_ANIMATION_TRANSITION_PARAMS {
    double dblAccelerationRatio = 0.3;
    double dblDecelerationRatio = 0.7;
    double dblFinalVelocity = 0.0; // 0: computed from distance and duration
    double dblAcceleration = 0.0;  // 0: computed
};

class CVizoAnimationManager {
public:
    enum TransitionKind {
        TransitionTimer = 0,
        TransitionAccelerateDecelerate = 1,
        TransitionCubic = 2,
        TransitionLinear = 3,
        TransitionSmoothStop = 4,
        TransitionParabolic = 5,
    };
    // The fallback timer period.
    static constexpr UINT kTimerPeriodMs = 75;

    CVizoAnimationManager();
    CVizoAnimationManager(const CVizoAnimationManager&) = delete;
    CVizoAnimationManager& operator=(const CVizoAnimationManager&) = delete;
    virtual ~CVizoAnimationManager();

    // TRUE when the system animation service can be used (tried once per process).
    static BOOL IsAnimationSupported();

    BOOL StartAnimation(double dblFrom, double dblTo, double dblDurationSec, int nTransitionKind = TransitionTimer,
                        const VIZO_ANIMATION_TRANSITION_PARAMS* pParams = nullptr, double dblDelaySec = 0.0);
    // Toggles the value between 0 and 1 every period.
    BOOL StartTimerAnimation(double dblPeriodSec);
    void StopAnimation(BOOL bNotify = TRUE);

    // Owners read these directly.
    BOOL m_bRunning = FALSE;
    BOOL m_bInTick = FALSE;
    double m_dblEndValue = 0.0;
    double m_dblCurrentValue = 0.0;
    double m_dblDuration = 0.0;
    int m_nTransitionKind = TransitionTimer;
    BOOL m_bToggleMode = FALSE;
    int m_nToggleCount = 0;
    BOOL m_bDelayPending = FALSE;
    HRESULT m_hrLastComResult = S_OK;
    int m_nComState = -1; // -1 untried, 0 unavailable, 1 ready

protected:
    virtual void OnAnimationValueChanged(double dblOldValue, double dblNewValue) {}
    virtual void OnAnimationFinished() {}
    virtual void OnAnimationTick() {}

private:
    friend class IVizoAnimationTimerEventHandler;

    BOOL StartCom();
    void ReleaseCom();
    BOOL StartComAnimation(double dblFrom, double dblTo, double dblDuration, int nKind,
                           const VIZO_ANIMATION_TRANSITION_PARAMS* pParams, double dblDelay);
    UINT_PTR StartTimer(UINT nElapseMs);
    void KillTimerAndUnmap();
    void OnTimerTick();
    void OnComTick();
    void CallTickHook();
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR idEvent, DWORD);

    IUIAnimationManager* m_pAnimationManager = nullptr;
    IUIAnimationTransitionLibrary* m_pTransitionLibrary = nullptr;
    IUIAnimationTimer* m_pComTimer = nullptr;
    IUIAnimationVariable* m_pVariable = nullptr;
    IVizoAnimationTimerEventHandler* m_pEventHandler = nullptr;
    UINT_PTR m_nTimerId = 0;
    double m_dblStep = 0.0;

    // -1 unknown, 0 unavailable, 1 available: the first object that tries decides.
    static int s_nAnimationSupport;

public:
    // Tests only: forget what the first try found.
    static void ResetAnimationSupportForTests() { s_nAnimationSupport = -1; }
};
