// The program's own font configuration picks the faces and the rendering
// (hinting, antialiasing) that the system's configuration gives, except that
// bold CJK text comes from the regular face (emboldened when drawn).
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <string>

#include "skinfonts.h"

namespace {

// What fontconfig tells Qt for a request, as "property=value" lines.
std::string Rendering(FcConfig* config, const char* request) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return "no match";
    std::string out;
    for (const char* name : {FC_FILE, FC_STYLE}) {
        FcChar8* s = nullptr;
        out += std::string(name) + "=" +
               (FcPatternGetString(match, name, 0, &s) == FcResultMatch ? reinterpret_cast<char*>(s) : "-") +
               "\n";
    }
    for (const char* name : {FC_INDEX, FC_HINT_STYLE, FC_RGBA, FC_LCD_FILTER}) {
        int i = 0;
        out += std::string(name) + "=" +
               (FcPatternGetInteger(match, name, 0, &i) == FcResultMatch ? std::to_string(i) : "-") + "\n";
    }
    for (const char* name : {FC_ANTIALIAS, FC_HINTING, FC_AUTOHINT, FC_EMBEDDED_BITMAP}) {
        FcBool b = FcFalse;
        out += std::string(name) + "=" +
               (FcPatternGetBool(match, name, 0, &b) == FcResultMatch ? std::to_string(b) : "-") + "\n";
    }
    FcPatternDestroy(match);
    return out;
}

TEST(SkinFontsTest, RenderingIsTheSystemConfigurations) {
    FcConfig* system = FcInitLoadConfigAndFonts();
    ASSERT_NE(system, nullptr);
    FcConfig* before = FcConfigReference(nullptr);
    if (!ui::UseSkinFonts()) {
        FcConfigDestroy(before);
        FcConfigDestroy(system);
        GTEST_SKIP() << "the skin's fonts are not installed";
    }
    FcConfig* skin = FcConfigReference(nullptr);
    struct Case {
        const char* request;
        const char* systemRequest; // what the system gives the same way
    };
    for (const Case& c : {Case{"Noto Sans CJK SC:pixelsize=13", "Noto Sans CJK SC:pixelsize=13"},
                          Case{"Noto Sans CJK SC:pixelsize=22:weight=bold", "Noto Sans CJK SC:pixelsize=22"},
                          Case{"sans-serif:pixelsize=12", "sans-serif:pixelsize=12"},
                          Case{"DejaVu Sans Mono:pixelsize=30:weight=bold", "DejaVu Sans Mono:pixelsize=30:weight=bold"}})
        EXPECT_EQ(Rendering(skin, c.request), Rendering(system, c.systemRequest)) << c.request;
    // Back to the configuration the other tests of this program use.
    FcConfigSetCurrent(before);
    FcConfigDestroy(before);
    FcConfigDestroy(skin);
    FcConfigDestroy(system);
}

} // namespace
