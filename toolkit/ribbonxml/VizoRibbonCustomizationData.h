// The ribbon bar's customisation record: hidden, reordered and renamed
// categories and panels and the user's own ones, kept between runs as XML
// text. The bar owns one and applies it; the customisation pages fill it.
//
// Keys: a category is known by its number (1 and up, Part of the bar's
// numbering); a panel by its custom key. The custom panels map is keyed by
// VizoCustomPanelMapKey(category number, panel key).
#pragma once

#include "VizoRibbonCustomCategory.h"

#include <map>

class CVizoBaseRibbonElement;
#include <vector>

class CVizoRibbonCustomizationInfo;

inline DWORD VizoCustomPanelMapKey(int nCategory, int nPanelKey)
{
    return (static_cast<DWORD>(nCategory) << 16) | (static_cast<DWORD>(nPanelKey) & 0xFFFFu);
}

class CVizoRibbonCustomizationData {
public:
    CVizoRibbonCustomizationData() = default;
    CVizoRibbonCustomizationData(const CVizoRibbonCustomizationData&) = delete;
    CVizoRibbonCustomizationData& operator=(const CVizoRibbonCustomizationData&) = delete;
    virtual ~CVizoRibbonCustomizationData() { RemoveAll(); }

    // ApplyCustomizationData on the bar, then the record takes the bar's
    // customisation version. TRUE; FALSE without a bar.
    BOOL ApplyTo(CVizoRibbonBar* pBar);
    // A deep copy; the target keeps its own version stamp.
    void CopyFrom(const CVizoRibbonCustomizationData& src);
    // Drops everything. With the bar, its next tab key goes back by the
    // user tabs dropped (never below 1): applied anew they get the same keys.
    void RemoveAll(CVizoRibbonBar* pBar = nullptr);
    // Drops what the user did to the ribbon's own tabs and groups (hidden,
    // moved, renamed) and keeps what the user made.
    void ClearBuiltInChanges();

    CVizoRibbonCustomCategory* FindCustomCategory(int nNumber) const;
    CVizoRibbonCustomPanel* FindCustomPanel(int nCategory, int nPanelKey) const;
    // The first group record with the key: the groups recorded one by one
    // first, then the user tabs' groups. Null for a key below 1.
    CVizoRibbonCustomPanel* FindCustomPanelByKey(int nPanelKey) const;

    // What the customisation page made: recorded after the live object
    // exists. The tab and group records take what the live ones hold.
    void AddCustomCategory(CVizoRibbonCategory* pCategory, int nPosition, UINT uiContextID);
    void AddCustomPanel(CVizoRibbonPanel* pPanel, int nPosition);
    void AddCustomElement(CVizoRibbonPanel* pPanel, CVizoBaseRibbonElement* pElement);
    void RemoveCustomCategory(CVizoRibbonCategory* pCategory);
    void RemoveCustomPanel(CVizoRibbonPanel* pPanel);
    void RemoveCustomElement(CVizoBaseRibbonElement* pElement);
    // The command record of an element of a user group; null for none.
    CVizoRibbonCustomElement* GetCustomElement(const CVizoBaseRibbonElement* pElement) const;
    // The group's live commands in its record's order.
    void GetCustomPanelElements(CVizoRibbonPanel* pPanel, std::vector<CVizoBaseRibbonElement*>& arElements) const;

    // The tabs in the user's order: ordinary tabs first, then each
    // context's tabs, contexts by ascending id. When a tab has no position
    // yet, every keyed tab is numbered in the given order first.
    void GetCategoriesOrder(const std::vector<CVizoRibbonCategory*>& categories,
                            std::vector<CVizoRibbonCategory*>& ordered);
    // The groups by position, equal positions in the given order, hidden
    // ones (9999) last. When a group has no position yet, every keyed group
    // is numbered in the given order first.
    void GetPanelsOrder(const std::vector<CVizoRibbonPanel*>& panels, std::vector<CVizoRibbonPanel*>& ordered);

