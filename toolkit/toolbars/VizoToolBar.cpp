// The toolbar's data model: process-wide settings and image lists, the list
// of live bars, creation, loading from a toolbar resource, and the
// operations that insert, remove, replace and find buttons.
#include "VizoToolBar.h"

#include "VizoCmdUsageCount.h"
#include "VizoCustomizeButton.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMiniFrameWnd.h"
#include "VizoRegistrySP.h"
#include "VizoToolbarDropTarget.h"
#include "VizoToolbarMenuButton.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"

#include "ResourceFormat.h"
#include "Resources.h"

#include <algorithm>
#include <cmath>

// The versionable schema lets Serialize receive data stored under another schema number and ask
// the archive for it, where MFC would otherwise raise a bad-schema exception.
IMPLEMENT_SERIAL(CVizoToolBar, CVizoBaseToolBar, VERSIONABLE_SCHEMA | 1)

// ---- process-wide state ----
std::vector<CVizoToolBar*> CVizoToolBar::m_AllToolbars;
// The lists below are shared by the bars that are not locked. A locked bar loads its pictures into
// its own members, whose names end in Locked.
CVizoToolBarImages CVizoToolBar::m_Images;
CVizoToolBarImages CVizoToolBar::m_ColdImages;
CVizoToolBarImages CVizoToolBar::m_MenuImages;
CVizoToolBarImages CVizoToolBar::m_DisabledImages;
CVizoToolBarImages CVizoToolBar::m_DisabledMenuImages;
CVizoToolBarImages CVizoToolBar::m_LargeImages;
CVizoToolBarImages CVizoToolBar::m_LargeColdImages;
CVizoToolBarImages CVizoToolBar::m_LargeDisabledImages;
// Maps a command id to its picture's index in the shared lists. Only bars that are not locked
// write to it, so a locked bar's own numbering never gets in.
CMap<UINT, UINT, int, int> CVizoToolBar::m_DefaultImages;
CSize CVizoToolBar::m_sizeButton = CSize(23, 22);
CSize CVizoToolBar::m_sizeImage = CSize(16, 15);
// A width of -1 means not set; the menu sizes then follow the toolbar sizes.
CSize CVizoToolBar::m_sizeMenuButton = CSize(-1, -1);
CSize CVizoToolBar::m_sizeMenuImage = CSize(-1, -1);
// The current sizes equal the base sizes, or the base sizes times the large-image ratio while
// large icons are on. Whoever changes the base must set these again.
CSize CVizoToolBar::m_sizeCurButton = CSize(23, 22);
CSize CVizoToolBar::m_sizeCurImage = CSize(16, 15);
double CVizoToolBar::m_dblLargeImageRatio = 2.0;
BOOL CVizoToolBar::m_bShowTooltips = TRUE;
BOOL CVizoToolBar::m_bShowShortcutKeys = TRUE;
BOOL CVizoToolBar::m_bLargeIcons = FALSE;
BOOL CVizoToolBar::m_bDontScaleImages = FALSE;
BOOL CVizoToolBar::m_bDisableCustomize = FALSE;
BOOL CVizoToolBar::m_bAltCustomization = FALSE;
BOOL CVizoToolBar::m_bAutoDisabledImages = FALSE;
BOOL CVizoToolBar::m_bAutoColdImages = FALSE;
int CVizoToolBar::m_nAutoColdDimPercent = 80;
// Belongs to the caller and is kept by pointer, so it must live as long as it is set here.
CVizoToolBarImages* CVizoToolBar::m_pUserImages = nullptr;
// A copy of the user images resized for the screen scale; it stays empty at scale 1.
CVizoToolBarImages CVizoToolBar::m_UserImagesScaled;
COLORREF CVizoToolBar::m_clrTextHot = static_cast<COLORREF>(-1);
CList<UINT, UINT> CVizoToolBar::m_lstUnpermittedCommands;
CList<UINT, UINT> CVizoToolBar::m_lstBasicCommands;
HCURSOR CVizoToolBar::m_hcurMove = nullptr;

namespace {

// A size multiplied by a factor, rounded half up.
CSize ToolBarScaledSize(CSize size, double dblFactor)
{
    // 23 x 22 at 1.5 gives 34.5 and 33, so 35 x 33.
    return CSize(static_cast<int>(std::floor(size.cx * dblFactor + 0.5)),
                 static_cast<int>(std::floor(size.cy * dblFactor + 0.5)));
}

// Command 0 makes a separator. The caller owns the button until a list takes it.
CVizoToolbarButton* ToolBarPlainButton(UINT nCommand)
{
    auto* pButton = new CVizoToolbarButton;
    pButton->m_nID = nCommand;
    if (nCommand == 0)
        pButton->m_nStyle = TBBS_VIZO_SEPARATOR;
    return pButton;
}

// The usage counts, reached through the command manager's record.
BOOL ToolBarIsFrequentCommand(UINT uiCmd)
{
    return CCmdUsageCount::Instance().IsFrequent(uiCmd);
}

void ToolBarResetUsageCounts()
{
    CCmdUsageCount::Instance().Clear();
}

} // namespace

UINT CVizoToolBar::GetResetButtonsMessage()
{
    // Registered on the first call only. Windows gives the same number to everyone who registers
    // the same string, which is how a frame can recognise the message.
    static const UINT s_nMessage = ::RegisterWindowMessageW(L"ZUDEVADOVE_ZEVEDEZEVADA");
    return s_nMessage;
}

CVizoToolBar::CVizoToolBar() : m_Impl(this)
{
    // The bar is listed here for its whole life as an object, while m_AllToolbars holds it only
    // from the creation of its window to the destruction.
    g_ToolbarList.push_back(this);
}

CVizoToolBar::~CVizoToolBar()
{
    auto it = std::find(g_ToolbarList.begin(), g_ToolbarList.end(), static_cast<IVizoToolBar*>(this));
    if (it != g_ToolbarList.end())
        g_ToolbarList.erase(it);
    // The window goes first, while the object is still a complete CVizoToolBar: WM_DESTROY then
    // still reaches OnDestroyBar, which uses the drop target and the tooltip released or deleted
    // afterwards.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    // A bar whose window went without WM_DESTROY reaching it leaves no
    // dangling entry.
    auto itAll = std::find(m_AllToolbars.begin(), m_AllToolbars.end(), this);
    if (itAll != m_AllToolbars.end())
        m_AllToolbars.erase(itAll);
    delete m_pDropTarget;
    m_pDropTarget = nullptr;
    // Both lists own their buttons, which are separate copies and not those in m_Buttons, so
    // nothing is deleted twice.
    ClearButtonList(m_OrigButtons);
    ClearButtonList(m_OrigResetButtons);
    RemoveAllButtons();
    delete m_pRoundRegion;
    m_pRoundRegion = nullptr;
    // These pointers may still name this bar; they are cleared so that nobody follows them once
    // the object is gone.
    if (m_pSelToolbar == this)
        m_pSelToolbar = nullptr;
    if (m_pLastHookedToolbar == this)
        m_pLastHookedToolbar = nullptr;
}

// ---- control-bar overrides ----

void CVizoToolBar::SetEnabledAlignment(DWORD dwAlignment)
{
    CVizoBaseToolBar::SetEnabledAlignment(dwAlignment);
    // Floating is allowed whatever sides are given, even with an alignment of 0.
    m_dwControlBarStyle |= VIZO_CBRS_FLOAT;
}

