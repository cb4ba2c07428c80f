#pragma once

class QString;

namespace torsanel {

// The splash picture (400 x 323: the product name beside a body silhouette) and the application icon.
bool WriteSplashPicture(const QString& folder);
bool WriteIcon(const QString& folder);

// The icon for desktops: PNG files at the usual sizes and an SVG file, laid out as in the hicolor
// icon theme (folder/hicolor/SIZExSIZE/apps/torsanel.png, folder/hicolor/scalable/apps/torsanel.svg).
bool WriteDesktopIcons(const QString& folder);

} // namespace torsanel
