#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace torsanel::test {

// Answers the next context menu as a user would: records its item texts (separators left out), then
// clicks the item with the given text, or closes the menu when there is none. Make it before the click
// that opens the menu.
class MenuAnswer {
  public:
    explicit MenuAnswer(QString choice) : choice_(std::move(choice)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }

    QStringList items;
    bool answered = false;

  private:
    void Poll() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        timer_.stop();
        answered = true;
        QAction* target = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            items << action->text();
            if (action->text() == choice_)
                target = action;
        }
        if (target)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(target).center());
        else
            menu->close();
    }

    QString choice_;
    QTimer timer_;
};

} // namespace torsanel::test
