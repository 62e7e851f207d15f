/*
 * Drives one number from start to end and reports each change through virtual calls.
 * StartAnimation tries the system service first, where the service's timer calls the event
 * handler, which leads to OnComTick. If the service is unavailable, or for kind 0, a thread timer
 * calls TimerProc, which finds the manager in a shared map and runs OnTimerTick. Both paths end in
 * OnAnimationValueChanged and OnAnimationFinished. StopAnimation clears up after either path, and
 * every start calls it first. The map is locked, but a manager's own fields are not, so it must be
 * used on one thread.
 */
#include "VizoAnimationManager.h"

#include "VizoAnimationInterfaces.h"
#include "VizoGlobalData.h"

#include "ComBase.h"
#include "Kernel.h"
#include "WinUser.h"

#include <cmath>
#include <map>
#include <utility>

int CVizoAnimationManager::s_nAnimationSupport = -1;

// Answers the service's timer events for one manager. Its manager deletes
// it; Release only counts.
class IVizoAnimationTimerEventHandler final : public IUIAnimationTimerEventHandler {
public:
    explicit IVizoAnimationTimerEventHandler(CVizoAnimationManager* pManager) : m_pManager(pManager) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IUIAnimationTimerEventHandler) {
            *ppv = static_cast<IUIAnimationTimerEventHandler*>(this);
            // COM rules: each pointer handed out carries its own reference.
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The count never frees the object; ReleaseCom deletes it whatever the count is.
    ULONG AddRef() override { return static_cast<ULONG>(++m_nRef); }
    ULONG Release() override { return static_cast<ULONG>(--m_nRef); }
    // The timer calls this before each update, and OnComTick then reads the clock and calls Update
    // itself.
    HRESULT OnPreUpdate() override
    {
        if (m_pManager)
            m_pManager->OnComTick();
        return S_OK;
    }
    HRESULT OnPostUpdate() override { return S_OK; }
    HRESULT OnRenderingTooSlow(UINT) override { return E_NOTIMPL; }

private:
    CVizoAnimationManager* m_pManager;
    LONG m_nRef = 1;
};

namespace {

// Thread timer ids are numbered per thread here, so the shared map keys a
// timer by its thread as well: two threads' animations never steal each
// other's ticks.
using TimerKey = std::pair<DWORD, UINT_PTR>;

// Holds plain pointers and owns none of the managers. StartTimer adds an entry and
// KillTimerAndUnmap takes it out, which must happen before the manager is gone.
struct TimerMap {
    CRITICAL_SECTION cs;
    std::map<TimerKey, CVizoAnimationManager*> map;
    TimerMap() { InitializeCriticalSection(&cs); }
    ~TimerMap() { DeleteCriticalSection(&cs); }
};

TimerMap& Timers()
{
    // Built on first use, so the lock is ready even for a manager created during static
    // initialization.
    static TimerMap timers;
    return timers;
}

// Holds the map's lock for the length of a scope. The same thread may enter a critical section
// again without blocking.
class CTimerMapLock {
public:
    CTimerMapLock() { EnterCriticalSection(&Timers().cs); }
    ~CTimerMapLock() { LeaveCriticalSection(&Timers().cs); }
    CTimerMapLock(const CTimerMapLock&) = delete;
    CTimerMapLock& operator=(const CTimerMapLock&) = delete;
};

HRESULT CreateInProcObject(REFCLSID clsid, REFIID iid, void** ppv)
{
    return ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, ppv);
}

// Setting the pointer to null lets a second release pass without effect.
template <class T>
void SafeRelease(T*& p)
{
    if (p) {
        p->Release();
        p = nullptr;
    }
}

} // namespace

CVizoAnimationManager::CVizoAnimationManager() = default;

CVizoAnimationManager::~CVizoAnimationManager()
{
    // No notification here: the derived part is already destroyed, so its overrides could no
    // longer be reached.
    if (m_bRunning)
        StopAnimation(FALSE);
    KillTimerAndUnmap(); // a toggle or a delay period never leaves a timer behind
    ReleaseCom();
}

