#include "BodyParts3DConverter.h"

#include "BodyParts3DTables.h"
#include "BodySystems.h"
#include "HtmlPage.h"
#include "MeshImporter.h"
#include "ModelPackage.h"
#include "SourceMesh.h"
#include "StandardOtherNames.h"
#include "TermNames.h"
#include "VertexProgram.h"
#include "ViewerPages.h"

#include "search/NaturalOrder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

namespace torsanel {

namespace {

namespace fs = std::filesystem;

const char* const kAttribution = "BodyParts3D, (c) The Database Center for Life Science licensed under CC "
                                 "Attribution-Share Alike 2.1 Japan";
const char* const kLungAttribution = "Z-Anatomy - The libre 3D atlas of anatomy - CC-BY-SA 4.0";
const char* const kTermsAttribution = TermNames::kAttribution;

// The languages as a page names them.
constexpr const char* kLanguageNames[] = {"English",
                                          "Latin",
                                          "Fran\xC3\xA7"
                                          "ais",
                                          "Espa\xC3\xB1ol",
                                          "Portugu\xC3\xAAs",
                                          "Italiano"};

// What a page says of a mesh's size and shape: its box, its area, and its volume when it is closed.
struct MeshFacts {
    BoundingBox box = EmptyBox();
    double area = 0;
    double volume = 0;
    bool closed = false;
};

MeshFacts FactsOf(const SourceMesh& mesh) {
    MeshFacts f;
    f.box = UsedBounds(mesh);
    f.area = SurfaceArea(mesh);
    f.closed = EnclosesVolume(mesh);
    f.volume = f.closed ? std::abs(SignedVolume(mesh)) : 0.0;
    return f;
}

std::string Number(double value, int decimals) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(decimals);
    text << value;
    return text.str();
}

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

// The English name in the comment lines at the top of a BodyParts3D OBJ file ("# English name :
// Occipital bone"): the mesh's own name, more telling than the concept that holds it. Empty when the
// file has none.
std::string ObjEnglishName(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string key = "# English name :";
    std::string line;
    for (int n = 0; n < 64 && std::getline(in, line) && line.starts_with("#"); ++n) {
        if (!line.starts_with(key))
            continue;
        const std::size_t first = line.find_first_not_of(" \t\r", key.size());
        const std::size_t last = line.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    }
    return {};
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The folder that gathers the structures by body system, beside the part-of tree.
const char* const kSystemsFolder = "body systems";

class Conversion {
  public:
    Conversion(const BodyParts3DTables& tables, ModelPackage& package, BodyParts3DConverter::Summary& summary,
               TermNames* terms)
        : tables_(tables), package_(package), summary_(summary), terms_(terms) {
        for (const auto& c : tables_.Concepts())
            byName_.try_emplace(c.name, &c);
    }

    bool AddElements(const fs::path& objFolder, std::string& error) {
        // The most specific concept of each element: the one made of the fewest elements.
        for (const auto& c : tables_.Concepts()) {
            for (const std::string& e : c.elements) {
                auto [it, added] = owner_.try_emplace(e, &c);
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
            // The mesh's own name first, then the concepts that hold it, the nearest first.
            std::vector<std::string> names;
            if (std::string own = ObjEnglishName(file); !own.empty())
                names.push_back(std::move(own));
            if (const auto it = owner_.find(id); it != owner_.end()) {
                for (std::string& name : tables_.Lineage(it->second->id))
                    names.push_back(std::move(name));
            }
            const BodySystem system = BodySystems::Classify(names);
            systemOf_[id] = system;
            systemFolder_[id] = BodySystems::FolderOf(system, names);
            facts_[id] = FactsOf(mesh);
            const ModelAssembler::Handle handle = package_.Model().AddMesh(mesh);
            summary_.triangles += mesh.triangles.size();
            ++summary_.meshes;
            nodes_[id] = package_.Model().AddRenderNodes(nullptr, id, handle, Material(system));
        }
        MarkBones();
        return true;
    }

    // The lobe surfaces the BodyParts3D meshes lack. A lobe that the tables have (by either name:
    // "Superior lobe of left lung" is "upper lobe of left lung") becomes part of that structure and of
    // every whole above it, so each lobe is one structure; one the tables lack is a structure of its
    // own in the folder of its lung. Translucent, so the airways inside show through.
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
        const std::string respiratory =
            std::string(kSystemsFolder) + "." + BodySystems::FolderOf(BodySystem::Respiratory, {});
        for (const fs::path& file : files) {
            const std::string id = file.stem().string();
            std::string name = id;
            std::replace(name.begin(), name.end(), '_', ' ');
            SourceMesh mesh;
            if (!importer_.Import(file.string(), 1.0f, mesh, error))
                return false;
            summary_.triangles += mesh.triangles.size();
            ++summary_.meshes;
            facts_[id] = FactsOf(mesh);
            const std::vector<std::string> nodes =
                package_.Model().AddRenderNodes(nullptr, id, package_.Model().AddMesh(mesh), material);
            if (const BodyParts3DTables::Concept* lobe = LobeConcept(name)) {
                lobes_[lobe->id].push_back(name); // the atlas's name finds it too
                for (const std::string& whole : WithWholes(*lobe)) {
                    std::vector<std::string>& surfaces = surfaces_[whole];
                    surfaces.insert(surfaces.end(), nodes.begin(), nodes.end());
                    surfaceFiles_[whole].push_back(id);
                }
                continue;
            }
            Pending p{{name, {}, nodes, PagePath(id), false}, {}, {}, Names(name)};
            if (const BodyParts3DTables::Concept* whole = WholeOf(name))
                p.entry.folders = Folders(*whole);
            p.entry.folders.push_back(respiratory);
            std::string body =
                NamesHtml(p.names) +
                "<p>A lobe of the lung, added to the BodyParts3D structures, which have no lung "
                "surfaces, from the Z-Anatomy atlas.</p>\n" +
                SizeHtml({id});
            body += SourcesHtml(true, p.names.has_value());
            p.page = HtmlPage::Document(name, body);
            pending_.push_back(std::move(p));
        }
        return true;
    }

    void AddConcepts() {
        std::set<std::string> missing;
        for (const auto& c : tables_.Concepts()) {
            Pending p{{c.name, Folders(c), {}, PagePath(c.id), false}, {}, {c.id}, Names(c.name)};
            std::vector<std::string> files; // the files of the meshes it is made of
            std::vector<std::string> absent;
            std::set<std::string> systems;
            std::size_t bound = 0;
            for (const std::string& e : c.elements) {
                const auto it = nodes_.find(e);
                if (it == nodes_.end()) {
                    absent.push_back(e);
                    continue;
                }
                if (!Binds(c, e))
                    continue;
                ++bound;
                files.push_back(e);
                p.entry.nodes.insert(p.entry.nodes.end(), it->second.begin(), it->second.end());
                // A structure stands in the folder of the system of each mesh it is the most
                // specific structure of, so the system folders hold every mesh once.
                if (owner_.at(e) == &c)
                    systems.insert(systemFolder_.at(e));
            }
            std::size_t surfaces = 0;
            if (const auto it = surfaces_.find(c.id); it != surfaces_.end() && !IsBone(c)) {
                p.entry.nodes.insert(p.entry.nodes.end(), it->second.begin(), it->second.end());
                surfaces = it->second.size();
                const std::vector<std::string>& lobeFiles = surfaceFiles_[c.id];
                files.insert(files.end(), lobeFiles.begin(), lobeFiles.end());
            }
            if (const auto it = lobes_.find(c.id); it != lobes_.end()) {
                systems.insert(BodySystems::FolderOf(BodySystem::Respiratory, {}));
                p.otherNames.insert(p.otherNames.end(), it->second.begin(), it->second.end());
            }
            for (const std::string& system : systems)
                p.entry.folders.push_back(std::string(kSystemsFolder) + "." + system);
            missing.insert(absent.begin(), absent.end());
            if (!absent.empty()) {
                log_ += c.name + " (" + c.id + "): " + std::to_string(absent.size()) + " of its " +
                        std::to_string(c.elements.size()) + " mesh files not in the data:";
                for (const std::string& id : absent)
                    log_ += " " + id;
                log_ += "\n";
            }
            p.page = Page(c, bound + surfaces, files, systems, p, surfaces > 0);
            pending_.push_back(std::move(p));
        }
        summary_.missingFiles.assign(missing.begin(), missing.end());
    }

    // Writes every structure: first every folder, so that each folder lists its folders before its
    // structures, then the structures, each group in natural order ("rib 2" before "rib 10").
    bool Write(std::string& error) {
        std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
            return NaturalLess(a.entry.name, b.entry.name);
        });
        std::map<std::string, std::set<std::string>> subfolders; // path ("" the top) to child names
        for (const Pending& p : pending_) {
            for (const std::string& path : p.entry.folders) {
                std::string parent;
                for (std::size_t start = 0; start <= path.size();) {
                    std::size_t dot = path.find('.', start);
                    if (dot == std::string::npos)
                        dot = path.size();
                    subfolders[parent].insert(path.substr(start, dot - start));
                    parent = path.substr(0, dot);
                    start = dot + 1;
                }
            }
        }
        if (!AddFolders(subfolders, "", error))
            return false;
        for (const Pending& p : pending_) {
            if (!package_.Files().Add(p.entry.page, p.page, error) || !package_.AddEntry(p.entry, error))
                return false;
            for (const std::string& other : p.otherNames) {
                if (!package_.AddOtherName(p.entry.name, other, error))
                    return false;
            }
            ++summary_.structures;
        }
        return true;
    }

