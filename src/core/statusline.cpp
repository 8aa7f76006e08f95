/*
 * Recognises routing status lines, reads the input number from them and takes the tag out of
 * presence answers.
 */
#include "statusline.h"

#include "leadingint.h"
#include "textops.h"

namespace protocol {

bool IsStatusLine(std::string_view line) { return Contains(line, "AV:") && Contains(line, "->"); }

StatusLine ParseStatusLine(std::string_view line) {
    StatusLine status;
    // "AV: 3->12" becomes "3|12".
    status.transformed = ReplaceAll(EraseAll(EraseAll(line, "AV:"), " "), "->", "|");
    const auto parts = SplitCompressed(status.transformed, '|');
    status.wellFormed = parts.size() == 2;
    // SplitCompressed returns at least one part, so front() exists even for an empty line.
    status.input = text::ReadLeadingInt(parts.front());
    return status;
}

bool TakePresence(std::string& line, std::string_view tag, std::string& presence) {
    if (!Contains(line, tag))
        return false;
    line = EraseFirst(line, tag);
    presence = line;
    return true;
}

} // namespace protocol
