// The system's gesture and panning-feedback entry points, looked up once at
// run time; every wrapper answers its default when one is missing (there is
// no touch here, so normally all are). One process-wide object.
#pragma once

#include "WinUser.h"

class CVizoGestureConfig;

class CVizoGestureManager {
public:
    CVizoGestureManager();
    virtual ~CVizoGestureManager() = default;
    CVizoGestureManager(const CVizoGestureManager&) = delete;
    CVizoGestureManager& operator=(const CVizoGestureManager&) = delete;

    void LoadGestureApi();
    void LoadPanningFeedbackApi();

    // Applies the configuration and marks the window legacy or not; FALSE
    // without the system function or when it refuses.
    BOOL SetGestureConfig(HWND hWnd, CVizoGestureConfig& config, BOOL bLegacy = FALSE);
    BOOL IsLegacyGesture(HWND hWnd) const;

    BOOL GetGestureInfo(HGESTUREINFO hGestureInfo, PGESTUREINFO pGestureInfo);
    BOOL CloseGestureInfoHandle(HGESTUREINFO hGestureInfo);
    BOOL BeginPanningFeedback(HWND hWnd);
    BOOL EndPanningFeedback(HWND hWnd, BOOL bAnimateBack);
    BOOL UpdatePanningFeedback(HWND hWnd, LONG lTotalOverpanOffsetX, LONG lTotalOverpanOffsetY, BOOL bInInertia);

    using PFN_GETGESTUREINFO = BOOL (*)(HGESTUREINFO, PGESTUREINFO);
    using PFN_CLOSEGESTUREINFOHANDLE = BOOL (*)(HGESTUREINFO);
    using PFN_SETGESTURECONFIG = BOOL (*)(HWND, DWORD, UINT, PGESTURECONFIG, UINT);
    using PFN_BEGINPANNINGFEEDBACK = BOOL (*)(HWND);
    using PFN_ENDPANNINGFEEDBACK = BOOL (*)(HWND, BOOL);
    using PFN_UPDATEPANNINGFEEDBACK = BOOL (*)(HWND, LONG, LONG, BOOL);

    HMODULE m_hUser32 = nullptr;
    HMODULE m_hUxTheme = nullptr;
    PFN_GETGESTUREINFO m_pfnGetGestureInfo = nullptr;
    PFN_CLOSEGESTUREINFOHANDLE m_pfnCloseGestureInfoHandle = nullptr;
    PFN_SETGESTURECONFIG m_pfnSetGestureConfig = nullptr;
    PFN_BEGINPANNINGFEEDBACK m_pfnBeginPanningFeedback = nullptr;
    PFN_ENDPANNINGFEEDBACK m_pfnEndPanningFeedback = nullptr;
    PFN_UPDATEPANNINGFEEDBACK m_pfnUpdatePanningFeedback = nullptr;
};

// The window property that marks a window's gestures as left to the system.
inline constexpr const wchar_t* kVizoGestureLegacyProp = L"VIZOGestureLegacy";

// The process-wide manager (made by the toolkit start-up, or on first use);
// it reloads its entry points after a power resume.
CVizoGestureManager& VIZOGetGestureManager();
