#pragma once

#include <QString>

#include "channellabel.h"
#include "settingsfiles.h"

// The channel labels in label_name.ini, shared by every user and matrix size:
// section "Device", keys "inputname<k>" and "outputname<k>". No widget code here.
namespace keypad {

inline constexpr QLatin1String kLabelFile = settingsfiles::kLabels;
inline constexpr QLatin1String kLabelSection{"Device"};
inline constexpr int kLabelMaxChars = labels::kMaxChars;

// The label key of a channel button: "input12" gives "inputname12",
// "output3" gives "outputname3"; any other name gives an empty key.
QString LabelKey(const QString& buttonName);
inline bool IsStorableLabel(const QString& label) { return labels::IsStorable(label); }

} // namespace keypad
