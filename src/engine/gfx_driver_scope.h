#pragma once
// Mesa keeps a few small allocations (context set-up, shader compiles, draw-time variants) for the
// life of the process, in code the leak checker cannot unwind or name. Calls into the driver are made
// inside this scope so that those are not charged to us; nothing of ours is allocated inside it.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace eng {

struct DriverScope {
#if defined(__SANITIZE_ADDRESS__)
  DriverScope() { __lsan_disable(); }
  ~DriverScope() { __lsan_enable(); }
#else
  DriverScope() {}  // user-provided, so a scope object is not an unused variable
  ~DriverScope() {}
#endif
  DriverScope(const DriverScope&) = delete;
  DriverScope& operator=(const DriverScope&) = delete;
};

}  // namespace eng
