/*
 * Checks that settings bytes come back as UTF-8: UTF-8 unchanged, GBK and GB18030 converted, and
 * bytes valid in neither refused with nullopt.
 */
#include <QString>
#include <gtest/gtest.h>

#include "filetext.h"

namespace {

TEST(FileTextTest, Utf8AsItIsGbkConvertedNeitherRefused) {
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<QByteArray> utf8;
    };
    // The GBK case holds the same two characters as CE DE B7 EC, so both encodings must end in
    // these bytes.
    const QByteArray wuFeng = QString::fromUtf8("HDMI/无缝").toUtf8();
    const Case cases[] = {
        {"empty", "", QByteArray("")},
        {"ASCII", "[Per]\nbob=01\n", QByteArray("[Per]\nbob=01\n")},
        {"UTF-8", wuFeng, wuFeng},
        {"GBK", "HDMI/\xce\xde\xb7\xec", wuFeng},
        {"GB18030 four-byte sequence", "\x81\x30\x81\x30", QString(QChar(0x80)).toUtf8()},
        {"lead byte cut at the end", "HDMI/\xce", std::nullopt},
        {"0xFF is in neither", "a\xff", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text::SettingsTextToUtf8(c.bytes), c.utf8);
    }
}

} // namespace
