// The narrow road from the toolbars to the customisation machinery (the
// customise sheet and its pages, the button appearance dialog, the image
// editor, menu sounds). Until that machinery exists the base answers as if
// the application were never customising: no sheet, the appearance dialog
// cancelled, no sound. The machinery (and tests) register an object of a
// derived class with VizoCustomizeNeighbour.
#pragma once

#include "Afx.h"
#include "MessageBox.h"
#include "VizoNeighbour.h"
#include "WinUser.h"

class CWnd;
class CVizoToolbarButton;
class CVizoToolBarImages;
class CVizoToolbarCustomize;

// Menu sounds.
constexpr int VIZO_MENU_SOUND_STOP = -1;
constexpr int VIZO_MENU_SOUND_COMMAND = 1;
constexpr int VIZO_MENU_SOUND_POPUP = 2;

class CVizoCustomizeServices {
public:
    virtual ~CVizoCustomizeServices() = default;

    // The customise sheet open now, or null.
    virtual CVizoToolbarCustomize* GetCustomizeSheet() { return nullptr; }

    // Runs the button appearance dialog modally for the button (menu mode:
    // the image setting belongs to the command). IDOK when it changed the
    // button, IDCANCEL when nothing changed.
    virtual INT_PTR RunButtonAppearanceDialog(CVizoToolbarButton* /*pButton*/, CVizoToolBarImages* /*pUserImages*/,
                                              CWnd* /*pParent*/, int /*iStartImage*/, BOOL /*bMenuMode*/)
    {
        return IDCANCEL;
    }

    // A sound request (VIZO_MENU_SOUND_*); answers 0 or the request taken
    // over by a running sound thread. The base plays nothing but keeps the
    // last request and a count, so tests can see what was asked.
    virtual int PlayMenuSound(int nSound)
    {
        m_nLastMenuSound = nSound;
        ++m_nMenuSoundRequests;
        return 0;
    }
    int GetLastMenuSound() const { return m_nLastMenuSound; }
    int GetMenuSoundRequests() const { return m_nMenuSoundRequests; }
    void ResetMenuSounds()
    {
        m_nLastMenuSound = 0;
        m_nMenuSoundRequests = 0;
    }

private:
    int m_nLastMenuSound = 0;
    int m_nMenuSoundRequests = 0;
};

using VizoCustomizeNeighbour = CVizoNeighbour<CVizoCustomizeServices>;

// The registered services' answer.
int PlayMenuSound(int nSound);
