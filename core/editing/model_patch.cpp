// Byte runs between two model states: found by one pass over both, written back in either
// direction.
#include "core/editing/model_patch.h"

#include <cstring>

#include "core/editing/changed_runs.h"
#include "core/save/byte_order.h"

namespace zq8 {

namespace {

constexpr std::size_t HEADER_SIZE = 6;
// Two changed runs closer than this are kept as one: a run header costs more than the bytes.
constexpr std::size_t JOIN_GAP = HEADER_SIZE;
constexpr std::size_t MAX_RUN = 0xFFFF;

const uint8_t* BytesOf(const SaveModel& model) {
  return reinterpret_cast<const uint8_t*>(&model);
}

}  // namespace

ModelPatch ModelPatch::Between(const SaveModel& before, const SaveModel& after) {
  ModelPatch patch;
  const uint8_t* old_bytes = BytesOf(before);
  const uint8_t* new_bytes = BytesOf(after);
  // A run ends after JOIN_GAP equal bytes in a row, or at its largest length.
  const auto add_run = [&](std::size_t first, std::size_t length) {
    const std::size_t header = patch.m_runs.size();
    patch.m_runs.resize(header + HEADER_SIZE + 2 * length);
    uint8_t* run = patch.m_runs.data() + header;
    Store32(run, static_cast<uint32_t>(first));
    Store16(run + 4, static_cast<uint16_t>(length));
    std::memcpy(run + HEADER_SIZE, old_bytes + first, length);
    std::memcpy(run + HEADER_SIZE + length, new_bytes + first, length);
  };
  ForEachChangedRun(old_bytes, new_bytes, sizeof(SaveModel), JOIN_GAP, add_run, MAX_RUN);
  patch.m_runs.shrink_to_fit();
  return patch;
}

void ModelPatch::Redo(SaveModel& model) const {
  Write(model, true);
}

void ModelPatch::Undo(SaveModel& model) const {
  Write(model, false);
}

void ModelPatch::Write(SaveModel& model, bool new_bytes) const {
  auto* target = reinterpret_cast<uint8_t*>(&model);
  std::size_t at = 0;
  while (at < m_runs.size()) {
    const uint8_t* run = m_runs.data() + at;
    const std::size_t offset = Load32(run);
    const std::size_t length = Load16(run + 4);
    std::memcpy(target + offset, run + HEADER_SIZE + (new_bytes ? length : 0), length);
    at += HEADER_SIZE + 2 * length;
  }
}

}  // namespace zq8
