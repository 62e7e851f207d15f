// What the foundation asks of the active visual manager (the theme object
// every control draws through). The theming subsystem derives its manager
// classes from CVizoVisualManagerBase; until a look is chosen, the record
// makes a plain CVizoVisualManagerBase whose answers are the base theme's.
//
// The foundation never includes the theming subsystem's headers: it knows
// the manager classes only as runtime classes derived from this one, and the
// subsystem registers what must happen after a class change.
#pragma once

#include "Afx.h"
#include "WinTypes.h"

class CVizoVisualManagerBase : public CObject {
    DECLARE_DYNCREATE(CVizoVisualManagerBase)
public:
    // Refreshes the record's system colours and becomes the active manager
    // when none is active.
    CVizoVisualManagerBase();
    // A temporary manager (bTemporary TRUE) neither becomes active nor
    // touches the record.
    explicit CVizoVisualManagerBase(BOOL bTemporary);
    // Leaves no dangling active pointer behind.
    ~CVizoVisualManagerBase() override;

    // Recomputes the theme's colours from the global data record.
    virtual void OnUpdateSystemColors() {}
    // Scaled to 67 %, the colour of image shadows.
    virtual COLORREF GetDisabledImageBaseColor();
    // Luminance factor of an image list's grey copy.
    virtual double GetFadedImageRatio() { return m_dblFadedImageRatio; }
    // Tint of greyed disabled images; -1 for none.
    virtual COLORREF GetImageHighlightColor() { return static_cast<COLORREF>(-1); }
    // The frame shadows' depth; -1: the shadow renderer's default.
    virtual int GetFrameShadowDepth(BOOL /*bActive*/) { return -1; }
    // The base colour of window and menu shadows; -1: the renderer's default.
    virtual COLORREF GetShadowWndColor() { return static_cast<COLORREF>(-1); }
    virtual BOOL IsFrameShadowEnabled() { return FALSE; }
    virtual BOOL IsOwnFrameDrawing() { return FALSE; }
    // Forwards to the global data record.
    virtual BOOL IsDwmCompositionEnabled();

    // Set by VIZOGetVisualManager on a manager it made itself; only such a
    // manager is deleted by DestroyInstance.
    BOOL m_bAutoDestroy = FALSE;
    // Image lists build a shadow copy of their strip for shadowed drawing.
    BOOL m_bShadowHighlightedImage = FALSE;
    // Disabled low-colour images get a highlight silhouette under the shadow.
    BOOL m_bEmbossDisabledImage = TRUE;
    // Image lists of 4 bits or less build a faded copy for inactive drawing.
    BOOL m_bFadeInactiveImage = FALSE;
    double m_dblFadedImageRatio = 1.0;

    // ---- Class-wide state ----
    static CVizoVisualManagerBase* GetActive() { return s_pActive; }
    // The class the next automatic manager is made of (NULL: the base one).
    static CRuntimeClass* GetActiveManagerClass() { return s_pRTIDefault; }
    // Records a class derived from this one (others are ignored), deletes the
    // active manager so that the next access makes one of the recorded
    // class, refreshes the record's colours and runs the registered
    // after-change hook (docking mode, tabbed panes, main frame, tooltips).
    static void SetActiveManagerClass(CRuntimeClass* pClass);
    // Deletes the active manager when it was made automatically; then none
    // is active.
    static void DestroyInstance();

    // Set to 1 by the look switch when the native look is chosen.
    static int s_nNativeLook;

    // The theming subsystem's registration, made at its start-up.
    struct HOOKS {
        // After SetActiveManagerClass has recorded a class and refreshed colours.
        void (*pfnAfterClassChanged)() = nullptr;
        // Makes the active manager when none is (the theming subsystem's
        // own creation, which never answers null).
        CVizoVisualManagerBase* (*pfnCreateActive)() = nullptr;
    };
    static void RegisterHooks(const HOOKS& hooks);

protected:
    // For the theming subsystem's creation path.
    static void SetActiveInstance(CVizoVisualManagerBase* pManager) { s_pActive = pManager; }

private:
    friend CVizoVisualManagerBase* VIZOGetVisualManager();
    static CVizoVisualManagerBase* s_pActive;
    static CRuntimeClass* s_pRTIDefault;
    static HOOKS s_hooks;
};
