#include "ApplicationFixture.h"

#include "app/DataDirectory.h"
#include "app/MainWindow.h"
#include "commands/EntryRule.h"
#include "scene/RenderSceneNode.h"
#include "scene/SceneWalk.h"
#include "selection/RootSelectionNode.h"
#include "selection/SceneSelectionNode.h"
#include "view3d/qt/OpenGLWindow.h"

#include <QCoreApplication>
#include <QTest>

namespace torsanel::test {

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

std::vector<RenderSceneNode*> RenderNodes(ISceneNode& root) {
    std::vector<RenderSceneNode*> nodes;
    for (ISceneNode* node : AllNodes(root)) {
        if (auto* render = dynamic_cast<RenderSceneNode*>(node))
            nodes.push_back(render);
    }
    return nodes;
}

void ApplicationTest::Start(const QString& folder) {
    SetDataDirectory(folder);
    app = std::make_unique<Application>(sink, chooser);
    started = app->Init();
    if (started) {
        app->mainWindow()->resize(1000, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->mainWindow()));
        Settle();
    }
}

void ApplicationTest::TearDown() {
    app.reset();
    SetDataDirectory({});
}

QPoint ApplicationTest::PointOverListedStructure() {
    OpenGLWindow* view = app->view();
    for (int y = view->height() / 4; y < view->height() * 3 / 4; y += 12) {
        for (int x = view->width() / 3; x < view->width() * 2 / 3; x += 12) {
            if (RenderSceneNode* node = view->Pick({x, y}); EntryOf(node))
                return {x, y};
        }
    }
    ADD_FAILURE() << "no listed structure under the 3D view";
    return {};
}

ISelectionNode* ApplicationTest::EntryOf(const ISceneNode* node) const {
    return FindEntry(*app->structures(), node);
}

} // namespace torsanel::test
