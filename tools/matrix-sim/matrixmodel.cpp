/*
 * Parses text commands for a simulated matrix switch and answers each with reply text, updating
 * the routing on the way. Execute recognises a command by its exact text, prefix or suffix and
 * hands the remainder to Switch, Scene or DeviceCommand. Small helpers cut the text into views and
 * turn unparsable fields into -1, so the range checks on channels and scenes reject malformed and
 * out-of-range input alike. Those checks run before any state changes, so a command answered with
 * kError leaves routes, undo step and scenes as they were.
 */
#include "matrixmodel.h"

#include <charconv>

namespace {

constexpr int kSlots = 36;  // four channels per card, 144 channels per side

// A decimal field made of digits only (leading zeros allowed); -1 otherwise.
int Number(std::string_view text) {
    // At most six digits keep the value well inside int; an empty field, as in "1,,Y", is rejected
    // here too.
    if (text.empty() || text.size() > 6)
        return -1;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be consumed: "12a" parses as 12 but stops early and yields -1.
    if (ec != std::errc() || end != text.data() + text.size())
        return -1;
    return value;
}

// Splits at every comma and keeps empty pieces, so even empty text gives one field. The views
// point into the caller's buffer and must not outlive it.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

bool StripPrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix)
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool StripSuffix(std::string_view& text, std::string_view suffix) {
    // The size test has to come first: for a shorter text the subtraction would wrap around and
    // substr would throw.
    if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix)
        return false;
    text.remove_suffix(suffix.size());
    return true;
}

// Slot s covers channels 4s-3 to 4s and counts as present when its first channel exists. With size
// 10, slots 1 to 3 begin at channels 1, 5 and 9 and get 'Y'; slots 4 to 36 get 'N'.
std::string PresenceFor(int size) {
    std::string text;
    for (int slot = 1; slot <= kSlots; ++slot)
        text += (slot - 1) * 4 < size ? 'Y' : 'N';
    return text;
}

} // namespace

// The table has size + 1 entries so that channel numbers index it directly; entry 0 is unused.
// Each output starts on the input of the same number, and the undo step starts as the same table,
// so an early Undo changes nothing.
CMatrixModel::CMatrixModel(int size)
    : m_nSize(size), m_vecRoute(size + 1), m_strInputsPresent(PresenceFor(size)),
      m_strOutputsPresent(PresenceFor(size)) {
    for (int out = 1; out <= size; ++out)
        m_vecRoute[out] = out;
    m_vecUndo = m_vecRoute;
}

bool CMatrixModel::SetCardAbsent(bool output, int card) {
    std::string& presence = output ? m_strOutputsPresent : m_strInputsPresent;
    if (card < 1 || card > kSlots)
        return false;
    // SetInputsPresent and SetOutputsPresent can install a shorter text, so it is padded with 'N'
    // before the slot is written.
    if (presence.size() < size_t(card))
        presence.resize(size_t(card), 'N');
    presence[size_t(card) - 1] = 'N';
    return true;
}

int CMatrixModel::RouteOf(int out) const { return ValidChannel(out) ? m_vecRoute[out] : 0; }

void CMatrixModel::Remember() { m_vecUndo = m_vecRoute; }

std::string CMatrixModel::RouteLine(int in, int out) const {
    return "AV: " + std::to_string(in) + "->" + std::to_string(out) + "\r\n";
}

std::string CMatrixModel::Route(int in, int out) {
    if (!ValidChannel(in) || !ValidChannel(out))
        return kError;
    // Taken only after validation, so a rejected request does not use up the single undo step.
    Remember();
    m_vecRoute[out] = in;
    return RouteLine(in, out);
}

// Judges the reply, not the command, so errors, "F3 Is Empty." and query answers do not count. The
// prefixes must stay in step with the texts built by Execute, Switch, Scene and RouteLine.
bool CMatrixModel::IsChangeReport(std::string_view reply) {
    for (std::string_view start : {"AV:", "All Through.", "Undo OK.", "Save To F", "Recall From F", "Clear F"})
        if (reply.substr(0, start.size()) == start)
            return true;
    return false;
}

