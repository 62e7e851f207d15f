// The animation manager over the system animation service, played by fake
// classes in the platform's class table: which transition each kind asks
// for, when the storyboard starts, how service ticks reach the owner, and
// the fall-back to timer stepping when a class is missing.
#include "VizoAnimationInterfaces.h"
#include "VizoAnimationManager.h"
#include "VizoGlobalData.h"

#include "ComBase.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Calls to the fakes as text, in the order they arrive. The tests compare it whole or by position,
// so a new entry in a fake changes what they expect.
std::vector<std::string> g_log;
// The service's clock in seconds, apart from the platform's manual clock in milliseconds.
double g_now = 10.0;
// A failure code here makes the transition library refuse each request.
HRESULT g_hrTransition = S_OK;
// The handler last given to the fake timer, held without a reference; tests call it to play a
// service tick.
IUIAnimationTimerEventHandler* g_pHandler = nullptr;

// Numbers take the stream's default form of six significant digits: 100 becomes "100" and 100 / 9
// becomes "11.1111". Expected texts have to be written the same way.
std::string Fmt(const char* what, std::initializer_list<double> values)
{
    std::ostringstream os;
    os << what;
    for (double v : values)
        os << " " << v;
    return os.str();
}

// One reference-counted base for the fakes.
template <class I>
class CFake : public I {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // A fake that does not override Iid() answers to IUnknown alone.
        if (riid == IID_IUnknown || riid == Iid()) {
            *ppv = static_cast<I*>(this);
            this->AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_nRef; }
    ULONG Release() override
    {
        // The count is copied first, since the member is gone after `delete this`.
        const ULONG n = --m_nRef;
        if (n == 0)
            delete this;
        return n;
    }
    virtual ~CFake() = default;

protected:
    virtual const IID& Iid() const { return IID_IUnknown; }
    // Starts at 1, the reference of whoever created the object. The count is not atomic, so a fake
    // belongs to one thread.
    ULONG m_nRef = 1;
};

// Holds just what the storyboard needs at scheduling; the shape of the curve is not kept.
struct CFakeTransition : CFake<IUIAnimationTransition> {
    double dblFinal = 0, dblDuration = 0;
};

// The one scheduled transition of the process, as the fake manager runs it.
struct {
    // Times are seconds on the service clock. `value` stays as it is when the run ends or is
    // broken off, and the next schedule starts from it.
    double from = 0, to = 0, start = 0, duration = 0;
    bool scheduled = false;
    double value = 0;
} g_run;

struct CFakeVariable : CFake<IUIAnimationVariable> {
    // Reads the shared value, so each fake variable shows the same one.
    HRESULT GetValue(double* v) override
    {
        *v = g_run.value;
        return S_OK;
    }
};

struct CFakeStoryboard : CFake<IUIAnimationStoryboard> {
    CFakeTransition* pTransition = nullptr;
    HRESULT AddTransition(IUIAnimationVariable*, IUIAnimationTransition* t) override
    {
        // The cast holds because the fake library makes only this class. No reference is taken:
        // the caller must keep the transition alive until Schedule has copied its numbers.
        pTransition = static_cast<CFakeTransition*>(t);
        g_log.push_back("add");
        return S_OK;
    }
    // Needs AddTransition before it. The run is only noted here; the value moves when Update is
    // called.
    HRESULT Schedule(UI_ANIMATION_SECONDS at, UI_ANIMATION_SCHEDULING_RESULT*) override
    {
        g_log.push_back(Fmt("schedule", {at}));
        g_run.from = g_run.value;
        g_run.to = pTransition->dblFinal;
        g_run.duration = pTransition->dblDuration;
        g_run.start = at;
        g_run.scheduled = true;
        return S_OK;
    }
};

