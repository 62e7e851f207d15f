/*
 * Implements the basic toolbar button: its image and label, measuring and drawing, archive and
 * drag data, and what it reports for tooltips and accessibility. SetImage keeps the picture in
 * step with the shared command manager and reads the id, lock and user flag, so these have to be
 * set before it runs. CalcSize goes before OnDraw, which reuses the text size stored there for a
 * label below the image. Frames are reached through s_frameHooks, whose entries may be null. The
 * outlook button at the top adds its own size rule and ties itself to its pane.
 */
#include "VizoToolbarButton.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"

#include "VizoAccessibilityData.h"
#include "VizoCommandManager.h"
#include "VizoCustomizeButton.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuBar.h"
#include "VizoOutlookBarPane.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolBar.h"
#include "VizoToolbarServices.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "Archive.h"
#include "DC.h"
#include "FrameWnd.h"
#include "OleDataObject.h"
#include "OleDataSource.h"
#include "SharedFile.h"
#include "WinApp.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

// Serial classes can be created at run time, which CreateCopy and CreateFromOleData rely on to get
// a button of the right derived class.
IMPLEMENT_SERIAL(CVizoToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVizoOutlookButton, CVizoToolbarButton, 1)

BOOL CVizoOutlookButton::CanBeDroppedOn(const CVizoToolBar* pToolbar)
{
    return pToolbar != nullptr && pToolbar->IsKindOf(RUNTIME_CLASS(CVizoOutlookBarPane));
}

void CVizoOutlookButton::OnParentChanged(CWnd* pWndParent)
{
    CVizoToolbarButton::OnParentChanged(pWndParent);
    // A parent of another class leaves m_pPane null.
    m_pPane = DYNAMIC_DOWNCAST(CVizoOutlookBarPane, pWndParent);
}

SIZE CVizoOutlookButton::CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL /*bHorz*/)
{
    const int W = sizeDefault.cx;
    int nSpaces = 0;
    if (pDC != nullptr)
        nSpaces = pDC->GetTextExtent(CString(L"   ")).cx;
    // Without a device context or a label this width stands, and m_bWholeText comes out TRUE.
    int tw = W - nSpaces;
    int th = 0;
    if (pDC != nullptr && m_bText && !m_strText.IsEmpty()) {
        // Measured as the page draws it: mnemonics stripped, no prefixes.
        CRect rectText(0, 0, std::max(1, W - nSpaces), 0);
        const CString strText = PrepareText(TRUE);
        pDC->DrawText(strText, rectText,
                      DT_WORDBREAK | DT_CALCRECT | (VIZOGetGlobalUtils().m_bStripMnemonics ? DT_NOPREFIX : 0));
        tw = rectText.Width();
        th = rectText.Height();
    }
    // A word longer than the line cannot be wrapped and widens the measured rectangle. At W = 80 a
    // word of 95 clears m_bWholeText, and the text's share of the width below is held to 80.
    m_bWholeText = tw <= W;
    // With a 32-pixel image, a default height of 40 and text 26 high, the height is 26 + 40 + 10 =
    // 76 and the width at least 36.
    return CSize(std::max<int>(m_sizeImage.cx + 4, std::min(W, tw)), th + sizeDefault.cy + 10);
}

BOOL CVizoToolbarState::s_bCustomizeMode = FALSE;
BOOL CVizoToolbarState::s_bAltCustomizeMode = FALSE;
COLORREF CVizoToolbarState::s_clrTextHot = static_cast<COLORREF>(-1);
BOOL CVizoToolbarState::s_bFlatEditBoxes = TRUE;
BOOL CVizoToolbarState::s_bMenuShadows = TRUE;
BOOL CVizoToolbarState::ShowKeyboardCues()
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.m_bUnderlineKeyboardShortcuts || gd.m_bSysUnderlineKeyboardShortcuts;
}

// Shared by the whole program despite its prefix. CalcSize and OnDraw both read it, so after a
// change the buttons need measuring again or the text no longer fits its place.
BOOL CVizoToolbarButton::m_bWrapText = TRUE;
CVizoToolbarButton::FrameHooks CVizoToolbarButton::s_frameHooks;

namespace {

// The visible flag is archived from this workspace data version on.
constexpr int kButtonVisibleSince = 0x60410;
// Default separator width along the bar, before scaling.
constexpr int kSeparatorWidth = 8;
// The state bit toolbar buttons report while pressed (the bar's readers
// expect this value, not the system's pressed bit).
constexpr int kAccStatePressed = 0x4;
// The gap between image, text and edges, before scaling.
constexpr int kButtonTextMargin = 3;

int ButtonScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

BOOL ButtonArchiveHasVisible()
{
    // Without a workspace the flag is neither written nor read. Storing and loading have to come
    // to the same answer, or the data that follows in the archive is read out of step.
    return g_pWorkspace != nullptr && g_pWorkspace->GetDataVersion() >= kButtonVisibleSince;
}

// The button's own bar, when it lies on a toolbar.
CVizoToolBar* ButtonParentBar(CWnd* pWnd)
{
    return pWnd != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBar, pWnd) : nullptr;
}

} // namespace

CVizoToolbarButton::CVizoToolbarButton() = default;

