// zq8-make-resources: the stand-in game data of resources/gamedata, and a contact sheet of it.
//   zq8-make-resources plan                    one line per item: id, type, number, upright size
//   zq8-make-resources write PICTURES OUTPUT   name lists, and icons from PICTURES/item<id>.rgba
//   zq8-make-resources sheet FILE.png          all built-in icons as decoded, 33 to a row
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "core/gamedata/icon_decoder.h"
#include "core/items/item_catalogue.h"
#include "tools/make_resources/contact_sheet.h"
#include "tools/make_resources/icon_encoder.h"
#include "tools/make_resources/stand_ins.h"

namespace zq8 {
namespace {

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The name list resource format: every entry followed by one zero byte.
std::vector<uint8_t> NameResource(const NameList& names) {
  std::vector<uint8_t> bytes;
  for (const std::string& name : names) {
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
  }
  return bytes;
}

// The upright picture's size is the texture's turned a quarter turn.
RgbaPicture UprightPicture(uint16_t id, std::vector<uint8_t> rgba) {
  const TextureSize texture = StandInTextureSize(id);
  RgbaPicture picture{int(texture.height), int(texture.width), std::move(rgba)};
  if (picture.rgba.size() != 4 * texture.width * texture.height) {
    throw std::runtime_error("picture of item " + std::to_string(id) + " has the wrong size");
  }
  return picture;
}

void PrintPlan() {
  for (uint16_t id = 0; id < ITEM_ID_COUNT; ++id) {
    const TextureSize texture = StandInTextureSize(id);
    std::printf("%d %d %d %u %u\n", id, CategoryOf(id), NumberInCategory(id), texture.height,
                texture.width);
  }
}

void WriteResources(const std::string& pictures, const std::string& output) {
  WriteFile(output + "/itemnames", NameResource(StandInItemNames()));
  WriteFile(output + "/peoplenames", NameResource(StandInPeopleNames()));
  for (uint16_t id = 0; id < ITEM_ID_COUNT; ++id) {
    const std::string name = "item" + std::to_string(id);
    const RgbaPicture picture = UprightPicture(id, ReadFile(pictures + "/" + name + ".rgba"));
    WriteFile(output + "/" + name, EncodeIconContainer(picture));
  }
}

}  // namespace
}  // namespace zq8

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "plan" && argc == 2) {
      zq8::PrintPlan();
    } else if (command == "write" && argc == 4) {
      zq8::WriteResources(argv[2], argv[3]);
    } else if (command == "sheet" && argc == 3) {
      zq8::WriteFile(argv[2], zq8::ContactSheetPng(zq8::LoadItemIcons()));
    } else {
      std::cerr << "usage: zq8-make-resources plan | write PICTURES OUTPUT | sheet FILE.png\n";
      return 2;
    }
  } catch (const std::exception& error) {
    std::cerr << "zq8-make-resources: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