void CVizoToolBar::OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay)
{
    // The parent the bar leaves (its dock bar) repaints where the bar was:
    // nothing else covers that area once the bar is gone.
    if (CWnd* pOldParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
        pOldParent != nullptr && pOldParent != pWndNewParent && ::IsWindow(pOldParent->GetSafeHwnd())) {
        // Measured before the base class is called, while the bar still lies in its old place. The
        // screen rectangle is then converted, as InvalidateRect expects the parent's client
        // coordinates.
        CRect rect;
        GetWindowRect(&rect);
        pOldParent->ScreenToClient(&rect);
        pOldParent->InvalidateRect(&rect, TRUE);
    }
    CVizoBaseToolBar::OnBeforeChangeParent(pWndNewParent, bDelay);
    // The flag follows the new parent: TRUE only under a mini frame, FALSE under any other window
    // and for null.
    m_bFloating = pWndNewParent != nullptr && pWndNewParent->IsKindOf(RUNTIME_CLASS(CVizoMiniFrameWnd));
}

// ---- creation ----

BOOL CVizoToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, VIZO_TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CVizoToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    // Needs a parent that already has a window, and refuses a bar that has one of its own, so a
    // second call changes nothing.
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    rcBorders.left = std::max<LONG>(1, rcBorders.left);
    rcBorders.top = std::max<LONG>(1, rcBorders.top);
    SetBorders(&rcBorders);

    // One argument carries two sets of styles. The low 16 bits and the gripper bit make the bar
    // style here; the high word without the gripper bit goes to the window style below.
    DWORD dwBarStyle = (dwStyle & 0xFFFFu) | (dwStyle & CBRS_VIZO_GRIPPER);
    if (nID == VIZO_IDW_TOOLBAR)
        dwBarStyle |= 0x0008u; // hidden while in-place active
    // The alignment bits are split off because SetAlignment handles them on its own.
    m_dwBarStyle = dwBarStyle & ~CBRS_VIZO_ALIGN_ANY;
    SetAlignment(dwBarStyle & CBRS_VIZO_ALIGN_ANY);

    const LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const DWORD dwWndStyle = (((dwStyle & 0xFFFF0000u) & ~CBRS_VIZO_GRIPPER) | dwCtrlStyle | 0x4Cu | WS_CHILD) & ~0x2u;
    // The window starts with no size and is given one by the layout later. WM_CREATE arrives
    // during this call, so OnCreateBar has run before the dock site, the owner and the drag
    // outline are set below, and it cannot rely on them.
    if (!CWnd::CreateEx(0, cls, L"", dwWndStyle, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    m_pDockSite = FindDockSiteFor(pParentWnd);
    // As any control bar: commands go to the window the bar was made for,
    // not to the mini frame it floats in, and a gripper drag has an outline
    // to move (floating may be enabled after creation).
    SetOwner(pParentWnd);
    m_dragFrameImpl.AttachToWindow(this);
    return TRUE;
}

int CVizoToolBar::OnCreateBar(LPCREATESTRUCT /*lpCreateStruct*/)
{
    // One cursor serves all bars and the first bar loads it. It is a shared system cursor, so it
    // is never destroyed.
    if (m_hcurMove == nullptr)
        m_hcurMove = ::LoadCursorW(nullptr, IDC_SIZEALL);
    // The pen must be empty before CreatePen attaches a new handle to it.
    m_penDrag.DeleteObject();
    // The drop target outlives the window: OnDestroyBar only revokes it, a window created later
    // registers it again, and the destructor deletes it.
    m_penDrag.CreatePen(PS_SOLID, 1, VIZOGetGlobalData().m_clrBarText);
    // Buttons dragged from other bars (Alt or customise mode) land here.
    if (m_pDropTarget == nullptr)
        m_pDropTarget = new CVizoToolbarDropTarget;
    m_pDropTarget->Register(this);
    CVizoTooltipManager::CreateToolTip(m_pToolTip, this, VIZO_TOOLTIP_TOOLBAR);
    ApplyRoundRegion();
    // The search keeps the bar from being listed twice, which would make every loop over the bars
    // handle it twice.
    if (std::find(m_AllToolbars.begin(), m_AllToolbars.end(), this) == m_AllToolbars.end())
        m_AllToolbars.push_back(this);
    return 0;
}

void CVizoToolBar::OnDestroyBar()
{
    KillTimer(20);
    if (m_pDropTarget != nullptr)
        m_pDropTarget->Revoke();
    m_penDrag.DeleteObject();
    if (m_pToolTip != nullptr)
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
    m_pToolTip = nullptr;
    if (m_pSelToolbar == this)
        m_pSelToolbar = nullptr;
    auto it = std::find(m_AllToolbars.begin(), m_AllToolbars.end(), this);
    if (it != m_AllToolbars.end())
        m_AllToolbars.erase(it);
}

// ---- loading ----

BOOL CVizoToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked, UINT uiDisabledResID,
                              UINT uiMenuDisabledResID)
{
    CVizoToolBarInfo params;
    params.m_uiHotResID = uiResID;
    params.m_uiColdResID = uiColdResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadBitmapEx(params, bLocked);
}

BOOL CVizoToolBar::LoadToolBarWithImages(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked,
                                         UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiHotResID)
{
    CVizoToolBarInfo params;
    // uiResID always names the button layout; the pictures come from it too unless a hot resource
    // is given.
    params.m_uiHotResID = uiHotResID != 0 ? uiHotResID : uiResID;
    params.m_uiColdResID = uiColdResID;
    params.m_uiMenuResID = uiMenuResID;
    params.m_uiDisabledResID = uiDisabledResID;
    params.m_uiMenuDisabledResID = uiMenuDisabledResID;
    return LoadToolBar(uiResID, params, bLocked);
}

namespace {

// A grey copy of a list (emptied when the copy fails).
void ToolBarGreyCopy(CVizoToolBarImages& source, CVizoToolBarImages& target)
{
    target.Clear();
    if (!source.CopyTo(target) || !target.GrayImages(60))
        target.Clear();
}

BOOL ToolBarLoadInto(CVizoToolBarImages& images, UINT uiResID, HINSTANCE hInst)
{
    return images.Load(uiResID, hInst, TRUE);
}

} // namespace