CVizoToolbarButton::CVizoToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton, BOOL bLocked)
{
    // The lock, the id and the user flag come before SetImage, which reads them.
    m_bLocked = bLocked;
    m_nID = uiID;
    m_bUserButton = bUserButton;
    SetImage(iImage);
    m_strText = lpszText != nullptr ? lpszText : L"";
    // An unlocked command button shares its picture by command: without an index it takes the one
    // known for the id, with an index it registers its own, even when g_bRecordCommandImages is
    // off.
    if (m_nID != 0 && !m_bLocked) {
        if (GetImage() == -1)
            (m_bUserButton ? m_iUserImage : m_iImage) = CVizoCommandManager::Instance().LookupImage(m_nID, m_bUserButton);
        else
            CVizoCommandManager::Instance().RegisterImage(m_nID, GetImage(), m_bUserButton);
    }
}

CVizoToolbarButton::~CVizoToolbarButton() = default;

// ---- image ----

void CVizoToolbarButton::SetImage(int iImage)
{
    // A separator returns before the command manager is touched, as its number is no picture.
    if (IsSeparator()) {
        m_iImage = iImage; // its width
        return;
    }
    (m_bUserButton ? m_iUserImage : m_iImage) = iImage;
    if (!m_bLocked && m_nID != 0) {
        CVizoCommandManager& manager = CVizoCommandManager::Instance();
        if (iImage != -1) {
            // A user image is registered in either case, a standard one just while recording is
            // on.
            if (g_bRecordCommandImages || m_bUserButton)
                manager.RegisterImage(m_nID, iImage, m_bUserButton);
        } else {
            // -1 asks for the picture known for the command. Both kinds are looked up because the
            // button may move from one to the other below.
            m_iImage = manager.LookupImage(m_nID, FALSE);
            m_iUserImage = manager.LookupImage(m_nID, TRUE);
            // The button changes kind when its own kind has no picture. The else keeps it from
            // changing back in the same call when both lookups give -1.
            if (m_iImage == -1 && !m_bUserButton)
                m_bUserButton = TRUE;
            else if (m_iUserImage == -1 && m_bUserButton)
                m_bUserButton = FALSE;
        }
    }
    // Runs last, once the index and the user flag have their final values.
    ResetImageFlags();
}

void CVizoToolbarButton::ResetImageFlags()
{
    // A button without a picture has to show text or it would be blank. The flags are not set back
    // here when a picture arrives later.
    if (GetImage() < 0) {
        m_bImage = FALSE;
        m_bText = TRUE;
    }
}

void CVizoToolbarButton::ResetImageToDefault()
{
    // The signed comparison turns away id 0 and also -1.
    if (m_bUserButton || static_cast<int>(m_nID) <= 0)
        return;
    const int iImage = CVizoToolBar::GetDefaultImage(m_nID);
    if (iImage >= 0) {
        SetImage(iImage);
        return;
    }
    // Without a default picture the button turns into a text button and, if it has no label, takes
    // the command's short text.
    if (m_bImage) {
        m_bImage = FALSE;
        m_bText = TRUE;
        if (m_strText.IsEmpty())
            m_strText = LoadCommandString(m_nID, 1);
    }
}

// ---- copy and archive ----

void CVizoToolbarButton::CopyFrom(const CVizoToolbarButton& src)
{
    m_nID = src.m_nID;
    m_bLocked = src.m_bLocked;
    m_bUserButton = src.m_bUserButton;
    m_nStyle = src.m_nStyle;
    // This needs the id, lock, user flag and style copied above. It may also change m_bText and
    // m_bImage, so those are copied after it.
    SetImage(src.GetImage());
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bWrap = src.m_bWrap;
    m_strTextCustom = src.m_strTextCustom;
    m_bVisible = src.m_bVisible;
    m_dwdMenuItemData = src.m_dwdMenuItemData;
    m_pRibbonElement = src.m_pRibbonElement;
    // Item data is not handed on to a copy, although Serialize does archive it.
    m_dwdItemData = 0;
}

CVizoToolbarButton* CVizoToolbarButton::CreateCopy() const
{
    // Creation through the runtime class gives the copy the source's derived type. The caller owns
    // the result.
    CObject* pObject = GetRuntimeClass()->CreateObject();
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoToolbarButton, pObject);
    if (pCopy == nullptr) {
        delete pObject;
        return nullptr;
    }
    pCopy->CopyFrom(*this);
    return pCopy;
}

void CVizoToolbarButton::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // The order of the fields is the format: the loading part has to read the same ones in the
        // same order.
        ar << m_nID << m_nStyle << GetImage() << m_strText << m_bUserButton << m_dwdItemData << m_bText << m_bImage;
        if (ButtonArchiveHasVisible())
            ar << m_bVisible;
        return;
    }
    int iImage = -1;
    ar >> m_nID >> m_nStyle >> iImage >> m_strText >> m_bUserButton >> m_dwdItemData >> m_bText >> m_bImage;
    if (ButtonArchiveHasVisible())
        ar >> m_bVisible;
    // The index is kept aside until now because SetImage needs the id, style and user flag read
    // before it. With -1 it looks up the command's picture, and m_bText becomes TRUE if there is
    // still none.
    SetImage(iImage);
}

UINT CVizoToolbarButton::GetDragFormat()
{
    static UINT s_cfButton = 0;
    if (s_cfButton == 0) {
        CString strName;
        // The name ends in the instance handle as hex digits, 400000 for a handle of 0x400000. It
        // is registered on the first call and the id is kept.
        strName.Format(L"ZUZToolbarButton%lx",
                       static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle())));
        s_cfButton = ::RegisterClipboardFormat(strName);
    }
    return s_cfButton;
}

