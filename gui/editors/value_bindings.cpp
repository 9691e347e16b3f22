// Bound edit boxes: creation, the refresh that shows a value and the commit that stores one.
#include "gui/editors/value_bindings.h"

#include <algorithm>

#include "core/editing/fields.h"
#include "gui/editors/client_geometry.h"
#include "gui/editors/edit_history.h"
#include "gui/editors/fixed_colours.h"

namespace zq8::gui {

namespace {
constexpr int BOX_HEIGHT = 23;
const QColor SKY_BLUE(0xA6, 0xCA, 0xF0);
}  // namespace

ValueBindings::ValueBindings(EditHistory& history, QObject* parent)
    : QObject(parent), m_history(history) {
  ValueEdits.reserve(BINDING_COUNT);
}

LabeledEdit* ValueBindings::AddValueEdit(const QString& caption, QWidget* parent, int width,
                                         int right_margin, int top) {
  // The next free binding; at() stops a page that would create more boxes than the table holds.
  ValueBinding& binding = Bindings.at(ValueEdits.size());
  auto* box = new LabeledEdit(caption, parent);
  // The left edge counts from the parent's outer width, the position from its client area.
  SetClientGeometry(box, parent->width() - width - right_margin, top, width, BOX_HEIGHT);
  SetFixedBackground(box, QPalette::Base, SKY_BLUE);
  connect(box, &LabeledEdit::Committed, this, [this, box] { ValueEdited(box); });
  binding.Control = box;
  ValueEdits.push_back(box);
  return box;
}

void ValueBindings::BindWord(int binding, uint16_t& value, const QString& owner) {
  Bindings.at(binding) = {Bindings.at(binding).Control, &value, ValueKind::vkWord, owner,
                          WORD_RANGE};
}

void ValueBindings::BindLongWord(int binding, uint32_t& value, const QString& owner) {
  Bindings.at(binding) = {Bindings.at(binding).Control, &value, ValueKind::vkLongWord, owner,
                          LONG_WORD_RANGE};
}

void ValueBindings::SyncBinding(int binding, bool commit) {
  const ValueBinding& b = Bindings.at(binding);
  if (b.Kind == ValueKind::vkNone || b.Control == nullptr || b.Target == nullptr) return;
  const QString caption = b.Control->Caption()->text();
  QString refusal;
  if (commit) {
    // A valid text is stored and left as typed; an invalid one falls through to the refresh.
    const NumberReading reading = ReadNumber(b.Control->text().toStdString(), b.Range);
    const QString name = b.Owner.isEmpty() ? caption : caption + QStringLiteral(" of ") + b.Owner;
    if (const auto number = reading.number) {
      m_history.Apply(name, [&](SaveModel&) {
        if (b.Kind == ValueKind::vkWord) {
          *static_cast<uint16_t*>(b.Target) = static_cast<uint16_t>(*number);
        } else {
          *static_cast<uint32_t*>(b.Target) = *number;
        }
      });
      return;
    }
    refusal = name + QStringLiteral(": ") + QString::fromStdString(reading.refusal);
  }
  const qulonglong value = b.Kind == ValueKind::vkWord ? *static_cast<uint16_t*>(b.Target)
                                                       : *static_cast<uint32_t*>(b.Target);
  b.Control->Show(QString::number(value));
  b.Control->setToolTip(QString::fromStdString(RangeHint(caption.toStdString(), b.Range)));
  if (refusal.isEmpty()) return;
  b.Control->MarkRefused(refusal);
  emit Refused(refusal);
}

void ValueBindings::RefreshAll() {
  for (int binding = 0; binding < Count(); ++binding) SyncBinding(binding, false);
}

void ValueBindings::ValueEdited(QObject* sender) {
  const auto found = std::find(ValueEdits.begin(), ValueEdits.end(), sender);
  if (found == ValueEdits.end()) return;
  SyncBinding(static_cast<int>(found - ValueEdits.begin()), true);
}

}  // namespace zq8::gui
