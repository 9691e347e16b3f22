// Under a dark and a light desktop palette, every text of the window reads on what lies behind it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "gui/app/about_window.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/common/editor_style.h"
#include "tests/gui/app/editor_test_support.h"

namespace zq8::gui {
namespace {

// The least contrast a text may have with its background.
constexpr double MIN_CONTRAST = 4.5;

// Relative luminance after the WCAG definition, written out here for the test.
double RelativeLuminance(QRgb pixel) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) +
         0.0722 * channel(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette DarkPalette() {
  QPalette palette;
  const QColor window(0x35, 0x35, 0x35);
  const QColor light_text(0xEE, 0xEE, 0xEE);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, light_text);
  palette.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::Text, light_text);
  palette.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, light_text);
  palette.setColor(QPalette::ToolTipBase, window);
  palette.setColor(QPalette::ToolTipText, light_text);
  palette.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
  palette.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
  palette.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
  palette.setColor(QPalette::Dark, QColor(0x1E, 0x1E, 0x1E));
  palette.setColor(QPalette::Shadow, Qt::black);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, QColor(0x7F, 0x7F, 0x7F));
  return palette;
}

/// The desktop's palette for as long as the object lives.
class DesktopPalette {
 public:
  explicit DesktopPalette(const QPalette& palette) : m_saved(QApplication::palette()) {
    QApplication::setPalette(palette);
  }
  ~DesktopPalette() { QApplication::setPalette(m_saved); }

 private:
  QPalette m_saved;
};

struct TextArea {
  QString what;
  QRect rect;       // in the coordinates of the window
  QColor expected;  // the colour the widget's palette gives its text
};

// Where each visible, enabled widget of `window` draws its text: tight boxes around the text
// alone, so that frames and indicators do not count as text.
std::vector<TextArea> TextAreasOf(QWidget* window) {
  std::vector<TextArea> areas;
  const auto add = [&](QWidget* widget, const QString& text, const QRect& rect) {
    if (text.isEmpty() || rect.isEmpty()) return;
    areas.push_back({widget->metaObject()->className() + QStringLiteral(" ") +
                         widget->objectName() + QStringLiteral(" \"") + text + QLatin1Char('"'),
                     QRect(widget->mapTo(window, rect.topLeft()), rect.size()),
                     widget->palette().color(widget->foregroundRole())});
  };
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible() || !widget->isEnabled() || widget->window() != window) continue;
    QStyle* style = widget->style();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      const QRect text = label->fontMetrics().boundingRect(
          label->contentsRect(), static_cast<int>(label->alignment()), label->text());
      add(label, label->text(), text & label->contentsRect());
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      if (edit->parentWidget() && qobject_cast<QComboBox*>(edit->parentWidget())) continue;
      add(edit, edit->text(), edit->rect().adjusted(4, 4, -4, -4));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.textAlignment = group->alignment();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      add(group, group->title(),
          style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group));
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      QStyleOptionButton option;
      option.initFrom(check);
      option.text = check->text();
      add(check, check->text(), style->subElementRect(QStyle::SE_CheckBoxContents, &option, check));
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      add(button, button->text(), button->rect().adjusted(5, 5, -5, -5));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      add(combo, combo->currentText(),
          style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
              .adjusted(2, 3, -2, -3));
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i)
        add(tabs, tabs->tabText(i), tabs->tabRect(i).adjusted(5, 4, -5, -4));
    } else if (auto* menu_bar = qobject_cast<QMenuBar*>(widget)) {
      for (QAction* action : menu_bar->actions())
        add(menu_bar, action->text(), menu_bar->actionGeometry(action).adjusted(3, 3, -3, -3));
    }
  }
  return areas;
}

// Colours within this distance (the sum of the channels' differences) count as the same.
constexpr int SAME_COLOUR = 48;

int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// The background of an area is its most common colour. Its text is drawn in the colour that the
// widget's palette gives text when such pixels are there (a frame line crossing the area must not
// stand in for unreadable text); otherwise in the colour that stands out most. An area without any
// pixel that stands out shows no text at all, which is as bad.
QStringList PoorTexts(QWidget* window) {
  const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal scale = shot.devicePixelRatio();
  QStringList poor;
  for (const TextArea& area : TextAreasOf(window)) {
    const QRect pixels(QPoint(qRound(area.rect.left() * scale), qRound(area.rect.top() * scale)),
                       area.rect.size() * scale);
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
      for (int x = pixels.left(); x <= pixels.right(); ++x) ++counts[shot.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
      if (it.value() > most) std::tie(background, most) = std::pair(it.key(), it.value());
    }
    QRgb text = background;
    QRgb nearest = background;
    const QRgb expected = area.expected.rgb();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
      if (Contrast(it.key(), background) > Contrast(text, background)) text = it.key();
      if (Distance(it.key(), expected) < Distance(nearest, expected)) nearest = it.key();
    }
    if (Distance(nearest, expected) <= SAME_COLOUR) text = nearest;
    const double contrast = Contrast(text, background);
    if (contrast < MIN_CONTRAST) {
      poor << QStringLiteral("%1: %2 (%3 on %4)")
                  .arg(area.what, QString::number(contrast, 'f', 2), QColor(text).name(),
                       QColor(background).name());
    }
  }
  return poor;
}

