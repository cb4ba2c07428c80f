#pragma once

#include <QPoint>
#include <Qt>

#include <functional>
#include <optional>
#include <span>

class QAction;
class QWidget;

namespace torsanel {

class IApplicationFunctions;
class ISceneNode;
class ISelectionNode;

// What the pointer does over the structures of a view pane (the 3D view, the section view), in one
// place: a click selects the structure under it, Ctrl+click adds it to the selection or takes it out,
// a right click opens the structure menu and runs the chosen command once the menu is gone, and
// hovering names the structure under the pointer on the status line until the pointer leaves. The
// pane says what is under a point (pick) and when a click was no drag; the requests go to the
// application.
class StructurePointer {
  public:
    // The render node under a point of the pane (logical pixels); null over the background.
    using Pick = std::function<const ISceneNode*(QPoint)>;

    StructurePointer(QWidget& pane, IApplicationFunctions& app, Pick pick);

    // The tree whose entries name the structures (null: none, so nothing has an entry).
    void SetStructures(ISelectionNode* root) { structures_ = root; }
    // The list's entry of the structure under point; null over none or one the list does not name.
    ISelectionNode* EntryAt(QPoint point) const;

    // A left click that moved nothing: keys are the modifiers held at its release.
    void Click(QPoint point, Qt::KeyboardModifiers keys);
    // The pointer moved to point without a button dragging: the status line names what is under it,
    // asked only when the point or the structure changed.
    void Hover(QPoint point);
    // The pointer left the pane: a name the pane put on the status line goes (other texts stay), and
    // coming back picks again, even at the same point.
    void Leave();
    // The scene changed: what was under the pointer is no longer known.
    void Forget();
    // A right click at point: the structure menu there (with the pane's own switches after it), the
    // chosen command run once the menu is gone, on the structure it was opened over.
    void ShowMenu(QPoint point, std::span<QAction* const> switches = {});
    // The point the menu was opened at while its command runs; none otherwise.
    std::optional<QPoint> MenuPoint() const { return menuPoint_; }

  private:
    QWidget& pane_;
    IApplicationFunctions& app_;
    Pick pick_;
    ISelectionNode* structures_ = nullptr;
    // The point of the last hover pick and what was under it; none before the first.
    std::optional<QPoint> hoverPoint_;
    const ISceneNode* hoverNode_ = nullptr;
    std::optional<QPoint> menuPoint_;
};

} // namespace torsanel
