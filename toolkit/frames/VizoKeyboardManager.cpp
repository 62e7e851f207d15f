/*
 * Loads, saves, resets and searches the accelerator tables of multi-document templates and frames.
 * Stored bytes or a resource become a list of ACCEL entries, commands that may not run are set to
 * 0, and a new table is built and handed to SetAccelTable. That call puts the handle into its
 * holders and destroys the old table once none of the holders it searches still has it. Lookups
 * read copies in two process-wide caches, so a table has to be forgotten there before it is
 * destroyed, as a later table may get the same handle value.
 */
#include "VizoKeyboardManager.h"

#include "VizoKeyHelper.h"
#include "VizoRegistrySP.h"
#include "VizoRibbonServices.h"
#include "VizoStaticNames.h"
#include "VizoToolBar.h"

#include "AfxWin.h"
#include "Registry.h"
#include "Resources.h"
#include "WinKeys.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CVizoKeyboardManager, CObject)

BOOL CVizoKeyboardManager::m_bAllAccelerators = FALSE;
// While FALSE, TranslateCharToUpper asks the keyboard layout only about number pad keys pressed
// without Alt; TRUE sends every key through the layout.
BOOL CVizoKeyboardManager::m_bLayoutAwareUpperCase = FALSE;
BOOL CVizoKeyboardManager::m_bKeyReassign = TRUE;
CString CVizoKeyboardManager::m_strDelimiter = CVizoStaticNames::Frames::KeyboardSeparator;

namespace {

// The number is 0 for the frame's own table and the resource id for a template's, so a template
// with id 129 is stored under a key ending in "ZUZKeyboard-129".
const wchar_t kKeyboardKeyFormat[] = L"%sZUZKeyboard-%d";
const wchar_t kKeyboardValueName[] = L"Accelerators";
// Stored entry: flags, padding, key (16 bits), command (16 bits), little-endian.
constexpr UINT kKeyboardEntryBytes = 6;
// A mode mask with every bit set hides nothing, so filtering is skipped for it.
constexpr DWORD kKeyboardAllModes = 0xFFFFFFFF;

// A copy of one table and the handle it came from. The frame's own table
// and the other (an active child's, or the default one) have one each, so
// menus that alternate between two frames do not copy on every lookup.
struct KEYBOARD_ACCEL_CACHE {
    HACCEL hAccel = nullptr;
    std::vector<ACCEL> entries;
};

// The two caches are function statics, shared by all callers and not tied to one manager object.
KEYBOARD_ACCEL_CACHE& KeyboardCache(bool bOwnTable)
{
    static KEYBOARD_ACCEL_CACHE s_own;
    static KEYBOARD_ACCEL_CACHE s_other;
    return bOwnTable ? s_own : s_other;
}

// Gives an empty list when the handle yields no entries. The second resize trims the list to what
// was really copied, which is nothing if the copy fails.
std::vector<ACCEL> KeyboardCopyTable(HACCEL hAccel)
{
    std::vector<ACCEL> entries;
    const int nCount = ::CopyAcceleratorTableW(hAccel, nullptr, 0);
    if (nCount > 0) {
        entries.resize(static_cast<size_t>(nCount));
        entries.resize(static_cast<size_t>(std::max(0, ::CopyAcceleratorTableW(hAccel, entries.data(), nCount))));
    }
    return entries;
}

// The entries of the table through the chosen cache. A handle may come back
// for a new table once the old one is destroyed, so a changed entry count
// refills too; tables this manager destroys are forgotten at once.
const std::vector<ACCEL>& KeyboardCachedTable(bool bOwnTable, HACCEL hAccel)
{
    // The returned reference points into the static cache, so its contents may change with the
    // next lookup through the same cache. A caller that needs an entry for longer copies it.
    KEYBOARD_ACCEL_CACHE& cache = KeyboardCache(bOwnTable);
    if (cache.hAccel != hAccel ||
        static_cast<int>(cache.entries.size()) != ::CopyAcceleratorTableW(hAccel, nullptr, 0)) {
        cache.entries = KeyboardCopyTable(hAccel);
        cache.hAccel = hAccel;
    }
    return cache.entries;
}

// Both caches are searched because one handle can sit in each of them, when the same table was
// looked up both as the frame's own and as the other one.
void KeyboardForgetTable(HACCEL hAccel)
{
    for (bool bOwn : {true, false}) {
        KEYBOARD_ACCEL_CACHE& cache = KeyboardCache(bOwn);
        if (cache.hAccel == hAccel) {
            cache.hAccel = nullptr;
            cache.entries.clear();
        }
    }
}

// Templates of other kinds are passed over, and an application without a document manager gets no
// calls at all.
template <typename Fn>
void KeyboardForEachMultiDocTemplate(Fn&& fn)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pDocManager == nullptr)
        return;
    POSITION pos = pApp->m_pDocManager->GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = pApp->m_pDocManager->GetNextDocTemplate(pos);
        if (auto* pMulti = DYNAMIC_DOWNCAST(CMultiDocTemplate, pTemplate))
            fn(pMulti);
    }
}