BOOL CVizoToolbarButton::PrepareDragData(COleDataSource& srcItem)
{
    // A button that cannot be edited puts nothing into the data source, yet this counts as
    // success.
    if (!IsEditable())
        return TRUE;
    // The flag is set for the time of the archiving and put back on both paths, after success and
    // after an exception.
    const BOOL bSaved = m_bDragFromCollection;
    m_bDragFromCollection = TRUE;
    BOOL bOK = TRUE;
    try {
        CSharedFile file(0x2002, 4096);
        {
            // The inner block destroys the archive before Detach takes the memory away from the
            // file it writes to.
            CArchive ar(&file, CArchive::store, 4096);
            // Writes the class along with the fields; CreateFromOleData reads the class first to
            // know what to create.
            ar.WriteObject(this);
            ar.Flush();
        }
        srcItem.CacheGlobalData(GetDragFormat(), file.Detach());
    } catch (CException* e) {
        e->Delete();
        bOK = FALSE;
    }
    m_bDragFromCollection = bSaved;
    return bOK;
}

CVizoToolbarButton* CVizoToolbarButton::CreateFromOleData(COleDataObject* pDataObject)
{
    if (pDataObject == nullptr)
        return nullptr;
    // The file object belongs to this method, which deletes it at the end, after the archive that
    // reads from it is gone.
    CFile* pFile = pDataObject->GetFileData(GetDragFormat());
    if (pFile == nullptr)
        return nullptr;
    CVizoToolbarButton* pButton = nullptr;
    try {
        CArchive ar(pFile, CArchive::load, 4096);
        // Class and fields are read in separate steps, which lets m_bDragFromCollection be set on
        // the new button before Serialize runs.
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CVizoToolbarButton));
        CObject* pObject = pClass != nullptr ? pClass->CreateObject() : nullptr;
        pButton = DYNAMIC_DOWNCAST(CVizoToolbarButton, pObject);
        if (pButton == nullptr) {
            delete pObject;
        } else {
            pButton->m_bDragFromCollection = TRUE;
            pButton->Serialize(ar);
            pButton->m_bDragFromCollection = FALSE;
        }
    } catch (CException* e) {
        e->Delete();
        // A button that was read halfway is discarded and the caller gets null; deleting null does
        // nothing if creation had not come that far.
        delete pButton;
        pButton = nullptr;
    }
    delete pFile;
    return pButton;
}

// ---- text ----

WCHAR VIZOGetMnemonicChar(const CString& strText)
{
    CString str = strText;
    // Doubled marks stand for a literal ampersand and are dropped before the search: "Save &&
    // &Exit" gives E.
    str.Replace(L"&&", L"");
    const int nAmp = str.Find(L'&');
    // An ampersand at the very end has no character after it, so there is no mnemonic.
    if (nAmp < 0 || nAmp == str.GetLength() - 1)
        return 0;
    return static_cast<WCHAR>(::towupper(str[nAmp + 1]));
}

CString CVizoToolbarButton::PrepareText(BOOL bStripMnemonics) const
{
    CString str = GetDisplayText();
    if (bStripMnemonics && VIZOGetGlobalUtils().m_bStripMnemonics)
        VIZOGetGlobalUtils().StripMnemonics(str, TRUE);
    return str;
}

CString CVizoToolbarButton::GetDisplayText() const
{
    if (m_pWndParent != nullptr && m_pWndParent->IsKindOf(RUNTIME_CLASS(CVizoMenuBar)) &&
        CVizoVisualManager::GetActive()->IsTopLevelMenuUpperCase()) {
        // Upper case applies to a copy for display; m_strText keeps its spelling.
        CString str = m_strText;
        str.MakeUpper();
        return str;
    }
    return m_strText;
}

CString CVizoToolbarButton::LoadCommandString(UINT uiCmd, int nPart)
{
    CString str;
    if (uiCmd == 0 || uiCmd == static_cast<UINT>(-1) || !str.LoadString(uiCmd))
        return CString();
    int nStart = 0;
    // Steps over one newline per part. In "Open a file\nOpen" part 1 starts at index 12 and gives
    // "Open"; part 2 finds no further newline and gives an empty text.
    for (int i = 0; i < nPart; ++i) {
        const int nBreak = str.Find(L'\n', nStart);
        if (nBreak < 0)
            return CString();
        nStart = nBreak + 1;
    }
    const int nEnd = str.Find(L'\n', nStart);
    return nEnd < 0 ? str.Mid(nStart) : str.Mid(nStart, nEnd - nStart);
}

BOOL CVizoToolbarButton::FillCustomizeEntry(CVizoToolbarMenuButton* pMenuButton)
{
    // The entry takes the command's short text just when this button has no label of its own.
    if (pMenuButton != nullptr && m_strText.IsEmpty() && m_nID != 0)
        pMenuButton->m_strText = LoadCommandString(m_nID, 1);
    return TRUE;
}

// ---- size ----

