// CVizoMessageLightBox: the toolkit message box shown as a light box inside
// the main frame. The record, the layout and the buttons are the message
// box's; the window, the overlay and the animations are the light box's.
// Only made directly: a record's class must be a CVizoMessageBox.
#pragma once

#include "VizoLightBoxDialog.h"
#include "VizoMessageBox.h"

class CVizoMessageLightBox : public CVizoLightBoxDialog, public CVizoMessageBoxImpl {
    DECLARE_DYNCREATE(CVizoMessageLightBox)
public:
    CVizoMessageLightBox();
    explicit CVizoMessageLightBox(const VIZO_MSGBOXPARAMS& params);
    ~CVizoMessageLightBox() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The buttons answer through the message box's rules.
    void OnOK() override {}
    // The caption's close button and the frame closing the box: Cancel,
    // refused when the box has no way to be cancelled.
    void OnCancel() override;
    void OnBeforeClose() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
