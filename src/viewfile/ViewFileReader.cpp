#include "viewfile/ViewFileReader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>

namespace torsanel {

namespace {

using Json = nlohmann::json;

// The first pass: whether the text is JSON at all, and where it stops being so, with nesting bounded
// before any value is built. The reader's exceptions are never thrown: errors come here.
class SyntaxCheck : public nlohmann::json_sax<Json> {
  public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        // The library's text starts with its own code in brackets, which means nothing to a person.
        std::string what = ex.what();
        const std::size_t code = what.find("] ");
        error = "it is not valid JSON (" + (code == std::string::npos ? what : what.substr(code + 2)) + ")";
        return false;
    }

    std::string error;

  private:
    bool Enter() {
        if (++depth_ <= kMaxViewNesting)
            return true;
        error = "it nests lists and objects more than " + std::to_string(kMaxViewNesting) + " deep";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }

    std::size_t depth_ = 0;
};

// Reads the checked document into a ViewFile. The first fault is kept and stops the rest.
class ViewReader {
  public:
    explicit ViewReader(ViewFileReadResult& result) : result_(result) {}

    void Read(const Json& document);

  private:
    bool Ok() const { return result_.error.empty(); }
    bool Fail(const std::string& reason) {
        if (Ok())
            result_.error = reason;
        return false;
    }
    void WarnUnknown(const Json& object, const std::string& where, std::initializer_list<const char*> known);

    bool ReadHeader(const Json& document);
    void ReadNames(const Json& document, const char* key, std::optional<std::vector<std::string>>& out);
    bool ReadBool(const Json& value, const std::string& key, bool& out);
    bool ReadNumber(const Json& value, const std::string& key, double low, double high, float& out);
    bool ReadNumbers(const Json& value, const std::string& key, float* out, std::size_t count);
    void ReadCamera(const Json& value);
    bool ReadRotation(const Json& value, Quaternion& out);
    void ReadSection(const Json& value);