BOOL CVizoAnimationManager::IsAnimationSupported()
{
    if (s_nAnimationSupport != -1)
        return s_nAnimationSupport == 1;
    {
        // The probe's StartCom records the result in the static, and its destructor releases the
        // objects again. If COM cannot be initialized the static stays -1, so this returns FALSE
        // now and the next call tries again.
        CVizoAnimationManager probe;
        probe.StartCom();
    }
    return s_nAnimationSupport == 1;
}

// The timer was given a pointer to the event handler, so the handler is deleted only after the
// timer has been released.
void CVizoAnimationManager::ReleaseCom()
{
    SafeRelease(m_pVariable);
    SafeRelease(m_pComTimer);
    SafeRelease(m_pTransitionLibrary);
    SafeRelease(m_pAnimationManager);
    delete m_pEventHandler;
    m_pEventHandler = nullptr;
}

// Creates the service objects once per manager and links them: the service's manager becomes the
// timer's update handler, and our event handler receives the timer's events. Each step runs only
// if the one before it succeeded.
BOOL CVizoAnimationManager::StartCom()
{
    if (s_nAnimationSupport == 0)
        return FALSE;
    if (m_nComState != -1)
        return m_nComState == 1;
    // A failure here leaves both states at -1, so a later start tries again.
    if (!VIZOGetGlobalData().InitializeCOM())
        return FALSE;
    // Both states count as unavailable until the last step succeeds, so a failure at any step
    // needs no extra marking.
    s_nAnimationSupport = 0;
    m_nComState = 0;

    HRESULT hr = CreateInProcObject(CLSID_UIAnimationManager, IID_IUIAnimationManager,
                                    reinterpret_cast<void**>(&m_pAnimationManager));
    if (SUCCEEDED(hr))
        hr = CreateInProcObject(CLSID_UIAnimationTransitionLibrary, IID_IUIAnimationTransitionLibrary,
                                reinterpret_cast<void**>(&m_pTransitionLibrary));
    if (SUCCEEDED(hr))
        hr = CreateInProcObject(CLSID_UIAnimationTimer, IID_IUIAnimationTimer, reinterpret_cast<void**>(&m_pComTimer));
    if (SUCCEEDED(hr)) {
        IUIAnimationTimerUpdateHandler* pUpdateHandler = nullptr;
        hr = m_pAnimationManager->QueryInterface(IID_IUIAnimationTimerUpdateHandler,
                                                 reinterpret_cast<void**>(&pUpdateHandler));
        if (SUCCEEDED(hr)) {
            hr = m_pComTimer->SetTimerUpdateHandler(pUpdateHandler, UI_ANIMATION_IDLE_BEHAVIOR_DISABLE);
            // The reference from QueryInterface is ours to give back, whether or not the timer
            // took the handler.
            pUpdateHandler->Release();
        }
    }
    if (SUCCEEDED(hr)) {
        m_pEventHandler = new IVizoAnimationTimerEventHandler(this);
        hr = m_pComTimer->SetTimerEventHandler(m_pEventHandler);
    }
    if (FAILED(hr)) {
        // Some objects may already exist when a later step fails.
        ReleaseCom();
        return FALSE;
    }
    m_nComState = 1;
    s_nAnimationSupport = 1;
    return TRUE;
}