BOOL CVizoToolBar::LoadBitmapEx(CVizoToolBarInfo& params, BOOL bLocked)
{
    // The flag decides from here on which image lists and sizes the bar uses. A failure below does
    // not set it back, and sets already loaded stay loaded.
    m_bLocked = bLocked;
    // The application's resource handle wins; the instance in params counts only when there is
    // none.
    const HINSTANCE hInst = AfxGetResourceHandle() != nullptr ? AfxGetResourceHandle() : params.m_hInstance;

    if (!bLocked) {
        if (params.m_uiHotResID == 0 || !ToolBarLoadInto(m_Images, params.m_uiHotResID, hInst))
            return FALSE;
        // The shared list may already hold pictures of other bars, so this bar's first picture
        // need not be number 0. With an offset of 12, the first command gets picture 12 and the
        // next 13.
        m_iImagesOffset = m_Images.GetResourceOffset(params.m_uiHotResID);
        // A cold resource comes before automatic images. With neither, the cold list is left as it
        // is. The disabled sets below follow the same pattern.
        if (params.m_uiColdResID != 0) {
            if (!ToolBarLoadInto(m_ColdImages, params.m_uiColdResID, hInst))
                return FALSE;
        } else if (m_bAutoColdImages) {
            // Copied anew from the hot list instead of being extended, so that a picture has the
            // same index in both lists.
            m_ColdImages.Clear();
            if (m_Images.CopyTo(m_ColdImages))
                m_ColdImages.GrayImages(m_nAutoColdDimPercent);
        }
        if (params.m_uiMenuResID != 0 && !ToolBarLoadInto(m_MenuImages, params.m_uiMenuResID, hInst))
            return FALSE;
        if (params.m_uiDisabledResID != 0) {
            if (!ToolBarLoadInto(m_DisabledImages, params.m_uiDisabledResID, hInst))
                return FALSE;
        } else if (m_bAutoDisabledImages) {
            ToolBarGreyCopy(m_Images, m_DisabledImages);
        }
        if (params.m_uiMenuDisabledResID != 0) {
            // Without menu pictures there is nothing to grey, so the disabled menu list is then
            // left alone.
            if (!ToolBarLoadInto(m_DisabledMenuImages, params.m_uiMenuDisabledResID, hInst))
                return FALSE;
        } else if (m_bAutoDisabledImages && m_MenuImages.GetCount() > 0) {
            ToolBarGreyCopy(m_MenuImages, m_DisabledMenuImages);
        }
        if (params.m_uiLargeHotResID != 0 && !ToolBarLoadInto(m_LargeImages, params.m_uiLargeHotResID, hInst))
            return FALSE;
        if (params.m_uiLargeColdResID != 0 && !ToolBarLoadInto(m_LargeColdImages, params.m_uiLargeColdResID, hInst))
            return FALSE;
        if (params.m_uiLargeDisabledResID != 0) {
            if (!ToolBarLoadInto(m_LargeDisabledImages, params.m_uiLargeDisabledResID, hInst))
                return FALSE;
        } else if (m_bAutoDisabledImages && m_LargeImages.GetCount() > 0) {
            ToolBarGreyCopy(m_LargeImages, m_LargeDisabledImages);
        }
        return TRUE;
    }

    // The locked bar's own lists follow the same rule that the hot set must load. Grey copies are
    // made here only for the normal disabled set; the large and the menu disabled sets come from
    // resources alone.
    if (params.m_uiHotResID == 0 || !ToolBarLoadInto(m_ImagesLocked, params.m_uiHotResID, hInst))
        return FALSE;
    if (params.m_uiColdResID != 0) {
        if (!ToolBarLoadInto(m_ColdImagesLocked, params.m_uiColdResID, hInst))
            return FALSE;
    } else if (m_bAutoColdImages) {
        m_ColdImagesLocked.Clear();
        if (m_ImagesLocked.CopyTo(m_ColdImagesLocked))
            m_ColdImagesLocked.GrayImages(m_nAutoColdDimPercent);
    }
    if (params.m_uiDisabledResID != 0) {
        if (!ToolBarLoadInto(m_DisabledImagesLocked, params.m_uiDisabledResID, hInst))
            return FALSE;
    } else if (m_bAutoDisabledImages) {
        ToolBarGreyCopy(m_ImagesLocked, m_DisabledImagesLocked);
    }
    if (params.m_uiLargeHotResID != 0 && !ToolBarLoadInto(m_LargeImagesLocked, params.m_uiLargeHotResID, hInst))
        return FALSE;
    if (params.m_uiLargeColdResID != 0 &&
        !ToolBarLoadInto(m_LargeColdImagesLocked, params.m_uiLargeColdResID, hInst))
        return FALSE;
    if (params.m_uiLargeDisabledResID != 0 &&
        !ToolBarLoadInto(m_LargeDisabledImagesLocked, params.m_uiLargeDisabledResID, hInst))
        return FALSE;
    if (params.m_uiMenuResID != 0 && !ToolBarLoadInto(m_MenuImagesLocked, params.m_uiMenuResID, hInst))
        return FALSE;
    if (params.m_uiMenuDisabledResID != 0 &&
        !ToolBarLoadInto(m_DisabledMenuImagesLocked, params.m_uiMenuDisabledResID, hInst))
        return FALSE;
    return TRUE;
}

// Reads the layout from an RT_TOOLBAR resource, then sets the sizes, loads the pictures and builds
// the buttons, in that order: the buttons need the image offset that loading the pictures finds.
// Damaged data is refused before the bar is changed.
BOOL CVizoToolBar::LoadToolBar(UINT uiResID, CVizoToolBarInfo& params, BOOL bLocked)
{
    const LPCWSTR lpszName = MAKEINTRESOURCEW(uiResID);
    const HINSTANCE hInst = AfxFindResourceHandle(lpszName, RT_TOOLBAR);
    const HRSRC hRsrc = ::FindResourceW(hInst, lpszName, RT_TOOLBAR);
    if (hRsrc == nullptr)
        return FALSE;
    const HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    if (hGlobal == nullptr)
        return FALSE;
    const auto* pData = static_cast<const BYTE*>(::LockResource(hGlobal));
    const DWORD dwSize = ::SizeofResource(hInst, hRsrc);
    if (pData == nullptr) {
        ::FreeResource(hGlobal);
        return FALSE;
    }
    // Puts two bytes together, low byte first: 10 00 in hex gives 16. Reading bytes needs no
    // alignment. The caller must have checked that both lie within the data.
    auto word = [pData](DWORD nOffset) {
        return static_cast<UINT>(pData[nOffset] | (static_cast<UINT>(pData[nOffset + 1]) << 8));
    };
    // Header: version, width, height, count; then count ids. A count the
    // data does not hold or an image side outside 1-256 is damaged.
    if (dwSize < 8) {
        ::FreeResource(hGlobal);
        return FALSE;
    }
    const int nWidth = static_cast<int>(word(2));
    const int nHeight = static_cast<int>(word(4));
    const int nCount = static_cast<int>(word(6));
    // The count is a 16-bit value, so the sum cannot overflow. Ten ids need 8 + 20 = 28 bytes.
    if (nWidth < 1 || nWidth > 256 || nHeight < 1 || nHeight > 256 ||
        8u + 2u * static_cast<DWORD>(nCount) > dwSize) {
        ::FreeResource(hGlobal);
        return FALSE;
    }

    // A 16 x 15 picture gives a 22 x 21 button, and at a screen scale of 1.5 one of 33 x 32. The
    // picture size itself is passed on unscaled below.
    CSize sizeButton(nWidth + 6, nHeight + 6);
    const BOOL bDontScale = bLocked ? m_bDontScaleLocked : m_bDontScaleImages;
    if (!bDontScale) {
        const double dblScale = VIZOGetGlobalData().GetDPIScale();
        if (dblScale != 1.0)
            sizeButton = ToolBarScaledSize(sizeButton, dblScale);
    }
    // A locked bar gets sizes of its own. The shared sizes change only while the shared pictures
    // are not scaled yet, as all bars that are not locked depend on them.
    if (bLocked)
        SetLockedSizes(sizeButton, CSize(nWidth, nHeight), m_bDontScaleLocked);
    else if (!m_Images.IsScaled())
        SetSizes(sizeButton, CSize(nWidth, nHeight));

    // By default the bitmap has the same id as the layout. The caller's params is changed by this.
    if (params.m_uiHotResID == 0)
        params.m_uiHotResID = uiResID;

    // A non-zero id means the bar was loaded before: its pictures are then already in the lists,
    // and a reload only rebuilds the buttons.
    if (m_uiOriginalResID == 0 && !LoadBitmapEx(params, bLocked)) {
        ::FreeResource(hGlobal);
        return TRUE;
    }

    std::vector<UINT> ids(static_cast<size_t>(nCount));
    int iImage = m_iImagesOffset;
    for (int i = 0; i < nCount; ++i) {
        ids[static_cast<size_t>(i)] = word(8u + 2u * static_cast<DWORD>(i));
        // Separators have no picture and take no number. With an offset of 12 the ids 101, 0, 102
        // map 101 to 12 and 102 to 13. SetButtons counts the same way, so both give the same
        // result.
        if (!bLocked && ids[static_cast<size_t>(i)] != 0)
            m_DefaultImages.SetAt(ids[static_cast<size_t>(i)], iImage++);
    }
    ::FreeResource(hGlobal);

    // Set before SetButtons, which sends this id to the frame in the reset message; taken back
    // when it fails, so that the next try loads the pictures again.
    m_uiOriginalResID = uiResID;
    const BOOL bResult = SetButtons(ids.data(), nCount, TRUE);
    if (!bResult)
        m_uiOriginalResID = 0;
    return bResult;
}

