// The class library's exceptions. They are thrown as pointers and the
// catcher calls Delete(), as the callers are written: `catch (CException* e)
// { e->Delete(); }`. The TRY/CATCH macros map onto C++ try/catch.
#pragma once

#include "Object.h"
#include "String.h"

// Defines the exception family: a base with ownership and message handling, simple exceptions that
// carry only a fixed text, and OLE, file and archive exceptions that carry a code or cause. A
// thrower makes the object with new and throws its pointer, and a handler asks it for a message or
// reports it before calling Delete. A handler for a base class pointer also takes the derived
// classes, so the more derived handler has to come first.
class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    // Frees the exception unless it was made not to delete itself.
    void Delete();
    // Derived classes override this form; the string form and ReportError get their text through
    // it. FALSE means there is no text.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    // The message as a string; empty when the exception has none.
    CString GetErrorMessage() const;
    // Shows the message in a message box; returns the box's answer.
    virtual int ReportError(UINT nType = 0, UINT nMessageID = 0);

protected:
    // TRUE suits objects made with new. An exception that lives on the stack or in static storage
    // needs FALSE if Delete may be called on it.
    BOOL m_bAutoDelete;
};

class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    CSimpleException() = default;
    explicit CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete) {}
    // This override hides the overloads of the base, so the using declaration beside it brings the
    // string form back into view.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    using CException::GetErrorMessage;

protected:
    // A new simple exception needs to override just this; the buffer handling is inherited.
    virtual LPCTSTR GetDefaultMessage() const { return L"An unknown error has occurred."; }
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
protected:
    LPCTSTR GetDefaultMessage() const override { return L"Out of memory."; }
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
protected:
    LPCTSTR GetDefaultMessage() const override { return L"An unsupported operation was attempted."; }
};

class CInvalidArgException : public CSimpleException {
    DECLARE_DYNAMIC(CInvalidArgException)
protected:
    LPCTSTR GetDefaultMessage() const override { return L"Encountered an improper argument."; }
};

class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)
protected:
    LPCTSTR GetDefaultMessage() const override { return L"A required resource was unavailable."; }
};

// Thrown to end an operation quietly after the user has been told.
class CUserException : public CSimpleException {
    DECLARE_DYNAMIC(CUserException)
public:
    // Answers FALSE, so a handler that prints the message finds an empty string and stays quiet.
    // ReportError would still show its fallback text.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    using CException::GetErrorMessage;
};

using SCODE = LONG;

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    // Offers no auto-delete choice, so the base default applies and Delete frees the object.
    explicit COleException(SCODE sc = 0) : m_sc(sc) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    using CException::GetErrorMessage;
    // Turns a caught exception into a result code for callers that expect one. It does not free
    // the exception; the catcher still has to call Delete.
    static SCODE PASCAL Process(const CException* pAnyException);
    SCODE m_sc;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    // The numbers hold for this class only: endOfFile is 14 here and 3 in CArchiveException, so a
    // cause must be read together with its class.
    enum {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };
    // The defaults allow an object that reports no error yet, with cause none. If such an object
    // is a local variable, Delete must not be called on it.
    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    using CException::GetErrorMessage;
    // Maps an errno value to a cause.
    static int PASCAL ErrnoToException(int nErrno);
    [[noreturn]] static void PASCAL ThrowErrno(int nErrno, LPCTSTR lpszFileName = nullptr);

    int m_cause;
    // The system's own error number, as given by the thrower; ThrowErrno puts the raw errno value
    // here, and -1 means none was supplied.
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
        bufferFull = 8,
    };
    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_strFileName(lpszArchiveName) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    using CException::GetErrorMessage;

    int m_cause;
    // Not used for the message; a handler that wants to show the name reads it here.
    CString m_strFileName;
};

// The noreturn mark lets callers use these functions as the end of a branch without a return after
// them.
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowOleException(SCODE sc);
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);

// These expand to plain try and catch, and the END_ macros expand to nothing, so the braces of
// each block are written by the user.
#define TRY try
#define CATCH(class_name, e) catch (class_name * e)
#define AND_CATCH(class_name, e) catch (class_name * e)
#define END_CATCH
// Catches pointers to CException and its descendants only. Exceptions thrown by value, such as
// std::bad_alloc, pass through.
#define CATCH_ALL(e) catch (CException * e)
#define AND_CATCH_ALL(e) catch (CException * e)
#define END_CATCH_ALL
#define END_TRY
// Throws with the declared type of e: a CFileException caught through CATCH_ALL leaves as a
// CException pointer, and an outer CATCH for CFileException no longer matches.
#define THROW(e) throw e
// Passes on the current exception with its original type. It is valid only while a handler runs,
// and Delete must not have been called before it.
#define THROW_LAST() throw
