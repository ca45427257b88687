// Replaces the global operator new and delete of every test program that
// links this file; they only add a per-thread counter to malloc and free.
#include "tests/support/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool t_counting = false;
thread_local size_t t_count = 0;
} // namespace

void* operator new(size_t size) {
  if (t_counting) ++t_count;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
// The nothrow forms too: otherwise a sanitizer's own nothrow new (which
// Mesa's LLVM calls) would pair with the free() of our delete.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  if (t_counting) ++t_count;
  return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace test_support {

AllocationCount::AllocationCount() {
  t_counting = true;
  t_count = 0;
}
AllocationCount::~AllocationCount() { t_counting = false; }
size_t AllocationCount::count() const { return t_count; }

} // namespace test_support
