// The sorter window: loads one address list, runs a lookup session over it,
// shows the progress live, and saves or exports the sorted addresses. Modal;
// one at a time, reachable through its registration while it exists.
#pragma once

#include "ImageList.h"
#include "VizoButton.h"
#include "VizoDialogEx.h"
#include "VizoGridCtrlSorter.h"
#include "VizoProgressCtrl.h"

#include <memory>

class CListImportJob;

class CDlg_Sort : public CVizoDialogEx {
public:
    enum { IDD = 354 };
    enum : UINT { IDC_SORT_PROGRESS = 1043, IDC_SORT_OPEN = 1044, IDC_SORT_SAVE = 1045, IDC_SORT_CLEAR = 1046,
                  IDC_SORT_EXPORT = 1047, IDC_SORT_STOP = 1048 };
    enum : UINT_PTR { TIMER_TICK = 0, TIMER_FIRST_LOAD = 1 };

    explicit CDlg_Sort(CWnd* pParent = nullptr);
    ~CDlg_Sort() override;

    // The open sorter, or null; set in initialisation, cleared when the
    // window goes.
    static CDlg_Sort* GetSorter();

    // The main frame's part when a session completes: re-enables an open
    // sorter's buttons, asks whether to save, and on Yes saves through the
    // open sorter. Without one, Yes saves nothing. The frame flashes itself.
    static void OnSessionCompleted();

    // The commands.
    void OnOpen();
    void OnSave();
    void OnClearAll();
    void OnStop();
    void OnExportAll();
    // Reads the list path into the pending addresses and starts the session.
    void Load();
    // The caption, the progress bar and the grid as the engine stands now.
    void ShowProgress();
    // Timer 0: caption, progress and the changed rows.
    void OnTick();

    // "Quenmara -- Please open email list" while total < 1, else
    // "Quenmara (done/total) -- percent% -- (path)".
    static CString FormatCaption(int done, int total, const std::wstring& path);

    CVizoGridCtrlSorter& GetGrid() { return m_wndGrid; }

    // A list being read on the worker (the window paints and shows the
    // share read meanwhile; Stop or closing the window cancels it).
    bool IsImporting() const { return m_pImport != nullptr; }
    // The list named when the window opened, read ahead while the first
    // load waits for its timer, and read to the end.
    bool HasReadAhead() const { return m_pReadAhead != nullptr && m_bReadAheadDone; }
    // Text lists up to this size are read at once on this thread: they take
    // milliseconds. Tests set 0 to read every list on the worker.
    static std::uint64_t s_inlineImportBytes;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter and the Close button pass the close guard too.
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The file choice of Open; tests answer it.
    virtual bool ChooseListFile(CString& strPath);

    // False (after saying so) while a session runs; otherwise clears
    // everything and gives up the registration.
    bool PassCloseGuard();
    void Layout();
    void SetButtons(bool open, bool stop, bool save, bool exportAll, bool clear, int close);

    CVizoGridCtrlSorter m_wndGrid;
    CImageList m_images;
    CVizoProgressCtrl m_wndProgress;
    CVizoButton m_btnOpen;
    CVizoButton m_btnSave;
    CVizoButton m_btnExport;
    CVizoButton m_btnClear;
    CVizoButton m_btnStop;
    CVizoButton m_btnClose;
    CString m_strCount;
    CString m_strPercent;
    bool m_bInitialised = false;

    // The list read on the worker; Load starts it, its end message finishes.
    void StartImport(const std::wstring& path);
    void OnImportProgress();
    void OnImportDone();
    // False when no read runs; else stops it and restores the buttons.
    bool CancelImport();
    // What a successful read leads to: the session starts.
    void StartLoadedSession();
    // After a read that failed or was stopped: the list path and the
    // caption name the list whose counts are shown again.
    void RestoreShownList();
    std::wstring m_strShownList;
    std::unique_ptr<CListImportJob> m_pImport;
    // The first load's list, read from the window's start on: the timer's
    // Load takes it when the file is still the one read, else reads anew.
    void StartReadAhead();
    static bool ReadsInline(const std::wstring& path, std::uint64_t size);
    bool TakeReadAhead(const std::wstring& path);
    struct FILE_IDENTITY {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modifiedSeconds = 0, modifiedNanoseconds = 0;
        bool operator==(const FILE_IDENTITY&) const = default;
    };
    static bool IdentifyFile(const std::wstring& path, FILE_IDENTITY& identity);
    std::unique_ptr<CListImportJob> m_pReadAhead;
    FILE_IDENTITY m_readAheadFile;
    bool m_bReadAheadDone = false;
    bool m_importButtons[6] = {}; // the button states before the read, given back when it fails
};

// Registers the sorter's resource module (idempotent).
void RegisterSorterResources();
