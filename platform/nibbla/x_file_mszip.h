#pragma once
// MSZIP compression of ".x" files: after the 16-byte header, a 32-bit size of
// the whole uncompressed file (header included), then blocks of a 16-bit
// uncompressed size, a 16-bit compressed size and that many bytes: "CK" and a
// raw deflate stream that may refer back into the previous block's output.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace nibbla_platform::xfile {

// Returns the uncompressed body (what follows the header). Throws XFileError naming `name`.
std::vector<std::byte> inflateMsZip(std::span<const std::byte> afterHeader, std::string_view name);

// The inverse: what follows the header of a compressed file, for `body`.
std::vector<std::byte> deflateMsZip(std::span<const std::byte> body);

} // namespace nibbla_platform::xfile
