// The animal list: which records are listed, in what order, and how their names are shown.
#include "core/editing/animal_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zq8 {
namespace {

void SetName(AnimalRecord& animal, std::string_view bytes) {
  animal.Name.fill(0);
  std::memcpy(animal.Name.data(), bytes.data(), std::min(bytes.size(), animal.Name.size()));
}

TEST(AnimalList, ListsNamedRecordsInRecordOrder) {
  SaveModel model;
  SetName(model.Animals[1], "Moo");
  SetName(model.Animals[3], "Bessie");
  SetName(model.Animals[5], "Chick");
  // A first byte of zero marks an empty place whatever the other eleven bytes hold.
  SetName(model.Animals[4], std::string("\0Ghost", 6));
  SetName(model.Animals[199], "Last");

  const AnimalList list = BuildAnimalList(model);
  EXPECT_TRUE(list.HasAnimals);
  EXPECT_EQ(list.Names, (std::vector<std::string>{"Moo", "Bessie", "Chick", "Last"}));
  EXPECT_EQ(list.AnimalListMap, (std::vector<uint8_t>{1, 3, 5, 199}));
}

TEST(AnimalList, WithoutNamesIsEmpty) {
  SaveModel model;
  model.Animals[0].Name[1] = 'x';  // not a name: the first byte is zero
  const AnimalList list = BuildAnimalList(model);
  EXPECT_FALSE(list.HasAnimals);
  EXPECT_TRUE(list.Names.empty());
  EXPECT_TRUE(list.AnimalListMap.empty());
}

TEST(AnimalList, EveryRecordNamed) {
  SaveModel model;
  for (AnimalRecord& animal : model.Animals) SetName(animal, "A");
  const AnimalList list = BuildAnimalList(model);
  ASSERT_EQ(list.AnimalListMap.size(), 200u);
  EXPECT_EQ(list.AnimalListMap.back(), 199);
}

TEST(AnimalDisplayName, ShowsTheBytesBeforeTheFirstZeroAndEscapesTheRest) {
  const struct {
    std::string bytes;
    std::string shown;
  } CASES[] = {
      {"Buttercup", "Buttercup"},
      {"TwelveLetter", "TwelveLetter"},  // no terminator: all twelve bytes
      {std::string("Ab\0cd", 5), "Ab"},
      {"Ren\xE9", "Ren\\xE9"},
      {"\x01\x1F\x7F\x80\xFF", "\\x01\\x1F\\x7F\\x80\\xFF"},
      {" ~", " ~"},
      {"a\\b", "a\\\\b"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.shown);
    AnimalRecord animal;
    SetName(animal, c.bytes);
    const auto before = animal.Name;
    EXPECT_EQ(AnimalDisplayName(animal), c.shown);
    EXPECT_EQ(animal.Name, before);
  }
}

}  // namespace
}  // namespace zq8