SIZE CVizoToolbarButton::CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    CSize size = sizeDefault;
    if (!m_bVisible)
        return CSize(0, 0);
    if (IsSeparator()) {
        // On a horizontal bar a separator may carry its own width, used unscaled; the default
        // width is scaled.
        if (bHorz)
            size.cx = m_iImage > 0 ? m_iImage : ButtonScaled(kSeparatorWidth);
        else
            size.cy = ButtonScaled(kSeparatorWidth);
        return size;
    }
    const BOOL bHasImage = m_bImage && GetImage() >= 0;
    if (!bHasImage) {
        // Without a picture, the room that the default size holds along the bar is replaced by the
        // look's extra size, or by 0, so the label sets the length.
        const CSize sizeExtra = m_bExtraSize ? CVizoVisualManager::GetActive()->GetButtonExtraSize() : CSize(0, 0);
        (bHorz ? size.cx : size.cy) = bHorz ? sizeExtra.cx : sizeExtra.cy;
    }
    m_nTextWidth = m_nTextHeight = 0;
    if (m_strText.IsEmpty() || pDC == nullptr)
        return size;
    const int nMargin = ButtonScaled(kButtonTextMargin);
    if (m_bTextBelow && bHorz) {
        // The label may take up to three default widths before it wraps.
        CRect rectText(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
        const UINT uiFormat = DT_CENTER | DT_CALCRECT | (m_bWrapText ? DT_WORDBREAK : 0);
        pDC->DrawText(GetDisplayText(), rectText, uiFormat);
        m_nTextWidth = rectText.Width() + 2 * nMargin;
        m_nTextHeight = rectText.Height();
        // With margins of 3, a default of 24 x 22 and text measuring 40 x 13, the stored text
        // width is 46; the button becomes max(24, 46) + 12 = 58 wide and 22 + 13 + 1 = 36 high.
        size.cx = std::max(size.cx, static_cast<LONG>(m_nTextWidth)) + 4 * nMargin;
        size.cy += m_nTextHeight + 1;
    } else if (m_bText) {
        // Text 30 wide beside a 24-wide image gives 24 + 30 + 2 * 3 = 60; without image and extra
        // size it is 30 + 3 * 3 = 39. On a vertical bar the same length goes into the height, as
        // the text is drawn turned.
        const int nTextWidth = pDC->GetTextExtent(PrepareText(TRUE)).cx + nMargin * (bHasImage ? 2 : 3);
        (bHorz ? size.cx : size.cy) += nTextWidth;
    }
    return size;
}

// ---- drawing ----

void CVizoToolbarButton::FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight, BOOL bMenuImage)
{
    if (m_bDisableFill || pDC == nullptr)
        return;
    int nState = 0;
    // The states go by rank: customizing shows unlocked buttons plain, and a highlight (2) beats
    // checked or pressed (1).
    if (CVizoToolbarState::s_bCustomizeMode && !CVizoToolbarState::s_bAltCustomizeMode && !m_bLocked)
        nState = 0;
    else if (bHighlight)
        nState = 2;
    else if (m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED))
        nState = 1;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (bMenuImage)
        pVM->OnFillMenuImageInterior(pDC, this, rect, nState);
    else
        pVM->OnFillButtonInterior(pDC, this, rect, nState);
}

void CVizoToolbarButton::DrawButtonText(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat,
                                        COLORREF clrText, int nState)
{
    // Off glass the device context's own text colour applies; clrText has no effect there.
    if (!CVizoVisualManager::IsDrawOnGlass()) {
        pDC->DrawText(strText, rect, uiFormat);
        return;
    }
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bDisabled = (m_nStyle & TBBS_VIZO_DISABLED) != 0;
    COLORREF clr = clrText;
    // On glass the passed colour is replaced, except for text input controls. Over a maximized top
    // frame with a look that wants light text it is white, otherwise black, each with its own grey
    // for a disabled button.
    if (!IsTextInputControl()) {
        CWnd* pTop = m_pWndParent != nullptr ? m_pWndParent->GetTopLevelFrame() : nullptr;
        if (pTop != nullptr && pTop->IsZoomed() && pVM->IsLightButtonText(this, nState))
            clr = bDisabled ? RGB(0xC0, 0xC0, 0xC0) : RGB(0xFF, 0xFF, 0xFF);
        else
            clr = bDisabled ? RGB(0x80, 0x80, 0x80) : RGB(0, 0, 0);
    }
    pVM->OnDrawTextOnGlass(pDC, strText, rect, uiFormat, 10, clr);
}