// Replaces all buttons. The chevron is lifted out first and put back at the end; with a null array
// the bar is left with the chevron alone.
BOOL CVizoToolBar::SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages)
{
    // Must come before RemoveAllButtons, which deletes the chevron and clears the pointer. With
    // the pointer null, the inserts below also simply append.
    CVizoToolbarButton* pCustomizeCopy = m_pCustomizeBtn != nullptr ? m_pCustomizeBtn->CreateCopy() : nullptr;

    RemoveAllButtons();
    ClearButtonList(m_OrigButtons);

    if (lpIDArray != nullptr) {
        int iImage = m_iImagesOffset;
        for (int i = 0; i < nIDCount; ++i) {
            const UINT nID = lpIDArray[i];
            // Records each id of the array, even when its button is refused or has no picture and
            // so never reaches the bar.
            m_OrigButtons.AddTail(ToolBarPlainButton(nID));
            if (nID == 0) {
                // Separators cannot start a bar.
                InsertSeparator();
                continue;
            }
            if (bRemapImages) {
                // The number moves on even when the insert is refused, so later buttons keep their
                // own pictures: if the second of three commands is not permitted, the third still
                // gets picture 2.
                const int iThis = iImage++;
                CVizoToolbarButton button(nID, iThis, nullptr, FALSE, m_bLocked);
                if (InsertButtonCopy(button) >= 0 && !m_bLocked)
                    m_DefaultImages.SetAt(nID, iThis);
            } else {
                // Without remapping, a command uses the picture already recorded for it, and one
                // without a record gets no button.
                int iDefault = -1;
                if (m_DefaultImages.Lookup(nID, iDefault)) {
                    CVizoToolbarButton button(nID, iDefault, nullptr, FALSE, m_bLocked);
                    InsertButtonCopy(button);
                }
            }
        }
    }

    // The chevron comes back even for an empty bar, and only it.
    if (pCustomizeCopy != nullptr) {
        // Appended directly and not through InsertButton, so the parent must be set and announced
        // by hand here.
        pCustomizeCopy->m_pWndParent = this;
        pCustomizeCopy->OnParentChanged(this);
        m_Buttons.AddTail(pCustomizeCopy);
        m_pCustomizeBtn = static_cast<CCustomizeButton*>(pCustomizeCopy);
    }
    if (lpIDArray == nullptr)
        return TRUE;

    if (GetSafeHwnd() != nullptr) {
        OnReset();
        CWnd* pTarget = GetDockSiteFrameWnd() != nullptr ? GetDockSiteFrameWnd() : GetParent();
        // SendMessage returns only when the frame has handled it. The copies for a later reset are
        // taken after that, so they include buttons the frame exchanged in its handler.
        if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
            pTarget->SendMessage(GetResetButtonsMessage(), m_uiOriginalResID, 0);
        ClearButtonList(m_OrigResetButtons);
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
            m_OrigResetButtons.AddTail(pButton->CreateCopy());
        }
    }
    return TRUE;
}

void CVizoToolBar::ResetAllImages()
{
    // The default picture numbers refer to the shared lists, which a locked bar does not use.
    if (m_bLocked)
        return;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos))->ResetImageToDefault();
    if (m_bFloating)
        AdjustBarLayout();
}

// ---- buttons ----

int CVizoToolBar::InsertButton(CVizoToolbarButton* pButton, int iInsertAt)
{
    // Each return of -1 comes before the list takes the button, so on failure the caller still
    // owns it and must delete it. On success the bar owns it.
    if (pButton == nullptr)
        return -1;
    if (!IsCommandPermitted(pButton->m_nID) && !m_bDisableCustomize)
        return -1;
    const int nCount = GetCount();
    // Both -1 and the count mean the end, but the chevron stays last. With three buttons and a
    // chevron at index 3, the new button gets 3 and the chevron moves to 4.
    if (iInsertAt == -1 || iInsertAt == nCount) {
        if (m_pCustomizeBtn != nullptr && nCount > 0) {
            POSITION posLast = m_Buttons.GetTailPosition();
            m_Buttons.InsertBefore(posLast, pButton);
            iInsertAt = nCount - 1;
        } else {
            m_Buttons.AddTail(pButton);
            iInsertAt = nCount;
        }
    } else {
        // An explicit index below the count may be any place, including just before the chevron.
        if (iInsertAt < 0 || iInsertAt > nCount)
            return -1;
        m_Buttons.InsertBefore(m_Buttons.FindIndex(iInsertAt), pButton);
    }
    // Indexes at or after the new button move up with it.
    for (int* pIndex : {&m_iButtonCapture, &m_iHighlighted, &m_iSelected, &m_iDropDownIndex})
        if (*pIndex >= iInsertAt)
            ++*pIndex;
    pButton->m_pWndParent = this;
    pButton->OnParentChanged(this);
    return iInsertAt;
}

int CVizoToolBar::InsertButton(UINT nCommand, int iInsertAt)
{
    // Id 0 makes a separator. A command without a recorded picture gets image -1.
    CVizoToolbarButton* pButton = nCommand == 0 ? ToolBarPlainButton(0)
                                                : new CVizoToolbarButton(nCommand, GetDefaultImage(nCommand));
    const int iIndex = InsertButton(pButton, iInsertAt);
    if (iIndex < 0)
        delete pButton;
    return iIndex;
}

// The bar keeps a copy, so the caller's button may be a local variable, as it is in SetButtons and
// EnableCustomizeButton.
int CVizoToolBar::InsertButtonCopy(const CVizoToolbarButton& button, int iInsertAt)
{
    CVizoToolbarButton* pCopy = button.CreateCopy();
    if (pCopy == nullptr)
        return -1;
    const int iIndex = InsertButton(pCopy, iInsertAt);
    if (iIndex < 0)
        delete pCopy;
    return iIndex;
}

int CVizoToolBar::InsertSeparator(int iInsertAt)
{
    // Tested before anything is allocated, so a refused separator leaves nothing to free.
    if (GetCount() == 0 || iInsertAt == 0)
        return -1;
    CVizoToolbarButton* pSeparator = ToolBarPlainButton(0);
    const int iIndex = InsertButton(pSeparator, iInsertAt);
    if (iIndex < 0)
        delete pSeparator;
    return iIndex;
}

// Takes one button out and deletes it, without touching the stored indexes: each caller has to
// move those itself. An index out of range does nothing.
void CVizoToolBar::DeleteButtonAt(int iIndex)
{
    POSITION pos = m_Buttons.FindIndex(iIndex);
    if (pos == nullptr)
        return;
    auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetAt(pos));
    // The button leaves the list before OnCancelMode runs, so code reached from there no longer
    // finds it in the bar.
    m_Buttons.RemoveAt(pos);
    if (pButton == m_pCustomizeBtn)
        m_pCustomizeBtn = nullptr;
    pButton->OnCancelMode();
    delete pButton;
}

