// The system animation service's interfaces: only the methods the animation
// manager calls. The service is not registered on this system, so these are
// reached only when a class table provides it (tests do, with a fake).
#pragma once

#include "Unknown.h"

using UI_ANIMATION_SECONDS = double;

// OnComTick keeps the animation going on BUSY and takes the other status as the end.
enum UI_ANIMATION_MANAGER_STATUS { UI_ANIMATION_MANAGER_IDLE = 0, UI_ANIMATION_MANAGER_BUSY = 1 };
// Update can report this, but the animation manager passes null and compares the variable's value
// itself.
enum UI_ANIMATION_UPDATE_RESULT { UI_ANIMATION_UPDATE_NO_CHANGE = 0, UI_ANIMATION_UPDATE_VARIABLES_CHANGED = 1 };
// The outcome of Schedule. The animation manager passes null for it too and goes by the HRESULT
// alone.
enum UI_ANIMATION_SCHEDULING_RESULT {
    UI_ANIMATION_SCHEDULING_UNEXPECTED_FAILURE = 0,
    UI_ANIMATION_SCHEDULING_INSUFFICIENT_PRIORITY = 1,
    UI_ANIMATION_SCHEDULING_ALREADY_SCHEDULED = 2,
    UI_ANIMATION_SCHEDULING_SUCCEEDED = 3,
    UI_ANIMATION_SCHEDULING_DEFERRED = 4,
};
// StartCom picks DISABLE, so the timer switches itself off once nothing is left to animate.
enum UI_ANIMATION_IDLE_BEHAVIOR { UI_ANIMATION_IDLE_BEHAVIOR_CONTINUE = 0, UI_ANIMATION_IDLE_BEHAVIOR_DISABLE = 1 };

// Made by the transition library and only handed on to AddTransition, so it needs no methods here.
struct IUIAnimationTransition : IUnknown {};

// Holds the animated number. OnComTick reads it after each Update.
struct IUIAnimationVariable : IUnknown {
    virtual HRESULT GetValue(double* value) = 0;
};

// Transitions go in before Schedule. The time is a point on the timer's clock, so a delayed start
// is the current time plus the delay.
struct IUIAnimationStoryboard : IUnknown {
    virtual HRESULT AddTransition(IUIAnimationVariable* variable, IUIAnimationTransition* transition) = 0;
    virtual HRESULT Schedule(UI_ANIMATION_SECONDS timeNow, UI_ANIMATION_SCHEDULING_RESULT* result) = 0;
};

// Creates the variable and the storyboards, and moves them forward when Update is given the
// current time.
struct IUIAnimationManager : IUnknown {
    virtual HRESULT CreateAnimationVariable(double initialValue, IUIAnimationVariable** variable) = 0;
    virtual HRESULT CreateStoryboard(IUIAnimationStoryboard** storyboard) = 0;
    virtual HRESULT Update(UI_ANIMATION_SECONDS timeNow, UI_ANIMATION_UPDATE_RESULT* result) = 0;
    virtual HRESULT GetStatus(UI_ANIMATION_MANAGER_STATUS* status) = 0;
    // The deadline is in seconds; StopAnimation passes 1.0.
    virtual HRESULT FinishAllStoryboards(UI_ANIMATION_SECONDS completionDeadline) = 0;
};

