// Who this program is: read by the data store (database number, data folder
// name), the update check and the error report.
#pragma once

#include <cstdint>
#include <string>

struct CProductIdentity {
    // Names the application's registry root; sent as "appid".
    std::int32_t m_nAppId = 105;
    // Names the email database file, which refuses to start below 1.
    std::int32_t m_nDatabaseNumber = 100;
    // The data folder's name and the application's name in its windows. A
    // plain pointer so that the record is built at compile time and other
    // static objects may read it whatever their order of construction.
    const wchar_t* m_pszProductName = L"Ferrolt Quenmara";
    std::string m_strVersion = "6.0.2.1";
    // The list file being sorted; set and read by the windows.
    std::wstring m_strListFilePath;
};

// Constant-initialised (see ProductIdentity.cpp).
extern CProductIdentity g_ProductIdentity;