  private:
  public:
    // What the data lacks, one line a structure.
    const std::string& Log() const { return log_; }

  private:
    // A structure waiting to be written: its entry, its page, its other names and its names in the
    // other languages.
    struct Pending {
        NodeListEntry entry;
        std::string page;
        std::vector<std::string> otherNames;
        std::optional<LanguageNames> names;
    };

    std::optional<LanguageNames> Names(const std::string& name) const {
        return terms_ ? terms_->Match(name) : std::nullopt;
    }

    static std::string NamesHtml(const std::optional<LanguageNames>& names) {
        if (!names)
            return {};
        std::string html = "<table>\n";
        for (std::size_t k = 0; k < kNameLanguages; ++k) {
            if (!(*names)[k].empty())
                html += "<tr><td>" + std::string(kLanguageNames[k]) + "</td><td lang=\"" + kLanguageCodes[k] +
                        "\">" + HtmlPage::Escape((*names)[k]) + "</td></tr>\n";
        }
        return html + "</table>\n";
    }

    // The size of the box of the meshes of the given files along the body's axes, and their area and,
    // when every one is closed, the volume they enclose.
    std::string SizeHtml(const std::vector<std::string>& files) const {
        MeshFacts all;
        all.closed = !files.empty();
        for (const std::string& file : files) {
            const auto it = facts_.find(file);
            if (it == facts_.end())
                continue;
            UniteBox(all.box, it->second.box);
            all.area += it->second.area;
            all.volume += it->second.volume;
            all.closed = all.closed && it->second.closed;
        }
        if (IsEmpty(all.box))
            return {};
        const Vec3 size{all.box.max.x - all.box.min.x, all.box.max.y - all.box.min.y,
                        all.box.max.z - all.box.min.z};
        std::string html = "<h2>Size</h2>\n<ul>\n<li>" + Number(size.x, 0) + " mm from side to side, " +
                           Number(size.y, 0) + " mm from front to back, " + Number(size.z, 0) +
                           " mm from bottom to top</li>\n";
        html += "<li>surface area " + Number(all.area / 100.0, 1) + " cm\xC2\xB2</li>\n";
        if (all.closed)
            html += "<li>volume " + Number(all.volume / 1000.0, 1) + " cm\xC2\xB3</li>\n";
        return html + "</ul>\n";
    }

