/*
 * Translates in both directions between the matrix's text and Report values: ParseReport reads a
 * received line, and ExpectedReports predicts the replies to a command. Both give the same form,
 * so a prediction can be compared with a real report field by field. Nothing is kept between
 * calls. A number that fails its check becomes 0, and the callers turn that into Kind::None or an
 * empty list, so a text is taken whole or not at all.
 */
#include "routingreport.h"

#include <algorithm>

#include "statusline.h"
#include "switchcommand.h"
#include "textops.h"

namespace routing {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// Digits only, at most `limit`; 0 for anything else (no channel or scene is 0).
int Number(std::string_view text, int limit) {
    // Four digits at most keep the sum below from overflowing. Leading zeros are accepted: "0012"
    // is 12, while "145" against a limit of 144 gives 0.
    if (text.empty() || text.size() > 4)
        return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value <= limit ? value : 0;
}

// Cuts `text` only when the prefix matches; otherwise the caller's view is unchanged.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// "Save To F5" and the like: the scene number after `prefix`, a final "." allowed.
int SceneAfter(std::string_view line, std::string_view prefix) {
    if (!TakePrefix(line, prefix))
        return 0;
    if (line.ends_with('.'))
        line.remove_suffix(1);
    return Number(line, protocol::kMaxScene);
}

Report ParseRouteLine(std::string_view line, const protocol::StatusLine& status) {
    // Read the way the reply parser reads it, so the two never disagree on
    // which input a line names; then stricter, since the routing shown rests on it.
    if (!Trim(line).starts_with("AV:"))
        return {};
    // The reads of parts[0] and parts[1] below rely on this check.
    if (!status.wellFormed)
        return {};
    const auto parts = protocol::SplitCompressed(status.transformed, '|');
    Report report;
    report.input = Number(parts[0], kMaxChannels);
    if (report.input == 0)
        return {};
    if (parts[1] == "All") {
        report.kind = Report::Kind::RouteAll;
        return report;
    }
    std::string_view outs = parts[1];
    for (;;) {
        const size_t comma = outs.find(',');
        const int out = Number(outs.substr(0, comma), kMaxChannels);
        // One bad output rejects the whole line: "1,,2" has an empty middle part, which reads as
        // 0.
        if (out == 0)
            return {};
        report.outputs.push_back(out);
        if (comma == std::string_view::npos)
            break;
        outs.remove_prefix(comma + 1);
    }
    report.kind = Report::Kind::Route;
    return report;
}

// Keeps empty fields and returns at least one: "3," gives "3" and an empty field, which Number
// then refuses.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t comma = text.find(',');
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            return fields;
        text.remove_prefix(comma + 1);
    }
}

// Scene 0 means the number could not be read, and the report stays Kind::None.
Report Scene(Report::Kind kind, int scene) {
    Report report;
    if (scene != 0) {
        report.kind = kind;
        report.scene = scene;
    }
    return report;
}

// Drops an unreadable report, so that no expectation of Kind::None is handed out.
std::vector<Report> Expected(Report report) {
    if (report.kind == Report::Kind::None)
        return {};
    return {std::move(report)};
}

std::vector<Report> ExpectedSwitch(std::string_view body) {
    const auto fields = Fields(body);
    // A single field is an input for all outputs, the "3" left of "3,Y".
    if (fields.size() == 1) {
        Report all;
        all.input = Number(fields[0], kMaxChannels);
        all.kind = all.input ? Report::Kind::RouteAll : Report::Kind::None;
        return Expected(all);
    }
    if (fields.size() % 2 != 0)
        return {};
    std::vector<Report> reports;
    // Collects outputs under their input: "3,1,3,4" becomes one report of input 3 with outputs 1
    // and 4.
    auto add = [&reports](int in, int out) {
        auto same = std::find_if(reports.begin(), reports.end(), [in](const Report& r) { return r.input == in; });
        if (same == reports.end()) {
            reports.push_back({Report::Kind::Route, in, {}, 0});
            // The iterator is taken anew because push_back may have moved the elements.
            same = reports.end() - 1;
        }
        same->outputs.push_back(out);
    };
    for (size_t i = 0; i < fields.size(); i += 2) {
        const int in = Number(fields[i], kMaxChannels);
        const std::string_view outs = fields[i + 1];
        // A range is read only when the command is a single pair. In a longer list "5~8" goes to
        // Number whole, fails there and rejects the command.
        const size_t tilde = fields.size() == 2 ? outs.find('~') : std::string_view::npos;
        const int first = Number(outs.substr(0, tilde), kMaxChannels);
        const int last = tilde == std::string_view::npos ? first : Number(outs.substr(tilde + 1), kMaxChannels);
        // `last < first` also catches an unreadable end, which is 0. "3,5~8" passes and adds
        // outputs 5, 6, 7 and 8; "3,8~5" gives nothing.
        if (in == 0 || first == 0 || last < first)
            return {};
        for (int out = first; out <= last; ++out)
            add(in, out);
    }
    return reports;
}

} // namespace

// `status` must have been read from this same `line`, as both are examined.
Report ParseReport(std::string_view line, const protocol::StatusLine& status) {
    return ParseRouteLine(line, status);
}

Report ParseReport(std::string_view line) {
    if (protocol::IsStatusLine(line))
        return ParseRouteLine(line, protocol::ParseStatusLine(line));
    line = Trim(line);
    if (line.starts_with("All Through"))
        return {Report::Kind::AllThrough, 0, {}, 0};
    if (line.starts_with("Undo OK"))
        return {Report::Kind::Undone, 0, {}, 0};
    // Matches without the "F", so a line such as "Save To 5" ends here as Kind::None.
    if (line.starts_with("Save To"))
        return Scene(Report::Kind::SceneSaved, SceneAfter(line, "Save To F"));
    if (line.starts_with("Recall From"))
        return Scene(Report::Kind::SceneRecalled, SceneAfter(line, "Recall From F"));
    if (line.starts_with("Clear F"))
        return Scene(Report::Kind::SceneCleared, SceneAfter(line, "Clear F"));
    return {};
}

std::vector<Report> ExpectedReports(std::string_view command) {
    std::string_view body = command;
    if (body == "All;")
        return {{Report::Kind::AllThrough, 0, {}, 0}};
    if (body == "Undo.")
        return {{Report::Kind::Undone, 0, {}, 0}};
    // The suffix is cut off first, so "3,12,Y" reaches ExpectedSwitch as "3,12".
    if (body.ends_with(",Y")) {
        body.remove_suffix(2);
        return ExpectedSwitch(body);
    }
    if (body.ends_with(",S") || body.ends_with(",R")) {
        // Read before the suffix, and this letter with it, is removed.
        const bool save = body.back() == 'S';
        body.remove_suffix(2);
        return Expected(Scene(save ? Report::Kind::SceneSaved : Report::Kind::SceneRecalled,
                              Number(body, protocol::kMaxScene)));
    }
    // The command has no "F" before its number, unlike the reply: "Clear5." is answered by "Clear
    // F5".
    if (TakePrefix(body, "Clear") && body.ends_with('.')) {
        body.remove_suffix(1);
        return Expected(Scene(Report::Kind::SceneCleared, Number(body, protocol::kMaxScene)));
    }
    return {};
}

} // namespace routing
