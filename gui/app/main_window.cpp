// The main window: its fixed layout, the builders in their order, and the refresh after a load.
#include "gui/app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/save/backups.h"
#include "gui/app/about_window.h"
#include "gui/app/edit_recovery.h"
#include "gui/app/editor_application.h"
#include "gui/app/file_commands.h"
#include "gui/app/folder_opener.h"
#include "gui/app/keyboard_access.h"
#include "gui/app/main_menu.h"
#include "gui/app/recent_files.h"
#include "gui/app/record_tools.h"
#include "gui/app/window_places.h"
#include "gui/common/fixed_colours.h"
#include "gui/editors/character_pages.h"
#include "gui/editors/edit_history.h"
#include "gui/editors/people_animal_pages.h"
#include "gui/editors/value_bindings.h"
#include "gui/items/container_commands.h"
#include "gui/items/container_window.h"
#include "gui/items/find_item_window.h"
#include "gui/items/item_grid.h"
#include "gui/items/items_page.h"

namespace zq8::gui {

namespace {

constexpr int CLIENT_WIDTH = 750;
constexpr int CLIENT_HEIGHT = 480;
const QColor WINDOW_COLOUR(0xD7, 0xE4, 0xF2);
constexpr int STATUS_FONT_PIXELS = 19;
constexpr int TITLE_BAR_GUESS = 32;
constexpr int FRAME_BORDER_GUESS = 4;
constexpr int HINT_MARGIN = 8;
constexpr int STATUS_LEFT = 352;
constexpr int STATUS_RIGHT = 730;

enum Page { CHARACTER_PAGE, SKILL_PAGE, ITEMS_PAGE, PEOPLE_PAGE, ANIMALS_PAGE };

struct PagePlan {
  const char* name;
  const char* caption;  // translated in the context "zq8::gui::MainWindow"
};
const std::array<PagePlan, PAGE_COUNT> PAGES = {{
    {"characterPage", QT_TRANSLATE_NOOP("zq8::gui::MainWindow", "Character")},
    {"skillLevelsPage", QT_TRANSLATE_NOOP("zq8::gui::MainWindow", "Skill Levels")},
    {"itemsPage", QT_TRANSLATE_NOOP("zq8::gui::MainWindow", "Items")},
    {"peoplePage", QT_TRANSLATE_NOOP("zq8::gui::MainWindow", "People")},
    {"animalsPage", QT_TRANSLATE_NOOP("zq8::gui::MainWindow", "Animals")},
}};

}  // namespace

MainWindow::MainWindow() {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(EditorTitle());
  OpenFolder = OpenInFileManager;
  CreateWidgets();
  BuildPages();
  ConnectWidgets();
  CreateWindows();
  CreateEmptyWindowHint();
  new KeyboardAccess(this);
  if (!m_game_data.Skipped.empty()) QTimer::singleShot(0, this, &MainWindow::ShowSkippedGameData);
}

MainWindow::~MainWindow() {
  // Windows of this one that are taken down with it may hold the focus as they go; the focus
  // change must not reach the slots of a window whose pages are already gone.
  disconnect(qApp, nullptr, this, nullptr);
  // The tools' windows read the model and the game data, which go before the children do.
  delete m_record_tools;
}

void MainWindow::CreateWidgets() {
  setAcceptDrops(true);

  // The client area has the window's fixed colour, which shows beside the page tabs; no text lies
  // on it: the pages, the status line and the menu bar have the desktop's colours.
  auto* client = new QWidget(this);
  QPalette palette = client->palette();
  palette.setColor(QPalette::Window, WINDOW_COLOUR);
  client->setPalette(palette);
  client->setAutoFillBackground(true);
  client->setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  m_page_control = new QTabWidget(client);
  m_page_control->setObjectName(QStringLiteral("mainTabs"));
  m_page_control->setGeometry(0, 0, 752, CLIENT_HEIGHT);
  FollowDesktopPalette(m_page_control, false);
  for (int i = 0; i < PAGE_COUNT; ++i) {
    m_pages[i] = new QWidget;
    m_pages[i]->setObjectName(QString::fromLatin1(PAGES[i].name));
    m_pages[i]->setEnabled(false);
    m_page_control->addTab(m_pages[i], tr(PAGES[i].caption));
  }
  m_page_control->setCurrentIndex(ITEMS_PAGE);

  // The status line fills the strip to the right of the page tabs, wide enough for the longest
  // load and save reports in a common monospace font; longer ones lose their middle.
  m_status_line = new QLabel(tr("Ready"), client);
  m_status_line->setObjectName(QStringLiteral("statusLine"));
  // A style with wider tabs moves its start to the right of the last tab.
  const int status_left = std::max(STATUS_LEFT, m_page_control->tabBar()->sizeHint().width() + 4);
  m_status_line->setGeometry(status_left, 0, STATUS_RIGHT - status_left, 24);
  m_status_line->setAlignment(Qt::AlignCenter);
  m_status_line->setFont(
      FontWithFallback(QStringLiteral("Consolas"), QFont::Monospace, STATUS_FONT_PIXELS));
  FollowDesktopPalette(m_status_line, true);
  m_status_line->raise();

  m_history = new EditHistory(m_document.Model(), this);
  m_menu = new MainMenu(menuBar(), m_history->Stack());
  m_bindings = new ValueBindings(*m_history, this);
  m_commands = new FileCommands(this, m_document, *m_history);
}

void MainWindow::BuildPages() {
  // 1: names and icons; a folder "gamedata" beside the program or in the user's data folder may
  // replace them.
  m_game_data = LoadGameData(
      GameDataFolders(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()));
  // The pages show the model; their edits go through the history.
  const SaveModel& model = m_document.Model();
  // 2: the Character page.
  m_character_page = new CharacterPage(m_pages[CHARACTER_PAGE], *m_bindings, model, *m_history);
  // 4: the Items page, the one shown at start.
  m_items_page = new ItemsPage(m_pages[ITEMS_PAGE], m_document.Model(), m_game_data, *m_history);
  // The record tables and the commands on the whole save.
  m_record_tools = new RecordTools(this, *m_menu, m_document, *m_history, *m_commands, m_game_data);
  m_containers = new ContainerCommands(*m_history, model, m_game_data.ItemNames, this);
  m_containers->StartFolder = [this] { return m_commands->SaveFolder(); };
  m_containers->AddActions(m_menu->m_items_menu, [this] { return m_items_page->LeftContainer(); });
  m_containers->OpenInWindow = [this](int container) { OpenContainerWindow(container); };
}

void MainWindow::BuildDeferredPages() {
  if (m_skill_page != nullptr) return;
  const SaveModel& model = m_document.Model();
  // 3: the Skill Levels page.
  m_skill_page = new SkillPage(m_pages[SKILL_PAGE], *m_bindings, model);
  // 5, 6: the People and Animals pages, which drive the Character page's bulk buttons.
  m_people_animal_pages =
      new PeopleAnimalPages(m_pages[PEOPLE_PAGE], m_pages[ANIMALS_PAGE], m_character_page->Bulk(),
                            *m_bindings, model, *m_history, m_game_data.PeopleNames);
  // Qt shows a page's children with the page, but not children added to a page already on
  // screen: the page just opened shows its new children here, except those its builder hid.
  for (const Page page : {SKILL_PAGE, PEOPLE_PAGE, ANIMALS_PAGE}) {
    if (!m_pages[page]->isVisible()) continue;
    for (QWidget* child : m_pages[page]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide)) child->show();
    }
  }
}

