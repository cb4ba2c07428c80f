/*
 * A test double for the application interface. Each override first appends its own name to calls,
 * then stores its arguments in a vector of their own, and for a few functions calls an optional
 * std::function hook. Tests read calls in order, count them with Count and reset the records with
 * Clear. Functions with a result return the hook's answer, or an empty string or false when no
 * hook is set.
 */
#pragma once

#include "panes/IApplicationFunctions.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace torsanel::test {

// Stands in for the application in pane tests: records every call in order (by name) and keeps the
// arguments of the last ones. Hooks let a test give answers or forward calls to a real pane.
class RecordingApplicationFunctions : public IApplicationFunctions {
  public:
    // Tests derive from it to forward calls to real panes.
    virtual ~RecordingApplicationFunctions() = default;

    void RedrawView3D() override { Record("RedrawView3D"); }
    void RedrawAll() override {
        Record("RedrawAll");
        // The name is recorded before the hook runs, so any call the hook makes back into this
        // object appears after RedrawAll in calls.
        if (onRedrawAll)
            onRedrawAll();
    }
    void SelectStructureInTree(const ISceneNode* node) override {
        Record("SelectStructureInTree");
        // Only the latest node is kept, not a history; Clear sets it back to null.
        treeSelection = node;
        if (onSelectStructureInTree)
            onSelectStructureInTree(node);
    }
    void ToggleSelected(ISelectionNode* node) override {
        Record("ToggleSelected");
        toggled.push_back(node);
    }
    void SelectStructures(const std::vector<ISelectionNode*>& nodes, ISelectionNode* current) override {
        Record("SelectStructures");
        // The node set and the current node go into two parallel vectors, so index k of
        // selectedSets and of selectedCurrents belong to the same call.
        selectedSets.push_back(nodes);
        selectedCurrents.push_back(current);
    }
    QString GetStructureLabel(const ISceneNode* node) override {
        Record("GetStructureLabel");
        return getStructureLabel ? getStructureLabel(node) : QString();
    }
    void RunStructureCommand(StructureCommand id, ISelectionNode* clicked) override {
        Record("RunStructureCommand");
        // Commands are recorded before the hook forwards them, so the record stays even if the
        // hook throws or changes the pane.
        structureCommands.push_back({id, clicked});
        if (onStructureCommand)
            onStructureCommand(id, clicked);
    }
    void SetStructuresVisible(const std::vector<ISelectionNode*>& nodes, bool visible) override {
        Record("SetStructuresVisible");
        visibilityChanges.push_back({nodes, visible});
    }
    void ShowTreeMode() override { Record("ShowTreeMode"); }
    void ShowListMode() override { Record("ShowListMode"); }
    void SearchStructures(const QString& text) override {
        Record("SearchStructures");
        searches.push_back(text);
    }
    void SetStatusText(const QString& text) override {
        Record("SetStatusText");
        statusTexts.push_back(text);
    }
    bool ToggleSectionView() override {
        Record("ToggleSectionView");
        return toggleSectionView ? toggleSectionView() : false;
    }
    void EnsureSectionViewShown() override { Record("EnsureSectionViewShown"); }
    void Select(ISelectionNode* node) override {
        Record("Select");
        selected.push_back(node);
    }
    // Always answers false and has no hook, unlike ToggleSectionView, so tests cannot make a best
    // match succeed through this double.
    bool SelectBestMatch() override {
        Record("SelectBestMatch");
        return false;
    }
    void FocusStructureList() override { Record("FocusStructureList"); }
    void FocusView3D() override { Record("FocusView3D"); }

    // How many times the named function was called.
    int Count(const std::string& name) const {
        // Compares name against every entry logged since the last Clear; a name that was never
        // called, or is misspelt, gives 0 rather than an error.
        int n = 0;
        for (const auto& call : calls)
            n += call == name;
        return n;
    }
    void Clear() {
        // Every record is emptied, but the hook functions stay set, so the answers a test has
        // given survive a Clear.
        calls.clear();
        statusTexts.clear();
        searches.clear();
        selected.clear();
        toggled.clear();
        selectedSets.clear();
        selectedCurrents.clear();
        structureCommands.clear();
        visibilityChanges.clear();
        treeSelection = nullptr;
    }

    std::vector<std::string> calls;
    std::vector<QString> statusTexts;
    std::vector<QString> searches;
    std::vector<ISelectionNode*> selected;
    std::vector<ISelectionNode*> toggled;
    std::vector<std::vector<ISelectionNode*>> selectedSets;
    std::vector<ISelectionNode*> selectedCurrents;
    const ISceneNode* treeSelection = nullptr;
    // Every structure command handed over, with the structure it was chosen over.
    struct CommandCall {
        StructureCommand id;
        ISelectionNode* clicked;
        // The defaulted equality lets a test compare the whole structureCommands vector against
        // expected values in one EXPECT_EQ.
        friend bool operator==(const CommandCall&, const CommandCall&) = default;
    };
    std::vector<CommandCall> structureCommands;
    struct VisibilityChange {
        // The nodes exactly as passed in one call, in their order, with the visibility that call
        // asked for.
        std::vector<ISelectionNode*> nodes;
        bool visible;
        friend bool operator==(const VisibilityChange&, const VisibilityChange&) = default;
    };
    std::vector<VisibilityChange> visibilityChanges;

    std::function<QString(const ISceneNode*)> getStructureLabel;
    std::function<bool()> toggleSectionView;
    std::function<void(const ISceneNode*)> onSelectStructureInTree;
    std::function<void()> onRedrawAll;
    std::function<void(StructureCommand, ISelectionNode*)> onStructureCommand;

  private:
    // Each entry is a std::string copy of the literal, so Count matches names by their text.
    void Record(const char* name) { calls.emplace_back(name); }
};

} // namespace torsanel::test
