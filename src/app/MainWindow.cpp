#include "app/MainWindow.h"

#include "app/CommandIds.h"
#include "app/ICommandHandler.h"
#include "commands/StructureCommand.h"
#include "panes/StructureMenu.h"
#include "resources/BitmapPath.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>

#include <string_view>

namespace torsanel {

namespace {

constexpr int kIconId = 109;

} // namespace

MainWindow::MainWindow(ICommandHandler& handler) : handler_(handler) {
    setWindowTitle(QStringLiteral("Torsanel"));
    setWindowIcon(QIcon(BitmapPath(kIconId)));
    auto* client = new QWidget(this);
    client->installEventFilter(this);
    setCentralWidget(client);
    BuildMenu();
    // The desktop's usual size for a new main window: most of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 4 / 5);
}

void MainWindow::BuildMenu() {
    QMenu* menu = nullptr;
    QString title;
    for (const MainMenuRow& row : MainMenuTable()) {
        if (!menu || title != QLatin1String(row.menu)) {
            title = QLatin1String(row.menu);
            menu = menuBar()->addMenu(title);
        }
        if (row.id == kMenuSeparator) {
            menu->addSeparator();
        } else if (row.id == kStructureCommandsHere) {
            AddStructureCommands(*menu, row.menu);
        } else {
            QAction* action = menu->addAction(QLatin1String(row.text));
            action->setData(row.id);
            action->setCheckable(row.checkable);
            action->setShortcuts(QKeySequence::listFromString(QLatin1String(row.shortcut)));
            Connect(action, row.id);
        }
    }
}

void MainWindow::AddStructureCommands(QMenu& menu, const char* menuTitle) {
    int group = -1;
    for (const StructureCommandInfo* row : MenuCommands(MainMenu)) {
        if (std::string_view(row->mainMenu) != menuTitle)
            continue;
        if (group != -1 && row->group != group)
            menu.addSeparator();
        group = row->group;
        QAction* action = AddStructureCommand(menu, *row);
        // Here the key works for the whole window (while a pane has the focus, see SingleKeyGate).
        action->setShortcutContext(Qt::WindowShortcut);
        Connect(action, static_cast<int>(row->id));
    }
}

void MainWindow::Connect(QAction* action, int id) {
    // Queued, as a posted command: it runs after the menu has closed and the event that chose it.
    connect(
        action, &QAction::triggered, this, [this, id] { handler_.OnCommand(id); }, Qt::QueuedConnection);
}

QAction* MainWindow::FindCommand(int id) const {
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        if (action->data().toInt() == id)
            return action;
    }
    return nullptr;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        handler_.OnClientResize(centralWidget()->rect());
    return QMainWindow::eventFilter(watched, event);
}

} // namespace torsanel