struct CFakeManager : CFake<IUIAnimationManager> {
    // The manager's second interface as an inner object. It passes identity and reference counting
    // to the manager, so a reference to either one keeps both alive.
    struct XUpdate : IUIAnimationTimerUpdateHandler {
        CFakeManager* pOuter = nullptr;
        HRESULT QueryInterface(REFIID riid, void** ppv) override { return pOuter->QueryInterface(riid, ppv); }
        ULONG AddRef() override { return pOuter->AddRef(); }
        ULONG Release() override { return pOuter->Release(); }
    } m_xUpdate;
    CFakeManager() { m_xUpdate.pOuter = this; }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUIAnimationTimerUpdateHandler) {
            *ppv = &m_xUpdate;
            AddRef();
            return S_OK;
        }
        return CFake<IUIAnimationManager>::QueryInterface(riid, ppv);
    }
    HRESULT CreateAnimationVariable(double initial, IUIAnimationVariable** pp) override
    {
        // Creating a variable sets the shared value, which the next schedule takes as its starting
        // point.
        g_run.value = initial;
        *pp = new CFakeVariable;
        return S_OK;
    }
    HRESULT CreateStoryboard(IUIAnimationStoryboard** pp) override
    {
        *pp = new CFakeStoryboard;
        return S_OK;
    }
    // Moves the value in a straight line whatever transition was asked for. With a start of 10.5
    // and a duration of 1, time 11.0 gives 0.5 and so 50 of 100. A late call is cut to 1, lands on
    // the end and clears `scheduled`, after which GetStatus says idle.
    HRESULT Update(UI_ANIMATION_SECONDS now, UI_ANIMATION_UPDATE_RESULT*) override
    {
        if (g_run.scheduled && now >= g_run.start) {
            const double f = std::min(1.0, (now - g_run.start) / g_run.duration);
            g_run.value = g_run.from + (g_run.to - g_run.from) * f;
            if (f >= 1.0)
                g_run.scheduled = false;
        }
        return S_OK;
    }
    HRESULT GetStatus(UI_ANIMATION_MANAGER_STATUS* s) override
    {
        *s = g_run.scheduled ? UI_ANIMATION_MANAGER_BUSY : UI_ANIMATION_MANAGER_IDLE;
        return S_OK;
    }
    HRESULT FinishAllStoryboards(UI_ANIMATION_SECONDS) override
    {
        g_log.push_back("finish all");
        // The value is left where it stood rather than moved to the end.
        g_run.scheduled = false;
        return S_OK;
    }

protected:
    const IID& Iid() const override { return IID_IUIAnimationManager; }
};

struct CFakeLibrary : CFake<IUIAnimationTransitionLibrary> {
    HRESULT Make(const std::string& entry, double duration, double final, IUIAnimationTransition** pp)
    {
        // Logged before the failure check, so a refused request shows in the log too.
        g_log.push_back(entry);
        if (FAILED(g_hrTransition))
            return g_hrTransition;
        auto* t = new CFakeTransition;
        t->dblDuration = duration;
        t->dblFinal = final;
        *pp = t;
        return S_OK;
    }
    HRESULT CreateLinearTransition(double d, double f, IUIAnimationTransition** pp) override
    {
        return Make(Fmt("linear", {d, f}), d, f, pp);
    }
    HRESULT CreateSmoothStopTransition(double d, double f, IUIAnimationTransition** pp) override
    {
        return Make(Fmt("smooth stop", {d, f}), d, f, pp);
    }
    HRESULT CreateParabolicTransitionFromAcceleration(double f, double v, double a, IUIAnimationTransition** pp) override
    {
        // This transition has no duration of its own, so the fake run is given one second.
        return Make(Fmt("parabolic", {f, v, a}), 1.0, f, pp);
    }
    HRESULT CreateCubicTransition(double d, double f, double v, IUIAnimationTransition** pp) override
    {
        return Make(Fmt("cubic", {d, f, v}), d, f, pp);
    }
    HRESULT CreateAccelerateDecelerateTransition(double d, double f, double a, double b,
                                                 IUIAnimationTransition** pp) override
    {
        return Make(Fmt("accelerate-decelerate", {d, f, a, b}), d, f, pp);
    }

protected:
    const IID& Iid() const override { return IID_IUIAnimationTransitionLibrary; }
};

