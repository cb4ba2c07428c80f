#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace torsanel {

// What a screen reader and the keyboard need of the panes.

// Names a pane for screen readers, with a description of what it is for.
void NamePane(QWidget* pane, const QString& name, const QString& description = {});

// Chains Tab through the panes in the order given (reading order), each pane first and then the
// controls inside it that take the keys by Tab, in the order they were made.
void ChainTabOrder(const std::vector<QWidget*>& panes);

// Tells a screen reader that what the pane says about itself (its description) is now text.
void AnnounceInPane(QWidget* pane, const QString& text);

// What the selection is, in words: "Selected: Liver", "3 structures selected", "Nothing selected".
QString SelectionAnnouncement(std::size_t count, const QString& lastName);

} // namespace torsanel
