// Where each save image keeps its checksum and the range it covers: the part of the save files
// that needs no file system.
#include <stdexcept>
#include <string>

#include "core/save/byte_order.h"
#include "core/save/save_files.h"

namespace zq8 {
namespace {

// Where each image's checksum is stored, and the range it covers (both ends included).
struct ChecksumPlace {
  std::size_t field;
  std::size_t first;
  std::size_t last;
};
constexpr ChecksumPlace MAIN_CHECKSUM = {0, 4, 140063};  // 0x0, 0x4..0x2231F
constexpr ChecksumPlace SYSTEM_CHECKSUM = {4, 8, 507};   // 0x4, 0x8..0x1FB
static_assert(MAIN_CHECKSUM.last + 1 == MAIN_SAVE_MIN_SIZE);
static_assert(SYSTEM_CHECKSUM.last + 1 == SYSTEM_SAVE_MIN_SIZE);

ChecksumPlace PlaceOf(ImageKind which) {
  return which == ImageKind::Main ? MAIN_CHECKSUM : SYSTEM_CHECKSUM;
}

const std::vector<uint8_t>& ImageOf(const SaveImages& images, ImageKind which) {
  return which == ImageKind::Main ? images.SaveImage : images.SystemImage;
}

// The image must hold its whole checksummed range; a short one would be read past its end.
void RequireChecksumRange(const std::vector<uint8_t>& image, ImageKind which) {
  if (image.size() <= PlaceOf(which).last) {
    throw std::length_error("save image too short for its checksum");
  }
}

}  // namespace

uint32_t ComputeChecksum(const SaveImages& images, ImageKind which) {
  const std::vector<uint8_t>& image = ImageOf(images, which);
  RequireChecksumRange(image, which);
  const ChecksumPlace place = PlaceOf(which);
  return Crc32(image.data() + place.first, place.last - place.first + 1);
}

uint32_t StoredChecksum(const SaveImages& images, ImageKind which) {
  const std::vector<uint8_t>& image = ImageOf(images, which);
  RequireChecksumRange(image, which);
  return Load32(image.data() + PlaceOf(which).field);
}

void StoreChecksum(SaveImages& images, ImageKind which) {
  const uint32_t crc = ComputeChecksum(images, which);
  std::vector<uint8_t>& image = which == ImageKind::Main ? images.SaveImage : images.SystemImage;
  Store32(image.data() + PlaceOf(which).field, crc);
}

std::string ImageSizeRefusal(const std::string& name, std::size_t size, ImageKind which) {
  const bool main = which == ImageKind::Main;
  const std::size_t min_size = main ? MAIN_SAVE_MIN_SIZE : SYSTEM_SAVE_MIN_SIZE;
  const std::size_t max_size = main ? MAIN_SAVE_MAX_SIZE : SYSTEM_SAVE_MAX_SIZE;
  if (size >= min_size && size <= max_size) return "";
  return "\"" + name + "\" is " + std::to_string(size) + " bytes long; " +
         (main ? "a main save" : "a system save") +
         (size < min_size ? " must be at least " + std::to_string(min_size)
                          : " must be at most " + std::to_string(max_size)) +
         " bytes";
}

std::string ChecksumDamageText(const std::vector<std::string>& files) {
  std::string text = files.size() == 1 ? "The checksum of this file does not match:"
                                       : "The checksums of these files do not match:";
  for (const std::string& file : files) text += "\n  " + file;
  return text +
         "\n\nThe file may be damaged or edited by another tool. Saving will write fresh "
         "checksums.";
}

}  // namespace zq8
