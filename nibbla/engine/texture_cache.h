#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "nibbla/engine/media_files.h"
#include "platform/nibbla/device.h"

namespace nibbla {

// Textures loaded once each and found again by file name. A name's position
// in the list is its slot; a file that cannot be read still takes a slot,
// which holds no texture, so whatever uses it draws untextured. Names are
// never removed singly; releaseAll empties the cache.
class TextureCache {
public:
  // Names longer than this are refused (the game's own names are short).
  static constexpr size_t kMaxNameLength = 51;

  TextureCache(size_t capacity, std::filesystem::path folder, MediaFolders folders = {});

  // Loads `name` from the cache's folder unless listed already. Beyond the
  // capacity nothing is loaded and the name is not listed.
  void load(const std::string& name, const nibbla_platform::Device& device);
  // Lists a texture made elsewhere (from a model file, say) under `name`,
  // with the same rules as load.
  void add(const std::string& name, std::unique_ptr<nibbla_platform::Texture> texture);
  // Position of the name in the list (exact, case-sensitive match), or
  // count() when absent.
  size_t slotOf(std::string_view name) const;
  // The texture in `slot`; null for an empty slot or one past the last.
  const nibbla_platform::Texture* texture(size_t slot) const;
  const nibbla_platform::Texture* find(std::string_view name) const { return texture(slotOf(name)); }
  void releaseAll();

  size_t count() const { return m_names.size(); }
  size_t capacity() const { return m_capacity; }
  const std::filesystem::path& folder() const { return m_folder; }
  void setMediaFolders(MediaFolders folders) { m_media = std::move(folders); }
  // Why the last failed load failed (empty when it succeeded).
  const std::string& lastError() const { return m_lastError; }

private:
  size_t m_capacity;
  std::filesystem::path m_folder;
  MediaFolders m_media;
  std::vector<std::string> m_names;
  std::vector<std::unique_ptr<nibbla_platform::Texture>> m_textures;
  std::string m_lastError;
};

// The game's four caches, by kind of user.
struct TextureCaches {
  explicit TextureCaches(const MediaFolders& folders = {});
  TextureCache effects;  // effect sprites and their frames, the frame preload list, scrolling panels
  TextureCache models;   // skins of models
  TextureCache widgets;  // widget state images
  TextureCache pictures; // screen pictures
  void setMediaFolders(const MediaFolders& folders);
  void releaseAll();
};

// File name of frame `index` of an animated sequence: with fewer than two
// frames the one file is base.extension, otherwise base<index>.extension.
std::string animatedFrameName(const std::string& base, const std::string& extension, int frameCount, int index);
std::vector<std::string> animatedFrameNames(const std::string& base, const std::string& extension, int frameCount);

// The 81 effect frames loaded ahead of play, in load order.
const std::vector<std::string>& preloadFrameNames();
// Loads them into the effect textures.
void preloadFrames(TextureCache& effects, const nibbla_platform::Device& device);

} // namespace nibbla
