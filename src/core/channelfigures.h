#pragma once

#include <string>

// The figures the keyboard and permission windows state about the matrix:
// one layout serves every size from 32 to 144 channels, so the generator
// writes them for its largest size and the windows restate them for theirs.
namespace figures {

inline constexpr const char* kChannelsLabel = "channels_txt";
inline constexpr const char* kInputPagesLabel = "input_pages_txt";
inline constexpr const char* kOutputPagesLabel = "output_pages_txt";
inline constexpr const char* kKeypadWord = "Keypad";
inline constexpr const char* kPermitWord = "Permissions";

// "Keypad · 32 通道 channels"
inline std::string ChannelsText(const std::string& window, int channels) {
    return window + " · " + std::to_string(channels) + " 通道 channels";
}

// "共 2 页 · 2 pages"
inline std::string PagesText(int pages) {
    return "共 " + std::to_string(pages) + " 页 · " + std::to_string(pages) + (pages == 1 ? " page" : " pages");
}

} // namespace figures
