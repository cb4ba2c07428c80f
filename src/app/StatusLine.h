#pragma once

#include <QString>
#include <QWidget>

namespace torsanel {

// The one-line band above the views that names the structure under the pointer.
class StatusLine : public QWidget {
    Q_OBJECT

  public:
    // Starts hidden; the layout shows it.
    explicit StatusLine(QWidget* parent);

    // Repaints at once, but only when the text really changes: hover tests find the same structure
    // again and again.
    void SetText(const QString& text);
    const QString& GetText() const { return text_; }

    // The height of one line of text plus a margin: the layout's height for the band.
    int GetLineHeight() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
};

} // namespace torsanel
