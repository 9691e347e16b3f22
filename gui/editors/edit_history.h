// The one entrance for the user's edits of the save model, and their undo and redo.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>

#include "core/save/save_model.h"

namespace zq8::gui {

/// Every change the user makes goes through Apply: it runs on the model, and the bytes it changed
/// become one step of the undo stack. The stack's clean state is the state last loaded or saved.
class EditHistory final : public QObject {
  Q_OBJECT
 public:
  EditHistory(SaveModel& model, QObject* parent);

  /// Runs `edit` on the model it is handed and records what it changed as the step `name` ("Money",
  /// "Max FP for people"). An edit that stores nothing new is no step. Returns whether anything
  /// changed. `in_effect`, when given, is told false when the step is undone and true when it is
  /// redone, for what shows that the step was made (a "Done" label).
  bool Apply(const QString& name, const std::function<void(SaveModel&)>& edit,
             std::function<void(bool in_effect)> in_effect = {});

  /// After a load: no steps, and the model as it is counts as saved.
  void Clear() { m_stack.clear(); }
  /// After a save: the model as it is counts as saved.
  void MarkSaved() { m_stack.setClean(); }
  bool HasUnsavedChanges() const { return !m_stack.isClean(); }

  QUndoStack& Stack() { return m_stack; }
  /// The model the edits change, for showing it.
  const SaveModel& Model() const { return m_model; }

 signals:
  /// An undo or redo rewrote the model; everything that shows it must show it again.
  void ModelRestored();

 private:
  SaveModel& m_model;
  QUndoStack m_stack;
};

}  // namespace zq8::gui
