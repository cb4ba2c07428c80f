/*
 * Decodes a name as UTF-8 when every byte sequence in it is valid; otherwise decodes the whole
 * name as Latin-1, which accepts any byte.
 */
#include "panes/NameText.h"

#include <QStringDecoder>

namespace torsanel {

QString NameToText(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace torsanel
