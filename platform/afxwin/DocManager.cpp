#include "DocManager.h"

#include "DocTemplate.h"
#include "Document.h"

IMPLEMENT_DYNAMIC(CDocManager, CObject)

CDocManager::~CDocManager()
{
    for (CDocTemplate* p : m_templateList)
        delete p;
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (!pTemplate)
        return;
    for (CDocTemplate* p : m_templateList)
        if (p == pTemplate)
            return;
    pTemplate->LoadTemplate();
    m_templateList.push_back(pTemplate);
}

// Positions are 1-based indexes so that null ends the walk.
POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templateList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    const size_t i = reinterpret_cast<UINT_PTR>(pos) - 1;
    CDocTemplate* p = m_templateList.at(i);
    pos = i + 1 < m_templateList.size() ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(i + 2)) : nullptr;
    return p;
}

int CDocManager::GetDocumentCount() const
{
    int n = 0;
    for (CDocTemplate* t : m_templateList)
        for (POSITION pos = t->GetFirstDocPosition(); pos;) {
            t->GetNextDoc(pos);
            ++n;
        }
    return n;
}

void CDocManager::OnFileNew()
{
    // With several templates the original shows a choice; the first is used.
    if (m_templateList.empty())
        return;
    m_templateList.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString newName;
    if (!DoPromptFileName(newName, 0, 0, TRUE, nullptr))
        return;
    OpenDocumentFile(newName);
}

BOOL CDocManager::DoPromptFileName(CString&, UINT, DWORD, BOOL, CDocTemplate*)
{
    return FALSE;
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (!lpszFileName || m_templateList.empty())
        return nullptr;
    // The template that trusts the name most; an open document is answered.
    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (CDocTemplate* t : m_templateList) {
        CDocument* pDoc = nullptr;
        const CDocTemplate::Confidence match = t->MatchDocType(lpszFileName, pDoc);
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = t;
        }
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDocument = pDoc;
            break;
        }
    }
    if (pOpenDocument)
        return pOpenDocument;
    if (!pBestTemplate)
        pBestTemplate = m_templateList.front();
    return pBestTemplate->OpenDocumentFile(lpszFileName);
}

BOOL CDocManager::SaveAllModified()
{
    for (CDocTemplate* t : m_templateList)
        if (!t->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* t : m_templateList)
        t->CloseAllDocuments(bEndSession);
}

void CDocManager::OnIdle()
{
    for (CDocTemplate* t : m_templateList)
        t->OnIdle();
}
