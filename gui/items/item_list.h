// The "Item" box: a model over the item names that is reset per refill, the search over every
// name with its icon, and the combo box that offers both.
#pragma once

#include <QAbstractListModel>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QStringList>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/gamedata/game_data.h"

class QAbstractItemView;
class QCompleter;

namespace zq8::gui {

/// The names of ids 0..1082 as Qt texts, made once and shared by the lists.
QStringList ItemNameTexts(const NameList& item_names);

/// An image over the icon's own pixels, without a copy: the decoded icons live as long as the
/// window. Null when the icon holds fewer pixels than its size says.
QImage IconImage(const IconBitmap& icon);

/// The item icons as images over their own pixels, each image made when first asked for.
class ItemIconImages {
 public:
  explicit ItemIconImages(ItemIconList icons)
      : m_icons(std::move(icons)), m_images(m_icons.size()) {}
  std::size_t size() const { return m_images.size(); }
  bool empty() const { return m_images.empty(); }
  /// The image of item `id`'s icon (`id` below size()).
  const QImage& operator[](std::size_t id) const;

 private:
  ItemIconList m_icons;
  mutable std::vector<QImage> m_images;  // by item id, null until first asked for
};

/// Lists the names of a run of item ids, then at most one extra entry. A refill swaps the ids
/// and resets the model, so that nothing is copied per refill.
class ItemListModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  ItemListModel(QStringList names, QObject* parent);

  /// Lists the names of `ids` (which must outlive the listing), then `extra` when not empty.
  void Reset(std::span<const uint16_t> ids, const QString& extra);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QStringList m_names;  // ids 0..1082
  std::span<const uint16_t> m_ids;
  QString m_extra;
};

/// The names a typed search offers: those of the offered ids that contain the typed text, letter
/// case ignored, each with its item's icon. An icon is scaled the first time a row showing it is
/// drawn and kept from then on.
class ItemSearchModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int ICON_PIXELS = 24;

  ItemSearchModel(QStringList names, ItemIconList icons, QObject* parent);

  /// Offers the names of `ids` (which must outlive the offer); the same run again changes nothing.
  void SetIds(std::span<const uint16_t> ids);
  /// Lists the offered names that contain `typed`, in id order.
  void SetFilter(const QString& typed);
  /// The offered name equal to `typed` (letter case ignored), or an empty text.
  QString OfferedName(const QString& typed) const;
  /// Every row's size, given so that a list need not measure a row's text to lay itself out.
  void SetRowSize(QSize size) { m_row_size = size; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  void Refilter();
  const QPixmap& IconOf(uint16_t item_id) const;

  QStringList m_names;              // ids 0..1082
  QString m_folded;                 // the same, case-folded and joined, when first searched
  std::vector<qsizetype> m_starts;  // where each name starts in m_folded, and where it ends
  std::vector<uint64_t> m_masks;    // by item id: the kinds of characters in its folded name
  ItemIconList m_icons;
  mutable std::vector<QPixmap> m_scaled;  // by item id; null until first drawn
  std::span<const uint16_t> m_ids;
  QString m_typed;               // case-folded
  bool m_searched = false;       // nothing is listed before the first search
  std::vector<uint16_t> m_rows;  // the ids listed
  QSize m_row_size;
};

/// Makes the list drop down below the box with `lines` visible entries, as a list box does,
/// rather than as a menu centred on the current entry (the style's default).
void SetDropDownLines(QComboBox* box, int lines);

/// The box's text field: Escape cancels a search, Enter picks the highlighted or typed name.
class ItemSearchEdit final : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;
  /// The list whose highlighted name Enter leaves to be picked there.
  void SetSearchList(const QAbstractItemView* list) { m_list = list; }

 signals:
  void Cancelled();
  void Entered();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const QAbstractItemView* m_list = nullptr;
};

/// A box that lists the chosen type's names and refills itself just before it drops down, and
/// in which typing searches every offered name. A pick from either list is the only way in:
/// typed text, the wheel, Escape and leaving the box change nothing.
class ItemComboBox final : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;

  /// Lets the user type into the box and search `offered`; call after setModel.
  void EnableSearch(ItemSearchModel* offered, int lines);
  /// The name of the entry the box stands for, whatever has been typed over it.
  QString ShownName() const { return itemText(currentIndex()); }
  /// Puts the shown name back over typed text and closes the search list.
  void RestoreShownName();
  /// Shows the search's list of names; its model is the search model.
  QCompleter* SearchList();

  void showPopup() override;

 signals:
  void AboutToDropDown();
  /// The user picked `name` from the search list, or typed it whole and pressed Enter.
  void NamePicked(const QString& name);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Search(const QString& typed);
  void PickTyped();

  ItemSearchModel* m_offered = nullptr;
  int m_search_lines = 0;
  QCompleter* m_search = nullptr;
};

}  // namespace zq8::gui