    ViewFileReadResult& result_;
    std::size_t unknownKeys_ = 0;
};

const Json* Find(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string Quoted(const std::string& key) {
    return "\"" + key + "\"";
}

void ViewReader::Read(const Json& document) {
    if (!ReadHeader(document))
        return;
    WarnUnknown(document, "",
                {"format", "version", "model", "visible", "seeThrough", "selected", "labels", "frame",
                 "camera", "section"});
    if (const Json* model = Find(document, "model")) {
        if (!model->is_string())
            Fail("\"model\" must be a text");
        else if (model->get_ref<const std::string&>().size() > kMaxViewNameBytes)
            Fail("\"model\" is longer than " + std::to_string(kMaxViewNameBytes) + " bytes");
        else
            result_.view.model = model->get<std::string>();
    }
    ReadNames(document, "visible", result_.view.visible);
    ReadNames(document, "seeThrough", result_.view.seeThrough);
    ReadNames(document, "selected", result_.view.selected);
    ReadNames(document, "labels", result_.view.labels);
    if (const Json* frame = Find(document, "frame"))
        ReadBool(*frame, "frame", result_.view.frame);
    if (const Json* camera = Find(document, "camera"); camera && Ok())
        ReadCamera(*camera);
    if (const Json* section = Find(document, "section"); section && Ok())
        ReadSection(*section);
    if (unknownKeys_ > kMaxViewWarnings) {
        result_.warnings.push_back("and " + std::to_string(unknownKeys_ - kMaxViewWarnings) +
                                   " more unknown keys ignored");
    }
}

bool ViewReader::ReadHeader(const Json& document) {
    const char* notView = "it is not a Torsanel view file";
    if (!document.is_object())
        return Fail(std::string(notView) + " (it holds no JSON object)");
    const Json* format = Find(document, "format");
    if (!format || !format->is_string() || format->get_ref<const std::string&>() != kViewFileFormat)
        return Fail(std::string(notView) + " (\"format\" is not \"" + std::string(kViewFileFormat) + "\")");
    const Json* version = Find(document, "version");
    if (!version)
        return Fail("its \"version\" is missing");
    if (!version->is_number_integer())
        return Fail("its \"version\" must be a whole number");
    if (*version != kViewFileVersion) {
        return Fail("it is version " + version->dump() + " of the view format; this program reads version " +
                    std::to_string(kViewFileVersion));
    }
    return true;
}

void ViewReader::ReadNames(const Json& document, const char* key,
                           std::optional<std::vector<std::string>>& out) {
    const Json* list = Find(document, key);
    if (!list || !Ok())
        return;
    if (!list->is_array()) {
        Fail(Quoted(key) + " must be a list of names");
        return;
    }
    if (list->size() > kMaxViewNames) {
        Fail(Quoted(key) + " holds more than " + std::to_string(kMaxViewNames) + " names");
        return;
    }
    std::vector<std::string> names;
    names.reserve(list->size());
    for (const Json& item : *list) {
        const std::string where = Quoted(key) + " item " + std::to_string(names.size() + 1);
        if (!item.is_string()) {
            Fail(where + " must be a name in quotes");
            return;
        }
        if (item.get_ref<const std::string&>().size() > kMaxViewNameBytes) {
            Fail(where + " is longer than " + std::to_string(kMaxViewNameBytes) + " bytes");
            return;
        }
        names.push_back(item.get<std::string>());
    }
    out = std::move(names);
}

bool ViewReader::ReadBool(const Json& value, const std::string& key, bool& out) {
    if (!value.is_boolean())
        return Fail(Quoted(key) + " must be true or false");
    out = value.get<bool>();
    return true;
}

// A number within [low, high]. JSON has no literal for infinity, but a number too large for a double
// reads as one, so finiteness is checked like the range.
bool ViewReader::ReadNumber(const Json& value, const std::string& key, double low, double high, float& out) {
    if (!value.is_number())
        return Fail(Quoted(key) + " must be a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < low || number > high) {
        return Fail(Quoted(key) + " must be a number from " + Json(low).dump() + " to " + Json(high).dump());
    }
    out = static_cast<float>(number);
    return true;
}

bool ViewReader::ReadNumbers(const Json& value, const std::string& key, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count)
        return Fail(Quoted(key) + " must be a list of " + std::to_string(count) + " numbers");
    for (std::size_t i = 0; i < count; ++i) {
        if (!ReadNumber(value[i], key, -kMaxViewCoordinate, kMaxViewCoordinate, out[i]))
            return false;
    }
    return true;
}

void ViewReader::ReadCamera(const Json& value) {
    if (!value.is_object()) {
        Fail("\"camera\" must be an object");
        return;
    }
    ViewCamera camera;
    if (const Json* centre = Find(value, "centre")) {
        float xyz[3];
        if (!ReadNumbers(*centre, "camera.centre", xyz, 3))
            return;
        camera.centre = Vec3{xyz[0], xyz[1], xyz[2]};
    }
    if (const Json* distance = Find(value, "distance")) {
        float d = 0.0f;
        if (!ReadNumber(*distance, "camera.distance", 0.0, kMaxViewCoordinate, d))
            return;
        if (d <= 0.0f) {
            Fail("\"camera.distance\" must be above 0");
            return;
        }
        camera.distance = d;
    }
    if (const Json* rotation = Find(value, "rotation")) {
        Quaternion q;
        if (!ReadRotation(*rotation, q))
            return;
        camera.rotation = q;
    }
    WarnUnknown(value, "camera.", {"centre", "distance", "rotation"});
    result_.view.camera = camera;
}

// Any non-zero quaternion names a rotation; one that is not of unit length is scaled to it, so a
// hand-written [1, 0, 0, 1] means a quarter turn. One that is (as written) is kept exactly, so a
// file read and written again does not drift.
bool ViewReader::ReadRotation(const Json& value, Quaternion& out) {
    float wxyz[4];
    if (!ReadNumbers(value, "camera.rotation", wxyz, 4))
        return false;
    double squares = 0.0;
    for (const float c : wxyz)
        squares += static_cast<double>(c) * static_cast<double>(c);
    const double length = std::sqrt(squares);
    if (!(length > 1e-6))
        return Fail("\"camera.rotation\" must not be all zeros");
    const double scale = std::fabs(length - 1.0) > 1e-6 ? 1.0 / length : 1.0;
    const auto unit = [&](float c) { return static_cast<float>(static_cast<double>(c) * scale); };
    out = {unit(wxyz[0]), unit(wxyz[1]), unit(wxyz[2]), unit(wxyz[3])};
    return true;
}

void ViewReader::ReadSection(const Json& value) {
    if (!value.is_object()) {
        Fail("\"section\" must be an object");
        return;
    }
    ViewSection section;
    if (const Json* shown = Find(value, "shown"); shown && !ReadBool(*shown, "section.shown", section.shown))
        return;
    if (const Json* orientation = Find(value, "orientation")) {
        for (const auto o : {ViewSection::Orientation::Transverse, ViewSection::Orientation::Coronal,
                             ViewSection::Orientation::Sagittal}) {
            if (orientation->is_string() && orientation->get_ref<const std::string&>() == OrientationName(o))
                section.orientation = o;
        }
        if (!section.orientation) {
            Fail("\"section.orientation\" must be \"transverse\", \"coronal\" or \"sagittal\"");
            return;
        }
    }
    float number = 0.0f;
    if (const Json* position = Find(value, "position")) {
        if (!ReadNumber(*position, "section.position", -kMaxViewCoordinate, kMaxViewCoordinate, number))
            return;
        section.position = number;
    }
    if (const Json* zoom = Find(value, "zoom")) {
        if (!ReadNumber(*zoom, "section.zoom", kMinViewZoom, kMaxViewZoom, number))
            return;
        section.zoom = number;
    }
    for (const auto& [key, flag] :
         {std::pair{"cut3d", &section.cut3d}, {"radiological", &section.radiological}}) {
        bool on = false;
        if (const Json* item = Find(value, key)) {
            if (!ReadBool(*item, std::string("section.") + key, on))
                return;
            *flag = on;
        }
    }
    WarnUnknown(value, "section.", {"shown", "orientation", "position", "zoom", "cut3d", "radiological"});
    result_.view.section = section;
}

void ViewReader::WarnUnknown(const Json& object, const std::string& where,
                             std::initializer_list<const char*> known) {
    if (!Ok())
        return;
    for (const auto& [key, value] : object.items()) {
        bool isKnown = false;
        for (const char* k : known)
            isKnown = isKnown || key == k;
        if (isKnown || ++unknownKeys_ > kMaxViewWarnings)
            continue;
        // A key may be as long as the file: show its start.
        const std::string shown = key.size() > 64 ? key.substr(0, 64) + "..." : key;
        result_.warnings.push_back("unknown key " + Quoted(where + shown) + " ignored");
    }
}

} // namespace

