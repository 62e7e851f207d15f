/*
 * Keeps what is known about command images, keyed by command ID, in separate maps. Standard and
 * user image indexes exclude each other, as do glyphs and frame images, and the setters enforce
 * this when an entry is stored. A further list and map hold the menu image choices, and only these
 * are written to and read from the registry.
 */
#include "VizoCommandManager.h"

#include "VizoFrameServices.h"
#include "VizoRegistrySP.h"

IMPLEMENT_DYNAMIC(CVizoCommandManager, CObject)

namespace {
// The hash table size every map of the manager starts with.
constexpr UINT kCmdMgrHashSize = 17;
} // namespace

CVizoCommandManager::CVizoCommandManager()
{
    // FALSE puts off allocating the hash table until the first entry is stored.
    m_CommandIndex.InitHashTable(kCmdMgrHashSize, FALSE);
    m_CommandIndexUser.InitHashTable(kCmdMgrHashSize, FALSE);
    m_mapMenuUserImages.InitHashTable(kCmdMgrHashSize, FALSE);
}

CVizoCommandManager::~CVizoCommandManager()
{
    // Unregisters the manager only if it is still the current one, so another manager set in the
    // meantime stays in place.
    if (VIZOGetCommandManager() == this)
        VIZOSetCommandManager(nullptr);
}

CVizoCommandManager& CVizoCommandManager::Instance()
{
    static CVizoCommandManager s_manager;
    return s_manager;
}

int CVizoCommandManager::LookupImage(UINT uiCmd, BOOL bUserImage) const
{
    int iImage = -1;
    if (!(bUserImage ? m_CommandIndexUser : m_CommandIndex).Lookup(uiCmd, iImage))
        return -1;
    return iImage;
}

// The first kind of image registered for a command blocks the other kind. After RegisterImage(100,
// 5, FALSE), a call with (100, 2, TRUE) stores nothing and LookupImage(100, TRUE) still gives -1,
// while (100, 7, FALSE) replaces 5 with 7. IDs 0 and -1 are ignored.
void CVizoCommandManager::RegisterImage(UINT uiCmd, int iImage, BOOL bUserImage)
{
    if (uiCmd == 0 || uiCmd == static_cast<UINT>(-1))
        return;
    int iOther = -1;
    if (bUserImage) {
        if (!m_CommandIndex.Lookup(uiCmd, iOther))
            m_CommandIndexUser.SetAt(uiCmd, iImage);
    } else {
        if (!m_CommandIndexUser.Lookup(uiCmd, iOther))
            m_CommandIndex.SetAt(uiCmd, iImage);
    }
}

// Also frees the command for a standard image, which RegisterImage refuses while a user image is
// stored.
void CVizoCommandManager::RemoveUserImage(UINT uiCmd)
{
    m_CommandIndexUser.RemoveKey(uiCmd);
}

// Empties the maps in memory only; the state saved in the registry stays.
void CVizoCommandManager::ClearImages()
{
    m_CommandIndex.RemoveAll();
    m_CommandIndexUser.RemoveAll();
    m_lstCommandsWithoutImages.RemoveAll();
    m_mapMenuUserImages.RemoveAll();
    m_mapCommandGlyphs.RemoveAll();
    m_mapCommandFrameImages.RemoveAll();
}

namespace {
BOOL IsImageCommand(UINT uiCmd)
{
    return uiCmd != 0 && uiCmd != 0xFFFFFFFFu;
}
} // namespace

void CVizoCommandManager::SetCommandGlyph(UINT uiCmd, int nGlyph, COLORREF clr)
{
    if (!IsImageCommand(uiCmd))
        return;
    // A command has either a glyph or a frame image, so the latest setter wins and drops the other
    // kind.
    m_mapCommandFrameImages.RemoveKey(uiCmd);
    m_mapCommandGlyphs.SetAt(uiCmd, CommandGlyph{nGlyph, clr});
}

void CVizoCommandManager::SetCommandFrameImage(UINT uiCmd, DWORD_PTR dwValue)
{
    if (!IsImageCommand(uiCmd))
        return;
    m_mapCommandGlyphs.RemoveKey(uiCmd);
    m_mapCommandFrameImages.SetAt(uiCmd, dwValue);
}

void CVizoCommandManager::RemoveCommandImage(UINT uiCmd)
{
    m_mapCommandGlyphs.RemoveKey(uiCmd);
    m_mapCommandFrameImages.RemoveKey(uiCmd);
}

