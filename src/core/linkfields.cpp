#include "linkfields.h"

#include <QStringList>

namespace linkfields {

namespace {

// Decimal digits only, at most `maxDigits`; -1 for anything else.
int Digits(QStringView text, int maxDigits) {
    if (text.isEmpty() || text.size() > maxDigits)
        return -1;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

unsigned short PortNumber(const QString& text) {
    const int port = Digits(QStringView(text).trimmed(), 5);
    return port >= 1 && port <= 65535 ? static_cast<unsigned short>(port) : 0;
}

bool IsIpv4Address(const QString& text) {
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        const int value = Digits(part, 3);
        // "010" would be octal to some readers and is refused by the link's parser.
        if (value < 0 || value > 255 || (part.size() > 1 && part.front() == u'0'))
            return false;
    }
    return true;
}

} // namespace linkfields