// Returns TRUE if the animation runs. A failed StartCom falls through to the thread timer, but a
// failure inside StartComAnimation is returned as FALSE, with the code in m_hrLastComResult.
BOOL CVizoAnimationManager::StartAnimation(double dblFrom, double dblTo, double dblDurationSec, int nTransitionKind,
                                           const VIZO_ANIMATION_TRANSITION_PARAMS* pParams, double dblDelaySec)
{
    StopAnimation(FALSE);
    m_hrLastComResult = S_OK;
    m_bDelayPending = FALSE;

    // Written as a negation so that NaN is refused as well. The previous animation has already
    // been stopped by now.
    if (!(dblDurationSec > 0.0) || dblFrom == dblTo)
        return FALSE;

    m_bToggleMode = FALSE;
    m_dblCurrentValue = dblFrom;
    m_dblEndValue = dblTo;
    m_dblDuration = dblDurationSec;
    m_nTransitionKind = nTransitionKind;

    if (nTransitionKind != TransitionTimer && StartCom())
        return StartComAnimation(dblFrom, dblTo, dblDurationSec, nTransitionKind, pParams, dblDelaySec);

    m_bRunning = TRUE;
    m_bDelayPending = dblDelaySec > 0.0;
    // Whole milliseconds first, so 0.75 s gives exactly 10 periods (9 steps).
    const long long nDurationMs = std::llround(dblDurationSec * 1000.0);
    // One period fewer than fit in the duration. 0.3 s holds 4 periods, so 3 steps, and 0 to 90
    // moves by 30 each. 0.1 s holds one period, so no steps are left and the first tick jumps the
    // whole way.
    const long long nSteps = nDurationMs / kTimerPeriodMs - 1;
    m_dblStep = nSteps > 0 ? (dblTo - dblFrom) / static_cast<double>(nSteps) : dblTo - dblFrom;
    // With a delay, the first tick only marks its end; OnTimerTick then starts the regular period.
    const UINT nFirst = m_bDelayPending ? static_cast<UINT>(std::llround(dblDelaySec * 1000.0)) : kTimerPeriodMs;
    if (!StartTimer(nFirst)) {
        m_bRunning = FALSE;
        m_bDelayPending = FALSE;
        return FALSE;
    }
    return TRUE;
}

BOOL CVizoAnimationManager::StartComAnimation(double dblFrom, double dblTo, double dblDuration, int nKind,
                                              const VIZO_ANIMATION_TRANSITION_PARAMS* pParams, double dblDelay)
{
    const VIZO_ANIMATION_TRANSITION_PARAMS params = pParams ? *pParams : VIZO_ANIMATION_TRANSITION_PARAMS{};

    HRESULT hr = S_OK;
    // StopAnimation released the last variable, so a new one is made with dblFrom as its initial
    // value.
    if (!m_pVariable) {
        hr = m_pAnimationManager->CreateAnimationVariable(dblFrom, &m_pVariable);
        if (FAILED(hr)) {
            m_hrLastComResult = hr;
            return FALSE;
        }
    }
    IUIAnimationStoryboard* pStoryboard = nullptr;
    hr = m_pAnimationManager->CreateStoryboard(&pStoryboard);
    if (SUCCEEDED(hr)) {
        // The final velocity points against the direction of travel. From 0 to 100 in 2 s with
        // factor 1.44 it is 100 * 1.44 / 2 = 72, passed as -72 because the value rises. A velocity
        // given by the caller gets the same sign treatment.
        auto velocity = [&](double factor) {
            double v = params.dblFinalVelocity != 0.0 ? params.dblFinalVelocity
                                                      : std::fabs(dblTo - dblFrom) * factor / dblDuration;
            return dblTo > dblFrom ? -v : v;
        };
        IUIAnimationTransition* pTransition = nullptr;
        switch (nKind) {
        case TransitionAccelerateDecelerate:
            hr = m_pTransitionLibrary->CreateAccelerateDecelerateTransition(
                dblDuration, dblTo, params.dblAccelerationRatio, params.dblDecelerationRatio, &pTransition);
            break;
        case TransitionCubic:
            hr = m_pTransitionLibrary->CreateCubicTransition(dblDuration, dblTo, velocity(1.44), &pTransition);
            break;
        case TransitionLinear:
            hr = m_pTransitionLibrary->CreateLinearTransition(dblDuration, dblTo, &pTransition);
            break;
        case TransitionSmoothStop:
            hr = m_pTransitionLibrary->CreateSmoothStopTransition(dblDuration, dblTo, &pTransition);
            break;
        case TransitionParabolic: {
            const double v = velocity(0.7);
            // For 0 to 100 in 2 s, v is -35 and the computed acceleration is 35 / 2 * 10 = 175.
            const double a = params.dblAcceleration != 0.0 ? params.dblAcceleration : std::fabs(v / dblDuration) * 10.0;
            hr = m_pTransitionLibrary->CreateParabolicTransitionFromAcceleration(dblTo, v, a, &pTransition);
            break;
        }
        default:
            break; // an unknown kind runs with nothing to advance it until stopped
        }
        if (SUCCEEDED(hr) && pTransition) {
            hr = m_pComTimer->Enable();
            if (SUCCEEDED(hr))
                hr = pStoryboard->AddTransition(m_pVariable, pTransition);
            UI_ANIMATION_SECONDS now = 0;
            if (SUCCEEDED(hr))
                hr = m_pComTimer->GetTime(&now);
            if (SUCCEEDED(hr))
                hr = pStoryboard->Schedule(now + dblDelay, nullptr);
        }
        // Our references are given back on success and failure alike; SafeRelease skips a
        // transition that was never made.
        SafeRelease(pTransition);
        SafeRelease(pStoryboard);
    }
    if (FAILED(hr)) {
        m_hrLastComResult = hr;
        return FALSE;
    }
    m_bRunning = TRUE;
    // Old and new value are both the start, so the owner can show it before the first tick.
    OnAnimationValueChanged(dblFrom, dblFrom);
    return TRUE;
}

