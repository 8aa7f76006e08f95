#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <string_view>

// One line of the activity log and the rules of its files: what a line
// holds, how it is written and read back, and how the files rotate.
namespace activity {

enum class Direction { Sent, Received, Event };

struct Entry {
    qint64 msecs = 0; // since the epoch
    Direction direction = Direction::Event;
    QString user;
    QString text;
    bool operator==(const Entry&) const = default;
};

// "sent", "recv", "event": the column a reader filters on.
QLatin1String DirectionWord(Direction direction);
std::optional<Direction> DirectionFromWord(QStringView word);

// Bytes as they went over the wire: printable ASCII as it is, anything else
// (a line end, a control byte, eight-bit text) as "hex: 01 A0 FF" for the
// whole block, so that one line of the log is always one line of the file.
QString WireText(std::string_view bytes);

// "2026-12-15 19:20:01.123+01:00<TAB>sent<TAB>admin<TAB>3,12,Y": local time
// with its offset from UTC, so that lines read the same in another time zone
// or across a change of clock. Lines without the offset (older logs) are read
// as local time. Tabs and line ends inside the user or text become blanks.
QString FormatLine(const Entry& entry);
std::optional<Entry> ParseLine(QStringView line);

// FormatLine for a stream of entries: the date and time up to the second are
// turned into text once per second, not once per line (the writer's cost
// under a flooding matrix is mostly that conversion).
class LineFormatter {
public:
    QString Format(const Entry& entry);

private:
    qint64 m_nSecond = -1;
    QString m_strPrefix; // "yyyy-MM-dd HH:mm:ss." of m_nSecond
    QString m_strOffset; // "+01:00" of m_nSecond
};

// The time column's format before its offset, for the export's range fields too.
inline constexpr QLatin1String kTimeFormat{"yyyy-MM-dd HH:mm:ss.zzz"};
// "+01:00", "-05:30", "+00:00": an offset from UTC in seconds as the time column ends.
QString OffsetText(int offsetSeconds);

// What the log page shows: entries whose text or user holds `text` (any
// letter case), of one direction and one user when those are set.
struct Filter {
    QString text;
    std::optional<Direction> direction;
    QString user; // empty: every user
    bool Accepts(const Entry& entry) const;
};

// A bound of the export's time range as typed: "yyyy-MM-dd", optionally
// followed by "HH:mm", ":ss" and ".zzz". An empty text is no bound (nullopt
// in `msecs`); anything else unreadable is an error (false). `upper` makes a
// bound cover the whole of its last unit ("2026-12-15" as an end is the
// day's last millisecond).
bool ParseTimeBound(const QString& text, bool upper, std::optional<qint64>& msecs);

// Size cap of one file and the number of files kept, the current one included.
struct Limits {
    qint64 maxBytes = 1048576;
    int files = 5;
    bool operator==(const Limits&) const = default;
};
inline constexpr qint64 kMinBytes = 4096;
inline constexpr qint64 kMaxBytes = qint64(1) << 30;
inline constexpr int kMaxFiles = 50;
// From the texts of "MaxBytes" and "Files": missing or unreadable values take
// the default, values out of range the nearest bound.
Limits LimitsFromTexts(const QString& maxBytes, const QString& files);

// "activity.log" is the current file, "activity.log.1" the newest older one.
QString RotatedName(const QString& path, int index);
// The files that may exist, oldest first, for an export that reads them all.
QStringList FilesOldestFirst(const QString& path, const Limits& limits);

} // namespace activity
