// The document: root, header, container with its elements and colour themes.
#include "VizoVisualInfo.h"
#include "VizoVisualInfoWriter.h"

#include "Exception.h"
#include "VizoTagManager.h"

#include <utility>

namespace {

constexpr LPCTSTR kRoot = _T("VIZO_CONTAINER");
constexpr LPCTSTR kHeader = _T("HEADER");
constexpr LPCTSTR kContainer = _T("CONTAINER");

} // namespace

CVizoVisualInfo::CVizoVisualInfo() : CVizoBaseInfo(1, 0)
{
}

// Unwraps the text in layers: the root, then the header, then the container. A missing root or
// header gives FALSE. A missing container is accepted and leaves m_Container as it was.
BOOL CVizoVisualInfo::FromTag(const CString& strTag)
{
    CString strRoot;
    {
        // The inner scope destroys this manager once the root content is out, before that content
        // is parsed by the next one.
        CVizoTagManager tm(strTag);
        if (!tm.ExtractTag(kRoot, strRoot))
            return FALSE;
    }
    CVizoTagManager tm(std::move(strRoot));
    CString strHeader;
    if (!tm.ExtractTag(kHeader, strHeader))
        return FALSE;
    {
        CVizoTagManager tmHeader(std::move(strHeader));
        // The number passes through a local and reaches m_dwVersion only when the read succeeds,
        // so a header without VERSION keeps the current value.
        UINT nVersion = m_dwVersion;
        if (tmHeader.ReadUInt(_T("VERSION"), nVersion))
            m_dwVersion = nVersion;
    }
    CString strContainer;
    // The container's own result is not looked at: once root and header were found, the document
    // counts as read.
    if (tm.ExtractTag(kContainer, strContainer))
        m_Container.FromTag(strContainer);
    return TRUE;
}

// Builds from the inside out: header and container text first, then both wrapped in the root, in
// the nesting that FromTag unwraps.
void CVizoVisualInfo::ToTag(CString& strTag) const
{
    CString strHeader;
    CVizoTagManager::WriteItem(strHeader, CVizoTagManager::WriteUInt(_T("VERSION"), m_dwVersion, 0));
    CString strContainer;
    m_Container.ToTag(strContainer);

    CString strContent;
    WriteBlock(strContent, kHeader, strHeader);
    WriteBlock(strContent, kContainer, strContainer);
    WriteBlock(strTag, kRoot, strContent);
}

// ---------------------------------------------------------------- container

CVizoVisualInfo::XContainer::XContainer() : XBase(_T("Container"))
{
}

// The container owns its elements through raw pointers, so they have to be released here.
CVizoVisualInfo::XContainer::~XContainer()
{
    RemoveAllElements();
}

// Clearing the array after the deletes leaves no dangling pointers, so a second call, such as the
// one from the destructor, finds nothing to delete.
void CVizoVisualInfo::XContainer::RemoveAllElements()
{
    for (XElement* p : m_arElements)
        delete p;
    m_arElements.clear();
}

// Elements and themes are appended to what the container already holds; nothing is cleared first.
// RemoveAllElements empties only the element list, not the themes.
BOOL CVizoVisualInfo::XContainer::FromTag(const CString& strTag)
{
    CVizoTagManager tm(strTag);

    // Blocks holding tags of the container's own names come out first.
    CString strValue;
    if (tm.ExtractTag(_T("SCROLLBARS"), strValue))
        m_ScrollBars.FromTag(strValue);

    // Items read in place: one pass however long the list.
    tm.ReadListItems(_T("ELEMENTS"), _T("ELEMENT"), [this](CString&& strElement) {
        // An item for which no element can be created is skipped, so reading adds no null entries.
        // The container owns each pointer it stores.
        if (XElement* pElement = XElement::CreateFromTag(strElement))
            m_arElements.push_back(pElement);
    });

    if (tm.ExtractTag(_T("VISUAL_THEMES"), strValue)) {
        CVizoTagManager tmThemes(std::move(strValue));
        tmThemes.ReadInt(_T("SELECTED"), m_nSelectedColorTheme);
        CString strTheme;
        // Each extraction takes one block out of the text, so the loop ends when none is left. The
        // -1 is a filler: ColorThemeFromTag ignores the index and appends.
        while (tmThemes.ExtractTag(_T("VISUAL_THEME"), strTheme))
            ColorThemeFromTag(strTheme, -1);
    }

    // The container's own values are read after the themes are out of the text, because each theme
    // may hold a FILL_BRUSH and FILL_OUTLINE that could be taken for the container's.
    tm.ReadBool(_T("DYNAMIC_OBJECTS_ON_TOP"), m_bDrawDynamicObjectsOnTop);
    tm.ReadRect(_T("RECT"), m_rect);
    tm.ReadBrush(_T("FILL_BRUSH"), m_brFill);
    tm.ReadBrush(_T("FILL_OUTLINE"), m_brFillOutline);
    return TRUE;
}

