#pragma once

#include <QString>
#include <optional>

#include "routingmodel.h"

// How the last known routing and the scene memory are kept between runs, in a
// file of their own beside the INI files. The values are plain text so that
// the file reads in any INI editor. No widget code here.
namespace routing::state {

inline constexpr QLatin1String kRoutesSection{"Routes"};
inline constexpr QLatin1String kScenesSection{"Scenes"};

// The matrix a routing belongs to: the link it is reached by and its size,
// "NET 10.0.0.5:5000 144" or "COM COM3 16". `linkStyle` is "NET" for TCP;
// anything else is the serial port, as the link itself reads it.
QString MatrixKey(const QString& linkStyle, const QString& comPort, const QString& ip, const QString& port,
                  int size);
// The sections of one matrix ("Routes NET 10.0.0.5:5000 144"); an empty key
// gives the plain sections of a file written before matrices were told apart.
QString RoutesSection(const QString& matrixKey);
QString ScenesSection(const QString& matrixKey);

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