void MainWindow::ConnectWidgets() {
  connect(m_page_control, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == SKILL_PAGE || page == PEOPLE_PAGE || page == ANIMALS_PAGE) BuildDeferredPages();
  });
  connect(m_menu->m_load, &QAction::triggered, m_commands, &FileCommands::Load);
  connect(m_menu->m_save, &QAction::triggered, m_commands, &FileCommands::Save);
  connect(m_menu->m_save_as, &QAction::triggered, m_commands, &FileCommands::SaveAs);
  connect(m_menu->m_quick_load_menu, &QMenu::aboutToShow, this, &MainWindow::UpdateQuickLoadSlots);
  for (int slot = 0; slot < QUICK_SLOT_COUNT; ++slot) {
    connect(m_menu->m_quick_load[slot], &QAction::triggered, m_commands,
            [this, slot] { m_commands->LoadSlot(slot); });
    connect(m_menu->m_quick_save[slot], &QAction::triggered, m_commands,
            [this, slot] { m_commands->SaveSlot(slot); });
  }
  connect(m_menu->m_recent_menu, &QMenu::aboutToShow, this, &MainWindow::UpdateRecentFiles);
  connect(m_menu->m_open_backup_folder, &QAction::triggered, this, &MainWindow::OpenBackupFolder);
  connect(m_menu->m_exit, &QAction::triggered, this, &QWidget::close);
  connect(m_menu->m_copy_slot, &QAction::triggered, m_items_page, &ItemsPage::CopySlot);
  connect(m_menu->m_paste_slot, &QAction::triggered, m_items_page, &ItemsPage::PasteSlot);
  connect(m_menu->m_clear_slot, &QAction::triggered, m_items_page, &ItemsPage::ClearSlot);
  connect(m_menu->m_copy_slot, &QAction::triggered, this, &MainWindow::UpdateSlotCommands);
  connect(qApp, &QApplication::focusChanged, this, &MainWindow::UpdateSlotCommands);
  connect(m_items_page, &ItemsPage::StatusReport, this, &MainWindow::ShowStatus);
  connect(m_items_page, &ItemsPage::ContainerMenuRequested, m_containers,
          &ContainerCommands::PopUp);
  connect(m_containers, &ContainerCommands::ContainerChanged, m_items_page, &ItemsPage::ShowModel);
  connect(m_containers, &ContainerCommands::StatusReport, this, &MainWindow::ShowStatus);
  connect(m_menu->m_find_item, &QAction::triggered, this, [this] { FindItem().Open(); });
  connect(m_menu->m_container_window, &QAction::triggered, this,
          [this] { OpenContainerWindow(m_items_page->LeftContainer()); });
  // The found slots follow every change of the model: an edit, an undo, a load.
  connect(&m_history->Stack(), &QUndoStack::indexChanged, this, [this] {
    if (m_find_item != nullptr) m_find_item->Refresh();
  });
  connect(m_bindings, &ValueBindings::Refused, this, &MainWindow::ShowStatus);
  connect(m_history, &EditHistory::ModelRestored, this, &MainWindow::ShowModel);
  // The status line follows the model: a load or save report never outlasts the next step.
  connect(m_history, &EditHistory::ModelRestored, this, [this] { m_restoring = true; });
  connect(&m_history->Stack(), &QUndoStack::indexChanged, this, &MainWindow::ShowStepStatus);
  connect(&m_history->Stack(), &QUndoStack::cleanChanged, this,
          [this](bool clean) { setWindowModified(!clean); });
  connect(m_commands, &FileCommands::Saved, this, &MainWindow::UpdateTitle);
  connect(m_menu->m_about, &QAction::triggered, this, [this] { m_about->exec(); });
  connect(m_commands, &FileCommands::Loaded, this, &MainWindow::RefreshAfterLoad);
  connect(m_commands, &FileCommands::StatusReport, this, &MainWindow::ShowStatus);
  connect(m_commands, &FileCommands::EditsRestored, this, &MainWindow::ShowModel);
  connect(m_record_tools, &RecordTools::ModelEdited, this, &MainWindow::ShowModel);
  connect(m_record_tools, &RecordTools::StatusReport, this, &MainWindow::ShowStatus);
  connect(&m_commands->Recovery(), &EditRecovery::Failed, this, &MainWindow::ShowStatus);
  // A desktop session that ends asks the program to keep its data: no question can be answered.
  connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::KeepEditsForSessionEnd);
}

