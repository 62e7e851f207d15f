// Turns a loaded ribbon description into live ribbon objects: the bar's
// options, the application button, menu and backstage view, the tabs,
// panels and elements, the quick access toolbar's defaults and the tab
// row. Every step can be replaced to make other classes.
#pragma once

#include "VizoRibbonInfo.h"

class CVizoBaseRibbonElement;
class CVizoRibbonBar;
class CVizoRibbonButton;
class CVizoRibbonCategory;
class CVizoRibbonMainButton;
class CVizoRibbonMainPanel;
class CVizoRibbonPanel;
class CVizoRibbonStatusBar;
class CVizoToolBarImages;

class CVizoRibbonConstructor {
public:
    // The description must outlive the construction.
    explicit CVizoRibbonConstructor(const CVizoRibbonInfo& info) : m_pInfo(&info) {}
    CVizoRibbonConstructor(const CVizoRibbonConstructor&) = delete;
    CVizoRibbonConstructor& operator=(const CVizoRibbonConstructor&) = delete;

    virtual ~CVizoRibbonConstructor() = default;
    // Adds to whatever the bar holds; meant for a new bar.
    virtual void ConstructRibbonBar(CVizoRibbonBar& bar) const;
    virtual void ConstructStatusBar(CVizoRibbonStatusBar& bar) const;
    // Null for an unknown element name.
    virtual CVizoBaseRibbonElement* CreateElement(const CVizoBaseRibbonInfo::XElement& info) const;
    virtual CVizoRibbonPanel* CreatePanel(CVizoRibbonCategory& category,
                                          const CVizoBaseRibbonInfo::XPanel& info) const;
    virtual CVizoRibbonCategory* CreateCategory(CVizoRibbonBar& bar, const CVizoBaseRibbonInfo::XCategory& info) const;
    virtual CVizoRibbonCategory* CreateContextCategory(CVizoRibbonBar& bar, const CVizoBaseRibbonInfo::XContext& context,
                                                       const CVizoBaseRibbonInfo::XCategory& info) const;
    virtual CVizoRibbonMainPanel* CreateMainCategory(CVizoRibbonBar& bar,
                                                     const CVizoBaseRibbonInfo::XCategoryMain& info) const;
    virtual CVizoRibbonPanel* CreateBackstageCategory(CVizoRibbonBar& bar,
                                                      const CVizoBaseRibbonInfo::XCategoryBackstage& info) const;
    virtual CVizoRibbonMainButton* CreateMainButton(CVizoRibbonBar& bar) const;
    virtual void SetElementID(CVizoBaseRibbonElement& element, const CVizoBaseInfo::XID& id) const;
    virtual HICON SetButtonIcon(CVizoRibbonButton& button, BOOL bLargeIcon, CVizoToolBarImages& images,
                                BOOL bLargeIndex) const;
    virtual void ConstructElement(CVizoBaseRibbonElement& element, const CVizoBaseRibbonInfo::XElement& info,
                                  BOOL bSubItems = TRUE) const;
    virtual void ConstructSpecialElement(CVizoBaseRibbonElement& element,
                                         const CVizoBaseRibbonInfo::XElement& info) const;
    virtual void ConstructQAT(CVizoRibbonBar& bar, const CVizoBaseRibbonInfo::XRibbonBar& info) const;
    virtual void ConstructTabElements(CVizoRibbonBar& bar, const CVizoBaseRibbonInfo::XRibbonBar& info) const;
    virtual void ConstructPanel(CVizoRibbonPanel& panel, const CVizoBaseRibbonInfo::XPanel& info) const;
    virtual void ConstructCategory(CVizoRibbonCategory& category, const CVizoBaseRibbonInfo::XCategory& info) const;
    virtual void ConstructMainCategory(CVizoRibbonBar& bar, const CVizoBaseRibbonInfo::XCategoryMain& info) const;
    virtual void ConstructBackstage(CVizoRibbonBar& bar, const CVizoBaseRibbonInfo::XCategoryBackstage& info) const;

    const CVizoRibbonInfo& GetInfo() const { return *m_pInfo; }

protected:
    const CVizoRibbonInfo* m_pInfo; // not owned
};
