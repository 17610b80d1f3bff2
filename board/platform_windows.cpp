// The clock and the table memory on Windows.
#ifdef _WIN32
#include <windows.h>

#include "board/platform.h"

namespace {

// Large pages need the "Lock pages in memory" right, which an account has
// only when an administrator gave it (secpol.msc, User Rights Assignment).
// The process holds it disabled: enable it once, and use large pages only
// if that worked.
bool large_pages_granted() {
    static const bool granted = [] {
        HANDLE token;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return false;
        TOKEN_PRIVILEGES wanted{};
        wanted.PrivilegeCount = 1;
        wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        bool ok = LookupPrivilegeValueA(nullptr, "SeLockMemoryPrivilege", &wanted.Privileges[0].Luid) &&
                  AdjustTokenPrivileges(token, FALSE, &wanted, 0, nullptr, nullptr) &&
                  GetLastError() == ERROR_SUCCESS;   // not ERROR_NOT_ALL_ASSIGNED
        CloseHandle(token);
        return ok;
    }();
    return granted;
}

}   // namespace

// The performance counter: steady, finer than a millisecond, and not moved
// by changes of the system's time.
uint64_t platform_clock_ms() {
    static const int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const int64_t ticks = now.QuadPart;
    return static_cast<uint64_t>(ticks / frequency * 1000 + ticks % frequency * 1000 / frequency);
}

// Large pages come resident and zeroed; ordinary pages come zeroed too.
// Either way the memory starts on a 64 KiB boundary at least.
void* map_table(size_t bytes) {
    const size_t large_page = GetLargePageMinimum();
    if (large_page != 0 && large_pages_granted()) {
        const size_t length = (bytes + large_page - 1) / large_page * large_page;
        void* table = VirtualAlloc(nullptr, length, MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES, PAGE_READWRITE);
        if (table) return table;
    }
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void unmap_table(void* table, size_t) { VirtualFree(table, 0, MEM_RELEASE); }

#endif   // _WIN32