void MainWindow::CreateWindows() {
  m_about = new AboutWindow(this);
  // Centred on the screen at start, unless that hides the window of another running editor: then
  // at the nearest place that hides none. The frame the desktop adds is not known before the
  // window shows; a title bar's height and a border stand in for it.
  const QRect screen_area = screen()->availableGeometry();
  QRect frame(QPoint(0, 0), sizeHint() + QSize(2 * FRAME_BORDER_GUESS, TITLE_BAR_GUESS));
  frame.moveCenter(screen_area.center());
  m_places = std::make_unique<WindowPlaces>();
  move(PlaceAmong(frame.topLeft(), frame.size(), screen_area, m_places->Others()));
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (isVisible() && m_places) m_places->Record(frameGeometry());
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_places) m_places->Record(frameGeometry());
}

void MainWindow::CreateEmptyWindowHint() {
  // In the empty "Functions" box, which lies on the page shown at start and holds no control; its
  // text stays readable while the page is disabled.
  QGroupBox* box = m_items_page->FunctionsBox();
  m_empty_hint = new QLabel(box);
  m_empty_hint->setObjectName(QStringLiteral("emptyWindowHint"));
  m_empty_hint->setWordWrap(true);
  m_empty_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_empty_hint->setTextFormat(Qt::RichText);
  QPalette palette = m_empty_hint->palette();
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
    palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
  m_empty_hint->setPalette(palette);
  const int title = box->fontMetrics().height();
  const QRect inside(HINT_MARGIN, title + HINT_MARGIN / 2, box->width() - 2 * HINT_MARGIN,
                     box->height() - title - HINT_MARGIN);
  m_empty_hint->setGeometry(inside);
  // The folder F1 reads from: the current folder until a save is loaded or written.
  const QString slot_path = QFileInfo(m_commands->SlotPath(0)).absoluteFilePath();
  const QString folder = QDir::toNativeSeparators(QFileInfo(slot_path).absolutePath());
  const QString shown_folder =
      m_empty_hint->fontMetrics().elidedText(folder, Qt::ElideMiddle, inside.width());
  m_empty_hint->setText(
      tr("<b>Ctrl+O</b> loads a save.<br><b>F1</b> loads %1 from %2.<br>"
         "<b>File › Open Recent</b> lists the saves used last.")
          .arg(QFileInfo(slot_path).fileName().toHtmlEscaped(), shown_folder.toHtmlEscaped()));
  m_empty_hint->setToolTip(slot_path);
}

