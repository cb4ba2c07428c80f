/*
 * Helpers that give panes screen-reader names, chain their keyboard focus order, and announce
 * changes through description updates.
 */
#include "app/PaneAccess.h"

#include <QAccessible>
#include <QWidget>

namespace torsanel {

namespace {

// A control takes part only if Tab can focus it and it is not a top-level window.
bool TakesTab(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->isWindow();
}

} // namespace

void NamePane(QWidget* pane, const QString& name, const QString& description) {
    pane->setAccessibleName(name);
    if (!description.isEmpty())
        pane->setAccessibleDescription(description);
}

void ChainTabOrder(const std::vector<QWidget*>& panes) {
    std::vector<QWidget*> chain;
    for (QWidget* pane : panes) {
        if (TakesTab(pane))
            chain.push_back(pane);
        // findChildren searches recursively, so nested controls join the chain after their pane.
        for (QWidget* child : pane->findChildren<QWidget*>()) {
            if (TakesTab(child))
                chain.push_back(child);
        }
    }
    // Each widget is linked to the next; zero or one eligible widget sets no order.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void AnnounceInPane(QWidget* pane, const QString& text) {
    // An unchanged text sends no event, so a screen reader does not repeat it.
    if (pane->accessibleDescription() == text)
        return;
    pane->setAccessibleDescription(text);
    QAccessibleEvent event(pane, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

QString SelectionAnnouncement(std::size_t count, const QString& lastName) {
    if (count == 0)
        return QStringLiteral("Nothing selected");
    if (count == 1)
        return QStringLiteral("Selected: ") + lastName;
    // Count 3 with lastName "Liver" gives "3 structures selected, the last Liver".
    return QStringLiteral("%1 structures selected, the last %2").arg(count).arg(lastName);
}

} // namespace torsanel