    static std::string SourcesHtml(bool lungs, bool terms) {
        std::string html = "<h2>Sources</h2>\n<p><small>" + HtmlPage::Escape(kAttribution);
        if (lungs)
            html += "<br>Lung lobes: " + HtmlPage::Escape(kLungAttribution);
        if (terms)
            html += "<br>" + HtmlPage::Escape(kTermsAttribution);
        return html + "</small></p>\n";
    }

    bool AddFolders(const std::map<std::string, std::set<std::string>>& subfolders, const std::string& path,
                    std::string& error) {
        const auto it = subfolders.find(path);
        if (it == subfolders.end())
            return true;
        std::vector<std::string> names(it->second.begin(), it->second.end());
        std::stable_sort(names.begin(), names.end(), NaturalLess);
        for (const std::string& name : names) {
            const std::string child = path.empty() ? name : path + "." + name;
            if (!package_.AddFolder(child, error) || !AddFolders(subfolders, child, error))
                return false;
        }
        return true;
    }

    ModelAssembler::Handle Material(BodySystem system) {
        if (const auto it = materials_.find(system); it != materials_.end())
            return it->second;
        const Rgb color = BodySystems::ColorOf(system);
        const ModelAssembler::Handle m = package_.Model().AddTexturedMaterial(
            color, TexturePainter::Paint(TexturePattern::Plain, color, kTextureSize, kTextureSize));
        materials_.emplace(system, m);
        return m;
    }