void CVizoToolbarButton::DrawVerticalText(CDC* pDC, const CString& strText, const CRect& rect, BOOL bPrefixes,
                                          COLORREF clrText)
{
    // The text as the platform would show it: "&&" gives one "&", the first
    // single "&" marks the mnemonic.
    CString strPlain;
    // A position in strPlain, not in strText; -1 while no mnemonic is found.
    int iMnemonic = -1;
    for (int i = 0; i < strText.GetLength(); ++i) {
        // With prefixes on, "R&D" gives "RD" with the mnemonic at 1, and "R&&D" gives "R&D" with
        // none. An ampersand in last place has nothing to mark and is kept as text.
        if (bPrefixes && strText[i] == L'&' && i + 1 < strText.GetLength()) {
            ++i;
            if (strText[i] != L'&' && iMnemonic < 0)
                iMnemonic = strPlain.GetLength();
        }
        strPlain += strText[i];
    }
    // The bar's vertical font runs the text downwards with its glyphs' tops
    // to the right: the cell hangs left of the reference point. DrawText
    // would lay it out unturned, so the text goes out as one run.
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    // The reference is the right edge of the centred cell: an area 24 wide at 0 with a text height
    // of 16 gives 20, so the glyphs cover 4 to 20.
    const int xRef = rect.left + (rect.Width() + tm.tmHeight) / 2;
    const UINT uiOldAlign = pDC->SetTextAlign(TA_TOP | TA_LEFT | TA_NOUPDATECP);
    pDC->TextOut(xRef, rect.top, strPlain);
    pDC->SetTextAlign(uiOldAlign);
    if (iMnemonic < 0)
        return;
    // No platform underline for turned text: a line one pixel below the
    // baseline, beside the character.
    const int yFrom = rect.top + pDC->GetTextExtent(strPlain.Left(iMnemonic)).cx;
    // Text extents run down the bar here. If the text measures 12 before the mnemonic and 19 with
    // it, the line covers 12 to 19 below the top.
    const int yTo = rect.top + pDC->GetTextExtent(strPlain.Left(iMnemonic + 1)).cx;
    CBrush brush(clrText);
    const int x = xRef - tm.tmAscent - 2;
    pDC->FillRect(CRect(x, yFrom, x + 1, yTo), &brush);
}

void CVizoToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz,
                                BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons)
{
    if (pDC == nullptr)
        return;
    m_bHorz = bHorz;
    FillInterior(pDC, rect, bHighlight);

    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const int nMargin = ButtonScaled(kButtonTextMargin);
    const BOOL bChecked = (m_nStyle & TBBS_VIZO_CHECKED) != 0;
    const BOOL bPressed = (m_nStyle & TBBS_VIZO_PRESSED) != 0;
    const BOOL bDisabled = (m_nStyle & TBBS_VIZO_DISABLED) != 0;
    const BOOL bIndeterminate = (m_nStyle & TBBS_VIZO_INDETERMINATE) != 0;

    // The size asked for with TRUE is preferred; a width of 0 there means falling back to the
    // plain size.
    const CSize sizeImage = pImages != nullptr ? CSize(pImages->GetImageSize(TRUE).cx > 0 ? pImages->GetImageSize(TRUE)
                                                                                           : pImages->GetImageSize())
                                               : CSize(0, 0);
    CRect rectWork = rect;
    if (m_bExtraSize) {
        const CSize sizeExtra = pVM->GetButtonExtraSize();
        rectWork.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);
    }

    const BOOL bKeepPrefixes = CVizoToolbarState::ShowKeyboardCues() || bCustomizeMode;
    // Mnemonic marks stay in the text while cues are shown or the bar is customized; the text is
    // then drawn with prefixes on.
    const CString strText = PrepareText(!bKeepPrefixes);
    const BOOL bTextBelow = m_bTextBelow && bHorz;
    const BOOL bImage = m_bImage && GetImage() >= 0 && pImages != nullptr;
    int nTextSpace = 0;
    CSize sizeText(0, 0);
    if (m_bText && !strText.IsEmpty() && !bTextBelow) {
        // Measured without the marks, as CalcSize does, so that the space set aside agrees with
        // the button's length.
        sizeText = pDC->GetTextExtent(PrepareText(TRUE));
        // Along the bar either way: the vertical font turns the text, not
        // its measure.
        nTextSpace = sizeText.cx + (bImage ? 0 : nMargin);
    }

    CRect rectImage = rectWork;
    if (bHorz && !bTextBelow)
        rectImage.right -= nTextSpace;
    else if (bTextBelow)
        rectImage.bottom = rectImage.top + sizeImage.cy + 2 * nMargin;
    else
        rectImage.bottom -= nTextSpace;
    int x = rectImage.left + (rectImage.Width() - sizeImage.cx) / 2;
    int y = rectImage.top + (rectImage.Height() - sizeImage.cy) / 2;
    // Moves the picture towards the edge to open the gap to the text. In a 60-wide button with
    // text 30 and a 16-wide image, x is (30 - 16) / 2 - 3 = 4, and the text starts at 4 + 16 + 3 =
    // 23.
    if (nTextSpace > 0) {
        if (bHorz)
            x -= nMargin;
        else
            y -= nMargin;
    }

    const BOOL bShadow = bHighlight && !bCustomizeMode && !IsDroppedDown() && pVM->m_bShadowHighlightedImage &&
                         !gd.IsHighContrastMode() && !bChecked && !bPressed && !bDisabled;
    int nOffset = 0;
    // Looks that lift the hot image off a shadow do not shift the pressed one as well.
    if ((bChecked || bPressed) && !bCustomizeMode && !pVM->m_bShadowHighlightedImage && pVM->IsOffsetPressedButton())
        nOffset = 1;

    // A user tool's button shows the tool's icon unless it has a user image.
    CVizoUserTool* pTool = nullptr;
    if (m_bImage && !(m_bUserButton && GetImage() >= 0)) {
        if (CVizoUserToolsManager* pTools = CVizoUserToolsManager::Get())
            pTool = pTools->FindTool(m_nID);
    }
    if (pTool != nullptr) {
        // The icon centres itself in the image's part of the button.
        CRect rectIcon = rectImage;
        rectIcon.OffsetRect(nOffset, nOffset);
        pTool->PaintIcon(pDC, rectIcon);
    } else if (bImage) {
        const BOOL bInactive = !bHighlight && pVM->m_bFadeInactiveImage;
        const BOOL bDrawDisabled = bDisabled && !bCustomizeMode && bGrayDisabledButtons;
        if (bShadow) {
            // The shadow goes first, one pixel down and right; the picture is then drawn over it,
            // one pixel up and left.
            pImages->Draw(pDC, x + 1, y + 1, GetImage(), FALSE, FALSE, FALSE, TRUE);
            pImages->Draw(pDC, x - 1, y - 1, GetImage(), FALSE, FALSE, FALSE, FALSE, bInactive);
        } else {
            pImages->Draw(pDC, x + nOffset, y + nOffset, GetImage(), FALSE, bDrawDisabled, bIndeterminate, FALSE,
                          bInactive);
        }
    }

    if ((m_bText && !strText.IsEmpty()) || (bTextBelow && !strText.IsEmpty())) {
        const int nState = bHighlight ? 2 : ((bChecked || bPressed) ? 1 : 0);
        const COLORREF clrText = pVM->GetToolbarButtonTextColor(this, nState);
        // The text routines below draw in this colour of the device context, so it has to be set
        // before them.
        pDC->SetTextColor(clrText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const UINT uiPrefix = bKeepPrefixes ? 0 : DT_NOPREFIX;
        if (bTextBelow) {
            CRect rectText = rectWork;
            rectText.top = rectImage.top + sizeImage.cy + nMargin;
            // m_nTextWidth comes from the last CalcSize; without that the label would have no
            // width to be drawn in.
            rectText.left = rectWork.left + (rectWork.Width() - m_nTextWidth) / 2;
            rectText.right = rectText.left + m_nTextWidth;
            rectText.OffsetRect(nOffset, nOffset);
            DrawButtonText(pDC, strText, rectText, DT_CENTER | uiPrefix | (m_bWrapText ? DT_WORDBREAK : 0), clrText,
                           nState);
        } else if (bHorz) {
            CRect rectText = rectWork;
            if (bImage) {
                rectText.left = x + sizeImage.cx + nMargin + (CVizoToolBar::IsLargeIcons() ? 2 * nMargin : 0);
            } else {
                rectText.left += nMargin + 1;
            }
            rectText.OffsetRect(nOffset, nOffset);
            DrawButtonText(pDC, strText, rectText, DT_SINGLELINE | DT_VCENTER | uiPrefix, clrText, nState);
        } else {
            CRect rectText = rectWork;
            rectText.top = bImage ? y + sizeImage.cy + nMargin : rectWork.top + nMargin + 1;
            // For turned text the shift of a pressed button is turned too: down in the text's own
            // sense is left on the screen.
            rectText.OffsetRect(-nOffset, nOffset);
            DrawVerticalText(pDC, strText, rectText, uiPrefix == 0, clrText);
        }
        pDC->SetBkMode(nOldMode);
    }

    // The border comes last, over fill, picture and text. A checked or pressed button gets one
    // even when disabled; a highlight gives one just to an enabled button that is not
    // indeterminate.
    if (!bCustomizeMode && IsImageDrawnInCustomize() && bDrawBorder) {
        if (bChecked || bPressed)
            pVM->OnDrawButtonBorder(pDC, this, rect, 1);
        else if (bHighlight && !bDisabled && !bIndeterminate)
            pVM->OnDrawButtonBorder(pDC, this, rect, 2);
    }
}

int CVizoToolbarButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    if (pDC == nullptr)
        return 0;
    const BOOL bSavedText = m_bText;
    // The looks are handed this button and would see the flag; the list draws the label itself,
    // and the flag is put back before returning.
    m_bText = FALSE;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoToolBarImages* pImages = m_bUserButton ? CVizoToolBar::GetUserImages() : CVizoToolBar::GetMenuImages();
    // Without menu images the list shows the toolbar pictures, as popup
    // menus do.
    if (!m_bUserButton && (pImages == nullptr || pImages->GetCount() <= 0))
        pImages = CVizoToolBar::GetImages();
    const CSize sizeMenuImage = CVizoToolBar::GetMenuImageSize();
    // Three pixels lie on either side of the image: a width of 16 gives a column of 22, with the
    // image at offset 3.
    const int nColumn = sizeMenuImage.cx + 6;
    CRect rectColumn = rect;
    rectColumn.right = rectColumn.left + nColumn;
    const BOOL bImage = pImages != nullptr && GetImage() >= 0;
    if (bSelected && !pVM->IsHighlightWholeMenuItem() && bImage) {
        pVM->OnFillButtonInterior(pDC, this, rectColumn, 2);
        pVM->OnDrawButtonBorder(pDC, this, rectColumn, 2);
    }
    const COLORREF clrText = pVM->OnFillCommandsListItem(pDC, rect, bSelected);
    if (bImage) {
        // Scaled to the menu image size; the selected command's picture
        // lifts off its shadow, the others fade where the look fades them.
        const BOOL bShadow = bSelected && pVM->m_bShadowHighlightedImage && !VIZOGetGlobalData().IsHighContrastMode();
        const BOOL bInactive = !bSelected && pVM->m_bFadeInactiveImage;
        CVizoDrawState ds;
        // EndDrawImage belongs to a successful PrepareDrawImage; if that fails, the entry keeps
        // its text and has no picture.
        if (pImages->PrepareDrawImage(ds, sizeMenuImage, bInactive)) {
            const int x = rect.left + 3, y = rect.top + 3;
            if (bShadow) {
                pImages->Draw(pDC, x + 1, y + 1, GetImage(), FALSE, FALSE, FALSE, TRUE);
                pImages->Draw(pDC, x - 1, y - 1, GetImage());
            } else {
                pImages->Draw(pDC, x, y, GetImage(), FALSE, FALSE, FALSE, FALSE, bInactive);
            }
            pImages->EndDrawImage(ds);
        }
    }
    int nWidth = nColumn;
    if (!m_strText.IsEmpty()) {
        CRect rectText = rect;
        rectText.left += nColumn + 2 * ButtonScaled(4) + 2;
        const CString strText = PrepareText(TRUE);
        pDC->SetTextColor(clrText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        pDC->SetBkMode(nOldMode);
        // The text counts for no more than the room left to it, and the max keeps a very narrow
        // rectangle from giving a negative share.
        nWidth += std::min(static_cast<int>(pDC->GetTextExtent(strText).cx), std::max(0, static_cast<int>(rectText.Width())));
    }
    m_bText = bSavedText;
    return nWidth;
}