BOOL CVizoToolBar::RemoveButton(int iIndex)
{
    const int nCount = GetCount();
    if (iIndex < 0 || iIndex >= nCount)
        return FALSE;
    // The chevron cannot be removed this way; EnableCustomizeButton(FALSE) takes it off.
    if (iIndex == nCount - 1 && m_pCustomizeBtn != nullptr)
        return FALSE;
    DeleteButtonAt(iIndex);

    // After removing button 2, an index of 2 becomes -1, 3 becomes 2, and 1 stays.
    auto adjust = [iIndex](int& nValue) {
        if (nValue == iIndex)
            nValue = -1;
        else if (nValue > iIndex)
            --nValue;
    };
    adjust(m_iSelected);
    adjust(m_iButtonCapture);
    adjust(m_iDropDownIndex);
    // Worked out on a copy so that a change can be noticed. DropDownMenu then gets the new index,
    // or -1 when the hot button itself was removed.
    int iHot = m_iHighlighted;
    adjust(iHot);
    if (iHot != m_iHighlighted) {
        m_iHighlighted = iHot;
        DropDownMenu(iHot);
    }

    // Trailing separators go (never the first button).
    for (;;) {
        // The last button before the chevron: with five buttons including a chevron this is 5 - 1
        // - 1 = 3.
        int iLast = GetCount() - 1 - (m_pCustomizeBtn != nullptr ? 1 : 0);
        if (iLast <= 0)
            break;
        CVizoToolbarButton* pLast = ButtonAt(iLast);
        if (pLast == nullptr || !pLast->IsSeparator())
            break;
        DeleteButtonAt(iLast);
        for (int* pIndex : {&m_iButtonCapture, &m_iHighlighted, &m_iSelected, &m_iDropDownIndex})
            if (*pIndex == iLast)
                *pIndex = -1;
            else if (*pIndex > iLast)
                --*pIndex;
    }

    // Two separators now side by side: the second goes too.
    CVizoToolbarButton* pBefore = ButtonAt(iIndex - 1);
    CVizoToolbarButton* pAt = ButtonAt(iIndex);
    // The inner call repeats the checks for trailing and neighbouring separators. Each round has
    // at least one button fewer, so it ends.
    if (pBefore != nullptr && pAt != nullptr && pBefore->IsSeparator() && pAt->IsSeparator())
        RemoveButton(iIndex);

    RebuildAccelerationKeys();
    return TRUE;
}

void CVizoToolBar::RemoveAllButtons()
{
    // The indexes are reset before the buttons go, so that nothing reached from OnCancelMode uses
    // an index of a deleted button.
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    m_iSelected = -1;
    m_iDropDownIndex = -1;
    m_iDragIndex = -1;
    while (!m_Buttons.IsEmpty()) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.RemoveHead());
        pButton->OnCancelMode();
        delete pButton;
    }
    // The chevron was in the list and has just been deleted with the others, so the pointer must
    // not be kept.
    m_pCustomizeBtn = nullptr;
    m_AcellKeys.RemoveAll();
}

int CVizoToolBar::ReplaceButton(UINT uiCmd, const CVizoToolbarButton& button, BOOL bAll)
{
    int nReplaced = 0;
    int iStart = 0;
    for (;;) {
        const int iIndex = CommandToIndex(uiCmd, iStart);
        if (iIndex < 0)
            break;
        // The chevron is never replaced. As it is the last button, the search can stop here.
        if (IsCustomizeButtonAt(iIndex))
            break;
        DeleteButtonAt(iIndex);
        // The delete moves later indexes down and the insert moves them up again. When button 3 is
        // replaced, a selection on 5 goes to 4 and back to 5, while one on 3 becomes -1.
        for (int* pIndex : {&m_iButtonCapture, &m_iHighlighted, &m_iSelected, &m_iDropDownIndex})
            if (*pIndex == iIndex)
                *pIndex = -1;
            else if (*pIndex > iIndex)
                --*pIndex;
        if (InsertButtonCopy(button, iIndex) < 0)
            return 0;
        ++nReplaced;
        // The search goes on behind the new button. Otherwise a replacement with the same command
        // would be found again without end.
        iStart = iIndex + 1;
        if (!bAll)
            break;
    }
    return nReplaced;
}

CVizoToolbarButton* CVizoToolBar::GetButton(int iIndex) const
{
    return ButtonAt(iIndex);
}

UINT CVizoToolBar::GetButtonCommand(int iIndex) const
{
    const CVizoToolbarButton* pButton = ButtonAt(iIndex);
    // A separator answers 0, the same as an index out of range.
    return pButton != nullptr && !pButton->IsSeparator() ? pButton->m_nID : 0;
}

// The start index lets a caller go on behind an earlier hit. Searching for 0 finds separators, as
// they carry that id.
int CVizoToolBar::CommandToIndex(UINT nCommand, int iIndexStart) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        if (i >= iIndexStart && pButton->m_nID == nCommand)
            return i;
    }
    return -1;
}

int CVizoToolBar::ButtonToIndex(const CVizoToolbarButton* pButton) const
{
    int i = 0;
    // Compares addresses, not commands, so two buttons with the same command are told apart.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i)
        if (m_Buttons.GetNext(pos) == pButton)
            return i;
    return -1;
}

// Finds the first button whose menu is open. Without one the answer is null and the index, if
// asked for, becomes -1, so the caller need not preset it.
CVizoToolbarMenuButton* CVizoToolBar::GetDroppedDownMenu(int* pIndex) const
{
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
        auto* pMenuButton = dynamic_cast<CVizoToolbarMenuButton*>(m_Buttons.GetNext(pos));
        if (pMenuButton != nullptr && pMenuButton->IsDroppedDown()) {
            if (pIndex != nullptr)
                *pIndex = i;
            return pMenuButton;
        }
    }
    if (pIndex != nullptr)
        *pIndex = -1;
    return nullptr;
}

UINT CVizoToolBar::GetButtonStyle(int nIndex) const
{
    const CVizoToolbarButton* pButton = ButtonAt(nIndex);
    return pButton != nullptr ? pButton->m_nStyle : 0;
}

void CVizoToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    CVizoToolbarButton* pButton = ButtonAt(nIndex);
    if (pButton == nullptr)
        return;
    const UINT nOldStyle = pButton->m_nStyle;
    // A disabled button cannot stay pressed. The bit is removed before the comparison, so a
    // request that comes to the same style ends without a redraw.
    if (nStyle & TBBS_VIZO_DISABLED)
        nStyle &= ~TBBS_VIZO_PRESSED;
    if (nOldStyle == nStyle)
        return;
    pButton->SetStyle(nStyle);
    // A button that was pressed and stays pressed is not redrawn.
    if (!((nOldStyle & TBBS_VIZO_PRESSED) && (nStyle & TBBS_VIZO_PRESSED)))
        InvalidateButton(nIndex);
}

CString CVizoToolBar::GetButtonText(int nIndex) const
{
    const CVizoToolbarButton* pButton = ButtonAt(nIndex);
    return pButton != nullptr ? pButton->m_strText : CString();
}

// Changes the stored text only. Neither layout nor redraw follows, so the caller has to see to
// both.
BOOL CVizoToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    CVizoToolbarButton* pButton = ButtonAt(nIndex);
    if (pButton == nullptr)
        return FALSE;
    pButton->m_strText = lpszText != nullptr ? lpszText : L"";
    return TRUE;
}

void CVizoToolBar::SetButtonTextAndImage(int nIndex, LPCTSTR lpszText, BOOL bShowText, BOOL bShowImage)
{
    CVizoToolbarButton* pButton = ButtonAt(nIndex);
    if (pButton == nullptr)
        return;
    if (bShowText) {
        // Null text with bShowText set means the button's text is loaded by LoadButtonText. With
        // bShowText off, the stored text is kept for later.
        if (lpszText != nullptr)
            pButton->m_strText = lpszText;
        else
            LoadButtonText(pButton);
    }
    pButton->m_bText = bShowText;
    pButton->m_bImage = bShowImage;
}

void CVizoToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    const CVizoToolbarButton* pButton = ButtonAt(nIndex);
    *lpRect = pButton != nullptr ? pButton->GetRect() : CRect();
}

