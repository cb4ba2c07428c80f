#pragma once

#include <QString>

namespace torsanel {

// The resource path (":/pictures/...") of the picture with the given resource id: button faces, the
// check images, the splash picture and the application icon. Empty for an unknown id, which loads as
// a null picture.
QString BitmapPath(int id);

} // namespace torsanel