// Each call hands back a new transition that the caller must release. Times are in seconds.
struct IUIAnimationTransitionLibrary : IUnknown {
    virtual HRESULT CreateLinearTransition(UI_ANIMATION_SECONDS duration, double finalValue,
                                           IUIAnimationTransition** transition) = 0;
    virtual HRESULT CreateSmoothStopTransition(UI_ANIMATION_SECONDS maximumDuration, double finalValue,
                                               IUIAnimationTransition** transition) = 0;
    // Takes no duration: the time needed follows from the distance, the velocity and the
    // acceleration.
    virtual HRESULT CreateParabolicTransitionFromAcceleration(double finalValue, double finalVelocity,
                                                              double acceleration,
                                                              IUIAnimationTransition** transition) = 0;
    virtual HRESULT CreateCubicTransition(UI_ANIMATION_SECONDS duration, double finalValue, double finalVelocity,
                                          IUIAnimationTransition** transition) = 0;
    // The ratios are shares of the duration. With 0.3 and 0.7, a 2 s transition speeds up for 0.6
    // s and slows down for 1.4 s.
    virtual HRESULT CreateAccelerateDecelerateTransition(UI_ANIMATION_SECONDS duration, double finalValue,
                                                         double accelerationRatio, double decelerationRatio,
                                                         IUIAnimationTransition** transition) = 0;
};

// StartCom asks the manager object for this interface and gives it to the timer, so it is passed
// along and never called here.
struct IUIAnimationTimerUpdateHandler : IUnknown {};

struct IUIAnimationTimerEventHandler : IUnknown {
    virtual HRESULT OnPreUpdate() = 0;
    virtual HRESULT OnPostUpdate() = 0;
    virtual HRESULT OnRenderingTooSlow(UINT framesPerSecond) = 0;
};

// StartCom sets both handlers once per object; Enable and Disable then follow the single
// animations.
struct IUIAnimationTimer : IUnknown {
    virtual HRESULT SetTimerUpdateHandler(IUIAnimationTimerUpdateHandler* handler,
                                          UI_ANIMATION_IDLE_BEHAVIOR idleBehavior) = 0;
    virtual HRESULT SetTimerEventHandler(IUIAnimationTimerEventHandler* handler) = 0;
    virtual HRESULT Enable() = 0;
    virtual HRESULT Disable() = 0;
    virtual HRESULT IsEnabled() = 0;
    // Schedule and Update must be given times from this same clock.
    virtual HRESULT GetTime(UI_ANIMATION_SECONDS* seconds) = 0;
};

// Class and interface ids of the service.
inline constexpr CLSID CLSID_UIAnimationManager = {0x4C1FC63A, 0x695C, 0x47E8, {0xA3, 0x39, 0x1A, 0x19, 0x4B, 0xE3, 0xD0, 0xB8}};
inline constexpr IID IID_IUIAnimationManager = {0x9169896C, 0xAC8D, 0x4E7D, {0x94, 0xE5, 0x67, 0xFA, 0x4D, 0xC2, 0xF2, 0xE8}};
inline constexpr CLSID CLSID_UIAnimationTransitionLibrary = {0x1D6322AD, 0xAA85, 0x4EF5, {0xA8, 0x28, 0x86, 0xD7, 0x10, 0x67, 0xD1, 0x45}};
inline constexpr IID IID_IUIAnimationTransitionLibrary = {0xCA5A14B1, 0xD24F, 0x48B8, {0x8F, 0xE4, 0xC7, 0x81, 0x69, 0xBA, 0x95, 0x4E}};
inline constexpr CLSID CLSID_UIAnimationTimer = {0xBFCD4A0C, 0x06B6, 0x4384, {0xB7, 0x68, 0x0D, 0xAA, 0x79, 0x2C, 0x38, 0x0E}};
inline constexpr IID IID_IUIAnimationTimer = {0x6B0EFAD1, 0xA053, 0x41D6, {0x90, 0x85, 0x33, 0xA6, 0x89, 0x14, 0x46, 0x65}};
inline constexpr IID IID_IUIAnimationTimerUpdateHandler = {0x195509B7, 0x5D5E, 0x4E3E, {0xB2, 0x78, 0xEE, 0x37, 0x59, 0xB3, 0x67, 0xAD}};
inline constexpr IID IID_IUIAnimationTimerEventHandler = {0x274A7DEA, 0xD771, 0x4095, {0xAB, 0xBD, 0x8D, 0xF7, 0xAB, 0xD2, 0x3C, 0xE3}};
