#include "layout/BitmapButton.h"
#include "layout/ICallback.h"
#include "resources/BitmapPath.h"

#include <QAccessible>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

namespace torsanel {
namespace {

constexpr int kHover = 149;
constexpr int kOn = 150;
constexpr int kNormal = 148;

class RecordingOwner final : public ICallback {
  public:
    void OnButtonClicked(BitmapButton* button, std::uint32_t cookie) override {
        clicks.emplace_back(button, cookie);
    }

    std::vector<std::pair<BitmapButton*, std::uint32_t>> clicks;
};

QImage Picture(int id) {
    return QPixmap(BitmapPath(id)).toImage().convertToFormat(QImage::Format_RGB32);
}

// A 24 x 24 button at (10, 10) in a window; the mouse is driven through the window, as the window
// system would.
class BitmapButtonTest : public testing::Test {
  protected:
    void SetUp() override {
        window.setGeometry(0, 0, 120, 80);
        button = new BitmapButton(&window, {10, 10, 34, 34}, kHover, kOn, kNormal, &owner, 7);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Start with the pointer away from the button.
        QTest::mouseMove(Handle(), QPoint(100, 60));
    }

    QWindow* Handle() { return window.windowHandle(); }
    QImage Face() { return button->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A point given in the button's coordinates, in the window's.
    static QPoint At(int x, int y) { return QPoint(10 + x, 10 + y); }

    RecordingOwner owner;
    QWidget window;
    BitmapButton* button = nullptr;
};

TEST_F(BitmapButtonTest, ShowsTheHoverFaceWhileThePointerIsOverIt) {
    EXPECT_EQ(Face(), Picture(kNormal));
    QTest::mouseMove(Handle(), At(12, 12));
    EXPECT_EQ(Face(), Picture(kHover));
    QTest::mouseMove(Handle(), At(40, 12));
    EXPECT_EQ(Face(), Picture(kNormal));
    EXPECT_TRUE(owner.clicks.empty());
}

TEST_F(BitmapButtonTest, APressShowsTheOnFaceAndAReleaseOutsideDoesNotClick) {
    QTest::mouseMove(Handle(), At(12, 12));
    QTest::mousePress(Handle(), Qt::LeftButton, {}, At(12, 12));
    EXPECT_EQ(Face(), Picture(kOn));
    QTest::mouseMove(Handle(), At(60, 40));
    EXPECT_EQ(Face(), Picture(kOn)) << "the pressed face stays while dragged off";
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, At(60, 40));
    EXPECT_TRUE(owner.clicks.empty());
    EXPECT_EQ(Face(), Picture(kNormal));
}

TEST_F(BitmapButtonTest, AReleaseInsideAfterDraggingOffAndBackClicks) {
    QTest::mousePress(Handle(), Qt::LeftButton, {}, At(12, 12));
    QTest::mouseMove(Handle(), At(60, 40));
    QTest::mouseMove(Handle(), At(5, 5));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, At(5, 5));
    ASSERT_EQ(owner.clicks.size(), 1u);
    EXPECT_EQ(owner.clicks[0].first, button);
    EXPECT_EQ(owner.clicks[0].second, 7u);
    // The press ended the hover; the next move over the button shows it again.
    EXPECT_EQ(Face(), Picture(kNormal));
    QTest::mouseMove(Handle(), At(6, 5));
    EXPECT_EQ(Face(), Picture(kHover));
}

TEST_F(BitmapButtonTest, OnlyAReleaseInsideTheButtonClicks) {
    struct Case {
        QPoint release;
        bool clicks;
    };
    const Case cases[] = {
        {{0, 0}, true},    {{23, 23}, true},  {{24, 12}, false},
        {{12, 24}, false}, {{-1, 12}, false}, {{12, -1}, false},
    };
    for (const Case& c : cases) {
        owner.clicks.clear();
        QTest::mousePress(Handle(), Qt::LeftButton, {}, At(12, 12));
        QTest::mouseMove(Handle(), At(c.release.x(), c.release.y()));
        QTest::mouseRelease(Handle(), Qt::LeftButton, {}, At(c.release.x(), c.release.y()));
        EXPECT_EQ(owner.clicks.size(), c.clicks ? 1u : 0u) << c.release.x() << ", " << c.release.y();
    }
}

TEST_F(BitmapButtonTest, OtherButtonsDoNotClick) {
    QTest::mousePress(Handle(), Qt::RightButton, {}, At(12, 12));
    QTest::mouseRelease(Handle(), Qt::RightButton, {}, At(12, 12));
    QTest::mousePress(Handle(), Qt::MiddleButton, {}, At(12, 12));
    QTest::mouseRelease(Handle(), Qt::MiddleButton, {}, At(12, 12));
    EXPECT_TRUE(owner.clicks.empty());
}

TEST_F(BitmapButtonTest, AnOnButtonShowsItsOnFaceAndStillReportsClicksWithoutTogglingItself) {
    button->Check();
    EXPECT_TRUE(button->IsChecked());
    EXPECT_EQ(Face(), Picture(kOn));
    QTest::mouseMove(Handle(), At(12, 12));
    EXPECT_EQ(Face(), Picture(kOn));
    QTest::mousePress(Handle(), Qt::LeftButton, {}, At(12, 12));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, At(12, 12));
    EXPECT_EQ(owner.clicks.size(), 1u);
    EXPECT_TRUE(button->IsChecked());
    EXPECT_EQ(Face(), Picture(kOn));

