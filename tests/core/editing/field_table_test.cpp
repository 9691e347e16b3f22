// The field table: every path names one field and reads back, captions name their owner, every
// rule is enforced with the refusal that quotes it.
#include "core/editing/field_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/editing/field_access.h"
#include "core/editing/field_text.h"
#include "core/editing/fields.h"
#include "tests/core/editing/differing_fields.h"

namespace zq8 {
namespace {

// The pages' rows are the table's members: a row writes where its field says, with its range.
template <typename Record, std::size_t N>
void ExpectRowsAreFields(const std::array<NumberField<Record>, N>& rows, int record,
                         const std::string& owner) {
  // An ASSERT that fails here leaves only this helper, so the calling test goes on with its next
  // set of rows.
  for (const NumberField<Record>& row : rows) {
    const FieldId id = FieldOf(row, record);
    SCOPED_TRACE(FieldPath(id));
    EXPECT_EQ(MemberPath(id), row.path);
    EXPECT_EQ(FieldRuleOf(id).whole.max, row.Range().max);
    // Each row gets a new model, so the maximum read back can only come from this row's write. In
    // a shared model, a row that wrote to another row's place could go unseen.
    auto model = std::make_unique<SaveModel>();
    ASSERT_TRUE(SetField(*model, id, row.Range().max, true).Stored());
    const FieldValue held = GetField(*model, id);
    EXPECT_EQ(std::get<uint32_t>(held), row.Range().max);
    // An empty owner skips this check, for rows whose field caption is not "caption of owner". A
    // skill row, for one, is captioned "Axe/Hammer", while its field reads as "Level of" the
    // skill.
    if (!owner.empty()) EXPECT_EQ(FieldCaption(id), std::string(row.caption) + " of " + owner);
  }
}

TEST(FieldTable, PageRowsAreTheTablesFields) {
  ExpectRowsAreFields(CHARACTER_FIELDS, 0, "");
  ExpectRowsAreFields(PERSON_FIELDS, 2, "Villager 3");
  ExpectRowsAreFields(ANIMAL_FIELDS, 4, "Animal 5");
  for (const int skill : {0, 37})
    ExpectRowsAreFields(std::array{SkillLevelField(skill)}, skill, "");
  EXPECT_EQ(SkillLevelField(3).caption, "Axe/Hammer");
}

TEST(FieldTable, EveryPathNamesItsFieldAndListsInTheModelsOrder) {
  std::vector<FieldId> ids;
  std::set<std::string> paths;
  // One walk checks three rules for each field: no path comes twice, a path looked up gives back
  // the id it was made from, and ids rise strictly. The strict rise also means that no id comes
  // twice.
  ForEachField([&](FieldId id) {
    const std::string path = FieldPath(id);
    SCOPED_TRACE(path);
    EXPECT_TRUE(paths.insert(path).second) << "listed twice";
    EXPECT_EQ(FindField(path), id);
    if (!ids.empty()) {
      EXPECT_LT(ids.back(), id) << "after " << FieldPath(ids.back());
    }
    ids.push_back(id);
  });
  // The full count is pinned, so a field added to the table or dropped from it fails here until
  // the number is changed with it. The walk above cannot notice a missing field, since it sees
  // only what ForEachField gives.
  EXPECT_EQ(ids.size(), 42274u);
  // The single values come first, then the records one at a time, so Skills[0].Value stands before
  // Skills[1].Level and not after the Level of every skill.
  const std::vector<std::string> first = {
      "Money",          "Lumber",   "Stone",        "Compost", "Fodder",          "HiddenStat32",
      "HpMod",          "StrMod",   "IntMod",       "VitMod",  "Level",           "Xp",
      "PrincePoints",   "Tourists", "HiddenStat16", "RpMod",   "Skills[0].Level", "Skills[0].Value",
      "Skills[1].Level"};
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(FieldPath(ids[i]), first[i]);
  EXPECT_EQ(FieldPath(ids.back()), "ExtraOrders");
}

TEST(FieldTable, FieldsDescribeThemselves) {
  // Paths count from 0 and captions from 1, which shows best at the last record of an array:
  // Storage[989] is "slot 990" and Levels[8] is "Level 9". Equipment does not follow the plain
  // count: index 0 is "Hand" and index 10 is "Equipment 4".
  const struct {
    std::string path;
    std::string caption;
    std::string page;
    FieldType type;
  } CASES[] = {
      {"Money", "Money", "Character", FieldType::LongWord},
      {"HpMod", "HP Mod", "Character", FieldType::LongWord},
      {"RpMod", "RP Mod", "Character", FieldType::Word},
      {"HiddenStat16", "Hidden stat (16 bits)", "Character", FieldType::Word},
      {"Skills[0].Level", "Level of Short Sword", "Skill Levels", FieldType::Word},
      {"Skills[37].Value", "Value of Bartering", "Skill Levels", FieldType::LongWord},
      {"Backpack[0].ItemId", "Item of Backpack slot 1", "Backpack", FieldType::Word},
      {"Backpack[3].Amount", "Amount of Backpack slot 4", "Backpack", FieldType::Byte},
      {"Backpack[59].Levels[8]", "Level 9 of Backpack slot 60", "Backpack", FieldType::Byte},
      {"Spellpack[29].Level", "Level of Spellpack slot 30", "Spellpack", FieldType::Byte},
      {"Storage[989].Rarity", "Rarity of Storage slot 990", "Storage", FieldType::Byte},
      {"ShippingBox[0].Crafted", "Crafted of Shipping box slot 1", "Shipping box", FieldType::Byte},
      {"Bookshelf[89].ItemId", "Item of Bookshelf slot 90", "Bookshelf", FieldType::Word},
      {"Equipment[0].Quality", "Quality of Hand", "Equipment", FieldType::Byte},
      {"Equipment[10].Levels[0]", "Level 1 of Equipment 4", "Equipment", FieldType::Byte},
      {"Animals[0].Name", "Name of Animal 1", "Animals", FieldType::Name},
      {"Animals[199].Level", "Level of Animal 200", "Animals", FieldType::Word},
      {"People[2].Fp", "FP of Villager 3", "People", FieldType::Word},
      {"People[24].Level", "Level of Villager 25", "People", FieldType::LongWord},
      {"People[0].HiddenStat32", "Hidden stat of Villager 1", "People", FieldType::LongWord},
      {"FieldPlots[0].SmallStatA", "Small stat A of Field plot 1", "Field plots", FieldType::Word},
      {"FieldPlots[7].ScaledStatB", "Scaled stat B of Field plot 8", "Field plots",
       FieldType::Real},
      {"FieldPlots[161].GradedStats[4]", "Graded stat 5 of Field plot 162", "Field plots",
       FieldType::Real},
      {"ExtraOrders", "Extra Orders", "System save", FieldType::Byte},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.path);
    const std::optional<FieldId> id = FindField(c.path);
    ASSERT_TRUE(id);
    EXPECT_EQ(FieldPath(*id), c.path);
    EXPECT_EQ(FieldCaption(*id), c.caption);
    EXPECT_EQ(FieldPage(*id), c.page);
    EXPECT_EQ(FieldTypeOf(*id), c.type);
  }
}

TEST(FieldTable, PathsThatNameNoField) {
  // Near misses of real paths. An index is plain digits without a sign or a leading zero, and it
  // must exist: Backpack ends at 59, Skills at 37, FieldPlots at 161. A name must belong to its
  // record, so Level fails on a Backpack slot, which has Levels. Blanks at either end are not
  // trimmed.
  for (const char* path : {"",
                           "money",
                           "Money.",
                           "Money[0]",
                           "ExtraOrders.Level",
                           "Backpack",
                           "Backpack[3]",
                           "Backpack[3].",
                           "Backpack[3]Amount",
                           "Backpack[60].Amount",
                           "Backpack[03].Amount",
                           "Backpack[-1].Amount",
                           "Backpack[+1].Amount",
                           "Backpack[].Amount",
                           "Backpack[3.Amount",
                           "Backpack[99999999999].Amount",
                           "Backpack[3].Levels",
                           "Backpack[3].Levels[9]",
                           "Backpack[3].Level",
                           "Spellpack[0].Amount",
                           "Skills[38].Level",
                           "People[1].Name",
                           "Animals[0].HiddenStat32",
                           "FieldPlots[162].SmallStatA",
                           "Equipment[11].ItemId",
                           "Unknown[0].ItemId",
                           "People[1].Fp ",
                           " Money"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(FindField(path));
  }
}

// Looks up a path the test relies on. ASSERT needs a function that returns void, so a bad path is
// recorded with EXPECT and a default FieldId is returned instead of reading an empty optional.
FieldId Id(std::string_view path) {
  const std::optional<FieldId> id = FindField(path);
  EXPECT_TRUE(id) << path;
  return id.value_or(FieldId{});
}

TEST(FieldAccess, ValuesSetAreReadBackFromTheirOwnPlace) {
  const struct {
    std::string path;
    FieldInput value;
  } CASES[] = {
      {"Money", 4294967295u},
      {"HiddenStat16", 65535u},
      {"Skills[0].Level", 7u},
      {"Skills[37].Value", 123456u},
      {"Backpack[0].ItemId", 1082u},
      {"Backpack[59].Levels[8]", 10u},
      {"Spellpack[0].ItemId", 1024u},
      {"Bookshelf[89].Level", 10u},
      {"Equipment[10].Rarity", 200u},
      {"Animals[199].VitMod", 77u},
      {"People[0].Fp", 65535u},
      {"People[24].Level", 99u},
      {"FieldPlots[0].GradedStats[0]", 17.0f},
      {"FieldPlots[161].ScaledStatD", -2.0f},
      {"FieldPlots[7].ScaledStatB", 3u},
      {"ExtraOrders", 1u},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.path);
    SaveModel model;
    // This copy is what shows stray writes: the comparison below must list this one field, so a
    // value that spilled into a neighbour would add a second id.
    const SaveModel before = model;
    const FieldId id = Id(c.path);
    EXPECT_TRUE(SetField(model, id, c.value, true).Stored());
    // The expected type depends on the field as well as on the input. 3u put into ScaledStatB, a
    // real, must come back as 3.0f, while 65535u in HiddenStat16 stays a whole number.
    const FieldValue expected =
        std::holds_alternative<float>(c.value) || FieldTypeOf(id) == FieldType::Real
            ? FieldValue(std::holds_alternative<float>(c.value)
                             ? std::get<float>(c.value)
                             : static_cast<float>(std::get<uint32_t>(c.value)))
            : FieldValue(std::get<uint32_t>(c.value));
    EXPECT_EQ(GetField(model, id), expected);
    EXPECT_EQ(test::DifferingFields(before, model, true), std::vector<FieldId>{id});
    EXPECT_EQ(SetField(model, id, c.value, true).kind, EditOutcome::Kind::Unchanged);
  }
}

TEST(FieldAccess, EveryRuleKeepsItsEnds) {
  // Each case pairs a value the rule accepts with one it must refuse, such as 9 and 10 for Amount.
  // 1023 lies in the gap between 0 and 1024. 5u shows that a whole number given to a real is held
  // to the real's range, and NaN, which compares false with both ends, must still be refused.
  const struct {
    std::string path;
    FieldInput inside;
    FieldInput outside;
    std::string refusal;
  } CASES[] = {
      {"Backpack[0].ItemId", 1082u, 1083u, "refused, out of range (0 to 1082)"},
      {"Backpack[0].Amount", 9u, 10u, "refused, out of range (0 to 9)"},
      {"Backpack[0].Levels[0]", 10u, 11u, "refused, out of range (1 to 10)"},
      // A level may be 0 where its slot uses none (zq8-save refuses it where the slot does).
      {"Backpack[0].Levels[8]", 0u, 11u, "refused, out of range (1 to 10)"},
      {"Backpack[0].Crafted", 1u, 2u, "refused, out of range (0 to 1)"},
      {"Storage[989].Quality", 150u, 151u, "refused, out of range (0 to 150)"},
      {"Equipment[10].Rarity", 200u, 201u, "refused, out of range (0 to 200)"},
      {"Spellpack[0].ItemId", 1024u, 1023u, "refused, out of range (0 or 1024 to 1082)"},
      {"Bookshelf[0].ItemId", 1082u, 1083u, "refused, out of range (0 or 1024 to 1082)"},
      {"Spellpack[29].Level", 0u, 11u, "refused, out of range (1 to 10)"},
      {"Skills[0].Level", 65535u, 65536u, "refused, out of range (0 to 65535)"},
      {"RpMod", 65535u, 65536u, "refused, out of range (0 to 65535)"},
      {"Animals[0].Level", 65535u, 65536u, "refused, out of range (0 to 65535)"},
      {"People[0].Fp", 65535u, 65536u, "refused, out of range (0 to 65535)"},
      {"FieldPlots[0].SmallStatA", 255u, 256u, "refused, out of range (0 to 255)"},
      {"FieldPlots[0].SmallStatB", 63u, 64u, "refused, out of range (0 to 63)"},
      {"FieldPlots[0].GradedStats[0]", 1.0f, 0.999f, "refused, out of range (1.0 to 17.0)"},
      {"FieldPlots[0].GradedStats[4]", 17.0f, 17.001f, "refused, out of range (1.0 to 17.0)"},
      {"FieldPlots[0].ScaledStatA", 8.0f, -0.001f, "refused, out of range (0.0 to 8.0)"},
      {"FieldPlots[0].ScaledStatB", -4.0f, -4.001f, "refused, out of range (-4.0 to 4.0)"},
      {"FieldPlots[0].ScaledStatC", 2.0f, 2.001f, "refused, out of range (-2.0 to 2.0)"},
      {"FieldPlots[0].ScaledStatD", -2.0f, 5u, "refused, out of range (-2.0 to 2.0)"},
      {"FieldPlots[0].ScaledStatD", 1u, std::numeric_limits<float>::quiet_NaN(),
       "refused, out of range (-2.0 to 2.0)"},
      {"ExtraOrders", 1u, 2u, "refused, out of range (0 to 1)"},
      {"Money", 1u, 0.5f, "refused, not a whole number"},
      {"Animals[3].Name", 1u, 1u, "refused, an animal's name is not editable"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.path);
    SaveModel model;
    const FieldId id = Id(c.path);
    if (FieldTypeOf(id) != FieldType::Name) {
      // Not being refused is enough here: the inside value may be the one already held, and then
      // the outcome is Unchanged and not Stored.
      EXPECT_FALSE(SetField(model, id, c.inside, true).Refused());
    }
    // Taken after the accepted write, so a difference found below can come only from the refused
    // one.
    const SaveModel kept = model;
    const EditOutcome refused = SetField(model, id, c.outside, true);
    EXPECT_TRUE(refused.Refused());
    EXPECT_EQ(refused.refusal, c.refusal);
    EXPECT_TRUE(test::DifferingFields(kept, model, true).empty()) << "a refusal stored something";
  }
}

TEST(FieldAccess, HeldValuesAndTheSystemSave) {
  SaveModel model;
  model.Backpack[0].Levels[0] = 32;  // a level a file may hold beyond the editor's limit
  // 32 is above the limit of 10, yet writing back the value already held is Unchanged and not a
  // refusal. The range applies to new values only.
  EXPECT_EQ(SetField(model, Id("Backpack[0].Levels[0]"), 32u, true).kind,
            EditOutcome::Kind::Unchanged);
  model.FieldPlots[0].ScaledStatB = 0.0f;
  // 0.0f and -0.0f compare equal, so a plain == would call this Unchanged. The sign counts as a
  // difference, and signbit shows that it reached the model.
  EXPECT_TRUE(SetField(model, Id("FieldPlots[0].ScaledStatB"), -0.0f, true).Stored());
  EXPECT_TRUE(std::signbit(model.FieldPlots[0].ScaledStatB));

  model.ExtraOrders = 1;
  // Without a system save the field reads as a default FieldValue, whatever the model holds. The 1
  // is seen only when the flag is true.
  EXPECT_EQ(GetField(model, EXTRA_ORDERS_FIELD, false), FieldValue());
  EXPECT_EQ(GetField(model, EXTRA_ORDERS_FIELD, true), FieldValue(1u));
  const EditOutcome refused = SetField(model, EXTRA_ORDERS_FIELD, 0u, false);
  EXPECT_EQ(refused.refusal, "refused, no system save (zq8s.sav) was read beside the save");
  EXPECT_EQ(model.ExtraOrders, 1);

  SaveModel other = model;
  other.ExtraOrders = 0;
  other.Money = 5;
  // ExtraOrders differs in both comparisons, but with the flag false both models read as the same
  // default value, so only Money is listed.
  EXPECT_EQ(test::DifferingFields(model, other, false), std::vector<FieldId>{Id("Money")});
  EXPECT_EQ(test::DifferingFields(model, other, true),
            (std::vector<FieldId>{Id("Money"), EXTRA_ORDERS_FIELD}));

  // The name ends at the zero, so the x after it is not read. The byte 0xE9 comes out as the two
  // UTF-8 bytes C3 A9.
  model.Animals[1].Name = {'M', 'o', 'o', 0xE9, 0, 'x'};
  EXPECT_EQ(GetField(model, Id("Animals[1].Name")), FieldValue(std::string("Moo\xC3\xA9")));
}

// The quick read of whole numbers gives what GetField gives for every field, in a model whose
// whole numbers all differ from their neighbours', with the system save and without.
TEST(FieldAccess, WholeNumbersReadQuicklyAsGetFieldReadsThem) {
  SaveModel model;
  uint32_t step = 0;
  ForEachField([&](FieldId id) {
    const NumberRange range = FieldRuleOf(id).whole;
    // A range whose max equals its min is skipped, as the remainder would divide by zero.
    // Otherwise the value runs from min to one below max: with 0 to 9, steps 1 to 9 give 1 to 8
    // and then 0. The outcome is not checked, because a refused value leaves the field as it was
    // and the comparison below holds either way.
    if (range.max > range.min)
      SetField(model, id, range.min + ++step % (range.max - range.min), true);
  });
  for (const bool system_save_loaded : {false, true}) {
    ForEachField([&](FieldId id) {
      const FieldValue held = GetField(model, id, system_save_loaded);
      const uint32_t* whole = std::get_if<uint32_t>(&held);
      EXPECT_EQ(GetWholeField(model, id, system_save_loaded),
                whole ? std::optional<uint32_t>(*whole) : std::nullopt)
          << FieldPath(id);
    });
  }
}

TEST(FieldAccess, SpellsPutIntoEmptySlotsGetLevelOne) {
  const struct {
    uint16_t item_id;
    uint8_t level;
    uint8_t settled;
  } CASES[] = {
      {1030, 0, 1},                  // put into an empty slot by a field edit
      {0, 0, 0},                     // still empty
      {1030, 5, 5}, {1030, 32, 32},  // a level from the file stays as it is
      {1500, 0, 1},                  // an unknown id the slot holds is kept like a spell
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.item_id * 100 + c.level);
    SaveModel model;
    model.Spellpack[29] = {c.item_id, c.level};
    model.Bookshelf[0] = {c.item_id, c.level};
    // One call must settle both arrays, and it may change only the level: the id in Spellpack is
    // checked to be the same afterwards.
    SettleSpellLevels(model);
    EXPECT_EQ(model.Spellpack[29].Level, c.settled);
    EXPECT_EQ(model.Bookshelf[0].Level, c.settled);
    EXPECT_EQ(model.Spellpack[29].ItemId, c.item_id);
  }
}

