/*
 * Composes the system description kept in g_AppInfo and picks the address of the home page. Both
 * read fields of g_AppInfo without a lock, so the program folder and look name have to be filled
 * in before these functions are called.
 */
#include "AppInfo.h"

#include "ServiceConfig.h"
#include "TextUtils.h"

#include <sys/stat.h>
#include <sys/utsname.h>

STRUCT_APP_INFO g_AppInfo;

std::string DescribeOperatingSystem()
{
    struct utsname u {};
    if (uname(&u) != 0)
        return "Linux()()";
    return std::string(u.sysname) + "(" + u.release + ")(" + u.machine + ")";
}

void BuildSystemDescription()
{
    // A snapshot: a later change of m_strLookName shows only after another call.
    g_AppInfo.m_strSystemDescription = DescribeOperatingSystem() + "(" + g_AppInfo.m_strLookName + ")";
}

std::wstring HomePageAddress()
{
    const std::string configured = GetServiceConfig().m_strHomePage;
    if (!configured.empty())
        return Utf8ToWideString(configured);
    if (g_AppInfo.m_strProgramFolder.empty())
        return std::wstring();
    const std::wstring page = g_AppInfo.m_strProgramFolder + L"/home.html";
    struct stat info {};
    std::string path;
    WideToUtf8(page.c_str(), path);
    // A directory of that name is refused too.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::wstring();
    return L"file://" + page;
}