TEST(ThemeContrastTest, EveryTextReadsUnderADarkAndALightDesktop) {
  const struct {
    const char* name;
    QPalette palette;
  } DESKTOPS[] = {{"dark", DarkPalette()}, {"light", QApplication::style()->standardPalette()}};
  const test::SaveFolder folder;
  for (const auto& desktop : DESKTOPS) {
    SCOPED_TRACE(desktop.name);
    const DesktopPalette palette(desktop.palette);
    MainWindow window;
    window.Commands().ReportDamage = [](const QStringList&) {};
    // The first desktop's edits are kept for the save; the second starts from the file again.
    window.Commands().AskToRestore = [](const QString&) { return RestoreAnswer::Discard; };
    window.Commands().LoadSave(folder.Path(QStringLiteral("zq8a.sav")));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The "Done" labels show too.
    for (const char* button : {"maxFieldStatsButton", "maxPeopleFpButton", "maxAnimalFpButton"})
      test::FindWidget<QPushButton>(&window, button)->click();

    auto* pages = test::FindWidget<QTabWidget>(&window, "mainTabs");
    for (int page = 0; page < pages->count(); ++page) {
      SCOPED_TRACE(pages->tabText(page).toStdString());
      pages->setCurrentIndex(page);
      QApplication::processEvents();
      const QStringList poor = PoorTexts(&window);
      EXPECT_TRUE(poor.isEmpty()) << poor.join(QLatin1Char('\n')).toStdString();
    }

    AboutWindow& about = window.About();
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QStringList poor = PoorTexts(&about);
    EXPECT_TRUE(poor.isEmpty()) << poor.join(QLatin1Char('\n')).toStdString();
    about.close();
  }
}

// The edge of an unticked check box stands out from the window by at least 3:1 (WCAG's rule for
// the parts that show a control is there), under every style Qt offers, on a dark and a light
// palette and on the style's own.
TEST(ThemeContrastTest, UntickedCheckBoxesShowTheirEdgeUnderEveryStyle) {
  constexpr double LEAST = 3.0;
  constexpr int EDGE_DEPTH = 2;
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  for (const QString& key : QStyleFactory::keys()) {
    SCOPED_TRACE(key.toStdString());
    EditorStyle style(QStyleFactory::create(key));
    const struct {
      const char* name;
      QPalette palette;
    } PALETTES[] = {{"dark", DarkPalette()},
                    {"light", fusion->standardPalette()},
                    {"the style's own", style.standardPalette()}};
    for (const auto& palette : PALETTES) {
      SCOPED_TRACE(palette.name);
      QWidget holder;
      holder.setPalette(palette.palette);
      holder.setAutoFillBackground(true);
      auto* check = new QCheckBox(QStringLiteral("Extra Orders"), &holder);
      check->setStyle(&style);
      check->move(10, 10);
      check->adjustSize();
      holder.resize(200, 60);
      QStyleOptionButton option;
      option.initFrom(check);
      option.text = check->text();
      const QRect box = style.subElementRect(QStyle::SE_CheckBoxIndicator, &option, check)
                            .translated(check->pos());
      const QImage shot = holder.grab().toImage().convertToFormat(QImage::Format_RGB32);
      const qreal scale = shot.devicePixelRatio();
      const QRect pixels(QPoint(qRound(box.left() * scale), qRound(box.top() * scale)),
                         box.size() * scale);
      const QRect inner = pixels.adjusted(EDGE_DEPTH * scale, EDGE_DEPTH * scale,
                                          -EDGE_DEPTH * scale, -EDGE_DEPTH * scale);
      const QRgb window = palette.palette.color(QPalette::Window).rgb();
      double strongest = 1.0;
      for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
          if (!inner.contains(x, y))
            strongest = std::max(strongest, Contrast(shot.pixel(x, y), window));
        }
      }
      EXPECT_GE(strongest, LEAST);
    }
  }
}

}  // namespace
}  // namespace zq8::gui
