// What every element description shares, the small embedded descriptions
// and the factories that pick a description class by kind name.
#include "VizoVisualInfo.h"

#include "VizoTagManager.h"
#include "VizoVisualInfoDiagram.h"
#include "VizoVisualInfoTiles.h"
#include "VizoVisualInfoTreeMap.h"

#include <algorithm>
#include <utility>

// The default is loaded before the read, so it is the result when ReadInt stores nothing. The
// value is then clamped rather than rejected: with limits 0 and 4, a 9 becomes 4 and a -1 becomes
// 0. nMin must not be greater than nMax, as std::clamp requires.
int CVizoVisualInfo::ReadIntRange(CVizoTagManager& tm, LPCTSTR lpszTag, int nDefault, int nMin, int nMax)
{
    int nValue = nDefault;
    tm.ReadInt(lpszTag, nValue);
    return std::clamp(nValue, nMin, nMax);
}

// The block is finished in a string of its own before it is added, so WriteItem receives it as one
// item. bForce goes straight to WriteTagBlock.
void CVizoVisualInfo::WriteBlock(CString& strTag, LPCTSTR lpszTag, const CString& strContent, BOOL bForce)
{
    CString strBlock;
    CVizoTagManager::WriteTagBlock(strBlock, lpszTag, strContent, bForce);
    CVizoTagManager::WriteItem(strTag, strBlock);
}

// ---------------------------------------------------------------- element

BOOL CVizoVisualInfo::XElement::FromTag(const CString& strTag)
{
    CVizoTagManager tm(strTag);
    CString strID;
    // m_ID is only touched when an ID block is found; otherwise it keeps what it held.
    if (tm.ExtractTag(_T("ID"), strID))
        m_ID.FromTag(strID);
    tm.ReadRect(_T("RECT"), m_rect);
    tm.ReadBool(_T("VISIBLE"), m_bVisible);
    tm.ReadBool(_T("ENABLED"), m_bEnabled);
    tm.ReadBool(_T("AUTO_DESTROY"), m_bAutoDestroy);
    return TRUE;
}

void CVizoVisualInfo::XElement::ToTag(CString& strTag) const
{
    // An element without a name skips the base part. CreateFromTag needs a name to choose a class,
    // so text from a nameless element has to be read into an object that already exists.
    if (!m_strElementName.IsEmpty())
        XBase::ToTag(strTag);
    CString strID;
    m_ID.ToTag(strID);
    WriteBlock(strTag, _T("ID"), strID);
    const RECT rectEmpty{0, 0, 0, 0};
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteRect(_T("RECT"), m_rect, rectEmpty));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBool(_T("VISIBLE"), m_bVisible, TRUE));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBool(_T("ENABLED"), m_bEnabled, TRUE));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBool(_T("AUTO_DESTROY"), m_bAutoDestroy, TRUE));
}

BOOL CVizoVisualInfo::XElement::ReadColorThemes(CVizoTagManager& tm)
{
    // Each theme is passed on with -1 instead of its position, so the order of the items in the
    // text is what decides the order of the themes.
    tm.ReadListItems(_T("VISUAL_THEMES"), _T("VISUAL_THEME"),
                     [this](CString&& strTheme) { ColorThemeFromTag(strTheme, -1); });
    return FALSE;
}

void CVizoVisualInfo::XElement::WriteColorThemes(CString& strTag) const
{
    CString strThemes;
    for (int i = 0; i < GetColorThemeCount(); ++i) {
        CString strTheme;
        ColorThemeToTag(strTheme, i);
        // Force is asked for on each theme but not on the list around it. Themes are told apart by
        // position, so one with no content must still take its place or the later ones would move
        // up.
        WriteBlock(strThemes, _T("VISUAL_THEME"), strTheme, TRUE);
    }
    WriteBlock(strTag, _T("VISUAL_THEMES"), strThemes);
}

// Finds the name, has CreateFromName make the object, then lets that object parse the same text.
// Returns null when the name is missing, empty or unknown to the factories. The caller owns the
// result, and the return value of FromTag does not affect it.
CVizoVisualInfo::XElement* CVizoVisualInfo::XElement::CreateFromTag(const CString& strTag)
{
    CString strName;
    {
        // This manager serves only the name lookup and is gone before the element parses strTag
        // for itself.
        CVizoTagManager tm(strTag);
        if (!tm.ReadTag(_T("ELEMENT_NAME"), strName) || strName.IsEmpty())
            return nullptr;
    }
    XElement* pElement = CreateFromName(strName);
    if (pElement != nullptr)
        pElement->FromTag(strTag);
    return pElement;
}