    // A bone or a group of bones: a concept that holds bone meshes and either all of whose meshes are
    // bones ("neurocranium", whose name reads as nervous) or whose names say bone. The part-of tree
    // puts soft parts under some of them (the orbit's contents, eyeballs included, under the skull),
    // yet a person hiding the skull expects the eyes to stay; so a bone concept's entry and folder
    // hold bones only.
    void MarkBones() {
        for (const auto& c : tables_.Concepts()) {
            std::size_t present = 0, bones = 0;
            for (const std::string& e : c.elements) {
                present += systemOf_.contains(e);
                bones += IsBoneMesh(e);
            }
            if (bones > 0 &&
                (bones == present || BodySystems::Classify(tables_.Lineage(c.id)) == BodySystem::Bone))
                bones_.insert(c.id);
        }
        // The system folders list a structure by the meshes it is the most specific structure of:
        // only among the structures that hold the mesh, so a soft part under a bone is still listed.
        owner_.clear();
        for (const auto& c : tables_.Concepts()) {
            for (const std::string& e : c.elements) {
                if (!Binds(c, e))
                    continue;
                auto [it, added] = owner_.try_emplace(e, &c);
                if (!added && c.elements.size() < it->second->elements.size())
                    it->second = &c;
            }
        }
    }

    bool IsBone(const BodyParts3DTables::Concept& c) const { return bones_.contains(c.id); }
    bool IsBoneMesh(const std::string& file) const {
        const auto it = systemOf_.find(file);
        return it != systemOf_.end() && it->second == BodySystem::Bone;
    }
    // Whether the concept's entry holds the element mesh: a bone concept holds its bones only.
    bool Binds(const BodyParts3DTables::Concept& c, const std::string& file) const {
        return !IsBone(c) || IsBoneMesh(file);
    }

