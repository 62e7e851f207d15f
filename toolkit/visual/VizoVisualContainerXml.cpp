// Loading and saving a container through the visual XML services.
#include "VizoVisualContainer.h"
#include "VizoVisualXmlServices.h"

#include "Resources.h"

// The loaders below that reach the XML services end here with their result. A failed load returns
// before anything is touched. After a successful one the cached picture goes first and the redraw
// comes last, so that the repaint shows the new content, already laid out.
BOOL CVizoVisualContainer::OnXmlLoaded(BOOL bLoaded)
{
    if (!bLoaded)
        return FALSE;
    m_ImageCache.Destroy();
    SetObjectsDirty(TRUE);
    AdjustLayout();
    Redraw();
    return TRUE;
}

BOOL CVizoVisualContainer::LoadFromXML(LPCTSTR lpszResourceName)
{
    if (lpszResourceName == nullptr)
        return FALSE;
    return OnXmlLoaded(VizoVisualXmlNeighbour::Get().LoadFromResource(*this, lpszResourceName));
}

BOOL CVizoVisualContainer::LoadFromXMLResource(UINT uiResID)
{
    // The ID travels as a pointer value, so ID 0 becomes null and LoadFromXML answers FALSE.
    return LoadFromXML(MAKEINTRESOURCE(uiResID));
}

BOOL CVizoVisualContainer::LoadFromXMLFile(const CString& strPath)
{
    if (strPath.IsEmpty())
        return FALSE;
    return OnXmlLoaded(VizoVisualXmlNeighbour::Get().LoadFromFile(*this, strPath));
}

BOOL CVizoVisualContainer::LoadFromXMLBuffer(const CString& strXML)
{
    if (strXML.IsEmpty())
        return FALSE;
    return OnXmlLoaded(VizoVisualXmlNeighbour::Get().LoadFromBuffer(*this, strXML));
}

BOOL CVizoVisualContainer::SaveToXMLFile(const CString& strPath)
{
    if (strPath.IsEmpty())
        return FALSE;
    // This runs before the writer is handed the container, and has run even when the write fails.
    SaveColorTheme();
    return VizoVisualXmlNeighbour::Get().SaveToFile(*this, strPath);
}
