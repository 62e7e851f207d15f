// Ribbon elements and the ribbon bar, as far as the visual manager reads
// them: kinds, a few flags and queries. The ribbon issue grows them.
#pragma once

#include "VizoBaseRibbonElement.h"

#include "VizoBaseControlBar.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonServices.h"

#include "String.h"

class CDC;
class CVizoRibbonCategory;
class CVizoRibbonLaunchButton;
class CVizoRibbonPanel;

class CVizoRibbonBar : public CVizoBaseControlBar, public IVizoRibbonBar {
    DECLARE_DYNCREATE(CVizoRibbonBar)
public:
    CWnd* GetRibbonWnd() override { return this; }
    // Forced Scenic look, else the explicit choice, else the manager's answer.
    BOOL IsScenicLook() const;

    BOOL m_bReplaceFrameCaption = FALSE;
    // The caption is drawn on glass.
    BOOL m_bIsTransparentCaption = FALSE;
    // 1: minimised; 2: quick access toolbar below the ribbon.
    DWORD m_dwHideFlags = 0;
    BOOL m_bForceScenicLook = FALSE;
    int m_nScenicLook = -1; // -1: no explicit choice
    // The keyboard is navigating the tabs (focus counts only then).
    BOOL m_bTabsFocused = FALSE;
    // Opacity 0-100 of the separators between category tabs.
    int m_nTabSeparatorOpacity = 0;
    BOOL m_bQATInCaption = FALSE;
    BOOL m_bCaptionMDITabsVisible = FALSE;
    BOOL IsQATInCaption() const { return m_bQATInCaption; }
    BOOL IsCaptionMDITabsVisible() const { return m_bCaptionMDITabsVisible; }
    // The caption-layout query: TRUE left-aligns the title.
    virtual BOOL IsCaptionLeftAligned() const { return FALSE; }
    // Draws the frame's icon into the caption-icon rectangle and gives it
    // back; an empty rectangle when there is none.
    virtual void DrawCaptionIcon(CRect& rectIcon, CDC* pDC, BOOL bActive, BOOL bOnGlass) { rectIcon.SetRectEmpty(); }
    BOOL m_bCaptionIcon = FALSE; // the caption option that asks for the icon
};

// A category tab of the ribbon.
class CVizoRibbonTab : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonTab)
public:
    CVizoRibbonCategory* m_pCategory = nullptr;
};

class CVizoRibbonCategory : public CObject {
    DECLARE_DYNCREATE(CVizoRibbonCategory)
public:
    // 0 none, 1 to 7 the context colours.
    int m_nContextColor = 0;
    CVizoRibbonTab* m_pTab = nullptr;
    CVizoRibbonBar* m_pRibbonBar = nullptr;
};

// The caption above a group of context categories.
class CVizoRibbonContextCaption : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonContextCaption)
public:
    int m_nContextColor = 0;
    // The left edge of the context's first tab and the right edge of its last.
    int m_nLeftTabX = 0;
    int m_nRightTabX = 0;
};

class CVizoRibbonPanel : public CObject {
    DECLARE_DYNCREATE(CVizoRibbonPanel)
public:
    BOOL IsScenicLook() const { return m_pRibbonBar && m_pRibbonBar->IsScenicLook(); }
    // Collapsed to its default button.
    BOOL IsCollapsed() const { return m_bCollapsed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    CString GetDisplayName() const { return m_strName; }
    CVizoRibbonBar* m_pRibbonBar = nullptr;
    BOOL m_bCollapsed = FALSE;
    BOOL m_bHighlighted = FALSE;
    CString m_strName;
    // The collapsed panel's button (its focus is read).
    CVizoBaseRibbonElement* m_pDefaultButton = nullptr;
    CVizoRibbonLaunchButton* m_pLaunchButton = nullptr;
};

// The application menu's main panel.
class CVizoRibbonMainPanel : public CVizoRibbonPanel {
    DECLARE_DYNCREATE(CVizoRibbonMainPanel)
public:
    // The command area, out to the recent-files pane when there is one.
    CRect GetCommandsFrame() const { return m_rectCommands; }
    CRect m_rectCommands;
};

// The popup window of a minimised ribbon shows one category.
class CVizoRibbonPanelMenuBar : public CVizoPopupMenuBar {
    DECLARE_DYNCREATE(CVizoRibbonPanelMenuBar)
public:
    CVizoRibbonCategory* m_pCategory = nullptr;
    // The popup's own tab, shown in place of the category's.
    CVizoRibbonTab* m_pTab = nullptr;
};

class CVizoRibbonLaunchButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonLaunchButton)
};

// The round (or, in the Scenic look, square) application button.
class CVizoRibbonMainButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonMainButton)
public:
    // The button's own text routine.
    virtual void DrawButtonText(CDC* pDC, const CString& strText, CRect rect, UINT nFormat);
};

// An item of the recent-files list with its pin.
class CVizoRibbonRecentFilesItem : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonRecentFilesItem)
public:
    CRect m_rectPin;
    BOOL m_bPinHighlighted = FALSE;
};

// An edit box element; its box runs from m_rectEdit.left to the element's right.
class CVizoRibbonEdit : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonEdit)
public:
    CRect m_rectEdit;
    BOOL m_bReadOnly = FALSE;
    // Keeps the idle look while active.
    BOOL m_bNoActiveLook = FALSE;
};

class CVizoRibbonComboBox : public CVizoRibbonEdit {
    DECLARE_DYNCREATE(CVizoRibbonComboBox)
public:
    BOOL m_bFlat = FALSE;
};

class CVizoRibbonLabel : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonLabel)
};

class CVizoRibbonPaletteIcon : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonPaletteIcon)
};

// The popup that shows a ribbon panel (panel menus, the application menu).
class CVizoRibbonPanelMenu : public CVizoPopupMenu {
    DECLARE_DYNCREATE(CVizoRibbonPanelMenu)
public:
    CVizoRibbonPanel* GetPanel() const { return m_pPanel; }
    CVizoRibbonPanel* m_pPanel = nullptr;
};

// The zoom or plain slider of a ribbon; its style holds TBS_ bits.
class CVizoRibbonSlider : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonSlider)
public:
    DWORD m_dwStyle = 0;
};

class CVizoRibbonProgressBar : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonProgressBar)
};

class CVizoRibbonSeparator : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonSeparator)
};

class CVizoRibbonHyperlink : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonHyperlink)
};

class CVizoRibbonPaletteButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonPaletteButton)
};

class CVizoRibbonMinimizeButton : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonMinimizeButton)
};

// A document tab in the ribbon caption; checked means the active document.
class CVizoRibbonCaptionMDITab : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonCaptionMDITab)
public:
    // Asks for a separator at its right edge / for a full frame.
    virtual BOOL HasSeparator() const { return m_bSeparator; }
    virtual BOOL HasFrame() const { return m_bFrame; }
    BOOL m_bSeparator = FALSE;
    BOOL m_bFrame = FALSE;
    // The tab's special state: framed only while highlighted.
    BOOL m_bSpecialState = FALSE;
};
