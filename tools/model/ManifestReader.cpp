/*
 * Turns a JSON manifest into a Manifest. ReadFile reads the file and passes its folder to Parse,
 * which checks the top-level keys and then reads each entry of structures in order. All reading
 * goes through ObjectReader, which records every key asked for and keeps only the first error,
 * with a dotted location such as structures[2].color. Once an error is set, Find returns nothing,
 * so later reads leave their outputs alone. Each object's keys are read first and
 * RejectUnknownKeys runs last, so any key no read asked for is reported as unknown.
 */
#include "ManifestReader.h"

#include "Manifest.h"
#include "NodeListWriter.h"
#include "OutputFiles.h"
#include "VertexProgram.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace torsanel {

namespace {

using nlohmann::json;

// Fails with "cannot open" when the file will not open and with "cannot read" when the stream
// breaks while copying. Otherwise text holds the file's bytes unchanged, read in binary mode.
bool ReadText(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    text = buffer.str();
    return true;
}

// Reads the keys of one JSON object, collecting the first error with where it happened.
class ObjectReader {
  public:
    // Readers built on the same error string share one failure state. A value that is not an
    // object fails at once, with the location alone.
    ObjectReader(const json& object, std::string where, std::string folder, std::string& error)
        : object_(object), where_(std::move(where)), folder_(std::move(folder)), error_(error) {
        if (!object_.is_object())
            Fail("", "must be an object");
    }

    bool Ok() const { return error_.empty(); }

    // Only the first problem is kept. A non-empty key is joined with a dot, so where "manifest"
    // and key "title" give "manifest.title: must be a text".
    void Fail(const std::string& key, const std::string& problem) {
        if (!error_.empty())
            return;
        error_ = where_ + (key.empty() ? "" : "." + key) + ": " + problem;
    }

    const json* Find(const char* key) {
        // The key is recorded before any check. Even a read that fails or finds nothing therefore
        // counts the key as known for RejectUnknownKeys.
        known_.insert(key);
        // Returning null after an error makes every typed reader below treat the key as absent.
        if (!Ok() || !object_.is_object())
            return nullptr;
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    // required only concerns absence. A value that is present but not a string fails either way.
    bool String(const char* key, std::string& out, bool required = false) {
        const json* value = Find(key);
        if (!value) {
            if (required)
                Fail(key, "is missing");
            return false;
        }
        if (!value->is_string()) {
            Fail(key, "must be a text");
            return false;
        }
        out = value->get<std::string>();
        return true;
    }

    // Returns false both when the key is absent and when its text is empty. Only the empty case
    // sets an error.
    bool Path(const char* key, std::string& out) {
        std::string text;
        if (!String(key, text))
            return false;
        return Resolve(key, text, out);
    }

    bool Resolve(const std::string& key, const std::string& text, std::string& out) {
        if (text.empty()) {
            Fail(key, "is empty");
            return false;
        }
        const std::filesystem::path path(text);
        // Relative paths are joined to the manifest's folder and normalized, so folder "models"
        // and "../a.obj" give "a.obj". Absolute paths are only normalized.
        out = (path.is_absolute() ? path : std::filesystem::path(folder_) / path).lexically_normal().string();
        return true;
    }

    // A text under one key, or a list of texts under the other (or the same) key.
    void Strings(const char* single, const char* list, std::vector<std::string>& out) {
        // When single and list are the same key, a string there is taken once here and skipped by
        // the list branch's is_string test. A non-string under a separate single key is an error,
        // but under a shared key it falls through to the list check.
        const json* one = Find(single);
        if (one && one->is_string()) {
            out.push_back(one->get<std::string>());
        } else if (one && std::string(single) != list) {
            Fail(single, "must be a text");
            return;
        }
        const json* many = Find(list);
        if (!many || many->is_string())
            return;
        if (!many->is_array()) {
            Fail(list, "must be a list of texts");
            return;
        }
        for (const json& item : *many) {
            if (!item.is_string()) {
                Fail(list, "must be a list of texts");
                return;
            }
            out.push_back(item.get<std::string>());
        }
    }

    bool Number(const char* key, float& out) {
        const json* value = Find(key);
        if (!value)
            return false;
        // The value is checked as a double for being finite before it is narrowed to float.
        if (!value->is_number() || !std::isfinite(value->get<double>())) {
            Fail(key, "must be a number");
            return false;
        }
        out = value->get<float>();
        return true;
    }

    void Bool(const char* key, bool& out) {
        const json* value = Find(key);
        if (!value)
            return;
        if (!value->is_boolean()) {
            Fail(key, "must be true or false");
            return;
        }
        out = value->get<bool>();
    }

    // False when the key is not there.
    bool Color(const char* key, Rgb& out) {
        // Returns true whenever the key is present, even after a bad value has failed the reader.
        // The caller's hasColor is then set, but the error stops the parse.
        const json* value = Find(key);
        if (!value)
            return false;
        if (value->is_string()) {
            const std::string text = value->get<std::string>();
            unsigned r = 0, g = 0, b = 0;
            int used = 0;
            // Requiring %n to reach 7 refuses trailing characters and short hex fields. For
            // example, "#1a2b3c" gives r 0x1a, g 0x2b and b 0x3c.
            if (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3 &&
                used == 7) {
                out = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                       static_cast<std::uint8_t>(b)};
                return true;
            }
        } else if (value->is_array() && value->size() == 3) {
            bool fine = true;
            for (std::size_t i = 0; i < 3; ++i) {
                const json& c = (*value)[i];
                // fine carries forward, so once one component is out of range or not an integer,
                // later ones are not written.
                fine = fine && c.is_number_integer() && c.get<int>() >= 0 && c.get<int>() <= 255;
                if (fine)
                    out[i] = static_cast<std::uint8_t>(c.get<int>());
            }
            if (fine)
                return true;
        }
        Fail(key, "must be \"#rrggbb\" or a list of three whole numbers from 0 to 255");
        return true;
    }

