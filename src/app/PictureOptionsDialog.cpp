/*
 * Builds the dialog: a size list from 1 to kMaxScale times the view, each entry showing its
 * pixels, and a transparency box, with OK and Cancel closing it as accepted or rejected. Scale and
 * Transparent read the choices after it has run.
 */
#include "app/PictureOptionsDialog.h"

#include "commands/MainMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace torsanel {

PictureOptionsDialog::PictureOptionsDialog(QWidget* owner, QSize viewSize, const PictureOptions& start)
    : QDialog(owner) {
    // Titled as the menu item that opens it.
    setWindowTitle(QString::fromLatin1(MainMenuText(CmdSavePicture)));
    size_ = new QComboBox(this);
    for (int scale = 1; scale <= kMaxScale; ++scale) {
        const QString pixels =
            QStringLiteral("%1 x %2").arg(viewSize.width() * scale).arg(viewSize.height() * scale);
        // For an 800 x 600 view, scale 2 reads "2x the view (1600 x 1200)"; the scale is kept as
        // the entry's data.
        size_->addItem(scale == 1 ? QStringLiteral("As the view (%1)").arg(pixels)
                                  : QStringLiteral("%1x the view (%2)").arg(scale).arg(pixels),
                       scale);
    }
    // A remembered scale outside 1 to kMaxScale falls back to the first entry; scale 3 selects
    // index 2.
    size_->setCurrentIndex(start.scale >= 1 && start.scale <= kMaxScale ? start.scale - 1 : 0);
    transparent_ = new QCheckBox(QStringLiteral("Transparent background"), this);
    transparent_->setChecked(start.transparent);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Size:"), size_);
    form->addRow(QString(), transparent_);
    form->addRow(buttons);
}

// Reads the scale kept as the entry's data, not its position in the list.
int PictureOptionsDialog::Scale() const {
    return size_->currentData().toInt();
}

bool PictureOptionsDialog::Transparent() const {
    return transparent_->isChecked();
}

} // namespace torsanel
