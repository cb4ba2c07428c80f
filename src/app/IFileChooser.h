#pragma once

#include <QString>

class QWidget;

namespace torsanel {

// Asks the user for a visibility set file; an empty answer means cancelled. Tests answer instead of a
// person.
class IFileChooser {
  public:
    virtual ~IFileChooser() = default;
    virtual QString ChooseSetToLoad(QWidget* owner) = 0;
    // The answer carries the ".tnvs" ending when the user typed a name without one.
    virtual QString ChooseSetToSave(QWidget* owner) = 0;
};

// The desktop's file dialogs.
class DialogFileChooser : public IFileChooser {
  public:
    QString ChooseSetToLoad(QWidget* owner) override;
    QString ChooseSetToSave(QWidget* owner) override;
};

} // namespace torsanel