// ---- parent and groups ----

void CVizoToolbarButton::OnParentChanged(CWnd* pWndParent)
{
    // Reset first, so that a button moved to a parent that is no toolbar loses the extra size.
    m_bExtraSize = FALSE;
    m_pWndParent = pWndParent;
    if (CVizoToolBar* pBar = ButtonParentBar(pWndParent)) {
        SetOnGlass(pBar->IsOnGlass());
        m_bExtraSize = pBar->HasButtonExtraSize();
    }
}

void CVizoToolbarButton::SetOnGlass(BOOL bOnGlass)
{
    m_bOnGlass = bOnGlass;
    if (HostsControlWindow()) {
        // A handle may outlive its window, so the message goes out just to a live one.
        if (HWND hWnd = GetHwnd(); hWnd != nullptr && ::IsWindow(hWnd))
            ::SendMessage(hWnd, VIZOMSG_DOVO_ONSETCONTROLAERO, static_cast<WPARAM>(bOnGlass), 0);
    }
}

void CVizoToolbarButton::SetRect(const CRect& rect)
{
    if (m_rect != rect) {
        m_rect = rect;
        OnMove();
    }
}

BOOL CVizoToolbarButton::IsCustomizableCommand() const
{
    if (m_pRibbonElement != nullptr)
        return FALSE;
    return !VIZOGetGlobalData().IsStandardCommand(m_nID);
}

BOOL CVizoToolbarButton::IsFirstInGroup() const
{
    CVizoToolBar* pBar = ButtonParentBar(m_pWndParent);
    if (pBar == nullptr || static_cast<const CVizoToolbarButton*>(pBar->GetCustomizeButton()) == this)
        return FALSE;
    BOOL bFirst = TRUE;
    for (int i = 0; i < pBar->GetCount(); ++i) {
        const CVizoToolbarButton* pButton = pBar->GetButton(i);
        if (pButton == this)
            return bFirst;
        // A visible button before this one overwrites the answer, so the nearest decides; hidden
        // ones are passed over. For A, separator, B, C the answer is TRUE for A and B and FALSE
        // for C.
        if (pButton != nullptr && pButton->m_bVisible)
            bFirst = pButton->m_bWrap || pButton->IsSeparator() ||
                     const_cast<CVizoToolbarButton*>(pButton)->HostsControlWindow();
    }
    return FALSE;
}

BOOL CVizoToolbarButton::IsLastInGroup() const
{
    CVizoToolBar* pBar = ButtonParentBar(m_pWndParent);
    if (pBar == nullptr || static_cast<const CVizoToolbarButton*>(pBar->GetCustomizeButton()) == this)
        return FALSE;
    BOOL bLast = TRUE;
    for (int i = pBar->GetCount() - 1; i >= 0; --i) {
        const CVizoToolbarButton* pButton = pBar->GetButton(i);
        // The customize button does not count as a neighbour, so the button before it can still be
        // the last of its group.
        if (pButton == nullptr || static_cast<const CVizoToolbarButton*>(pBar->GetCustomizeButton()) == pButton)
            continue;
        // The bar is walked from its end, so bLast tells about the nearest visible button after
        // this one. A wrap is stored on the button before the break, hence the test of its own
        // m_bWrap.
        if (pButton == this)
            return bLast || m_bWrap;
        if (pButton->m_bVisible)
            bLast = pButton->IsSeparator() || const_cast<CVizoToolbarButton*>(pButton)->HostsControlWindow();
    }
    return FALSE;
}

BOOL CVizoToolbarButton::HasSameCommand(const CVizoToolbarButton* pOther) const
{
    return pOther != nullptr && pOther->m_nID == m_nID;
}

BOOL CVizoToolbarButton::IsVisibleNonSeparator() const
{
    // An empty rectangle means no place in the layout. The bar's accessible child numbers rest on
    // this test, so a change here renumbers them.
    return m_bVisible && !m_rect.IsRectEmpty() && !IsSeparator();
}

// ---- hosted control windows ----

void CVizoToolbarButton::EnableControlWindow(BOOL bEnable)
{
    if (HWND hWnd = GetHwnd(); hWnd != nullptr)
        ::EnableWindow(hWnd, bEnable);
}