// Runs until stopped, since toggling has no end value to reach. The value starts at 0, so the
// first tick reports 0 to 1.
BOOL CVizoAnimationManager::StartTimerAnimation(double dblPeriodSec)
{
    StopAnimation(FALSE);
    m_nToggleCount = 0;
    if (!(dblPeriodSec > 0.0))
        return FALSE;
    m_nTransitionKind = TransitionTimer;
    m_dblEndValue = m_dblCurrentValue = 0.0;
    m_bRunning = TRUE;
    m_bToggleMode = TRUE;
    m_dblDuration = 0.0;
    m_dblStep = 0.0;
    if (!StartTimer(static_cast<UINT>(std::llround(dblPeriodSec * 1000.0)))) {
        m_bRunning = FALSE;
        m_bToggleMode = FALSE;
        return FALSE;
    }
    return TRUE;
}

// May be called when nothing runs; with bNotify set, OnAnimationFinished is called even then.
void CVizoAnimationManager::StopAnimation(BOOL bNotify)
{
    m_nToggleCount = 0;
    KillTimerAndUnmap();
    if (m_nComState == 1) {
        UI_ANIMATION_MANAGER_STATUS status;
        if (m_pAnimationManager && SUCCEEDED(m_pAnimationManager->GetStatus(&status)))
            m_pAnimationManager->FinishAllStoryboards(1.0);
        // Without a variable, OnComTick returns at once, so a late service event changes nothing.
        SafeRelease(m_pVariable);
        if (m_pComTimer)
            m_pComTimer->Disable();
    }
    // Cleared before the notification, so an OnAnimationFinished override can start the next
    // animation without its flag being overwritten.
    m_bRunning = FALSE;
    if (bNotify)
        OnAnimationFinished();
}

UINT_PTR CVizoAnimationManager::StartTimer(UINT nElapseMs)
{
    // Without a window the system chooses the id. The ticks arrive through this thread's message
    // loop, so none can come before the map entry below is made.
    const UINT_PTR id = ::SetTimer(nullptr, 0, nElapseMs, &CVizoAnimationManager::TimerProc);
    if (!id)
        return 0;
    CTimerMapLock lock;
    m_nTimerId = id;
    Timers().map[TimerKey{GetCurrentThreadId(), id}] = this;
    return id;
}

