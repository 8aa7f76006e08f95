#pragma once

#include <QString>

// The link settings as the operator types them, checked before they are
// stored: a value the link would read as something else (port "51x71" as 51,
// address "999.1.1.1" as nothing) is refused. No widget code here.
namespace linkfields {

// The TCP port of `text` (surrounding blanks allowed): 1 to 65535 written as
// decimal digits only; 0 for anything else.
unsigned short PortNumber(const QString& text);

// Dotted IPv4 as the link parses it: four decimal parts of 0 to 255, no
// leading zeros, nothing around them but blanks.
bool IsIpv4Address(const QString& text);

} // namespace linkfields
