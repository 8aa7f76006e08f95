/*
 * Turns activity log entries into tab-separated lines of four columns and back, and holds the
 * rules for filtering, export bounds, size limits and rotated file names. DirectionWord and
 * DirectionFromWord share one word table, and FormatLine and LineFormatter build the same column
 * layout, the one ParseLine splits again. No file is opened here: the functions work on the values
 * passed in, and only LineFormatter keeps state between calls.
 */
#include "activityline.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace activity {

namespace {
// Indexed by the value of Direction, so the order must follow the enumerators: Event is 2 and
// gives "event".
constexpr QLatin1String kWords[] = {QLatin1String("sent"), QLatin1String("recv"), QLatin1String("event")};

// A tab left in a field would add a fifth column, and ParseLine accepts exactly four.
QString Column(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}
} // namespace

QLatin1String DirectionWord(Direction direction) {
    return kWords[int(direction)];
}

// The match is exact, letter case included: "Sent" gives nullopt.
std::optional<Direction> DirectionFromWord(QStringView word) {
    for (int i = 0; i < int(std::size(kWords)); ++i)
        if (word == kWords[i])
            return Direction(i);
    return std::nullopt;
}

QString WireText(std::string_view bytes) {
    bool printable = true;
    // Where char is signed, bytes from 0x80 up are negative and fall under the first test; where
    // it is unsigned, the second catches them. An empty block counts as printable and gives an
    // empty text.
    for (const char c : bytes)
        if (c < 0x20 || c > 0x7E) {
            printable = false;
            break;
        }
    if (printable)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QString out = QStringLiteral("hex:");
    // Four characters for "hex:", then a blank and two digits for each byte.
    out.reserve(4 + 3 * qsizetype(bytes.size()));
    for (const char c : bytes) {
        // Shifting a negative char would give a negative index; as unsigned, 0xA0 gives 10 and 0,
        // so "A0".
        const auto b = static_cast<unsigned char>(c);
        out += QLatin1Char(' ');
        out += QLatin1Char(kDigits[b >> 4]);
        out += QLatin1Char(kDigits[b & 15]);
    }
    return out;
}

