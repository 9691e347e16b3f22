// Edits not yet saved, as the bytes the packed save would change: small enough to keep after
// every step, and put back only over the very files they were made on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/save/save_files.h"
#include "core/save/save_model.h"

namespace zq8 {

/// New bytes for one stretch of an image.
struct ByteRun {
  uint32_t Offset = 0;
  std::vector<uint8_t> Bytes;
  bool operator==(const ByteRun&) const = default;
};

/// The size and CRC-32 of a whole image, to recognise the files that edits belong to.
struct ImageSeal {
  uint32_t Size = 0;
  uint32_t Crc = 0;
  bool operator==(const ImageSeal&) const = default;
};

/// The changes a save of the model would write into the images it was loaded from.
struct UnsavedEdits {
  std::string SavePath;  // the main save, as an absolute path
  int64_t Time = 0;      // when the edits were kept, in seconds since 1970 (UTC)
  ImageSeal MainBase;
  bool HasSystem = false;  // whether the system save was loaded; SystemBase counts only then
  ImageSeal SystemBase;
  std::vector<ByteRun> Main;
  std::vector<ByteRun> System;

  bool Empty() const { return Main.empty() && System.empty(); }
  bool operator==(const UnsavedEdits&) const = default;
};

/// The seal of an image.
ImageSeal SealOf(const std::vector<uint8_t>& image);

/// Packs a copy of `model` into copies of `base` (the images as loaded or last saved) and keeps
/// the bytes that differ. SavePath and Time are left for the caller.
UnsavedEdits FindUnsavedEdits(const SaveImages& base, const SaveModel& model);

/// Whether `edits` were made on images equal to `base`: the same sizes and checksums, the
/// system save loaded in both or in neither.
bool EditsFit(const UnsavedEdits& edits, const SaveImages& base);

/// Writes the edits into copies of `base` and unpacks those into `model`. Throws
/// std::invalid_argument, changing nothing, when the edits do not fit `base`.
void ApplyUnsavedEdits(const UnsavedEdits& edits, const SaveImages& base, SaveModel& model);

/// The model that the edits give when written over `current`, files they were not made on (the
/// save changed after they were kept): each run of bytes goes where it was, and the images are
/// unpacked over a copy of `open`. Runs of a system save that `current` lacks are left out.
/// Throws std::invalid_argument when a run lies outside its file.
std::unique_ptr<SaveModel> ModelWithEditsOver(const UnsavedEdits& edits, const SaveImages& current,
                                              const SaveModel& open);

/// The text of a recovery file: a header line, one line per field and per run, and an end line,
/// so that a file cut short is never taken for a whole one.
std::string FormatUnsavedEdits(const UnsavedEdits& edits);
/// Reads what FormatUnsavedEdits wrote. Throws std::invalid_argument for any other text.
UnsavedEdits ParseUnsavedEdits(const std::string& text);

}  // namespace zq8
