#include "ManifestBuilder.h"

#include "HtmlPage.h"
#include "Manifest.h"
#include "ManifestReader.h"
#include "MeshImporter.h"
#include "ModelPackage.h"
#include "SourceMesh.h"
#include "TermNames.h"
#include "TexCoordMaker.h"
#include "VertexProgram.h"
#include "ViewerPages.h"

#include "SourceFrame.h"

#include "scene/math/BoundingBox.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

namespace torsanel {

namespace {

constexpr std::uint32_t kTextureSize = 16;

// A title as the one line of the model's name file: line breaks become spaces.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return text;
}

bool CopyText(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    if (in)
        buffer << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    text = buffer.str();
    return true;
}

std::string MadePage(const ManifestStructure& s) {
    std::string body;
    if (!s.description.empty())
        body = "<p>" + HtmlPage::Escape(s.description) + "</p>\n";
    return HtmlPage::Document(s.name, body);
}

std::string StartIntro(std::size_t structures) {
    std::string intro = "<p>This model holds " + std::to_string(structures) +
                        " structures; the list on the right names them all.</p>\n";
    return intro;
}

// Where a structure comes from, for messages.
std::string Origin(const ManifestStructure& s, const std::string& name) {
    return s.name.empty() ? s.where + " (node \"" + name + "\")" : s.where;
}

std::string Millimetres(double value) {
    std::ostringstream text;
    text.precision(value < 100 ? 3 : 7);
    text << value << " mm";
    return text.str();
}

// The unit of a number of millimetres per unit, as a person says it.
std::string UnitName(float millimetresPerUnit) {
    for (const auto& [unit, name] : {std::pair{"m", "metres"}, std::pair{"cm", "centimetres"},
                                     std::pair{"mm", "millimetres"}, std::pair{"in", "inches"}}) {
        if (SourceFrame::UnitLength(unit) == millimetresPerUnit)
            return name;
    }
    return "units of " + Millimetres(static_cast<double>(millimetresPerUnit));
}

// A model far off a body's 1,700 mm may have been read in the wrong unit. It need not be a whole
// body (an aorta, a hand), so its height tells nothing of the unit its files are in: the warning
// says the height, the unit they were read in and how to name another, and guesses none.
void CheckHeight(const BoundingBox& bounds, float millimetresPerUnit, std::vector<std::string>& warnings) {
    if (IsEmpty(bounds))
        return;
    const double height = static_cast<double>(bounds.max.z - bounds.min.z);
    if (height >= 10.0 && height <= 10000.0)
        return;
    std::string text =
        "the model is " + Millimetres(height) + " high (a whole body is about 1700 mm); its files were ";
    text += millimetresPerUnit > 0.0f ? "read as " + UnitName(millimetresPerUnit)
                                      : std::string("read in different units");
    text +=
        ". If they are in another unit, say which with \"units\": \"mm\", \"cm\", \"m\" or \"in\" (or the "
        "millimetres per unit), in the manifest or for a structure";
    warnings.push_back(text);
}

// A structure a hundred times smaller than the usual one was most likely read in the wrong unit.
void CheckSizes(const std::vector<std::pair<std::string, float>>& sizes, std::vector<std::string>& warnings) {
    if (sizes.size() < 2)
        return;
    std::vector<float> sorted;
    for (const auto& [name, size] : sizes)
        sorted.push_back(size);
    std::sort(sorted.begin(), sorted.end());
    const float usual = sorted[sorted.size() / 2];
    for (const auto& [name, size] : sizes) {
        if (size * 100.0f < usual) {
            warnings.push_back("the structure \"" + name + "\" is " + Millimetres(size) +
                               " across, against " + Millimetres(usual) +
                               " for most: are its files in other units?");
        }
    }
}

float LargestExtent(const BoundingBox& b) {
    return IsEmpty(b) ? 0.0f : std::max({b.max.x - b.min.x, b.max.y - b.min.y, b.max.z - b.min.z});
}

// Two structures of one name would light up and hide together: refused, naming both.
bool CheckNamesFree(const ManifestStructure& s, const std::string& name,
                    std::map<std::string, std::string>& taken, std::string& error) {
    const auto [it, added] = taken.try_emplace(name, Origin(s, name));
    if (added)
        return true;
    error = "two structures are named \"" + name + "\": " + it->second + " and " + Origin(s, name) +
            "; give one of them another name or leave its node out";
    return false;
}

// One run of Build: what the structures share while they are read and placed one after another.
class ManifestBuild {
  public:
    ManifestBuild(const Manifest& manifest, ModelPackage& package, std::string& error)
        : manifest_(manifest), package_(package), error_(error) {}

