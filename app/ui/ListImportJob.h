// One list read on a worker thread for the sorter window, which keeps
// painting meanwhile. The worker touches no window: it posts the progress
// and the end to the window it was given, and the window's thread takes the
// result (and shows any message) from there.
#pragma once

#include "ListImport.h"
#include "PendingAddressMap.h"

#include "WinMessages.h"
#include "WinUser.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CListImportJob : public CListImportObserver {
public:
    // Posted to the window, with the job's serial in wParam: the share read
    // changed, and the read ended (result ready). A message from a job that
    // is gone can still be in the queue: the serial tells it apart.
    static constexpr UINT WM_IMPORT_PROGRESS = WM_APP + 0x3F40;
    static constexpr UINT WM_IMPORT_DONE = WM_APP + 0x3F41;

    CListImportJob(std::wstring path, HWND hwndNotify);
    // Cancels and waits: the worker never outlives the job.
    ~CListImportJob() override;
    CListImportJob(const CListImportJob&) = delete;
    CListImportJob& operator=(const CListImportJob&) = delete;

    void Start();
    // Asks the worker to stop and waits for it; no message is posted after.
    void Cancel();
    // After WM_IMPORT_DONE: joins the worker.
    ListImportResult Finish();

    // The share read, per mille; lets the worker post the next change.
    int TakeProgress()
    {
        m_progressPosted.store(false);
        return m_perMille.load(std::memory_order_relaxed);
    }
    const std::wstring& Path() const { return m_path; }
    WPARAM Serial() const { return m_serial; }
    const std::wstring& Message() const { return m_message; }
    CPendingAddressMap& Addresses() { return m_addresses; }

    // CListImportObserver, on the worker.
    void Progress(double done) override;
    bool Cancelled() override { return m_cancel.load(std::memory_order_relaxed); }

private:
    void Post(UINT message);

    const std::wstring m_path;
    const WPARAM m_serial;
    CPendingAddressMap m_addresses;
    std::wstring m_message;
    ListImportResult m_result = ListImportResult::Failed;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_perMille{0};
    std::atomic<bool> m_progressPosted{false}; // one progress message in the queue at a time
    std::mutex m_notifyLock;                    // guards m_hwndNotify against Cancel
    HWND m_hwndNotify;
    std::thread m_worker;
};
