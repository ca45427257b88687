/*
 * Builds the text shown for a shell failure: baseText picks the message for the code and
 * shellErrorText adds the tail for the error kind. The line breaks are part of the texts.
 */
#include "nibbla/shell/shell_errors.h"

namespace nibbla {
namespace {

// Codes without a case, 0 among them, get the generic text, so the result is never null and
// shellErrorText can copy it unchecked.
const char* baseText(uint32_t code) {
  switch (code) {
  case kErrorNoDirect3D:
    return "Could not initialize Direct3D. You may\nwant to check that the latest version of\nDirectX is correctly "
           "installed on your\nsystem.  Also make sure that this program\nwas compiled with header files that "
           "match\nthe installed DirectX DLLs.";
  case kErrorNoCompatibleDevices: return "Could not find any compatible Direct3D\ndevices.";
  case kErrorNoWindowableDevice:
    return "This sample cannot run in a desktop\nwindow with the current display settings.\nPlease change your "
           "desktop settings to a\n16- or 32-bit display mode and re-run this\nsample.";
  case kErrorNoHardwareDevice: return "No hardware-accelerated Direct3D devices\nwere found.";
  case kErrorNoCompatibleHardware:
    return "This sample requires functionality that is\nnot available on your Direct3D hardware\naccelerator.";
  case kErrorHardwareCannotWindow:
    return "Your Direct3D hardware accelerator cannot\nrender into a window.\nPress F2 while the app is running to "
           "see a\nlist of available devices and modes.";
  case kErrorHardwareCannotWindowDesktop:
    return "Your Direct3D hardware accelerator cannot\nrender into a window with the current\ndesktop display "
           "settings.\nPress F2 while the app is running to see a\nlist of available devices and modes.";
  case kErrorHardwareLacksFunctionality:
    return "This sample requires functionality that is\nnot available on your Direct3D hardware\naccelerator with "
           "the current desktop display\nsettings.\nPress F2 while the app is running to see a\nlist of available "
           "devices and modes.";
  case kErrorNonZeroRefCount:
    return "A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up).";
  case kErrorMediaNotFound: return "Could not load required media.";
  case kErrorResetFailed: return "Could not reset the Direct3D device.";
  case kErrorOutOfMemory: return "Not enough memory.";
  case kErrorOutOfVideoMemory: return "Not enough video memory.";
  default: return "Generic application error. Enable\ndebug output for detailed information.";
  }
}

} // namespace

// The kind alone decides the tail; it is not checked against the code. Warning adds nothing, so
// its text is the base text as it stands.
std::string shellErrorText(uint32_t code, ErrorKind kind) {
  std::string text = baseText(code);
  if (kind == ErrorKind::MustExit) text += "\n\nThis sample will now exit.";
  if (kind == ErrorKind::SwitchedToReference)
    text += "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\nDirect3D "
            "feature set, but runs very slowly.";
  // The cut counts bytes and may fall inside a word. The longest base text here has about 230
  // characters and the longest tail about 130, so none of the present messages reaches the limit;
  // a much longer new text would lose the end of its tail.
  if (text.size() > 511) text.resize(511);
  return text;
}

} // namespace nibbla
