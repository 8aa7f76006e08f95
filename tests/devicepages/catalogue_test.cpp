// The card catalogue, the command helpers and the mode and resolution rules.
#include <gtest/gtest.h>

#include "cardcatalogue.h"

using namespace devices;

namespace {

// Copies a catalogue list into strings so that it can be compared whole and printed on failure.
std::vector<std::string> Texts(TextList list) {
    return {list.begin(), list.end()};
}

using V = std::vector<std::string>;
// Stands for a feature the card lacks: its command list must be empty.
const V kNone;
// The position in the list is the combo item, so the order matters as much as the codes. 0813 is
// moved to the front: item 0 is 0813, items 1 to 13 are 0800 to 0812, item 14 is 0814, and the
// last, item 35, is 0837.
const V kA = {"T,x,0813%;", "T,x,0800%;", "T,x,0801%;", "T,x,0802%;", "T,x,0803%;", "T,x,0804%;",
              "T,x,0805%;", "T,x,0806%;", "T,x,0807%;", "T,x,0808%;", "T,x,0809%;", "T,x,0810%;",
              "T,x,0811%;", "T,x,0812%;", "T,x,0814%;", "T,x,0815%;", "T,x,0816%;", "T,x,0817%;",
              "T,x,0818%;", "T,x,0819%;", "T,x,0820%;", "T,x,0821%;", "T,x,0822%;", "T,x,0823%;",
              "T,x,0824%;", "T,x,0825%;", "T,x,0826%;", "T,x,0827%;", "T,x,0828%;", "T,x,0829%;",
              "T,x,0830%;", "T,x,0831%;", "T,x,0832%;", "T,x,0833%;", "T,x,0834%;", "T,x,0837%;"};
// Codes that also occur in kA, but at other positions: item 2 is 0806 here and 0801 there. An
// index means nothing without its list.
const V kB = {"T,x,0813%;", "T,x,0804%;", "T,x,0806%;", "T,x,0810%;",
              "T,x,0812%;", "T,x,0815%;", "T,x,0816%;"};
const V kC = {"T,x,0900%;", "T,x,0901%;"};

// The index in this list is the item number in the card combos and the value CardTypeIndex
// returns, so a new type put in the middle would shift the rest.
TEST(CardCatalogueTest, NamesInComboOrder) {
    EXPECT_EQ(Texts(kCardTypeNames), (V{"HDMI/无缝", "DVI/无缝", "SDI/无缝", "CVBS/无缝", "HDBT/4K",
                                        "OPTICAL/4K", "VGA/无缝", "HDMI/4K"}));
}

TEST(CardCatalogueTest, InputRecords) {
    // The audio pair holds the command for on first and for off second; the VGA commands stand in
    // the order of modes 1 to 3.
    struct Row {
        const char* name;
        bool edid, audio, vga;
        V audioCmds, vgaCmds;
    };
    const Row rows[] = {
        {"HDMI/无缝", true, true, false, {"I,x,0712%;", "I,x,0711%;"}, kNone},
        {"DVI/无缝", true, false, false, kNone, kNone},
        {"SDI/无缝", false, false, false, kNone, kNone},
        {"CVBS/无缝", false, true, false, {"I,x,0648%;", "I,x,0649%;"}, kNone},
        {"HDBT/4K", true, true, false, {"AUDIO,x,1;", "AUDIO,x,0;"}, kNone},
        {"OPTICAL/4K", false, false, false, kNone, kNone},
        {"VGA/无缝",
         false,
         true,
         true,
         {"I,x,0648%;", "I,x,0649%;"},
         {"I,x,0622%;", "I,x,0623%;", "I,x,0625%;"}},
        {"HDMI/4K", true, true, false, {"AUDIO,x,1;", "AUDIO,x,0;"}, kNone},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const input_card_info* card = FindInputCard(QString::fromUtf8(r.name));
        // An unknown name gives a null pointer, so the test must stop before reading the record.
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->has_edid, r.edid);
        EXPECT_EQ(card->has_audio, r.audio);
        EXPECT_EQ(card->has_vga, r.vga);
        EXPECT_EQ(Texts(card->audio_cmds), r.audioCmds);
        EXPECT_EQ(Texts(card->vga_cmds), r.vgaCmds);
    }
}

