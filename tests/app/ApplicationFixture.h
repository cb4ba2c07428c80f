#pragma once

#include "app/Application.h"
#include "app/IFileChooser.h"
#include "support/RecordingSink.h"

#include <QPoint>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace torsanel {
class ISceneNode;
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
    PictureChoice ChoosePictureToSave(QWidget*, QSize viewSize) override {
        askedViewSize = viewSize;
        return pictureAnswer;
    }
    QString loadAnswer, saveAnswer;
    PictureChoice pictureAnswer;
    QSize askedViewSize;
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

    RecordingSink sink;
    AnsweringChooser chooser;
    std::unique_ptr<Application> app;
    bool started = false;
};

} // namespace torsanel::test
