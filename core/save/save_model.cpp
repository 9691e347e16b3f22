// The container table: which model array and kind each container number selects.
#include "core/save/save_model.h"

namespace zq8 {
namespace {

// The slots of `container` in a model that may be read only; Slots is the matching span pair.
template <typename Slots, typename Model>
Slots Locate(Model& model, int container) {
  switch (container) {
    case BACKPACK:
      return {model.Backpack, {}};
    case SPELLPACK:
      return {{}, model.Spellpack};
    case STORAGE:
      return {model.Storage, {}};
    case FRIDGE:
      return {model.Fridge, {}};
    case BOOKSHELF:
      return {{}, model.Bookshelf};
    case SHIPPING_BOX:
      return {model.ShippingBox, {}};
    case SHOP_BOX:
      return {model.ShopBox, {}};
    case WEAPON_BOX:
      return {model.WeaponBox, {}};
    case TOOL_BOX:
      return {model.ToolBox, {}};
    case WARDROBE:
      return {model.Wardrobe, {}};
    case EQUIPMENT:
      return {model.Equipment, {}};
    default:
      return {};
  }
}

}  // namespace

ContainerSlots LocateContainerSlots(SaveModel& model, int container) {
  return Locate<ContainerSlots>(model, container);
}

ConstContainerSlots LocateContainerSlots(const SaveModel& model, int container) {
  return Locate<ConstContainerSlots>(model, container);
}

}  // namespace zq8
