#pragma once

#include <string>
#include <utility>

// The figures the keyboard and permission windows state about the matrix:
// one layout serves every size from 32 to 144 channels, so the generator
// writes them for its largest size and the windows restate them for theirs,
// translated (the patterns below carry lupdate's mark; the generator has no Qt).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
#ifndef QT_TRANSLATE_NOOP3
#define QT_TRANSLATE_NOOP3(scope, x, comment)                                                                \
    { x, comment }
#endif

namespace figures {

inline constexpr const char* kChannelsLabel = "channels_txt";
inline constexpr const char* kInputPagesLabel = "input_pages_txt";
inline constexpr const char* kOutputPagesLabel = "output_pages_txt";
// The context of the texts below, for the windows that translate them.
inline constexpr const char* kTextContext = "ChannelFigures";
inline constexpr const char* kKeypadWord = QT_TRANSLATE_NOOP("ChannelFigures", "Keypad");
inline constexpr const char* kPermitWord = QT_TRANSLATE_NOOP("ChannelFigures", "Permissions");
// The window's word, the channel count.
inline constexpr const char* kChannelsPattern = QT_TRANSLATE_NOOP("ChannelFigures", "%1 · %2 通道");
// The page count: one Chinese text, two English ones told apart by the comment.
inline constexpr std::pair<const char*, const char*> kPagesPattern =
    QT_TRANSLATE_NOOP3("ChannelFigures", "共 %1 页", "several pages");
inline constexpr std::pair<const char*, const char*> kOnePagePattern =
    QT_TRANSLATE_NOOP3("ChannelFigures", "共 %1 页", "one page");

// The pattern with "%1" and "%2" filled in.
inline std::string Filled(std::string pattern, const std::string& first, const std::string& second = {}) {
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"%1", first}, {"%2", second}})
        for (size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + value.size()))
            pattern.replace(at, mark.size(), value);
    return pattern;
}

// "Keypad · 32 通道"
inline std::string ChannelsText(const std::string& window, int channels) {
    return Filled(kChannelsPattern, window, std::to_string(channels));
}

// "共 2 页"
inline std::string PagesText(int pages) {
    return Filled((pages == 1 ? kOnePagePattern : kPagesPattern).first, std::to_string(pages));
}

} // namespace figures
