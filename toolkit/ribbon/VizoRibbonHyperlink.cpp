/*
 * Draws a link as underlined text, or as an ordinary icon button in the quick access and mini
 * toolbars, and hands its target to the shell. IsButtonForm picks between the two forms in sizing,
 * drawing and the cursor, so the three must stay in step. The accessibility default action goes
 * through OpenLink, which first checks whether the link names an executable local file. The
 * default icon is fetched lazily, by sizing or by drawing, whichever comes first.
 */
#include "VizoRibbonHyperlink.h"

#include "VizoGlobalData.h"
#include "VizoRibbonBar.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "FileApi.h"
#include "ShellApi.h"

#include <sys/stat.h>

IMPLEMENT_DYNCREATE(CVizoRibbonHyperlink, CVizoRibbonButton)

namespace {

// A link that names a local file with an execute bit: the desktop opener
// could start it, so it is refused.
BOOL HyperlinkIsProgram(const CString& strLink)
{
    const CString str(strLink);
    const int nColon = str.Find(L':');
    // A scheme other than a drive letter is not a local path.
    if (nColon > 1 && str[0] != L'/' && str[0] != L'\\' && str[0] != L'.')
        return FALSE;
    std::string path = PlatformNativePath(str);
    if (path.empty())
        return FALSE;
    // A relative path is joined to the current directory. A result of 4096 or more means the
    // buffer was too small and holds no usable path.
    if (path[0] != '/') {
        wchar_t cwd[4096];
        const DWORD n = ::GetCurrentDirectoryW(4096, cwd);
        if (n == 0 || n >= 4096)
            return TRUE; // unknown base: refuse rather than guess
        path = PlatformNativePath(cwd) + "/" + path;
    }
    // The call follows symbolic links, so a link is judged by its target. A path that does not
    // exist is not a program.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return FALSE;
    // Directories normally carry execute bits too, so only regular files count; one bit for owner,
    // group or others is enough.
    return S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

} // namespace

CVizoRibbonHyperlink::CVizoRibbonHyperlink() = default;

CVizoRibbonHyperlink::CVizoRibbonHyperlink(UINT nID, LPCTSTR lpszText, LPCTSTR lpszLink)
{
    m_nID = nID;
    SetText(lpszText);
    SetLink(lpszLink);
}

CVizoRibbonHyperlink::~CVizoRibbonHyperlink() = default;

BOOL CVizoRibbonHyperlink::OpenLink()
{
    if (m_strLink.IsEmpty())
        return FALSE;
    // The platform's open runs no program and takes only web and mail
    // addresses and existing documents; an executable file is refused here.
    if (HyperlinkIsProgram(m_strLink))
        return FALSE;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = nullptr;
    info.lpVerb = nullptr;
    info.lpFile = m_strLink;
    info.lpParameters = nullptr;
    info.lpDirectory = nullptr;
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&info);
}

// Does nothing once either icon is set, so an icon given by the caller wins. If the global data
// has no icon the flags stay unchanged and the next call tries again.
void CVizoRibbonHyperlink::LoadDefaultIcon()
{
    if (m_hIcon != nullptr || m_hIconSmall != nullptr)
        return;
    // Shared icon owned by the global data: never destroyed here.
    m_hIconSmall = VIZOGetGlobalData().GetHyperlinkIcon(FALSE);
    if (m_hIconSmall != nullptr) {
        m_bSmallIconMode = TRUE;
        m_bAutoDestroyIcon = FALSE;
    }
}

CString CVizoRibbonHyperlink::GetToolTipText() const
{
    return m_strLink;
}

BOOL CVizoRibbonHyperlink::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    if (!CVizoRibbonButton::FillAccData(pHostWnd, data))
        return FALSE;
    data.m_nAccRole = ROLE_SYSTEM_LINK;
    data.m_strAccDefAction = L"Jump";
    // Assigned rather than added, so the state the base class filled in is dropped.
    data.m_nAccState = STATE_SYSTEM_LINKED;
    if (m_rect.IsRectEmpty())
        data.m_nAccState |= STATE_SYSTEM_INVISIBLE;
    return TRUE;
}

// The extra space must match what OnDraw takes off. With text 60 wide, margin 3 and padding 4 the
// width is 60 + 6 + 4 = 70; OnDraw removes 4 / 2 + 3 = 5 on each side and has 60 left. In text
// form without a DC only margins and padding remain.
CSize CVizoRibbonHyperlink::GetRegularSize(CDC* pDC)
{
    LoadDefaultIcon();
    CSize size(0, 0);
    if (IsButtonForm())
        size = GetImageSize(RibbonImageSmall);
    else if (pDC != nullptr)
        size = pDC->GetTextExtent(m_strText);
    return CSize(size.cx + 2 * m_szMargin.cx + m_szPadding.cx, size.cy + 2 * m_szMargin.cy + m_szPadding.cy);
}

CSize CVizoRibbonHyperlink::GetCompactSize(CDC* pDC)
{
    return GetRegularSize(pDC);
}

void CVizoRibbonHyperlink::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoRibbonButton::CopyFrom(src);
    // A source of another class has no link, so the present one is kept.
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonHyperlink, const_cast<CVizoBaseRibbonElement*>(&src)))
        m_strLink = pSrc->m_strLink;
}

void CVizoRibbonHyperlink::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    if (IsButtonForm()) {
        LoadDefaultIcon();
        CVizoRibbonButton::OnDraw(pDC);
        return;
    }
    // The bar's underline font is preferred, then the global one. If neither exists the text is
    // drawn in the font already selected, and there is nothing to restore.
    HFONT hFont = nullptr;
    if (CVizoRibbonBar* pBar = DYNAMIC_DOWNCAST(CVizoRibbonBar, GetParentWnd()))
        hFont = pBar->GetUnderlineFont();
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(VIZOGetGlobalData().m_fontUnderline.GetSafeHandle());
    CFont* pOldFont = hFont != nullptr ? pDC->SelectObject(CFont::FromHandle(hFont)) : nullptr;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const COLORREF clrText = pVM != nullptr ? pVM->GetRibbonHyperlinkTextColor(this) : VIZOGetGlobalData().m_clrHotLinkNormalText;
    const COLORREF clrOld = pDC->SetTextColor(clrText);

    CRect rectText = m_rect;
    rectText.DeflateRect(m_szPadding.cx / 2 + m_szMargin.cx, m_szPadding.cy / 2 + m_szMargin.cy);
    DoDrawText(pDC, m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, clrText);

    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);

    // A custom image sits in the bottom right corner of the element and is drawn after the text,
    // so it covers the text where they overlap.
    if (HasCustomImage()) {
        const CSize sizeImage = GetCustomImageSize();
        if (sizeImage.cx > 0 && sizeImage.cy > 0)
            DrawCustomImage(pDC, CRect(m_rect.right - sizeImage.cx, m_rect.bottom - sizeImage.cy, m_rect.right,
                                       m_rect.bottom));
    }
    if (IsFocused()) {
        CRect rectFocus = rectText;
        rectFocus.InflateRect(1, 1);
        pDC->DrawFocusRect(rectFocus);
    }
}

// Null means the link asks for no cursor of its own, which is the case for the button form and for
// a disabled link.
HCURSOR CVizoRibbonHyperlink::GetCursor() const
{
    if (IsButtonForm() || IsDisabled())
        return nullptr;
    return VIZOGetGlobalData().GetHandCursor();
}

void CVizoRibbonHyperlink::OnAccDefaultAction()
{
    OpenLink();
}
