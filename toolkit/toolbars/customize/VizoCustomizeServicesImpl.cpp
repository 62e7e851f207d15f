/*
 * Answers the toolbars' customisation calls with the open sheet, a modal appearance dialog or a
 * menu sound.
 */
#include "VizoCustomizeServicesImpl.h"

#include "ButtonAppearanceDlg.h"
#include "VizoMenuSound.h"
#include "VizoToolbarCustomize.h"

CVizoToolbarCustomize* CVizoCustomizeServicesImpl::GetCustomizeSheet()
{
    return VIZOGetCustomizeSheet();
}

INT_PTR CVizoCustomizeServicesImpl::RunButtonAppearanceDialog(CVizoToolbarButton* pButton,
                                                              CVizoToolBarImages* pUserImages, CWnd* pParent,
                                                              int iStartImage, BOOL bMenuMode)
{
    // Without a button nothing can change, so no dialog is built.
    if (pButton == nullptr)
        return IDCANCEL;
    CButtonAppearanceDlg dlg(pButton, pUserImages, pParent, iStartImage, bMenuMode);
    return dlg.DoModal();
}

int CVizoCustomizeServicesImpl::PlayMenuSound(int nSound)
{
    // Called for its record of the request only; Play supplies the answer.
    CVizoCustomizeServices::PlayMenuSound(nSound);
    return CVizoMenuSound::Play(nSound);
}
