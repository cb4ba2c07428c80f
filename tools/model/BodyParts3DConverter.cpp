#include "BodyParts3DConverter.h"

#include "BodyParts3DTables.h"
#include "BodySystems.h"
#include "HtmlPage.h"
#include "MeshImporter.h"
#include "ModelPackage.h"
#include "SourceMesh.h"
#include "VertexProgram.h"
#include "ViewerPages.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

namespace torsanel {

namespace {

namespace fs = std::filesystem;

const char* const kAttribution = "BodyParts3D, (c) The Database Center for Life Science licensed under CC "
                                 "Attribution-Share Alike 2.1 Japan";
const char* const kLungAttribution = "Z-Anatomy - The libre 3D atlas of anatomy - CC-BY-SA 4.0";

// The meshes have no texture coordinates, so their textures are of one colour: whatever
// coordinate the viewer is left with, the structure shows its system's colour.
constexpr std::uint32_t kTextureSize = 4;

std::string PagePath(const std::string& id) {
    return "Pages/" + id + ".html";
}

// The node list splits folder paths at dots, so a name keeps none.
std::string FolderName(std::string name) {
    std::replace(name.begin(), name.end(), '.', ',');
    return name;
}

std::vector<fs::path> ObjFiles(const fs::path& folder, std::string& error) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".obj")
            files.push_back(it->path());
    }
    if (ec)
        error = "cannot list " + folder.string() + ": " + ec.message();
    std::sort(files.begin(), files.end());
    return files;
}

class Conversion {
  public:
    Conversion(const BodyParts3DTables& tables, ModelPackage& package, BodyParts3DConverter::Summary& summary)
        : tables_(tables), package_(package), summary_(summary) {}

    bool AddElements(const fs::path& objFolder, std::string& error) {
        // The most specific concept of each element: the one made of the fewest elements.
        std::map<std::string, const BodyParts3DTables::Concept*> owner;
        for (const auto& c : tables_.Concepts()) {
            for (const std::string& e : c.elements) {
                auto [it, added] = owner.try_emplace(e, &c);
                if (!added && c.elements.size() < it->second->elements.size())
                    it->second = &c;
            }
        }
        const std::vector<fs::path> files = ObjFiles(objFolder, error);
        if (!error.empty())
            return false;
        if (files.empty()) {
            error = "no OBJ files in " + objFolder.string();
            return false;
        }
        for (const fs::path& file : files) {
            const std::string id = file.stem().string();
            SourceMesh mesh;
            if (!importer_.Import(file.string(), 1.0f, mesh, error))
                return false;
            const auto it = owner.find(id);
            const BodySystem system = BodySystems::Classify(
                it == owner.end() ? std::vector<std::string>{} : tables_.Lineage(it->second->id));
            const ModelAssembler::Handle handle = package_.Model().AddMesh(mesh);
            summary_.triangles += mesh.triangles.size();
            ++summary_.meshes;
            nodes_[id] = package_.Model().AddRenderNodes(nullptr, id, handle, Material(system));
        }
        return true;
    }

    bool AddConcepts(std::string& error) {
        std::set<std::string> missing;
        for (const auto& c : tables_.Concepts()) {
            NodeListEntry entry{c.name, Folders(c), {}, PagePath(c.id), false};
            for (const std::string& e : c.elements) {
                const auto it = nodes_.find(e);
                if (it == nodes_.end()) {
                    missing.insert(e);
                    continue;
                }
                entry.nodes.insert(entry.nodes.end(), it->second.begin(), it->second.end());
            }
            if (!package_.Files().Add(entry.page, Page(c), error) || !package_.AddEntry(entry, error))
                return false;
            ++summary_.structures;
        }
        summary_.missingFiles.assign(missing.begin(), missing.end());
        return true;
    }

    // Each lobe is a translucent structure in the folder of the lung it belongs to, when the
    // tables have that lung, so the airways inside show through.
    bool AddLungs(const fs::path& folder, std::string& error) {
        const std::vector<fs::path> files = ObjFiles(folder, error);
        if (!error.empty())
            return false;
        if (files.empty()) {
            error = "no OBJ files in " + folder.string();
            return false;
        }
        const Rgb color = BodySystems::ColorOf(BodySystem::Respiratory);
        const ModelAssembler::Handle material = package_.Model().AddTranslucentMaterial(
            color, VertexProgram::Translucent(color, 0.35f),
            TexturePainter::Paint(TexturePattern::Plain, color, kTextureSize, kTextureSize));
        for (const fs::path& file : files) {
            const std::string id = file.stem().string();
            std::string name = id;
            std::replace(name.begin(), name.end(), '_', ' ');
            SourceMesh mesh;
            if (!importer_.Import(file.string(), 1.0f, mesh, error))
                return false;
            summary_.triangles += mesh.triangles.size();
            ++summary_.meshes;
            NodeListEntry entry{name, {}, {}, PagePath(id), false};
            entry.nodes =
                package_.Model().AddRenderNodes(nullptr, id, package_.Model().AddMesh(mesh), material);
            if (const BodyParts3DTables::Concept* whole = WholeOf(name))
                entry.folders = Folders(*whole);
            const std::string body =
                "<p>A lobe of the lung, added to the BodyParts3D structures, which have no lung "
                "surfaces, from the Z-Anatomy atlas.</p>\n<p><small>" +
                HtmlPage::Escape(kAttribution) + "<br>" + HtmlPage::Escape(kLungAttribution) +
                "</small></p>\n";
            if (!package_.Files().Add(entry.page, HtmlPage::Document(name, body), error) ||
                !package_.AddEntry(entry, error)) {
                return false;
            }
            ++summary_.structures;
        }
        return true;
    }

