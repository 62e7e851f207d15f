// CDocManager: the application's document templates, and the File New /
// File Open commands over them.
#pragma once

#include "Afx.h"

#include <string>
#include <vector>

class CDocTemplate;
class CDocument;
class CFileDialog;

// Titles of the file dialogs the documents ask for.
#ifndef AFX_IDS_OPENFILE
#define AFX_IDS_OPENFILE 0xF000
#define AFX_IDS_SAVEFILE 0xF001
#define AFX_IDS_SAVEFILECOPY 0xF002
#endif

class CDocManager : public CObject {
    DECLARE_DYNAMIC(CDocManager)
public:
    CDocManager() = default;
    ~CDocManager() override;

    // The manager owns the templates added.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetDocumentCount() const;

    // With several templates, asks which kind of document to make.
    virtual void OnFileNew();
    virtual void OnFileOpen();
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual void OnIdle();
    // Asks for a file name with the file dialog; answers FALSE when
    // cancelled. The types offered are the given template's, or every
    // template's (the first one's extension is the default), then all files.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    // Appends a template's entry ("description\0*.ext;*.ext2\0") to a
    // "\0"-separated filter; with pstrDefaultExt the dialog takes the
    // template's first extension as its default and selects that entry.
    static void AppendFilterSuffix(std::wstring& filter, CFileDialog& dlg, CDocTemplate* pTemplate,
                                   CString* pstrDefaultExt);

protected:
    std::vector<CDocTemplate*> m_templateList;
};
