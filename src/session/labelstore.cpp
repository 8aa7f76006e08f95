/*
 * Moves channel labels between the label file, lists indexed by channel number, and CSV. Reading
 * and writing build their keys through the same helper, so a label is found again under the key it
 * was saved with. Export and import both start from a fresh read of the file; only Write() changes
 * it.
 */
#include "labelstore.h"

#include <QSaveFile>

#include "cinibatch.h"
#include "labelfile.h"

namespace labelstore {

namespace {
QString ButtonName(labels::Side side, int channel) {
    return labels::SideName(side) + QString::number(channel);
}
} // namespace

const QString& Labels::Of(labels::Side side, int channel) const {
    // Static, so the reference returned for a channel out of range outlives the call.
    static const QString kNone;
    const QStringList& list = side == labels::Side::Input ? inputs : outputs;
    return channel >= 1 && channel < list.size() ? list[channel] : kNone;
}

Labels Read(int size) {
    const CIniBatch file{QString(keypad::kLabelFile)};
    Labels labels;
    // Fills index 0 so that channel k lands at index k: a size of 16 gives lists of 17, and Of()
    // accepts 1 to 16.
    labels.inputs << QString();
    labels.outputs << QString();
    for (int k = 1; k <= size; ++k) {
        labels.inputs << file.ReadString(keypad::kLabelSection, keypad::LabelKey(ButtonName(labels::Side::Input, k)));
        labels.outputs << file.ReadString(keypad::kLabelSection,
                                          keypad::LabelKey(ButtonName(labels::Side::Output, k)));
    }
    return labels;
}

std::vector<labels::Entry> Entries(const Labels& labels) {
    std::vector<labels::Entry> entries;
    for (labels::Side side : {labels::Side::Input, labels::Side::Output}) {
        const QStringList& list = side == labels::Side::Input ? labels.inputs : labels.outputs;
        for (int k = 1; k < list.size(); ++k)
            entries.push_back({side, k, list[k]});
    }
    return entries;
}

bool Write(const std::vector<labels::Entry>& entries) {
    CIniBatch file{QString(keypad::kLabelFile)};
    // A null string makes WriteString() delete the key, where an empty non-null one would store a
    // blank value. A failure returns before Save(), so the file stays untouched.
    for (const labels::Entry& entry : entries)
        if (!file.WriteString(keypad::kLabelSection, keypad::LabelKey(ButtonName(entry.side, entry.channel)),
                              entry.label.isEmpty() ? QString() : entry.label))
            return false;
    return file.Save();
}

bool Export(const QString& path, int size) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray csv = labels::WriteCsv(Entries(Read(size)));
    return file.write(csv) == csv.size() && file.commit();
}

Import Prepare(const QByteArray& csv, int size) {
    Import import;
    import.read = labels::ParseCsv(csv, size);
    // For a refused file the changes stay empty, so an empty list alone does not mean the labels
    // agree.
    if (import.read.Accepted())
        import.changes = labels::Differences(Entries(Read(size)), import.read.entries);
    return import;
}

} // namespace labelstore