    // Keys nobody asked for are most likely misspelt.
    void RejectUnknownKeys() {
        // Skipped after an error, so only the first problem is reported.
        if (!Ok())
            return;
        for (const auto& [key, value] : object_.items()) {
            if (!known_.contains(key)) {
                Fail(key, "is not a known key");
                return;
            }
        }
    }

  private:
    const json& object_;
    std::string where_;
    std::string folder_;
    std::string& error_;
    std::set<std::string> known_;
};

// Mirroring sets the diagonal entry of each named axis to -1 on the matrix passed in, and
// translate replaces its translation. For example, "xz" flips x and z. A bad value fails the
// reader under its key and leaves that part of the matrix untouched.
void ReadTransform(ObjectReader& reader, const json* mirror, const json* translate, Matrix34& transform) {
    if (mirror) {
        const std::string axes = mirror->is_string() ? mirror->get<std::string>() : std::string();
        // Only the letters x, y and z are allowed, in any order and even repeated. An empty or
        // non-string value is refused.
        if (axes.empty() || axes.find_first_not_of("xyz") != std::string::npos) {
            reader.Fail("mirror", "must name the axes to mirror, such as \"x\"");
            return;
        }
        if (axes.find('x') != std::string::npos)
            transform.xAxis.x = -1.0f;
        if (axes.find('y') != std::string::npos)
            transform.yAxis.y = -1.0f;
        if (axes.find('z') != std::string::npos)
            transform.zAxis.z = -1.0f;
    }
    if (translate) {
        bool fine = translate->is_array() && translate->size() == 3;
        float v[3] = {0, 0, 0};
        for (std::size_t i = 0; fine && i < 3; ++i) {
            fine = (*translate)[i].is_number() && std::isfinite((*translate)[i].get<double>());
            if (fine)
                v[i] = (*translate)[i].get<float>();
        }
        if (!fine) {
            reader.Fail("translate", "must be a list of three numbers");
            return;
        }
        transform.translation = {v[0], v[1], v[2]};
    }
}

// "up", "front", and "units" (or the older "scale", a plain number).
void ReadFrame(ObjectReader& reader, SourceFrame& frame) {
    for (const char* key : {"up", "front"}) {
        // axis refers into frame, so String writes straight into up or front.
        std::string& axis = std::string(key) == "up" ? frame.up : frame.front;
        if (reader.String(key, axis)) {
            if (std::string problem = SourceFrame::CheckAxis(axis); !problem.empty())
                reader.Fail(key, problem);
        }
    }
    // A copy with 1 mm per unit is checked so that Check can only object to the axes. Any problem
    // it finds is reported under front as not being at right angles.
    if (reader.Ok() && !frame.up.empty() && !frame.front.empty()) {
        SourceFrame probe = frame;
        probe.millimetres = 1.0f;
        if (!probe.Check().empty())
            reader.Fail("front", "must be at right angles to up");
    }
    const json* units = reader.Find("units");
    if (units && reader.Ok()) {
        if (units->is_string()) {
            frame.millimetres = SourceFrame::UnitLength(units->get<std::string>());
        } else if (units->is_number() && std::isfinite(units->get<double>())) {
            frame.millimetres = units->get<float>();
        }
        // The negated test refuses NaN along with zero and negative values.
        if (!(frame.millimetres > 0.0f)) {
            reader.Fail("units", "must be \"m\", \"cm\", \"mm\", \"in\" or the millimetres per unit");
        }
    }
    float scale = 0.0f;
    // scale given together with units is refused. The value is still stored, but the error set
    // here stops the parse.
    if (reader.Number("scale", scale)) {
        if (units)
            reader.Fail("scale", "and units say the same: give one of them");
        else if (!(scale > 0.0f))
            reader.Fail("scale", "must be greater than 0");
        frame.millimetres = scale;
    }
}

// A folder path is folder names separated by dots: an empty name would silently vanish.
void CheckFolders(ObjectReader& reader, const std::vector<std::string>& folders) {
    // "a.b" passes, while ".a", "a." and "a..b" are refused, because each holds an empty folder
    // name.
    for (const std::string& path : folders) {
        if (path.empty()) {
            reader.Fail("folder", "is empty");
        } else if (path.front() == '.' || path.back() == '.' || path.find("..") != std::string::npos) {
            reader.Fail("folder",
                        "\"" + path + "\" has an empty folder name: a dot at an end or two together");
        }
    }
}

// Fills s from one entry of structures and returns false with error set on the first problem.
// index only labels messages, as structures[index]. The keys are read in a fixed order because
// later checks depend on earlier ones: name falls back to node, material decides whether opacity
// and program are allowed, and page decides whether pageSource and description are.
bool ReadStructure(const json& item, std::size_t index, const std::string& folder, ManifestStructure& s,
                   std::string& error) {
    // A plain text is a file taken as it comes: one structure per named node.
    const json object = item.is_string() ? json{{"mesh", item}} : item;
    s.where = "structures[" + std::to_string(index) + "]";
    ObjectReader reader(object, s.where, folder, error);
    reader.String("node", s.node);
    // String cannot tell an absent node from an empty one, so Find tells them apart.
    if (reader.Ok() && reader.Find("node") && s.node.empty())
        reader.Fail("node", "is empty");
    // Without a name, the node becomes the name. With neither, the structure stays unnamed and
    // stands for one structure per named node of its files.
    if (reader.String("name", s.name)) {
        std::string problem = s.name.empty() ? "is empty" : NodeListWriter::CheckName(s.name);
        if (!problem.empty())
            reader.Fail("name", problem);
    } else if (!s.node.empty()) {
        s.name = s.node;
    }
    std::vector<std::string> meshes;
    reader.Strings("mesh", "meshes", meshes);
    if (reader.Ok() && meshes.empty())
        reader.Fail("mesh", "is missing: name a mesh file");
    // Each mesh entry is resolved against the manifest's folder. An empty one fails under mesh.
    for (const std::string& mesh : meshes) {
        std::string path;
        if (reader.Resolve("mesh", mesh, path))
            s.meshFiles.push_back(path);
    }
    ReadFrame(reader, s.frame);
    // exclude is both the single key and the list key, so it takes either one text or a list of
    // texts.
    reader.Strings("exclude", "exclude", s.exclude);
    s.hasColor = reader.Color("color", s.color);

    // material defaults to textured when the key is absent.
    std::string material = "textured";
    reader.String("material", material);
    if (material != "textured" && material != "translucent") {
        reader.Fail("material", "must be \"textured\" or \"translucent\"");
    }
    s.translucent = material == "translucent";
    std::string texture;
    if (reader.String("texture", texture) && !TexturePainter::ParsePattern(texture, s.texture)) {
        reader.Fail("texture", "must be one of plain, speckle, mottle, fibres, pores, folds");
    }
    if (reader.Number("opacity", s.opacity) && (s.opacity < 0.0f || s.opacity > 1.0f)) {
        reader.Fail("opacity", "must lie between 0 and 1");
    }
    std::string programFile;
    // The program file is read only when nothing has failed so far. Its text must pass
    // LooksLikeProgram.
    if (reader.Path("program", programFile) && reader.Ok()) {
        std::string problem;
        if (!ReadText(programFile, s.program, problem)) {
            reader.Fail("program", problem);
        } else if (!VertexProgram::LooksLikeProgram(s.program)) {
            reader.Fail("program", programFile + " does not begin with !!ARBvp1.0");
        }
    }
    // Find reports any given opacity here, not only one outside 0 to 1. A textured structure with
    // any opacity at all is therefore refused.
    if (reader.Ok() && !s.translucent && (reader.Find("opacity") || !s.program.empty())) {
        reader.Fail("material", "must be \"translucent\" for an opacity or a program");
    }

    reader.Strings("folder", "folders", s.folders);
    CheckFolders(reader, s.folders);
    if (reader.String("page", s.page)) {
        if (std::string problem = OutputFiles::CheckRelativePath(s.page); !problem.empty()) {
            reader.Fail("page", problem);
        }
    }
    reader.Path("pageSource", s.pageSource);
    reader.String("description", s.description);
    // pageSource and description both need page to say where the page goes. An unnamed structure
    // may become many structures, so it can have no page at all.
    if (reader.Ok() && s.page.empty() && (!s.pageSource.empty() || !s.description.empty())) {
        reader.Fail("page", "is missing: name the page that pageSource or description is for");
    }
    if (reader.Ok() && s.name.empty() &&
        (!s.page.empty() || !s.pageSource.empty() || !s.description.empty())) {
        reader.Fail("page", "needs a name: the structures made from a file's nodes cannot share one page");
    }
    reader.Bool("hidden", s.hidden);
    // Finding mirror and translate also marks them as known before RejectUnknownKeys runs.
    ReadTransform(reader, reader.Find("mirror"), reader.Find("translate"), s.transform);
    // Runs last, after every key this function reads has been asked for.
    reader.RejectUnknownKeys();
    return reader.Ok();
}

} // namespace

