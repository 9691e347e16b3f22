// Shared by the editor's window tests: save pairs in temporary folders and widget look-ups.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "core/save/byte_order.h"
#include "core/save/save_files.h"
#include "gui/editors/labeled_edit.h"
#include "tests/core/save/save_test_support.h"

namespace zq8::test {

inline void WriteBytes(const QString& path, const std::vector<uint8_t>& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  return {data.begin(), data.end()};
}

/// A temporary folder with a main save of random bytes and, when asked, a system save beside it
/// whose Extra Orders bit (bit 4 of byte 9) is set or clear.
class SaveFolder {
 public:
  explicit SaveFolder(bool with_system_save = true, bool extra_orders = true,
                      const QString& name = QStringLiteral("zq8a.sav"))
      : m_main(RandomBytes(MAIN_SAVE_MIN_SIZE, 7)) {
    WriteBytes(Path(name), m_main);
    if (with_system_save) {
      std::vector<uint8_t> system = RandomBytes(SYSTEM_SAVE_MIN_SIZE, 8);
      system[9] = extra_orders ? (system[9] | 0x10) : (system[9] & ~0x10);
      WriteBytes(Path(QLatin1String(SYSTEM_SAVE_NAME)), system);
    }
  }

  /// The folder with its trailing '/', as the editor remembers it.
  QString Folder() const { return m_dir.path() + QLatin1Char('/'); }
  QString Path(const QString& name) const { return Folder() + name; }
  const std::vector<uint8_t>& Main() const { return m_main; }

 private:
  QTemporaryDir m_dir;
  std::vector<uint8_t> m_main;
};

inline uint32_t Word32(const std::vector<uint8_t>& image, std::size_t offset) {
  return Load32(image.data() + offset);
}
inline uint16_t Word16(const std::vector<uint8_t>& image, std::size_t offset) {
  return Load16(image.data() + offset);
}

template <typename T>
T* FindWidget(const QObject* root, const QString& name) {
  T* found = root->findChild<T*>(name);
  EXPECT_NE(found, nullptr) << name.toStdString();
  return found;
}
template <typename T>
T* FindWidget(const QObject* root, const char* name) {
  return FindWidget<T>(root, QString::fromLatin1(name));
}

/// The bound box whose caption reads `caption`.
inline gui::LabeledEdit* BoxByCaption(const QObject* root, const QString& caption) {
  for (gui::LabeledEdit* box : root->findChildren<gui::LabeledEdit*>()) {
    if (box->Caption()->text() == caption) return box;
  }
  ADD_FAILURE() << "no box " << caption.toStdString();
  return nullptr;
}

/// Drops a combo box's list down and picks its entry `row` with Enter, as the user would.
inline void PickFromList(QComboBox* box, int row) {
  box->showPopup();
  QAbstractItemView* list = box->view();
  list->setCurrentIndex(box->model()->index(row, 0));
  QTest::keyClick(list, Qt::Key_Return);
}

}  // namespace zq8::test
