/*
 * Builds the message texts of the exception classes, maps errno values to file causes, and holds
 * the functions that throw. Each AfxThrow function allocates its exception with new and throws the
 * pointer, so whoever catches it must call Delete or throw it on. The string form of
 * GetErrorMessage calls the virtual buffer form, which composes or picks a text and passes it to
 * CopyMessage; ReportError shows the result.
 */
#include "Exception.h"

#include "MessageBox.h"

#include <cerrno>
#include <cwchar>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(COleException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// A null or zero-sized buffer gives FALSE, which the string form of GetErrorMessage reads as no
// message.
BOOL CopyMessage(LPCTSTR text, LPTSTR lpszError, UINT nMaxError)
{
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    std::wcsncpy(lpszError, text, nMaxError - 1);
    // wcsncpy writes no terminator when the text fills the space, so the last place is always set
    // to zero: a buffer of 5 gets at most four characters of the text.
    lpszError[nMaxError - 1] = 0;
    return TRUE;
}

// Each text is the second half of a sentence; CFileException::GetErrorMessage puts the file name
// before it and the full stop after it.
LPCTSTR FileCauseText(int cause)
{
    switch (cause) {
    case CFileException::fileNotFound: return L"was not found";
    case CFileException::badPath: return L"contains an incorrect path";
    case CFileException::tooManyOpenFiles: return L"could not be opened because there are too many open files";
    case CFileException::accessDenied: return L"could not be accessed";
    case CFileException::invalidFile: return L"is not a valid file";
    case CFileException::removeCurrentDir: return L"could not be removed because it is the current directory";
    case CFileException::directoryFull: return L"could not be created because the directory is full";
    case CFileException::badSeek: return L"could not be positioned";
    case CFileException::hardIO: return L"could not be accessed because of a hardware error";
    case CFileException::sharingViolation: return L"could not be accessed because of a sharing violation";
    case CFileException::lockViolation: return L"could not be accessed because of a lock violation";
    case CFileException::diskFull: return L"could not be written because the disk is full";
    case CFileException::endOfFile: return L"could not be read past its end";
    // Takes genericException, none and unknown values alike.
    default: return L"could not be accessed because of an unexpected error";
    }
}

LPCTSTR ArchiveCauseText(int cause)
{
    switch (cause) {
    case CArchiveException::readOnly: return L"Tried to write to an archive opened for loading.";
    case CArchiveException::endOfFile: return L"Unexpected end of file while reading an object.";
    case CArchiveException::writeOnly: return L"Tried to read from an archive opened for storing.";
    case CArchiveException::badIndex: return L"The archive has an invalid format.";
    case CArchiveException::badClass: return L"The archive holds an object of an unexpected class.";
    case CArchiveException::badSchema: return L"The archive holds an object of an unsupported version.";
    case CArchiveException::bufferFull: return L"The archive buffer is full.";
    default: return L"An unexpected error occurred while reading or writing an archive.";
    }
}

} // namespace

void CException::Delete()
{
    // The object must come from new when the flag is set. After the call the catcher may not touch
    // the pointer again.
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    // The buffer is emptied even though the answer is FALSE, so a caller that ignores the result
    // still reads a valid string.
    if (lpszError != nullptr && nMaxError > 0)
        *lpszError = 0;
    return FALSE;
}

CString CException::GetErrorMessage() const
{
    wchar_t buffer[1024];
    // The virtual call reaches the derived class's text. Anything beyond 1023 characters is cut
    // off.
    if (!GetErrorMessage(buffer, 1024, nullptr))
        return CString();
    return CString(buffer);
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    CString text = GetErrorMessage();
    // The exception's own text wins; nMessageID is loaded only when there is none, and the fixed
    // sentence is the last resort.
    if (text.IsEmpty()) {
        if (nMessageID == 0 || !text.LoadString(nMessageID))
            text = L"An unknown error has occurred.";
    }
    // MB_OK is 0 as well, so passing it alone also brings up the exclamation icon.
    return MessageBoxW(nullptr, text, nullptr, nType == 0 ? (MB_OK | MB_ICONEXCLAMATION) : nType);
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    // GetDefaultMessage is virtual, so the simple exceptions differ only in the text they return
    // there.
    return CopyMessage(GetDefaultMessage(), lpszError, nMaxError);
}

BOOL CUserException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    // Goes past CSimpleException to the base on purpose: the base gives no text, whereas the
    // simple class would supply its default message.
    return CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
}

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    CString text;
    // The cast shows the code as its unsigned bit pattern, so E_INVALIDARG appears as 0x80070057.
    text.Format(L"The operation failed (error 0x%08X).", static_cast<unsigned>(m_sc));
    return CopyMessage(text, lpszError, nMaxError);
}

SCODE PASCAL COleException::Process(const CException* pAnyException)
{
    if (pAnyException == nullptr)
        return E_UNEXPECTED;
    // An OLE exception already carries its code, which is handed back unchanged. Exceptions with
    // no match below, file and archive errors among them, end as E_UNEXPECTED.
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CInvalidArgException)))
        return E_INVALIDARG;
    return E_UNEXPECTED;
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    CString text;
    // A file named data.bin with cause fileNotFound gives "data.bin was not found."; without a
    // name the sentence starts with "The file". GetString is needed because a %s argument must be
    // a plain character pointer.
    text.Format(L"%s %s.", m_strFileName.IsEmpty() ? L"The file" : m_strFileName.GetString(), FileCauseText(m_cause));
    return CopyMessage(text, lpszError, nMaxError);
}

int PASCAL CFileException::ErrnoToException(int nErrno)
{
    // Several errno values share one cause, so the mapping cannot be reversed; ThrowErrno stores
    // the original number as well.
    switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    // An existing file counts as denied access, since the causes have no entry of their own for
    // it.
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY: return sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case EIO: return hardIO;
    case ESPIPE:
    case EINVAL: return badSeek;
    case EAGAIN: return lockViolation;
    default: return genericException;
    }
}

void PASCAL CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    // There is no test for success: errno 0 maps to none and is thrown all the same, so call this
    // only after a failure.
    AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    // The archive's name is left out of the text, unlike the file name in CFileException.
    return CopyMessage(ArchiveCauseText(m_cause), lpszError, nMaxError);
}

void AfxThrowMemoryException()
{
    throw new CMemoryException;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}

void AfxThrowUserException()
{
    throw new CUserException;
}

void AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    // The name passes into the exception's own CString member, so the message can still be built
    // after the caller's stack is unwound.
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
