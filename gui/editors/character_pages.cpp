// The Character and Skill Levels pages, laid out from tables of groups and rows.
#include "gui/editors/character_pages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <array>

#include "core/editing/field_access.h"
#include "core/editing/fields.h"
#include "gui/common/fixed_colours.h"
#include "gui/editors/client_geometry.h"
#include "gui/editors/edit_history.h"

namespace zq8::gui {

namespace {

// Where a group box of the page sits; its title and rows come from the core's groups.
struct GroupPlan {
  const char* name;
  QRect rect;
  QColor background;  // invalid: the page's own colour
};

// The window-title colours of the desktop the layout was drawn on.
const QColor ACTIVE_CAPTION(0x99, 0xB4, 0xD1);
const QColor GRADIENT_INACTIVE_CAPTION(0xD7, 0xE4, 0xF2);

QGroupBox* CreateGroupBox(QWidget* page, std::string_view title, const GroupPlan& entry) {
  auto* group = new QGroupBox(CaptionText(title), page);
  group->setObjectName(QString::fromLatin1(entry.name));
  group->setGeometry(entry.rect);
  if (entry.background.isValid()) {
    SetFixedBackground(group, QPalette::Window, entry.background);
    group->setAutoFillBackground(true);
  }
  return group;
}

// Character page boxes: 100 wide, 30 from the group's right edge, row j at top 15 + 25 j.
constexpr int CHARACTER_BOX_WIDTH = 100;
constexpr int CHARACTER_BOX_MARGIN = 30;
constexpr int CHARACTER_FIRST_TOP = 15;
constexpr int ROW_PITCH = 25;

// The places of CHARACTER_GROUPS.
const std::array<GroupPlan, CHARACTER_GROUPS.size()> CHARACTER_GROUP_PLACES = {{
    {"characterStatsGroup", {20, 20, 200, 225}, ACTIVE_CAPTION},
    {"economyGroup", {240, 20, 220, 125}, {}},
    {"farmGroup", {240, 160, 220, 150}, {}},
}};

// The bulk buttons and their "Done" labels, placed here and driven by the People page.
struct BulkButtonPlan {
  const char* button_name;
  const char* caption;  // translated in the context "zq8::gui::CharacterPage"
  int button_top;
  const char* label_name;
  int label_top;
  QPushButton* BulkControls::*button;
  QLabel* BulkControls::*done;
};

const std::array<BulkButtonPlan, 3> BULK_BUTTONS = {{
    {"maxPeopleFpButton", QT_TRANSLATE_NOOP("zq8::gui::CharacterPage", "Max FP for people"), 56,
     "maxPeopleFpDoneLabel", 88, &BulkControls::max_people_fp, &BulkControls::people_fp_done},
    {"maxAnimalFpButton", QT_TRANSLATE_NOOP("zq8::gui::CharacterPage", "Max FP for animals"), 136,
     "maxAnimalFpDoneLabel", 176, &BulkControls::max_animal_fp, &BulkControls::animal_fp_done},
    {"maxFieldStatsButton", QT_TRANSLATE_NOOP("zq8::gui::CharacterPage", "Max Field Stats"), 224,
     "maxFieldStatsDoneLabel", 264, &BulkControls::max_field_stats,
     &BulkControls::field_stats_done},
}};
constexpr int BULK_BUTTON_LEFT = 520;
constexpr int DONE_LABEL_LEFT = 560;
constexpr int DONE_FONT_PIXELS = 19;

// Skill boxes: 60 wide, 40 from the group's right edge, row j at top 10 + 25 j.
constexpr int SKILL_BOX_WIDTH = 60;
constexpr int SKILL_BOX_MARGIN = 40;
constexpr int SKILL_FIRST_TOP = 10;

// The places of SKILL_GROUPS.
const std::array<GroupPlan, SKILL_GROUPS.size()> SKILL_GROUP_PLACES = {{
    {"weaponsGroup", {20, 10, 200, 190}, GRADIENT_INACTIVE_CAPTION},
    {"magicGroup", {20, 205, 200, 215}, {}},
    {"farmingGroup", {260, 10, 200, 140}, {}},
    {"recipeGroup", {260, 155, 200, 140}, {}},
    {"lifeGroup", {260, 300, 200, 140}, {}},
    {"defenseGroup", {500, 10, 200, 240}, {}},
    {"otherGroup", {500, 255, 200, 165}, {}},
}};

}  // namespace

CharacterPage::CharacterPage(QWidget* page, ValueBindings& bindings, const SaveModel& model,
                             EditHistory& history)
    : QObject(page), m_page(page), m_model(model), m_history(history) {
  CreateWidgets(bindings);
  ConnectWidgets();
}

void CharacterPage::CreateWidgets(ValueBindings& bindings) {
  for (std::size_t g = 0; g < CHARACTER_GROUPS.size(); ++g) {
    const PageGroup& rows = CHARACTER_GROUPS[g];
    QGroupBox* group = CreateGroupBox(m_page, rows.title, CHARACTER_GROUP_PLACES[g]);
    for (int k = 0; k < rows.count; ++k) {
      const NumberField<SaveModel>& field =
          CHARACTER_FIELDS[static_cast<std::size_t>(rows.first + k)];
      const int top = CHARACTER_FIRST_TOP + ROW_PITCH * k;
      m_bindings.push_back(bindings.Add(field, ObjectName({field.path, "Edit"}), group,
                                        {CHARACTER_BOX_WIDTH, CHARACTER_BOX_MARGIN, top}));
    }
  }
  CreateBulkButtons();

  m_extra_orders = CreateGroupBox(m_page, FieldCaption(EXTRA_ORDERS_FIELD),
                                  {"extraOrdersGroup", {20, 264, 140, 89}, {}});
  m_extra_orders->hide();
  m_extra_orders_active = new QCheckBox(tr("Active"), m_extra_orders);
  m_extra_orders_active->setObjectName(QStringLiteral("extraOrdersCheckBox"));
  m_extra_orders_active->setLayoutDirection(Qt::RightToLeft);  // caption left of the box
  SetClientGeometry(m_extra_orders_active, 40, 16, 53, 19);
}

void CharacterPage::CreateBulkButtons() {
  for (const BulkButtonPlan& entry : BULK_BUTTONS) {
    auto* button = new QPushButton(
        QCoreApplication::translate("zq8::gui::CharacterPage", entry.caption), m_page);
    button->setObjectName(QString::fromLatin1(entry.button_name));
    button->setGeometry(BULK_BUTTON_LEFT, entry.button_top, 138, 25);
    auto* done = new QLabel(tr("Done"), m_page);
    done->setObjectName(QString::fromLatin1(entry.label_name));
    done->setGeometry(DONE_LABEL_LEFT, entry.label_top, 50, 25);
    done->setAlignment(Qt::AlignCenter);
    QFont font = done->font();
    font.setPixelSize(DONE_FONT_PIXELS);
    done->setFont(font);
    done->hide();
    m_bulk.*entry.button = button;
    m_bulk.*entry.done = done;
  }
}

void CharacterPage::ConnectWidgets() {
  // A click by the user; showing the flag is not one.
  connect(m_extra_orders_active, &QCheckBox::clicked, this, [this](bool checked) {
    // The box shows only while a system save is loaded.
    m_history.Apply(CaptionText(FieldCaption(EXTRA_ORDERS_FIELD)), [checked](SaveModel& model) {
      SetField(model, EXTRA_ORDERS_FIELD, uint32_t{checked ? 1u : 0u}, true);
    });
  });
}

void CharacterPage::RefreshAfterLoad(bool system_save_loaded) {
  for (const ValueBinding* binding : m_bindings) binding->Show(m_model);
  // Without a system save the flag was not read: the box keeps its state, hidden.
  if (system_save_loaded) ShowExtraOrders();
  m_extra_orders->setVisible(system_save_loaded);
}

void CharacterPage::ShowExtraOrders() {
  const QSignalBlocker blocker(m_extra_orders_active);
  m_extra_orders_active->setChecked(m_model.ExtraOrders != 0);
}

SkillPage::SkillPage(QWidget* page, ValueBindings& bindings, const SaveModel& model)
    : QObject(page), m_model(model) {
  for (std::size_t g = 0; g < SKILL_GROUPS.size(); ++g) {
    const PageGroup& rows = SKILL_GROUPS[g];
    QGroupBox* group = CreateGroupBox(page, rows.title, SKILL_GROUP_PLACES[g]);
    for (int row = 0; row < rows.count; ++row) {
      const int skill = rows.first + row;
      const NumberField<SkillEntry> level = SkillLevelField(skill);
      ValueBinding* binding =
          bindings.Add(level, ObjectName({level.caption, "Edit"}), group,
                       {SKILL_BOX_WIDTH, SKILL_BOX_MARGIN, SKILL_FIRST_TOP + ROW_PITCH * row});
      binding->SetRecord(skill, {});
      m_bindings.push_back(binding);
    }
  }
}

void SkillPage::RefreshAfterLoad() {
  for (const ValueBinding* binding : m_bindings) binding->Show(m_model);
}

}  // namespace zq8::gui
