#include "VizoDialogEx.h"

#include "WinMetrics.h"

IMPLEMENT_DYNCREATE(CVizoDialogEx, CVizoDialog)

BOOL CVizoDialogEx::GetIconTitleLogFont(LOGFONTW& lf)
{
    return ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
}

BOOL CVizoDialogEx::OnInitDialog()
{
    CVizoDialog::OnInitDialog();

    LOGFONTW lf{};
    if (!GetIconTitleLogFont(lf))
        lf.lfFaceName[0] = L'\0';
    const wchar_t* face = lf.lfFaceName[0] != L'\0' ? lf.lfFaceName : L"Arial";
    m_font.DeleteObject(); // a dialog shown twice makes its font again
    m_font.CreatePointFont(90, face, nullptr);

    // Only the children that exist now: controls made later keep their own font.
    for (CWnd* pChild = GetTopWindow(); pChild != nullptr; pChild = pChild->GetNextWindow(GW_HWNDNEXT))
        pChild->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_font)), TRUE);

    PostMessage(WM_SIZE, 0, 0);
    return TRUE;
}
