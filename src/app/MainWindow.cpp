#include "app/MainWindow.h"

#include "app/CommandIds.h"
#include "app/ICommandHandler.h"
#include "resources/BitmapPath.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>

namespace torsanel {

namespace {

// The main menu, in order: a menu title opens a menu, an item with id 0 is a separator. A checkable
// item is a switch whose check mark the handler keeps.
struct MenuRow {
    const char* menu;
    const char* text;
    int id;
    bool checkable = false;
};

constexpr MenuRow kMainMenu[] = {
    {"File", "Load Visible Set...", CmdLoadVisibleSet},
    {"File", "Save Visible Set...", CmdSaveVisibleSet},
    {"File", nullptr, 0},
    {"File", "Exit", CmdExit},
    {"View", "Front", CmdViewFront},
    {"View", "Left", CmdViewLeft},
    {"View", "Right", CmdViewRight},
    {"View", "Back", CmdViewBack},
    {"View", nullptr, 0},
    {"View", "List", CmdShowList},
    {"View", "Tree", CmdShowTree},
    {"Cross Section", "Transverse", CmdTransverse},
    {"Cross Section", "Coronal", CmdCoronal},
    {"Cross Section", "Sagittal", CmdSagittal},
    {"Cross Section", nullptr, 0},
    {"Cross Section", "Radiological orientation", CmdRadiological, true},
    {"Cross Section", "Cut the body in 3D", CmdCut3D, true},
    {"Help", "Help", CmdHelp},
    {"Help", "About", CmdAbout},
    {"Help", nullptr, 0},
    {"Help", "Torsanel on the Web", CmdWebPage},
};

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
    for (const MenuRow& row : kMainMenu) {
        if (!menu || title != QLatin1String(row.menu)) {
            title = QLatin1String(row.menu);
            menu = menuBar()->addMenu(title);
        }
        if (row.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QLatin1String(row.text));
        action->setData(row.id);
        action->setCheckable(row.checkable);
        const int id = row.id;
        // Queued, as a posted command: it runs after the menu has closed and the event that chose it.
        connect(
            action, &QAction::triggered, this, [this, id] { handler_.OnCommand(id); }, Qt::QueuedConnection);
    }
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
