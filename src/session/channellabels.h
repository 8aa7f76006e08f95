#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "labelcsv.h"
#include "labelstore.h"

// The one copy of the channel labels a run shows. Every view (keyboard keys,
// tallies, the routing list, grid and filter, the keypad's questions) reads
// it and follows its announcements, so a label saved anywhere shows
// everywhere at once and label_name.ini is written once per save. Qt Core
// only: no view is known here.
class CChannelLabels : public QObject {
    Q_OBJECT
public:
    // Channels 1 to `channels` of both sides, read from the file now.
    explicit CChannelLabels(int channels, QObject* parent = nullptr);

    int Channels() const { return m_nChannels; }
    const labelstore::Labels& Labels() const { return m_labels; }
    const QString& Of(labels::Side side, int channel) const { return m_labels.Of(side, channel); }

    // One label, as the keyboard window saves it. False when the file could
    // not be written: nothing changes then, so what is shown is what a
    // restart finds.
    bool Save(labels::Side side, int channel, const QString& label);
    // An accepted CSV file, in one atomic save; `source` names it in the log.
    bool Import(const std::vector<labels::Entry>& entries, const QString& source);

signals:
    // The labels changed; views read them again.
    void changed();
    void labelSaved(labels::Side side, int channel, const QString& before, const QString& label);
    void labelsImported(const QString& source, int changedCount);

private:
    int m_nChannels;
    labelstore::Labels m_labels;
};
