// Fills a description document from a resource, a file or a text. Text
// from resources and files is always taken as UTF-8.
#pragma once

#include "VizoBaseInfo.h"

class CVizoBaseInfoLoader {
public:
    // The flags go to the document, choosing what it reads.
    CVizoBaseInfoLoader(CVizoBaseInfo& info, LPCTSTR lpszResType, DWORD dwFlags);
    CVizoBaseInfoLoader(const CVizoBaseInfoLoader&) = delete;
    CVizoBaseInfoLoader& operator=(const CVizoBaseInfoLoader&) = delete;

    // A null type takes the loader's default; a null module the one that
    // holds such a resource.
    virtual BOOL LoadFromResource(LPCTSTR lpszResID, LPCTSTR lpszResType = nullptr, HINSTANCE hInstance = nullptr);
    virtual BOOL LoadFromResourceID(UINT uiResID, LPCTSTR lpszResType = nullptr, HINSTANCE hInstance = nullptr);
    virtual BOOL LoadFromFile(LPCTSTR lpszFileName);
    virtual BOOL LoadFromBuffer(LPCTSTR lpszBuffer);
    virtual ~CVizoBaseInfoLoader() = default;

    // Largest file or resource read: a description is far smaller, and a
    // bigger one would only be a way to make the program allocate.
    static constexpr ULONGLONG kMaxSize = 64ull * 1024 * 1024;

    CVizoBaseInfo& GetInfo() const { return *m_pInfo; }
    HINSTANCE GetInstance() const { return m_hInstance; }

protected:
    // The text of UTF-8 bytes, null when it is shorter than two characters.
    static LPWSTR TextFromUTF8(const char* pData, ULONGLONG nSize);

    CVizoBaseInfo* m_pInfo; // not owned
    LPCTSTR m_lpszResType;
    HINSTANCE m_hInstance = nullptr;
};
