// The "Compare With…" window: every value that differs between the open save and another, side
// by side, and "Copy to Open Save" for the chosen ones.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "core/gamedata/game_data.h"
#include "core/save/save_document.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace zq8::gui {

class EditHistory;

class CompareWindow final : public QWidget {
  Q_OBJECT
 public:
  /// The window "compareWindow" compares the open save of `document`; it copies through
  /// `history` only.
  CompareWindow(const SaveDocument& document, EditHistory& history, const GameData& game_data,
                QWidget* parent);
  ~CompareWindow() override;

  /// Lists the values of `other` (the save named `other_name`) that differ from the open save's.
  void Compare(std::unique_ptr<SaveModel> other, const QString& other_name);
  /// Lists the differences again, keeping the rows checked (after an edit anywhere).
  void ShowModel();
  /// "Copy to Open Save": the checked rows' values of the other save into the open one, as one
  /// step, all or none. Returns whether anything was stored.
  bool CopyChecked();

  QTreeWidget& Tree() { return *m_tree; }
  /// How many values differ.
  int DifferenceCount() const { return m_difference_count; }

 signals:
  /// Values were copied into the open save.
  void Edited();
  /// A copy was refused; the text names the value and the rule.
  void Refused(const QString& text);

 private:
  void CreateWidgets();
  void Fill(std::vector<quint64> checked);
  std::vector<quint64> CheckedFields() const;

  const SaveDocument& m_document;
  EditHistory& m_history;
  const GameData& m_game_data;
  std::unique_ptr<SaveModel> m_other;
  QString m_other_name;
  int m_difference_count = 0;
  QTreeWidget* m_tree = nullptr;
  QLabel* m_message = nullptr;
  QPushButton* m_copy_button = nullptr;
};

}  // namespace zq8::gui
