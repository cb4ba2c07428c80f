#pragma once

#include "scene/math/Vec3.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace torsanel {

class ISelectionNode;
class RenderContext;
class RootSelectionNode;

// One structure's name pinned to the model: a dot at anchor, a leader and the name.
struct StructureLabel {
    ISelectionNode* structure = nullptr;
    // In model coordinates, so that the label follows the model as the camera turns.
    Vec3 anchor;

    friend bool operator==(const StructureLabel&, const StructureLabel&) = default;
};

// The labels on the model, in the order they were made. A plain value: a copy is the snapshot an undo
// step keeps, and assigning it back restores the labels.
class StructureLabels {
  public:
    // Labels node at anchor; a structure has at most one label, so labelling it again moves its dot.
    void Add(ISelectionNode* node, Vec3 anchor);
    void Remove(const ISelectionNode* node);
    void Clear() { labels_.clear(); }
    bool Contains(const ISelectionNode* node) const;
    bool Empty() const { return labels_.empty(); }
    const std::vector<StructureLabel>& Labels() const { return labels_; }

    friend bool operator==(const StructureLabels&, const StructureLabels&) = default;

  private:
    std::vector<StructureLabel> labels_;
};

// The Label command: every target labelled at its centre (LabelAnchor), except clicked, which is
// labelled at clickedPoint (the point of it under the pointer) when it is one of the targets. Targets
// without geometry get no label. query is a context outside drawing (model coordinates).
void AddLabels(StructureLabels& labels, std::span<ISelectionNode* const> targets, RenderContext& query,
               const ISelectionNode* clicked = nullptr, std::optional<Vec3> clickedPoint = {});

// Where a label of node is pinned when no point was clicked (chosen from the list, named in a view
// file): the point of its surface nearest the centre of its box, in model coordinates (of equally near
// ones, the one furthest toward the body's front). So the dot lies on the structure itself, also on a
// hollow one such as the rib cage whose box centre is inside something else. Shown parts are
// preferred; a structure whose shapes are not meshes takes its box centre. None when node reaches
// nothing with bounds.
std::optional<Vec3> LabelAnchor(ISelectionNode& node, RenderContext& query);

// A label shows while some render node its structure reaches is visible.
bool IsLabelShown(ISelectionNode& node);

// By the structures' names, as view files hold them (ViewFileName): the labelled structures in the
// order their labels were made.
std::vector<std::string> LabelNames(const StructureLabels& labels);
// Exactly the named entries of root labelled, at their centres (AddLabels); a name stands for every
// entry that has it. Answers how many of the names root lacks.
int SetLabelNames(StructureLabels& labels, const RootSelectionNode& root,
                  const std::vector<std::string>& names, RenderContext& query);

} // namespace torsanel