void CVizoVisualInfo::XContainer::ToTag(CString& strTag) const
{
    XBase::ToTag(strTag);
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBool(_T("DYNAMIC_OBJECTS_ON_TOP"),
                                                                  m_bDrawDynamicObjectsOnTop, TRUE));
    const RECT rectEmpty{0, 0, 0, 0};
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteRect(_T("RECT"), m_rect, rectEmpty));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBrush(_T("FILL_BRUSH"), m_brFill, TRUE));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBrush(_T("FILL_OUTLINE"), m_brFillOutline, TRUE));

    CString strScrollBars;
    m_ScrollBars.ToTag(strScrollBars);
    CString strBlock;
    CVizoTagManager::WriteTagBlock(strBlock, _T("SCROLLBARS"), strScrollBars);
    CVizoTagManager::WriteItem(strTag, strBlock);

    CString strElements;
    for (const XElement* pElement : m_arElements) {
        // The array is public and may have been given a null entry by other code; such an entry
        // produces no ELEMENT block.
        if (pElement == nullptr)
            continue;
        CString strElement;
        pElement->ToTag(strElement);
        CString strItem;
        CVizoTagManager::WriteTagBlock(strItem, _T("ELEMENT"), strElement);
        CVizoTagManager::WriteItem(strElements, strItem);
    }
    // WriteTagBlock appends to its target, so without emptying the buffer the SCROLLBARS block
    // would be written a second time in front of ELEMENTS.
    strBlock.Empty();
    CVizoTagManager::WriteTagBlock(strBlock, _T("ELEMENTS"), strElements);
    CVizoTagManager::WriteItem(strTag, strBlock);

    // Without themes the whole block is left out, and the selected index with it.
    if (!m_arColorThemes.empty()) {
        CString strThemes;
        CVizoTagManager::WriteItem(strThemes, CVizoTagManager::WriteInt(_T("SELECTED"), m_nSelectedColorTheme, -1));
        for (int i = 0; i < static_cast<int>(m_arColorThemes.size()); ++i) {
            CString strTheme;
            ColorThemeToTag(strTheme, i);
            CString strItem;
            // Forced, so a theme without content still takes its place. Were theme 0 of three
            // dropped, a SELECTED of 2 would point past the two that remain.
            CVizoTagManager::WriteTagBlock(strItem, _T("VISUAL_THEME"), strTheme, TRUE);
            CVizoTagManager::WriteItem(strThemes, strItem);
        }
        strBlock.Empty();
        CVizoTagManager::WriteTagBlock(strBlock, _T("VISUAL_THEMES"), strThemes, TRUE);
        CVizoTagManager::WriteItem(strTag, strBlock);
    }
}

// Adds one entry to the theme array and one to the name array on each call, so that equal indexes
// belong together. A theme without THEME_NAME gets an empty name instead of none.
BOOL CVizoVisualInfo::XContainer::ColorThemeFromTag(const CString& strTag, int /*nIndex*/)
{
    CVizoVisualContainerColorTheme theme;
    CVizoTagManager tm(strTag);
    CString strName;
    tm.ReadString(_T("THEME_NAME"), strName);
    CString strValue;
    // The scroll-bar block comes out before the two fill brushes are read, so its contents are not
    // searched for them.
    if (tm.ExtractTag(_T("SCROLLBARS"), strValue)) {
        CVizoTagManager tmBars(std::move(strValue));
        XScrollBars::ColorsFromTag(tmBars, theme.m_ScrollBarColorTheme);
    }
    tm.ReadBrush(_T("FILL_BRUSH"), theme.m_brFill);
    tm.ReadBrush(_T("FILL_OUTLINE"), theme.m_brOutline);
    m_arColorThemes.push_back(theme);
    m_arColorThemeNames.Add(strName);
    return TRUE;
}

void CVizoVisualInfo::XContainer::ColorThemeToTag(CString& strTag, int nIndex) const
{
    // The index must fit both arrays, which are public and can be changed separately. With two
    // themes but one name, index 1 passes the first size check and is stopped by the second.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arColorThemes.size()) || nIndex >= m_arColorThemeNames.GetSize())
        AfxThrowInvalidArgException();
    const CVizoVisualContainerColorTheme& theme = m_arColorThemes[static_cast<size_t>(nIndex)];
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteString(_T("THEME_NAME"), m_arColorThemeNames[nIndex]));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBrush(_T("FILL_BRUSH"), theme.m_brFill, TRUE));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteBrush(_T("FILL_OUTLINE"), theme.m_brOutline, TRUE));
    CString strColors;
    XScrollBars::ColorsToTag(strColors, theme.m_ScrollBarColorTheme);
    CString strBlock;
    CVizoTagManager::WriteTagBlock(strBlock, _T("SCROLLBARS"), strColors);
    CVizoTagManager::WriteItem(strTag, strBlock);
}

// ---------------------------------------------------------------- writer

BOOL CVizoVisualInfoWriter::Save(const CString& strFileName)
{
    // Nothing is written unless there is a file name and CheckFiles accepts it; only then does the
    // base class do the saving.
    if (strFileName.IsEmpty())
        return FALSE;
    CStringArray arFiles;
    arFiles.Add(strFileName);
    if (!CheckFiles(arFiles))
        return FALSE;
    return CVizoBaseInfoWriter::Save(strFileName);
}
