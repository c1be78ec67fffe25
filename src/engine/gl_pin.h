#pragma once

namespace eng {

// Keeps the GL driver libraries that the context loaded in memory until the process ends.
// SDL unloads the GL library at shut-down, which would also drop the driver; the driver's own
// small one-time allocations would then be reported by leak checkers against an unknown module,
// where no suppression can name them. Call once, after a context has been created.
void pin_gl_driver_libraries();

}  // namespace eng
