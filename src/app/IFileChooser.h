#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace torsanel {

// What File > Save Picture... asks for besides the file; its dialog starts with the last choice.
struct PictureOptions {
    // The picture's size as a multiple of the 3D view's, 1 to 4.
    int scale = 1;
    bool transparent = false;
    friend bool operator==(const PictureOptions&, const PictureOptions&) = default;
};

// What File > Save Picture... asks for.
struct PictureChoice {
    // Where to write the PNG file; empty when the user cancelled.
    QString path;
    // The picture's size as a multiple of the 3D view's, 1 to 4.
    int scale = 1;
    bool transparent = false;
};

// Asks the user for a visibility set, view or picture file, starting in folder (empty: the working
// folder); an empty answer means cancelled. Tests answer instead of a person.
class IFileChooser {
  public:
    virtual ~IFileChooser() = default;
    virtual QString ChooseSetToLoad(QWidget* owner, const QString& folder) = 0;
    // The answer carries the ".tnvs" ending when the user typed a name without one.
    virtual QString ChooseSetToSave(QWidget* owner, const QString& folder) = 0;
    virtual QString ChooseViewToOpen(QWidget* owner, const QString& folder) = 0;
    // The answer carries the ".tnview" ending when the user typed a name without one.
    virtual QString ChooseViewToSave(QWidget* owner, const QString& folder) = 0;
    // The picture's size (viewSize is the 3D view's, in pixels), background and file, the size and
    // background first shown as start says; the path carries the ".png" ending. Cancelled unless a
    // chooser answers it.
    virtual PictureChoice ChoosePictureToSave(QWidget* owner, const QString& folder, QSize viewSize,
                                              const PictureOptions& start);
};

// The desktop's file dialogs.
class DialogFileChooser : public IFileChooser {
  public:
    QString ChooseSetToLoad(QWidget* owner, const QString& folder) override;
    QString ChooseSetToSave(QWidget* owner, const QString& folder) override;
    QString ChooseViewToOpen(QWidget* owner, const QString& folder) override;
    QString ChooseViewToSave(QWidget* owner, const QString& folder) override;
    PictureChoice ChoosePictureToSave(QWidget* owner, const QString& folder, QSize viewSize,
                                      const PictureOptions& start) override;
};

} // namespace torsanel