void CVizoToolBar::GetInvalidateItemRect(int nIndex, LPRECT lpRect) const
{
    const CVizoToolbarButton* pButton = ButtonAt(nIndex);
    *lpRect = pButton != nullptr ? pButton->GetRect() : CRect();
}

void CVizoToolBar::OnGlobalFontsChanged()
{
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos))->OnGlobalFontsChanged();
}

// ---- the chevron ----

void CVizoToolBar::EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                         BOOL bQuickCustomize)
{
    if (bEnable) {
        // A chevron that is already there only takes the new command and text. The layout is not
        // run, just a repaint.
        if (m_pCustomizeBtn != nullptr) {
            m_pCustomizeBtn->m_iCustomizeCmdId = static_cast<int>(uiCustomizeCmd);
            m_pCustomizeBtn->m_strCustomizeText = strCustomizeText;
            m_bQuickCustomize = bQuickCustomize;
            if (GetSafeHwnd() != nullptr)
                RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
            return;
        }
        CCustomizeButton button(static_cast<int>(uiCustomizeCmd), strCustomizeText);
        // m_pCustomizeBtn is still null here, so InsertButton appends the copy at the very end.
        // That is why the tail is known to be the chevron in the next step; setting the pointer
        // earlier would place it one button too early.
        if (InsertButtonCopy(button) < 0)
            return;
        m_pCustomizeBtn = static_cast<CCustomizeButton*>(m_Buttons.GetTail());
        m_bQuickCustomize = bQuickCustomize;
    } else {
        if (m_pCustomizeBtn == nullptr) {
            if (GetSafeHwnd() != nullptr)
                RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
            return;
        }
        // The chevron is always the last button, a rule CheckInvariants tests.
        DeleteButtonAt(GetCount() - 1);
        m_pCustomizeBtn = nullptr;
        // The list is one shorter now, so only an index that stood on the chevron can reach the
        // count.
        for (int* pIndex : {&m_iButtonCapture, &m_iHighlighted, &m_iSelected, &m_iDropDownIndex})
            if (*pIndex >= GetCount())
                *pIndex = -1;
    }
    ResizeForChange();
}

// After the chevron came or went: the bar, its frame or row re-fit.
void CVizoToolBar::ResizeForChange()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The bar computes its own new layout first, because the mini frame or the top-level frame is
    // then fitted around it.
    AdjustBarLayout();
    if (m_bFloating) {
        if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
            pMiniFrame->SizeToControlBar(this);
        RecalcBarLayout();
    } else {
        UpdateBarRect();
        if (CFrameWnd* pFrame = GetTopLevelFrame())
            pFrame->RecalcLayout();
    }
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
}

UINT CVizoToolBar::GetCustomizeCommand() const
{
    return m_pCustomizeBtn != nullptr ? static_cast<UINT>(m_pCustomizeBtn->m_iCustomizeCmdId) : 0;
}

BOOL CVizoToolBar::HasVisibleCustomizeButton() const
{
    return m_pCustomizeBtn != nullptr && !m_pCustomizeBtn->IsCollapsed();
}

BOOL CVizoToolBar::IsCustomizeButtonAt(int iIndex) const
{
    // The null test is needed: ButtonAt returns null for an index out of range, which would equal
    // the null pointer of a bar without a chevron.
    return m_pCustomizeBtn != nullptr && ButtonAt(iIndex) == m_pCustomizeBtn;
}

void CVizoToolBar::EnableTextLabels(BOOL bEnable)
{
    if (m_bMenuMode)
        return;
    m_bTextLabels = bEnable;
    AdjustBarLayout();
}

BOOL CVizoToolBar::IsUserDefinedToolbar() const
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    CWnd* pMainFrame = AfxGetMainWnd();
    // Early in start-up or in a host without a main window, the frame above the bar stands in for
    // it.
    if (pMainFrame == nullptr)
        pMainFrame = GetTopLevelFrame();
    if (pMainFrame == nullptr)
        return FALSE;
    IVizoFrameImpl* pImpl = VizoFrameNeighbour::Get().GetFrameImpl(pMainFrame);
    if (pImpl == nullptr)
        return FALSE;
    UINT uiFirst = 0, uiLast = 0;
    pImpl->GetUserToolbarRange(uiFirst, uiLast);
    const UINT uiID = GetDlgCtrlID();
    // A first id of 0 means no range was set. Both ends belong to the range.
    return uiFirst != 0 && uiID >= uiFirst && uiID <= uiLast;
}

// No operation creates a sibling link; with one, the two bars share a row.
BOOL CVizoToolBar::IsSiblingOnSameDockBar() const
{
    return m_bHasBrother && m_pBrotherToolBar != nullptr &&
           m_pBrotherToolBar->GetParentDockBar() == GetParentDockBar();
}

BOOL CVizoToolBar::IsSiblingOnSameRow() const
{
    return m_bHasBrother && m_pBrotherToolBar != nullptr && m_pBrotherToolBar->GetDockBarRow() == GetDockBarRow();
}

void CVizoToolBar::JoinSiblingRow() {}
void CVizoToolBar::SplitSiblingRow() {}

// ---- sizes ----

CSize CVizoToolBar::GetFullButtonSize(BOOL bCurrent) const
{
    CSize size;
    // The current size applies only when the caller asks for it and the bar takes part in large
    // icons; otherwise the base size is used. With large icons at ratio 2, 23 x 22 becomes 46 x
    // 44.
    if (m_bLocked)
        size = bCurrent && m_bLargeIconsAreEnbaled ? m_sizeCurButtonLocked : m_sizeButtonLocked;
    else
        size = bCurrent && m_bLargeIconsAreEnbaled ? m_sizeCurButton : m_sizeButton;
    // The visual manager's extra is added last, so it is not enlarged by the ratio.
    if (HasButtonExtraSize()) {
        const CSize sizeExtra = CVizoVisualManager::GetActive()->GetButtonExtraSize();
        size.cx += sizeExtra.cx;
        size.cy += sizeExtra.cy;
    }
    return size;
}

CSize CVizoToolBar::GetBarImageSize() const
{
    // A menu shown as a palette keeps the base size even while large icons are on.
    if (m_bMenuMode && m_bPaletteMode)
        return m_bLocked ? m_sizeImageLocked : m_sizeImage;
    if (!m_bLocked)
        return m_bLargeIconsAreEnbaled ? m_sizeCurImage : m_sizeImage;
    return m_bLargeIconsAreEnbaled ? m_sizeCurImageLocked : m_sizeImageLocked;
}

BOOL CVizoToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    // The current sizes first follow the base and are enlarged again further down if large icons
    // are on. Skipping that step would shrink the bars while the mode stays on.
    m_sizeButton = m_sizeCurButton = sizeButton;
    m_sizeImage = m_sizeCurImage = sizeImage;
    // At the default ratio of 2, a 16 x 15 picture gets a 32 x 30 large one.
    const CSize sizeLarge = ToolBarScaledSize(sizeImage, m_dblLargeImageRatio);
    m_Images.SetImageSize(sizeImage);
    m_ColdImages.SetImageSize(sizeImage);
    m_DisabledImages.SetImageSize(sizeImage);
    m_LargeImages.SetImageSize(sizeLarge);
    m_LargeColdImages.SetImageSize(sizeLarge);
    m_LargeDisabledImages.SetImageSize(sizeLarge);
    if (m_bLargeIcons) {
        m_sizeCurButton = ToolBarScaledSize(m_sizeButton, m_dblLargeImageRatio);
        m_sizeCurImage = ToolBarScaledSize(m_sizeImage, m_dblLargeImageRatio);
    }
    // The scaled copy was made from the old size, so it is thrown away and made again; at scale 1
    // it stays empty.
    if (m_pUserImages != nullptr) {
        m_pUserImages->SetImageSize(sizeImage);
        m_UserImagesScaled.Clear();
        const double dblScale = VIZOGetGlobalData().GetDPIScale();
        if (dblScale != 1.0 && m_pUserImages->CopyTo(m_UserImagesScaled)) {
            m_UserImagesScaled.OnSysColorChange();
            m_UserImagesScaled.SmoothResize(dblScale);
        }
    }
    return TRUE;
}

