/*
 * Turns view-file text into a ViewFile plus warnings, or into one failure reason. ParseViewFile
 * first refuses oversized text and NUL bytes. It then runs SyntaxCheck, a SAX pass that builds
 * nothing, so malformed JSON, duplicate keys and deep nesting are reported in readable words
 * before any document exists. Only text that passes is parsed into a Json tree. ViewReader walks
 * that tree key by key, keeping the first fault in result.file.reason and collecting unknown keys
 * as warnings. A fault clears both the view and the warnings, so a caller gets either a usable
 * view or just the reason; ReadViewFile adds the reading of the file and the failure heading.
 */
#include "viewfile/ViewFileReader.h"

#include "scene/RegularFile.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <unordered_set>
#include <vector>

namespace torsanel {

namespace {

using Json = nlohmann::json;

// The length of the UTF-8 character that starts text, or 0 when text starts with no valid one.
std::size_t Utf8Length(std::string_view text) {
    // Bytes are read as unsigned so comparisons with 0x80 and above hold where char is signed.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned min = 0;
    unsigned code = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms, and F5 to FF or a continuation byte cannot lead,
    // so these fall to the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as no character.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC gives (2 << 12) | (2 << 6) | 0x2C =
        // 0x20AC.
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // min rejects overlong forms: E0 80 80 decodes to 0, below 0x800. F4 90 80 80 decodes to
    // 0x110000 and is refused as too large.
    return code < min || code > 0x10FFFF || surrogate ? 0 : length;
}

// text as a message can show it: whole UTF-8 characters, about maxBytes of them ("..." after a cut),
// and every byte that is no character, or a control character, written as \xNN.
std::string Printable(std::string_view text, std::size_t maxBytes) {
    std::string shown;
    std::size_t i = 0;
    // The limit is tested only before each piece, so the text may run past maxBytes by one
    // character or escape; npos means no limit.
    while (i < text.size() && shown.size() < maxBytes) {
        const std::size_t length = Utf8Length(text.substr(i));
        const auto byte = static_cast<unsigned char>(text[i]);
        // An invalid sequence is escaped one byte at a time and decoding resumes at the next byte,
        // so a broken lead does not swallow the valid text after it.
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            static const char kHex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
            ++i;
            continue;
        }
        shown.append(text.substr(i, length));
        i += length;
    }
    // The ellipsis is added only when input bytes were left unshown.
    return i < text.size() ? shown + "..." : shown;
}

// The first pass: whether the text is JSON at all, and where it stops being so, with nesting bounded
// before any value is built. The reader's exceptions are never thrown: errors come here.
class SyntaxCheck : public nlohmann::json_sax<Json> {
  public:
    // Values are accepted as they come; only structure and keys matter in this pass.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    // Each object gets its own key set, innermost last, so only keys of the same object can clash.
    bool start_object(std::size_t) override {
        keys_.emplace_back();
        return Enter();
    }
    bool key(string_t& key) override {
        // The last of two equal keys would win unseen: a file that says two things is refused.
        if (keys_.back().insert(key).second)
            return true;
        error = "it gives the key \"" + Printable(key, 64) + "\" twice in one object";
        return false;
    }
    // Popping the set closes the object's scope, so sibling objects may reuse the same keys.
    bool end_object() override {
        keys_.pop_back();
        return Leave();
    }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    // Returning false stops the parse, and sax_parse then answers false to ParseViewFile, which
    // shows error.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        // The library's text starts with its own code in brackets, which means nothing to a person.
        std::string what = ex.what();
        // Without the bracketed prefix the whole library text is kept.
        const std::size_t code = what.find("] ");
        // It quotes what it read, which may be any bytes: the message stays readable text.
        error = "it is not valid JSON (" +
                Printable(code == std::string::npos ? what : what.substr(code + 2), std::string::npos) + ")";
        return false;
    }

    // Empty until a callback refuses; ParseViewFile falls back to a plain message when the parse
    // fails with it still empty.
    std::string error;

  private:
    // Arrays and objects share one depth count: [[{}]] reaches depth 3. The first opening past the
    // limit fails before its contents are read.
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
    std::vector<std::unordered_set<std::string>> keys_; // of each object being read, innermost last
};

// Reads the checked document into a ViewFile. The first fault is kept and stops the rest.
class ViewReader {
  public:
    // Holds the result by reference; every reading writes straight into it.
    explicit ViewReader(ViewFileReadResult& result) : result_(result) {}

    void Read(const Json& document);

