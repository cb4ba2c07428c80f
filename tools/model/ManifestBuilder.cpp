#include "ManifestBuilder.h"

#include "HtmlPage.h"
#include "Manifest.h"
#include "ManifestReader.h"
#include "MeshImporter.h"
#include "ModelPackage.h"
#include "SourceMesh.h"
#include "TexCoordMaker.h"
#include "VertexProgram.h"
#include "ViewerPages.h"

#include "scene/math/BoundingBox.h"

#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <utility>

namespace torsanel {

namespace {

constexpr std::uint32_t kTextureSize = 16;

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

std::string StartIntro(const Manifest& manifest) {
    std::string intro = "<p>This model holds " + std::to_string(manifest.structures.size()) +
                        " structures; the list on the right names them all.</p>\n";
    return intro;
}

} // namespace

bool ManifestBuilder::Build(const Manifest& manifest, ModelPackage& package, std::string& error) {
    MeshImporter importer;
    // One definition per file and scale, however many structures place it.
    std::map<std::pair<std::string, float>, ModelAssembler::Handle> meshes;
    std::uint32_t seed = 0;
    for (const ManifestStructure& s : manifest.structures) {
        PlacedStructure placed{s.name, {}, 0, s.transform, s.folders, s.page, s.hidden};
        for (const std::string& file : s.meshFiles) {
            const auto key = std::make_pair(file, s.scale);
            auto it = meshes.find(key);
            if (it == meshes.end()) {
                SourceMesh mesh;
                if (!importer.Import(file, s.scale, mesh, error))
                    return false;
                // Every material is textured, the translucent ones' fallback too.
                if (!mesh.IsTextured())
                    TexCoordMaker::WrapAroundLongestAxis(mesh, 4.0f);
                it = meshes.emplace(key, package.Model().AddMesh(mesh)).first;
            }
            placed.meshes.push_back(it->second);
        }
        TextureImage texture = TexturePainter::Paint(s.texture, s.color, kTextureSize, kTextureSize, ++seed);
        if (s.translucent) {
            std::string program =
                s.program.empty() ? VertexProgram::Translucent(s.color, s.opacity) : s.program;
            placed.material =
                package.Model().AddTranslucentMaterial(s.color, std::move(program), std::move(texture));
        } else {
            placed.material = package.Model().AddTexturedMaterial(s.color, std::move(texture));
        }
        if (!s.page.empty()) {
            std::string content;
            if (s.pageSource.empty()) {
                content = MadePage(s);
            } else if (!CopyText(s.pageSource, content, error)) {
                return false;
            }
            if (!package.Files().Add(s.page, std::move(content), error))
                return false;
        }
        if (!package.AddStructure(placed, error)) {
            error = "structure \"" + s.name + "\": " + error;
            return false;
        }
    }
    std::string start;
    if (manifest.startPageSource.empty()) {
        start = ViewerPages::StartPage(manifest.title, StartIntro(manifest));
    } else if (!CopyText(manifest.startPageSource, start, error)) {
        return false;
    }
    return package.Files().Add(ViewerPages::kStartPagePath, std::move(start), error) &&
           package.Files().Add(ViewerPages::kHelpPagePath, ViewerPages::Help(), error);
}

int ManifestBuilder::Run(const std::string& manifestPath, const std::string& outDir, std::ostream& out,
                         std::ostream& err) {
    Manifest manifest;
    std::string error;
    ModelPackage package;
    if (!ManifestReader::ReadFile(manifestPath, manifest, error) || !Build(manifest, package, error) ||
        !package.Save(outDir, error)) {
        err << "torsanel-model build: " << error << '\n';
        return 1;
    }
    const BoundingBox b = package.Model().Bounds();
    out << "wrote " << manifest.structures.size() << " structures to " << outDir << '\n';
    if (!IsEmpty(b)) {
        out << "bounds: (" << b.min.x << ", " << b.min.y << ", " << b.min.z << ") - (" << b.max.x << ", "
            << b.max.y << ", " << b.max.z << ")\n";
    }
    return 0;
}

} // namespace torsanel
