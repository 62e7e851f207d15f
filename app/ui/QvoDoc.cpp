/*
 * Lets the framework create the document, which adds no state.
 */
#include "QvoDoc.h"

IMPLEMENT_DYNCREATE(CQvoDoc, CDocument)

BOOL CQvoDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}
