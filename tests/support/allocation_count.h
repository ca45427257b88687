#pragma once
#include <cstddef>

namespace test_support {

// Counts the calls to operator new made by this thread while an
// AllocationCount is alive, so a test can pin down how often a loader
// reallocates (a structural check, where a timing would be flaky).
class AllocationCount {
public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  size_t count() const;
};

} // namespace test_support
