/*
 * Loads and saves the ribbon's state as named values under an open registry key. Read checks a
 * value's type, and for integers and text its size, before taking it, and leaves the member alone
 * when a check or read fails. Write stores the members under the same names and combines the
 * results into one.
 */
#include "VizoRibbonStateRecord.h"

#include "RibbonStateValues.h"
#include "VizoRegistry.h"

#include "Registry.h"

#include <memory>

static const wchar_t* const kStateQATOnTop = L"QuickAccessToolbarOnTop";
static const wchar_t* const kStateQATCommands = L"QuickAccessToolbarCommands";
static const wchar_t* const kStateMinimized = L"IsMinimized";
static const wchar_t* const kStateAutoHide = L"InAutoHide";
static const wchar_t* const kStateCustomization = L"CustomizationData";

// The value's type and size without reading it; FALSE when it is missing.
static BOOL StateRecordQuery(CVizoRegistry& reg, LPCTSTR lpszName, DWORD& dwType, DWORD& dwSize)
{
    dwType = 0;
    dwSize = 0;
    return ::RegQueryValueExW(reg.GetCurrentKey(), lpszName, nullptr, &dwType, nullptr, &dwSize) == ERROR_SUCCESS;
}

// Sets dwValue only on success, so Read can use one variable for several values.
static BOOL StateRecordReadDword(CVizoRegistry& reg, LPCTSTR lpszName, DWORD& dwValue)
{
    DWORD dwType = 0;
    DWORD dwSize = 0;
    if (!StateRecordQuery(reg, lpszName, dwType, dwSize) || dwType != REG_DWORD || dwSize != 4)
        return FALSE;
    DWORD dw = 0;
    // The type is checked again because the value may have changed between the query and the read.
    if (!reg.Read(lpszName, dw) || reg.GetLastType() != REG_DWORD)
        return FALSE;
    dwValue = dw;
    return TRUE;
}

void CVizoRibbonStateRecord::Read(CVizoRegistry& reg)
{
    DWORD dw = 0;
    if (StateRecordReadDword(reg, kStateQATOnTop, dw)) {
        m_bQATOnTopFound = TRUE;
        m_bQATOnTop = dw != 0;
    }

    DWORD dwType = 0;
    DWORD dwSize = 0;
    if (StateRecordQuery(reg, kStateQATCommands, dwType, dwSize) && dwType == REG_BINARY) {
        BYTE* p = nullptr;
        UINT n = 0;
        if (reg.Read(kStateQATCommands, &p, &n)) {
            // Takes over the buffer that Read allocated, so it is freed with delete[] on leaving
            // the block.
            const std::unique_ptr<BYTE[]> holder(p);
            // Set even if the list holds no ids, which tells a stored empty list from a missing
            // one.
            m_bQATCommandsFound = TRUE;
            // A damaged list keeps the ids read before the damage.
            VizoRibbonDecodeCommands(p, n, m_arQATCommands);
        }
    }

    if (StateRecordReadDword(reg, kStateMinimized, dw))
        m_dwMinimized = dw;
    if (StateRecordReadDword(reg, kStateAutoHide, dw))
        m_dwAutoHide = dw;

    // The size is in bytes, two for each wide character, and is checked before the text is loaded.
    if (StateRecordQuery(reg, kStateCustomization, dwType, dwSize) && dwType == REG_SZ &&
        dwSize <= kMaxCustomizationBytes) {
        CString str;
        if (reg.Read(kStateCustomization, str))
            m_strCustomization = str;
    }
}

BOOL CVizoRibbonStateRecord::Write(CVizoRegistry& reg, BOOL bCustomization) const
{
    // The write stands before "&& bOK" in the lines below, so a failure doesn't stop the later
    // values from being written.
    BOOL bOK = reg.Write(kStateQATOnTop, static_cast<DWORD>(m_bQATOnTop ? 1 : 0));
    const std::vector<BYTE> bytes = VizoRibbonEncodeCommands(m_arQATCommands);
    bOK = reg.Write(kStateQATCommands, bytes.data(), static_cast<UINT>(bytes.size())) && bOK;
    bOK = reg.Write(kStateMinimized, static_cast<DWORD>(m_dwMinimized != 0 ? 1 : 0)) && bOK;
    bOK = reg.Write(kStateAutoHide, m_dwAutoHide) && bOK;
    // Without a request or a text, the stored value is left as it is.
    if (bCustomization && !m_strCustomization.IsEmpty())
        bOK = reg.Write(kStateCustomization, static_cast<LPCTSTR>(m_strCustomization)) && bOK;
    return bOK;
}