    // Names the manifest gives are checked before any file is read.
    bool CheckGivenNames() {
        std::map<std::string, std::string> given;
        for (const ManifestStructure& s : manifest_.structures) {
            if (!s.name.empty() && !CheckNamesFree(s, s.name, given, error_))
                return false;
        }
        return true;
    }

    bool AddStructure(const ManifestStructure& s) {
        const std::string where = s.name.empty() ? s.where : s.where + " \"" + s.name + "\"";
        std::vector<ModelAssembler::Handle> handles;
        BoundingBox bounds = EmptyBox();
        std::optional<Rgb> fileColor;
        for (const std::string& file : s.meshFiles) {
            const SourceFrame frame = s.frame.Or(manifest_.frame).Or(SourceFrame::FormatDefault(file));
            if (std::string problem = frame.Check(); !problem.empty()) {
                error_ = where + ": " + problem;
                return false;
            }
            commonUnit_ = commonUnit_ < 0.0f || commonUnit_ == frame.millimetres ? frame.millimetres : 0.0f;
            const Matrix34 toModel = frame.ToModel();
            if (s.name.empty()) {
                if (!PlaceParts(s, where, file, toModel))
                    return false;
                continue;
            }
            const Imported* mesh = MeshOf(s, where, file, toModel);
            if (!mesh)
                return false;
            handles.push_back(mesh->handle);
            UniteBox(bounds, mesh->bounds);
            if (!fileColor)
                fileColor = mesh->color;
        }
        return s.name.empty() ||
               Place(s, s.name, std::move(handles), s.hasColor ? s.color : *fileColor, bounds);
    }

    // The warnings on sizes, the start page and the help.
    bool Finish(std::vector<std::string>& warnings) {
        CheckHeight(all_, commonUnit_, warnings);
        CheckSizes(sizes_, warnings);
        std::string start;
        if (manifest_.startPageSource.empty()) {
            start = ViewerPages::StartPage(manifest_.title, StartIntro(taken_.size()));
        } else if (!CopyText(manifest_.startPageSource, start, error_)) {
            return false;
        }
        return package_.Files().Add(ViewerPages::kStartPagePath, std::move(start), error_) &&
               package_.Files().Add(ViewerPages::kHelpPagePath, ViewerPages::Help(), error_) &&
               package_.Files().Add(data_files::kModelName, OneLine(manifest_.title) + "\n", error_);
    }

  private:
    struct Imported {
        ModelAssembler::Handle handle;
        Rgb color;
        BoundingBox bounds;
    };

    // A structure without a name: one structure for each named part of the file.
    bool PlaceParts(const ManifestStructure& s, const std::string& where, const std::string& file,
                    const Matrix34& toModel) {
        std::vector<ImportedPart> parts;
        if (!importer_.ImportParts(file, s.exclude, toModel, parts, error_)) {
            error_ = where + ": " + error_;
            return false;
        }
        for (ImportedPart& part : parts) {
            if (!part.mesh.IsTextured())
                TexCoordMaker::WrapAroundLongestAxis(part.mesh, 4.0f);
            const BoundingBox partBounds = UsedBounds(part.mesh);
            if (!Place(s, part.name, {package_.Model().AddMesh(part.mesh)}, s.hasColor ? s.color : part.color,
                       partBounds)) {
                return false;
            }
        }
        return true;
    }

    // The mesh of file as s selects it, imported the first time it is asked for; null on an error.
    const Imported* MeshOf(const ManifestStructure& s, const std::string& where, const std::string& file,
                           const Matrix34& toModel) {
        std::ostringstream key;
        key << file << '\n' << s.node << '\n';
        for (const std::string& pattern : s.exclude)
            key << pattern << '\n';
        for (const Vec3& axis : {toModel.xAxis, toModel.yAxis, toModel.zAxis})
            key << axis.x << ' ' << axis.y << ' ' << axis.z << '\n';
        auto it = meshes_.find(key.str());
        if (it == meshes_.end()) {
            SourceMesh mesh;
            Rgb color{};
            if (!importer_.Import(file, {s.node, s.exclude}, toModel, mesh, color, error_)) {
                error_ = where + ": " + error_;
                return nullptr;
            }
            // Every material is textured, the translucent ones' fallback too.
            if (!mesh.IsTextured())
                TexCoordMaker::WrapAroundLongestAxis(mesh, 4.0f);
            const BoundingBox meshBounds = UsedBounds(mesh);
            it =
                meshes_.emplace(key.str(), Imported{package_.Model().AddMesh(mesh), color, meshBounds}).first;
        }
        return &it->second;
    }

