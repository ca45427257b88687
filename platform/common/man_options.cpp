#include "platform/common/man_options.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace platform {
namespace {

// Text in roff: a backslash is written \e, a minus \- (so flags copy as
// typed), and a line must not start with a control character.
std::string roffText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// "-h,--help" as "\fB\-h\fR, \fB\-\-help\fR"; a positional name in italics.
std::string roffNames(const std::string& names, bool positional) {
  std::string out;
  size_t start = 0;
  while (start <= names.size()) {
    size_t comma = names.find(',', start);
    if (comma == std::string::npos) comma = names.size();
    if (!out.empty()) out += ", ";
    out += (positional ? "\\fI" : "\\fB") + roffText(names.substr(start, comma - start)) + "\\fR";
    start = comma + 1;
  }
  return out;
}

} // namespace

std::string manPageOptions(const CLI::App& app) {
  // The help text's own formatter gives each option's name, argument and
  // description, so the page reads exactly as --help does.
  const CLI::Formatter formatter;
  std::string out;
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_group().empty()) continue; // hidden from --help, so from the manual too
    const bool positional = !option->nonpositional();
    std::string argument = formatter.make_option_opts(option);
    if (!argument.empty() && argument.front() == ' ') argument.erase(0, 1);
    out += ".TP\n" + roffNames(formatter.make_option_name(option, positional), positional);
    if (!argument.empty()) out += " \\fI" + roffText(argument) + "\\fR";
    out += "\n" + roffText(formatter.make_option_desc(option)) + "\n";
  }
  return out;
}

void addManOptionsFlag(CLI::App& app) {
  app.add_flag_callback(
         "--man-options",
         [&app] {
           std::cout << manPageOptions(app);
           throw CLI::Success();
         },
         "Print the options as roff for the manual page")
      ->group("");
}

} // namespace platform
