// zq8-save: dump, read, edit, fix, check and compare saves from the command line.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "cli/checked_output.h"
#include "cli/commands.h"
#include "cli/find_command.h"
#include "cli/model_fields.h"
#include "core/editing/path_suggestions.h"
#include "core/gamedata/game_data.h"

namespace {

// Adjacent literals are joined with nothing between them, so a line ends only at a written \n and
// a piece that continues needs its own trailing blank.
constexpr const char* FOOTER =
    "PATH names a model value: Money, 'Skills[3].Level', 'Backpack[5].Levels[2]', "
    "'People[24].Fp',\n"
    "'FieldPlots[0].ScaledStatB', ExtraOrders; or a part of the model, printed as dump prints it:\n"
    "Backpack, 'Backpack[0]', 'People[3]'. Quote paths with brackets in the shell.\n"
    "set and apply take what get prints, and otherwise only values the editor can produce.\n"
    "apply reads a JSON object shaped like dump's output, or any part of it; arrays may be\n"
    "objects keyed by index: {\"Money\": 5000, \"Backpack\": {\"3\": {\"ItemId\": 40}}}.\n"
    "--names adds item and villager names from the built-in lists or a gamedata folder: in get\n"
    "and diff as '12 (Name)' after an ItemId, in diff '(Name)' after a People path; in JSON as\n"
    "\"ItemName\" after each \"ItemId\" and \"Name\" first in each People record (apply passes\n"
    "both over). The system save zq8s.sav beside SAVE is read and written with it. set, apply and\n"
    "fix keep a backup of each file they replace unless --no-backup is given.\n"
    "find prints each slot holding an item whose name contains TEXT (letter case ignored; \"\" "
    "lists\n"
    "every item), with names from the same lists as --names.\n"
    "Exit status: 0 done (or all match, or found), 1 checksums or values differ (or nothing\n"
    "found), 2 error.\n";

// Returns the error status so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
  zq8::PrintError(message);
  return 2;
}

// The command called `name`, or nullptr when there is none.
const CLI::App* FindCommand(const CLI::App& app, const std::string& name) {
  try {
    // CLI11 answers an unknown name by throwing; callers here want a plain test instead.
    return app.get_subcommand(name);
  } catch (const CLI::OptionNotFound&) {
    return nullptr;
  }
}

int FailUnknownCommand(const std::string& name) {
  return Fail(name + ": unknown command; see zq8-save --help");
}

// A note for a parse error caused by an argument that starts with one '-' but is no option of the
// command: most likely a file name, which must follow "--"; "" when there is none. A mistyped
// long option ("--name") gets none.
std::string DashedNameHint(const CLI::App& app, int argc, char** argv) {
  // The command's name is read from argv[1] below, so it has to be there.
  if (argc < 2) return {};
  const CLI::App* command = FindCommand(app, argv[1]);
  if (command == nullptr) return {};
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Whatever follows "--" is already taken as a plain argument and cannot have caused the error.
    if (arg == "--") break;
    // Passes over ordinary arguments, a lone "-" and anything that starts with two dashes.
    if (arg.size() < 2 || arg[0] != '-' || arg[1] == '-') continue;
    if (command->get_option_no_throw(arg) != nullptr) continue;
    // For "zq8-save dump -old.sav" the note ends in "zq8-save dump -- -old.sav ...".
    return "; to name a file \"" + arg + "\", put -- before it: zq8-save " + argv[1] + " -- " +
           arg + " ...";
  }
  return {};
}

// The folder of this executable, or "" when the system does not say.
std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink adds no terminating zero and cuts a long path without an error, so a result that
  // fills the whole buffer may be incomplete and is refused along with a failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  // Keeps what stands before the last slash: "/opt/tools/zq8-save" gives "/opt/tools".
  return path.substr(0, path.rfind('/'));
}

// The names of the built-in lists or of a gamedata folder; a file not used is warned of.
std::unique_ptr<zq8::ShownNames> LoadShownNames() {
  const zq8::GameData data = zq8::LoadGameNames(zq8::GameDataFolders(ProgramFolder()));
  for (const std::string& skipped : data.Skipped) zq8::PrintError("warning: " + skipped);
  return std::make_unique<zq8::ShownNames>(data);
}