    // Adds one structure over imported meshes.
    bool Place(const ManifestStructure& s, const std::string& name,
               std::vector<ModelAssembler::Handle> handles, Rgb color, const BoundingBox& bounds) {
        if (!CheckNamesFree(s, name, taken_, error_))
            return false;
        PlacedStructure placed{name, std::move(handles), 0, s.transform, s.folders, s.page, s.hidden};
        TextureImage texture = TexturePainter::Paint(s.texture, color, kTextureSize, kTextureSize, ++seed_);
        if (s.translucent) {
            std::string program =
                s.program.empty() ? VertexProgram::Translucent(color, s.opacity) : s.program;
            placed.material =
                package_.Model().AddTranslucentMaterial(color, std::move(program), std::move(texture));
        } else {
            placed.material = package_.Model().AddTexturedMaterial(color, std::move(texture));
        }
        if (!s.page.empty() && !AddPage(s))
            return false;
        if (!package_.AddStructure(placed, error_)) {
            error_ = "structure \"" + name + "\": " + error_;
            return false;
        }
        const BoundingBox placedBounds = TransformBox(bounds, s.transform);
        UniteBox(all_, placedBounds);
        sizes_.emplace_back(name, LargestExtent(placedBounds));
        return true;
    }

    // The structure's page: the file it names, or one made from its name and description.
    bool AddPage(const ManifestStructure& s) {
        std::string content;
        if (s.pageSource.empty()) {
            content = MadePage(s);
        } else if (!CopyText(s.pageSource, content, error_)) {
            return false;
        }
        return package_.Files().Add(s.page, std::move(content), error_);
    }

    const Manifest& manifest_;
    ModelPackage& package_;
    std::string& error_;
    MeshImporter importer_;
    // The names placed so far, each with where it comes from.
    std::map<std::string, std::string> taken_;
    // One definition per file, selection and frame, however many structures place it.
    std::map<std::string, Imported> meshes_;
    // Each structure's texture gets the next seed.
    std::uint32_t seed_ = 0;
    BoundingBox all_ = EmptyBox();
    std::vector<std::pair<std::string, float>> sizes_;
    // The millimetres per unit of every file when all share one, else 0.
    float commonUnit_ = -1.0f;
};

} // namespace

bool ManifestBuilder::Build(const Manifest& manifest, ModelPackage& package,
                            std::vector<std::string>& warnings, std::string& error) {
    ManifestBuild build(manifest, package, error);
    if (!build.CheckGivenNames())
        return false;
    for (const ManifestStructure& s : manifest.structures) {
        if (!build.AddStructure(s))
            return false;
    }
    return build.Finish(warnings);
}

int ManifestBuilder::Run(const std::string& manifestPath, const std::string& outDir, std::ostream& out,
                         std::ostream& err) {
    Manifest manifest;
    std::string error;
    ModelPackage package;
    std::vector<std::string> warnings;
    TermNames terms;
    if (!ManifestReader::ReadFile(manifestPath, manifest, error) ||
        (!manifest.termsPath.empty() && !terms.Load(manifest.termsPath, error)) ||
        !Build(manifest, package, warnings, error)) {
        err << "torsanel-model build: " << error << '\n';
        return 1;
    }
    for (const std::string& problem : terms.Problems())
        err << "torsanel-model build: the terms file " << manifest.termsPath << ": " << problem << '\n';
    for (const std::string& name : package.Names())
        terms.Match(name);
    if (!terms.AddFiles(package.Files(), error)) {
        err << "torsanel-model build: " << error << '\n';
        return 1;
    }
    for (const std::string& warning : warnings)
        err << "torsanel-model build: warning: " << warning << '\n';
    if (!package.SaveReplacing(outDir, error)) {
        err << "torsanel-model build: " << error << '\n';
        return 1;
    }
    const BoundingBox b = package.Model().Bounds();
    out << "wrote " << package.StructureCount() << " structures to " << outDir << '\n';
    if (!IsEmpty(b)) {
        out << "bounds: (" << b.min.x << ", " << b.min.y << ", " << b.min.z << ") - (" << b.max.x << ", "
            << b.max.y << ", " << b.max.z << ") mm\n";
    }
    if (terms.Loaded())
        out << terms.SummaryLine() << '\n';
    return 0;
}

} // namespace torsanel