// Comparisons are case sensitive, so "treemap" does not match "TreeMap". A new kind needs an entry
// here or in one of the two helper factories, and the string must agree with the name its
// constructor passes on, or saved text cannot be turned back into the same class.
CVizoVisualInfo::XElement* CVizoVisualInfo::XElement::CreateFromName(const CString& strName)
{
    if (strName == _T("TagCloud"))
        return new XElementTagCloud;
    if (strName == _T("TreeMap"))
        return new XElementTreeMap;
    if (strName == _T("WinUITiles"))
        return new XElementWinUITiles;
    // A null from the gauge factory just means the name is not one of its own, so the search goes
    // on with the diagram kinds.
    if (XElement* pGauge = CreateGaugeFromName(strName))
        return pGauge;
    // The short name is accepted on reading only. The object carries "DiagramConnector" from its
    // constructor whichever of the two was found; "Shape" and "Table" below work in the same way.
    if (strName == _T("DiagramConnector") || strName == _T("Connector"))
        return new XElementDiagramConnector;
    if (strName == _T("DiagramConnectorShelf"))
        return new XElementDiagramConnectorShelf;
    if (strName == _T("DiagramConnectorElbow"))
        return new XElementDiagramConnectorElbow;
    if (strName == _T("DiagramShape") || strName == _T("Shape"))
        return new XElementDiagramShape;
    if (strName == _T("DiagramTable") || strName == _T("Table"))
        return new XElementDiagramTable;
    if (strName == _T("DiagramImage"))
        return new XElementDiagramImage;
    if (strName == _T("DiagramCustom"))
        return new XElementDiagramCustom;
    // The last resort, so its answer for an unknown name, null included, is also the answer of
    // this method.
    return CreateControlFromName(strName);
}

// ---------------------------------------------------------------- image

BOOL CVizoVisualInfo::XImage::FromTag(const CString& strTag)
{
    CVizoTagManager tm(strTag);
    CString strID;
    if (tm.ExtractTag(_T("RESOURCE_ID"), strID))
        m_ID.FromTag(strID);
    // The type goes through ReadTag and the path through ReadString, matching WriteTag and
    // WriteString in ToTag. Change such a pair on both sides together.
    tm.ReadTag(_T("RESOURCE_TYPE"), m_strType);
    tm.ReadString(_T("PATH"), m_strPath);
    tm.ReadSize(_T("ICON_SIZE"), m_sizeIcon);
    tm.ReadBool(_T("ALPHA_ICON"), m_bAlphaIcon);
    tm.ReadBool(_T("IGNORE_ALPHA_BITMAP"), m_bIgnoreAlphaBitmap);
    tm.ReadBool(_T("MAPTO3D"), m_bMapTo3D);
    tm.ReadDouble(_T("LIGHT_RATIO"), m_dblLightRatio);
    tm.ReadColor(_T("COLOR_THEME"), m_clrTheme);
    tm.ReadSize(_T("SIZE_DEST"), m_sizeDest);
    return TRUE;
}

void CVizoVisualInfo::XImage::ToTag(CString& strTag) const
{
    CString strID;
    m_ID.ToTag(strID);
    WriteBlock(strTag, _T("RESOURCE_ID"), strID);
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteTag(_T("RESOURCE_TYPE"), m_strType));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteString(_T("PATH"), m_strPath));
    const SIZE sizeEmpty{0, 0};
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteSize(_T("ICON_SIZE"), m_sizeIcon, sizeEmpty));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBool(_T("ALPHA_ICON"), m_bAlphaIcon, FALSE));
    CVizoTagManager::WriteItem(strTag,
                               CVizoTagManager::WriteBool(_T("IGNORE_ALPHA_BITMAP"), m_bIgnoreAlphaBitmap, FALSE));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBool(_T("MAPTO3D"), m_bMapTo3D, FALSE));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteDouble(_T("LIGHT_RATIO"), m_dblLightRatio, 1.0));
    // The default colour has all four components at zero, which keeps it distinct from an opaque
    // black.
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteColor(_T("COLOR_THEME"), m_clrTheme,
                                                                   CVizoColor(0.0, 0.0, 0.0, 0.0)));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteSize(_T("SIZE_DEST"), m_sizeDest, CVizoSize()));
}

