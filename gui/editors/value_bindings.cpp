// Bound edit boxes: creation, the show that puts a value in a box and the commit that stores one.
#include "gui/editors/value_bindings.h"

#include "gui/common/fixed_colours.h"
#include "gui/editors/client_geometry.h"
#include "gui/editors/edit_history.h"

namespace zq8::gui {

namespace {
constexpr int BOX_HEIGHT = 23;
const QColor SKY_BLUE(0xA6, 0xCA, 0xF0);
}  // namespace

QString ObjectName(std::initializer_list<std::string_view> words) {
  QString name;
  bool word_start = true;
  for (std::string_view word : words) {
    word_start = true;
    for (const char c : word) {
      // The cast keeps a char above 127 from turning negative and becoming a huge code point.
      if (!QChar::isLetterOrNumber(static_cast<unsigned char>(c))) {
        word_start = true;
        continue;
      }
      const QChar letter = QLatin1Char(c);
      if (!word_start) {
        name += letter;
      } else {
        // Only the first letter of a word has its case set, the others stay as given: ("HP Mod",
        // "Edit") gives "hPModEdit". Testing the name, not the word's position, keeps the start in
        // lower case even after an empty word or a leading symbol.
        name += name.isEmpty() ? letter.toLower() : letter.toUpper();
      }
      word_start = false;
    }
  }
  return name;
}

// The box is the parent and deletes the binding with itself. The check copies the range, so it
// does not depend on the binding, and returns true for a text to refuse.
ValueBinding::ValueBinding(LabeledEdit* box, EditHistory& history, NumberRange range)
    : QObject(box), m_box(box), m_history(history), m_range(range) {
  box->SetRefusalCheck([range](const QString& text) {
    return !ReadNumber(text.toStdString(), range).number.has_value();
  });
}

// Follow this with Show(): until then the box holds the former record's number, and a Commit()
// would store it in the new record.
void ValueBinding::SetRecord(int index, const QString& owner) {
  m_record = index;
  m_owner = owner;
}

QString ValueBinding::StepName() const {
  const QString caption = m_box->Caption()->text();
  return m_owner.isEmpty() ? caption : tr("%1 of %2").arg(caption, m_owner);
}

void ValueBinding::Show(const SaveModel& model) const {
  m_box->Show(QString::number(Value(model, m_record)));
  m_box->setToolTip(
      QString::fromStdString(RangeHint(m_box->Caption()->text().toStdString(), m_range)));
}

bool ValueBinding::Commit() {
  const NumberReading reading = ReadNumber(m_box->text().toStdString(), m_range);
  // Record and number are copied into the step, so a later SetRecord() cannot turn it towards
  // another record.
  if (const std::optional<uint32_t> number = reading.number) {
    // The text stays as typed; the edit is told the model to change, not a place in it.
    m_history.Apply(StepName(), [this, record = m_record, value = *number](SaveModel& model) {
      Store(model, record, value);
    });
    return true;
  }
  // The sentence comes from the reading already taken, so it still tells of the typed text after
  // Show() has replaced that with the stored value.
  const QString refusal = tr("%1: %2").arg(StepName(), QString::fromStdString(reading.refusal));
  Show(m_history.Model());
  m_box->ShowNote(refusal);
  emit Refused(refusal);
  return false;
}

ValueBindings::ValueBindings(EditHistory& history, QObject* parent)
    : QObject(parent), m_history(history) {}

// The group needs its final width beforehand, as the left edge is worked out once: a group 200
// wide, a box of 60 and a margin of 10 put it at 130.
LabeledEdit* ValueBindings::CreateValueEdit(const QString& caption, const QString& name,
                                            QWidget* group, BoxPlace place) {
  auto* box = new LabeledEdit(caption, group);
  box->setObjectName(name);
  // The left edge counts from the group's outer width, the position from its client area.
  SetClientGeometry(box, group->width() - place.width - place.right_margin, place.top, place.width,
                    BOX_HEIGHT);
  SetFixedBackground(box, QPalette::Base, SKY_BLUE);
  return box;
}

void ValueBindings::Adopt(ValueBinding* binding) {
  // The list does not own the bindings; each belongs to its box, so the boxes must live as long as
  // ShowAll() or At() is used.
  m_bindings.push_back(binding);
  connect(binding->Box(), &LabeledEdit::Committed, binding, &ValueBinding::Commit);
  connect(binding, &ValueBinding::Refused, this, &ValueBindings::Refused);
}

void ValueBindings::ShowAll(const SaveModel& model) const {
  for (const ValueBinding* binding : m_bindings) binding->Show(model);
}

}  // namespace zq8::gui
