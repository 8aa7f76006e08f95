/*
 * Keeps the run's labels in step with the label file: the file is written first, and memory and
 * signals follow only on success.
 */
#include "channellabels.h"

#include <algorithm>

CChannelLabels::CChannelLabels(int channels, QObject* parent)
    : QObject(parent), m_nChannels(std::max(channels, 0)), m_labels(labelstore::Read(m_nChannels)) {}

bool CChannelLabels::Save(labels::Side side, int channel, const QString& label) {
    if (channel < 1 || channel > m_nChannels)
        return false;
    // Copied, because the entry is overwritten before the signal reports it.
    const QString before = Of(side, channel);
    if (!labelstore::Write({{side, channel, label}}))
        return false;
    QStringList& list = side == labels::Side::Input ? m_labels.inputs : m_labels.outputs;
    list[channel] = label;
    emit changed();
    emit labelSaved(side, channel, before, label);
    return true;
}

bool CChannelLabels::Import(const std::vector<labels::Entry>& entries, const QString& source) {
    // Counted first, since reading the file again replaces the old texts.
    const int count = int(labels::Differences(labelstore::Entries(m_labels), entries).size());
    if (!labelstore::Write(entries))
        return false;
    // What the file holds now, channels beyond this run's included.
    m_labels = labelstore::Read(m_nChannels);
    emit changed();
    emit labelsImported(source, count);
    return true;
}