// Leaves nGlyph and clr untouched when the command has no glyph, so callers must check the result.
BOOL CVizoCommandManager::GetCommandGlyph(UINT uiCmd, int& nGlyph, COLORREF& clr) const
{
    CommandGlyph glyph;
    if (!m_mapCommandGlyphs.Lookup(uiCmd, glyph))
        return FALSE;
    nGlyph = glyph.nGlyph;
    clr = glyph.clr;
    return TRUE;
}

BOOL CVizoCommandManager::GetCommandFrameImage(UINT uiCmd, DWORD_PTR& dwValue) const
{
    return m_mapCommandFrameImages.Lookup(uiCmd, dwValue);
}

// Looks only at glyphs and frame images; an index stored by RegisterImage doesn't count.
BOOL CVizoCommandManager::HasCommandImage(UINT uiCmd) const
{
    CommandGlyph glyph;
    DWORD_PTR dwValue = 0;
    return m_mapCommandGlyphs.Lookup(uiCmd, glyph) || m_mapCommandFrameImages.Lookup(uiCmd, dwValue);
}

// Turning the image off also forgets the user image, so turning it on again with a negative
// iUserImage leaves the command with none. Turning it on with 3 takes the command off the list and
// stores 3.
void CVizoCommandManager::SetMenuItemImageMode(UINT uiCmd, BOOL bEnableImage, int iUserImage)
{
    if (bEnableImage) {
        if (POSITION pos = m_lstCommandsWithoutImages.Find(uiCmd))
            m_lstCommandsWithoutImages.RemoveAt(pos);
        if (iUserImage >= 0)
            m_mapMenuUserImages.SetAt(uiCmd, iUserImage);
        else
            m_mapMenuUserImages.RemoveKey(uiCmd);
        return;
    }
    m_mapMenuUserImages.RemoveKey(uiCmd);
    // Adding only when absent keeps each command in the list once, so the single RemoveAt above is
    // enough to take it out.
    if (m_lstCommandsWithoutImages.Find(uiCmd) == nullptr)
        m_lstCommandsWithoutImages.AddTail(uiCmd);
}

BOOL CVizoCommandManager::IsMenuItemWithoutImage(UINT uiCmd) const
{
    return m_lstCommandsWithoutImages.Find(uiCmd) != nullptr;
}

int CVizoCommandManager::GetMenuUserImage(UINT uiCmd) const
{
    int iImage = -1;
    return m_mapMenuUserImages.Lookup(uiCmd, iImage) ? iImage : -1;
}

// Load and save both build their key here, so they meet at the same place for the same profile.
CString CVizoCommandManager::GetStateKey(LPCTSTR lpszProfileName)
{
    return VIZOGetRegPath(L"ZUZToolBars", lpszProfileName) + L"ZUZCommandManager";
}

BOOL CVizoCommandManager::LoadMenuImageState(LPCTSTR lpszProfileName)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(GetStateKey(lpszProfileName)))
        return FALSE;
    // Damaged values are read into copies, so they change nothing.
    m_lstCommandsWithoutImages.RemoveAll();
    CList<UINT, UINT> lstWithoutImages;
    if (!reg.Read(L"CommandsWithoutImages", lstWithoutImages))
        return FALSE;
    for (POSITION pos = lstWithoutImages.GetHeadPosition(); pos != nullptr;)
        m_lstCommandsWithoutImages.AddTail(lstWithoutImages.GetNext(pos));

    CMap<UINT, UINT, int, int> mapUserImages;
    mapUserImages.InitHashTable(kCmdMgrHashSize, FALSE);
    if (!reg.Read(L"MenuUserImages", mapUserImages))
        return FALSE;
    // The old user images are dropped only after the new ones have been read in full, so a failed
    // read of this value leaves them as they were.
    m_mapMenuUserImages.RemoveAll();
    for (POSITION pos = mapUserImages.GetStartPosition(); pos != nullptr;) {
        UINT uiCmd = 0;
        int iImage = -1;
        mapUserImages.GetNextAssoc(pos, uiCmd, iImage);
        m_mapMenuUserImages.SetAt(uiCmd, iImage);
    }
    return TRUE;
}

// Stops at the first failure, so FALSE can also mean that the list was written but the user images
// were not.
BOOL CVizoCommandManager::SaveMenuImageState(LPCTSTR lpszProfileName)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    if (!reg.CreateKey(GetStateKey(lpszProfileName)))
        return FALSE;
    if (!reg.Write(L"CommandsWithoutImages", m_lstCommandsWithoutImages))
        return FALSE;
    return reg.Write(L"MenuUserImages", m_mapMenuUserImages);
}
