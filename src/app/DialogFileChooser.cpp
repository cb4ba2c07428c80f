#include "app/IFileChooser.h"

#include "app/PictureOptionsDialog.h"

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

PictureChoice IFileChooser::ChoosePictureToSave(QWidget*, QSize) {
    return {};
}

PictureChoice DialogFileChooser::ChoosePictureToSave(QWidget* owner, QSize viewSize) {
    PictureOptionsDialog options(owner, viewSize);
    if (options.exec() != QDialog::Accepted)
        return {};
    QFileDialog dialog(owner, QStringLiteral("Save Picture"), QString(),
                       QStringLiteral("PNG picture (*.png)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().front(), options.Scale(), options.Transparent()};
}

} // namespace torsanel
