// The desktop's dialogs as the viewer opens them: each is titled with the text of the menu item that
// opens it, and Save Picture... starts with the size and background it is given.
#include "app/IFileChooser.h"
#include "app/PictureOptionsDialog.h"
#include "commands/MainMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace torsanel {
namespace {

// Answers the modal dialogs that open from now on, one step each, as a person would.
class DialogAnswers {
  public:
    explicit DialogAnswers(std::deque<std::function<void(QDialog&)>> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(20);
    }
    bool Done() const { return steps_.empty(); }

  private:
    void Poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A new dialog, on the screen; the last one may still be closing.
        if (!dialog || dialog == last_ || !dialog->isVisible() || steps_.empty())
            return;
        last_ = dialog;
        const auto step = std::move(steps_.front());
        steps_.pop_front();
        step(*dialog);
    }

    std::deque<std::function<void(QDialog&)>> steps_;
    QPointer<QDialog> last_;
    QTimer timer_;
};

// Records the title and closes the dialog as Cancel does.
std::function<void(QDialog&)> TitleThenCancel(QString& title) {
    return [&title](QDialog& dialog) {
        title = dialog.windowTitle();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    };
}

QString MenuText(int id) {
    return QString::fromLatin1(MainMenuText(id));
}

TEST(FileDialogs, EachIsTitledAsItsMenuItem) {
    DialogFileChooser chooser;
    QString load, save, open, saveView, options, picture;
    DialogAnswers answers(
        {TitleThenCancel(load), TitleThenCancel(save), TitleThenCancel(open), TitleThenCancel(saveView),
         [&options](QDialog& dialog) {
             options = dialog.windowTitle();
             QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
             QTest::mouseClick(ok, Qt::LeftButton);
         },
         TitleThenCancel(picture)});
    EXPECT_TRUE(chooser.ChooseSetToLoad(nullptr, {}).isEmpty());
    EXPECT_TRUE(chooser.ChooseSetToSave(nullptr, {}).isEmpty());
    EXPECT_TRUE(chooser.ChooseViewToOpen(nullptr, {}).isEmpty());
    EXPECT_TRUE(chooser.ChooseViewToSave(nullptr, {}).isEmpty());
    EXPECT_TRUE(chooser.ChoosePictureToSave(nullptr, {}, QSize(400, 300), {}).path.isEmpty());
    EXPECT_TRUE(answers.Done());

    EXPECT_EQ(load, MenuText(CmdLoadVisibleSet));
    EXPECT_EQ(save, MenuText(CmdSaveVisibleSet));
    EXPECT_EQ(save, QStringLiteral("Save Visible Set..."));
    EXPECT_EQ(open, MenuText(CmdOpenView));
    EXPECT_EQ(saveView, MenuText(CmdSaveView));
    EXPECT_EQ(options, MenuText(CmdSavePicture));
    EXPECT_EQ(picture, MenuText(CmdSavePicture));
}

TEST(FileDialogs, SavePictureStartsWithTheOptionsItIsGiven) {
    struct Case {
        PictureOptions start;
        int index;
        bool transparent;
    };
    for (const Case& c : {Case{{1, false}, 0, false}, Case{{3, true}, 2, true}, Case{{4, false}, 3, false},
                          Case{{9, true}, 0, true}}) {
        const PictureOptionsDialog dialog(nullptr, QSize(400, 300), c.start);
        EXPECT_EQ(dialog.findChild<QComboBox*>()->currentIndex(), c.index) << c.start.scale;
        EXPECT_EQ(dialog.Scale(), c.index + 1) << c.start.scale;
        EXPECT_EQ(dialog.Transparent(), c.transparent) << c.start.scale;
        EXPECT_EQ(dialog.findChild<QCheckBox*>()->isChecked(), c.transparent);
    }
}

} // namespace
} // namespace torsanel