  private:
    // The reason string doubles as the fault flag: empty means no fault so far.
    bool Ok() const { return result_.file.reason.empty(); }
    // Only the first reason is kept, and the false return lets callers write return Fail(...).
    bool Fail(const std::string& reason) {
        if (Ok())
            result_.file.reason = reason;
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
    // Counts every unknown key in the whole file, including those past the warning limit, so the
    // closing summary can give the exact rest.
    std::size_t unknownKeys_ = 0;
};

// Pointer into object, or null when the key is absent.
const Json* Find(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string Quoted(const std::string& key) {
    return "\"" + key + "\"";
}

// Nothing else is read when the header is refused.
void ViewReader::Read(const Json& document) {
    if (!ReadHeader(document))
        return;
    // The top level uses an empty prefix, so its keys appear bare in warnings.
    WarnUnknown(document, "",
                {"format", "version", "model", "visible", "seeThrough", "selected", "labels", "frame",
                 "camera", "section"});
    // The model name is checked only for type and length; it is never matched against anything.
    if (const Json* model = Find(document, "model")) {
        if (!model->is_string())
            Fail("\"model\" must be a text");
        else if (model->get_ref<const std::string&>().size() > kMaxViewNameBytes)
            Fail("\"model\" is longer than " + std::to_string(kMaxViewNameBytes) + " bytes");
        else
            result_.view.model = model->get<std::string>();
    }
    // Each ReadNames returns at once once a fault exists, so the first fault stays the one
    // reported.
    ReadNames(document, "visible", result_.view.visible);
    ReadNames(document, "seeThrough", result_.view.seeThrough);
    ReadNames(document, "selected", result_.view.selected);
    ReadNames(document, "labels", result_.view.labels);
    if (const Json* frame = Find(document, "frame"))
        ReadBool(*frame, "frame", result_.view.frame);
    // Camera and section are skipped after a fault, as everything read would be discarded.
    if (const Json* camera = Find(document, "camera"); camera && Ok())
        ReadCamera(*camera);
    if (const Json* section = Find(document, "section"); section && Ok())
        ReadSection(*section);
    // Only the first kMaxViewWarnings unknown keys get their own warning; one more line counts the
    // rest.
    if (unknownKeys_ > kMaxViewWarnings) {
        result_.warnings.push_back("and " + std::to_string(unknownKeys_ - kMaxViewWarnings) +
                                   " more unknown keys ignored");
    }
}

// Checks run in order: a JSON object, then the exact format string, then an integer version equal
// to the one this program reads.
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
    // A version written as 1.0 is a JSON float and is refused here.
    if (!version->is_number_integer())
        return Fail("its \"version\" must be a whole number");
    // dump shows the version as the file holds it.
    if (*version != kViewFileVersion) {
        return Fail("it is version " + version->dump() + " of the view format; this program reads version " +
                    std::to_string(kViewFileVersion));
    }
    return true;
}

// An absent key leaves out unset, the start state; a present empty list sets it to an empty list,
// so nothing is named.
void ViewReader::ReadNames(const Json& document, const char* key,
                           std::optional<std::vector<std::string>>& out) {
    const Json* list = Find(document, key);
    if (!list || !Ok())
        return;
    if (!list->is_array()) {
        Fail(Quoted(key) + " must be a list of names");
        return;
    }
    // The count is checked before reserving, so an oversized list allocates nothing.
    if (list->size() > kMaxViewNames) {
        Fail(Quoted(key) + " holds more than " + std::to_string(kMaxViewNames) + " names");
        return;
    }
    std::vector<std::string> names;
    names.reserve(list->size());
    for (const Json& item : *list) {
        // Items are numbered from 1 in messages; names.size() + 1 is the current item, since each
        // accepted item is pushed.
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
    // out is written only when every item passed, so a fault leaves it as it was.
    out = std::move(names);
}

// out is left untouched when the value is no boolean.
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
    // get<double> also converts integer JSON numbers, so 3 and 3.0 read alike.
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < low || number > high) {
        // The bounds are printed through Json so they read as JSON numbers.
        return Fail(Quoted(key) + " must be a number from " + Json(low).dump() + " to " + Json(high).dump());
    }
    // The range is checked in double before the narrowing to float, which may round.
    out = static_cast<float>(number);
    return true;
}

// On failure out may be partly written; each caller then returns without using it.
bool ViewReader::ReadNumbers(const Json& value, const std::string& key, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count)
        return Fail(Quoted(key) + " must be a list of " + std::to_string(count) + " numbers");
    for (std::size_t i = 0; i < count; ++i) {
        // Every coordinate shares the one range; the size was checked first, so value[i] is always
        // in range.
        if (!ReadNumber(value[i], key, -kMaxViewCoordinate, kMaxViewCoordinate, out[i]))
            return false;
    }
    return true;
}

