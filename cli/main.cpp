// zq8-save: dump, read, edit, fix, check and compare saves from the command line.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/model_fields.h"
#include "core/save/save_files.h"

namespace {

// Every error is reported as one line.
int Fail(std::string message) {
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::cerr << "zq8-save: " << message << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Reads, edits, fixes, checks and compares ZQ8 save files.", "zq8-save"};
  app.require_subcommand(1);
  app.footer(
      "PATH names a model value: Money, Skills[3].Level, Backpack[5].Levels[2], People[24].Fp,\n"
      "FieldPlots[0].ScaledStatB, ExtraOrders. The system save zq8s.sav beside SAVE is read and\n"
      "written with it. Exit status: 0 done (or all match), 1 checksums or values differ, 2 "
      "error.\n");

  std::string save, other, out;
  std::vector<std::string> paths, assignments;
  CLI::App* dump = app.add_subcommand("dump", "Print every value as one JSON object");
  dump->add_option("SAVE", save, "main save file")->required();
  CLI::App* get = app.add_subcommand("get", "Print the value of each PATH, one per line");
  get->add_option("SAVE", save, "main save file")->required();
  get->add_option("PATH", paths, "value to print")->required();
  CLI::App* set = app.add_subcommand("set", "Set values (all or none) and write the save");
  set->add_option("SAVE", save, "main save file")->required();
  set->add_option("PATH=VALUE", assignments, "value to set")->required();
  set->add_option("-o,--output", out, "write the main save here instead (zq8s.sav beside it)");
  CLI::App* fix = app.add_subcommand("fix", "Load and write back with the checksums recomputed");
  fix->add_option("SAVE", save, "main save file")->required();
  fix->add_option("-o,--output", out, "write the main save here instead (zq8s.sav beside it)");
  CLI::App* check = app.add_subcommand("check", "Compare the stored and computed checksums");
  check->add_option("SAVE", save, "main save file")->required();
  CLI::App* diff = app.add_subcommand("diff", "Print the paths whose values differ");
  diff->add_option("A", save, "first main save")->required();
  diff->add_option("B", other, "second main save")->required();

  if (argc > 1 && argv[1][0] != '-') {
    try {
      app.get_subcommand(argv[1]);
    } catch (const CLI::OptionNotFound&) {
      return Fail(std::string(argv[1]) + ": unknown command; see zq8-save --help");
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) {
      return app.exit(error);  // --help
    }
    return Fail(error.what());
  }

  try {
    if (*dump) return zq8::DumpCommand(save);
    if (*get) return zq8::GetCommand(save, paths);
    if (*set) return zq8::SetCommand(save, assignments, out);
    if (*fix) return zq8::FixCommand(save, out);
    if (*check) return zq8::CheckCommand(save);
    return zq8::DiffCommand(save, other);
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
}