struct CFakeTimer : CFake<IUIAnimationTimer> {
    // Logs whether a handler was given and the idle behaviour. The handler is not kept, so the
    // fake timer never drives the manager's Update by itself.
    HRESULT SetTimerUpdateHandler(IUIAnimationTimerUpdateHandler* h, UI_ANIMATION_IDLE_BEHAVIOR b) override
    {
        g_log.push_back(Fmt(h ? "update handler" : "no update handler", {double(b)}));
        return S_OK;
    }
    HRESULT SetTimerEventHandler(IUIAnimationTimerEventHandler* h) override
    {
        g_pHandler = h;
        return S_OK;
    }
    // Starts nothing: ticks come only from the test.
    HRESULT Enable() override
    {
        g_log.push_back("enable");
        return S_OK;
    }
    HRESULT Disable() override
    {
        g_log.push_back("disable");
        return S_OK;
    }
    HRESULT IsEnabled() override { return S_OK; }
    HRESULT GetTime(UI_ANIMATION_SECONDS* s) override
    {
        *s = g_now;
        return S_OK;
    }

protected:
    const IID& Iid() const override { return IID_IUIAnimationTimer; }
};

// Creates an object for the class table. The new object has one reference and a successful query
// adds a second, so the Release leaves exactly the caller's. If the interface is not known, the
// same Release deletes the object.
template <class T>
HRESULT Make(REFIID iid, LPVOID* pp)
{
    T* p = new T;
    const HRESULT hr = p->QueryInterface(iid, pp);
    p->Release();
    return hr;
}

// Writes the three callbacks into one list, so that their order can be checked as well as their
// values.
class CRecording : public CVizoAnimationManager {
public:
    std::vector<std::string> m_events;

protected:
    void OnAnimationValueChanged(double o, double n) override { m_events.push_back(Fmt("value", {o, n})); }
    void OnAnimationFinished() override { m_events.push_back("finished"); }
    void OnAnimationTick() override { m_events.push_back("tick"); }
};

class AnimationServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformSetManualClock(true);
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        VIZOGetGlobalData().m_bComInitialized = TRUE;
        PlatformRegisterComClass(CLSID_UIAnimationManager, &Make<CFakeManager>);
        PlatformRegisterComClass(CLSID_UIAnimationTransitionLibrary, &Make<CFakeLibrary>);
        PlatformRegisterComClass(CLSID_UIAnimationTimer, &Make<CFakeTimer>);
        // Comes after the registrations, so that support is looked for again with the fakes in
        // place.
        CVizoAnimationManager::ResetAnimationSupportForTests();
        g_log.clear();
        g_now = 10.0;
        g_hrTransition = S_OK;
        g_run = {};
        g_pHandler = nullptr;
    }
    void TearDown() override
    {
        // A null factory takes the class out of the table again. With the reset below, later tests
        // in the process find no service and step on the timer.
        PlatformRegisterComClass(CLSID_UIAnimationManager, nullptr);
        PlatformRegisterComClass(CLSID_UIAnimationTransitionLibrary, nullptr);
        PlatformRegisterComClass(CLSID_UIAnimationTimer, nullptr);
        CVizoAnimationManager::ResetAnimationSupportForTests();
        CoUninitialize();
    }
    // Sets the service clock first, because the handler's work reads it through GetTime, then
    // calls the handler as the service would. A failed assertion leaves only this helper, not the
    // test.
    static void Tick(double now)
    {
        g_now = now;
        ASSERT_NE(g_pHandler, nullptr);
        g_pHandler->OnPreUpdate();
    }
};

TEST_F(AnimationServiceTest, AStoryboardRunsOnTheServiceClockAfterTheDelay)
{
    CRecording anim;
    ASSERT_TRUE(anim.StartAnimation(0, 100, 1.0, CVizoAnimationManager::TransitionLinear, nullptr, 0.5));
    EXPECT_TRUE(CVizoAnimationManager::IsAnimationSupported());
    // The storyboard is scheduled at the service time plus the delay, 10 + 0.5, and the service
    // timer is enabled before that.
    EXPECT_EQ(g_log, (std::vector<std::string>{"update handler 1", "linear 1 100", "enable", "add", "schedule 10.5"}));
    EXPECT_EQ(anim.m_events, (std::vector<std::string>{"value 0 0"}));
    EXPECT_TRUE(anim.m_bRunning);

    Tick(10.4);
    EXPECT_EQ(anim.m_events.back(), "tick") << "nothing moves before the start";
    Tick(11.0);
    Tick(11.5);
    // The tick at 10.4 changes no value and reports only "tick". The one at 11.0 sends its value
    // and then "tick"; the last sends its value and "finished", with no "tick".
    EXPECT_EQ(anim.m_events, (std::vector<std::string>{"value 0 0", "tick", "value 0 50", "tick", "value 50 100",
                                                       "finished"}));
    EXPECT_FALSE(anim.m_bRunning);
}

