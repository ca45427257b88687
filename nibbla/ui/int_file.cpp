/*
 * Turns a widget description into lists of image names. readIntFile finds the file and loads its
 * bytes, and parseIntFile sorts the words into lists. The parser reports bad input by throwing;
 * the reader turns that, like a missing file, into a line on standard error and an empty optional.
 */
#include "nibbla/ui/int_file.h"

#include <fstream>
#include <iostream>
#include <stdexcept>

namespace nibbla {

IntDescription parseIntFile(std::string_view text, std::string_view name, int kind) {
  if (text.size() > kMaxIntFileBytes)
    throw std::runtime_error(std::string(name) + ": " + std::to_string(text.size()) +
                             " bytes, more than a widget description may hold");
  IntDescription description;
  // Points at the list that takes the next image word; null means the word goes to images alone.
  // With kind 2, the text "a onMouse b" gives images a and b, free a and mouse b.
  std::vector<std::string>* list = kind == 2 ? &description.free
                                   : kind == 1 ? &description.mouse
                                   : kind == 0 ? &description.click
                                               : nullptr;
  size_t at = 0;
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (at < text.size()) {
    while (at < text.size() && isSpace(text[at])) ++at;
    const size_t start = at;
    while (at < text.size() && !isSpace(text[at])) ++at;
    // Only trailing white space was left, so there is no further word.
    if (start == at) break;
    const std::string word(text.substr(start, at - start));
    if (word == "onFree") list = &description.free;
    else if (word == "onMouse") list = &description.mouse;
    else if (word == "onClick") list = &description.click;
    else {
      if (word.size() > kMaxIntWordLength)
        throw std::runtime_error(std::string(name) + ": image name \"" + word.substr(0, 20) + "...\" has " +
                                 std::to_string(word.size()) + " characters, at most " +
                                 std::to_string(kMaxIntWordLength) + " fit");
      description.images.push_back(word);
      if (list) list->push_back(word);
    }
  }
  return description;
}

std::optional<IntDescription> readIntFile(const MediaFolders& folders, const std::string& name, int kind) {
  const std::string shownName = "int/" + name;
  const auto path = findMediaFile(folders, "int", name);
  if (!path) {
    std::cerr << shownName << ": widget description not found\n";
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  // One byte above the limit: a larger file fills the buffer and fails the parser's size check
  // without being read whole.
  std::string text(kMaxIntFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  try {
    return parseIntFile(text, shownName, kind);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return std::nullopt;
  }
}

} // namespace nibbla
