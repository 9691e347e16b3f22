// The container window: one container, the equipment included, in a grid that fills a window of
// any size.
#pragma once

#include <QWidget>

class QComboBox;
class QScrollArea;

namespace zq8::gui {

class ItemGrid;

/// A tool window of the main window holding a container box and a scroll box with `grid`, whose
/// rows are as wide as the window allows. The owner of the grid wires its cells; this window only
/// lays them out and tells which container is chosen. Escape and Ctrl+W close it.
class ContainerWindow final : public QWidget {
  Q_OBJECT
 public:
  ContainerWindow(ItemGrid* grid, int container, QWidget* parent);

  /// Chooses the container shown; the grid is filled through ContainerChosen.
  void ShowContainer(int container);
  int Container() const;
  ItemGrid* Grid() const { return m_grid; }

 signals:
  /// The container box's choice changed (by the user or ShowContainer).
  void ContainerChosen(int container);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateWidgets(int container);
  void ConnectWidgets();
  /// As many columns as the scroll box's width holds.
  void FitColumns();
  void UpdateTitle();

  ItemGrid* m_grid;
  QComboBox* m_container_box = nullptr;
  QScrollArea* m_scroll_box = nullptr;
};

}  // namespace zq8::gui
