/*
 * Keeps the list of open documents of one type and makes each new one together with a frame of its
 * own. OpenDocumentFile creates document and frame first, then fills the document through
 * OnNewDocument or OnOpenDocument, and only then runs the initial update of the frame. The menu
 * and accelerator table loaded by LoadTemplate belong to the template and are destroyed with it.
 */
#include "MultiDocTemplate.h"

#include "Document.h"
#include "FrameWnd.h"
#include "WinApp.h"

#include "Resources.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open outlive their template.
    const std::vector<CDocument*> docs = m_docList;
    // The base version is called by name, so m_docList is not edited by the override on each step;
    // the list is cleared once afterwards.
    for (CDocument* pDoc : docs)
        CDocTemplate::RemoveDocument(pDoc);
    m_docList.clear();
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    const LPCWSTR name = MAKEINTRESOURCEW(m_nIDResource);
    // A handle already loaded is kept, so repeated calls do not load a second copy. A type without
    // the resource leaves the handle null.
    if (!m_hMenuShared) {
        HINSTANCE hInst = AfxFindResourceHandle(name, RT_MENU);
        if (::FindResourceW(hInst, name, RT_MENU))
            m_hMenuShared = ::LoadMenuW(hInst, name);
    }
    if (!m_hAccelTable) {
        HINSTANCE hInst = AfxFindResourceHandle(name, RT_ACCELERATOR);
        if (::FindResourceW(hInst, name, RT_ACCELERATOR))
            m_hAccelTable = ::LoadAcceleratorsW(hInst, name);
    }
}

// Positions are 1-based indexes so that null ends the walk.
POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    // A null position wraps round to the largest size_t here; the test below catches it, along
    // with positions past the end.
    const size_t i = reinterpret_cast<UINT_PTR>(rPos) - 1;
    if (!rPos || i >= m_docList.size()) {
        rPos = nullptr;
        return nullptr;
    }
    // With two documents, position 1 returns index 0 and moves on to 2; position 2 returns index 1
    // and becomes null.
    rPos = i + 1 < m_docList.size() ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(i + 2)) : nullptr;
    return m_docList[i];
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    // A document added twice is listed once, so a walk meets it once.
    if (std::find(m_docList.begin(), m_docList.end(), pDoc) == m_docList.end())
        m_docList.push_back(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
        strDocName = L"Untitled";
    CString strNumber;
    // The count is read but not advanced here: after two untitled documents the third is offered
    // number 3, and keeps being offered it until one succeeds.
    strNumber.Format(L"%u", m_nUntitledCount + 1);
    pDocument->SetTitle(strDocName + strNumber);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    // Every document gets a new window of its own.
    CDocument* pDocument = CreateNewDocument();
    if (!pDocument)
        return nullptr;
    const BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE; // a failed frame must not take the document
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    // Restored before either outcome, so the document's own setting applies from here on.
    pDocument->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
        // Auto-delete was off while the frame was made, so the document has to be deleted by hand.
        delete pDocument;
        return nullptr;
    }
    if (!lpszPathName) {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument()) {
            pFrame->DestroyWindow(); // takes the document with its view
            return nullptr;
        }
        ++m_nUntitledCount; // only documents that came into being use a number
    } else {
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        // The path is recorded only once the open has succeeded.
        pDocument->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