    // The folder path from the root down to the concept, itself included, through first parents. A
    // bone concept's folder holds bones only: once the path has passed through a concept that is no
    // bone (or starts below one, bone false), the bone concepts above are left out, so the eyeball
    // stands in the head's folder, not in the skull's.
    std::string FolderPath(const BodyParts3DTables::Concept& c, bool bone) const {
        std::vector<std::string> names;
        // The tree has no cycles in the published data; the bound keeps a bad table from looping.
        for (const BodyParts3DTables::Concept* at = &c; at && names.size() <= tables_.Concepts().size();
             at = at->parents.empty() ? nullptr : tables_.Find(at->parents.front())) {
            bone = bone && IsBone(*at);
            if (bone || !IsBone(*at))
                names.push_back(at->name);
        }
        std::string path;
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            if (!path.empty())
                path += '.';
            path += FolderName(*it);
        }
        return path;
    }

    // The folder path of a concept's own folder.
    std::string OwnFolder(const BodyParts3DTables::Concept& c) const { return FolderPath(c, true); }

    // A concept with parts stands in its own folder, beside its parts; one without stands in the
    // folder of each concept it is part of. The concept at the top (the human body) is its folder,
    // the whole tree: an entry of its own inside it would only repeat it.
    std::vector<std::string> Folders(const BodyParts3DTables::Concept& c) const {
        if (!c.children.empty())
            return c.parents.empty() ? std::vector<std::string>{} : std::vector<std::string>{OwnFolder(c)};
        std::vector<std::string> folders;
        for (const std::string& parent : c.parents) {
            if (const BodyParts3DTables::Concept* p = tables_.Find(parent))
                folders.push_back(FolderPath(*p, IsBone(c)));
        }
        return folders;
    }

    // The concept whose name ends the given name ("left lung" for "Inferior lobe of left lung").
    const BodyParts3DTables::Concept* WholeOf(const std::string& name) const {
        const std::string lower = Lower(name);
        const BodyParts3DTables::Concept* best = nullptr;
        for (const auto& c : tables_.Concepts()) {
            if (c.children.empty() || c.name.size() >= lower.size() || !lower.ends_with(" " + c.name))
                continue;
            if (!best || c.name.size() > best->name.size())
                best = &c;
        }
        return best;
    }

    // The concept of a lobe file's name: "Superior lobe of right lung" is "upper lobe of right lung";
    // "Middle lobe of right lung" is the part of "right lung" called "middle lobe of lung".
    const BodyParts3DTables::Concept* LobeConcept(const std::string& name) const {
        std::string lower = Lower(name);
        for (const auto& [latin, english] :
             {std::pair{"superior ", "upper "}, std::pair{"inferior ", "lower "}}) {
            if (lower.starts_with(latin))
                lower = english + lower.substr(std::string_view(latin).size());
        }
        if (const auto it = byName_.find(lower); it != byName_.end())
            return it->second;
        const BodyParts3DTables::Concept* whole = WholeOf(name);
        const std::size_t of = lower.find(" of ");
        if (!whole || of == std::string::npos)
            return nullptr;
        const std::string kind = lower.substr(0, of + 4); // "middle lobe of "
        for (const std::string& part : whole->children) {
            const BodyParts3DTables::Concept* c = tables_.Find(part);
            if (c && c->name.starts_with(kind))
                return c;
        }
        return nullptr;
    }

    // The concept and every concept it is part of, through all of its parents, once each.
    std::vector<std::string> WithWholes(const BodyParts3DTables::Concept& part) const {
        std::vector<std::string> ids{part.id};
        std::set<std::string> seen{part.id};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (const BodyParts3DTables::Concept* c = tables_.Find(ids[i])) {
                for (const std::string& parent : c->parents) {
                    if (seen.insert(parent).second)
                        ids.push_back(parent);
                }
            }
        }
        return ids;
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

    // meshes counts what the structure is made of in this model, files names their files; what the
    // data lacks goes to the conversion log, not to the page.
    std::string Page(const BodyParts3DTables::Concept& c, std::size_t meshes,
                     const std::vector<std::string>& files, const std::set<std::string>& systems,
                     const Pending& p, bool lobeSurfaces) const {
        std::string body = NamesHtml(p.names);
        std::vector<std::string> others = p.otherNames;
        for (std::string& other : StandardOtherNames::For(c.name))
            others.push_back(std::move(other));
        if (!others.empty()) {
            body += "<p>Also called: ";
            for (std::size_t i = 0; i < others.size(); ++i)
                body += (i ? ", " : "") + HtmlPage::Escape(others[i]);
            body += ".</p>\n";
        }
        if (!systems.empty()) {
            body += "<p>Body system: ";
            std::size_t i = 0;
            for (const std::string& system : systems)
                body += (i++ ? ", " : "") + HtmlPage::Escape(system);
            body += ".</p>\n";
        }
        if (meshes == 0)
            body += "<p><b>The data holds no mesh for this structure</b>, so it shows nothing.</p>\n";
        if (lobeSurfaces) {
            body +=
                "<p>The surfaces of the lung lobes come from the Z-Anatomy atlas: the BodyParts3D data has "
                "none.</p>\n";
        }
        if (!c.parents.empty())
            body += "<h2>Part of</h2>\n<ul>\n" + Links(c.parents) + "</ul>\n";
        if (!c.children.empty())
            body += "<h2>Parts</h2>\n<ul>\n" + Links(c.children) + "</ul>\n";
        body += SizeHtml(files);
        body += "<p><small>Concept " + HtmlPage::Escape(c.id) + " of the Foundational Model of Anatomy";
        if (meshes > 0)
            body += ", made of " + std::to_string(meshes) + (meshes == 1 ? " mesh" : " meshes");
        body += ".</small></p>\n";
        body += SourcesHtml(lobeSurfaces, p.names.has_value());
        return HtmlPage::Document(c.name, body);
    }

    const BodyParts3DTables& tables_;
    ModelPackage& package_;
    BodyParts3DConverter::Summary& summary_;
    MeshImporter importer_;
    std::map<std::string, const BodyParts3DTables::Concept*> byName_;
    std::map<std::string, const BodyParts3DTables::Concept*> owner_;
    // Per element file: its render nodes, and its system's folder below the system folders.
    std::map<std::string, std::vector<std::string>> nodes_;
    std::map<std::string, std::string> systemFolder_;
    std::map<std::string, BodySystem> systemOf_;
    // The ids of the bone concepts.
    std::set<std::string> bones_;
    // Per concept: the lobe surfaces it holds (a lobe's and every whole above it); the lobes, with
    // the names of their surfaces' files.
    std::map<std::string, std::vector<std::string>> surfaces_;
    std::map<std::string, std::vector<std::string>> lobes_;
    std::map<BodySystem, ModelAssembler::Handle> materials_;
    std::vector<Pending> pending_;
    TermNames* terms_;
    // Per mesh file (element id or lobe file name): its size and shape.
    std::map<std::string, MeshFacts> facts_;
    // Per concept: the lobe files among its surfaces.
    std::map<std::string, std::vector<std::string>> surfaceFiles_;
    std::string log_;
};

} // namespace

