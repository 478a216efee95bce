#pragma once
// Counts heap allocations of the whole program. Include from exactly one source file of a
// benchmark program (it replaces the global operator new, the nothrow and aligned forms too,
// so that no library allocation escapes the count or meets a foreign free).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#include <unistd.h>
#define HD_ALLOC_STACKS 1
#endif

namespace hdbench {
inline std::atomic<long long> g_allocations{0};
inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

// Where allocations come from: while armed, each allocation writes its call stack to stderr
// (binary(+offset) lines, then "^"; `addr2line -Cfpe BINARY OFFSET` names them).
inline std::atomic<bool> g_stackArmed{false};
inline void PrintAllocationStacks() {
#ifdef HD_ALLOC_STACKS
  // The first backtrace() loads its unwinder, which allocates: done here, not in the hook.
  static const bool warm = [] {
    void* f[2];
    return backtrace(f, 2) >= 0;
  }();
  (void)warm;
  g_stackArmed.store(true, std::memory_order_relaxed);
#endif
}
inline void StopAllocationStacks() { g_stackArmed.store(false, std::memory_order_relaxed); }
inline void CountAllocation() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
#ifdef HD_ALLOC_STACKS
  if (g_stackArmed.load(std::memory_order_relaxed)) {
    void* frames[40];
    const int n = backtrace(frames, 40);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    (void)!write(STDERR_FILENO, "^\n", 2);
  }
#endif
}
}  // namespace hdbench

// GCC flags std::free of memory from a (replaced) operator new once both are inlined together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  hdbench::CountAllocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  hdbench::CountAllocation();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(std::size_t n, std::align_val_t a) {
  hdbench::CountAllocation();
  std::size_t al = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
