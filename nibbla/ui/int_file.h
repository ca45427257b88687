#pragma once
// Widget description files (".int" in the "int" folder): words separated by
// white space. "onFree", "onMouse" and "onClick" choose the image list the
// following words go to (pointer elsewhere, over the widget, clicking);
// every other word names one animation frame image.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nibbla/engine/media_files.h"

namespace nibbla {

struct IntDescription {
  std::vector<std::string> images; // every image word in file order (all are loaded)
  std::vector<std::string> free, mouse, click;
};

// Image names longer than this do not fit the widget's name field.
constexpr size_t kMaxIntWordLength = 49;
// Far above any real description; a larger file is not one.
constexpr size_t kMaxIntFileBytes = 16 * 1024;

// Parses a description. Words before the first keyword go to the list the
// widget's kind selects (2 free, 1 mouse, 0 click, any other kind none).
// Throws std::runtime_error naming `name` for an over-long word or file.
IntDescription parseIntFile(std::string_view text, std::string_view name, int kind);

// Reads int/<name> from the data folder (or the media folder) and parses
// it; nothing (and one line on standard error naming the file) when it is
// missing or damaged.
std::optional<IntDescription> readIntFile(const MediaFolders& folders, const std::string& name, int kind);

} // namespace nibbla
