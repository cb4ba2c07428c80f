#include "viewfile/ViewFileWriter.h"

#include "scene/SaveFileAtomically.h"
#include "viewfile/ViewFileName.h"
#include "viewfile/ViewFileReader.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace torsanel {

namespace {

using Json = nlohmann::ordered_json;

// The double whose shortest text is the float's shortest text, so 0.1f is written "0.1" and not
// "0.10000000149011612", and reads back as the same float.
double Shortest(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

Json Names(const std::vector<std::string>& names) {
    Json list = Json::array();
    for (const std::string& name : names)
        list.push_back(ViewFileName(name));
    return list;
}

Json Numbers(std::initializer_list<float> values) {
    Json list = Json::array();
    for (const float value : values)
        list.push_back(Shortest(value));
    return list;
}

// The writer writes only what the reader takes back: a value it would refuse (not finite, out of
// range) is left out, which reads as "leave this part as it is", rather than making the whole file
// unreadable.
bool InRange(float value, double low, double high) {
    const auto v = static_cast<double>(value);
    return std::isfinite(v) && v >= low && v <= high;
}

bool Coordinates(std::initializer_list<float> values) {
    for (const float value : values) {
        if (!InRange(value, -kMaxViewCoordinate, kMaxViewCoordinate))
            return false;
    }
    return true;
}

Json CameraJson(const ViewCamera& camera) {
    Json object = Json::object();
    if (const auto& c = camera.centre; c && Coordinates({c->x, c->y, c->z}))
        object["centre"] = Numbers({c->x, c->y, c->z});
    if (camera.distance && *camera.distance > 0.0f && InRange(*camera.distance, 0.0, kMaxViewCoordinate))
        object["distance"] = Shortest(*camera.distance);
    const auto& q = camera.rotation;
    if (q && Coordinates({q->w, q->x, q->y, q->z}) && (q->w != 0 || q->x != 0 || q->y != 0 || q->z != 0))
        object["rotation"] = Numbers({q->w, q->x, q->y, q->z});
    return object;
}

Json SectionJson(const ViewSection& section) {
    Json object = Json::object();
    object["shown"] = section.shown;
    if (section.orientation)
        object["orientation"] = OrientationFileName(*section.orientation);
    if (section.position && InRange(*section.position, -kMaxViewCoordinate, kMaxViewCoordinate))
        object["position"] = Shortest(*section.position);
    if (section.zoom && InRange(*section.zoom, kMinViewZoom, kMaxViewZoom))
        object["zoom"] = Shortest(*section.zoom);
    if (section.cut3d)
        object["cut3d"] = *section.cut3d;
    if (section.radiological)
        object["radiological"] = *section.radiological;
    return object;
}

} // namespace

std::string ViewFileText(const ViewFile& view) {
    Json document = Json::object();
    document["format"] = kViewFileFormat;
    document["version"] = kViewFileVersion;
    if (!view.model.empty())
        document["model"] = ViewFileName(view.model);
    const std::pair<const char*, const std::optional<std::vector<std::string>>*> lists[] = {
        {"visible", &view.visible},
        {"seeThrough", &view.seeThrough},
        {"selected", &view.selected},
        {"labels", &view.labels},
    };
    for (const auto& [key, names] : lists) {
        if (*names)
            document[key] = Names(**names);
    }
    if (view.frame)
        document["frame"] = true;
    if (view.camera)
        document["camera"] = CameraJson(*view.camera);
    if (view.section)
        document["section"] = SectionJson(*view.section);
    // Every text is UTF-8 by now; replacing stands in for the exception the library would throw.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

FileResult SaveViewFile(const ViewFile& view, const std::string& path) {
    return SaveFileAtomically(path, ViewFileText(view), ".tnview").Saying("Failed to save view file");
}

} // namespace torsanel