BOOL CVizoToolBar::SetMenuSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeMenuButton = sizeButton;
    m_sizeMenuImage = sizeImage;
    return TRUE;
}

void CVizoToolBar::SetLockedSizes(SIZE sizeButton, SIZE sizeImage, BOOL bDontScale)
{
    // Only stored here. LoadToolBar reads it on the next load to decide whether the button size is
    // scaled, and passes sizes that are already scaled.
    m_bDontScaleLocked = bDontScale;
    m_sizeButtonLocked = m_sizeCurButtonLocked = sizeButton;
    m_sizeImageLocked = m_sizeCurImageLocked = sizeImage;
    const CSize sizeLarge = ToolBarScaledSize(sizeImage, m_dblLargeImageRatio);
    // The locked menu pictures get the size too, whereas SetSizes leaves the shared menu lists
    // alone.
    for (CVizoToolBarImages* pImages : {&m_ImagesLocked, &m_ColdImagesLocked, &m_DisabledImagesLocked,
                                        &m_MenuImagesLocked, &m_DisabledMenuImagesLocked})
        pImages->SetImageSize(sizeImage);
    for (CVizoToolBarImages* pImages : {&m_LargeImagesLocked, &m_LargeColdImagesLocked, &m_LargeDisabledImagesLocked})
        pImages->SetImageSize(sizeLarge);
    if (m_bLargeIcons) {
        m_sizeCurButtonLocked = ToolBarScaledSize(m_sizeButtonLocked, m_dblLargeImageRatio);
        m_sizeCurImageLocked = ToolBarScaledSize(m_sizeImageLocked, m_dblLargeImageRatio);
    }
}

void CVizoToolBar::SetLargeIcons(BOOL bLargeIcons)
{
    m_bLargeIcons = bLargeIcons;
    if (bLargeIcons) {
        m_sizeCurButton = ToolBarScaledSize(m_sizeButton, m_dblLargeImageRatio);
        m_sizeCurImage = ToolBarScaledSize(m_sizeImage, m_dblLargeImageRatio);
    } else {
        m_sizeCurButton = m_sizeButton;
        m_sizeCurImage = m_sizeImage;
    }
    // Runs over a copy of the list, since a bar created or destroyed by the calls below changes
    // m_AllToolbars and would upset a loop over it.
    for (CVizoToolBar* pBar : std::vector<CVizoToolBar*>(m_AllToolbars)) {
        if (pBar->GetSafeHwnd() == nullptr)
            continue;
        // A locked bar has its own base sizes, so the shared current sizes set above do not reach
        // it.
        if (pBar->m_bLocked) {
            const CSize sizeOld = pBar->m_sizeCurButtonLocked;
            pBar->m_sizeCurButtonLocked = bLargeIcons
                                              ? ToolBarScaledSize(pBar->m_sizeButtonLocked, m_dblLargeImageRatio)
                                              : pBar->m_sizeButtonLocked;
            pBar->m_sizeCurImageLocked = bLargeIcons
                                             ? ToolBarScaledSize(pBar->m_sizeImageLocked, m_dblLargeImageRatio)
                                             : pBar->m_sizeImageLocked;
            // With a ratio of 1, or when the mode was already set, a locked bar keeps its size and
            // needs no new layout.
            if (sizeOld == pBar->m_sizeCurButtonLocked)
                continue;
        }
        pBar->AdjustBarLayout();
        pBar->OnLargeIconsChanged(bLargeIcons);
        if (pBar->m_bLocked) {
            // When the locked bar sits inside another control bar, that bar must be laid out again
            // around the changed size.
            if (auto* pParentBar = dynamic_cast<CVizoBaseControlBar*>(pBar->GetParent()))
                pParentBar->AdjustBarLayout();
        }
    }
}

BOOL CVizoToolBar::SetUserImages(CVizoToolBarImages* pUserImages, BOOL bAdjustSize)
{
    if (pUserImages == nullptr || pUserImages->GetCount() == 0)
        return FALSE;
    const CSize sizeImages = pUserImages->GetImageSize();
    // A set of another size is refused unless the caller allows resizing. The refusal comes before
    // anything is changed, so the earlier user images stay in use.
    if (sizeImages != m_sizeImage) {
        if (!bAdjustSize)
            return FALSE;
        if (m_bDontScaleImages) {
            const int nHeight = sizeImages.cy;
            // The set keeps its height and only the width is settled: a height of 15 gives 16 x
            // 15, and any other gives a square, such as 32 x 32.
            pUserImages->SetImageSize(CSize(nHeight == 15 ? 16 : nHeight, nHeight));
        } else {
            pUserImages->SetImageSize(m_sizeImage);
        }
    }
    m_pUserImages = pUserImages;
    m_UserImagesScaled.Clear();
    const double dblScale = VIZOGetGlobalData().GetDPIScale();
    if (dblScale != 1.0 && m_pUserImages->CopyTo(m_UserImagesScaled)) {
        m_UserImagesScaled.OnSysColorChange();
        m_UserImagesScaled.SmoothResize(dblScale);
    }
    return TRUE;
}

CSize CVizoToolBar::GetMenuImageSize()
{
    CSize size = m_sizeMenuImage.cx == -1 ? m_sizeImage : m_sizeMenuImage;
    // Returned at screen scale: 16 x 15 at 1.25 gives 20 and 18.75, so 20 x 19.
    if (!m_bDontScaleImages) {
        const double dblScale = VIZOGetGlobalData().GetDPIScale();
        if (dblScale != 1.0)
            size = ToolBarScaledSize(size, dblScale);
    }
    return size;
}

CSize CVizoToolBar::GetMenuButtonSize()
{
    return m_sizeMenuButton.cx == -1 ? m_sizeButton : m_sizeMenuButton;
}

COLORREF CVizoToolBar::GetToolbarTextColor()
{
    return m_clrTextHot == static_cast<COLORREF>(-1) ? VIZOGetGlobalData().m_clrBtnText : m_clrTextHot;
}

// ---- process-wide lists ----

const std::vector<CVizoToolBar*>& CVizoToolBar::GetAllToolbars()
{
    return m_AllToolbars;
}

int CVizoToolBar::GetCommandButtons(UINT uiCmd, CObList& listButtons)
{
    // Emptied first, so the list never keeps old entries, even for command 0. Separators carry 0,
    // which is why that id is not searched.
    listButtons.RemoveAll();
    if (uiCmd == 0)
        return 0;
    for (CVizoToolBar* pBar : m_AllToolbars) {
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
            continue;
        for (POSITION pos = pBar->m_Buttons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CVizoToolbarButton*>(pBar->m_Buttons.GetNext(pos));
            // The list gets pointers to buttons that their bars still own. The caller must not
            // delete them, nor keep them after a bar has changed.
            if (pButton->m_nID == uiCmd)
                listButtons.AddTail(pButton);
        }
    }
    return static_cast<int>(listButtons.GetCount());
}

void CVizoToolBar::AddCommandUsage(UINT uiCommand)
{
    VizoToolbarNeighbour::Get().AddCommandUsage(uiCommand);
}

void CVizoToolBar::AddBasicCommand(UINT uiCmd)
{
    if (m_lstBasicCommands.Find(uiCmd) == nullptr)
        m_lstBasicCommands.AddTail(uiCmd);
}