// Calls fn with the frame of every view of every document of the template.
template <typename Fn>
void KeyboardForEachDocumentFrame(CDocTemplate* pTemplate, Fn&& fn)
{
    // A frame holding two views of a document, as a splitter does, is passed twice, so fn must
    // bear repeats.
    POSITION posDoc = pTemplate->GetFirstDocPosition();
    while (posDoc != nullptr) {
        CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
        if (pDoc == nullptr)
            continue;
        POSITION posView = pDoc->GetFirstViewPosition();
        while (posView != nullptr) {
            CView* pView = pDoc->GetNextView(posView);
            if (CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr)
                fn(pFrame);
        }
    }
}

// A table still held by a template, the main frame or a document's frame
// must outlive the holder it was replaced in: destroying it would leave
// them a dead handle (an MDI child shares its template's table).
BOOL KeyboardIsTableInUse(HACCEL hAccel)
{
    // Looks at the main frame first, then at each template and the frames of its open documents,
    // and stops at the first template that gives a match.
    BOOL bInUse = FALSE;
    if (auto* pMain = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd()))
        bInUse = pMain->m_hAccelTable == hAccel;
    CWinApp* pApp = AfxGetApp();
    if (bInUse || pApp == nullptr || pApp->m_pDocManager == nullptr)
        return bInUse;
    POSITION pos = pApp->m_pDocManager->GetFirstDocTemplatePosition();
    while (pos != nullptr && !bInUse) {
        CDocTemplate* pTemplate = pApp->m_pDocManager->GetNextDocTemplate(pos);
        if (pTemplate == nullptr)
            continue;
        if (auto* pMulti = DYNAMIC_DOWNCAST(CMultiDocTemplate, pTemplate))
            bInUse = pMulti->m_hAccelTable == hAccel;
        KeyboardForEachDocumentFrame(pTemplate, [&](CFrameWnd* pFrame) {
            if (pFrame->m_hAccelTable == hAccel)
                bInUse = TRUE;
        });
    }
    return bInUse;
}

// Call this only after the new handle is in place: a holder that still has the old one counts as a
// user, and the table would then not be destroyed.
void KeyboardDropTable(HACCEL hAccel)
{
    if (hAccel == nullptr || KeyboardIsTableInUse(hAccel))
        return;
    KeyboardForgetTable(hAccel);
    ::DestroyAcceleratorTable(hAccel);
}

// Installs a table made here, or destroys it when it has nowhere to go.
void KeyboardInstallOrDestroy(CMultiDocTemplate* pTemplate, HACCEL hAccel, CFrameWnd* pFrame)
{
    if (!CVizoKeyboardManager::SetAccelTable(pTemplate, hAccel, pFrame))
        ::DestroyAcceleratorTable(hAccel);
}

// Keys of commands that the ribbon's current application modes hide go
// dead (command 0).
BOOL KeyboardDropHiddenCommands(std::vector<ACCEL>& entries, IVizoRibbonBar* pRibbon)
{
    if (pRibbon == nullptr)
        return FALSE;
    const DWORD dwModes = pRibbon->GetModesMask();
    if (dwModes == kKeyboardAllModes)
        return FALSE;
    BOOL bChanged = FALSE;
    // Entries are zeroed, not removed, so the list keeps its length and order. The result tells
    // the caller whether a new table is worth building.
    for (ACCEL& accel : entries) {
        if (accel.cmd != 0 && pRibbon->IsCommandOutsideModes(accel.cmd, dwModes)) {
            accel.cmd = 0;
            bChanged = TRUE;
        }
    }
    return bChanged;
}

