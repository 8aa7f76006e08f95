#pragma once

#include <QString>
#include <optional>

#include "routingmodel.h"

// How the last known routing and the scene memory are kept between runs, in a
// file of their own beside the INI files. The values are plain text so that
// the file reads in any INI editor. No widget code here.
namespace routing::state {

inline constexpr QLatin1String kFile{"./routing_state.ini"};
inline constexpr QLatin1String kRoutesSection{"Routes"};
inline constexpr QLatin1String kScenesSection{"Scenes"};

// Keys "out<k>" and "F<n>", k and n in decimal.
QString OutputKey(int out);
QString SceneKey(int scene);

// "input,changed ms,cause,user": the user last, since it may hold commas.
QString EncodeOutput(const OutputState& state);
std::optional<OutputState> DecodeOutput(const QString& value);

// The input per output from 1 on, comma separated, 0 for unknown.
QString EncodeScene(const SceneRouting& routing);
std::optional<SceneRouting> DecodeScene(const QString& value);

} // namespace routing::state
