#include "ListImportJob.h"


namespace {
std::atomic<WPARAM> g_nextSerial{1};
} // namespace

CListImportJob::CListImportJob(std::wstring path, HWND hwndNotify)
    : m_path(std::move(path)), m_serial(g_nextSerial.fetch_add(1)), m_hwndNotify(hwndNotify)
{
}

CListImportJob::~CListImportJob()
{
    Cancel();
}

void CListImportJob::Start()
{
    m_worker = std::thread([this] {
        // The read and the threads it starts leave the processor to the
        // window's thread, which then answers and paints at once however
        // busy the machine is with the read.
        ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
        m_result = ImportListFile(m_path, m_addresses, m_message, this);
        Post(WM_IMPORT_DONE);
    });
}

void CListImportJob::Progress(double done)
{
    const int perMille = static_cast<int>(done * 1000.0);
    if (perMille == m_perMille.exchange(perMille, std::memory_order_relaxed))
        return;
    // The window reads the latest share when it gets the message: one in
    // the queue is enough, however fast the reader goes.
    if (!m_progressPosted.exchange(true))
        Post(WM_IMPORT_PROGRESS);
}

void CListImportJob::Post(UINT message)
{
    std::lock_guard<std::mutex> guard(m_notifyLock);
    if (m_hwndNotify != nullptr)
        ::PostMessageW(m_hwndNotify, message, m_serial, 0);
}

void CListImportJob::Cancel()
{
    {
        std::lock_guard<std::mutex> guard(m_notifyLock);
        m_hwndNotify = nullptr;
    }
    m_cancel.store(true);
    if (m_worker.joinable())
        m_worker.join();
}

ListImportResult CListImportJob::Finish()
{
    if (m_worker.joinable())
        m_worker.join();
    m_progressPosted.store(false);
    return m_result;
}
