#pragma once
#include <string>

#include "nibbla/ui/held_keys.h"

namespace nibbla {

// The characters an edit box types for the keys held now, in table order
// (digits, letters, Space, the pad's * + - /, then the punctuation keys),
// with Shift giving the upper character of each key.
std::string typedCharacters(const HeldKeys& keys);

} // namespace nibbla
