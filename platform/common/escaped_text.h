#pragma once
#include <string>
#include <string_view>

namespace platform {

// Text taken from a data file, made safe to quote in a message: control
// characters become \n, \r, \t or \xNN and a backslash becomes \\, so a
// damaged file can neither break a message's line nor send terminal codes.
std::string escapedText(std::string_view text);

} // namespace platform
