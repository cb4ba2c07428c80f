#pragma once

#include "app/Application.h"
#include "app/IFileChooser.h"
#include "app/ViewerSettings.h"
#include "selection/NodeState.h"
#include "support/RecordingSink.h"
#include "support/SampleDirectory.h"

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
inline const QString kSampleDir = QString::fromStdString(SampleDirectory());

// Answers the file dialogs instead of a person, and keeps the folder each one was to start in.
class AnsweringChooser : public IFileChooser {
  public:
    QString ChooseSetToLoad(QWidget*, const QString& folder) override { return Answer(loadAnswer, folder); }
    QString ChooseSetToSave(QWidget*, const QString& folder) override { return Answer(saveAnswer, folder); }
    QString ChooseViewToOpen(QWidget*, const QString& folder) override {
        return Answer(viewOpenAnswer, folder);
    }
    QString ChooseViewToSave(QWidget*, const QString& folder) override {
        return Answer(viewSaveAnswer, folder);
    }
    PictureChoice ChoosePictureToSave(QWidget*, const QString& folder, QSize viewSize,
                                      const PictureOptions& start) override {
        folders.push_back(folder);
        askedViewSize = viewSize;
        pictureStarts.push_back(start);
        return pictureAnswer;
    }
    QString loadAnswer, saveAnswer, viewOpenAnswer, viewSaveAnswer;
    PictureChoice pictureAnswer;
    QSize askedViewSize;
    // What each Save Picture... dialog was to show first.
    std::vector<PictureOptions> pictureStarts;
    std::vector<QString> folders;

  private:
    QString Answer(const QString& answer, const QString& folder) {
        folders.push_back(folder);
        return answer;
    }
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
    // The node's visibility state computed now (not a state remembered from an earlier question).
    static NodeState StateOf(ISelectionNode* node);
    // Makes the main window the active one, as a person's click would, so that its keys work.
    void Activate();

    RecordingSink sink;
    AnsweringChooser chooser;
    // None unless a test sets a file: tests never touch the user's settings.
    ViewerSettings settings;
    std::unique_ptr<Application> app;
    bool started = false;
};

} // namespace torsanel::test
