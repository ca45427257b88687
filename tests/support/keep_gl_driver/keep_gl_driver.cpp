// Preloaded into the sanitized test runs. At exit the GL vendor library
// unloads Mesa before LeakSanitizer looks: the few KB the driver still points
// to then look unreachable, and their stack frames belong to no module, so
// no suppression could name them without hiding leaks of ours too. Opened here
// with RTLD_NODELETE, Mesa stays mapped to the end: its globals are scanned
// and its allocations are reachable again, while our own leaks are reported
// as before. Processes without LeakSanitizer (the shell, cmake) are left as
// they are.
#include <dlfcn.h>

namespace {

// EGL for the offscreen tests, GLX for those on an X server, and the
// software driver both of them load.
constexpr const char* kMesaLibraries[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0", GAMES_MESA_DRIVER};

__attribute__((constructor)) void keepMesaLoaded() {
  if (!dlsym(RTLD_DEFAULT, "__lsan_do_leak_check")) return;
  for (const char* library : kMesaLibraries) {
    dlopen(library, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE); // a missing one is no error
  }
}

} // namespace