// The camera is built in a local and stored only at the end, so a failing part leaves
// result_.view.camera absent.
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
        // The range admits 0 so the message reads from 0, and exactly 0 is refused just below.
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
    // Unknown keys are reported only once every known part has passed.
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
    // The sum is taken in double, so squaring large components loses less.
    double squares = 0.0;
    for (const float c : wxyz)
        squares += static_cast<double>(c) * static_cast<double>(c);
    const double length = std::sqrt(squares);
    // A zero quaternion has no direction to scale to.
    if (!(length > 1e-6))
        return Fail("\"camera.rotation\" must not be all zeros");
    // [1, 0, 0, 1] has length 1.414 and is scaled by 0.7071 to {0.707, 0, 0, 0.707}; a length
    // within 1e-6 of 1 keeps every component bit for bit.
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
    // Absent, shown keeps its default of true.
    if (const Json* shown = Find(value, "shown"); shown && !ReadBool(*shown, "section.shown", section.shown))
        return;
    if (const Json* orientation = Find(value, "orientation")) {
        // Each orientation's file name is compared in turn; a non-string value matches none and
        // falls to the error below.
        for (const SectionOrientation o : kSectionOrientations) {
            if (orientation->is_string() &&
                orientation->get_ref<const std::string&>() == OrientationFileName(o))
                section.orientation = o;
        }
        if (!section.orientation) {
            Fail("\"section.orientation\" must be \"transverse\", \"coronal\" or \"sagittal\"");
            return;
        }
    }
    // One variable serves both readings; each is stored into its own field before the next
    // overwrites it.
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
    // Pairs each key with the optional it fills, so both flags share one check and one message
    // form.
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
    // After a fault the warnings are cleared anyway, so none are collected.
    if (!Ok())
        return;
    for (const auto& [key, value] : object.items()) {
        bool isKnown = false;
        for (const char* k : known)
            isKnown = isKnown || key == k;
        // The counter grows only for unknown keys, as the || stops at a known one; keys past the
        // limit are counted but not listed.
        if (isKnown || ++unknownKeys_ > kMaxViewWarnings)
            continue;
        // A key may be as long as the file: show its start.
        const std::string shown = Printable(key, 64);
        result_.warnings.push_back("unknown key " + Quoted(where + shown) + " ignored");
    }
}

} // namespace

ViewFileReadResult ParseViewFile(std::string_view text) {
    ViewFileReadResult result;
    // Checked before any parsing; the MiB figure is rounded down by the integer division.
    if (text.size() > kMaxViewFileBytes) {
        result.file.reason =
            "it is larger than " + std::to_string(kMaxViewFileBytes / (1024 * 1024)) + " MiB";
        return result;
    }
    // The JSON reader takes a NUL byte for the end of the text and would never see what follows it.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        result.file.reason = "it is not valid JSON (a NUL byte at byte " + std::to_string(nul + 1) + ")";
        return result;
    }
    SyntaxCheck check;
    // Strict parsing refuses anything after the one value, and the last argument lets comments
    // through.
    if (!Json::sax_parse(text.begin(), text.end(), &check, nlohmann::json::input_format_t::json, true,
                         true)) {
        // Falls back to the plain message when the parse stopped without a callback naming the
        // fault.
        result.file.reason = check.error.empty() ? "it is not valid JSON" : check.error;
        return result;
    }
    // Exceptions are off and comments ignored as in the check, so both passes read the text the
    // same way.
    const Json document = Json::parse(text.begin(), text.end(), nullptr, false, true);
    ViewReader(result).Read(document);
    // A fault drops the partly filled view and any warnings, leaving only the reason.
    if (!result.file.reason.empty()) {
        result.view = {};
        result.warnings.clear();
    }
    return result;
}

ViewFileReadResult ReadViewFile(const std::string& path) {
    ViewFileReadResult result;
    std::string text;
    // The same byte limit bounds the read, so ParseViewFile's size check does not see larger text
    // from here.
    if (FileResult read = ReadRegularFile(path, kMaxViewFileBytes, text); !read) {
        result.file = std::move(read);
    } else {
        result = ParseViewFile(text);
        // Set after ParseViewFile, since it returns a fresh result that has no path.
        result.file.path = path;
    }
    // The heading is set on every path, success included.
    result.file.failedTo = "Failed to open view file";
    return result;
}

} // namespace torsanel