TEST_F(AnimationServiceTest, EachKindAsksForItsTransition)
{
    // The log entry expected for each kind over 2 s. For the parabolic one, 100 x 0.7 / 2 = 35 is
    // negated to -35, and 35 / 2 x 10 gives the 175.
    struct {
        int kind;
        double from, to;
        const char* entry;
    } cases[] = {
        {1, 0, 100, "accelerate-decelerate 2 100 0.3 0.7"},
        {2, 0, 100, "cubic 2 100 -72"},  // |distance| x 1.44 / duration, negated towards a larger end
        {2, 100, 0, "cubic 2 0 72"},
        {4, 0, 100, "smooth stop 2 100"},
        {5, 0, 100, "parabolic 100 -35 175"}, // factor 0.7; acceleration |v / d| x 10
    };
    for (auto c : cases) {
        // Emptied for each case so that the position of the transition's entry stays the same.
        g_log.clear();
        CRecording anim;
        ASSERT_TRUE(anim.StartAnimation(c.from, c.to, 2.0, c.kind));
        ASSERT_GE(g_log.size(), 2u);
        EXPECT_EQ(g_log[1], c.entry) << "kind " << c.kind; // after the update handler
    }
    g_log.clear();
    CRecording anim;
    // The 5.0 is the velocity and takes the place of the computed 72.
    const VIZO_ANIMATION_TRANSITION_PARAMS params{0.1, 0.2, 5.0, 0.0};
    ASSERT_TRUE(anim.StartAnimation(0, 100, 2.0, CVizoAnimationManager::TransitionCubic, &params));
    EXPECT_EQ(g_log[1], "cubic 2 100 -5") << "a given velocity is negated the same way";
}

TEST_F(AnimationServiceTest, AFailedServiceCallFailsTheStartAndIsKept)
{
    // The classes exist but a call fails. That is not treated like a missing service: the start
    // fails instead of turning to the timer, and not even the first value is sent.
    g_hrTransition = E_OUTOFMEMORY;
    CRecording anim;
    EXPECT_FALSE(anim.StartAnimation(0, 100, 1.0, CVizoAnimationManager::TransitionLinear));
    EXPECT_EQ(anim.m_hrLastComResult, E_OUTOFMEMORY);
    EXPECT_FALSE(anim.m_bRunning);
    EXPECT_TRUE(anim.m_events.empty());
}

TEST_F(AnimationServiceTest, StoppingFinishesTheStoryboardAndDisablesTheServiceTimer)
{
    CRecording anim;
    ASSERT_TRUE(anim.StartAnimation(0, 100, 1.0, CVizoAnimationManager::TransitionLinear));
    // Drops the entries of the start, so the log shows the stop alone: first the storyboards are
    // finished, then the timer is disabled.
    g_log.clear();
    anim.StopAnimation(TRUE);
    EXPECT_EQ(g_log, (std::vector<std::string>{"finish all", "disable"}));
    EXPECT_EQ(anim.m_events.back(), "finished");
}

TEST_F(AnimationServiceTest, AMissingClassLeavesEveryKindOnTheTimer)
{
    // One class of the three is enough to lose the service. SetUp has already reset the support
    // and nothing has asked for it since, so no further reset is needed.
    PlatformRegisterComClass(CLSID_UIAnimationTimer, nullptr);
    CRecording anim;
    ASSERT_TRUE(anim.StartAnimation(0, 100, 0.75, CVizoAnimationManager::TransitionLinear));
    EXPECT_FALSE(CVizoAnimationManager::IsAnimationSupported());
    EXPECT_EQ(anim.m_nComState, 0);
    PlatformAdvanceClock(75);
    PlatformPumpMessages();
    // On the timer path "tick" comes before the value, the reverse of the service path. The first
    // of nine steps goes from 0 to 100 / 9.
    EXPECT_EQ(anim.m_events, (std::vector<std::string>{"tick", Fmt("value", {0, 100.0 / 9})}));
    anim.StopAnimation(FALSE);
}

} // namespace
