// The process-wide application information: folders, version, the current
// look and the system description sent with reports.
#pragma once

#include <string>

struct STRUCT_APP_INFO {
    // The executable's folder, forward slashes, no trailing slash.
    std::wstring m_strProgramFolder;
    // Documents folder (else home) + "/" + product name; the program folder
    // when neither exists.
    std::wstring m_strDataFolder;
    std::string m_strVersion = "6.0.2.1";
    int m_nLookId = 0;
    std::string m_strLookName;
    // The operating-system description, then "(" look name ")".
    std::string m_strSystemDescription;
};

extern STRUCT_APP_INFO g_AppInfo;

// The operating system as "%s(%s)(%s)": name, release, machine.
std::string DescribeOperatingSystem();
// Stores DescribeOperatingSystem() + "(" + the current look name + ")" in
// g_AppInfo.
void BuildSystemDescription();

// The configured home page (service.conf's home_page), else the page that
// ships in the program folder as a file: address; empty when neither exists.
std::wstring HomePageAddress();
