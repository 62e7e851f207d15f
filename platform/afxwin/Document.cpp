/*
 * Holds a document's title, path, modified flag and views together, and carries out opening,
 * saving and closing. A change in the view list goes through OnChangedViewList, which renumbers
 * and retitles the frames or, when no view is left and m_bAutoDelete is set, closes the document.
 * Saving runs through DoSave, which settles the name, calls OnSaveDocument and takes over the new
 * path after success. Loading and saving both go through Serialize and report failures through
 * ReportSaveLoadException. Closing destroys the frames first and deletes the object last, so
 * nothing may touch an auto-deleting document after OnCloseDocument.
 */
#include "Document.h"

#include "CommDlg.h"
#include "DocManager.h"
#include "DocTemplate.h"
#include "FrameWnd.h"
#include "View.h"
#include "WinApp.h"

#include "FileApi.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // Views left point nowhere from now on.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
    m_viewList.clear();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : L"";
    UpdateFrameCounts();
}

// "/home/a/notes.txt" gives the title "notes.txt"; a null path clears both path and title.
void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName ? lpszPathName : L"";
    // The title is the file name without its folder.
    std::wstring name = m_strPathName.GetString();
    const size_t slash = name.find_last_of(L'/');
    if (slash != std::wstring::npos)
        name = name.substr(slash + 1);
    SetTitle(name.c_str());
    if (bAddToMRU)
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView)
{
    // A view listed twice would be updated twice by UpdateAllViews.
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
        return;
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    // A view that is not listed keeps its m_pDocument, which may point to another document.
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    // With m_bAutoDelete set, removing the last view deletes this object here, so no member may be
    // used after the call.
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    // A position is the view's index plus one, which leaves null free to mean the end. With two
    // views, position 1 gives view 0 and moves to 2, and position 2 gives view 1 and becomes null.
    // Adding or removing views during a walk shifts the indexes.
    const size_t i = reinterpret_cast<UINT_PTR>(rPosition) - 1;
    CView* p = m_viewList.at(i);
    rPosition = i + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(i + 2)) : nullptr;
    return p;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // The copy keeps the loop valid when an OnUpdate adds or removes a view.
    const std::vector<CView*> views = m_viewList;
    for (CView* pView : views)
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
}

void CDocument::OnChangedViewList()
{
    // The last view gone takes an auto-deleting document with it.
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    // The frames showing this document, in the order of its views, are
    // numbered 1..n when there is more than one; a single frame has 0.
    std::vector<CFrameWnd*> frames;
    // A frame with several views of this document counts once: three views in two frames number
    // them 1 and 2.
    for (CView* pView : m_viewList) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    }
    const bool bNumbered = frames.size() > 1;
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i]->m_nWindow = bNumbered ? static_cast<int>(i) + 1 : 0;
    for (CFrameWnd* pFrame : frames)
        pFrame->OnUpdateFrameTitle(TRUE);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The file is opened before the old contents go, so a failed open changes nothing. A failure while
// reading comes after that point and leaves the document empty and marked modified.
BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException fe;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE); // while loading: a failure leaves a "dirty" document
    try {
        CArchive loadArchive(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        loadArchive.m_pDocument = this;
        // An empty file loads as an empty document, since Serialize would run into the end of the
        // file.
        if (file.GetLength() != 0)
            Serialize(loadArchive);
        loadArchive.Close();
        file.Close();
    } catch (CException* e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    // A read-only file stays as it is (renaming over it would replace it).
    const DWORD dwTarget = ::GetFileAttributesW(lpszPathName);
    if (dwTarget != INVALID_FILE_ATTRIBUTES && (dwTarget & FILE_ATTRIBUTE_READONLY)) {
        CFileException fe(CFileException::accessDenied, ERROR_ACCESS_DENIED, lpszPathName);
        ReportSaveLoadException(lpszPathName, &fe, TRUE, 0);
        return FALSE;
    }
    // Written to a new file first, then renamed over the old one, so that a
    // failed save leaves the previous file intact.
    CString strTemp = lpszPathName;
    // The temporary file lies beside the target, so the rename stays within one folder. modeCreate
    // empties one left by an earlier failed save.
    strTemp += L".saving";
    CFile file;
    CFileException fe;
    if (!file.Open(strTemp, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, 0);
        return FALSE;
    }
    try {
        CArchive saveArchive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        saveArchive.m_pDocument = this;
        Serialize(saveArchive);
        // The archive must write out its buffer before the file closes, and the file must close
        // before the rename; a failure in one of these goes to the handler and the old file stays.
        saveArchive.Close();
        file.Close();
        if (!::MoveFileExW(strTemp, lpszPathName, MOVEFILE_REPLACE_EXISTING))
            AfxThrowFileException(CFileException::genericException, static_cast<LONG>(::GetLastError()), lpszPathName);
    } catch (CException* e) {
        file.Abort();
        try {
            CFile::Remove(strTemp);
        } catch (CException* e2) {
            // A failed removal is swallowed so that the first error is the one reported.
            e2->Delete();
        }
        ReportSaveLoadException(lpszPathName, e, TRUE, 0);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR, CException* e, BOOL, UINT nIDPDefault)
{
    // A CUserException stands for something the user already knows about, so it shows no message.
    if (e && !e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError(MB_ICONEXCLAMATION, nIDPDefault);
}

void CDocument::OnCloseDocument()
{
    // Destroying the frames destroys the views, which leave the list; keep
    // the document alive until the end.
    const BOOL bAutoDelete = m_bAutoDelete;
    // Otherwise removing the last view would enter this method again and delete the document in
    // mid-loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.empty()) {
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else {
            pView->DestroyWindow();
        }
        // Without this the loop would never end on a view that survives its window.
        if (!m_viewList.empty() && m_viewList.front() == pView)
            RemoveView(pView); // the view did not go away
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    std::wstring n = name.GetString();
    const size_t slash = n.find_last_of(L'/');
    if (slash != std::wstring::npos)
        n = n.substr(slash + 1);
    CString prompt;
    prompt.Format(L"Save changes to %s?", n.c_str());
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, 0)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // A failed or cancelled save returns FALSE and so stops the close.
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Only the last frame showing the document asks to save it.
    for (CView* pView : m_viewList) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && pFrame != pFrameArg)
            return TRUE;
    }
    return SaveModified();
}

// A null or empty name asks the user. With bReplace FALSE the document keeps its own path and
// title after writing the file.
BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName ? lpszPathName : L"";
    if (newName.IsEmpty()) {
        // Save As: the dialog starts on the document's file, or on a name
        // made from its title with the template's extension.
        newName = m_strPathName;
        if (bReplace && newName.IsEmpty()) {
            newName = m_strTitle;
            // A title "a/b" is cut to "a".
            const int iBad = newName.FindOneOf(L"/\\"); // a title is no path
            if (iBad >= 0)
                newName = newName.Left(iBad);
            CString strExt;
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(strExt, CDocTemplate::filterExt) &&
                !strExt.IsEmpty()) {
                int iStart = 0;
                // The first of several extensions is taken: title "Notes" with ".txt;.text"
                // proposes "Notes.txt".
                newName += strExt.Tokenize(L";", iStart);
            }
        }
        CWinApp* pApp = AfxGetApp();
        if (!pApp || !pApp->m_pDocManager ||
            !pApp->m_pDocManager->DoPromptFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                                   OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The template gets the commands the document's own map does not handle.
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    // A null name brings up the dialog even when the document already has a path.
    DoSave(nullptr);
}
