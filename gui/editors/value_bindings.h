// Edit boxes bound to numbers of the save model: one binding per box, which knows its field.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/common/number_text.h"
#include "core/editing/field_access.h"
#include "core/editing/fields.h"
#include "core/save/save_model.h"
#include "gui/editors/caption_text.h"
#include "gui/editors/labeled_edit.h"

namespace zq8::gui {

class EditHistory;

/// An object name in lowerCamelCase from words or a path: ("person", "Fp", "Edit") gives
/// "personFpEdit", ("Axe/Hammer", "Edit") "axeHammerEdit".
QString ObjectName(std::initializer_list<std::string_view> words);

/// One box bound to one number of the model. Show() puts the model's value in the box and stores
/// nothing; Commit() reads the box's text once and stores the number as one step of the history,
/// or refuses it with a sentence that names the field and its range.
class ValueBinding : public QObject {
  Q_OBJECT
 public:
  ValueBinding(LabeledEdit* box, EditHistory& history, NumberRange range);

  LabeledEdit* Box() const { return m_box; }
  NumberRange Range() const { return m_range; }
  /// Which skill, villager or animal the box edits from now on; `owner` names it in the step's
  /// name and in refusals ("FP of Villager 3"). Shows nothing by itself.
  void SetRecord(int index, const QString& owner);
  int RecordIndex() const { return m_record; }

  /// The box shows the value of `model`, and its tool-tip the value's range.
  void Show(const SaveModel& model) const;
  /// A valid text is stored and left in the box as typed; an invalid one is refused: the box
  /// shows the stored value again, marked, and Refused() says why. Returns whether it stored.
  bool Commit();

 signals:
  /// "Money: 4294967296 is out of range (0 to 4294967295)".
  void Refused(const QString& text);

 protected:
  virtual uint32_t Value(const SaveModel& model, int record) const = 0;
  virtual void Store(SaveModel& model, int record, uint32_t number) const = 0;

 private:
  /// The caption, followed by " of " and the owner when there is one.
  QString StepName() const;

  LabeledEdit* m_box;
  EditHistory& m_history;
  NumberRange m_range;
  int m_record = 0;
  QString m_owner;
};

/// A binding to one field of the core's tables, in the record that SetRecord chose.
template <typename Record>
class FieldBinding final : public ValueBinding {
 public:
  FieldBinding(LabeledEdit* box, EditHistory& history, const NumberField<Record>& field)
      : ValueBinding(box, history, field.Range()), m_field(field) {}

 protected:
  uint32_t Value(const SaveModel& model, int record) const override {
    return GetWholeField(model, FieldOf(m_field, record), true).value_or(0);
  }
  // Through the core's one write of a field, as every other edit of a field goes.
  void Store(SaveModel& model, int record, uint32_t number) const override {
    SetField(model, FieldOf(m_field, record), number, true);
  }

 private:
  NumberField<Record> m_field;
};

/// Where a box sits in its group box: its width, its right edge's distance from the group's
/// outer right edge, and its top in the group's client area. Every box is 23 high.
struct BoxPlace {
  int width;
  int right_margin;
  int top;
};

/// The bound boxes of the window, in the order they were made.
class ValueBindings final : public QObject {
  Q_OBJECT
 public:
  /// Every commit goes through `history` as one step named after the box.
  explicit ValueBindings(EditHistory& history, QObject* parent = nullptr);

  /// Creates a sky-blue box `name` captioned after `field` in `group`, bound to it; the box
  /// commits on its Committed signal.
  template <typename Record>
  FieldBinding<Record>* Add(const NumberField<Record>& field, const QString& name, QWidget* group,
                            BoxPlace place) {
    LabeledEdit* box = CreateValueEdit(CaptionText(field.caption), name, group, place);
    auto* binding = new FieldBinding<Record>(box, m_history, field);
    Adopt(binding);
    return binding;
  }

  /// Shows every bound value of `model`.
  void ShowAll(const SaveModel& model) const;

  int Count() const { return static_cast<int>(m_bindings.size()); }
  ValueBinding* At(int index) const { return m_bindings.at(index); }

 signals:
  /// A commit was refused; `text` says why.
  void Refused(const QString& text);

 private:
  static LabeledEdit* CreateValueEdit(const QString& caption, const QString& name, QWidget* group,
                                      BoxPlace place);
  void Adopt(ValueBinding* binding);

  EditHistory& m_history;
  std::vector<ValueBinding*> m_bindings;
};

}  // namespace zq8::gui
