// The message box holding 20,000 characters: from the call to the first
// complete frame (the modal loop's first idle turn, after the box was shown
// and painted).
#include "DialogBench.h"

#include "VizoMessageBox.h"

#include "AfxWin.h"
#include "WindowSystem.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Notes the time of the box's first idle turn and ends it.
class CBoxClosingOwner : public CWnd {
public:
    std::chrono::steady_clock::time_point start;
    double cpuStart = 0;
    // Negative means not measured. LongMessageBox resets ms before each box, and cpuMs is written
    // together with it.
    double ms = -1, cpuMs = -1;
    std::string png;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The owner receives this when the box's modal loop runs out of messages. The times are
        // taken first, so the capture that may follow is not part of them.
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
            const HWND hBox = reinterpret_cast<HWND>(lParam);
            if (ms < 0) {
                ms = BenchMs(start);
                cpuMs = BenchThreadCpuMs() - cpuStart;
            }
            if (!png.empty()) {
                CBackBuffer shot;
                if (PlatformCaptureWindow(hBox, shot))
                    PlatformWritePng(shot, png);
            }
            // The lookup gives null for a window without a permanent CWnd object, and the box is
            // then not ended here. Otherwise IDOK becomes the result that the caller checks.
            if (auto* pBox = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hBox)))
                pBox->EndDialog(IDOK);
            ::PostMessageW(hBox, WM_NULL, 0, 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

std::wstring LongText(size_t nChars)
{
    static const wchar_t* kWords[] = {L"address", L"list", L"of", L"the", L"domain", L"could", L"not", L"be",
                                      L"verified", L"because", L"mailbox", L"server", L"answered", L"late"};
    std::wstring s;
    // Adds whole words until the length is reached; the resize below then cuts to exactly nChars,
    // possibly inside a word.
    for (size_t i = 0; s.size() < nChars; ++i) {
        // Without i / 3 the index would only alternate between 0 and 7, since there are 14 words.
        // With it, i = 5 gives (35 + 1) % 14 = 8, "verified". The text is the same on every run.
        s += kWords[(i * 7 + i / 3) % std::size(kWords)];
        // Each fortieth word ends a line, so the text has both long wrapped lines and hard breaks.
        s += (i % 40 == 39) ? L".\n" : L" ";
    }
    s.resize(nChars);
    return s;
}

bool LongMessageBox(const DIALOG_BENCH_OPTIONS& options)
{
    CBoxClosingOwner owner;
    if (!owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr))
        return false;
    owner.SetActiveWindow();
    // A smoke run takes 500 characters whatever MB_CHARS says; otherwise the variable replaces the
    // default of 20,000.
    const size_t nChars = options.smoke ? 500 : (std::getenv("MB_CHARS") ? std::stoul(std::getenv("MB_CHARS")) : 20000);
    const std::wstring text = LongText(nChars);
    std::vector<double> samples, cpu;
    const int rounds = options.smoke ? 1 : 7;
    for (int i = 0; i < rounds; ++i) {
        owner.ms = -1;
        owner.png = (!options.pngPrefix.empty() && i == 0) ? options.pngPrefix + "long_message_box.png" : "";
        owner.start = std::chrono::steady_clock::now();
        owner.cpuStart = BenchThreadCpuMs();
        const int nResult = VIZOShowMessageBoxEx(owner.GetSafeHwnd(), text.c_str(), L"Message", MB_OK, 0, nullptr,
                                                 nullptr, nullptr);
        if (nResult != IDOK || owner.ms < 0) {
            owner.DestroyWindow();
            return false;
        }
        samples.push_back(owner.ms);
        cpu.push_back(owner.cpuMs);
    }
    owner.DestroyWindow();
    // The first box of the process also pays for fresh pixel memory.
    const double first = samples.front();
    // The first sample has to be read before this call, because BenchMedian sorts the vector and
    // would put the smallest in front.
    const double median = BenchMedian(samples), medianCpu = BenchMedian(cpu);
    std::printf("  message box of %zu characters, call to first frame: %.1f ms median of %d (target <= 50 ms: %s), "
                "processor %.1f ms, first of the process %.1f ms, load average %s\n",
                nChars, median, rounds, BenchVerdict(median <= 50.0), medianCpu, first, BenchLoadAverage().c_str());
    return true;
}

} // namespace

DIALOG_BENCH_ITEM("long message box", LongMessageBox)
