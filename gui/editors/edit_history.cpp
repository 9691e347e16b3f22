// Steps of the undo stack hold the bytes their edit changed, not copies of the model.
#include "gui/editors/edit_history.h"

#include <memory>

#include "core/editing/model_patch.h"

namespace zq8::gui {

namespace {

class ModelStep final : public QUndoCommand {
 public:
  ModelStep(const QString& name, ModelPatch patch, SaveModel& model, EditHistory& history,
            std::function<void(bool)> in_effect)
      : QUndoCommand(name),
        m_patch(std::move(patch)),
        m_model(model),
        m_history(history),
        m_in_effect(std::move(in_effect)) {}

  void redo() override {
    // The edit itself has already run when the step is pushed, and its page shows the result.
    if (m_done_once) {
      m_patch.Redo(m_model);
      if (m_in_effect) m_in_effect(true);
      emit m_history.ModelRestored();
    }
    m_done_once = true;
  }
  void undo() override {
    m_patch.Undo(m_model);
    if (m_in_effect) m_in_effect(false);
    emit m_history.ModelRestored();
  }

 private:
  ModelPatch m_patch;
  SaveModel& m_model;
  EditHistory& m_history;
  std::function<void(bool)> m_in_effect;
  bool m_done_once = false;
};

}  // namespace

EditHistory::EditHistory(SaveModel& model, QObject* parent) : QObject(parent), m_model(model) {}

bool EditHistory::Apply(const QString& name, const std::function<void(SaveModel&)>& edit,
                        std::function<void(bool in_effect)> in_effect) {
  // The model as it was, to compare with; made once per edit and dropped at once.
  const auto before = std::make_unique<SaveModel>(m_model);
  edit(m_model);
  ModelPatch patch = ModelPatch::Between(*before, m_model);
  if (patch.Empty()) return false;
  m_stack.push(new ModelStep(name, std::move(patch), m_model, *this, std::move(in_effect)));
  return true;
}

}  // namespace zq8::gui
