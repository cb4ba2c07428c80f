#include "app/HelpPages.h"

#include "panes/info/InformationWindow.h"
#include "selection/IMessageSink.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>

#include <string>

namespace torsanel {

namespace {

// Where "Torsanel on the Web" leads.
const char* const kWebPage = "https://torsanel.org/";

} // namespace

HelpPages::HelpPages(QString dataDirectory, IMessageSink& messages)
    : dataDirectory_(std::move(dataDirectory)), messages_(messages),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

void HelpPages::OpenHelp(QWidget* owner) {
    // A compiled help file where one was installed beside the program, else the HTML help the model
    // folder ships.
    QString help = dataDirectory_ + QStringLiteral("Help/Torsanel.chm");
    if (!QFileInfo::exists(help))
        help = dataDirectory_ + QStringLiteral("Help/index.html");
    if (openUrl_(QUrl::fromLocalFile(help)))
        return;
    // No desktop program to open it with (no browser is installed, or no desktop runs): a window of
    // our own shows the HTML help, large enough to read (the information pane is a strip).
    if (!helpWindow_) {
        helpWindow_ = new InformationWindow(owner, dataDirectory_);
        helpWindow_->setWindowFlag(Qt::Window);
        helpWindow_->setWindowTitle(QStringLiteral("Torsanel Help"));
        QSize size(800, 700);
        if (const QScreen* screen = owner->screen())
            size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
        helpWindow_->resize(size);
    }
    helpWindow_->LoadPage(dataDirectory_ + QStringLiteral("Help/index.html"));
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void HelpPages::OpenWebPage() {
    if (openUrl_(QUrl(QString::fromLatin1(kWebPage))))
        return;
    // The pane shows only the model's own pages: give the user the address to open elsewhere.
    messages_.ShowMessage(
        "Torsanel", std::string("No web browser could be started. Torsanel on the Web is at\n") + kWebPage);
}

} // namespace torsanel
