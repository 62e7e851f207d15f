// The customise sheet: the catalogue of every command the application
// offers and the modeless sheet that puts the application into
// customisation mode. Only its interface exists so far: no window is made,
// no command is catalogued, so command names are unknown.
#pragma once

#include "List.h"
#include "PropertySheet.h"

class CFrameWnd;
class CVizoToolBar;

class CVizoToolbarCustomize : public CPropertySheet {
    DECLARE_DYNAMIC(CVizoToolbarCustomize)
public:
    // Option bits.
    static constexpr UINT kMenuShadows = 0x01;
    static constexpr UINT kTextLabels = 0x02;
    static constexpr UINT kLook2000 = 0x04;
    static constexpr UINT kMenuAnimations = 0x08;
    static constexpr UINT kNoHelp = 0x10;
    static constexpr UINT kContextHelp = 0x20;
    static constexpr UINT kNoTools = 0x80;
    static constexpr UINT kKeepAmpersands = 0x100;
    static constexpr UINT kNoLargeIcons = 0x200;

    CVizoToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE, UINT uiFlags = 0x0F,
                          CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages = nullptr);
    ~CVizoToolbarCustomize() override;

    // The modeless sheet window; FALSE (nothing made) for now.
    virtual BOOL Create();

    // The toolbar was shown or hidden while customising: the Toolbars
    // page ticks or clears it. Nothing to tick yet.
    void ShowToolBar(CVizoToolBar* pToolBar, BOOL bShow);
    // The display name of a command from the catalogue; null when unknown.
    LPCTSTR GetCommandName(UINT uiCmd) const;

    CFrameWnd* GetFrame() const { return m_pParentFrame; }
    UINT GetFlags() const { return m_uiFlags; }
    BOOL IsAutoSetFromMenus() const { return m_bAutoSetFromMenus; }

protected:
    CFrameWnd* m_pParentFrame = nullptr;
    BOOL m_bAutoSetFromMenus = FALSE;
    UINT m_uiFlags = 0;
};
