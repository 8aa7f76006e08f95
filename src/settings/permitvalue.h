#pragma once

#include <QString>

#include "matrixsizes.h"
#include "settingsfiles.h"

// A user's permission value for one side: one character per channel, channel 1
// first. "0" withholds the channel; any other character, or a position past the
// end of the value, allows it (an account without an entry may use everything).
namespace permit {

inline constexpr QChar kWithheld = QLatin1Char('0');
inline constexpr QChar kAllowed = QLatin1Char('1');
inline constexpr QLatin1String kSection{"Per"};
inline constexpr QLatin1String kInFile = settingsfiles::kPermitIn;
inline constexpr QLatin1String kOutFile = settingsfiles::kPermitOut;
// Channels per side of the largest matrix: the length of a new account's value.
inline constexpr int kMaxChannels = matrix::kLargestSize;

// What a new ordinary account starts with: every channel withheld.
inline QString NewAccountValue() { return QString(kMaxChannels, kWithheld); }

// One user's value as read from one permission file. A missing file, or a
// readable one without the user's entry, gives an empty value that allows
// everything (installations that never set permissions rely on it). A file
// that exists but cannot be read as a permission file (not a regular file,
// not text, too large, or without section "Per", as an empty or garbled file
// is) is not `bReadable`: the caller withholds every channel instead.
struct Reading {
    QString strValue;
    bool bReadable = true;
};
Reading ReadValue(const QString& file, const QString& user);

inline bool Allows(const QString& value, int channel) {
    return channel < 1 || channel > value.size() || value.at(channel - 1) != kWithheld;
}

// Sets the character of `channel` (1-based), lengthening a shorter value with
// allowed positions first; characters past `channel` are kept.
inline void Set(QString& value, int channel, bool allowed) {
    if (channel < 1)
        return;
    if (value.size() < channel)
        value.append(QString(channel - value.size(), kAllowed));
    value[channel - 1] = allowed ? kAllowed : kWithheld;
}

} // namespace permit
