#pragma once

#include <QString>
#include <array>
#include <span>
#include <string_view>

#include "matrixsizes.h"

// The fixed card-type catalogue: what each of the eight card types can do and
// which matrix command templates set it. A template holds "x" where the channel
// number goes. No widget code here.
namespace devices {

using TextList = std::span<const char* const>; // empty: the card has no such list

struct input_card_info {
    bool has_edid;
    bool has_audio;
    bool has_vga;
    TextList audio_cmds; // [0] audio on, [1] audio off
    TextList vga_cmds;   // modes 1, 2, 3
};

struct output_card_info {
    bool has_edid;
    bool has_audio;
    bool has_vga;
    TextList res_names; // items of the resolution combo
    TextList res_cmds;  // parallel to res_names
    TextList audio_cmds;
    TextList vga_cmds;
};

inline constexpr int kChannelsPerCard = matrix::kChannelsPerCard;
inline constexpr int kMaxChannels = matrix::kLargestSize;
inline constexpr int kMaxCards = kMaxChannels / kChannelsPerCard; // card slots per side

// The order is what the card combos list as items 0 to 7; item 8 is the blank one.
// These names are what [Device] stores, whatever the language: the combos show
// them translated (TranslatedText) and store the entry at the chosen index.
inline constexpr const char* kCardTypeContext = "CardTypes";
inline constexpr std::array<const char*, 8> kCardTypeNames = {
    QT_TRANSLATE_NOOP("CardTypes", "HDMI/无缝"), QT_TRANSLATE_NOOP("CardTypes", "DVI/无缝"),
    QT_TRANSLATE_NOOP("CardTypes", "SDI/无缝"),  QT_TRANSLATE_NOOP("CardTypes", "CVBS/无缝"),
    QT_TRANSLATE_NOOP("CardTypes", "HDBT/4K"),   QT_TRANSLATE_NOOP("CardTypes", "OPTICAL/4K"),
    QT_TRANSLATE_NOOP("CardTypes", "VGA/无缝"),  QT_TRANSLATE_NOOP("CardTypes", "HDMI/4K")};
inline constexpr int kBlankCardItem = 8;
inline constexpr const char* kVgaCardName = kCardTypeNames[6];

// Resolution list A. The first entry is 1080p60 (code 0813); codes 0835 and
// 0836 do not exist on the cards, so the list jumps to 0837 at the end.
inline constexpr std::array<const char*, 36> kResNamesA = {
    "1920x1080p@60Hz", "720x480i@60Hz",   "720x576i@50Hz",   "720x480p@60Hz",   "720x576p@50Hz",
    "1280x720p@60Hz",  "1280x720p@59Hz",  "1280x720p@50Hz",  "1280x720p@30Hz",  "1280x720p@25Hz",
    "1280x720p@24Hz",  "1920x1080i@60Hz", "1920x1080i@59Hz", "1920x1080i@50Hz", "1920x1080p@59Hz",
    "1920x1080p@50Hz", "1920x1080p@30Hz", "1920x1080p@29Hz", "1920x1080p@25Hz", "1920x1080p@24Hz",
    "640x480p@60Hz",   "640x480p@75Hz",   "800x600p@60Hz",   "800x600p@75Hz",   "1024x768p@60Hz",
    "1024x768p@75Hz",  "1280x1024p@60Hz", "1280x1024p@75Hz", "1360x768p@60Hz",  "1366x768p@60Hz",
    "1400x1050p@60Hz", "1600x1200p@60Hz", "1440x900p@60Hz",  "1440x900p@75Hz",  "1680x1050p@60Hz",
    "1920x1200p@60Hz"};
inline constexpr std::array<const char*, 36> kResCmdsA = {
    "T,x,0813%;", "T,x,0800%;", "T,x,0801%;", "T,x,0802%;", "T,x,0803%;", "T,x,0804%;",
    "T,x,0805%;", "T,x,0806%;", "T,x,0807%;", "T,x,0808%;", "T,x,0809%;", "T,x,0810%;",
    "T,x,0811%;", "T,x,0812%;", "T,x,0814%;", "T,x,0815%;", "T,x,0816%;", "T,x,0817%;",
    "T,x,0818%;", "T,x,0819%;", "T,x,0820%;", "T,x,0821%;", "T,x,0822%;", "T,x,0823%;",
    "T,x,0824%;", "T,x,0825%;", "T,x,0826%;", "T,x,0827%;", "T,x,0828%;", "T,x,0829%;",
    "T,x,0830%;", "T,x,0831%;", "T,x,0832%;", "T,x,0833%;", "T,x,0834%;", "T,x,0837%;"};
// SDI cards name their modes with capital P and I.
inline constexpr std::array<const char*, 7> kResNamesB = {
    "1920x1080P@60Hz", "1280x720P@60Hz",  "1280x720P@50Hz", "1920x1080I@60Hz",
    "1920x1080I@50Hz", "1920x1080P@50Hz", "1920x1080P@30Hz"};
inline constexpr std::array<const char*, 7> kResCmdsB = {
    "T,x,0813%;", "T,x,0804%;", "T,x,0806%;", "T,x,0810%;", "T,x,0812%;", "T,x,0815%;", "T,x,0816%;"};
// CVBS cards; a VGA output in mode 3 offers the same two.
inline constexpr std::array<const char*, 2> kResNamesC = {"720x480i@60Hz", "720x576i@50Hz"};
inline constexpr std::array<const char*, 2> kResCmdsC = {"T,x,0900%;", "T,x,0901%;"};

inline constexpr std::array<const char*, 2> kInAudioHdmi = {"I,x,0712%;", "I,x,0711%;"};
inline constexpr std::array<const char*, 2> kInAudioAnalog = {"I,x,0648%;", "I,x,0649%;"};
inline constexpr std::array<const char*, 2> kInAudio4K = {"AUDIO,x,1;", "AUDIO,x,0;"};
inline constexpr std::array<const char*, 3> kInVga = {"I,x,0622%;", "I,x,0623%;", "I,x,0625%;"};
inline constexpr std::array<const char*, 2> kOutAudio = {"T,x,0110%;", "T,x,0111%;"};
// Mode 1 is 0202 and mode 2 is 0201: the cards number them so.
inline constexpr std::array<const char*, 3> kOutVga = {"T,x,0202%;", "T,x,0201%;", "T,x,0203%;"};

// Records in catalogue order (parallel to kCardTypeNames).
inline constexpr std::array<input_card_info, 8> kInputCards = {{
    {true, true, false, kInAudioHdmi, {}},
    {true, false, false, {}, {}},
    {false, false, false, {}, {}},
    {false, true, false, kInAudioAnalog, {}},
    {true, true, false, kInAudio4K, {}},
    {false, false, false, {}, {}},
    {false, true, true, kInAudioAnalog, kInVga},
    {true, true, false, kInAudio4K, {}},
}};
inline constexpr std::array<output_card_info, 8> kOutputCards = {{
    {true, true, false, kResNamesA, kResCmdsA, kOutAudio, {}},
    {true, false, false, kResNamesA, kResCmdsA, {}, {}},
    {false, false, false, kResNamesB, kResCmdsB, {}, {}},
    {false, true, false, kResNamesC, kResCmdsC, kOutAudio, {}},
    {true, false, false, {}, {}, {}, {}},
    {false, false, false, {}, {}, {}, {}},
    {false, false, true, kResNamesA, kResCmdsA, {}, kOutVga},
    {true, false, false, {}, {}, {}, {}},
}};

// Catalogue index of a type name, compared exactly; -1 for any other text.
int CardTypeIndex(std::string_view utf8Name);
int CardTypeIndex(const QString& name);
// The record of a type name; null for a name outside the catalogue (a card
// without any capability).
const input_card_info* FindInputCard(const QString& name);
const output_card_info* FindOutputCard(const QString& name);

// Card holding channel c (c >= 1): the ceiling of c / 4. 0 for c < 1.
int card_of_channel(int c);
// The template with every "x" replaced by the decimal channel number.
QString make_channel_command(std::string_view templ, int c);

// Entry `index` of a list, or the empty text past either end.
std::string_view EntryAt(TextList list, int index);

// The resolutions an output channel offers: by its card type, except that a
// VGA output in mode 3 (stored value exactly "3") offers the two SD modes.
struct ResolutionChoices {
    TextList names;
    TextList cmds;
};
ResolutionChoices ResolutionChoicesFor(const QString& outCardType, const QString& vgaOutValue);

// Stored audio values count as on when they contain "1".
bool AudioIsOn(const QString& value);
// Stored VGA values: the first of "1", "2", "3" the value contains; 0 for none.
int VgaModeOf(const QString& value);

} // namespace devices
