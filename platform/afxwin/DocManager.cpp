/*
 * Holds the list of document templates and carries out the new, open, save-all and close-all
 * requests over it. File Open asks for a name, with a filter built from the templates' strings,
 * and passes it on through the application if there is one. OpenDocumentFile lets the templates
 * bid for a name and has the highest bidder open it. Templates must be added first, since
 * OnFileNew and OpenDocumentFile return at once on an empty list.
 */
#include "DocManager.h"

#include "DocTemplate.h"
#include "Document.h"
#include "FileDialog.h"
#include "NewTypeDlg.h"
#include "WinApp.h"

#include <cwchar>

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
    // A pointer listed twice would be deleted twice by the destructor.
    for (CDocTemplate* p : m_templateList)
        if (p == pTemplate)
            return;
    // Loads the document string now, because the filter and the matching later read it through
    // GetDocString.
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
    // With two templates the walk goes 1, 2, null: position 1 gives index 0 and moves on to 0 + 2
    // = 2, which gives index 1 and, since 2 < 2 fails, ends at null. A null position would wrap to
    // a huge index, which at() rejects by throwing.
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
            // Called for its advance of pos alone; without it the loop would not end.
            t->GetNextDoc(pos);
            ++n;
        }
    return n;
}

void CDocManager::OnFileNew()
{
    if (m_templateList.empty())
        return;
    CDocTemplate* pTemplate = m_templateList.front();
    if (m_templateList.size() > 1) {
        CNewTypeDlg dlg(m_templateList);
        // Cancelling, or confirming with no template chosen, makes no document.
        if (dlg.DoModal() != IDOK || !dlg.m_pSelectedTemplate)
            return;
        pTemplate = dlg.m_pSelectedTemplate;
    }
    pTemplate->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString newName;
    if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    // Through the application, whose override may open it its own way.
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(newName);
    else
        OpenDocumentFile(newName);
}

void CDocManager::AppendFilterSuffix(std::wstring& filter, CFileDialog& dlg, CDocTemplate* pTemplate,
                                     CString* pstrDefaultExt)
{
    CString strFilterExt, strFilterName;
    // A template lacking an extension or a description adds no entry and leaves the entry count
    // alone.
    if (!pTemplate || !pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt) || strFilterExt.IsEmpty() ||
        !pTemplate->GetDocString(strFilterName, CDocTemplate::filterName) || strFilterName.IsEmpty())
        return;
    // ".txt;.log" offers "*.txt;*.log".
    std::wstring patterns;
    // Tokenize sets iStart to -1 once no token is left, which ends the loop.
    int iStart = 0;
    for (CString ext = strFilterExt.Tokenize(L";", iStart); iStart >= 0; ext = strFilterExt.Tokenize(L";", iStart)) {
        ext.Trim();
        if (ext.IsEmpty())
            continue;
        // Taken for the first extension only: ".txt;.log" sets the default to "txt", and from then
        // on the string is no longer empty.
        if (pstrDefaultExt && pstrDefaultExt->IsEmpty()) {
            *pstrDefaultExt = ext[0] == L'.' ? ext.Mid(1) : ext;
            dlg.SetDefExt(*pstrDefaultExt);
            // nMaxCustFilter serves as the count of entries appended so far, so with two before it
            // this entry gets index 3.
            dlg.m_ofn.nFilterIndex = dlg.m_ofn.nMaxCustFilter + 1; // 1-based
        }
        if (!patterns.empty())
            patterns += L';';
        patterns += L'*';
        patterns += ext.GetString();
    }
    if (patterns.empty())
        return;
    filter += strFilterName.GetString();
    filter += L'\0';
    filter += patterns;
    filter += L'\0';
    dlg.m_ofn.nMaxCustFilter++;
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    CFileDialog dlgFile(bOpenFileDialog, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
    CString title;
    if (nIDSTitle && !title.LoadString(nIDSTitle))
        title = nIDSTitle == AFX_IDS_OPENFILE ? L"Open" : L"Save As";
    dlgFile.m_ofn.Flags |= lFlags;

    // The template's types, or every template's; then all files.
    std::wstring filter;
    CString strDefault;
    if (pTemplate) {
        AppendFilterSuffix(filter, dlgFile, pTemplate, &strDefault);
    } else {
        bool bFirst = true;
        for (CDocTemplate* t : m_templateList) {
            // Only the first template may set the default; if it has no usable extension, later
            // ones do not step in.
            AppendFilterSuffix(filter, dlgFile, t, bFirst ? &strDefault : nullptr);
            bFirst = false;
        }
    }
    CString allFilter;
    if (!allFilter.LoadString(AFX_IDS_ALLFILTER))
        allFilter = L"All Files (*.*)";
    filter += allFilter.GetString();
    filter += L'\0';
    filter += L"*.*";
    filter += L'\0';
    // The filter is read as pairs of strings up to an empty one, so this extra null ends the list.
    filter += L'\0';
    dlgFile.m_ofn.nMaxCustFilter++;
    // The structure holds bare pointers to the filter, title and buffer, so these must stay alive
    // and unmoved until DoModal returns.
    dlgFile.m_ofn.lpstrFilter = filter.c_str();
    if (!title.IsEmpty())
        dlgFile.m_ofn.lpstrTitle = title.GetString();

    // Paths here can be longer than the classic limit.
    std::vector<wchar_t> buffer(4096, L'\0');
    // At most 4095 characters are copied, so the zero in the last element terminates even a cut
    // name.
    wcsncpy(buffer.data(), fileName.GetString(), buffer.size() - 1);
    dlgFile.m_ofn.lpstrFile = buffer.data();
    dlgFile.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    if (dlgFile.DoModal() != IDOK)
        return FALSE;
    fileName = buffer.data();
    return TRUE;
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
        // Strictly greater, so among equal bids the template added first wins.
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
    // One refusal stops the walk, and the remaining templates are not asked.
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
