/*
 * Shifts each UTF-16 unit from a to z up to A to Z; every other unit passes through unchanged.
 */
#include "selection/qt/SearchText.h"

namespace torsanel {

QString UpperCaseAsciiLetters(QString text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

} // namespace torsanel
