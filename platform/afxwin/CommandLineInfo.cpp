/*
 * Turns command-line arguments, fed one at a time through ParseParam, into a shell command and the
 * names it works on. Flags set the command or the run mode; other words fill the name slots in
 * order, and the printer slots are open only once the print-to command is set, so the order of
 * arguments matters. The last call must pass bLast, since only then does a bare file name become
 * an open command and the splash setting get its final value.
 */
#include "CommandLineInfo.h"

#include <cwctype>

namespace {

bool EqualNoCase(const wchar_t* a, const wchar_t* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::towlower(static_cast<wint_t>(*a)) != std::towlower(static_cast<wint_t>(*b)))
            return false;
    // Equal only if both ended together: "p" against "pt" stops at the null and 't', so it answers
    // false.
    return *a == *b;
}

const wchar_t* const kFlags[] = {L"pt",          L"p",         L"dde",       L"Automation", L"Embedding",
                                 L"Register",    L"Regserver", L"Unregister", L"Unregserver", L"RegisterPerUser",
                                 L"RegserverPerUser", L"UnregisterPerUser", L"UnregserverPerUser",
                                 L"RestartByRestartManager"};

} // namespace

BOOL PASCAL CCommandLineInfo::IsKnownFlag(const wchar_t* pszFlag)
{
    if (!pszFlag)
        return FALSE;
    for (const wchar_t* f : kFlags)
        if (EqualNoCase(pszFlag, f))
            return TRUE;
    // "RestartByRestartManager:<id>"
    const wchar_t* prefix = L"RestartByRestartManager:";
    const wchar_t* p = pszFlag;
    for (; *prefix && *p && std::towlower(static_cast<wint_t>(*p)) == std::towlower(static_cast<wint_t>(*prefix)); ++p, ++prefix) {
    }
    // True once the whole prefix, colon included, has matched; whatever follows is accepted, even
    // nothing.
    return *prefix == 0;
}

void CCommandLineInfo::ParseParam(const wchar_t* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const wchar_t* pszParam)
{
    if (EqualNoCase(pszParam, L"pt")) {
        m_nShellCommand = FilePrintTo;
    } else if (EqualNoCase(pszParam, L"p")) {
        m_nShellCommand = FilePrint;
    } else if (EqualNoCase(pszParam, L"Register") || EqualNoCase(pszParam, L"Regserver")) {
        m_nShellCommand = AppRegister;
    } else if (EqualNoCase(pszParam, L"RegisterPerUser") || EqualNoCase(pszParam, L"RegserverPerUser")) {
        m_nShellCommand = AppRegister;
        m_bRegisterPerUser = TRUE;
    } else if (EqualNoCase(pszParam, L"Unregister") || EqualNoCase(pszParam, L"Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (EqualNoCase(pszParam, L"UnregisterPerUser") || EqualNoCase(pszParam, L"UnregserverPerUser")) {
        m_nShellCommand = AppUnregister;
        m_bRegisterPerUser = TRUE;
    } else if (EqualNoCase(pszParam, L"dde")) {
        m_nShellCommand = FileDDE;
    } else if (EqualNoCase(pszParam, L"Embedding")) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (EqualNoCase(pszParam, L"Automation")) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    } else if (IsKnownFlag(pszParam)) {
        // "RestartByRestartManager[:<id>]"
        m_nShellCommand = RestartByRestartManager;
        // The other known flags were taken above, so only the restart forms get here. With ":42"
        // after the word the identifier is "42"; without a colon it is emptied.
        const wchar_t* colon = wcschr(pszParam, L':');
        m_strRestartIdentifier = colon ? colon + 1 : L"";
    }
}

void CCommandLineInfo::ParseParamNotFlag(const wchar_t* pszParam)
{
    // After pt, the words a.txt Laser drv LPT1 fill file, printer, driver and port in turn.
    // Without pt, words after the file name are dropped.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (!bLast)
        return;
    // Only the default command is promoted, so p with a.txt still prints.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}
