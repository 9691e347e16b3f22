// Places are small files "N.place" ("x y width height"), each owned by the editor that holds the
// lock "N.lock"; a place whose lock nobody holds belongs to an editor that has ended.
#include "gui/app/window_places.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace zq8::gui {

namespace {

constexpr int MAX_PLACES = 64;
constexpr int SEARCH_STEP = 8;        // pixels between the places tried
constexpr int TITLE_BAR_HEIGHT = 32;  // the top of a window that should stay in sight

QString LockPath(const QString& folder, int number) {
  return QStringLiteral("%1/%2.lock").arg(folder).arg(number);
}

QString PlacePath(const QString& folder, int number) {
  return QStringLiteral("%1/%2.place").arg(folder).arg(number);
}

}  // namespace

QString WindowPlaces::DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
         QStringLiteral("/zq8-save-editor/windows");
}

WindowPlaces::WindowPlaces(const QString& folder) : m_folder(folder) {
  QDir().mkpath(m_folder);
  for (int number = 0; number < MAX_PLACES; ++number) {
    auto lock = std::make_unique<QLockFile>(LockPath(m_folder, number));
    lock->setStaleLockTime(0);  // stale only when its owner died
    if (!lock->tryLock(0)) continue;
    QFile::remove(PlacePath(m_folder, number));  // left by an editor that ended
    m_lock = std::move(lock);
    m_number = number;
    return;
  }
}

WindowPlaces::~WindowPlaces() {
  if (m_number >= 0) QFile::remove(PlacePath(m_folder, m_number));
}

std::vector<QRect> WindowPlaces::Others() const {
  std::vector<QRect> frames;
  for (int number = 0; number < MAX_PLACES; ++number) {
    if (number == m_number) continue;
    QFile file(PlacePath(m_folder, number));
    if (!file.open(QIODevice::ReadOnly)) continue;
    // Taken and given back at once: only a running editor holds it.
    if (QLockFile lock(LockPath(m_folder, number)); lock.tryLock(0)) continue;
    const QStringList words = QString::fromLatin1(file.read(64)).split(QLatin1Char(' '));
    if (words.size() != 4) continue;
    const QRect frame(words[0].toInt(), words[1].toInt(), words[2].toInt(), words[3].toInt());
    if (frame.isValid()) frames.push_back(frame);
  }
  return frames;
}

void WindowPlaces::Record(const QRect& frame) {
  if (m_number < 0) return;
  QSaveFile file(PlacePath(m_folder, m_number));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QStringLiteral("%1 %2 %3 %4")
                 .arg(frame.x())
                 .arg(frame.y())
                 .arg(frame.width())
                 .arg(frame.height())
                 .toLatin1());
  file.commit();
}

QPoint PlaceAmong(const QPoint& wanted, const QSize& size, const QRect& screen,
                  const std::vector<QRect>& others) {
  // Each place within the screen costs the area of the other windows it covers, and a whole
  // screen more for each title bar it covers; the cheapest nearest to `wanted` wins.
  const qint64 title_cost = qint64(screen.width()) * screen.height();
  const auto cost_at = [&](const QRect& place) {
    qint64 cost = 0;
    for (const QRect& other : others) {
      const QRect covered = place & other;
      cost += qint64(covered.width()) * covered.height();
      if (place.intersects(QRect(other.topLeft(), QSize(other.width(), TITLE_BAR_HEIGHT))))
        cost += title_cost;
    }
    return cost;
  };
  // Places on a lattice, and those that touch an edge of another window or of the screen.
  std::vector<int> xs = {wanted.x(), screen.right() + 1 - size.width()};
  std::vector<int> ys = {wanted.y(), screen.bottom() + 1 - size.height()};
  for (int x = screen.left(); x + size.width() - 1 <= screen.right(); x += SEARCH_STEP)
    xs.push_back(x);
  for (int y = screen.top(); y + size.height() - 1 <= screen.bottom(); y += SEARCH_STEP)
    ys.push_back(y);
  for (const QRect& other : others) {
    xs.insert(xs.end(), {other.left() - size.width(), other.right() + 1});
    ys.insert(ys.end(),
              {other.top() - size.height(), other.bottom() + 1, other.top() + TITLE_BAR_HEIGHT});
  }
  QPoint best = wanted;
  qint64 best_cost = cost_at(QRect(wanted, size));
  qint64 best_distance = 0;
  for (const int y : ys) {
    for (const int x : xs) {
      const QRect place(QPoint(x, y), size);
      if (!screen.contains(place)) continue;
      const qint64 cost = cost_at(place);
      const QPoint offset = place.topLeft() - wanted;
      const qint64 distance = qint64(offset.x()) * offset.x() + qint64(offset.y()) * offset.y();
      if (cost < best_cost || (cost == best_cost && distance < best_distance)) {
        best = place.topLeft();
        best_cost = cost;
        best_distance = distance;
      }
    }
  }
  return best;
}

}  // namespace zq8::gui
