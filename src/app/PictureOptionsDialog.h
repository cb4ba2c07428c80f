#pragma once

#include "app/IFileChooser.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace torsanel {

// The first step of File > Save Picture...: the picture's size, as the 3D view's size or a multiple
// of it up to 4x (each with its pixels), and whether its background is transparent.
class PictureOptionsDialog : public QDialog {
    Q_OBJECT

  public:
    // Shows start's size and background first (a scale outside 1 to 4 as the view's size).
    PictureOptionsDialog(QWidget* owner, QSize viewSize, const PictureOptions& start = {});

    // 1 to 4.
    int Scale() const;
    bool Transparent() const;

    static constexpr int kMaxScale = 4;

  private:
    QComboBox* size_ = nullptr;
    QCheckBox* transparent_ = nullptr;
};

} // namespace torsanel
