// Feeds arbitrary text to the Custom.AI reader: it must read personalities
// 2..5 whole or throw, leaving the record as it was.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "vorla/rules/computer_player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto state = std::make_unique<vorla::GameState>();
  try {
    vorla::ParseComputerPlayers(*state, std::string_view(reinterpret_cast<const char*>(data), size),
                                "fuzz/Custom.AI");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
