// The About window: the picture fills the window, scaled with its proportions kept.
#include "gui/app/about_window.h"

#include <QLabel>
#include <QPixmap>

#include "gui/app/editor_application.h"

namespace zq8::gui {

namespace {

constexpr int CLIENT_WIDTH = 584;
constexpr int CLIENT_HEIGHT = 550;
constexpr int CREDIT_FONT_PIXELS = 19;
// A sky behind the picture, dark enough for the white credits to read well.
const QColor BACKGROUND(0x3A, 0x6E, 0xA5);

/// The picture: a click on it closes the window.
class ClickablePicture final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void mousePressEvent(QMouseEvent*) override { window()->close(); }
};

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("aboutWindow"));
  setWindowTitle(tr("About"));
  setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
  setModal(true);
  CreateWidgets();
}

void AboutWindow::CreateWidgets() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, BACKGROUND);
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);

  m_picture = new ClickablePicture(this);
  m_picture->setObjectName(QStringLiteral("aboutPicture"));
  m_picture->setGeometry(0, 0, CLIENT_WIDTH, CLIENT_HEIGHT);
  m_picture->setAlignment(Qt::AlignCenter);

  auto* credit = new QLabel(tr("ZQ8 Save Editor\nby its developers, 2026"), this);
  credit->setObjectName(QStringLiteral("creditLabel"));
  credit->setGeometry(16, 16, 250, 52);
  credit->setAlignment(Qt::AlignCenter);
  credit->setFont(FontWithFallback(QStringLiteral("Ravie"), QFont::Decorative, CREDIT_FONT_PIXELS));

  auto* version = new QLabel(tr("Version %1").arg(QLatin1String(ZQ8_VERSION)), this);
  version->setObjectName(QStringLiteral("versionLabel"));
  version->setGeometry(16, 68, 250, 20);
  version->setAlignment(Qt::AlignCenter);

  auto* icon_credit = new QLabel(tr("Item icons adapted from game-icons.net (Lorc, "
                                    "Delapouite, Skoll, Willdabeast), CC BY 3.0"),
                                 this);
  icon_credit->setObjectName(QStringLiteral("iconCreditLabel"));
  icon_credit->setGeometry(0, CLIENT_HEIGHT - 24, CLIENT_WIDTH, 20);
  icon_credit->setAlignment(Qt::AlignCenter);
  // Clicks on the credits reach the picture, which closes the window.
  for (QLabel* label : {credit, version, icon_credit})
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AboutWindow::showEvent(QShowEvent* event) {
  // The picture is scaled when first shown, so that start-up does not pay for it.
  if (m_picture->pixmap().isNull()) {
    const QPixmap pixmap(QStringLiteral(":/zq8/about.png"));
    m_picture->setPixmap(
        pixmap.scaled(CLIENT_WIDTH, CLIENT_HEIGHT, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  QDialog::showEvent(event);
}

}  // namespace zq8::gui
