// The bytes of the save model that one edit changed, kept so that the edit can be undone and
// done again without a copy of the whole model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/save/save_model.h"

namespace zq8 {

static_assert(std::is_trivially_copyable_v<SaveModel>, "model states are compared byte by byte");

/// The runs of bytes in which two states of a model differ, each with its old and new bytes.
class ModelPatch {
 public:
  /// Compares the model before an edit with the model after it.
  static ModelPatch Between(const SaveModel& before, const SaveModel& after);

  /// True when the two states were the same: the edit stored nothing new.
  bool Empty() const { return m_runs.empty(); }
  /// Writes the new bytes into `model` (which must hold the old state): the edit again.
  void Redo(SaveModel& model) const;
  /// Writes the old bytes into `model` (which must hold the new state): the edit undone.
  void Undo(SaveModel& model) const;
  /// The bytes this patch occupies, its own object included.
  std::size_t MemoryUsed() const { return sizeof(*this) + m_runs.capacity(); }

 private:
  void Write(SaveModel& model, bool new_bytes) const;

  // Each run: offset (4 bytes), length (2 bytes), the old bytes, then the new bytes.
  std::vector<uint8_t> m_runs;
};

}  // namespace zq8
