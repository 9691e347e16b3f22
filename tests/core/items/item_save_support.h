// Shared by the tests of the item tools: a main save image whose containers hold known items.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/save/save_files.h"
#include "core/save/save_layout.h"

namespace zq8::test {

/// `image` with every slot of every container empty (all values 0) but for what `fill` puts
/// there, packed as the editor writes it, its checksum stored.
inline std::vector<uint8_t> ImageWithItems(std::vector<uint8_t> image,
                                           const std::function<void(SaveModel&)>& fill) {
  SaveImages images;
  images.SaveImage = std::move(image);
  auto model = std::make_unique<SaveModel>();
  TransferSaveModel(images, *model, Direction::Unpack);
  for (int container = 0; container < CONTAINER_COUNT; ++container) {
    const ContainerSlots in_container = LocateContainerSlots(*model, container);
    for (ItemSlot& slot : in_container.full) slot = {};
    for (CompactSlot& slot : in_container.compact) slot = {};
  }
  fill(*model);
  TransferSaveModel(images, *model, Direction::Pack);
  StoreChecksum(images, ImageKind::Main);
  return images.SaveImage;
}

}  // namespace zq8::test
