#pragma once

#include <QPixmap>
#include <QString>

namespace torsanel {

// The resource path (":/pictures/...") of the picture with the given resource id: button faces, the
// check images, the splash picture and the application icon. Empty for an unknown id, which loads as
// a null picture.
QString BitmapPath(int id);

// The picture of the given id drawn at twice its size, as a pixmap of device pixel ratio 2 (so it
// paints at the size of the plain one); a null pixmap when there is none.
QPixmap HighResolutionBitmap(int id);

} // namespace torsanel
