// Writes every stored address to a text or CSV file. The writing runs in a
// worker thread that owns its own state (the writer and the options taken
// when OK was pressed); the dialog only reads its counters from a timer.
// OK and Cancel stay disabled while the worker runs, so the dialog outlives it.
#pragma once

#include "EmailExportWriter.h"
#include "VizoButton.h"
#include "VizoDialogEx.h"
#include "VizoProgressCtrl.h"
#include "VizoStatic.h"

#include <memory>
#include <thread>

class CDlg_Export : public CVizoDialogEx {
public:
    enum { IDD = 194 };
    // Sent by the worker when it has finished; wParam is the ExportStatus.
    static constexpr UINT WM_EXPORT_DONE = 2025;

    explicit CDlg_Export(CWnd* pParent = nullptr);
    ~CDlg_Export() override;

    int m_nFileType = 0; // 0 text, 1 CSV; set by the opener
    int m_nTotal = 1;    // set by the opener; replaced by the rows in the table
    CString m_strFilePath;

    BOOL IsExporting() const { return m_worker.joinable(); }

protected:
    // The file to write; false when the user cancelled. Tests replace it.
    virtual bool ChooseFile(CString& strPath);
    // Asks whether to open the written file. Tests replace it.
    virtual bool AskToOpen();
    // Opens the written file with the desktop's default program; a failure
    // is reported.
    virtual void OpenFile(const CString& strPath);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnAll();
    void OnTimerTick();
    void OnExportDone(ExportStatus status);
    void Layout();
    void SetButtonsEnabled(BOOL bEnable);

    CButton m_groupBox;
    CVizoButton m_chkAll;
    CVizoButton m_chkEmail;
    CVizoButton m_chkType;
    CVizoButton m_chkExchanger;
    CVizoProgressCtrl m_progress;
    CVizoStatic m_staticText;
    CVizoButton m_btnOK;
    CVizoButton m_btnCancel;

    std::unique_ptr<CEmailExportWriter> m_writer; // shared with the worker until it has ended
    std::thread m_worker;
    bool m_bFinished = false;
    bool m_bInitialised = false;
};