std::string CMatrixModel::Execute(std::string_view command) {
    std::string_view body = command;
    if (body == "All;") {
        Remember();
        for (int out = 1; out <= m_nSize; ++out)
            m_vecRoute[out] = out;
        return "All Through.\r\n";
    }
    if (body == "Undo.") {
        // Swapping instead of copying makes a second Undo bring back what the first one took away.
        std::swap(m_vecRoute, m_vecUndo);
        return "Undo OK.\r\n";
    }
    if (body == "QI.")
        return "QI:" + m_strInputsPresent + "\r\n";
    if (body == "QO.")
        return "QO:" + m_strOutputsPresent + "\r\n";
    if (StripSuffix(body, ",Y"))
        return Switch(body);
    if (StripSuffix(body, ",S"))
        return Scene(Number(body), 'S');
    if (StripSuffix(body, ",R"))
        return Scene(Number(body), 'R');
    if (StripPrefix(body, "Clear") && StripSuffix(body, "."))
        return Scene(Number(body), 'C');
    // "EDIDM5B12." leaves "5B12", read as output 5 and input 12. Without a 'B' the input becomes
    // -1 and the command fails. Only a reply is produced; the routing stays as it is.
    if (StripPrefix(body, "EDIDM") && StripSuffix(body, ".")) {
        size_t b = body.find('B');
        int out = Number(body.substr(0, b));
        int in = b == std::string_view::npos ? -1 : Number(body.substr(b + 1));
        if (!ValidChannel(out) || !ValidChannel(in))
            return kError;
        return "EDID Output " + std::to_string(out) + " To Input " + std::to_string(in) + " OK\r\n";
    }
    // The prefix tests may already have shortened body, so the untouched command is passed on.
    return DeviceCommand(command);
}

// Takes the command without its ",Y" in three forms: "7" sends input 7 to all outputs, "3,5~8"
// sends input 3 to outputs 5 through 8, and "1,2,3,4" means 1->2 and 3->4.
std::string CMatrixModel::Switch(std::string_view body) {
    std::vector<std::string_view> fields = Fields(body);
    std::vector<std::pair<int, int>> pairs;
    if (fields.size() == 1) {
        int in = Number(fields[0]);
        if (!ValidChannel(in))
            return kError;
        Remember();
        for (int out = 1; out <= m_nSize; ++out)
            m_vecRoute[out] = in;
        return "AV: " + std::to_string(in) + "->All\r\n";
    }
    if (fields.size() == 2) {
        int in = Number(fields[0]);
        std::string_view outs = fields[1];
        size_t tilde = outs.find('~');
        int first = Number(outs.substr(0, tilde));
        int last = tilde == std::string_view::npos ? first : Number(outs.substr(tilde + 1));
        if (!ValidChannel(in) || !ValidChannel(first) || !ValidChannel(last) || last < first)
            return kError;
        for (int out = first; out <= last; ++out)
            pairs.emplace_back(in, out);
    } else if (fields.size() % 2 == 0) {
        for (size_t i = 0; i < fields.size(); i += 2) {
            int in = Number(fields[i]);
            int out = Number(fields[i + 1]);
            if (!ValidChannel(in) || !ValidChannel(out))
                return kError;
            pairs.emplace_back(in, out);
        }
    } else {
        return kError;
    }
    // The pairs were collected first so that one bad pair late in the list rejects the command
    // before any route moves. They apply in order, so an output named twice keeps its last input.
    Remember();
    std::string reply;
    for (auto [in, out] : pairs) {
        m_vecRoute[out] = in;
        reply += RouteLine(in, out);
    }
    return reply;
}

std::string CMatrixModel::Scene(int number, char action) {
    if (number < 1 || number > kSceneCount)
        return kError;
    std::string slot = "F" + std::to_string(number);
    switch (action) {
    case 'S':
        m_vecScenes[number] = m_vecRoute;
        return "Save To " + slot + "\r\n";
    case 'R':
        // Returns before Remember, so recalling an empty slot keeps the undo step.
        if (!m_vecScenes[number])
            return slot + " Is Empty.\r\n";
        Remember();
        m_vecRoute = *m_vecScenes[number];
        return "Recall From " + slot + "\r\n";
    default:
        m_vecScenes[number].reset();
        return "Clear " + slot + "\r\n";
    }
}

// "T,x,0813%;", "I,x,0712%;" and "AUDIO,x,1;": channel x, a code, acknowledged by name.
std::string CMatrixModel::DeviceCommand(std::string_view command) {
    std::string_view body = command;
    if (!StripSuffix(body, ";"))
        return kError;
    std::vector<std::string_view> fields = Fields(body);
    if (fields.size() != 3 || !ValidChannel(Number(fields[1])))
        return kError;
    // The channel is echoed as typed: "T,007,0813%;" answers "Output 007 Set 0813 OK".
    std::string channel(fields[1]);
    std::string_view code = fields[2];
    if (fields[0] == "AUDIO" && (code == "0" || code == "1"))
        return "Audio " + channel + (code == "1" ? " On" : " Off") + "\r\n";
    bool output = fields[0] == "T";
    if ((output || fields[0] == "I") && code.size() == 5 && code.back() == '%' &&
        Number(code.substr(0, 4)) >= 0)
        return std::string(output ? "Output " : "Input ") + channel + " Set " +
               std::string(code.substr(0, 4)) + " OK\r\n";
    return kError;
}
