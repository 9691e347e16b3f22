// Bound edit boxes: creation, the refresh that shows a value and the commit that stores one.
#include "gui/editors/value_bindings.h"

#include <algorithm>

#include "core/editing/number_text.h"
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
  Bindings.at(binding) = {Bindings.at(binding).Control, &value, ValueKind::vkWord, owner};
}

void ValueBindings::BindLongWord(int binding, uint32_t& value, const QString& owner) {
  Bindings.at(binding) = {Bindings.at(binding).Control, &value, ValueKind::vkLongWord, owner};
}

void ValueBindings::SyncBinding(int binding, bool commit) {
  const ValueBinding& b = Bindings.at(binding);
  if (b.Kind == ValueKind::vkNone || b.Control == nullptr || b.Target == nullptr) return;
  if (commit) {
    // A valid text is stored and left as typed; an invalid one falls through to the refresh.
    const std::string text = b.Control->text().toStdString();
    const QString caption = b.Control->Caption()->text();
    const QString name = b.Owner.isEmpty() ? caption : caption + QStringLiteral(" of ") + b.Owner;
    if (b.Kind == ValueKind::vkWord) {
      if (const auto number = ParseWord(text)) {
        m_history.Apply(name, [&](SaveModel&) { *static_cast<uint16_t*>(b.Target) = *number; });
        return;
      }
    } else if (const auto number = ParseLongWord(text)) {
      m_history.Apply(name, [&](SaveModel&) { *static_cast<uint32_t*>(b.Target) = *number; });
      return;
    }
  }
  const qulonglong value = b.Kind == ValueKind::vkWord ? *static_cast<uint16_t*>(b.Target)
                                                       : *static_cast<uint32_t*>(b.Target);
  b.Control->Show(QString::number(value));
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