// folder is where relative paths in the manifest start. Text that is not JSON fails with the JSON
// library's message.
bool ManifestReader::Parse(const std::string& text, const std::string& folder, Manifest& manifest,
                           std::string& error) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        error = std::string("the manifest is not valid JSON: ") + e.what();
        return false;
    }
    ObjectReader reader(document, "manifest", folder, error);
    reader.String("title", manifest.title);
    reader.Path("startPage", manifest.startPageSource);
    reader.Path("terms", manifest.termsPath);
    ReadFrame(reader, manifest.frame);
    // Each check runs only if nothing failed before it. Once the reader is Ok, structures is
    // therefore a non-empty array.
    const json* structures = reader.Find("structures");
    if (reader.Ok() && !structures) {
        reader.Fail("structures", "is missing: list the structures or mesh files");
    } else if (reader.Ok() && !structures->is_array()) {
        reader.Fail("structures", "must be a list of structures");
    } else if (reader.Ok() && structures->empty()) {
        reader.Fail("structures", "is empty: list at least one structure or mesh file");
    }
    // Top-level keys are checked before any structure is read, so a misspelt top-level key is
    // reported ahead of any structure's problems.
    reader.RejectUnknownKeys();
    if (!reader.Ok())
        return false;
    // Structures are read in order, and the first failing one stops the parse. manifest keeps the
    // structures read before it.
    for (std::size_t i = 0; i < structures->size(); ++i) {
        ManifestStructure structure;
        if (!ReadStructure((*structures)[i], i, folder, structure, error))
            return false;
        manifest.structures.push_back(std::move(structure));
    }
    return true;
}

bool ManifestReader::ReadFile(const std::string& path, Manifest& manifest, std::string& error) {
    std::string text;
    if (!ReadText(path, text, error))
        return false;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A manifest path with no folder part, such as "model.json", resolves relative paths from ".".
    return Parse(text, folder.empty() ? "." : folder, manifest, error);
}

} // namespace torsanel
