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
        if (onRedrawAll)
            onRedrawAll();
    }
    void SelectStructureInTree(const ISceneNode* node) override {
        Record("SelectStructureInTree");
        treeSelection = node;
        if (onSelectStructureInTree)
            onSelectStructureInTree(node);
    }
    ISelectionNode* FindSelectionItem(const ISceneNode* node) override {
        Record("FindSelectionItem");
        return findSelectionItem ? findSelectionItem(node) : nullptr;
    }
    QString GetStructureLabel(const ISceneNode* node) override {
        Record("GetStructureLabel");
        return getStructureLabel ? getStructureLabel(node) : QString();
    }
    void HideAllStructures() override {
        Record("HideAllStructures");
        if (onHideAll)
            onHideAll();
    }
    void ShowAllStructures() override {
        Record("ShowAllStructures");
        if (onShowAll)
            onShowAll();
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
    void SelectBestMatch() override { Record("SelectBestMatch"); }
    void FocusStructureList() override { Record("FocusStructureList"); }
    void FocusView3D() override { Record("FocusView3D"); }

    // How many times the named function was called.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& call : calls)
            n += call == name;
        return n;
    }
    void Clear() {
        calls.clear();
        statusTexts.clear();
        searches.clear();
        selected.clear();
        treeSelection = nullptr;
    }

    std::vector<std::string> calls;
    std::vector<QString> statusTexts;
    std::vector<QString> searches;
    std::vector<ISelectionNode*> selected;
    const ISceneNode* treeSelection = nullptr;

    std::function<ISelectionNode*(const ISceneNode*)> findSelectionItem;
    std::function<QString(const ISceneNode*)> getStructureLabel;
    std::function<bool()> toggleSectionView;
    std::function<void(const ISceneNode*)> onSelectStructureInTree;
    std::function<void()> onHideAll, onShowAll, onRedrawAll;

  private:
    void Record(const char* name) { calls.emplace_back(name); }
};

} // namespace torsanel::test
