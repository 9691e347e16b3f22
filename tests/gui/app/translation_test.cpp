// The editor's texts reach Qt's translation: the generated translation source lists them under the
// contexts the editor looks them up in, and a translator installed before the window is built
// changes what the window shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QTranslator>
#include <QXmlStreamReader>
#include <utility>

#include "gui/app/main_window.h"

namespace zq8::gui {
namespace {

// Every (context, source text) pair of the translation source.
QSet<std::pair<QString, QString>> ReadTranslationSource() {
  QSet<std::pair<QString, QString>> texts;
  QFile file(QStringLiteral(ZQ8_TRANSLATION_SOURCE));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ZQ8_TRANSLATION_SOURCE;
  QXmlStreamReader xml(&file);
  QString context;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (xml.name() == QLatin1String("source")) {
      texts.insert({context, xml.readElementText()});
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return texts;
}

TEST(TranslationSourceTest, ListsTheTextsUnderTheContextsTheEditorLooksThemUpIn) {
  const QSet<std::pair<QString, QString>> texts = ReadTranslationSource();
  // A class's tr() looks a text up under the class's full name, a marked table under the
  // context of its mark, and the core's captions under "Caption".
  const std::pair<const char*, const char*> expected[] = {
      {"zq8::gui::MainMenu", "&File"},
      {"zq8::gui::MainMenu", "Find Item…"},
      {"zq8::gui::MainWindow", "Skill Levels"},
      {"zq8::gui::FindItemWindow", "Find Item"},
      {"zq8::gui::CharacterPage", "Max FP for people"},
      {"zq8::gui::ItemEditor", "Level(s)"},
      {"zq8::gui::FileCommands", "'%1' and '%2'  saved"},
      {"FileQuestions", "Apply Anyway"},
      {"Caption", "Money"},
      {"Caption", "Short Sword"},
      {"Caption", "Field plots"},
  };
  for (const auto& [context, source] : expected) {
    SCOPED_TRACE(std::string(context) + " / " + source);
    EXPECT_TRUE(texts.contains({QString::fromUtf8(context), QString::fromUtf8(source)}));
  }
}

// Shows every text it is asked for between ‹ and ›.
class MarkingTranslator final : public QTranslator {
 public:
  QString translate(const char*, const char* source, const char*, int) const override {
    return QStringLiteral("‹%1›").arg(QString::fromUtf8(source));
  }
  bool isEmpty() const override { return false; }
};

bool Marked(const QString& text) {
  return text.startsWith(QStringLiteral("‹")) && text.endsWith(QStringLiteral("›"));
}

TEST(TranslationTest, EveryCaptionOfTheEmptyWindowGoesThroughTheTranslator) {
  MarkingTranslator translator;
  QCoreApplication::installTranslator(&translator);
  {
    MainWindow window;
    // Opening the Skill Levels page builds the pages made when first needed.
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("mainTabs"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    QStringList unmarked;
    int checked = 0;
    const auto check = [&](const QString& text, const QObject* owner) {
      if (text.isEmpty()) return;
      ++checked;
      if (!Marked(text)) unmarked << owner->objectName() + ": " + text;
    };
    // The People and Animals pages are left out: their tables are not yet marked.
    const auto outside_record_pages = [](const QObject* object) {
      for (; object != nullptr; object = object->parent()) {
        const QString name = object->objectName();
        if (name == QLatin1String("peoplePage") || name == QLatin1String("animalsPage"))
          return false;
      }
      return true;
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
      if (outside_record_pages(label)) check(label->text(), label);
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
      if (outside_record_pages(button)) check(button->text(), button);
    }
    for (const QGroupBox* group : window.findChildren<QGroupBox*>()) {
      if (outside_record_pages(group)) check(group->title(), group);
    }
    for (const QMenu* menu : window.findChildren<QMenu*>()) check(menu->title(), menu);
    for (const QAction* action : window.findChildren<QAction*>()) {
      if (!action->isSeparator()) check(action->text(), action);
    }
    for (int i = 0; i < tabs->count(); ++i) check(tabs->tabText(i), tabs);
    EXPECT_TRUE(Marked(window.windowTitle())) << window.windowTitle().toStdString();
    // The menus, the tabs, and the captions of the Character, Skill Levels and Items pages.
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(QStringLiteral("\n")).toStdString();
  }
  QCoreApplication::removeTranslator(&translator);
}

}  // namespace
}  // namespace zq8::gui