void MainWindow::RefreshAfterLoad() {
  const ShowingScope showing;
  if (m_empty_hint != nullptr) m_empty_hint->hide();
  BuildDeferredPages();
  UpdateTitle();
  m_items_page->RefreshAfterLoad();
  for (QWidget* page : m_pages) page->setEnabled(true);
  m_menu->EnableSaveCommands();
  if (m_find_item != nullptr) m_find_item->Refresh();
  m_character_page->RefreshAfterLoad(m_document.SystemSaveLoaded());
  m_skill_page->RefreshAfterLoad();
  // Hides the "Done" labels and shows the first villager and the first animal.
  m_people_animal_pages->RefreshAfterLoad();
}

void MainWindow::ShowStatus(const QString& text) {
  // A report too long for the strip ends with "…"; the tool-tip has it all.
  const int room = m_status_line->contentsRect().width();
  m_status_line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_status_line->setText(m_status_line->fontMetrics().elidedText(text, Qt::ElideRight, room));
  m_status_line->setToolTip(text);
}

void MainWindow::ShowStepStatus(int index) {
  const QUndoStack& stack = m_history->Stack();
  const bool restored = std::exchange(m_restoring, false);
  const int previous = std::exchange(m_status_index, index);
  // A load empties the history and reports itself.
  if (stack.count() == 0) return;
  if (index < previous) {
    ShowStatus(tr("Undone: %1").arg(stack.text(index)));
  } else if (index > previous) {
    ShowStatus((restored ? tr("Redone: %1") : tr("Changed: %1")).arg(stack.text(index - 1)));
  }
}

void MainWindow::ShowModel() {
  const ShowingScope showing;
  BuildDeferredPages();
  m_bindings->ShowAll(m_document.Model());
  m_character_page->ShowExtraOrders();
  m_items_page->ShowModel();
}

void MainWindow::UpdateTitle() {
  // "[*]" becomes "*" while the model has unsaved changes.
  setWindowTitle(tr("%1[*] - %2").arg(m_commands->SaveFileName(), EditorTitle()));
  setWindowModified(m_history->HasUnsavedChanges());
}

void MainWindow::UpdateSlotCommands() {
  const bool grid_focused = qobject_cast<ItemGrid*>(QApplication::focusWidget()) != nullptr &&
                            m_pages[ITEMS_PAGE]->isEnabled();
  m_menu->EnableSlotCommands(grid_focused, m_items_page->HasCopiedSlot());
}

void MainWindow::UpdateRecentFiles() {
  QMenu* menu = m_menu->m_recent_menu;
  menu->clear();
  for (const QString& path : RecentFiles::List()) {
    // A path's '&' would otherwise mark a shortcut letter.
    QString caption = path;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    connect(menu->addAction(caption), &QAction::triggered, m_commands,
            [this, path] { m_commands->LoadRecent(path); });
  }
  if (menu->isEmpty()) menu->addAction(tr("(none)"))->setEnabled(false);
}