bool BodyParts3DConverter::Convert(const std::string& dataDir, const std::string& lungsDir,
                                   const std::string& termsPath, ModelPackage& package, Summary& summary,
                                   std::string& error) {
    TermNames terms;
    if (!termsPath.empty()) {
        if (!terms.Load(termsPath, error))
            return false;
        summary.termProblems = terms.Problems();
    }
    BodyParts3DTables tables;
    if (!tables.Read(dataDir, error))
        return false;
    Conversion conversion(tables, package, summary, terms.Loaded() ? &terms : nullptr);
    if (!conversion.AddElements(fs::path(dataDir) / "obj", error))
        return false;
    if (!lungsDir.empty() && !conversion.AddLungs(lungsDir, error))
        return false;
    conversion.AddConcepts();
    if (!conversion.Write(error))
        return false;
    std::string intro =
        "<p>This model is made from the BodyParts3D data: " + std::to_string(summary.meshes) +
        " meshes of real human anatomy in " + std::to_string(summary.structures) +
        " structures, arranged after the part-of tree of the Foundational Model of Anatomy. "
        "The folder \"human body\" of the structure list follows that tree; the folder \"body "
        "systems\" gathers the structures by system, so that \"Hide Others\" on one of its "
        "folders shows that system alone. Every structure has a page naming its parts.</p>\n"
        "<p><small>" +
        HtmlPage::Escape(kAttribution);
    if (!lungsDir.empty())
        intro += "<br>Lung lobes: " + HtmlPage::Escape(kLungAttribution);
    if (terms.Loaded())
        intro += "<br>" + HtmlPage::Escape(kTermsAttribution);
    intro += "</small></p>\n";
    std::string log = "# What the conversion found missing or wrong in its data.\n";
    if (!summary.missingFiles.empty())
        log += "# Structures whose mesh files the tables name but the data lacks:\n" + conversion.Log();
    for (const std::string& problem : summary.termProblems)
        log += "terms file " + termsPath + ": " + problem + "\n";
    if (!package.Files().Add(kLogFile, log, error))
        return false;
    summary.named = terms.Named();
    summary.unnamed = terms.Unmatched();
    if (!terms.AddFiles(package.Files(), error))
        return false;
    return package.Files().Add(ViewerPages::kStartPagePath, ViewerPages::StartPage("BodyParts3D", intro),
                               error) &&
           package.Files().Add(ViewerPages::kHelpPagePath, ViewerPages::Help(), error) &&
           package.Files().Add(data_files::kModelName, "BodyParts3D\n", error);
}

int BodyParts3DConverter::Run(const std::string& dataDir, const std::string& outDir,
                              const std::string& lungsDir, std::ostream& out, std::ostream& err,
                              const std::string& termsPath) {
    ModelPackage package;
    Summary summary;
    std::string error;
    if (!Convert(dataDir, lungsDir, termsPath, package, summary, error) ||
        !package.SaveReplacing(outDir, error)) {
        err << "torsanel-model bodyparts3d: " << error << '\n';
        return 1;
    }
    out << "wrote " << summary.meshes << " meshes (" << summary.triangles << " triangles) and "
        << summary.structures << " structures to " << outDir << '\n';
    if (!summary.missingFiles.empty()) {
        out << summary.missingFiles.size() << " element files named by the tables are not in the data:";
        for (const std::string& id : summary.missingFiles)
            out << ' ' << id;
        out << " (see " << kLogFile << ")\n";
    }
    for (const std::string& problem : summary.termProblems)
        err << "torsanel-model bodyparts3d: the terms file " << termsPath << ": " << problem << '\n';
    if (!termsPath.empty()) {
        out << "names in other languages for " << summary.named << " of " << summary.structures
            << " structures\n";
    }
    return 0;
}

} // namespace torsanel