void CVizoToolBar::SetBasicCommands(const CList<UINT, UINT>& lstCommands)
{
    // Given the class's own list, the next step would empty it before it could be copied.
    // SetNonPermittedCommands has the same test.
    if (&lstCommands == &m_lstBasicCommands)
        return;
    m_lstBasicCommands.RemoveAll();
    m_lstBasicCommands.AddTail(&lstCommands);
}

BOOL CVizoToolBar::IsCommandRarelyUsed(UINT uiCmd)
{
    // While customising, each command has to be visible, so none counts as rare.
    if (CVizoToolbarState::IsCustomizing() || uiCmd == 0 || uiCmd == static_cast<UINT>(-1))
        return FALSE;
    // An empty list of basic commands switches the whole feature off: until an application names
    // some, no command is hidden.
    if (VIZOGetGlobalData().IsStandardCommand(uiCmd) || m_lstBasicCommands.IsEmpty())
        return FALSE;
    // These three ids are shown whatever their usage.
    if (uiCmd == 17020 || uiCmd == 17021 || uiCmd == 17024)
        return FALSE;
    if (IsBasicCommand(uiCmd))
        return FALSE;
    // Only a command that passed all the exceptions above is judged by its usage count.
    return !ToolBarIsFrequentCommand(uiCmd);
}

void CVizoToolBar::CleanUpImages()
{
    for (CVizoToolBarImages* pImages : {&m_Images, &m_ColdImages, &m_MenuImages, &m_DisabledImages,
                                        &m_DisabledMenuImages, &m_LargeImages, &m_LargeColdImages,
                                        &m_LargeDisabledImages})
        pImages->Clear();
    // The map holds indexes into the lists just emptied, so it must go with them. Pictures of
    // locked bars belong to each bar and stay.
    m_DefaultImages.RemoveAll();
    m_UserImagesScaled.Clear();
    ToolBarResetUsageCounts();
    CVizoToolBarImages::CleanUp();
}

void CVizoToolBar::SetAutoColdImages(BOOL bOn, int nDimPercent)
{
    // Takes effect with the next LoadBitmapEx; cold pictures already loaded are not made again.
    m_bAutoColdImages = bOn;
    m_nAutoColdDimPercent = nDimPercent;
}

int CVizoToolBar::GetDefaultImage(UINT uiCmd)
{
    int iImage = -1;
    return m_DefaultImages.Lookup(uiCmd, iImage) ? iImage : -1;
}

void CVizoToolBar::SetNonPermittedCommands(const CList<UINT, UINT>& lstCommands)
{
    if (&lstCommands == &m_lstUnpermittedCommands)
        return;
    m_lstUnpermittedCommands.RemoveAll();
    m_lstUnpermittedCommands.AddTail(&lstCommands);
}

// ---- helpers ----

CVizoToolbarButton* CVizoToolBar::ButtonAt(int iIndex) const
{
    if (iIndex < 0 || iIndex >= GetCount())
        return nullptr;
    // FindIndex walks the list from its head, so loops over all the buttons use a POSITION instead
    // of calling this for each index.
    return static_cast<CVizoToolbarButton*>(m_Buttons.GetAt(m_Buttons.FindIndex(iIndex)));
}

void CVizoToolBar::ClearButtonList(CObList& list)
{
    // For lists that own their objects only. The list filled by GetCommandButtons must not be
    // passed here, as its buttons belong to the bars.
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

CVizoToolBarImages* CVizoToolBar::ChooseLockedOrShared(CVizoToolBarImages& shared, CVizoToolBarImages& locked)
{
    return m_bLocked ? &locked : &shared;
}

// Changes nothing and stops at the first broken rule, whose text goes to pstrFault if that is
// given. The string is left alone when all the rules hold.
BOOL CVizoToolBar::CheckInvariants(CString* pstrFault) const
{
    auto fail = [pstrFault](LPCWSTR lpszFault) {
        if (pstrFault != nullptr)
            *pstrFault = lpszFault;
        return FALSE;
    };
    const int nCount = GetCount();
    if (m_pCustomizeBtn != nullptr) {
        if (nCount == 0 || m_Buttons.GetTail() != m_pCustomizeBtn)
            return fail(L"the chevron is not the last button");
    }
    int nChevrons = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CObject* pObject = m_Buttons.GetNext(pos);
        if (pObject == nullptr)
            return fail(L"a null button");
        if (pObject->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
            ++nChevrons;
    }
    // Together with the test above this allows exactly one chevron, at the end, when the pointer
    // is set, and none when it is null.
    if (nChevrons > (m_pCustomizeBtn != nullptr ? 1 : 0))
        return fail(L"a chevron that is not the bar's own");
    // For these four, -1 means none and the highest valid value is the count minus 1.
    const struct {
        int nValue;
        LPCWSTR lpszName;
    } indexes[] = {{m_iButtonCapture, L"pressed index out of range"},
                   {m_iHighlighted, L"hot index out of range"},
                   {m_iSelected, L"selected index out of range"},
                   {m_iDropDownIndex, L"dropped-down index out of range"}};
    for (const auto& index : indexes)
        if (index.nValue < -1 || index.nValue >= nCount)
            return fail(index.lpszName);
    // The drop index is an insertion point: the count itself is valid.
    if (m_iDragIndex < -1 || m_iDragIndex > nCount)
        return fail(L"drop index out of range");
    return TRUE;
}

// ---- window messages ----

LRESULT CVizoToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CVizoBaseToolBar::WindowProc(message, wParam, lParam);
        // When the base class refuses, the bar's own set-up is not run, and the -1 makes Windows
        // give up the creation.
        if (lResult == -1)
            return -1;
        return OnCreateBar(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    case WM_DESTROY:
        // Runs before the base class sees the message, while the window handle can still be used
        // to stop the timer and revoke the drop target.
        OnDestroyBar();
        break;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Tells Windows the background is done, which avoids flicker; OnPaint therefore has to
        // cover the whole client area.
        return 1;
    case WM_NCCALCSIZE:
        // The borders and the gripper live outside the client area.
        if (lParam != 0)
            m_Impl.CalcNcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        return 0;
    case WM_NCPAINT:
        m_Impl.DrawNcArea();
        return 0;
    case WM_SIZE: {
        // The base class goes first so that the bar's own handler works on its updated state.
        const LRESULT lResult = CVizoBaseToolBar::WindowProc(message, wParam, lParam);
        OnSizeBar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return lResult;
    }
    case WM_WINDOWPOSCHANGED: {
        const LRESULT lResult = CVizoBaseToolBar::WindowProc(message, wParam, lParam);
        OnWindowPosChangedBar(reinterpret_cast<WINDOWPOS*>(lParam));
        return lResult;
    }
    case WM_SYSCOLORCHANGE:
        OnSysColorChangeBar();
        break;
    case WM_SETTINGCHANGE: {
        const LRESULT lResult = CVizoBaseToolBar::WindowProc(message, wParam, lParam);
        // These system changes affect fonts and metrics. Both are read again before the layout,
        // which is computed from them.
        if (wParam == 0x22 || wParam == 0x2A || wParam == 0x2F) {
            VIZOGetGlobalData().UpdateFonts();
            VIZOGetGlobalData().UpdateMetrics();
            AdjustBarLayout();
        }
        return lResult;
    }
    default:
        break;
    }
    return CVizoBaseToolBar::WindowProc(message, wParam, lParam);
}

// ---- keys ----

BOOL CVizoToolBar::HasFocusedButton() const
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // Focus on the bar itself counts as well. Otherwise each button is asked, since one that hosts
    // a control can have the focus in a window of its own.
    if (::GetFocus() == GetSafeHwnd())
        return TRUE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
        if (static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos))->HasFocus())
            return TRUE;
    return FALSE;
}
