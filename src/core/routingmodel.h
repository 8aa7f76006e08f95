#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "routingreport.h"
#include "switchcommand.h"

// Which input each output of the matrix carries, as far as the matrix has said
// so. It learns only from the matrix's status lines: what this console sent
// and the matrix did not confirm is never shown as routed. No widget code here.
namespace routing {

enum class Cause {
    None,    // no change seen
    Console, // a command this console sent, for `user`
    Matrix,  // the matrix on its own: its front panel, another console, a scene
};

struct OutputState {
    int input = 0;             // 0: unknown
    std::int64_t changedMs = 0; // when `input` last changed (ms since the epoch); 0: never seen
    Cause cause = Cause::None;
    QString user;              // the console's user when cause is Console
    // False for a routing kept from an earlier run that the matrix has not
    // reported again yet: shown as "last known".
    bool confirmed = false;
    // Not confirmed either: the input from before a change the matrix undid,
    // as this console saw it. Shown as "after undo" until the matrix reports it.
    bool afterUndo = false;

    bool IsKnown() const { return input != 0; }
    bool operator==(const OutputState&) const = default;
};

// A scene's routing as this console saw it saved: the input per output, 0 unknown.
using SceneRouting = std::vector<int>;

class RoutingModel {
public:
    // A sent command counts as the cause of a report that matches it within this time.
    static constexpr std::int64_t kAttributionMs = 5000;
    // Route lines within this time of each other are one change for "Undo OK."
    // (a matrix reports one command to several outputs line by line).
    static constexpr std::int64_t kChangeGroupMs = 1000;

    explicit RoutingModel(int size);

    int Size() const { return m_nSize; }
    // The outputs of the last change, which "Undo OK." clears (unordered, may
    // repeat an output, never longer than the matrix).
    const std::vector<int>& LastChange() const { return m_vecLastChange; }
    // Output `out` (1 to Size()).
    const OutputState& Output(int out) const { return m_vecOutputs.at(size_t(out)); }
    // Outputs that carry `input` now (confirmed or last known), ascending.
    std::vector<int> OutputsOf(int input) const;

    struct Change {
        std::vector<int> outputs; // whose state changed, ascending
        bool scenes = false;      // the scene memory changed
        bool reported = false;    // the line was a routing or scene report
        std::optional<QString> sender; // this console's user who caused it; none: the matrix on its own
        bool Any() const { return scenes || !outputs.empty(); }
    };
    // One complete line received from the matrix (without its CR LF) at `nowMs`.
    Change ApplyLine(std::string_view line, std::int64_t nowMs);
    Change Apply(const Report& report, std::int64_t nowMs);

    // This console sent `command` on behalf of `user` at `nowMs`.
    void NoteSent(std::string_view command, const QString& user, std::int64_t nowMs);

    const std::optional<SceneRouting>& Scene(int scene) const { return m_scenes.at(size_t(scene)); }

    // Restoring what an earlier run kept: never confirmed. Outputs and inputs
    // beyond this size are left out.
    void RestoreOutput(int out, const OutputState& state);
    void RestoreScene(int scene, const SceneRouting& routing);

private:
    struct Pending {
        Report expected;
        QString user;
        std::int64_t untilMs;
    };
    // Finds and consumes the sent command `report` answers; its user, if any.
    std::optional<QString> TakeSender(const Report& report, std::int64_t nowMs);
    void Set(int out, int input, std::int64_t nowMs, const std::optional<QString>& sender,
             std::vector<int>& changed);
    // An input the matrix did not report: the one before an undone change.
    void SetAssumed(int out, int input, std::int64_t nowMs, const std::optional<QString>& sender,
                    std::vector<int>& changed);
    // A new change of `outputs`, whose states before it were `before` (index k for output k).
    void StartGroup(std::vector<int> outputs, std::int64_t nowMs, const std::vector<OutputState>& before);
    std::vector<int> AllOutputs() const;

    int m_nSize;
    std::vector<OutputState> m_vecOutputs; // index 0 unused
    std::array<std::optional<SceneRouting>, protocol::kMaxScene + 1> m_scenes;
    std::vector<Pending> m_vecPending;
    // The outputs of the last reported change, for "Undo OK."; unknown until
    // one is seen in this run (it may be empty: a change beyond this size).
    std::vector<int> m_vecLastChange;
    // The states the outputs of the last change had before it, for what an
    // undo brings back; index k for output k, kept only for those outputs.
    std::vector<OutputState> m_vecBeforeChange;
    bool m_bLastChangeSeen = false;
    int m_nLastRouteInput = 0; // input of the last route line while its group is open
    std::int64_t m_nLastRouteMs = 0;
};

} // namespace routing
