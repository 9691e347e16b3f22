// The open save pair of the browser's editor: its images, its model and its history of steps,
// with every operation the page offers as one call that answers in JSON. The page reads its
// pages, captions, ranges and refusals from here; this file only forwards to the core.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/gamedata/game_data.h"
#include "core/save/save_files.h"
#include "core/save/save_model.h"

namespace zq8::web {

class WebSession {
 public:
  WebSession();

  /// Takes the pair's bytes (`system` empty when no system save was chosen) as the open save:
  /// {"error": sentence} leaving the open save as it was, or {"damage": sentence or "", ...}.
  std::string Load(std::vector<uint8_t> main, std::vector<uint8_t> system,
                   const std::string& main_name, const std::string& system_name);
  /// The pages and their boxes, the containers, the item types and names, as JSON.
  std::string Layout() const;
  /// Every value the pages show, by path, and the animals' list.
  std::string Values() const;
  /// Stores a box's text in the field at `path` as one step: {"refusal": sentence or ""}.
  std::string SetText(std::string_view path, std::string_view text);
  /// The slots of a container for its grid, and one slot as the Properties editor shows it.
  std::string Slots(int container) const;
  std::string SlotView(int container, int slot) const;
  /// Applies the Properties editor to a slot as one step: {"refusal": "", "note": ""}.
  std::string EditSlot(int container, int slot, const std::string& request_json);
  /// Swaps, copies or empties slots; sorts, compacts, fills or clears a container.
  std::string MoveSlot(const std::string& verb, int from_container, int from_slot, int to_container,
                       int to_slot);
  std::string ContainerAction(const std::string& action, int container);
  /// "Max FP for people" and the other bulk buttons, by caption.
  std::string Bulk(const std::string& action);
  /// Each slot holding an item whose name contains `text`.
  std::string Find(std::string_view text) const;
  /// Compares with another pair and copies chosen paths from it as one step.
  std::string Compare(std::vector<uint8_t> main, std::vector<uint8_t> system,
                      const std::string& main_name);
  std::string CopyFromCompared(const std::string& paths_json);
  /// A container as an item set, and an item set read into one.
  std::string ExportContainer(int container) const;
  std::string ImportContainer(int container, std::string_view text);
  std::string Undo();
  std::string Redo();
  /// The names of the next undo and redo steps, and whether the pair differs from the loaded one.
  std::string History() const;
  /// Packs the model into the images with fresh checksums: the bytes of each file.
  void Pack();
  const std::vector<uint8_t>& MainImage() const { return m_images.SaveImage; }
  const std::vector<uint8_t>& SystemImage() const { return m_images.SystemImage; }
  /// The icon of an item as RGBA bytes, its side first (two bytes, little-endian).
  const std::vector<uint8_t>& Icon(int item_id);

 private:
  struct Step {
    std::string name;
    SaveModel before;
    SaveModel after;
  };
  // The one entrance for edits: runs `edit`, and records a step when the model changed.
  template <typename Edit>
  std::string Apply(const std::string& name, Edit edit);

  GameData m_data;
  SaveImages m_images;
  SaveModel m_model;
  SaveModel m_loaded;
  bool m_open = false;
  std::vector<Step> m_undo;
  std::vector<Step> m_redo;
  SaveModel m_compared;
  bool m_has_compared = false;
  std::vector<uint8_t> m_icon;
};

}  // namespace zq8::web
