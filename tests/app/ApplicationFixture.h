#pragma once

#include "app/Application.h"
#include "app/IFileChooser.h"
#include "support/RecordingSink.h"

#include <QPoint>
#include <QString>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace torsanel {
class ISceneNode;
class ISelectionNode;
class RenderSceneNode;
} // namespace torsanel

namespace torsanel::test {

// The sample body the build writes beside the programs.
inline const QString kSampleDir = QStringLiteral(TORSANEL_SAMPLE_DIR);

// Answers the file dialogs instead of a person.
class AnsweringChooser : public IFileChooser {
  public:
    QString ChooseSetToLoad(QWidget*) override { return loadAnswer; }
    QString ChooseSetToSave(QWidget*) override { return saveAnswer; }
    QString loadAnswer, saveAnswer;
};

// Lets queued commands and repaints run.
void Settle();

// Every render scene node of the tree under root.
std::vector<RenderSceneNode*> RenderNodes(ISceneNode& root);

// The whole program started on a model folder, with its messages recorded and its file dialogs
// answered by the test.
class ApplicationTest : public testing::Test {
  protected:
    void Start(const QString& folder);
    void TearDown() override;

    // A point of the 3D view over a structure that has an entry in the list.
    QPoint PointOverListedStructure();
    // The entry of a picked node by the one entry rule; null for none.
    ISelectionNode* EntryOf(const ISceneNode* node) const;
    // The list's item with exactly this text, scrolled into view; fails the test when there is none.
    QTreeWidgetItem* ListItem(const QString& text);
    // Real clicks in the list, as a person makes them: on the item's text (with keys held) or on its
    // check box.
    void ClickListText(QTreeWidgetItem* item, Qt::KeyboardModifiers keys = {});
    void ClickListCheckBox(QTreeWidgetItem* item);
    // Makes the main window the active one, as a person's click would, so that its keys work.
    void Activate();

    RecordingSink sink;
    AnsweringChooser chooser;
    std::unique_ptr<Application> app;
    bool started = false;
};

} // namespace torsanel::test
