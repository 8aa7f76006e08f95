// The program's own font configuration picks the faces and the rendering
// (hinting, antialiasing) that the system's configuration gives, except that
// bold CJK text comes from the regular face (emboldened when drawn), and the
// program's own CJK face, when built, draws first with the system face behind
// it for what the program's texts do not have.
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
    for (const Case& c :
         {Case{"Noto Sans CJK SC:pixelsize=13", "Noto Sans CJK SC:pixelsize=13"},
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

// The files fontconfig offers for a request, best first, each once.
std::vector<std::string> FallbackFiles(FcConfig* config, const char* request) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    std::vector<std::string> files;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const std::string name =
            QFileInfo(QString::fromUtf8(reinterpret_cast<char*>(file))).fileName().toStdString();
        if (files.empty() || files.back() != name)
            files.push_back(name);
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    return files;
}

// The position of `file` among `files`, or -1.
int Rank(const std::vector<std::string>& files, const std::string& file) {
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i] == file)
            return int(i);
    return -1;
}

// Makes the configuration given current for the test and the previous one
// current again after it.
class SkinFontsOwnFaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo(QDir(QStringLiteral(XBAR_OWN_FONT_DIR)).filePath(QLatin1String(ui::kOwnFontFile)))
                 .isFile())
            GTEST_SKIP() << "the program's own face was not built (python3-fonttools missing)";
        m_before = FcConfigReference(nullptr);
    }
    void TearDown() override {
        if (!m_before)
            return;
        // The skin's family back to the system's, as for the other tests.
        ui::UseSkinFonts(QDir::tempPath());
        FcConfigSetCurrent(m_before);
        FcConfigDestroy(m_before);
        RefreshQtFonts();
    }
    // Qt lists the fonts once; it lists them again, from the current
    // configuration, after its application fonts change.
    static void RefreshQtFonts() {
        const int id = QFontDatabase::addApplicationFont(
            QDir(QStringLiteral(XBAR_OWN_FONT_DIR)).filePath(QLatin1String(ui::kOwnFontFile)));
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
    }
    FcConfig* m_before = nullptr;
};

TEST_F(SkinFontsOwnFaceTest, OwnFaceFirstThenTheSystemFace) {
    const std::string own = ui::kOwnFontFile;
    const std::string system = "NotoSansCJK-Regular.ttc";
    // A folder without the face: the system face, as before.
    ASSERT_TRUE(ui::UseSkinFonts(QDir::tempPath()));
    EXPECT_EQ(ui::SkinFamily(), QLatin1String(ui::kSystemFamily));
    FcConfig* config = FcConfigReference(nullptr);
    EXPECT_EQ(FallbackFiles(config, "Noto Sans CJK SC").front(), system);
    EXPECT_EQ(Rank(FallbackFiles(config, "sans-serif"), own), -1);
    FcConfigDestroy(config);

    ASSERT_TRUE(ui::UseSkinFonts(QStringLiteral(XBAR_OWN_FONT_DIR)));
    EXPECT_EQ(ui::SkinFamily(), QLatin1String(ui::kOwnFamily));
    config = FcConfigReference(nullptr);
    struct Case {
        const char* request;
        const char* first;
    };
    for (const Case& c : {Case{"sans-serif:pixelsize=13", ui::kOwnFontFile},
                          Case{"XBAR Desk UI:pixelsize=13:weight=bold", ui::kOwnFontFile},
                          Case{"Noto Sans CJK SC:pixelsize=13", "NotoSansCJK-Regular.ttc"},
                          Case{"DejaVu Sans Mono:pixelsize=12", "DejaVuSansMono.ttf"}}) {
        const std::vector<std::string> files = FallbackFiles(config, c.request);
        ASSERT_FALSE(files.empty()) << c.request;
        EXPECT_EQ(files.front(), c.first) << c.request;
        // Whatever is asked for, a character no earlier face has is looked
        // for in the own face before the system's.
        if (c.first != system) {
            EXPECT_GE(Rank(files, own), 0) << c.request;
            EXPECT_GT(Rank(files, system), Rank(files, own)) << c.request;
        }
    }
    FcConfigDestroy(config);
}

TEST_F(SkinFontsOwnFaceTest, TextsOutsideTheOwnFaceDrawFromTheSystemFace) {
    ASSERT_TRUE(ui::UseSkinFonts(QStringLiteral(XBAR_OWN_FONT_DIR)));
    RefreshQtFonts();
    QFont font(ui::SkinFamily());
    font.setPixelSize(13);
    struct Case {
        QString text;
        QString family; // of every glyph
    };
    // The login's texts come from the own face; characters users may type
    // into a label and the program never shows by itself (rare hanzi) from
    // the system face: glyphs, not the empty box of a missing one.
    for (const Case& c : {Case{QStringLiteral("登录 Sign in 矩阵规格"), QLatin1String(ui::kOwnFamily)},
                          Case{QStringLiteral("鱻龘爨"), QLatin1String(ui::kSystemFamily)}}) {
        QTextLayout layout(c.text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            EXPECT_EQ(run.rawFont().familyName(), c.family) << c.text.toStdString();
            for (quint32 index : run.glyphIndexes()) {
                EXPECT_NE(index, 0u) << c.text.toStdString() << ": a missing glyph";
                ++glyphs;
            }
        }
        EXPECT_EQ(glyphs, c.text.size()) << c.text.toStdString();
    }
}

} // namespace
