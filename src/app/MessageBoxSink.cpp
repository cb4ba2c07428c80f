/*
 * Shows a message in a modal critical box, or writes it to standard error when not interactive,
 * counting each one either way.
 */
#include "app/MessageBoxSink.h"

#include <QMessageBox>

#include <cstdio>

namespace torsanel {

void MessageBoxSink::ShowMessage(const std::string& title, const std::string& text) {
    ++count_;
    if (!interactive_) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return;
    }
    QMessageBox::critical(nullptr, QString::fromStdString(title), QString::fromStdString(text));
}

} // namespace torsanel