ViewFileReadResult ParseViewFile(std::string_view text) {
    ViewFileReadResult result;
    if (text.size() > kMaxViewFileBytes) {
        result.error = "it is larger than " + std::to_string(kMaxViewFileBytes / (1024 * 1024)) + " MiB";
        return result;
    }
    SyntaxCheck check;
    if (!Json::sax_parse(text.begin(), text.end(), &check, nlohmann::json::input_format_t::json, true,
                         true)) {
        result.error = check.error.empty() ? "it is not valid JSON" : check.error;
        return result;
    }
    const Json document = Json::parse(text.begin(), text.end(), nullptr, false, true);
    ViewReader(result).Read(document);
    if (!result.error.empty()) {
        result.view = {};
        result.warnings.clear();
    }
    return result;
}

ViewFileReadResult ReadViewFile(const std::string& path) {
    const std::string failed = "Failed to open view file " + path + ": ";
    ViewFileReadResult result;
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        result.error = failed + (errno != 0 ? std::strerror(errno) : "the file could not be opened");
        return result;
    }
    // Read in pieces up to one byte past the limit: a file that is too large (or a device that never
    // ends) is told without reading all of it, and a small one costs no large buffer.
    std::string text;
    std::array<char, 65536> chunk;
    errno = 0;
    while (text.size() <= kMaxViewFileBytes && in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        result.error = failed + (errno != 0 ? std::strerror(errno) : "the file could not be read");
        return result;
    }
    result = ParseViewFile(text);
    if (!result.error.empty())
        result.error = failed + result.error;
    return result;
}

} // namespace torsanel
