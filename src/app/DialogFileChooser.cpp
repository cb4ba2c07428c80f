/*
 * Implements the desktop chooser with Qt's modal file dialogs. Open and Save each build one
 * dialog, run it, and return its first selected path, or an empty string when cancelled, which
 * callers read as no choice. The picture choice runs an options dialog first and a save dialog
 * second; cancelling either returns an empty PictureChoice.
 */
#include "app/IFileChooser.h"

#include "app/PictureOptionsDialog.h"
#include "commands/MainMenu.h"

#include <QFileDialog>

namespace torsanel {

namespace {

const QString kSetFilter = QStringLiteral("Torsanel Visibility Set (*.tnvs)");
// A view file is JSON that people also write by hand, so files ending in .json are offered too.
const QString kViewFilter = QStringLiteral("Torsanel View (*.tnview *.json);;All files (*)");

QString Open(QWidget* owner, const QString& title, const QString& folder, const QString& filter) {
    QFileDialog dialog(owner, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile keeps the user from answering with a file that is not there.
    dialog.setFileMode(QFileDialog::ExistingFile);
    // An accepted dialog with no selection counts as a cancel, so callers only ever see an empty
    // string or a real path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString Save(QWidget* owner, const QString& title, const QString& folder, const QString& filter,
             const QString& suffix) {
    QFileDialog dialog(owner, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's dialog asks before overwriting and appends the suffix to a name typed without one.
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

// Each dialog is titled with the text of the menu item that opened it.
QString Title(int command) {
    return QString::fromLatin1(MainMenuText(command));
}

} // namespace

QString DialogFileChooser::ChooseSetToLoad(QWidget* owner, const QString& folder) {
    return Open(owner, Title(CmdLoadVisibleSet), folder, kSetFilter);
}

QString DialogFileChooser::ChooseSetToSave(QWidget* owner, const QString& folder) {
    return Save(owner, Title(CmdSaveVisibleSet), folder, kSetFilter, QStringLiteral("tnvs"));
}

QString DialogFileChooser::ChooseViewToOpen(QWidget* owner, const QString& folder) {
    return Open(owner, Title(CmdOpenView), folder, kViewFilter);
}

QString DialogFileChooser::ChooseViewToSave(QWidget* owner, const QString& folder) {
    return Save(owner, Title(CmdSaveView), folder, kViewFilter, QStringLiteral("tnview"));
}

// The base class default: a default PictureChoice has an empty path, so a chooser that does not
// override this always reports a cancel.
PictureChoice IFileChooser::ChoosePictureToSave(QWidget*, const QString&, QSize, const PictureOptions&) {
    return {};
}

PictureChoice DialogFileChooser::ChoosePictureToSave(QWidget* owner, const QString& folder, QSize viewSize,
                                                     const PictureOptions& start) {
    PictureOptionsDialog options(owner, viewSize, start);
    if (options.exec() != QDialog::Accepted)
        return {};
    const QString path = Save(owner, Title(CmdSavePicture), folder, QStringLiteral("PNG picture (*.png)"),
                              QStringLiteral("png"));
    if (path.isEmpty())
        return {};
    // Scale and transparency are read from the options dialog after the save dialog closes; the
    // options object lives until this return.
    return {path, options.Scale(), options.Transparent()};
}

} // namespace torsanel
