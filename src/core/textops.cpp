/*
 * Searches, replaces and splits byte text. The replacing and erasing functions return new strings,
 * but SplitCompressed returns views into its argument, so that text must outlive the parts.
 */
#include "textops.h"

namespace protocol {

bool Contains(std::string_view text, std::string_view fragment) {
    return text.find(fragment) != std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    // An empty `from` would match at every position without moving `pos` on, so it skips the loop
    // and the text is copied unchanged.
    for (size_t hit; !from.empty() && (hit = text.find(from, pos)) != std::string_view::npos;) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string EraseFirst(std::string_view text, std::string_view what) {
    std::string out(text);
    if (const size_t hit = out.find(what); !what.empty() && hit != std::string::npos)
        out.erase(hit, what.size());
    return out;
}

std::vector<std::string_view> SplitCompressed(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t pos = 0;
    for (;;) {
        const size_t hit = text.find(sep, pos);
        if (hit == std::string_view::npos) {
            parts.push_back(text.substr(pos));
            return parts;
        }
        parts.push_back(text.substr(pos, hit - pos));
        // Jumps over the whole run of separators: "3||12" gives "3" and "12", while "3|" gives "3"
        // and an empty part.
        pos = text.find_first_not_of(sep, hit);
        if (pos == std::string_view::npos) {
            parts.emplace_back();
            return parts;
        }
    }
}

} // namespace protocol
