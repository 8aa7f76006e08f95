#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "videohubrequest.h"

// The blocks this console sends to Videohub clients. Lines end in LF alone
// and every block in an empty line: the clients split on LF and end a block
// on an empty line, so CR LF would break them. Protocol numbers are
// channel − 1. Nothing of the network here.
namespace videohub {

inline constexpr char kVersion[] = "2.8";

// What the console knows, channels from 1: index 0 of each list is channel 1.
struct Snapshot {
    bool present = false; // the link reaches the matrix
    QString modelName;
    QString friendlyName;
    QString uniqueId;
    int channels = 0;                  // inputs and outputs alike
    std::vector<QString> inputLabels;  // empty: "Input k"
    std::vector<QString> outputLabels; // empty: "Output k"
    std::vector<bool> locked;          // a protected output
    std::vector<int> routing;          // the input of each output; 0: never reported
};

QByteArray Ack();
QByteArray Nak();
QByteArray PreambleBlock();
QByteArray DeviceBlock(const Snapshot& state);
// Both label blocks take the whole list; an empty label reads "Input k" or "Output k".
QByteArray LabelsBlock(Block which, const Snapshot& state);
// The lock of each output in `outputs` (channels), or every output when empty.
QByteArray LocksBlock(const Snapshot& state, const std::vector<int>& outputs = {});
// The routing of each output in `outputs` (channels) that has been reported,
// or of every reported output when empty; empty when none is known.
QByteArray RoutingBlock(const Snapshot& state, const std::vector<int>& outputs = {});
QByteArray ConfigurationBlock();
// Any known block in full, as a client's empty header asks for it.
QByteArray FullBlock(Block which, const Snapshot& state);
// Device, labels, locks, routing and configuration: what a client is sent
// again when the link comes back.
QByteArray StateBlocks(const Snapshot& state);
// What a client is sent on connecting: the preamble, the state blocks and "END PRELUDE:".
QByteArray Prelude(const Snapshot& state);

} // namespace videohub