// The table filtered by the ribbon's modes; a changed table replaces the
// one given (which is destroyed).
void KeyboardFilterTableByRibbon(HACCEL& hAccel, IVizoRibbonBar* pRibbon)
{
    // The handle is passed by reference because it may be replaced. If nothing is hidden or the
    // new table cannot be created, the caller keeps the one it gave.
    std::vector<ACCEL> entries = KeyboardCopyTable(hAccel);
    if (entries.empty() || !KeyboardDropHiddenCommands(entries, pRibbon))
        return;
    HACCEL hFiltered = ::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
    if (hFiltered == nullptr)
        return;
    KeyboardForgetTable(hAccel);
    ::DestroyAcceleratorTable(hAccel);
    hAccel = hFiltered;
}

// The stored entries of one table. Everything is checked before anything
// is kept: the value must be binary, a whole number of entries, at least
// one and at most kMaxStoredAccelerators.
BOOL KeyboardReadEntries(CVizoRegistry& reg, std::vector<ACCEL>& entries)
{
    entries.clear();
    DWORD dwType = REG_NONE;
    DWORD cbData = 0;
    if (::RegQueryValueExW(reg.GetCurrentKey(), kKeyboardValueName, nullptr, &dwType, nullptr, &cbData) !=
            ERROR_SUCCESS ||
        dwType != REG_BINARY)
        return FALSE;
    // With 6 bytes an entry, 18 bytes pass as 3 entries, while 20 bytes are refused because 2 are
    // left over.
    auto bSaneSize = [](UINT nBytes) {
        return nBytes != 0 && nBytes % kKeyboardEntryBytes == 0 &&
               nBytes / kKeyboardEntryBytes <= CVizoKeyboardManager::kMaxStoredAccelerators;
    };
    if (!bSaneSize(cbData))
        return FALSE;

    BYTE* pRaw = nullptr;
    UINT nBytes = 0;
    if (!reg.Read(kKeyboardValueName, &pRaw, &nBytes))
        return FALSE;
    // Takes over the buffer that Read handed back, so it is freed on every way out from here.
    std::unique_ptr<BYTE[]> data(pRaw);
    // The value may have changed since it was measured.
    if (data == nullptr || !bSaneSize(nBytes))
        return FALSE;

    entries.resize(nBytes / kKeyboardEntryBytes);
    // The bytes 09 00 53 00 03 E1 give flags 0x09 (virtual key with Ctrl), key 0x53 ('S') and
    // command 0xE103. The second byte is padding and is not looked at.
    for (size_t i = 0; i < entries.size(); ++i) {
        const BYTE* p = data.get() + i * kKeyboardEntryBytes;
        entries[i].fVirt = p[0];
        entries[i].key = static_cast<WORD>(p[2] | (p[3] << 8));
        entries[i].cmd = static_cast<WORD>(p[4] | (p[5] << 8));
    }
    return TRUE;
}

// Only a null argument falls back to the main window; a window that is not a frame gives null,
// which callers must check.
CFrameWnd* KeyboardTargetFrame(CWnd* pFrame)
{
    return DYNAMIC_DOWNCAST(CFrameWnd, pFrame != nullptr ? pFrame : AfxGetMainWnd());
}

// The layout of the application's main thread, which mnemonics follow.
HKL KeyboardMainLayout()
{
    CWinApp* pApp = AfxGetApp();
    // Thread id 0 stands for the calling thread, used when there is no application object.
    return ::GetKeyboardLayout(pApp != nullptr ? pApp->m_nThreadID : 0);
}

// What the key types with the keys held now; 0 when nothing, -1 for a dead
// key (ch then holds its accent).
int KeyboardKeyText(UINT nChar, UINT uiFlags, wchar_t& ch)
{
    ch = 0;
    if (nChar == 0 || nChar > 0xFF)
        return 0; // not a virtual key
    BYTE keys[256] = {};
    // If the key state cannot be read, the key is translated as if no other key were held.
    if (!::GetKeyboardState(keys))
        std::fill(std::begin(keys), std::end(keys), BYTE(0));
    const HKL hkl = KeyboardMainLayout();
    const UINT nScanCode = ::MapVirtualKeyExW(nChar, MAPVK_VK_TO_VSC, hkl);
    wchar_t szText[8] = {};
    const int nResult = ::ToUnicodeEx(nChar, nScanCode, keys, szText, static_cast<int>(std::size(szText)) - 1,
                                      uiFlags, hkl);
    ch = szText[0];
    // A result without a character counts as nothing typed, so callers need only compare with 0. A
    // dead key keeps its -1 and therefore passes such a test.
    return ch == 0 ? 0 : nResult;
}

} // namespace

CVizoKeyboardManager::CVizoKeyboardManager()
{
    g_pKeyboardManager = this;
}

