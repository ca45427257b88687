#pragma once
#include <cstdint>
#include <string>

namespace nibbla {

// The shell's failure codes.
inline constexpr uint32_t kErrorNoDirect3D = 0x82000001;
inline constexpr uint32_t kErrorNoCompatibleDevices = 0x82000003;
inline constexpr uint32_t kErrorNoWindowableDevice = 0x82000004;
inline constexpr uint32_t kErrorNoHardwareDevice = 0x82000005;
inline constexpr uint32_t kErrorNoCompatibleHardware = 0x82000006;
inline constexpr uint32_t kErrorHardwareCannotWindow = 0x82000007;
inline constexpr uint32_t kErrorHardwareCannotWindowDesktop = 0x82000008;
inline constexpr uint32_t kErrorHardwareLacksFunctionality = 0x82000009;
inline constexpr uint32_t kErrorNonZeroRefCount = 0x8200000A;
inline constexpr uint32_t kErrorMediaNotFound = 0x8200000B;
inline constexpr uint32_t kErrorResetFailed = 0x8200000C;
inline constexpr uint32_t kErrorOutOfMemory = 0x8007000E;
inline constexpr uint32_t kErrorOutOfVideoMemory = 0x8876017C;

// How an error is reported: a plain warning, one that ends the program, or
// the notice that the slow reference device is used instead.
enum class ErrorKind { Warning = 0, MustExit = 1, SwitchedToReference = 2 };

// The message text for `code` with the tail `kind` adds (at most 511 characters).
std::string shellErrorText(uint32_t code, ErrorKind kind);

} // namespace nibbla