    button->Uncheck();
    EXPECT_EQ(Face(), Picture(kNormal));
}

TEST(BitmapButton, AnUnknownPictureIdPaintsNothing) {
    RecordingOwner owner;
    QWidget window;
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(10, 200, 30)));
    BitmapButton button(&window, {0, 0, 24, 24}, 1, 2, 3, &owner, 0);
    const QImage face = button.grab().toImage();
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x)
            ASSERT_EQ(face.pixelColor(x, y), face.pixelColor(0, 0));
    }
}

// Run at ratio 1 here, and by CTest again with QT_SCALE_FACTOR=2 and 1.5: the face is drawn from the
// picture made at twice the size wherever a logical pixel is more than one device pixel, never blown up
// from the plain one.
TEST_F(BitmapButtonTest, IsSharpAtEveryDevicePixelRatio) {
    const qreal ratio = button->devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    const QImage face = Face();
    const QSize device = (QSizeF(24, 24) * ratio).toSize();
    ASSERT_EQ(face.size(), device);
    const QImage plain = Picture(kNormal);
    const QImage sharp = HighResolutionBitmap(kNormal).toImage().convertToFormat(QImage::Format_RGB32);
    if (ratio == 1.0) {
        EXPECT_EQ(face, plain);
        return;
    }
    if (ratio == 2.0) {
        EXPECT_EQ(face, sharp) << "the 2x picture, pixel for pixel";
        return;
    }
    // Between: the 2x picture scaled down smoothly is far nearer than the plain one blown up.
    const auto distance = [&face](const QImage& other) {
        double sum = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x)
                sum += std::abs(qGray(face.pixel(x, y)) - qGray(other.pixel(x, y)));
        }
        return sum / (face.width() * face.height());
    };
    const double toSharp = distance(sharp.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const double toBlownUp = distance(plain.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    EXPECT_LT(toSharp, 2.0) << "the 2x picture scaled down";
    EXPECT_LT(toSharp * 3, toBlownUp);
}

// Keyboard and screen reader: Tab reaches the button, Space clicks it, the tool tip is its name, and a
// switched-on button reads as checked. A mouse click does not take the keys from the pane around it.
TEST_F(BitmapButtonTest, IsAButtonToTheKeyboardAndToScreenReaders) {
    button->setToolTip("Reset the view");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), "Reset the view");
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_FALSE(face->state().checkable);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Alone in its window the button has the keys from the start; a click does not give them back.
    button->clearFocus();
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, At(12, 12));
    EXPECT_FALSE(button->hasFocus()) << "a click leaves the keys where they were";
    ASSERT_EQ(owner.clicks.size(), 1u);

    button->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_EQ(owner.clicks.size(), 2u);
    EXPECT_EQ(owner.clicks.back(), std::make_pair(button, std::uint32_t{7}));
    EXPECT_FALSE(button->IsChecked()) << "the owner switches it, not the key";

    // A press through the screen reader's action is a click too.
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.clicks.size() == 3u; }, 2000));

    button->Check();
    face = QAccessible::queryAccessibleInterface(button);
    EXPECT_TRUE(face->state().checkable);
    EXPECT_TRUE(face->state().checked);
    button->Uncheck();
    EXPECT_FALSE(face->state().checked);
}

} // namespace
} // namespace torsanel
