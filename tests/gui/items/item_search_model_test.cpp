// The search model lists exactly the offered names that contain the typed text, letter case
// folded, whatever characters the names and the text hold.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gui/items/item_list.h"

namespace zq8::gui {
namespace {

TEST(ItemSearchModelTest, ListsTheOfferedNamesThatContainTheTypedText) {
  const QStringList NAMES = {
      QStringLiteral("Nothing"),     QStringLiteral("Apple"),
      QStringLiteral("Stra\u00DFe"), QStringLiteral("\u00D6lkanne"),
      QStringLiteral("X-Ray 2"),     QStringLiteral("R2-D2"),
      QStringLiteral("Caf\u00E9"),   QStringLiteral("a<b"),
      QStringLiteral("a!b"),         QStringLiteral("Fish 10"),
      QStringLiteral("fish 100"),    QStringLiteral("\u017B\u00F3\u0142w"),
  };
  ItemSearchModel search(NAMES, {}, nullptr);
  // Every name but "fish 100" is offered.
  const std::vector<uint16_t> offered = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
  search.SetIds(offered);
  const struct {
    const char* typed;  // UTF-8
    QStringList listed;
  } CASES[] = {
      {"a", {"Apple", "Stra\u00DFe", "\u00D6lkanne", "X-Ray 2", "Caf\u00E9", "a<b", "a!b"}},
      {"AP", {"Apple"}},
      {"\u00DF", {"Stra\u00DFe"}},
      {"\u00F6", {"\u00D6lkanne"}},
      {"\u00F3\u0141", {"\u017B\u00F3\u0142w"}},
      {"2", {"X-Ray 2", "R2-D2"}},
      {"-", {"X-Ray 2", "R2-D2"}},
      {"!", {"a!b"}},
      {"<", {"a<b"}},
      {"10", {"Fish 10"}},
      {"\u00E9", {"Caf\u00E9"}},
      {"zz", {}},
      {"h 1", {"Fish 10"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.typed);
    search.SetFilter(QString::fromUtf8(c.typed));
    QStringList listed;
    for (int row = 0; row < search.rowCount(); ++row) {
      listed << search.index(row, 0).data().toString();
    }
    QStringList expected;
    for (const QString& name : c.listed) expected << name;
    EXPECT_EQ(listed, expected);
  }
}

// The masks and the joined text held to the plain rule, a case-folded contains per name, over
// random names and random typed texts drawn from letters of both cases, digits, punctuation
// that shares a mask bit, and characters beyond ASCII.
TEST(ItemSearchModelTest, ListsWhatAPlainContainsPerNameLists) {
  const QString alphabet = QStringLiteral("aAbBzZ09 -!<{\u00DF\u00E9\u00C9\u0142\u03A3\u03C3");
  std::mt19937 random(7);
  const auto text = [&](int longest) {
    QString made;
    const int length = std::uniform_int_distribution<int>(1, longest)(random);
    for (int i = 0; i < length; ++i) {
      made += alphabet[std::uniform_int_distribution<qsizetype>(0, alphabet.size() - 1)(random)];
    }
    return made;
  };
  QStringList names;
  for (int id = 0; id < 400; ++id) names << text(12);
  std::vector<uint16_t> offered;
  for (uint16_t id = 0; id < 400; id += 1 + static_cast<uint16_t>(random() % 2)) {
    offered.push_back(id);
  }
  ItemSearchModel search(names, {}, nullptr);
  search.SetIds(offered);
  for (int round = 0; round < 2000; ++round) {
    const QString typed = text(3);
    SCOPED_TRACE(typed.toStdString());
    search.SetFilter(typed);
    std::vector<QString> expected;
    for (const uint16_t id : offered) {
      if (names[id].toCaseFolded().contains(typed.toCaseFolded())) expected.push_back(names[id]);
    }
    std::vector<QString> listed;
    for (int row = 0; row < search.rowCount(); ++row) {
      listed.push_back(search.index(row, 0).data().toString());
    }
    ASSERT_EQ(listed, expected);
  }
}

}  // namespace
}  // namespace zq8::gui
