#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nibbla_platform {

// Vertices kept in system memory for the device to draw from. Locking hands
// out the bytes for writing; GL reads them from client memory at draw time.
class VertexBuffer {
public:
  VertexBuffer(size_t bytes, uint32_t fvf) : m_bytes(bytes), m_fvf(fvf) {}
  std::span<std::byte> lock() { return m_bytes; }
  void unlock() {}
  std::span<const std::byte> bytes() const { return m_bytes; }
  size_t size() const { return m_bytes.size(); }
  uint32_t fvf() const { return m_fvf; }

private:
  std::vector<std::byte> m_bytes;
  uint32_t m_fvf;
};

// 16- or 32-bit vertex indices in system memory.
class IndexBuffer {
public:
  enum class Kind { Index16, Index32 };
  IndexBuffer(size_t count, Kind kind) : m_bytes(count * (kind == Kind::Index16 ? 2 : 4)), m_kind(kind) {}
  std::span<std::byte> lock() { return m_bytes; }
  void unlock() {}
  std::span<const std::byte> bytes() const { return m_bytes; }
  Kind kind() const { return m_kind; }
  size_t count() const { return m_bytes.size() / (m_kind == Kind::Index16 ? 2 : 4); }

private:
  std::vector<std::byte> m_bytes;
  Kind m_kind;
};

} // namespace nibbla_platform
