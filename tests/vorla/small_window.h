#pragma once
// Headless, drawn into a window a tenth of the picture's width: for program
// tests that check what drawing does to the game, not what it shows. Every
// frame still makes all its drawing calls; only filling the pixels is spared.
namespace vorla_test {

constexpr const char* kSmallWindow = "--headless --window-size 80x60";

} // namespace vorla_test