// Inputs and outputs have separate records, and one type can differ between them: HDBT/4K has
// audio commands as an input and none as an output.
TEST(CardCatalogueTest, OutputRecords) {
    struct Row {
        const char* name;
        bool edid, audio, vga;
        V resCmds;
        // Only the number of names is compared here; ResolutionNames checks samples of their text.
        size_t resNames;
        V audioCmds, vgaCmds;
    };
    const V audio = {"T,x,0110%;", "T,x,0111%;"};
    const Row rows[] = {
        {"HDMI/无缝", true, true, false, kA, 36, audio, kNone},
        {"DVI/无缝", true, false, false, kA, 36, kNone, kNone},
        {"SDI/无缝", false, false, false, kB, 7, kNone, kNone},
        {"CVBS/无缝", false, true, false, kC, 2, audio, kNone},
        {"HDBT/4K", true, false, false, kNone, 0, kNone, kNone},
        {"OPTICAL/4K", false, false, false, kNone, 0, kNone, kNone},
        // Mode 1 is 0202 and mode 2 is 0201.
        {"VGA/无缝", false, false, true, kA, 36, kNone, {"T,x,0202%;", "T,x,0201%;", "T,x,0203%;"}},
        {"HDMI/4K", true, false, false, kNone, 0, kNone, kNone},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const output_card_info* card = FindOutputCard(QString::fromUtf8(r.name));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->has_edid, r.edid);
        EXPECT_EQ(card->has_audio, r.audio);
        EXPECT_EQ(card->has_vga, r.vga);
        EXPECT_EQ(Texts(card->res_cmds), r.resCmds);
        EXPECT_EQ(card->res_names.size(), r.resNames);
        EXPECT_EQ(Texts(card->audio_cmds), r.audioCmds);
        EXPECT_EQ(Texts(card->vga_cmds), r.vgaCmds);
    }
}

TEST(CardCatalogueTest, ResolutionNames) {
    // Spot checks across the three lists: first, skipped codes, capital P/I.
    struct Row {
        TextList names;
        int index;
        const char* name;
    };
    // Items 14 and 35 come right after gaps in the codes, at 0813 and at 0835 and 0836, where a
    // list of names would most easily slip by one against its commands.
    const Row rows[] = {{kResNamesA, 0, "1920x1080p@60Hz"},  {kResNamesA, 1, "720x480i@60Hz"},
                        {kResNamesA, 5, "1280x720p@60Hz"},   {kResNamesA, 14, "1920x1080p@59Hz"},
                        {kResNamesA, 34, "1680x1050p@60Hz"}, {kResNamesA, 35, "1920x1200p@60Hz"},
                        {kResNamesB, 0, "1920x1080P@60Hz"},  {kResNamesB, 3, "1920x1080I@60Hz"},
                        {kResNamesB, 6, "1920x1080P@30Hz"},  {kResNamesC, 0, "720x480i@60Hz"},
                        {kResNamesC, 1, "720x576i@50Hz"}};
    for (const Row& r : rows)
        EXPECT_EQ(EntryAt(r.names, r.index), r.name) << r.index;
    // Names and commands are parallel lists read with the same index. With unequal lengths an item
    // could be shown that has no command.
    EXPECT_EQ(kResNamesA.size(), kResCmdsA.size());
    EXPECT_EQ(kResNamesB.size(), kResCmdsB.size());
    // A VGA output in mode 3 offers entries 1 and 2 of list A.
    EXPECT_EQ(EntryAt(kResNamesA, 1), EntryAt(kResNamesC, 0));
    EXPECT_EQ(EntryAt(kResNamesA, 2), EntryAt(kResNamesC, 1));
}

// A name must match in full: letter case, a space at either end, a part of a name and a repeated
// name all count as unknown.
TEST(CardCatalogueTest, LookupIsExact) {
    for (const char* other :
         {"", "hdmi/无缝", "VGA/无缝 ", " VGA/无缝", "VGA", "HDMI/无缝HDMI/无缝HDMI/无缝"}) {
        EXPECT_EQ(CardTypeIndex(QString::fromUtf8(other)), -1) << other;
        EXPECT_EQ(FindInputCard(QString::fromUtf8(other)), nullptr) << other;
        EXPECT_EQ(FindOutputCard(QString::fromUtf8(other)), nullptr) << other;
    }
    EXPECT_EQ(CardTypeIndex(QStringLiteral("VGA/无缝")), 6);
}