// Must run on the thread that started the timer: both KillTimer and the map key depend on the
// current thread.
void CVizoAnimationManager::KillTimerAndUnmap()
{
    if (!m_nTimerId)
        return;
    CTimerMapLock lock;
    ::KillTimer(nullptr, m_nTimerId);
    Timers().map.erase(TimerKey{GetCurrentThreadId(), m_nTimerId});
    m_nTimerId = 0;
}

// The lock is let go before OnTimerTick, so the owner's callbacks never run under it. A tick whose
// id is no longer in the map is ignored.
void CALLBACK CVizoAnimationManager::TimerProc(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    CVizoAnimationManager* pManager = nullptr;
    {
        CTimerMapLock lock;
        auto it = Timers().map.find(TimerKey{GetCurrentThreadId(), idEvent});
        if (it != Timers().map.end())
            pManager = it->second;
    }
    if (pManager)
        pManager->OnTimerTick();
}

// If a hook pumps messages, a nested tick can arrive. The flag keeps the hook from being entered
// again, while the value still moves on.
void CVizoAnimationManager::CallTickHook()
{
    if (m_bInTick)
        return;
    m_bInTick = TRUE;
    OnAnimationTick();
    m_bInTick = FALSE;
}

// One tick of the thread timer: first the hook, then either a toggle, the end of the delay or one
// step of the value.
void CVizoAnimationManager::OnTimerTick()
{
    if (!m_nTimerId)
        return;
    if (m_bRunning)
        CallTickHook();

    if (m_bToggleMode) {
        ++m_nToggleCount;
        const double dblOld = m_dblCurrentValue;
        m_dblCurrentValue = dblOld != 0.0 ? 0.0 : 1.0;
        OnAnimationValueChanged(dblOld, m_dblCurrentValue);
        return;
    }
    if (m_bDelayPending) {
        // The delay is over: from now on the regular period.
        m_bDelayPending = FALSE;
        // The running timer has the delay as its period, so it is replaced. The value first moves
        // one regular period later.
        KillTimerAndUnmap();
        StartTimer(kTimerPeriodMs);
        return;
    }

    const double dblOld = m_dblCurrentValue;
    double dblNew = dblOld + m_dblStep;
    // Summing n equal steps can fall short of the end by a rounding error;
    // such a value is the end.
    const double dblSlack = std::fabs(m_dblStep) * 1e-9;
    // The sign of the step tells which side of the end counts as reached. With 0 to 90 in steps of
    // 30, the third tick gives 90 and finishes.
    bool bDone = m_dblStep < 0 ? dblNew <= m_dblEndValue + dblSlack : dblNew >= m_dblEndValue - dblSlack;
    if (bDone)
        dblNew = m_dblEndValue;
    m_dblCurrentValue = dblNew;
    OnAnimationValueChanged(dblOld, dblNew);
    // Comes last: the owner has seen the exact end value, and may start a new animation from the
    // notification.
    if (bDone)
        StopAnimation(TRUE);
}

// One tick of the service: moves it to the current time, reports a changed value, then checks
// whether it is still busy.
void CVizoAnimationManager::OnComTick()
{
    if (!m_pVariable)
        return;
    UI_ANIMATION_SECONDS now = 0;
    if (SUCCEEDED(m_pComTimer->GetTime(&now))) {
        m_pAnimationManager->Update(now, nullptr);
        double dblValue = m_dblCurrentValue;
        // The variable is tested again because a StopAnimation during Update would have released
        // it.
        if (m_pVariable && SUCCEEDED(m_pVariable->GetValue(&dblValue)) && dblValue != m_dblCurrentValue) {
            const double dblOld = m_dblCurrentValue;
            m_dblCurrentValue = dblValue;
            OnAnimationValueChanged(dblOld, dblValue);
        }
    }
    UI_ANIMATION_MANAGER_STATUS status;
    if (FAILED(m_pAnimationManager->GetStatus(&status)))
        return;
    if (status == UI_ANIMATION_MANAGER_BUSY) {
        CallTickHook();
    } else {
        m_bRunning = FALSE;
        OnAnimationFinished();
    }
}
