// The clock and the table memory on Linux and the other POSIX systems.
#ifndef _WIN32
#include <sys/mman.h>
#include <sys/time.h>

#include "board/platform.h"

namespace {

constexpr size_t HUGE_PAGE = size_t{2} << 20;

constexpr size_t whole_huge_pages(size_t bytes) { return (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE; }

}   // namespace

uint64_t platform_clock_ms() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<uint64_t>(tv.tv_sec) * 1000u + static_cast<uint64_t>(tv.tv_usec) / 1000u;
}

#ifdef __EMSCRIPTEN__
// WebAssembly's memory has no pages to map (and its mmap cannot unmap a
// part of a mapping): there the tables come from the heap.
void* map_table(size_t) { return nullptr; }
#else
// A mapping that starts on a huge-page boundary, with the kernel asked to
// back it by huge pages (transparent huge pages, where the kernel has them).
void* map_table(size_t bytes) {
    const size_t length = whole_huge_pages(bytes);
    void* raw = mmap(nullptr, length + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    if (aligned > start) munmap(raw, aligned - start);
    const uintptr_t tail = aligned + length;
    const uintptr_t end = start + length + HUGE_PAGE;
    if (end > tail) munmap(reinterpret_cast<void*>(tail), end - tail);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}
#endif

void unmap_table(void* table, size_t bytes) { munmap(table, whole_huge_pages(bytes)); }

#endif   // !_WIN32
