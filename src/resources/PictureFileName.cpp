#include "resources/PictureFileName.h"

namespace torsanel {

namespace {

struct Picture {
    int id;
    const char* file;
};

// Button faces come in triples (hover, on, normal): 16 x 16 for the search header, 24 x 24 elsewhere.
constexpr Picture kPictures[] = {
    {103, "check_images.png"}, // six 16 x 16 tree check images side by side
    {105, "splash.png"},       // 400 x 323
    {109, "icon.png"},         // the application icon
    {122, "search_on.png"},     {127, "sagittal_normal.png"},   {128, "sagittal_hover.png"},
    {129, "sagittal_on.png"},   {130, "coronal_normal.png"},    {131, "transverse_hover.png"},
    {132, "transverse_on.png"}, {133, "transverse_normal.png"}, {134, "coronal_hover.png"},
    {135, "coronal_on.png"},    {136, "section_normal.png"},    {137, "section_hover.png"},
    {138, "section_on.png"},    {139, "tree_normal.png"},       {140, "list_hover.png"},
    {141, "list_on.png"},       {142, "list_normal.png"},       {143, "tree_hover.png"},
    {144, "tree_on.png"},       {145, "search_hover.png"},      {147, "search_normal.png"},
    {148, "reset_normal.png"},  {149, "reset_hover.png"},       {150, "reset_on.png"},
};

} // namespace

const char* PictureFileName(int id) {
    for (const Picture& picture : kPictures) {
        if (picture.id == id)
            return picture.file;
    }
    return nullptr;
}

std::string ScaledPictureFileName(int id, int scale) {
    const char* file = PictureFileName(id);
    if (!file)
        return {};
    std::string name(file);
    if (scale != 1)
        name.insert(name.rfind('.'), "@" + std::to_string(scale) + "x");
    return name;
}

} // namespace torsanel
