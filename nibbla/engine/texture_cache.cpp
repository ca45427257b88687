/*
 * Keeps textures in two parallel lists, names and pointers, where the same index in both is a
 * slot. load and add append to both together, and find scans the names and then reads the pointer.
 * TextureCaches groups four such caches with their own folders and capacities. The remaining
 * functions build frame file names and feed the preload list through load.
 */
#include "nibbla/engine/texture_cache.h"

#include <iostream>

namespace nibbla {

TextureCache::TextureCache(size_t capacity, std::filesystem::path folder, MediaFolders folders)
    : m_capacity(capacity), m_folder(std::move(folder)), m_media(std::move(folders)) {}

void TextureCache::load(const std::string& name, const nibbla_platform::Device& device) {
  // slotOf answers count() for an absent name, so any other result means it is listed already. A
  // picture that failed also stays listed and is not tried again until releaseAll. Returning here
  // leaves m_lastError as it was.
  if (slotOf(name) != count() || count() >= m_capacity || name.size() > kMaxNameLength) return;
  m_lastError.clear();
  m_names.push_back(name);
  // A null device (--no-draw) reads no pictures: the slot is kept, empty.
  m_textures.push_back(device.drawing() ? loadTextureFromMedia(device, m_media, m_folder, name, m_lastError) : nullptr);
  // The game goes on with an untextured slot, but the player (or modder)
  // learns which picture is missing or damaged.
  if (!m_lastError.empty()) std::cerr << "picture not loaded: " << m_lastError << "\n";
}

// Takes ownership in either case: a texture that is refused is destroyed with the parameter.
void TextureCache::add(const std::string& name, std::unique_ptr<nibbla_platform::Texture> texture) {
  if (slotOf(name) != count() || count() >= m_capacity || name.size() > kMaxNameLength) return;
  m_names.push_back(name);
  m_textures.push_back(std::move(texture));
}

size_t TextureCache::slotOf(std::string_view name) const {
  for (size_t i = 0; i < m_names.size(); ++i)
    if (m_names[i] == name) return i;
  return m_names.size();
}

// The bounds check is what lets find pass on count() for an unknown name and get null.
const nibbla_platform::Texture* TextureCache::texture(size_t slot) const {
  return slot < m_textures.size() ? m_textures[slot].get() : nullptr;
}

// Destroys the textures, so pointers obtained from texture or find must not be used afterwards.
void TextureCache::releaseAll() {
  m_names.clear();
  m_textures.clear();
}

TextureCaches::TextureCaches(const MediaFolders& folders)
    : effects(500, "textures", folders), models(100, "model", folders), widgets(50, "int", folders),
      pictures(100, "textures", folders) {}

// Affects later loads only; textures already listed are not read again.
void TextureCaches::setMediaFolders(const MediaFolders& folders) {
  for (TextureCache* cache : {&effects, &models, &widgets, &pictures}) cache->setMediaFolders(folders);
}

void TextureCaches::releaseAll() {
  for (TextureCache* cache : {&effects, &models, &widgets, &pictures}) cache->releaseAll();
}

// The index is ignored below two frames: "fire" with "jpg" gives fire.jpg for one frame, and
// fire2.jpg for index 2 of four. Numbers are not padded.
std::string animatedFrameName(const std::string& base, const std::string& extension, int frameCount, int index) {
  if (frameCount < 2) return base + "." + extension;
  return base + std::to_string(index) + "." + extension;
}

// A count of zero or less still yields one name.
std::vector<std::string> animatedFrameNames(const std::string& base, const std::string& extension, int frameCount) {
  std::vector<std::string> names;
  const int files = frameCount < 2 ? 1 : frameCount;
  for (int i = 0; i < files; ++i) names.push_back(animatedFrameName(base, extension, frameCount, i));
  return names;
}

const std::vector<std::string>& preloadFrameNames() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<std::string> names = [] {
    struct Sequence {
      const char* base;
      int first, count;
    };
    // Each row gives count names starting at first: "fx1_" yields fx1_0.jpg to fx1_8.jpg. Unlike
    // animatedFrameName, a row with one frame still gets its number.
    const Sequence sequences[] = {{"nm1", 0, 10},    {"p1", 0, 10},  {"smoka", 0, 13}, {"blow001", 0, 1},
                                  {"born_effect", 0, 4}, {"fx1_", 0, 9}, {"e1_a", 0, 8},   {"ea", 0, 10},
                                  {"me_", 0, 16}};
    std::vector<std::string> list;
    for (const Sequence& s : sequences)
      for (int i = s.first; i < s.first + s.count; ++i) list.push_back(s.base + std::to_string(i) + ".jpg");
    return list;
  }();
  return names;
}

void preloadFrames(TextureCache& effects, const nibbla_platform::Device& device) {
  for (const std::string& name : preloadFrameNames()) effects.load(name, device);
}

} // namespace nibbla