int Run(int argc, char** argv) {
  CLI::App app{"Reads, edits, fixes, checks, compares and searches ZQ8 save files.", "zq8-save"};
  // Exactly one command must be given. The dispatch at the end relies on this.
  app.require_subcommand(1);
  app.set_version_flag("--version", "zq8-save " ZQ8_VERSION);
  app.footer(FOOTER);

  // The parser writes into these variables through references, so they must outlive app.parse.
  // Commands share them because a single one runs: `save` is also the first file of diff.
  std::string save, other, out, edits;
  std::vector<std::string> saves, paths, assignments;
  bool names = false, no_backup = false;
  const auto add_save = [&](CLI::App* command) {
    command->add_option("SAVE", save, "main save file")->required();
  };
  const auto add_names = [&](CLI::App* command) {
    command->add_flag("--names", names, "show item and villager names beside the values");
  };
  // Each writing command has its own -o option, though all fill the same `out`; they are kept so
  // that the check after parsing can see whether one was given.
  std::vector<CLI::Option*> outputs;
  const auto add_writing = [&](CLI::App* command) {
    outputs.push_back(command->add_option("-o,--output", out,
                                          "write the main save here instead (zq8s.sav beside it)"));
    command->add_flag("--no-backup", no_backup, "keep no backup of the files replaced");
  };

  CLI::App* help = app.add_subcommand("help", "Print this help, or the usage of COMMAND");
  std::string help_command;
  help->add_option("COMMAND", help_command, "command to describe");
  CLI::App* dump = app.add_subcommand("dump", "Print every value as one JSON object");
  add_save(dump);
  add_names(dump);
  CLI::App* get = app.add_subcommand("get", "Print the value of each PATH, one per line");
  add_save(get);
  get->add_option("PATH", paths, "value or part to print")->required();
  add_names(get);
  CLI::App* set = app.add_subcommand("set", "Set values (all or none) and write the save");
  add_save(set);
  set->add_option("PATH=VALUE", assignments, "value to set")->required();
  add_writing(set);
  CLI::App* apply = app.add_subcommand("apply", "Set the values of a JSON file (all or none)");
  add_save(apply);
  apply->add_option("EDITS", edits, "JSON file in the shape of dump's output")->required();
  add_writing(apply);
  CLI::App* fix = app.add_subcommand("fix", "Load and write back with the checksums recomputed");
  fix->add_option("SAVE", saves, "main save files, or system saves (zq8s.sav) alone")->required();
  add_writing(fix);
  CLI::App* check = app.add_subcommand("check", "Compare the stored and computed checksums");
  check->add_option("SAVE", saves, "main save files, or system saves (zq8s.sav) alone")->required();
  CLI::App* diff = app.add_subcommand("diff", "Print the paths whose values differ");
  diff->add_option("A", save, "first main save")->required();
  diff->add_option("B", other, "second main save")->required();
  add_names(diff);
  CLI::App* find =
      app.add_subcommand("find", "Print every slot holding an item whose name has TEXT");
  add_save(find);
  std::string find_text;
  find->add_option("TEXT", find_text, "part of an item's name, letter case ignored")->required();
  bool json = false;
  find->add_flag("--json", json, "print the slots as one JSON array");
  CLI::App* paths_command = app.add_subcommand(
      "paths", "Print the paths that start with PREFIX, each to its next name or index");
  std::string prefix;
  paths_command->add_option("PREFIX", prefix, "start of a path, such as Backpack[0]");

  // Tested before parsing so that a mistyped command gets its own message. A first argument that
  // starts with '-' is left to the parser, which handles --help and --version.
  if (argc > 1 && argv[1][0] != '-' && FindCommand(app, argv[1]) == nullptr) {
    return FailUnknownCommand(argv[1]);
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports a request for help or the version as an exception too, with exit code 0;
    // app.exit prints the text and returns that code.
    if (error.get_exit_code() == 0) {
      return app.exit(error);  // --help, --version
    }
    // The parser's own exit code is dropped for 2, since 1 is reserved for differences and for
    // nothing found.
    return Fail(error.what() + DashedNameHint(app, argc, argv));
  }
  for (const CLI::Option* output : outputs) {
    // WriteTarget reads an empty path as the save itself, so -o "" , as from an unset shell
    // variable, would otherwise replace the input file. The count tells it from an absent -o,
    // which leaves `out` empty as well.
    if (output->count() > 0 && out.empty()) {
      return Fail("-o: refused, the output path is empty");
    }
  }

  // An App converts to true when its command was the one parsed; the dispatch below tests the
  // others in the same way.
  if (*help) {
    if (help_command.empty()) {
      // app.help() would describe the help command itself, now that it is the one selected.
      std::cout << app.get_formatter()->make_help(&app, "zq8-save", CLI::AppFormatMode::Normal);
    } else {
      const CLI::App* command = FindCommand(app, help_command);
      if (command == nullptr) return FailUnknownCommand(help_command);
      std::cout << command->help("zq8-save");
    }
    return 0;
  }
  // A null pointer tells the commands to show no names. Without --names the lists are not loaded
  // here, so no warning about a skipped file appears.
  const std::unique_ptr<zq8::ShownNames> shown = names ? LoadShownNames() : nullptr;
  // The option is phrased as a negative, the field as a positive: backups are kept unless the flag
  // is given.
  const zq8::WriteTarget target{out, {.Backup = !no_backup}};
  if (*dump) return zq8::DumpCommand(save, shown.get());
  if (*get) return zq8::GetCommand(save, paths, shown.get());
  if (*set) return zq8::SetCommand(save, assignments, target);
  if (*apply) return zq8::ApplyCommand(save, edits, target);
  if (*fix) return zq8::FixCommand(saves, target);
  if (*check) return zq8::CheckCommand(saves);
  // Names are loaded here whatever the flags, because the text is matched against them. The
  // temporary lives until the full expression ends, so the reference stays valid throughout the
  // call.
  if (*find) return zq8::FindCommand(save, find_text, json, *LoadShownNames());
  if (*paths_command) {
    // Works without a save; an omitted PREFIX is passed on as an empty string.
    for (const std::string& path : zq8::PathCompletions(prefix)) std::cout << path << '\n';
    return 0;
  }
  // One command is required and each of the others has returned above, so this is diff. A new
  // command needs its own test before this line, or it would run as diff.
  return zq8::DiffCommand(save, other, shown.get());
}

// Every failure ends here as one line and exit status 2, whatever its kind.
int RunCaught(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception and the first matching handler wins, so this one
    // has to stand first.
    return Fail("out of memory");
  } catch (const std::exception& error) {
    return Fail(error.what());
  } catch (...) {
    return Fail("unexpected error");
  }
}

}  // namespace

// What a command printed counts only once it has reached standard output's file, pipe or
// terminal: a failed write, flush or close turns any status into a write error.
int main(int argc, char** argv) {
  // Must exist before any command prints, and is finished after the last one has.
  zq8::CheckedStandardOutput output;
  const int status = RunCaught(argc, argv);
  const std::string error = output.Finish();
  // A check that found everything matching returns 0, but on a full disk the result becomes 2. The
  // message goes to standard error, so it does not depend on the output that failed.
  return error.empty() ? status : Fail("write error: " + error);
}
