#pragma once

#include <QString>

class QWidget;

namespace torsanel {

// Asks the user for a visibility set or view file, starting in folder (empty: the working folder);
// an empty answer means cancelled. Tests answer instead of a person.
class IFileChooser {
  public:
    virtual ~IFileChooser() = default;
    virtual QString ChooseSetToLoad(QWidget* owner, const QString& folder) = 0;
    // The answer carries the ".tnvs" ending when the user typed a name without one.
    virtual QString ChooseSetToSave(QWidget* owner, const QString& folder) = 0;
    virtual QString ChooseViewToOpen(QWidget* owner, const QString& folder) = 0;
    // The answer carries the ".tnview" ending when the user typed a name without one.
    virtual QString ChooseViewToSave(QWidget* owner, const QString& folder) = 0;
};

// The desktop's file dialogs.
class DialogFileChooser : public IFileChooser {
  public:
    QString ChooseSetToLoad(QWidget* owner, const QString& folder) override;
    QString ChooseSetToSave(QWidget* owner, const QString& folder) override;
    QString ChooseViewToOpen(QWidget* owner, const QString& folder) override;
    QString ChooseViewToSave(QWidget* owner, const QString& folder) override;
};

} // namespace torsanel
