#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Channel labels as CSV for the administrator: UTF-8, a header row, the
// columns channel, side (input/output) and label. No widget code here.
namespace labels {

enum class Side { Input, Output };

struct Entry {
    Side side = Side::Input;
    int channel = 0;
    QString label; // empty: the channel has no label
    bool operator==(const Entry&) const = default;
};

QLatin1String SideName(Side side);

struct CsvRead {
    std::vector<Entry> entries; // in file order
    QStringList errors;         // one per refused row; any error refuses the whole file
    bool Accepted() const { return errors.isEmpty(); }
};

// Reads a whole file for a matrix of `matrixSize` channels per side. A row is
// refused for a side other than input/output, a channel outside 1 to
// matrixSize, a label longer than kMaxChars characters or holding control characters, a
// channel and side given twice, or a count of fields other than three.
// Fields may be quoted as CSV quotes them; blank lines are skipped.
CsvRead ParseCsv(const QByteArray& bytes, int matrixSize);

// The header row, then one row per entry, CR LF line ends, quoted where
// needed, each label as Neutralised gives it.
QByteArray WriteCsv(const std::vector<Entry>& entries);

// A label as a CSV cell: one beginning with =, +, - or @ (a formula to a
// spreadsheet) gets a leading apostrophe. Unneutralised undoes it, and
// ParseCsv reads every label through it.
QString Neutralised(const QString& label);
QString Unneutralised(const QString& cell);

struct Difference {
    Entry entry;    // the imported label
    QString before; // the label it replaces
};
// The imported entries whose label differs from the current one.
std::vector<Difference> Differences(const std::vector<Entry>& current, const std::vector<Entry>& imported);

} // namespace labels
