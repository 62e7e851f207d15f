// PNG data <-> DIB section bitmaps, through libpng. Loads give a bottom-up
// section of 24 bits (no alpha) or 32 bits with straight alpha; saves take
// 24-bit or premultiplied 32-bit bitmaps. No libpng error ever leaves this
// class as a C++ exception: every failure answers FALSE and leaves the object
// without a bitmap (loads) or the target untouched (saves).
#pragma once

#include <vector>

#include "Bitmap.h"
#include "Exception.h"
#include "File.h"

// Kept for callers that catch it by name; this class itself never throws it.
class CVizoPngException : public CException {
    DECLARE_DYNAMIC(CVizoPngException)
public:
    explicit CVizoPngException(LPCTSTR message = L"") : m_strMessage(message) {}
    // FALSE without a buffer; otherwise the message cut to the buffer (terminated).
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    using CException::GetErrorMessage;
    CString m_strMessage;
};

class CVizoPngImage : public CBitmap {
public:
    // The resource type PNG images are found under: "PNG".
    static LPCTSTR const m_strPngResType;
    // Longest side accepted on load; larger images are refused before any pixel memory is taken.
    static constexpr int kMaxSide = 16384;

    CVizoPngImage() = default;

    BOOL Load(UINT uiResID, HINSTANCE hinstRes = nullptr);
    BOOL LoadFromResource(LPCTSTR lpszResourceName, HINSTANCE hinstRes = nullptr);
    BOOL LoadFromBuffer(LPCVOID lpBuffer, size_t nLen);
    BOOL LoadFromFile(LPCTSTR lpszPath);
    BOOL LoadFromOpenFile(CFile& file);

    // Writes a new file beside the target and renames it over, so a failed
    // save leaves any earlier file as it was.
    BOOL SaveToFile(LPCTSTR lpszPath);
    BOOL SaveToOpenFile(CFile& file);
    // The encoded PNG of this object's bitmap.
    BOOL SaveToBuffer(std::vector<BYTE>& png);

    // Encodes any 24- or 32-bit bitmap (32-bit taken as premultiplied).
    static BOOL EncodeBitmap(HBITMAP hbm, std::vector<BYTE>& png, CString* pError = nullptr);

    // The last load or save failure's text ("Read Error", libpng's own...); empty after success.
    const CString& GetLastErrorText() const { return m_strLastError; }

private:
    CString m_strLastError;
};
