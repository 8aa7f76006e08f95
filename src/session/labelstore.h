#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "labelcsv.h"

// The channel labels of label_name.ini for the routing page, the tallies and
// the CSV import and export.
namespace labelstore {

struct Labels {
    QStringList inputs;  // index k for channel k; index 0 unused
    QStringList outputs;
    const QString& Of(labels::Side side, int channel) const;
};

// Channels 1 to `size` of both sides, in one read of the file.
Labels Read(int size);
// Every channel of both sides, inputs first, for an export.
std::vector<labels::Entry> Entries(const Labels& labels);
// Writes the entries in one atomic save; an empty label removes the key.
// False when the file could not be written (it is then left as it was).
bool Write(const std::vector<labels::Entry>& entries);

// Writes every label of a matrix of `size` channels as CSV to `path`, atomically.
bool Export(const QString& path, int size);

struct Import {
    labels::CsvRead read;                       // the rows, or the messages of the bad ones
    std::vector<labels::Difference> changes;    // what the accepted file would change
};
// Reads a CSV file's bytes against the labels of a matrix of `size` channels.
// Nothing is written here: the caller shows the changes and writes on consent.
Import Prepare(const QByteArray& csv, int size);

} // namespace labelstore
