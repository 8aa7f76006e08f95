#pragma once

#include <string>
#include <string_view>

// Routing status lines ("AV: 3->12") and card presence answers.
namespace protocol {

bool IsStatusLine(std::string_view line);

struct StatusLine {
    std::string transformed;  // "AV:" and spaces removed, "->" made "|"
    bool wellFormed;          // exactly two parts around the separators
    int input;                // leading number of the first part
};
StatusLine ParseStatusLine(std::string_view line);

// The presence text of answer `tag` ("QI:" or "QO:") in `line`: the line with
// its first tag removed (the line keeps that change); false when the line
// does not carry the tag.
bool TakePresence(std::string& line, std::string_view tag, std::string& presence);

} // namespace protocol
