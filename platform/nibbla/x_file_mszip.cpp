/*
 * Converts between a plain body and a chain of "CK" blocks, each a separate raw deflate stream
 * primed with up to 32768 bytes of the plain data before it. Both directions pick the dictionary
 * by the same rule, so blocks must be handled in order. The declared total counts the 16-byte
 * header, which neither function sees, hence the adding and subtracting of kHeaderSize.
 */
#include "platform/nibbla/x_file_mszip.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <zlib.h>

#include "platform/nibbla/x_file.h"

namespace nibbla_platform::xfile {
namespace {

constexpr size_t kHeaderSize = 16;
// Deflate distances reach back at most 32768 bytes, so a longer dictionary would gain nothing.
constexpr size_t kWindow = 32768;
// Small enough that both sizes fit their 16-bit fields, even when the data does not compress and
// the block grows slightly.
constexpr size_t kBlockSize = 32768;

// Walks from the highest byte down, so bytes 34 12 (hex) give 0x1234. The caller checks that
// `width` bytes exist at `pos`.
uint32_t readLe(std::span<const std::byte> bytes, size_t pos, int width) {
  uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = v << 8 | std::to_integer<uint32_t>(bytes[pos + i]);
  return v;
}

void writeLe(std::vector<std::byte>& out, uint32_t v, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::byte>(v >> (8 * i) & 0xFF));
}

// The last stretch of output a block may refer back into.
std::span<const std::byte> dictionaryOf(const std::vector<std::byte>& out) {
  // The result is a view into `out`, valid only until `out` next grows.
  const size_t n = std::min(out.size(), kWindow);
  return {out.data() + out.size() - n, n};
}

// Ties the zlib state to a scope, so it is released when a block throws as well. Copying is
// deleted because two owners would end the same state twice.
class ZStream {
public:
  explicit ZStream(bool inflating) : m_inflating(inflating) {
    // Negative window bits select raw deflate, with no zlib header or checksum around the data.
    const int rc = inflating ? inflateInit2(&stream, -MAX_WBITS)
                             : deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK) throw std::runtime_error("zlib could not start");
  }
  ~ZStream() { m_inflating ? inflateEnd(&stream) : deflateEnd(&stream); }
  ZStream(const ZStream&) = delete;
  ZStream& operator=(const ZStream&) = delete;
  z_stream stream{};

private:
  bool m_inflating;
};

// zlib's input pointers are not const, so constness is cast away for buffers it only reads as well
// as for output.
Bytef* bytef(const std::byte* p) { return reinterpret_cast<Bytef*>(const_cast<std::byte*>(p)); }

} // namespace

std::vector<std::byte> inflateMsZip(std::span<const std::byte> in, std::string_view name) {
  const std::string file(name);
  if (in.size() < 4) throw XFileError(file + ": compressed file ends before its size field");
  const uint32_t total = readLe(in, 0, 4);
  // A smaller total would wrap around in the unsigned subtraction below.
  if (total < kHeaderSize) throw XFileError(file + ": compressed file declares a size of " + std::to_string(total));
  const size_t expected = total - kHeaderSize;
  std::vector<std::byte> out;
  size_t pos = 4;
  for (int block = 0; pos < in.size(); ++block) {
    const std::string where = file + ": compressed block " + std::to_string(block);
    if (in.size() - pos < 4) throw XFileError(where + " ends inside its sizes");
    const uint32_t plainSize = readLe(in, pos, 2);
    const uint32_t packedSize = readLe(in, pos + 2, 2);
    pos += 4;
    // The packed size includes the two signature bytes, so anything under 2 would underflow
    // `packedSize - 2`.
    if (packedSize < 2 || packedSize > in.size() - pos)
      throw XFileError(where + " declares " + std::to_string(packedSize) + " bytes but " +
                       std::to_string(in.size() - pos) + " remain");
    if (in[pos] != std::byte{'C'} || in[pos + 1] != std::byte{'K'})
      throw XFileError(where + " lacks its \"CK\" signature");
    // Checked before the buffer grows, so the output never exceeds the declared size.
    if (out.size() + plainSize > expected)
      throw XFileError(where + " grows the file beyond its declared " + std::to_string(total) + " bytes");

    ZStream z(true);
    const auto dictionary = dictionaryOf(out);
    if (!dictionary.empty() &&
        inflateSetDictionary(&z.stream, bytef(dictionary.data()), static_cast<uInt>(dictionary.size())) != Z_OK)
      throw XFileError(where + " cannot take the previous block as dictionary");
    const size_t start = out.size();
    // Growing may move the buffer, so this comes after zlib has taken the dictionary from it.
    out.resize(start + plainSize);
    z.stream.next_in = bytef(in.data() + pos + 2);
    z.stream.avail_in = packedSize - 2;
    z.stream.next_out = bytef(out.data() + start);
    z.stream.avail_out = plainSize;
    // The whole block is at hand, so one call must finish it. The stream has to end and also fill
    // the plain size exactly; a shorter result leaves avail_out above 0.
    const int rc = inflate(&z.stream, Z_FINISH);
    if (rc != Z_STREAM_END || z.stream.avail_out != 0)
      throw XFileError(where + " does not inflate to its " + std::to_string(plainSize) + " bytes");
    pos += packedSize;
  }
  // Excess was rejected block by block, so this catches files whose blocks stop early.
  if (out.size() != expected)
    throw XFileError(file + ": compressed data holds " + std::to_string(out.size() + kHeaderSize) +
                     " bytes but the file declares " + std::to_string(total));
  return out;
}

std::vector<std::byte> deflateMsZip(std::span<const std::byte> body) {
  std::vector<std::byte> out;
  // The stored size includes the header: a body of 100 bytes writes 116.
  writeLe(out, static_cast<uint32_t>(body.size() + kHeaderSize), 4);
  // Plain bytes of the finished blocks, the same history the inflating side has when it reaches
  // the next block.
  std::vector<std::byte> done;
  // An empty body produces no blocks, just the size field with 16, which inflateMsZip accepts and
  // turns back into an empty body.
  for (size_t pos = 0; pos < body.size(); pos += kBlockSize) {
    const size_t plainSize = std::min(kBlockSize, body.size() - pos);
    ZStream z(false);
    const auto dictionary = dictionaryOf(done);
    if (!dictionary.empty()) deflateSetDictionary(&z.stream, bytef(dictionary.data()), static_cast<uInt>(dictionary.size()));
    // Room for the worst case plus "CK", which lets a single deflate call finish the block.
    std::vector<std::byte> packed(deflateBound(&z.stream, plainSize) + 2);
    packed[0] = std::byte{'C'};
    packed[1] = std::byte{'K'};
    z.stream.next_in = bytef(body.data() + pos);
    z.stream.avail_in = static_cast<uInt>(plainSize);
    z.stream.next_out = bytef(packed.data() + 2);
    z.stream.avail_out = static_cast<uInt>(packed.size() - 2);
    if (deflate(&z.stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate did not finish a block");
    // total_out counts the deflate bytes alone, so the signature is added back.
    packed.resize(2 + z.stream.total_out);
    writeLe(out, static_cast<uint32_t>(plainSize), 2);
    writeLe(out, static_cast<uint32_t>(packed.size()), 2);
    out.insert(out.end(), packed.begin(), packed.end());
    done.insert(done.end(), body.begin() + static_cast<long>(pos), body.begin() + static_cast<long>(pos + plainSize));
  }
  return out;
}

} // namespace nibbla_platform::xfile
