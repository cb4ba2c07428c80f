#pragma once

#include "selection/IMessageSink.h"

#include <QString>

#include <string>

namespace torsanel {

class IFileChooser;

// What every file flow of the menus (sets, views, pictures) shares: the dialogs, the folder they
// start in, and where a failure is told.
struct FileFlow {
    IFileChooser& files;
    // Where the last set, view or picture was opened or saved; the next dialog starts there.
    QString& lastFolder;
    IMessageSink& messages;

    // A failure, in a box titled with the program's name.
    void Tell(const std::string& text) const { messages.ShowMessage("Torsanel", text); }
    // Remembers the folder of a path a dialog answered.
    void Remember(const QString& path) const;
};

} // namespace torsanel
