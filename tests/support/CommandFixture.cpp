/*
 * Builds the fixture described in its header. It first makes a scene in which one unit cube shape,
 * made under a non-rendering node, is shared by seven render nodes, each under its own translation
 * 10 further along x. It then makes a selection tree of folders and entries bound to those nodes
 * by name, and last the StructureCommands object over both. Entries are kept by name for Entry and
 * Targets; Visible and ShowOnly read and set the visible flags.
 */
#include "support/CommandFixture.h"

#include "commands/StructureCommands.h"
#include "scene/ConstantTransformSceneNode.h"
#include "scene/NonRenderSceneNode.h"

namespace torsanel::test {

CommandFixture::CommandFixture() {
    // Run-time nodes append themselves to their parent, which owns them.
    auto* definitions = new NonRenderSceneNode(&scene);
    cube = new MeshShapeSceneNode(definitions, MeshData{}, BoundingBox{{0, 0, 0}, {1, 1, 1}});
    // x goes 0, 10, and on to 60 in the order of the names, giving the offsets listed in the
    // header.
    float x = 0.0f;
    for (const char* name : {"Heart", "Lung", "Liver", "Gall", "Spleen", "Bone", "Skin"}) {
        Matrix34 shift = Identity();
        shift.translation = {x, 0, 0};
        auto* place = new ConstantTransformSceneNode(&scene, shift);
        nodes[name] = new RenderSceneNode(place, name, nullptr, cube);
        x += 10.0f;
    }
    organs = root.AddFolder(root, "Organs");
    chest = root.AddFolder(*organs, "Chest");
    abdomen = root.AddFolder(*organs, "Abdomen");
    systems = root.AddFolder(root, "Systems");
    GroupSelectionNode* digestive = root.AddFolder(*systems, "Digestive");
    AddEntry(chest, "Heart", {"Heart"});
    AddEntry(chest, "Thorax", {"Heart", "Lung"});
    AddEntry(chest, "Airway", {"Lung", "Spleen"});
    // The returned entry is also pushed into Digestive, so "Liver" is one entry in two folders and
    // entries holds that single object.
    digestive->children.push_back(AddEntry(abdomen, "Liver", {"Liver", "Gall"}));
    AddEntry(abdomen, "Gall bladder", {"Gall"});
    AddEntry(abdomen, "Empty", {});
    AddEntry(nullptr, "Loose", {"Spleen"});
    AddEntry(nullptr, "Frame", {"Bone"});
    // These are hidden before the commands object is made.
    nodes["Spleen"]->visible = false;
    nodes["Bone"]->visible = false;
    commands = std::make_unique<StructureCommands>(root, scene);
}

CommandFixture::~CommandFixture() = default;

SceneSelectionNode* CommandFixture::AddEntry(GroupSelectionNode* folder, const std::string& name,
                                             const std::vector<std::string>& nodeNames) {
    SceneSelectionNode* entry = root.AddEntry(name);
    // nodes.at throws for an unknown name, so a wrong name in this setup fails at once.
    for (const std::string& node : nodeNames)
        entry->sceneNodes.push_back(nodes.at(node));
    if (folder)
        folder->children.push_back(entry);
    entries[name] = entry;
    return entry;
}

std::vector<std::string> CommandFixture::Visible() const {
    std::vector<std::string> names;
    // nodes is a std::map, so names come out sorted by bytes.
    for (const auto& [name, node] : nodes) {
        if (node->visible)
            names.push_back(name);
    }
    return names;
}

void CommandFixture::ShowOnly(const std::vector<std::string>& names) const {
    // Const still allows this, since the map holds pointers; the first loop hides every node,
    // including those with no entry.
    for (const auto& [name, node] : nodes)
        node->visible = false;
    for (const std::string& name : names)
        nodes.at(name)->visible = true;
}

std::vector<ISelectionNode*> Targets(const CommandFixture& f, const std::vector<std::string>& names) {
    std::vector<ISelectionNode*> targets;
    // Entry looks names up with at, so an unknown name throws; the targets keep the order given.
    for (const std::string& name : names)
        targets.push_back(f.Entry(name));
    return targets;
}

} // namespace torsanel::test