QString OffsetText(int offsetSeconds) {
    // The sign is taken from the seconds, not the hours, so -1800 keeps it: 30 minutes, 0 hours,
    // "-00:30".
    const int minutes = std::abs(offsetSeconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString FormatLine(const Entry& entry) {
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(entry.msecs);
    return time.toString(kTimeFormat) + OffsetText(time.offsetFromUtc()) + QLatin1Char('\t') +
           DirectionWord(entry.direction) + QLatin1Char('\t') + Column(entry.user) + QLatin1Char('\t') +
           Column(entry.text);
}

QString LineFormatter::Format(const Entry& entry) {
    // Rounds down before the epoch too: -1 ms gives second -1 and 999 ms, where plain division
    // would give second 0 and -1 ms.
    const qint64 second = entry.msecs >= 0 ? entry.msecs / 1000 : (entry.msecs - 999) / 1000;
    if (second != m_nSecond) {
        m_nSecond = second;
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(second * 1000);
        m_strPrefix = time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss."));
        m_strOffset = OffsetText(time.offsetFromUtc());
    }
    const int ms = int(entry.msecs - second * 1000);
    return m_strPrefix + QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0')) + m_strOffset +
           QLatin1Char('\t') + DirectionWord(entry.direction) + QLatin1Char('\t') + Column(entry.user) +
           QLatin1Char('\t') + Column(entry.text);
}

namespace {
// The time column: local time, then "+hh:mm" or "-hh:mm" in lines written
// since the offset was added; without it, local time as older lines were.
QDateTime ParseTime(QStringView column) {
    // The format is as long as the text it stands for, 23 characters, so its size is also where an
    // offset begins.
    const qsizetype stamp = kTimeFormat.size();
    const QDateTime local = QDateTime::fromString(column.left(stamp).toString(), kTimeFormat);
    if (column.size() == stamp || !local.isValid())
        return column.size() == stamp ? local : QDateTime();
    const QStringView offset = column.mid(stamp);
    // An offset is exactly six characters, with the colon at index 3, as in "+01:00".
    if (offset.size() != 6 || (offset[0] != QLatin1Char('+') && offset[0] != QLatin1Char('-')) ||
        offset[3] != QLatin1Char(':'))
        return {};
    bool hoursOk = false, minutesOk = false;
    const int hours = offset.mid(1, 2).toInt(&hoursOk);
    const int minutes = offset.mid(4, 2).toInt(&minutesOk);
    if (!hoursOk || !minutesOk || hours > 14 || minutes > 59)
        return {};
    // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800 seconds.
    const int seconds = (offset[0] == QLatin1Char('-') ? -1 : 1) * (hours * 3600 + minutes * 60);
    // Keeps the clock reading and replaces the zone: 19:20 with "+01:00" is 18:20 UTC, whatever
    // zone the reader is in.
    return QDateTime(local.date(), local.time(), QTimeZone(seconds));
}
} // namespace

std::optional<Entry> ParseLine(QStringView line) {
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    // Empty parts are kept, so a line with an empty user still has four fields.
    const auto fields = line.split(QLatin1Char('\t'));
    if (fields.size() != 4)
        return std::nullopt;
    const QDateTime time = ParseTime(fields[0]);
    const auto direction = DirectionFromWord(fields[1]);
    if (!time.isValid() || !direction)
        return std::nullopt;
    // The fields are views into the caller's line; the copies let the entry outlive it.
    return Entry{time.toMSecsSinceEpoch(), *direction, fields[2].toString(), fields[3].toString()};
}

bool Filter::Accepts(const Entry& entry) const {
    if (direction && entry.direction != *direction)
        return false;
    // The user must match as a whole: "adm" does not select "admin" here, though it does as the
    // filter's text.
    if (!user.isEmpty() && entry.user.compare(user, Qt::CaseInsensitive) != 0)
        return false;
    return text.isEmpty() || entry.text.contains(text, Qt::CaseInsensitive) ||
           entry.user.contains(text, Qt::CaseInsensitive);
}

bool ParseTimeBound(const QString& text, bool upper, std::optional<qint64>& msecs) {
    const QString trimmed = text.trimmed();
    // Cleared first, so that no earlier value of the caller's remains after an empty or unreadable
    // text.
    msecs.reset();
    if (trimmed.isEmpty())
        return true;
    struct Form {
        const char* format;
        qint64 spanMs; // the length of the last unit written
    };
    static constexpr Form kForms[] = {{"yyyy-MM-dd HH:mm:ss.zzz", 1}, {"yyyy-MM-dd HH:mm:ss", 1000},
                                      {"yyyy-MM-dd HH:mm", 60 * 1000}, {"yyyy-MM-dd", 24 * 3600 * 1000}};
    for (const Form& form : kForms) {
        // The format must match the whole text, so a date with a time is never taken for a bare
        // date.
        const QDateTime time = QDateTime::fromString(trimmed, QLatin1String(form.format));
        if (!time.isValid())
            continue;
        // A day is measured by the calendar, so that a change of clock within it keeps its end.
        const qint64 start = time.toMSecsSinceEpoch();
        const qint64 end = form.spanMs == 24 * 3600 * 1000 ? time.addDays(1).toMSecsSinceEpoch()
                                                            : start + form.spanMs;
        // The bound is inclusive: "2026-12-15 19:20" as an upper one spans 60000 ms and ends at
        // 19:20:59.999.
        msecs = upper ? end - 1 : start;
        return true;
    }
    return false;
}

Limits LimitsFromTexts(const QString& maxBytes, const QString& files) {
    Limits limits;
    bool ok = false;
    // "100" is raised to 4096. A number too large for the type does not convert and leaves the
    // default.
    if (const qint64 bytes = maxBytes.trimmed().toLongLong(&ok); ok)
        limits.maxBytes = std::clamp(bytes, kMinBytes, kMaxBytes);
    if (const int count = files.trimmed().toInt(&ok); ok)
        limits.files = std::clamp(count, 1, kMaxFiles);
    return limits;
}

QString RotatedName(const QString& path, int index) {
    return index == 0 ? path : path + QLatin1Char('.') + QString::number(index);
}

QStringList FilesOldestFirst(const QString& path, const Limits& limits) {
    QStringList names;
    // Higher numbers are older: with 3 files the list is path.2, path.1, path. Whether they exist
    // is not checked.
    for (int i = limits.files - 1; i >= 0; --i)
        names << RotatedName(path, i);
    return names;
}

} // namespace activity
