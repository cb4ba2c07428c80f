#pragma once

#include <QDialog>

namespace torsanel {

// "About Torsanel": the version line and OK. Any way of closing it ends it.
class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    explicit AboutDialog(QWidget* owner);
};

} // namespace torsanel