BOOL CVizoToolbarButton::IsControlWindowVisible()
{
    HWND hWnd = GetHwnd();
    // Reads the control's own style bit, so a control inside a hidden parent still counts as
    // visible.
    return hWnd != nullptr && (::GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

BOOL CVizoToolbarButton::IsControlWindowOrChild(HWND hWnd)
{
    HWND hWndCtrl = GetHwnd();
    // Child windows count too, such as the edit field inside a combo box.
    return hWndCtrl != nullptr && hWnd != nullptr && (hWnd == hWndCtrl || ::IsChild(hWndCtrl, hWnd));
}

BOOL CVizoToolbarButton::HasFocus()
{
    return IsControlWindowOrChild(::GetFocus());
}

// ---- frames: tooltips, shortcuts, accessibility ----

CWnd* CVizoToolbarButton::FindFrameFor(CWnd* pWnd)
{
    // An active floating frame is preferred to the frame pWnd lies in; the main window is the last
    // resort, for a null pWnd or one without a live window.
    if (s_frameHooks.pfnGetActiveFloatingFrame != nullptr) {
        if (CWnd* pFloating = s_frameHooks.pfnGetActiveFloatingFrame())
            return pFloating;
    }
    if (pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()))
        return pWnd->GetTopLevelFrame();
    CWinApp* pApp = AfxGetApp();
    CWnd* pMain = pApp != nullptr ? pApp->m_pMainWnd : nullptr;
    return pMain != nullptr && ::IsWindow(pMain->GetSafeHwnd()) ? pMain : nullptr;
}

BOOL CVizoToolbarButton::GetToolTipText(CWnd* pWnd, TOOLINFO* pTI)
{
    CWnd* pFrame = FindFrameFor(pWnd);
    if (pFrame == nullptr || pTI == nullptr || s_frameHooks.pfnGetToolTip == nullptr)
        return FALSE;
    CString strText;
    if (!s_frameHooks.pfnGetToolTip(pFrame, this, strText))
        return FALSE;
    // The copy is allocated with malloc, so whoever takes the text from pTI must release it with
    // free.
    pTI->lpszText = ::wcsdup(strText.GetString());
    return TRUE;
}

BOOL CVizoToolbarButton::GetKeyboardShortcut(CString& strKeys)
{
    CWnd* pFrame = FindFrameFor(m_pWndParent);
    if (pFrame == nullptr || s_frameHooks.pfnFindShortcut == nullptr)
        return FALSE;
    // The frame's own shortcuts win; the active frame found through it is asked when they have
    // none for the command.
    if (s_frameHooks.pfnFindShortcut(m_nID, strKeys, pFrame, TRUE))
        return TRUE;
    CWnd* pActive = s_frameHooks.pfnGetActiveFrame != nullptr ? s_frameHooks.pfnGetActiveFrame(pFrame) : nullptr;
    return pActive != nullptr && s_frameHooks.pfnFindShortcut(m_nID, strKeys, pActive, FALSE);
}

BOOL CVizoToolbarButton::FillAccData(CWnd* /*pWnd*/, CVizoAccessibilityData& data)
{
    data.m_strAccName = m_strText;
    data.m_strAccName.Remove(L'&');
    // A button that shows just a picture gets its command's short text as its accessible name.
    if (data.m_strAccName.IsEmpty() && m_nID != 0 && m_nID != static_cast<UINT>(-1))
        data.m_strAccName = LoadCommandString(m_nID, 1);
    data.m_strAccDefAction = L"Press";
    CWnd* pFrame = FindFrameFor(m_pWndParent);
    CString strPrompt;
    // The description, like the keys below, is left alone when nothing is found, so callers clear
    // the data first.
    if (pFrame != nullptr && s_frameHooks.pfnGetMessageString != nullptr &&
        s_frameHooks.pfnGetMessageString(pFrame, m_nID, strPrompt))
        data.m_strDescription = strPrompt;
    CString strKeys;
    if (GetKeyboardShortcut(strKeys))
        data.m_strAccKeys = strKeys;
    data.SetValid();
    data.m_nAccRole = ROLE_SYSTEM_PUSHBUTTON;
    int nState = STATE_SYSTEM_FOCUSABLE;
    if (m_nStyle & TBBS_VIZO_CHECKED)
        nState |= STATE_SYSTEM_CHECKED;
    if (m_nStyle & TBBS_VIZO_DISABLED)
        nState |= STATE_SYSTEM_UNAVAILABLE;
    nState |= (m_nStyle & TBBS_VIZO_PRESSED) ? kAccStatePressed : STATE_SYSTEM_HOTTRACKED;
    const BOOL bBarVisible = m_pWndParent == nullptr || (m_pWndParent->GetStyle() & WS_VISIBLE) != 0;
    // Replaces the other flags, so a hidden button reports invisible and nothing else. A missing
    // parent counts as a visible one.
    if (m_bIsHidden || !m_bVisible || !bBarVisible)
        nState = STATE_SYSTEM_INVISIBLE;
    data.m_nAccState = nState;
    CRect rect = m_rect;
    // Clients expect screen coordinates; without a live parent window the rectangle stays as laid
    // out.
    if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd()))
        m_pWndParent->ClientToScreen(&rect);
    data.m_rectAccLocation = rect;
    return TRUE;
}