TEST(CardCatalogueTest, CardOfChannel) {
    // Four channels share a card, rounded up: channel 4 is on card 1, channel 5 on card 2 and 144
    // on card 36. There is no upper bound here, so 145 gives 37. Zero and negative channels give
    // card 0, which is no card.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1},    {3, 1},    {4, 1},    {5, 2}, {8, 2},
                                         {9, 3}, {144, 36}, {145, 37}, {160, 40}, {0, 0}, {-3, 0}};
    for (auto [c, card] : cases)
        EXPECT_EQ(card_of_channel(c), card) << c;
}

// Puts the channel number in place of each small x, as "x,x" with 3 becomes "3,3". A template
// without an x comes back unchanged.
TEST(CardCatalogueTest, MakeChannelCommand) {
    struct Case {
        const char* templ;
        int c;
        const char* command;
    };
    const Case cases[] = {{"I,x,0712%;", 5, "I,5,0712%;"},
                          {"AUDIO,x,1;", 12, "AUDIO,12,1;"},
                          {"T,x,0813%;", 144, "T,144,0813%;"},
                          {"I,x,0625%;", 7, "I,7,0625%;"},
                          {"T,x,0201%;", 10, "T,10,0201%;"},
                          {"x,x", 3, "3,3"},
                          {"QI.", 9, "QI."},
                          {"", 4, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(make_channel_command(c.templ, c.c), QString::fromLatin1(c.command)) << c.templ;
}

// Only a VGA card whose stored mode is exactly "3" gets the short list kC. "13" and " 3" keep the
// full list, although VgaModeOf looks for a digit inside the text, and for HDMI the mode has no
// effect.
TEST(CardCatalogueTest, ResolutionChoices) {
    struct Case {
        const char* type;
        const char* vgaOut;
        V cmds;
    };
    const Case cases[] = {
        {"VGA/无缝", "3", kC},    {"VGA/无缝", "", kA},      {"VGA/无缝", "2", kA},  {"VGA/无缝", "13", kA},
        {"VGA/无缝", " 3", kA},   {"HDMI/无缝", "3", kA},    {"SDI/无缝", "", kB},   {"CVBS/无缝", "", kC},
        {"HDBT/4K", "", kNone},   {"OPTICAL/4K", "", kNone}, {"HDMI/4K", "", kNone}, {"", "3", kNone},
        {"vga/无缝", "3", kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + c.vgaOut);
        const ResolutionChoices choices = ResolutionChoicesFor(QString::fromUtf8(c.type), c.vgaOut);
        EXPECT_EQ(Texts(choices.cmds), c.cmds);
        EXPECT_EQ(choices.names.size(), c.cmds.size());
    }
    // An index outside the list gives empty text: -1 as from a combo with no choice, 36 just past
    // the last item 35, and 0 in an empty list.
    EXPECT_EQ(EntryAt(kResCmdsA, -1), "");
    EXPECT_EQ(EntryAt(kResCmdsA, 36), "");
    EXPECT_EQ(EntryAt(TextList{}, 0), "");
}

TEST(CardCatalogueTest, StoredModeAndAudioValues) {
    // The digits 1, 2 and 3 are looked for in that order anywhere in the text, so "21" is mode 1
    // and "32" is mode 2. With none of them the mode is 0, meaning none.
    const std::pair<const char*, int> modes[] = {{"1", 1},  {"2", 2}, {"3", 3}, {"21", 1}, {"32", 2},
                                                 {"x3", 3}, {"", 0},  {"0", 0}, {"4", 0}};
    for (auto [value, mode] : modes)
        EXPECT_EQ(VgaModeOf(value), mode) << value;
    // A 1 anywhere in the text means on, so "01" and "10" count as well.
    const std::pair<const char*, bool> audio[] = {
        {"1", true}, {"01", true}, {"10", true}, {"0", false}, {"", false}};
    for (auto [value, on] : audio)
        EXPECT_EQ(AudioIsOn(value), on) << value;
}

} // namespace
