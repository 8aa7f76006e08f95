#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The simulated matrix: a routing table (output -> input), twenty scene slots
// and one undo step. Execute() takes one complete command and returns the
// matrix's reply text, CR LF included.
class CMatrixModel {
public:
    explicit CMatrixModel(int size = 144);

    std::string Execute(std::string_view command);
    // Routes `in` to `out` as the front panel would; the status line, or the
    // error reply for a channel outside the matrix.
    std::string Route(int in, int out);
    // Whether `reply` reports a change of routing or scenes, which every
    // connected console hears, not only the one that asked.
    static bool IsChangeReport(std::string_view reply);

    int Size() const { return m_nSize; }
    // Input routed to output `out` (1-based); 0 when none.
    int RouteOf(int out) const;
    void SetInputsPresent(std::string text) { m_strInputsPresent = std::move(text); }
    void SetOutputsPresent(std::string text) { m_strOutputsPresent = std::move(text); }
    // Marks one card slot (1 to 36) of the presence answer empty; false for
    // a slot number outside the matrix's slots.
    bool SetCardAbsent(bool output, int card);

    static constexpr int kSceneCount = 20;
    static constexpr const char* kError = "CMD Error!\r\n";

private:
    using Table = std::vector<int>;

    std::string Switch(std::string_view body);
    std::string Scene(int number, char action);
    std::string DeviceCommand(std::string_view command);
    std::string RouteLine(int in, int out) const;
    bool ValidChannel(int n) const { return n >= 1 && n <= m_nSize; }
    void Remember();

    int m_nSize;
    Table m_vecRoute;
    Table m_vecUndo;
    std::array<std::optional<Table>, kSceneCount + 1> m_vecScenes;
    std::string m_strInputsPresent;
    std::string m_strOutputsPresent;
};