  private:
    ModelAssembler::Handle Material(BodySystem system) {
        if (const auto it = materials_.find(system); it != materials_.end())
            return it->second;
        const Rgb color = BodySystems::ColorOf(system);
        const ModelAssembler::Handle m = package_.Model().AddTexturedMaterial(
            color, TexturePainter::Paint(TexturePattern::Plain, color, kTextureSize, kTextureSize));
        materials_.emplace(system, m);
        return m;
    }

    // The folder path of a concept's own folder: its lineage from the root, itself included.
    std::string OwnFolder(const BodyParts3DTables::Concept& c) const {
        std::vector<std::string> names = tables_.Lineage(c.id);
        std::string path;
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            if (!path.empty())
                path += '.';
            path += FolderName(*it);
        }
        return path;
    }

    // A concept with parts stands in its own folder, beside its parts; one without stands in the
    // folder of each concept it is part of.
    std::vector<std::string> Folders(const BodyParts3DTables::Concept& c) const {
        if (!c.children.empty())
            return {OwnFolder(c)};
        std::vector<std::string> folders;
        for (const std::string& parent : c.parents) {
            if (const BodyParts3DTables::Concept* p = tables_.Find(parent))
                folders.push_back(OwnFolder(*p));
        }
        return folders;
    }

    // The concept whose name ends the given name ("left lung" for "Inferior lobe of left lung").
    const BodyParts3DTables::Concept* WholeOf(const std::string& name) const {
        std::string lower;
        for (char ch : name)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const BodyParts3DTables::Concept* best = nullptr;
        for (const auto& c : tables_.Concepts()) {
            if (c.children.empty() || c.name.size() >= lower.size() || !lower.ends_with(" " + c.name))
                continue;
            if (!best || c.name.size() > best->name.size())
                best = &c;
        }
        return best;
    }

    std::string Links(const std::vector<std::string>& ids) const {
        std::string html;
        for (const std::string& id : ids) {
            const BodyParts3DTables::Concept* c = tables_.Find(id);
            if (!c)
                continue;
            html += "<li><a href=\"" + id + ".html\">" + HtmlPage::Escape(c->name) + "</a></li>\n";
        }
        return html;
    }

    std::string Page(const BodyParts3DTables::Concept& c) const {
        std::string body =
            "<p>Concept " + HtmlPage::Escape(c.id) + " of the Foundational Model of Anatomy, made of " +
            std::to_string(c.elements.size()) + (c.elements.size() == 1 ? " mesh" : " meshes") + ".</p>\n";
        if (!c.parents.empty())
            body += "<h2>Part of</h2>\n<ul>\n" + Links(c.parents) + "</ul>\n";
        if (!c.children.empty())
            body += "<h2>Parts</h2>\n<ul>\n" + Links(c.children) + "</ul>\n";
        body += "<p><small>" + HtmlPage::Escape(kAttribution) + "</small></p>\n";
        return HtmlPage::Document(c.name, body);
    }

    const BodyParts3DTables& tables_;
    ModelPackage& package_;
    BodyParts3DConverter::Summary& summary_;
    MeshImporter importer_;
    std::map<std::string, std::vector<std::string>> nodes_;
    std::map<BodySystem, ModelAssembler::Handle> materials_;
};

} // namespace

bool BodyParts3DConverter::Convert(const std::string& dataDir, const std::string& lungsDir,
                                   ModelPackage& package, Summary& summary, std::string& error) {
    BodyParts3DTables tables;
    if (!tables.Read(dataDir, error))
        return false;
    Conversion conversion(tables, package, summary);
    if (!conversion.AddElements(fs::path(dataDir) / "obj", error) || !conversion.AddConcepts(error))
        return false;
    if (!lungsDir.empty() && !conversion.AddLungs(lungsDir, error))
        return false;
    std::string intro = "<p>This model is made from the BodyParts3D data: " + std::to_string(summary.meshes) +
                        " meshes of real human anatomy in " + std::to_string(summary.structures) +
                        " structures, arranged after the part-of tree of the Foundational Model of Anatomy. "
                        "The folders of the "
                        "structure list follow that tree; every structure has a page naming its parts.</p>\n"
                        "<p><small>" +
                        HtmlPage::Escape(kAttribution);
    if (!lungsDir.empty())
        intro += "<br>Lung lobes: " + HtmlPage::Escape(kLungAttribution);
    intro += "</small></p>\n";
    return package.Files().Add(ViewerPages::kStartPagePath, ViewerPages::StartPage("BodyParts3D", intro),
                               error) &&
           package.Files().Add(ViewerPages::kHelpPagePath, ViewerPages::Help(), error);
}

int BodyParts3DConverter::Run(const std::string& dataDir, const std::string& outDir,
                              const std::string& lungsDir, std::ostream& out, std::ostream& err) {
    ModelPackage package;
    Summary summary;
    std::string error;
    if (!Convert(dataDir, lungsDir, package, summary, error) || !package.SaveReplacing(outDir, error)) {
        err << "torsanel-model bodyparts3d: " << error << '\n';
        return 1;
    }
    out << "wrote " << summary.meshes << " meshes (" << summary.triangles << " triangles) and "
        << summary.structures << " structures to " << outDir << '\n';
    if (!summary.missingFiles.empty()) {
        out << summary.missingFiles.size() << " element files named by the tables are not in the data:";
        for (const std::string& id : summary.missingFiles)
            out << ' ' << id;
        out << '\n';
    }
    return 0;
}

} // namespace torsanel
