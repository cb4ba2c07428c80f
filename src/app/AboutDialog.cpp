#include "app/AboutDialog.h"

#include <QLabel>
#include <QPushButton>

namespace torsanel {

AboutDialog::AboutDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("About Torsanel"));
    setModal(true);
    // A small fixed box: the text left-aligned above a centred OK button.
    setFixedSize(280, 153);
    auto* text = new QLabel(QStringLiteral("Torsanel version 1.0"), this);
    text->setGeometry(87, 26, 180, 16);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setGeometry(99, 118, 75, 24);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace torsanel
