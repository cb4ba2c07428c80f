#pragma once

class QString;

namespace torsanel {

// The splash picture (400 x 323: the product name beside a body silhouette) and the application icon.
bool WriteSplashPicture(const QString& folder);
bool WriteIcon(const QString& folder);

} // namespace torsanel
