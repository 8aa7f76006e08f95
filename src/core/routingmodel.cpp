/*
 * Turns the matrix's report lines into a state per output and a memory of scenes. Each line goes
 * through ApplyLine to Apply, which asks TakeSender whether a command noted by NoteSent explains
 * it, writes the outputs with Set or SetAssumed, and records the last change so that a later undo
 * can be worked out. NoteSent therefore has to run before the reply to its command is applied. The
 * per-output vectors are indexed by channel number, with slot 0 unused.
 */
#include "routingmodel.h"

#include <algorithm>

namespace routing {

// The clamp comes first because the vectors are sized from m_nSize: a size of -5 becomes 0 and
// leaves just the unused slot, where a negative number cast to size_t would ask for a huge vector.
RoutingModel::RoutingModel(int size)
    : m_nSize(std::clamp(size, 0, kMaxChannels)), m_vecOutputs(size_t(m_nSize) + 1),
      m_vecBeforeChange(size_t(m_nSize) + 1) {}

std::vector<int> RoutingModel::OutputsOf(int input) const {
    std::vector<int> outs;
    // 0 marks an unknown input, so asking for it gives nothing rather than every output not yet
    // known.
    if (input == 0)
        return outs;
    for (int out = 1; out <= m_nSize; ++out)
        if (m_vecOutputs[size_t(out)].input == input)
            outs.push_back(out);
    return outs;
}

std::vector<int> RoutingModel::AllOutputs() const {
    std::vector<int> outs(static_cast<size_t>(m_nSize));
    for (int out = 1; out <= m_nSize; ++out)
        outs[size_t(out) - 1] = out;
    return outs;
}

RoutingModel::Change RoutingModel::ApplyLine(std::string_view line, std::int64_t nowMs) {
    return Apply(ParseReport(line), nowMs);
}

// Stores one pending entry per expected report: "1,2,3,4,Y" leaves two, for inputs 1 and 3, each
// consumed by its own reply. A command with no expected report leaves none.
void RoutingModel::NoteSent(std::string_view command, const QString& user, std::int64_t nowMs) {
    for (Report& report : ExpectedReports(command))
        m_vecPending.push_back({std::move(report), user, nowMs + kAttributionMs});
}

std::optional<QString> RoutingModel::TakeSender(const Report& report, std::int64_t nowMs) {
    // Expired entries go first so that an old command cannot claim a new report; one exactly 5000
    // ms old still counts. The search then runs from the oldest entry, so equal commands are
    // answered in the order sent.
    std::erase_if(m_vecPending, [nowMs](const Pending& p) { return p.untilMs < nowMs; });
    for (auto it = m_vecPending.begin(); it != m_vecPending.end(); ++it) {
        Report& expected = it->expected;
        if (expected.kind != report.kind || expected.input != report.input || expected.scene != report.scene)
            continue;
        if (report.kind != Report::Kind::Route) {
            // Copied before the erase, which destroys the entry; the iterator is not used again
            // after it.
            QString user = it->user;
            m_vecPending.erase(it);
            return user;
        }
        // A command to several outputs may come back line by line: each line
        // takes its outputs from the command, which stays for the rest.
        const bool covered = std::all_of(report.outputs.begin(), report.outputs.end(), [&](int out) {
            return std::find(expected.outputs.begin(), expected.outputs.end(), out) != expected.outputs.end();
        });
        if (!covered)
            continue;
        // After a command to outputs 1, 2 and 3, a line for output 2 leaves 1 and 3 waiting under
        // the same user and the same deadline.
        std::erase_if(expected.outputs, [&](int out) {
            return std::find(report.outputs.begin(), report.outputs.end(), out) != report.outputs.end();
        });
        QString user = it->user;
        if (expected.outputs.empty())
            m_vecPending.erase(it);
        return user;
    }
    return std::nullopt;
}

void RoutingModel::Set(int out, int input, std::int64_t nowMs, const std::optional<QString>& sender,
                       std::vector<int>& changed) {
    OutputState& state = m_vecOutputs[size_t(out)];
    // A repeat of what is already confirmed keeps its time and cause and is not listed as a
    // change.
    if (state.input == input && state.confirmed)
        return;
    // If only the confirmation is new, as for a restored routing, the earlier time, cause and user
    // stay. An output never seen before gets its time stamped even when the reported input is 0.
    if (state.input != input || state.changedMs == 0) {
        state.input = input;
        state.changedMs = nowMs;
        state.cause = sender ? Cause::Console : Cause::Matrix;
        state.user = sender.value_or(QString());
    }
    state.confirmed = true;
    state.afterUndo = false;
    changed.push_back(out);
}

// Unlike Set it has no early return: each call replaces the whole state and lists the output,
// since the input is a guess that a later report has to confirm through Set.
void RoutingModel::SetAssumed(int out, int input, std::int64_t nowMs, const std::optional<QString>& sender,
                              std::vector<int>& changed) {
    OutputState& state = m_vecOutputs[size_t(out)];
    state.input = input;
    state.changedMs = nowMs;
    state.cause = sender ? Cause::Console : Cause::Matrix;
    state.user = sender.value_or(QString());
    state.confirmed = false;
    state.afterUndo = true;
    changed.push_back(out);
}

// `before` must be a copy taken before the outputs were written, or an undo would bring back the
// new state.
void RoutingModel::StartGroup(std::vector<int> outputs, std::int64_t nowMs,
                              const std::vector<OutputState>& before) {
    for (int out : outputs)
        m_vecBeforeChange[size_t(out)] = before[size_t(out)];
    m_vecLastChange = std::move(outputs);
    m_bLastChangeSeen = true;
    // Closes any open group of route lines: the next route line starts a change of its own.
    m_nLastRouteInput = 0;
    m_nLastRouteMs = nowMs;
}

RoutingModel::Change RoutingModel::Apply(const Report& report, std::int64_t nowMs) {
    Change change;
    switch (report.kind) {
    case Report::Kind::None:
        return change;
    case Report::Kind::Route: {
        const auto sender = TakeSender(report, nowMs);
        change.sender = sender;
        // A line with the same input joins the open group however late it comes; another input
        // joins only within 1000 ms of the previous line. Each line renews that time, so lines at
        // 0, 900 and 1800 ms form one group.
        const bool sameChange = m_nLastRouteInput != 0 && (m_nLastRouteInput == report.input ||
                                                           nowMs - m_nLastRouteMs <= kChangeGroupMs);
        // Outputs beyond this console's size have no place here; an input
        // beyond it is still what the output carries.
        std::vector<int> touched;
        for (int out : report.outputs)
            if (out <= m_nSize) {
                // What an undo of this change brings back: the state before
                // the change first touched the output.
                const bool inGroup = sameChange && std::find(m_vecLastChange.begin(), m_vecLastChange.end(),
                                                             out) != m_vecLastChange.end();
                // Has to come before Set overwrites the state. The search in `touched` covers an
                // output named twice in one line, whose second mention would otherwise save the
                // new state as the old one.
                if (!inGroup && std::find(touched.begin(), touched.end(), out) == touched.end())
                    m_vecBeforeChange[size_t(out)] = m_vecOutputs[size_t(out)];
                Set(out, report.input, nowMs, sender, change.outputs);
                touched.push_back(out);
            }
        if (sameChange) {
            m_vecLastChange.insert(m_vecLastChange.end(), touched.begin(), touched.end());
            // A matrix switched without pause reports one endless change: the
            // group is a set of outputs, so it never needs to outgrow the matrix.
            if (m_vecLastChange.size() > size_t(m_nSize)) {
                std::sort(m_vecLastChange.begin(), m_vecLastChange.end());
                m_vecLastChange.erase(std::unique(m_vecLastChange.begin(), m_vecLastChange.end()),
                                      m_vecLastChange.end());
            }
        } else
            m_vecLastChange = std::move(touched);
        // Set even if no output lay within this size: on a size of 8, a route to output 12 leaves
        // an empty change, and the undo after it then touches nothing.
        m_bLastChangeSeen = true;
        m_nLastRouteInput = report.input;
        m_nLastRouteMs = nowMs;
        break;
    }
    case Report::Kind::RouteAll: {
        const auto sender = TakeSender(report, nowMs);
        change.sender = sender;
        const std::vector<OutputState> before = m_vecOutputs;
        for (int out = 1; out <= m_nSize; ++out)
            Set(out, report.input, nowMs, sender, change.outputs);
        StartGroup(AllOutputs(), nowMs, before);
        break;
    }
    case Report::Kind::AllThrough: {
        const auto sender = TakeSender(report, nowMs);
        change.sender = sender;
        const std::vector<OutputState> before = m_vecOutputs;
        for (int out = 1; out <= m_nSize; ++out)
            Set(out, out, nowMs, sender, change.outputs);
        StartGroup(AllOutputs(), nowMs, before);
        break;
    }
    case Report::Kind::SceneSaved: {
        change.sender = TakeSender(report, nowMs);
        // Only what the matrix confirmed in this run: a last known routing may
        // not be what it saved.
        SceneRouting routing(size_t(m_nSize) + 1, 0);
        for (int out = 1; out <= m_nSize; ++out)
            if (m_vecOutputs[size_t(out)].confirmed)
                routing[size_t(out)] = m_vecOutputs[size_t(out)].input;
        m_scenes[size_t(report.scene)] = std::move(routing);
        change.scenes = true;
        break;
    }
    case Report::Kind::SceneCleared:
        change.sender = TakeSender(report, nowMs);
        // Read before the reset; clearing a scene that was not known is no change.
        change.scenes = m_scenes[size_t(report.scene)].has_value();
        m_scenes[size_t(report.scene)].reset();
        break;
    case Report::Kind::SceneRecalled: {
        const auto sender = TakeSender(report, nowMs);
        change.sender = sender;
        const std::vector<OutputState> before = m_vecOutputs;
        const auto& scene = m_scenes[size_t(report.scene)];
        // A scene not seen saved, or an output unknown when it was saved, gives input 0: the
        // recall certainly replaced the old routing, but by what is not known.
        for (int out = 1; out <= m_nSize; ++out)
            Set(out, scene ? (*scene)[size_t(out)] : 0, nowMs, sender, change.outputs);
        StartGroup(AllOutputs(), nowMs, before);
        break;
    }
    case Report::Kind::Undone: {
        const auto sender = TakeSender(report, nowMs);
        change.sender = sender;
        // Without a change seen in this run nobody knows what the matrix undid.
        const bool seen = m_bLastChangeSeen;
        // The group may name an output twice, hence the sorting and removal of repeats below.
        std::vector<int> outs = seen ? m_vecLastChange : AllOutputs();
        std::sort(outs.begin(), outs.end());
        outs.erase(std::unique(outs.begin(), outs.end()), outs.end());
        const std::vector<OutputState> before = m_vecOutputs;
        // Where this console saw the undone change, the inputs from before it
        // are the best guess, shown as such until the matrix confirms them.
        for (int out : outs)
            if (seen && m_vecBeforeChange[size_t(out)].IsKnown())
                SetAssumed(out, m_vecBeforeChange[size_t(out)].input, nowMs, sender, change.outputs);
            else
                Set(out, 0, nowMs, sender, change.outputs);
        // A second undo (the matrix's redo) touches the same outputs and brings back what this one replaced.
        StartGroup(std::move(outs), nowMs, before);
        break;
    }
    }
    change.reported = true;
    // Set may have listed an output more than once; callers get each one once, in ascending order.
    std::sort(change.outputs.begin(), change.outputs.end());
    change.outputs.erase(std::unique(change.outputs.begin(), change.outputs.end()), change.outputs.end());
    return change;
}

void RoutingModel::RestoreOutput(int out, const OutputState& state) {
    if (out < 1 || out > m_nSize || state.input < 0 || state.input > kMaxChannels)
        return;
    OutputState& kept = m_vecOutputs[size_t(out)];
    kept = state;
    // Time, cause and user are kept as restored, so a report of the same input later only confirms
    // them.
    kept.confirmed = false;
}

void RoutingModel::RestoreScene(int scene, const SceneRouting& routing) {
    if (scene < 1 || scene > protocol::kMaxScene)
        return;
    // Always built to this model's size, because a recall indexes the scene by every output.
    // Outputs missing from a shorter `routing`, and inputs out of range, stay 0.
    SceneRouting kept(size_t(m_nSize) + 1, 0);
    for (int out = 1; out <= m_nSize && size_t(out) < routing.size(); ++out)
        if (routing[size_t(out)] >= 0 && routing[size_t(out)] <= kMaxChannels)
            kept[size_t(out)] = routing[size_t(out)];
    m_scenes[size_t(scene)] = std::move(kept);
}

} // namespace routing
