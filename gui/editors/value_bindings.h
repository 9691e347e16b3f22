// Edit boxes bound to numbers of the save model: the binding table, refresh and commit.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/editing/number_text.h"
#include "gui/editors/labeled_edit.h"

namespace zq8::gui {

class EditHistory;

/// A caption of the core's field tables as the boxes show it.
inline QString CaptionText(std::string_view caption) {
  return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

enum class ValueKind { vkNone, vkWord, vkLongWord };

/// Ties one box to one model value and says how the value is shown and read.
struct ValueBinding {
  LabeledEdit* Control = nullptr;
  void* Target = nullptr;  // uint16_t for vkWord, uint32_t for vkLongWord
  ValueKind Kind = ValueKind::vkNone;
  QString Owner;        // the record the value belongs to, for the name of an edit; empty for none
  NumberRange Range{};  // the numbers a commit may store, from the value's description
};

constexpr int BINDING_COUNT = 64;
constexpr int PeopleBindingBase = 52;
constexpr int AnimalBindingBase = 58;

class ValueBindings final : public QObject {
  Q_OBJECT
 public:
  /// Every commit goes through `history` as one step named after the box.
  explicit ValueBindings(EditHistory& history, QObject* parent = nullptr);

  /// Creates a bound box in `parent` (left = parent width - width - right_margin), height 23,
  /// sky blue, and gives it the next binding index; its Committed signal runs ValueEdited.
  LabeledEdit* AddValueEdit(const QString& caption, QWidget* parent, int width, int right_margin,
                            int top);
  /// Points a box at a value; `owner` names the record it belongs to ("Villager 3"), if any.
  void BindWord(int binding, uint16_t& value, const QString& owner = {});
  void BindLongWord(int binding, uint32_t& value, const QString& owner = {});
  /// BindWord or BindLongWord by the width of the value.
  void Bind(int binding, uint16_t& value, const QString& owner = {}) {
    BindWord(binding, value, owner);
  }
  void Bind(int binding, uint32_t& value, const QString& owner = {}) {
    BindLongWord(binding, value, owner);
  }
  /// Refresh (commit false): the box shows the value, and its tool-tip the value's range.
  /// Commit: a valid text is stored and kept as typed; an invalid one is refused: the box shows
  /// the stored value again, marked, and Refused() says why.
  void SyncBinding(int binding, bool commit);
  /// Shows every bound value again.
  void RefreshAll();
  /// Commits the box `sender` when it is a bound box; anything else is ignored.
  void ValueEdited(QObject* sender);

  int Count() const { return static_cast<int>(ValueEdits.size()); }

 signals:
  /// A commit was refused: "Money: 4294967296 is out of range (0 to 4294967295)".
  void Refused(const QString& text);

 public:
  std::array<ValueBinding, BINDING_COUNT> Bindings{};
  std::vector<LabeledEdit*> ValueEdits;

 private:
  EditHistory& m_history;
};

}  // namespace zq8::gui
