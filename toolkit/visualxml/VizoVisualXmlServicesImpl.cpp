// The visual XML services the visual objects reach through their neighbour.
#include "VizoVisualXmlServicesImpl.h"

#include "VizoVisualCollector.h"
#include "VizoVisualConstructor.h"
#include "VizoVisualInfoLoader.h"
#include "VizoVisualInfoTiles.h"
#include "VizoVisualInfoWriter.h"

#include "VizoTagManager.h"
#include "VizoVisualContainer.h"
#include "VizoWinUITiles.h"

#include <memory>

namespace {

// Moves visual objects between their live form and their XML text. Loading fills a local
// CVizoVisualInfo through a loader, and Build then has a constructor create the container's
// content from it; saving runs a collector over the container and hands the result to a writer.
// LoadState and SaveState do the same for a single tiles view, using a string in place of a file.
// Build returns TRUE so that it can end the loaders' && chains.
BOOL Build(CVizoVisualContainer& container, const CVizoVisualInfo& info)
{
    CVizoVisualConstructor constructor(info);
    constructor.Construct(container);
    return TRUE;
}

// Restores the formatting switch however the writer leaves.
class CFormatTagsScope {
public:
    explicit CFormatTagsScope(BOOL bFormat) : m_bPrevious(CVizoTagManager::m_bFormatTags)
    {
        // The switch is static and shared by other users of the tag manager, so keep the scope
        // short. Scopes can nest, as each puts back the value it found.
        CVizoTagManager::m_bFormatTags = bFormat;
    }
    ~CFormatTagsScope() { CVizoTagManager::m_bFormatTags = m_bPrevious; }
    CFormatTagsScope(const CFormatTagsScope&) = delete;
    CFormatTagsScope& operator=(const CFormatTagsScope&) = delete;

private:
    BOOL m_bPrevious;
};

} // namespace

BOOL CVizoVisualXmlServicesImpl::LoadFromResource(CVizoVisualContainer& container, LPCTSTR lpszResourceName)
{
    CVizoVisualInfo info;
    CVizoVisualInfoLoader loader(info);
    // Build runs only after a successful load, so a failed one leaves the container untouched.
    return loader.LoadFromResource(lpszResourceName) && Build(container, info);
}

BOOL CVizoVisualXmlServicesImpl::LoadFromFile(CVizoVisualContainer& container, LPCTSTR lpszPath)
{
    CVizoVisualInfo info;
    CVizoVisualInfoLoader loader(info);
    return loader.LoadFromFile(lpszPath) && Build(container, info);
}

BOOL CVizoVisualXmlServicesImpl::LoadFromBuffer(CVizoVisualContainer& container, LPCTSTR lpszXML)
{
    CVizoVisualInfo info;
    CVizoVisualInfoLoader loader(info);
    return loader.LoadFromBuffer(lpszXML) && Build(container, info);
}

BOOL CVizoVisualXmlServicesImpl::SaveToFile(CVizoVisualContainer& container, LPCTSTR lpszPath)
{
    if (lpszPath == nullptr)
        return FALSE;
    CVizoVisualInfo info;
    CVizoVisualCollector collector(info, CVizoVisualCollector::CollectAll);
    collector.Collect(container);
    CVizoVisualInfoWriter writer(info);
    return writer.Save(lpszPath);
}

BOOL CVizoVisualXmlServicesImpl::LoadState(CVizoBaseVisualObject& tiles, LPCTSTR lpszXML)
{
    auto* pTiles = dynamic_cast<CVizoWinUITiles*>(&tiles);
    if (pTiles == nullptr || lpszXML == nullptr || *lpszXML == 0)
        return FALSE;
    const CString strXML(lpszXML);
    // Reading accepts any text: only a value that names itself a tiles
    // layout may replace the user's tiles.
    CString strName;
    {
        CVizoTagManager tm(strXML);
        if (!tm.ReadTag(_T("ELEMENT_NAME"), strName) || strName != _T("WinUITiles"))
            return FALSE;
    }
    CVizoVisualInfo::XElementWinUITiles element;
    if (!element.FromTag(strXML))
        return FALSE;
    // The old tiles go only now, after the name check and the parse have passed, so rejected text
    // leaves the view as it was.
    pTiles->RemoveAll();
    pTiles->SetDirty(TRUE, FALSE);
    CVizoVisualInfo info;
    CVizoVisualConstructor constructor(info);
    constructor.ConstructElement(*pTiles, element);
    return TRUE;
}

BOOL CVizoVisualXmlServicesImpl::SaveState(CVizoBaseVisualObject& tiles, CString& strXML)
{
    if (dynamic_cast<CVizoWinUITiles*>(&tiles) == nullptr)
        return FALSE;
    CVizoVisualInfo info;
    CVizoVisualCollector collector(info, CVizoVisualCollector::CollectAll);
    // The collected element belongs to this function; the smart pointer frees it on both return
    // paths.
    std::unique_ptr<CVizoVisualInfo::XElement> pElement(collector.CollectElement(tiles));
    if (pElement == nullptr)
        return FALSE;
    CFormatTagsScope scope(FALSE);
    // ToTag appends, so the caller's old text must be cleared first. The earlier FALSE returns
    // leave strXML unchanged.
    strXML.Empty();
    pElement->ToTag(strXML);
    return !strXML.IsEmpty();
}

void VIZORegisterVisualXmlServices()
{
    // A function-local static is built on the first call and lives until the process ends, so the
    // registered pointer stays valid.
    static CVizoVisualXmlServicesImpl s_services;
    VizoVisualXmlNeighbour::Register(&s_services);
}
