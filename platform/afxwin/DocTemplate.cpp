/*
 * Creates documents and frames from runtime classes, judges how well a path fits a template, and
 * runs the new or open sequence for a single document. CSingleDocTemplate::OpenDocumentFile drives
 * the rest: it reuses or creates the document, makes a frame if no view leads to one, fills the
 * document, and only then starts the first update of the frame. AddDocument and RemoveDocument
 * keep the link between template and document on both sides, so an override has to call the base
 * version too.
 */
#include "DocTemplate.h"

#include "Document.h"
#include "FrameWnd.h"
#include "View.h"
#include "WinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // A repeated call does nothing once the strings are there.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    // The enum value is the zero-based number of the field: from "Main\nMemo\nNote", docName (1)
    // extracts "Memo".
    return AfxExtractSubString(rString, m_strDocStrings, static_cast<int>(index), L'\n');
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // A document that has since been given to another template keeps that newer link.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    CObject* pObject = m_pDocClass->CreateObject();
    auto* pDocument = DYNAMIC_DOWNCAST(CDocument, pObject);
    // Null both when creation failed and when the class is not a CDocument; in the first case
    // pObject is null too and deleting it does nothing.
    if (!pDocument) {
        delete pObject;
        return nullptr;
    }
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // Lives on the stack, so the frame may use it only while LoadFrame runs.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!m_pFrameClass)
        return nullptr;
    CObject* pObject = m_pFrameClass->CreateObject();
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pObject);
    if (!pFrame) {
        delete pObject;
        return nullptr;
    }
    // A frame that fails to load deletes itself (PostNcDestroy).
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* pDoc = GetNextDoc(pos);
        if (pDoc->GetPathName() == lpszPathName) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString strFilterExt;
    if (GetDocString(strFilterExt, filterExt) && !strFilterExt.IsEmpty()) {
        // ".ext" (possibly "*.ext"); compared without regard to case.
        std::wstring path = lpszPathName;
        std::wstring ext = strFilterExt.GetString();
        if (!ext.empty() && ext[0] == L'*')
            ext.erase(0, 1);
        // Keeps the subtraction from wrapping on short paths. For "a.TXT" and ".txt" it gives 5 -
        // 4 = 1, so the tail is ".TXT", which matches.
        if (path.size() >= ext.size()) {
            CString tail = path.substr(path.size() - ext.size()).c_str();
            if (tail.CompareNoCase(ext.c_str()) == 0)
                return yesAttemptNative;
        }
    }
    // A path with another extension still gets a bid, ranked below a native match, so this
    // function never answers noAttempt.
    return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified()
{
    // GetNextDoc moves pos on before SaveModified runs, so the walk does not depend on the
    // document afterwards.
    for (POSITION pos = GetFirstDocPosition(); pos;)
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    while (POSITION pos = GetFirstDocPosition()) {
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
        // The document may be deleted by now, so pDoc is only compared as an address. If the walk
        // again starts with the same one, closing had no effect.
        if (GetFirstDocPosition() && GetNextDoc(pos = GetFirstDocPosition()) == pDoc)
            break; // a document that does not close would loop for ever
    }
}

void CDocTemplate::OnIdle()
{
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The template does not delete its document; it cuts the link back so that the document is not
    // left pointing at a destroyed template.
    if (m_pOnlyDoc)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // With a single document, any non-null value will do as its position.
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1)) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos ? m_pOnlyDoc : nullptr;
    // Ends the walk after one step, as there is no second document.
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
        strDocName = L"Untitled";
    pDocument->SetTitle(strDocName);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    // One document: the existing one is reused (after asking to save it).
    CDocument* pDocument = nullptr;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    if (m_pOnlyDoc) {
        pDocument = m_pOnlyDoc;
        // A refusal stops here, before this function has changed the document.
        if (!pDocument->SaveModified())
            return nullptr;
        // A document without views leaves pFrame null, and a new frame is then made below.
        POSITION pos = pDocument->GetFirstViewPosition();
        if (pos)
            pFrame = pDocument->GetNextView(pos)->GetParentFrame();
    } else {
        pDocument = CreateNewDocument();
        bCreated = TRUE;
    }
    if (!pDocument)
        return nullptr;
    // Remembered so that a failed open can give a reused document its flag back.
    BOOL bWasModified = pDocument->IsModified();
    pDocument->SetModifiedFlag(FALSE); // not dirty while the frame is made
    if (!pFrame) {
        const BOOL bAutoDelete = pDocument->m_bAutoDelete;
        pDocument->m_bAutoDelete = FALSE; // a failed frame must not take the document
        pFrame = CreateNewFrame(pDocument, nullptr);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (!pFrame) {
            // Only a document made by this call is deleted; a reused one stays with the template.
            if (bCreated)
                delete pDocument;
            return nullptr;
        }
    }
    if (!lpszPathName) {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument()) {
            // m_bAutoDelete has its own value again by now, so the new document can go along with
            // its frame.
            if (bCreated)
                pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            if (bCreated) {
                pFrame->DestroyWindow();
            } else if (!pDocument->IsModified()) {
                pDocument->SetModifiedFlag(bWasModified);
            } else {
                // The old contents are gone: start over with an empty one.
                SetDefaultTitle(pDocument);
                pDocument->OnNewDocument();
            }
            return nullptr;
        }
        // Reached only after a successful open, so a failed one does not get the new path here.
        pDocument->SetPathName(lpszPathName);
    }
    CWinThread* pThread = AfxGetThread();
    // A frame made for a reused document does not take this role, even if the thread has no main
    // window.
    if (bCreated && pThread && !pThread->m_pMainWnd)
        pThread->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
