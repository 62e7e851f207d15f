// CDocTemplate: ties a document class to its frame and view classes and to
// the resources sharing one id (the document string, menu, icon);
// CSingleDocTemplate holds at most one document at a time.
#pragma once

#include "CmdTarget.h"

#include <vector>

class CDocument;
class CFrameWnd;
class CWnd;

// What a new frame needs to make its view.
struct CCreateContext {
    // Copied from the template's m_pViewClass, so it is null if the template was given none.
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    class CDocTemplate* m_pNewDocTemplate = nullptr;
    // CDocTemplate::CreateNewFrame does not set this, so it stays null there.
    class CView* m_pLastView = nullptr;
    // The frame passed as pOther to CreateNewFrame; null when CSingleDocTemplate opens a document.
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// Derived classes decide how documents are stored, walked and opened; matching, saving and closing
// here are built on that walk alone.
class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The document string's parts, separated by '\n' in the resource.
    enum DocStringIndex {
        // GetDocString uses these values directly as field numbers, so their order must follow the
        // resource string.
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };
    // Ordered from weakest to strongest: CDocManager compares bids with >, so a new value must be
    // placed by its rank.
    enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };

    ~CDocTemplate() override;

    virtual void LoadTemplate();
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;
    virtual POSITION GetFirstDocPosition() const = 0;
    // Answers the document at rPos and moves rPos on, to null after the last.
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // A null path makes a new document; a null answer means failure or a refusal to save.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    // rpDocMatch is set only with yesAlreadyOpen and is null otherwise.
    virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual void OnIdle();

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    // Empty until LoadTemplate has run, and until then GetDocString finds no names or extensions.
    CString m_strDocStrings;

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

protected:
    // Not owned; null while no document is open.
    CDocument* m_pOnlyDoc = nullptr;
};