CVizoKeyboardManager::~CVizoKeyboardManager()
{
    // A manager created later has replaced the global pointer, and destroying the earlier one must
    // not clear it.
    if (g_pKeyboardManager == this)
        g_pKeyboardManager = nullptr;
    CleanUp();
}

// Empties the caches and gives their memory back, but destroys no table, since the handles belong
// to the templates and frames. Another manager still in use merely refills them at its next
// lookup.
void CVizoKeyboardManager::CleanUp()
{
    for (bool bOwn : {true, false}) {
        KEYBOARD_ACCEL_CACHE& cache = KeyboardCache(bOwn);
        cache.hAccel = nullptr;
        std::vector<ACCEL>().swap(cache.entries);
    }
}

void CVizoKeyboardManager::ShowAllAccelerators(BOOL bShowAll, LPCTSTR lpszDelimiter)
{
    // Both settings are static and so apply to every manager. A null delimiter leaves the current
    // one as it is.
    m_bAllAccelerators = bShowAll;
    if (lpszDelimiter != nullptr)
        m_strDelimiter = lpszDelimiter;
}

// ---------------------------------------------------------------- state

BOOL CVizoKeyboardManager::LoadAccelTable(LPCTSTR lpszRegPath, int iIndex, HACCEL& hAccelTable,
                                          IVizoRibbonBar* pRibbon)
{
    // Cleared first so that each failure hands back null. On success the caller owns the new table
    // and must install or destroy it.
    hAccelTable = nullptr;
    CString strKey;
    strKey.Format(kKeyboardKeyFormat, lpszRegPath, iIndex);

    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    std::vector<ACCEL> entries;
    if (!KeyboardReadEntries(reg, entries))
        return FALSE;

    // Stored data may name a command that is not permitted now. Its key stays in the table with
    // command 0 instead of failing the whole load.
    for (ACCEL& accel : entries) {
        if (!CVizoToolBar::IsCommandPermitted(accel.cmd))
            accel.cmd = 0;
    }
    KeyboardDropHiddenCommands(entries, pRibbon);

    hAccelTable = ::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
    return hAccelTable != nullptr;
}

// Writes the same 6-byte layout that KeyboardReadEntries takes apart. A table that is empty or too
// large returns FALSE before the registry is touched, so an earlier stored value stays.
BOOL CVizoKeyboardManager::SaveAccelTable(LPCTSTR lpszRegPath, int iIndex, HACCEL hAccelTable)
{
    const std::vector<ACCEL> entries = KeyboardCopyTable(hAccelTable);
    // A table the reader would refuse is not stored either.
    if (entries.empty() || entries.size() > kMaxStoredAccelerators)
        return FALSE;

    std::vector<BYTE> data(entries.size() * kKeyboardEntryBytes);
    for (size_t i = 0; i < entries.size(); ++i) {
        BYTE* p = data.data() + i * kKeyboardEntryBytes;
        p[0] = entries[i].fVirt;
        p[1] = 0;
        p[2] = static_cast<BYTE>(entries[i].key & 0xFF);
        p[3] = static_cast<BYTE>(entries[i].key >> 8);
        p[4] = static_cast<BYTE>(entries[i].cmd & 0xFF);
        p[5] = static_cast<BYTE>(entries[i].cmd >> 8);
    }

    CString strKey;
    strKey.Format(kKeyboardKeyFormat, lpszRegPath, iIndex);
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    if (!reg.CreateKey(strKey))
        return FALSE;
    return reg.Write(kKeyboardValueName, data.data(), static_cast<UINT>(data.size()));
}

// Returns TRUE even when nothing was stored or an entry was refused; such a holder simply keeps
// its present table. The ribbon of the target frame filters the templates' tables as well as the
// frame's own.
BOOL CVizoKeyboardManager::LoadState(LPCTSTR lpszProfileName, CWnd* pFrame)
{
    const CString strPath = VIZOGetRegPath(CVizoStaticNames::Frames::KeyboardManager, lpszProfileName);
    if (strPath.IsEmpty())
        return TRUE; // no place to read from: the tables stay
    CFrameWnd* pTarget = KeyboardTargetFrame(pFrame);
    IVizoRibbonBar* pRibbon = pTarget != nullptr ? VizoFrameNeighbour::Get().GetRibbonBar(pTarget) : nullptr;

    KeyboardForEachMultiDocTemplate([&](CMultiDocTemplate* pTemplate) {
        HACCEL hAccel = nullptr;
        // Only a template that already has a table gets a stored one, and the same holds for the
        // frame below.
        if (pTemplate->m_hAccelTable != nullptr &&
            LoadAccelTable(strPath, static_cast<int>(pTemplate->m_nIDResource), hAccel, pRibbon))
            KeyboardInstallOrDestroy(pTemplate, hAccel, nullptr);
    });

    HACCEL hAccel = nullptr;
    if (pTarget != nullptr && pTarget->m_hAccelTable != nullptr && LoadAccelTable(strPath, 0, hAccel, pRibbon))
        KeyboardInstallOrDestroy(nullptr, hAccel, pTarget);
    return TRUE;
}