    // The key positions, hiding and names of a group go by: -1 for none.
    static int GetPanelKey(const CVizoRibbonPanel* pPanel);
    int GetCategoryPosition(const CVizoRibbonCategory* pCategory) const; // -1: none
    int GetPanelPosition(const CVizoRibbonPanel* pPanel) const;          // -1: none
    // Moves the tab or group, shifting the others of its bar or tab; a
    // hidden group (9999), no position or no key changes nothing.
    void SetCategoryPosition(CVizoRibbonCategory* pCategory, int nPosition);
    void SetPanelPosition(CVizoRibbonPanel* pPanel, int nPosition);
    // Hiding a group closes its gap and parks it at 9999; showing it again
    // drops its position, so the next ordering numbers its tab anew.
    void ShowPanel(CVizoRibbonPanel* pPanel, BOOL bShow);
    void ShowCategory(CVizoRibbonCategory* pCategory, BOOL bShow);
    void ClosePanelPositionGap(CVizoRibbonPanel* pPanel);
    void CloseCategoryPositionGap(CVizoRibbonCategory* pCategory);
    // The record's context id when the tab is the user's, else the tab's.
    UINT GetCategoryContextID(const CVizoRibbonCategory* pCategory) const;
    // Moves a command of a user group by delta places, clamped to the ends.
    // FALSE when the element is not in a user group's record.
    BOOL MoveCustomElement(CVizoBaseRibbonElement* pElement, int nDelta);
    CVizoRibbonCustomPanel* GetCustomPanel(const CVizoRibbonPanel* pPanel) const;

    BOOL GetCategoryName(CVizoRibbonCategory* pCategory, CString& strName) const;
    BOOL GetPanelName(CVizoRibbonPanel* pPanel, CString& strName) const;
    void SetCategoryName(CVizoRibbonCategory* pCategory, const CString& strName);
    void SetPanelName(CVizoRibbonPanel* pPanel, const CString& strName);
    // A user group's command: its text (null without a record) and image
    // (-1: the command's own).
    LPCTSTR GetElementName(const CVizoBaseRibbonElement* pElement) const;
    void SetElementName(const CVizoBaseRibbonElement* pElement, const CString& strName);
    int GetElementImage(const CVizoBaseRibbonElement* pElement) const;
    void SetElementImage(const CVizoBaseRibbonElement* pElement, int nImage);
    void SetCategoryContextID(CVizoRibbonCategory* pCategory, UINT uiContextID);
    BOOL IsCategoryHidden(CVizoRibbonCategory* pCategory) const;
    BOOL IsPanelHidden(CVizoRibbonPanel* pPanel) const;

    // The same by number and key, for callers without the objects.
    int GetCategoryOrderIndex(int nNumber) const; // -1: none
    int GetPanelOrderIndex(DWORD dwKey) const;    // -1: none
    BOOL IsCategoryNumberHidden(int nNumber) const;
    BOOL IsPanelKeyHidden(DWORD dwKey) const;

    // Empties the record, parses the text, lets the bar accept the parsed
    // document (DefaultTrueOptionH) and builds the record from it. FALSE
    // leaves the record empty.
    BOOL LoadFromXML(const CString& strXML, CVizoRibbonBar* pBar);
    // Collects the record into a new document and writes it as one line
    // of text; TRUE when the text is not empty.
    BOOL SaveToXML(CString& strXML) const;

    int m_nVersionStamp = 0;
    std::vector<int> m_arHiddenCategories;
    std::map<int, int> m_mapCategoryOrder;
    std::map<int, CString> m_mapCategoryNames;
    std::vector<CVizoRibbonCustomCategory*> m_arCustomCategories; // owned; may hold nulls
    std::vector<DWORD> m_arHiddenPanels;
    std::map<DWORD, int> m_mapPanelOrder;
    std::map<DWORD, CString> m_mapPanelNames;
    std::map<DWORD, CVizoRibbonCustomPanel*> m_mapCustomPanels; // owned; may hold nulls

private:
    static void LowerNextCategoryKey(CVizoRibbonBar* pBar, int nTabs);
};
