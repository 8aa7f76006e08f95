#pragma once

#include <optional>
#include <string>
#include <string_view>

// Commands arrive back to back with no separator; each carries its own ending
// ("." ";" ",Y" ",S" ",R"). A line end also closes whatever came before it so
// that stray text gets an error reply instead of waiting forever.
class CCommandSplitter {
public:
    void Feed(std::string_view bytes) { m_strPending.append(bytes); }
    // The next complete command, ending included; nothing while incomplete.
    std::optional<std::string> Next();

    static constexpr size_t kMaxPending = 256;

private:
    std::string m_strPending;
};
