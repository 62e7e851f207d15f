// CVizoDialogEx: the base of every application dialog. Gives the children
// one readable font and runs the derived dialog's lay-out once after
// initialisation.
#pragma once

#include "VizoDialog.h"

class CVizoDialogEx : public CVizoDialog {
    DECLARE_DYNCREATE(CVizoDialogEx)
public:
    CVizoDialogEx() = default;
    explicit CVizoDialogEx(UINT nIDTemplate, CWnd* pParent = nullptr) : CVizoDialog(nIDTemplate, pParent) {}

    BOOL OnInitDialog() override;

    CFont m_font; // the children's font, lives as long as the dialog

protected:
    // The system's icon-title font; a seam for a system that names no face.
    virtual BOOL GetIconTitleLogFont(LOGFONTW& lf);
};
