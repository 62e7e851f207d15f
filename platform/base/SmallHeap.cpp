#include "SmallHeap.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define LUMBR_SMALL_HEAP_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMBR_SMALL_HEAP_OFF 1
#endif
#endif

namespace {

constexpr size_t kGranule = 8;
constexpr size_t kClasses = kSmallHeapMax / kGranule;
constexpr size_t kHugePage = size_t{2} << 20;
// Each block is a whole number of huge pages; the first one mapped stays
// small so a process that never fills a grid does not hold 32 MB.
constexpr size_t kFirstBlock = kHugePage;
constexpr size_t kMaxBlock = size_t{32} << 20;

struct FreeNode {
    FreeNode* pNext;
};

struct Block {
    unsigned char* p = nullptr;
    size_t cb = 0;
};

// One per thread, so allocating takes no lock. An object freed by another
// thread than the one that made it joins the freeing thread's lists: the
// memory is only ever reused by size. A thread that ends hands its heap to
// the next thread that starts.
struct Heap {
    FreeNode* free[kClasses] = {};
    unsigned char* pNext = nullptr;
    unsigned char* pEnd = nullptr;
    // The block after the current one, being faulted in by helper threads
    // while this one is used.
    Block next;
    size_t cbNextBlock = kFirstBlock;
};

struct Spares {
    std::mutex lock;
    std::vector<Heap*> heaps;
    // For what a thread frees or makes after its heap went back.
    Heap late;
};

Spares& TheSpares()
{
    // Never destroyed: objects may be freed by other static destructors.
    static Spares* p = new Spares;
    return *p;
}

thread_local Heap* t_pHeap = nullptr;
thread_local bool t_bEnded = false;

struct HeapReturner {
    bool bArmed = false;
    ~HeapReturner()
    {
        if (t_pHeap) {
            Spares& s = TheSpares();
            std::lock_guard<std::mutex> guard(s.lock);
            s.heaps.push_back(t_pHeap);
        }
        t_pHeap = nullptr;
        t_bEnded = true;
    }
};
thread_local HeapReturner t_returner;

// The heap helpers go unused where the small heap is off (sanitizer builds).
[[gnu::noinline, maybe_unused]] Heap* AdoptHeap()
{
    Spares& s = TheSpares();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (!s.heaps.empty()) {
            t_pHeap = s.heaps.back();
            s.heaps.pop_back();
        }
    }
    if (!t_pHeap)
        t_pHeap = new Heap;
    t_returner.bArmed = true;
    return t_pHeap;
}

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// Fresh memory costs most in the kernel's fault path (zeroing, and in a
// virtual machine the host's own faults); helper threads take that from
// the thread that fills, a few huge pages each. Failure is harmless: the
// pages are then faulted in on first use.
void PrefaultAsync(Block b)
{
    constexpr size_t kPiece = size_t{8} << 20;
    for (size_t off = 0; off < b.cb; off += kPiece) {
        const size_t cb = std::min(kPiece, b.cb - off);
        try {
            std::thread([p = b.p + off, cb] { ::madvise(p, cb, MADV_POPULATE_WRITE); }).detach();
        } catch (...) {
            return;
        }
    }
}

// A fresh block aligned to a huge page, so the kernel can back it with them.
Block MapBlock(size_t cb)
{
    void* p = ::mmap(nullptr, cb + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return Block{};
    auto* pRaw = static_cast<unsigned char*>(p);
    auto* pAligned = reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(pRaw) + kHugePage - 1) & ~(kHugePage - 1));
    // Give back the unaligned head and tail.
    if (pAligned > pRaw)
        ::munmap(pRaw, static_cast<size_t>(pAligned - pRaw));
    const size_t cbTail = static_cast<size_t>(pRaw + cb + kHugePage - (pAligned + cb));
    if (cbTail)
        ::munmap(pAligned + cb, cbTail);
    ::madvise(pAligned, cb, MADV_HUGEPAGE);
    return Block{pAligned, cb};
}

// Moves to the block made ready before, and starts readying the one after
// it: a heap that grows keeps one block ahead of its use.
bool NewBlock(Heap& h)
{
    Block b = h.next;
    h.next = Block{};
    if (!b.p) {
        b = MapBlock(h.cbNextBlock);
        if (!b.p)
            return false;
    }
    h.pNext = b.p;
    h.pEnd = b.p + b.cb;
    if (h.cbNextBlock < kMaxBlock)
        h.cbNextBlock *= 2;
    // The first block stays lazy, so a process that never fills a grid
    // never readies one.
    if (b.cb > kFirstBlock || h.cbNextBlock > kFirstBlock * 2) {
        h.next = MapBlock(h.cbNextBlock);
        if (h.next.p)
            PrefaultAsync(h.next);
    }
    return true;
}

} // namespace

namespace {

[[maybe_unused]] void* AllocFrom(Heap& h, size_t nClass)
{
    if (FreeNode* pNode = h.free[nClass]) {
        h.free[nClass] = pNode->pNext;
        return pNode;
    }
    const size_t cbRounded = (nClass + 1) * kGranule;
    // The rest of a block too short for this size is left unused (at most
    // kSmallHeapMax bytes per block).
    if (static_cast<size_t>(h.pEnd - h.pNext) < cbRounded && !NewBlock(h))
        throw std::bad_alloc();
    void* p = h.pNext;
    h.pNext += cbRounded;
    return p;
}

[[maybe_unused]] void FreeTo(Heap& h, void* p, size_t nClass)
{
    auto* pNode = static_cast<FreeNode*>(p);
    pNode->pNext = h.free[nClass];
    h.free[nClass] = pNode;
}

} // namespace

void* SmallHeapAlloc(size_t cb)
{
#ifndef LUMBR_SMALL_HEAP_OFF
    if (cb - 1 < kSmallHeapMax) {
        const size_t nClass = (cb - 1) / kGranule;
        if (Heap* h = t_pHeap)
            return AllocFrom(*h, nClass);
        if (!t_bEnded)
            return AllocFrom(*AdoptHeap(), nClass);
        Spares& s = TheSpares();
        std::lock_guard<std::mutex> guard(s.lock);
        return AllocFrom(s.late, nClass);
    }
#endif
    if (void* p = std::malloc(cb ? cb : 1))
        return p;
    throw std::bad_alloc();
}

void SmallHeapFree(void* p, size_t cb) noexcept
{
    if (!p)
        return;
#ifndef LUMBR_SMALL_HEAP_OFF
    if (cb - 1 < kSmallHeapMax) {
        const size_t nClass = (cb - 1) / kGranule;
        if (Heap* h = t_pHeap)
            return FreeTo(*h, p, nClass);
        if (!t_bEnded) {
            try {
                return FreeTo(*AdoptHeap(), p, nClass);
            } catch (...) {
            }
        }
        Spares& s = TheSpares();
        std::lock_guard<std::mutex> guard(s.lock);
        FreeTo(s.late, p, nClass);
        return;
    }
#endif
    std::free(p);
}

void AdviseHugePages(void* p, size_t cb) noexcept
{
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + cb) & ~(kHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

bool SmallHeapReusesObjects() noexcept
{
#ifdef LUMBR_SMALL_HEAP_OFF
    return false;
#else
    return true;
#endif
}

#undef LUMBR_SMALL_HEAP_OFF
