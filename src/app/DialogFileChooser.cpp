#include "app/IFileChooser.h"

#include <QFileDialog>

namespace torsanel {

namespace {
const QString kFilter = QStringLiteral("Torsanel Visibility Set (*.tnvs)");
} // namespace

QString DialogFileChooser::ChooseSetToLoad(QWidget* owner) {
    QFileDialog dialog(owner, QStringLiteral("Load visibility set..."), QString(), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString DialogFileChooser::ChooseSetToSave(QWidget* owner) {
    QFileDialog dialog(owner, QStringLiteral("Export visibility set..."), QString(), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's dialog asks before overwriting and appends the suffix to a name typed without one.
    dialog.setDefaultSuffix(QStringLiteral("tnvs"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace torsanel
