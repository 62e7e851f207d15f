/*
 * Joins two bases into one window and decides which of them handles each call. Setup, erasing and
 * button answers go to the message box base, while animation, default message handling and the
 * window itself stay with the light box base. Clicks and Cancel meet in OnButtonCommand, and both
 * are ignored while an animation runs.
 */
#include "VizoMessageLightBox.h"

#include "VizoGlobalUtils.h"

IMPLEMENT_DYNCREATE(CVizoMessageLightBox, CVizoLightBoxDialog)

namespace {
// The toolkit's message-box template: a caption, no controls.
constexpr UINT kMessageLightBoxTemplate = 17302;
} // namespace

CVizoMessageLightBox::CVizoMessageLightBox() : CVizoMessageLightBox(VIZO_MSGBOXPARAMS()) {}

CVizoMessageLightBox::CVizoMessageLightBox(const VIZO_MSGBOXPARAMS& params)
    : CVizoLightBoxDialog(kMessageLightBoxTemplate, nullptr, &params.lightBoxOptions),
      CVizoMessageBoxImpl(*this, params)
{
    m_pParentWnd = m_hwndOwner != nullptr ? CWnd::FromHandle(m_hwndOwner) : nullptr;
}

CVizoMessageLightBox::~CVizoMessageLightBox() = default;

BOOL CVizoMessageLightBox::OnInitDialog()
{
    // The buttons and texts are children over a background the box paints.
    ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    const BOOL bResult = CVizoMessageBoxImpl::OnInitDialog();
    CRect rectClient;
    GetClientRect(&rectClient);
    const int nMargin = CVizoGlobalUtils::ScaleByDPI(6);
    // The content is the client area plus the scaled margin: at 100% scaling, 300 x 120 becomes
    // 306 x 126.
    m_sizeContent = CSize(rectClient.Width() + nMargin, rectClient.Height() + nMargin);
    m_rectButtonsArea.IntersectRect(m_rectButtonsArea, rectClient);
    // A question is answered by its buttons, never by a stray click.
    m_Options.m_bCloseOnOverlayClick = FALSE;
    return bResult;
}

BOOL CVizoMessageLightBox::PreTranslateMessage(MSG* pMsg)
{
    // The result is dropped on purpose of order: the light box base still sees the message
    // afterwards.
    CVizoMessageBoxImpl::PreTranslateMessage(pMsg);
    return CVizoLightBoxDialog::PreTranslateMessage(pMsg);
}

BOOL CVizoMessageLightBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // BN_CLICKED is zero, so a menu command with its zero high word passes this test too.
    if (nID >= 1 && nID <= 0xFFFE && HIWORD(wParam) == BN_CLICKED) {
        if (!IsNotAnimating())
            return TRUE;
        return OnButtonCommand(nID);
    }
    return CVizoLightBoxDialog::OnCommand(wParam, lParam);
}

void CVizoMessageLightBox::OnCancel()
{
    if (IsNotAnimating())
        OnButtonCommand(IDCANCEL);
}

void CVizoMessageLightBox::OnBeforeClose()
{
    StartCloseAnimation();
    m_bIsClosed = TRUE;
}

LRESULT CVizoMessageLightBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        // The light box erases first because the message box background has to end up on top.
        CVizoLightBoxDialog::WindowProc(message, wParam, lParam);
        CVizoMessageBoxImpl::OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return TRUE;
    }
    LRESULT lResult = 0;
    // The message box base gets first refusal; what it does not handle falls through to the light
    // box.
    if (OnBoxMessage(message, wParam, lParam, &lResult))
        return lResult;
    return CVizoLightBoxDialog::WindowProc(message, wParam, lParam);
}
