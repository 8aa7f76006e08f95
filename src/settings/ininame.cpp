/*
 * Names are trimmed and compared in separate steps, so a caller that wants both must trim before
 * calling Same.
 */
#include "ininame.h"

namespace ininame {

QString TrimBlanks(const QString& name) {
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && blank(name.at(first)))
        ++first;
    while (last > first && blank(name.at(last - 1)))
        --last;
    // An untouched name is returned as it is, without building a new string.
    return first == 0 && last == name.size() ? name : name.mid(first, last - first);
}

bool Same(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace ininame