// ---------------------------------------------------------------- data

BOOL CVizoVisualInfo::XData::FromTag(const CString& strTag)
{
    CVizoTagManager tm(strTag);
    // DATA_NAME is not read here: the constructor has already set the name, and CreateFromTag used
    // the one in the text to choose the class.
    tm.ReadDouble(_T("DATA_VALUE"), m_dblValue);
    return TRUE;
}

void CVizoVisualInfo::XData::ToTag(CString& strTag) const
{
    // CreateFromTag returns null without this tag, so derived classes have to call this base
    // method when they write.
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteTag(_T("DATA_NAME"), m_strName));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteDouble(_T("DATA_VALUE"), m_dblValue, 0.0));
}

CVizoVisualInfo::XData* CVizoVisualInfo::XData::CreateFromName(const CString& strName)
{
    if (strName == _T("DataDiagramText"))
        return new XDiagramTextData;
    // Names other than the diagram text are left to the gauge factory, whose result is returned as
    // it is.
    return CreateGaugeDataFromName(strName);
}

// Works like XElement::CreateFromTag, with DATA_NAME as the key; the caller owns the object.
CVizoVisualInfo::XData* CVizoVisualInfo::XData::CreateFromTag(const CString& strTag)
{
    CString strName;
    {
        CVizoTagManager tm(strTag);
        if (!tm.ReadTag(_T("DATA_NAME"), strName) || strName.IsEmpty())
            return nullptr;
    }
    XData* pData = CreateFromName(strName);
    if (pData != nullptr)
        pData->FromTag(strTag);
    return pData;
}

// ---------------------------------------------------------------- scroll bars

void CVizoVisualInfo::XScrollBars::ColorsFromTag(CVizoTagManager& tm, CVizoVisualScrollBarColorTheme& colors)
{
    // The tag names do not follow the member names: FILL_BRUSH is the face and NORMAL_BRUSH the
    // button at rest. ColorsToTag uses the same four pairs and has to be kept in step.
    tm.ReadBrush(_T("FILL_BRUSH"), colors.m_brFace);
    tm.ReadBrush(_T("FILL_OUTLINE"), colors.m_brBorder);
    tm.ReadBrush(_T("NORMAL_BRUSH"), colors.m_brButton);
    tm.ReadBrush(_T("PRESSED_BRUSH"), colors.m_brButtonPressed);
}

void CVizoVisualInfo::XScrollBars::ColorsToTag(CString& strTag, const CVizoVisualScrollBarColorTheme& colors)
{
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBrush(_T("FILL_BRUSH"), colors.m_brFace, TRUE));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBrush(_T("FILL_OUTLINE"), colors.m_brBorder, TRUE));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBrush(_T("NORMAL_BRUSH"), colors.m_brButton, TRUE));
    CVizoTagManager::WriteItem(strTag,
                               CVizoTagManager::WriteBrush(_T("PRESSED_BRUSH"), colors.m_brButtonPressed, TRUE));
}

BOOL CVizoVisualInfo::XScrollBars::FromTag(const CString& strTag)
{
    CVizoTagManager tm(strTag);
    CString strColors;
    if (tm.ExtractTag(_T("COLORS"), strColors)) {
        // The colours get a manager of their own, so their brush tags are looked up inside the
        // COLORS block only. strColors is moved from and must not be used afterwards.
        CVizoTagManager tmColors(std::move(strColors));
        ColorsFromTag(tmColors, m_Colors);
    }
    tm.ReadBool(_T("ENABLE"), m_bEnable);
    // The fallback is 0, not the current m_nStyle, so text without a style resets it, while higher
    // values end at 4.
    m_nStyle = ReadIntRange(tm, _T("STYLE"), 0, 0, 4);
    return TRUE;
}

void CVizoVisualInfo::XScrollBars::ToTag(CString& strTag) const
{
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBool(_T("ENABLE"), m_bEnable, FALSE));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteInt(_T("STYLE"), m_nStyle, 0));
    CString strColors;
    ColorsToTag(strColors, m_Colors);
    WriteBlock(strTag, _T("COLORS"), strColors);
}