BOOL CVizoKeyboardManager::SaveState(LPCTSTR lpszProfileName, CWnd* pFrame)
{
    const CString strPath = VIZOGetRegPath(CVizoStaticNames::Frames::KeyboardManager, lpszProfileName);
    if (strPath.IsEmpty())
        return TRUE;

    // The results of the single saves are not passed on, so one table that cannot be stored does
    // not keep the others from being saved.
    KeyboardForEachMultiDocTemplate([&](CMultiDocTemplate* pTemplate) {
        if (pTemplate->m_hAccelTable != nullptr)
            SaveAccelTable(strPath, static_cast<int>(pTemplate->m_nIDResource), pTemplate->m_hAccelTable);
    });

    CFrameWnd* pTarget = KeyboardTargetFrame(pFrame);
    if (pTarget != nullptr && pTarget->m_hAccelTable != nullptr)
        SaveAccelTable(strPath, 0, pTarget->m_hAccelTable);
    return TRUE;
}

// The return value speaks for the main frame alone: the templates may already have been reset when
// it is FALSE.
BOOL CVizoKeyboardManager::ResetAll()
{
    // The main frame's tables come from the resource id it was loaded with.
    CFrameWnd* pMain = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    UINT uiResId = 0;
    IVizoRibbonBar* pRibbon = nullptr;
    if (pMain != nullptr && pMain->m_hAccelTable != nullptr) {
        // LoadFrame keeps the frame's resource id in m_nIDHelp. Without a main frame that has a
        // table the id stays 0, and the work ends after the templates.
        uiResId = pMain->m_nIDHelp;
        pRibbon = VizoFrameNeighbour::Get().GetRibbonBar(pMain);
    }

    auto load = [](UINT uiId) {
        const LPCWSTR lpszName = MAKEINTRESOURCEW(uiId);
        return ::LoadAcceleratorsW(AfxFindResourceHandle(lpszName, RT_ACCELERATOR), lpszName);
    };

    KeyboardForEachMultiDocTemplate([&](CMultiDocTemplate* pTemplate) {
        if (pTemplate->m_hAccelTable == nullptr)
            return;
        HACCEL hAccel = load(pTemplate->m_nIDResource);
        // A template whose resource holds no accelerators keeps the table it has.
        if (hAccel == nullptr)
            return;
        KeyboardFilterTableByRibbon(hAccel, pRibbon);
        KeyboardInstallOrDestroy(pTemplate, hAccel, nullptr);
    });

    if (uiResId == 0)
        return FALSE;
    HACCEL hAccel = load(uiResId);
    if (hAccel == nullptr)
        return FALSE;
    KeyboardFilterTableByRibbon(hAccel, pRibbon);
    if (!SetAccelTable(nullptr, hAccel, pMain)) {
        ::DestroyAcceleratorTable(hAccel);
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------- tables

BOOL CVizoKeyboardManager::SetAccelTable(CMultiDocTemplate* pTemplate, HACCEL hAccelTable, CFrameWnd* pDefaultFrame)
{
    // TRUE means the handle now belongs to its holders; on FALSE it still belongs to the caller,
    // who has to destroy it.
    if (hAccelTable == nullptr)
        return FALSE;

    HACCEL hOld = nullptr;
    if (pTemplate != nullptr) {
        hOld = pTemplate->m_hAccelTable;
        pTemplate->m_hAccelTable = hAccelTable;
        // Only frames that shared the old table follow the template. If the template and two
        // children hold A and a third child holds B, installing C changes the first three and
        // leaves B alone; A is then destroyed, unless the main frame or another template still
        // holds it.
        KeyboardForEachDocumentFrame(pTemplate, [&](CFrameWnd* pFrame) {
            if (pFrame->m_hAccelTable == hOld)
                pFrame->m_hAccelTable = hAccelTable;
        });
    } else {
        CFrameWnd* pFrame = KeyboardTargetFrame(pDefaultFrame);
        if (pFrame == nullptr)
            return FALSE;
        hOld = pFrame->m_hAccelTable;
        pFrame->m_hAccelTable = hAccelTable;
    }

    // Installing the installed table again keeps it.
    if (hOld != hAccelTable)
        KeyboardDropTable(hOld);
    return TRUE;
}

BOOL CVizoKeyboardManager::UpdateAccelTable(CMultiDocTemplate* pTemplate, LPACCEL lpAccel, int nSize,
                                            CFrameWnd* pDefaultFrame)
{
    if (lpAccel == nullptr || nSize <= 0)
        return FALSE;
    // The system copies the array into the new table, so lpAccel stays the caller's to free.
    HACCEL hAccel = ::CreateAcceleratorTableW(lpAccel, nSize);
    if (hAccel == nullptr)
        return FALSE;
    if (!SetAccelTable(pTemplate, hAccel, pDefaultFrame)) {
        ::DestroyAcceleratorTable(hAccel);
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------- lookups

BOOL CVizoKeyboardManager::FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame,
                                                  BOOL bIsDefaultFrame, LPACCEL lpAccel)
{
    // The text is emptied before any check, so a failed search never leaves an old text behind.
    str.Empty();
    // Command 0 marks a key that was taken away, not a command.
    if (pWndFrame == nullptr || pWndFrame->m_hAccelTable == nullptr || uiCmd == 0)
        return FALSE;

    BOOL bFound = FALSE;
    // The flag is turned round here: a default frame uses the "other" cache, while
    // IsKeyInAccelTable passes its own-table flag as it is.
    for (const ACCEL& accel : KeyboardCachedTable(!bIsDefaultFrame, pWndFrame->m_hAccelTable)) {
        if (accel.cmd != uiCmd)
            continue;
        bFound = TRUE;
        ACCEL entry = accel;
        // With m_bAllAccelerators set the loop runs on and overwrites this on each match, so the
        // caller gets the last matching entry; otherwise it gets the first.
        if (lpAccel != nullptr)
            *lpAccel = entry;
        CString strKey;
        CVizoKeyHelper(&entry).Format(strKey);
        if (!str.IsEmpty())
            str += m_strDelimiter;
        str += strKey;
        // For a command with two keys, the text holds both, joined by the delimiter, when all are
        // wanted, and otherwise only the one that comes first in the table.
        if (!m_bAllAccelerators)
            break;
    }
    return bFound;
}

BOOL CVizoKeyboardManager::IsKeyInAccelTable(UINT uiKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsOwnTable)
{
    if (pWndFrame == nullptr || pWndFrame->m_hAccelTable == nullptr)
        return FALSE;
    for (const ACCEL& accel : KeyboardCachedTable(bIsOwnTable != FALSE, pWndFrame->m_hAccelTable)) {
        // The flags must agree exactly: an entry for Ctrl+S (0x09) is not found when asking for
        // Ctrl+Shift+S (0x0D). The command is not looked at, so a key whose command was set to 0
        // still counts as present.
        if (accel.key == uiKey && accel.fVirt == fVirt)
            return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------- layout

BOOL CVizoKeyboardManager::IsKeyPrintable(UINT nChar)
{
    wchar_t ch = 0;
    // The answer depends on the modifiers held at the moment of the call. A dead key counts as
    // printable, as its -1 differs from 0.
    return KeyboardKeyText(nChar, 0, ch) != 0;
}

UINT CVizoKeyboardManager::TranslateCharToUpper(UINT nChar)
{
    const BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
    const bool bNumPad = nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9;
    // The plain path returns 'A' to 'Z', and anything pressed with Alt, unchanged. Number pad keys
    // without Alt go on to the layout, because their codes are not the digits they type:
    // VK_NUMPAD5 (0x65) types '5' and comes back as 0x35.
    if ((!bNumPad || bAlt) && !m_bLayoutAwareUpperCase) {
        if ((nChar >= 'A' && nChar <= 'Z') || bAlt)
            return nChar;
        // toupper is defined only for byte values.
        return nChar <= 0xFF ? static_cast<UINT>(std::toupper(static_cast<int>(nChar))) : nChar;
    }

    wchar_t ch = 0;
    // A key that types nothing, such as an arrow key, keeps its own code.
    if (KeyboardKeyText(nChar, 1, ch) == 0)
        return nChar;
    CString strChar(ch);
    strChar.MakeUpper();
    return static_cast<UINT>(strChar[0]);
}