TEST(FieldTable, PartsOfTheModelHoldSeveralFields) {
  // A part is a path that stops short of a single field: an array, one record of it, or an array
  // inside a record. Levels is a part of a Backpack slot, but a Spellpack slot has one Level and
  // no Levels, so Spellpack[0].Levels is none. Character is the name of a page, not a path.
  const struct {
    const char* path;
    bool part;
  } CASES[] = {
      {"Backpack", true},
      {"Skills", true},
      {"People", true},
      {"FieldPlots", true},
      {"Backpack[3]", true},
      {"Spellpack[29]", true},
      {"Backpack[3].Levels", true},
      {"FieldPlots[0].GradedStats", true},
      {"Animals[199]", true},
      {"Money", false},
      {"ExtraOrders", false},
      {"Backpack[3].Amount", false},
      {"Backpack[60]", false},
      {"Backpack[03]", false},
      {"Spellpack[0].Levels", false},
      {"Backpack[3].Level", false},
      {"Character", false},
      {"", false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsFieldPart(c.path), c.part);
  }
}

TEST(FieldText, TextsReadForWholeNumbersAndReals) {
  // Each case expects either a value or a refusal. A whole number that does not fit the type, such
  // as -1 or twenty nines, is refused with the field's own range, while 1.5, -0 and an empty text
  // are refused as no whole number. For a real, 1e1 is refused by range, but 1e0, which lies
  // inside the range, is refused for its form.
  const struct {
    const char* path;
    const char* text;
    std::optional<FieldInput> value;
    const char* refusal;
  } CASES[] = {
      {"Money", " 0x10\n", 16u, ""},
      {"Money", "+7", 7u, ""},
      {"Backpack[0].Amount", "70000", 70000u, ""},  // the rule is SetField's to apply
      {"Backpack[0].Amount", "-1", std::nullopt, "refused, out of range (0 to 9)"},
      {"Money", "99999999999999999999", std::nullopt, "refused, out of range (0 to 4294967295)"},
      {"Money", "1e+39", std::nullopt, "refused, out of range (0 to 4294967295)"},
      {"Money", "-0", std::nullopt, "refused, not a whole number"},
      {"Money", "1.5", std::nullopt, "refused, not a whole number"},
      {"Money", "inf", std::nullopt, "refused, not a whole number"},
      {"Money", "", std::nullopt, "refused, not a whole number"},
      {"FieldPlots[0].ScaledStatB", "-1.5", -1.5f, ""},
      {"FieldPlots[0].ScaledStatB", " 3 ", 3.0f, ""},
      {"FieldPlots[0].ScaledStatB", "1e1", std::nullopt, "refused, out of range (-4.0 to 4.0)"},
      {"FieldPlots[0].ScaledStatB", "1e0", std::nullopt, "refused, not a decimal number"},
      {"FieldPlots[0].ScaledStatB", "abc", std::nullopt, "refused, not a decimal number"},
      {"FieldPlots[0].ScaledStatB", "", std::nullopt, "refused, not a decimal number"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::string(c.path) + "=" + c.text);
    const FieldTextReading reading = ReadFieldText(Id(c.path), c.text);
    // The type held is compared too, so " 3 " for a real field must be read as 3.0f and not as the
    // whole number 3.
    EXPECT_EQ(reading.value, c.value);
    EXPECT_EQ(reading.refusal, c.refusal);
  }
}

}  // namespace
}  // namespace zq8