void MainWindow::OpenBackupFolder() {
  try {
    const QString folder = QFile::decodeName(BackupRoot().c_str());
    QDir().mkpath(folder);
    OpenFolder(folder, [window = QPointer<MainWindow>(this), folder] {
      if (window) OpenFolderPathBox(window, folder);
    });
  } catch (const std::exception& error) {
    m_commands->ReportError(QString::fromLocal8Bit(error.what()));
  }
}

void MainWindow::KeepEditsForSessionEnd() {
  m_session_ending = true;
  m_commands->KeepEditsForLater();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (m_session_ending || m_commands->MayDiscardChanges()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::UpdateQuickLoadSlots() {
  for (int slot = 0; slot < QUICK_SLOT_COUNT; ++slot)
    m_menu->m_quick_load[slot]->setEnabled(m_commands->SlotFileExists(slot));
}

FindItemWindow& MainWindow::FindItem() {
  if (m_find_item == nullptr) {
    m_find_item = new FindItemWindow(m_document.Model(), m_game_data, this);
    connect(m_find_item, &FindItemWindow::SlotChosen, this, &MainWindow::ShowFoundSlot);
    // Beside the window where the screen has room, so that the grids it shows stay in sight.
    const QRect beside(frameGeometry().topRight() + QPoint(1, 0), m_find_item->frameSize());
    if (screen()->availableGeometry().contains(beside)) m_find_item->move(beside.topLeft());
  }
  return *m_find_item;
}

void MainWindow::OpenContainerWindow(int container) {
  ContainerWindow& window = m_items_page->OpenContainerWindow(container);
  // The menus' shortcuts reach the window while it is active: Undo, Redo and the slot commands.
  if (!window.actions().isEmpty()) return;
  window.addActions({m_menu->m_undo, m_menu->m_redo, m_menu->m_copy_slot, m_menu->m_paste_slot,
                     m_menu->m_clear_slot});
  // First opened beside this window where the screen has room, or else within the screen, so
  // that the grids between which cells are dragged are both in sight.
  const QRect room = screen()->availableGeometry();
  QRect place(frameGeometry().topRight() + QPoint(1, 0), window.frameSize().boundedTo(room.size()));
  if (!room.contains(place)) place.moveTopLeft(room.topLeft());
  window.resize(window.size().boundedTo(room.size() - (window.frameSize() - window.size())));
  window.move(place.topLeft());
}

void MainWindow::ShowFoundSlot(const SlotAddress& place) {
  const ShowingScope showing;
  m_page_control->setCurrentIndex(ITEMS_PAGE);
  m_items_page->ShowSlot(place);
}

void MainWindow::ShowSkippedGameData() {
  OpenSkippedGameDataList(this, m_game_data.Skipped);
}

QDialog* OpenSkippedGameDataList(QWidget* parent, const std::vector<std::string>& skipped) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("skippedGameDataDialog"));
  dialog->setWindowTitle(parent->windowTitle());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(new QLabel(
      QCoreApplication::translate("zq8::gui::MainWindow", "These game data files were not used:"),
      dialog));
  auto* list = new QPlainTextEdit(dialog);
  list->setReadOnly(true);
  list->setLineWrapMode(QPlainTextEdit::NoWrap);
  QStringList lines;
  int widest = 0;
  for (const std::string& line : skipped) {
    lines << QString::fromStdString(line);
    widest = std::max(widest, list->fontMetrics().horizontalAdvance(lines.constLast()));
  }
  list->setPlainText(lines.join(QLatin1Char('\n')));
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  layout->addWidget(buttons);

  // As large as the list asks, within the screen's free area; longer lists scroll.
  const QSize frame = dialog->sizeHint() - list->sizeHint();
  const int line_height = list->fontMetrics().lineSpacing();
  const QSize wanted(frame.width() + widest + 4 * line_height,
                     frame.height() + (static_cast<int>(lines.size()) + 2) * line_height);
  const QSize room = (parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
                         ->availableGeometry()
                         .size();
  dialog->setMaximumSize(room);
  dialog->resize(wanted.expandedTo(dialog->sizeHint()).boundedTo(room));
  dialog->open();
  return dialog;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  // Only the first file counts, whatever its extension.
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
  event->acceptProposedAction();
  m_commands->LoadSave(urls.constFirst().toLocalFile());
}

}  // namespace zq8::gui
