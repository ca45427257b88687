/*
 * Declares the shared options on a CLI11 app and runs the parse, turning each way it can end into
 * an exit code or permission to go on. addCommonOptions must run first and binds the options to
 * fields of the caller's struct, so that struct has to outlive the parse.
 */
#include "platform/common/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/common/man_options.h"

namespace platform {

void addCommonOptions(CLI::App& app, CommonOptions& o) {
  app.add_flag("--windowed", o.windowed, "Run in a window instead of desktop full screen");
  app.add_flag("--headless", o.headless,
               "Offscreen rendering and a virtual clock; runs as fast as it can (no display needed)");
  app.add_flag("--no-draw", o.noDraw,
               "Null display: nothing is drawn and no pictures are read (fast simulation)");
  app.add_flag("--autoplay", o.autoplay, "Let the computer play");
  app.add_option("--seed", o.seed, "Seed of the random generator (default: from the clock)")->type_name("N");
  app.add_option("--data", o.dataDir, "Folder of the game's data files")->type_name("DIR");
  app.add_option("--record", o.recordFile, "Record the input of this run to FILE")->type_name("FILE");
  app.add_option("--replay", o.replayFile, "Play back input recorded with --record")
      ->check(CLI::ExistingFile)
      ->option_text("FILE");
  // Zero is accepted; the unlimited default of -1 can only be had by leaving the option out.
  app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber)->option_text("N");
  app.add_option("--screenshot", o.screenshotFile, "Write the last frame to FILE as PNG")->type_name("FILE");
  app.add_option_function<std::vector<std::string>>(
         "--screenshot-every",
         [&o](const std::vector<std::string>& v) {
           // Text that is no number, or one too large for int, leaves k at 0 and so meets the same
           // error as a count below 1.
           int k = 0;
           try {
             k = std::stoi(v.at(0));
           } catch (const std::exception&) {
           }
           // This is a ParseError, so parseCommandLine reports it with the usage text and returns
           // 2.
           if (k < 1) throw CLI::ValidationError("--screenshot-every", "K must be a whole number of at least 1");
           o.screenshotEvery = k;
           // Index 1 exists because expected(2) below demands both values.
           o.screenshotDir = v.at(1);
         },
         "Write every K-th frame as PNG into DIR")
      ->expected(2)
      ->type_name("K DIR")
      ->option_text("K DIR");
  app.add_option("--dump-state", o.dumpStateFile, "Write the final game state to FILE as JSON")->type_name("FILE");
  app.add_option("--memory-every", o.memoryEvery,
                 "Print the peak resident memory every K frames to stderr (to hunt leaks)")
      ->check(CLI::PositiveNumber)
      ->option_text("K");
  addManOptionsFlag(app);
}

std::optional<int> parseCommandLine(CLI::App& app, CommonOptions& options, int argc, char** argv) {
  try {
    // The catch order matters: the help and version exceptions derive from Success, and Success
    // from ParseError, so the general handlers must come last.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << app.version() << "\n";
    return 0;
  } catch (const CLI::Success&) {
    return 0; // a flag that did its work while parsing (--man-options)
  } catch (const CLI::ParseError& e) {
    std::cerr << app.get_name() << ": " << e.what() << "\n\n" << app.help();
    return 2;
  }
  // Both names must be given, since two unused options are equal empty strings.
  if (options.replayFile.size() && options.recordFile.size() && options.replayFile == options.recordFile) {
    std::cerr << app.get_name() << ": --record and --replay name the same file\n";
    return 2;
  }
  return std::nullopt;
}

} // namespace platform
