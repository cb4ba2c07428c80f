#include "app/StatusLine.h"

#include <QFontMetrics>
#include <QPainter>

namespace torsanel {

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    hide();
}

void StatusLine::SetText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    repaint();
}

int StatusLine::GetLineHeight() const {
    return QFontMetrics(font()).height() + 4;
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The band below the top line, pale yellow; the text is centred on it and cut off at its ends.
    const QRect band = rect().adjusted(0, 1, 0, 0);
    painter.fillRect(band, QColor(255, 255, 224));
    painter.setClipRect(band);
    const QFontMetrics metrics(font());
    const int centre = width() >> 1;
    painter.setPen(Qt::black);
    painter.drawText(centre - metrics.horizontalAdvance(text_) / 2, 2 + metrics.ascent(), text_);
    painter.setClipping(false);
    // The top line stops one pixel short of the right edge.
    painter.drawLine(0, 0, width() - 2, 0);
}

} // namespace torsanel
