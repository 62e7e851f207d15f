// An auto-reset wake-up between the engine's own threads. The platform's
// events all share one kernel-wide lock, which forty busy workers turn into
// a queue; this one locks only its waiter.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class CWakeSignal {
public:
    void Set()
    {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_bSet = true;
        }
        m_cv.notify_one();
    }
    // Returns at the first Set since the last wait, or after the time.
    void Wait(unsigned milliseconds)
    {
        std::unique_lock<std::mutex> g(m_lock);
        m_cv.wait_for(g, std::chrono::milliseconds(milliseconds), [this] { return m_bSet; });
        m_bSet = false;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_cv;
    bool m_bSet = false;
};
