// The Videohub protocol as remote clients speak it: how requests are read
// (blocks, limits, bad input) and the blocks the console sends, byte for byte.
#include <QFile>
#include <gtest/gtest.h>

#include "videohubblocks.h"
#include "videohubrequest.h"

using videohub::Block;
using videohub::Request;
using Kind = videohub::Request::Kind;
using Routes = std::vector<std::pair<int, int>>;

namespace {

// Each call gets a fresh parser, so no state passes from one case to the next. The bytes go in as
// one Feed, which must return true even for malformed blocks: bad input yields a request of its
// own kind, not the loss of the connection. With the default of 8 channels, valid numbers on the
// wire are 0 to 7.
std::vector<Request> Parse(const std::string& bytes, int channels = 8) {
    videohub::RequestParser parser(channels);
    std::vector<Request> out;
    EXPECT_TRUE(parser.Feed(bytes, out));
    return out;
}

// Reduces requests to their kinds, so one comparison covers their number, order and kind.
std::vector<Kind> Kinds(const std::vector<Request>& requests) {
    std::vector<Kind> kinds;
    for (const auto& r : requests)
        kinds.push_back(r.kind);
    return kinds;
}

TEST(VideohubRequest, BlocksReadAsTheirRequests) {
    // One byte past the limit with no line end of its own; the cases add the line end.
    const std::string longLine(videohub::kMaxLineBytes + 1, 'x');
    // The padding zeros and "1 2" add up to exactly kMaxLineBytes. The zeros only lead the first
    // number, so the line still reads as output 1 from input 2, and its length is the one thing
    // that could spoil it.
    const std::string justFits =
        "VIDEO OUTPUT ROUTING:\n" + std::string(videohub::kMaxLineBytes - 3, '0') + "1 2\n\n";
    // The kinds are listed in the order the blocks end. A block counts once its empty line has
    // come, which is why "PING:\n" alone gives an empty list. The name is printed when a case
    // fails.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Kind> kinds;
    } cases[] = {
        {"ping", "PING:\n\n", {Kind::Ping}},
        {"ping with CR LF", "PING:\r\n\r\n", {Kind::Ping}},
        {"stray empty lines", "\n\r\n\nPING:\n\n\n\n", {Kind::Ping}},
        {"two in one piece", "PING:\n\nINPUT LABELS:\n\n", {Kind::Ping, Kind::Dump}},
        {"not ended yet", "PING:\n", {}},
        {"ping with a line", "PING:\nx\n\n", {Kind::Malformed}},
        {"unknown block", "MONITORING OUTPUT LABELS:\n\n", {Kind::Malformed}},
        {"header without colon", "PING\n\n", {Kind::Malformed}},
        {"lower case", "ping:\n\n", {Kind::Malformed}},
        {"input label change", "INPUT LABELS:\n0 Cam\n\n", {Kind::Refused}},
        {"output label change", "OUTPUT LABELS:\n0 Mon\n\n", {Kind::Refused}},
        {"lock change", "VIDEO OUTPUT LOCKS:\n0 O\n\n", {Kind::Refused}},
        {"configuration change", "CONFIGURATION:\nTake Mode: true\n\n", {Kind::Refused}},
        {"route", "VIDEO OUTPUT ROUTING:\n0 1\n\n", {Kind::Route}},
        {"route, CR LF", "VIDEO OUTPUT ROUTING:\r\n7 7\r\n\r\n", {Kind::Route}},
        {"output out of range", "VIDEO OUTPUT ROUTING:\n8 1\n\n", {Kind::Malformed}},
        {"input out of range", "VIDEO OUTPUT ROUTING:\n1 8\n\n", {Kind::Malformed}},
        {"huge number", "VIDEO OUTPUT ROUTING:\n1 99999999999999999999\n\n", {Kind::Malformed}},
        {"negative", "VIDEO OUTPUT ROUTING:\n-1 2\n\n", {Kind::Malformed}},
        {"one field", "VIDEO OUTPUT ROUTING:\n1\n\n", {Kind::Malformed}},
        {"three fields", "VIDEO OUTPUT ROUTING:\n1 2 3\n\n", {Kind::Malformed}},
        {"two spaces", "VIDEO OUTPUT ROUTING:\n1  2\n\n", {Kind::Malformed}},
        {"letters", "VIDEO OUTPUT ROUTING:\n1 a\n\n", {Kind::Malformed}},
        {"one bad line spoils the block", "VIDEO OUTPUT ROUTING:\n1 2\nx\n3 4\n\n", {Kind::Malformed}},
        {"invalid UTF-8 header", "PING:\xff\n\n", {Kind::Malformed}},
        {"invalid UTF-8 line", "INPUT LABELS:\n0 \xc3\x28\n\n", {Kind::Malformed}},
        {"overlong UTF-8", "INPUT LABELS:\n0 \xc0\xaf\n\n", {Kind::Malformed}},
        {"surrogate", "INPUT LABELS:\n0 \xed\xa0\x80\n\n", {Kind::Malformed}},
        {"cut UTF-8 at line end", "INPUT LABELS:\n0 \xe6\x91\n\n", {Kind::Malformed}},
        {"good UTF-8", "INPUT LABELS:\n0 \xe6\x91\x84\xf0\x9f\x8e\xa5\n\n", {Kind::Refused}},
        {"line over the limit",
         "VIDEO OUTPUT ROUTING:\n" + longLine + "\n\nPING:\n\n",
         {Kind::Malformed, Kind::Ping}},
        {"header over the limit", longLine + "\n\nPING:\n\n", {Kind::Malformed, Kind::Ping}},
        {"line at the limit", justFits, {Kind::Route}},
        {"bad block then good", "FOO:\n1\n\nVIDEO OUTPUT ROUTING:\n1 2\n\n", {Kind::Malformed, Kind::Route}},
    };
    // The two cases over the limit also show recovery: the block with the long line gives one
    // Malformed, and the PING after it is still read.
    for (const auto& c : cases)
        EXPECT_EQ(Kinds(Parse(c.bytes)), c.kinds) << c.name;
}

// A block with lines must hand over the parsed pairs as {output, input}, numbered from 0 as on the
// wire. A header with no lines asks for a dump of the block it names.
TEST(VideohubRequest, RoutesAndDumpsCarryWhatTheBlockSaid) {
    // Output 3 is given twice. Its input 1 is replaced by 5 in the same place, so the pair stays
    // ahead of output 0.
    std::vector<Request> r = Parse("VIDEO OUTPUT ROUTING:\n3 1\n0 7\n3 5\n\n");
    // Stops the test here if the count is wrong, because the next check indexes r[0].
    ASSERT_EQ(r.size(), 1u);
    // The last line for an output wins, in the order outputs were first given.
    EXPECT_EQ(r[0].routes, (Routes{{3, 5}, {0, 7}}));

    // The table is used in both directions: each header must parse to its block, and Header(block)
    // must give back the same text. Requests and replies therefore keep one spelling.
    const std::pair<const char*, Block> dumps[] = {
        {"PROTOCOL PREAMBLE:", Block::Preamble},     {"VIDEOHUB DEVICE:", Block::Device},
        {"INPUT LABELS:", Block::InputLabels},       {"OUTPUT LABELS:", Block::OutputLabels},
        {"VIDEO OUTPUT LOCKS:", Block::OutputLocks}, {"VIDEO OUTPUT ROUTING:", Block::OutputRouting},
        {"CONFIGURATION:", Block::Configuration},
    };
    for (const auto& [header, block] : dumps) {
        r = Parse(std::string(header) + "\n\n");
        ASSERT_EQ(r.size(), 1u) << header;
        EXPECT_EQ(r[0].kind, Kind::Dump) << header;
        EXPECT_EQ(r[0].block, block) << header;
        EXPECT_EQ(videohub::Header(block), header);
    }
}

// A client's bytes arrive in any pieces; the requests do not depend on them.
TEST(VideohubRequest, PiecesMakeTheSameRequestsAsTheWhole) {
    // Mixes CR LF with plain LF and has a stray empty line between the second and third block, so
    // cuts fall in awkward places.
    const std::string bytes = "PING:\r\n\r\nVIDEO OUTPUT ROUTING:\r\n2 3\r\n5 6\r\n\r\n\nINPUT LABELS:\n\n";
    // A piece of 1 byte parts each CR from its LF, 2 and 5 cut inside headers and numbers, and the
    // full size is a single Feed as the reference. The size_t casts give the braced list one type,
    // which the loop needs.
    for (size_t piece : {size_t(1), size_t(2), size_t(5), bytes.size()}) {
        videohub::RequestParser parser(8);
        // One list serves all the pieces of a pass. Feed appends to it, so requests finished by
        // earlier pieces are still there at the end.
        std::vector<Request> out;
        // substr shortens the last piece to what is left, so the length need not be a multiple of
        // the piece size.
        for (size_t i = 0; i < bytes.size(); i += piece)
            ASSERT_TRUE(parser.Feed(std::string_view(bytes).substr(i, piece), out));
        // An assertion, not an expectation, since the next line reads out[1].
        ASSERT_EQ(Kinds(out), (std::vector<Kind>{Kind::Ping, Kind::Route, Kind::Dump})) << piece;
        EXPECT_EQ(out[1].routes, (Routes{{2, 3}, {5, 6}}));
    }
}

// Feed returns false once the bytes without a line end reach kMaxPendingBytes. With the 65536 of
// the test's name, the loop sends 15 chunks of 4096, or 61440 bytes, and the chunk after it lands
// exactly on the limit.
TEST(VideohubRequest, SixtyFourKiBWithoutALineEndGivesUpTheConnection) {
    videohub::RequestParser parser(8);
    std::vector<Request> out;
    const std::string chunk(4096, 'a');
    // A long line is only counted, never held: well short of the limit all is well.
    for (size_t sent = 0; sent + chunk.size() < videohub::kMaxPendingBytes; sent += chunk.size())
        ASSERT_TRUE(parser.Feed(chunk, out));
    // Reaching the limit is enough; it need not be passed.
    EXPECT_FALSE(parser.Feed(chunk, out));
    // No line has ended, so there is no block to report, not even a malformed one. The second half
    // relies on this list still being empty.
    EXPECT_TRUE(out.empty());

    // A line end in time starts the count again.
    videohub::RequestParser patient(8);
    // One byte short of the limit, so two such runs go far over it unless the line end between
    // them resets the count.
    const std::string almost(videohub::kMaxPendingBytes - 1, 'a');
    // The first line end closes a header without a colon and the second closes its block, which
    // gives the one Malformed expected below. The run fed next stays open and adds no request.
    ASSERT_TRUE(patient.Feed(almost + "\n\n", out));
    ASSERT_TRUE(patient.Feed(almost, out));
    EXPECT_EQ(Kinds(out), std::vector<Kind>{Kind::Malformed});
}

// ---- the blocks sent ----

videohub::Snapshot Small() {
    // Shared by the golden prelude and the update test, so a changed value here has to be followed
    // in both. The vectors are indexed from 0 by channel.
    videohub::Snapshot s;
    s.present = true;
    s.modelName = "XBAR DESK";
    s.friendlyName = "XBAR DESK 8x8";
    s.uniqueId = "A1B2C3D4E5F6";
    // The channel count, not the length of the label vectors, sets how many lines a block has.
    s.channels = 8;
    // Only three of the eight labels are given. The empty one and the missing ones must come out
    // as default names counted from 1, such as "1 Input 2", and the line feed inside "Cam\n3" as a
    // space, since a raw one would split the line.
    s.inputLabels = {QString::fromUtf8("摄像机一"), "", "Cam\n3"};
    s.outputLabels = std::vector<QString>(8);
    // A carriage return inside a label must become a space too.
    s.outputLabels[7] = QString::fromUtf8("导播\r监视");
    s.locked = {false, true, false, false, false, false, false, true};
    // Indexed by output from 0, with inputs counted from 1 and 0 for a route not known. The 8 at
    // index 2 is sent as "2 7", and the zeros give no line at all.
    s.routing = {1, 0, 8, 0, 0, 0, 0, 2};
    return s;
}

TEST(VideohubBlocks, PreludeAtEightByEight) {
    // The expected bytes, with the blocks in the order a client gets them on connecting. Each ends
    // with an empty line, and END PRELUDE comes last. The routing block has three lines, as the
    // other five outputs have no known route.
    const QByteArray golden = QString::fromUtf8("PROTOCOL PREAMBLE:\n"
                                                "Version: 2.8\n"
                                                "\n"
                                                "VIDEOHUB DEVICE:\n"
                                                "Device present: true\n"
                                                "Model name: XBAR DESK\n"
                                                "Friendly name: XBAR DESK 8x8\n"
                                                "Unique ID: A1B2C3D4E5F6\n"
                                                "Video inputs: 8\n"
                                                "Video processing units: 0\n"
                                                "Video outputs: 8\n"
                                                "Video monitoring outputs: 0\n"
                                                "Serial ports: 0\n"
                                                "\n"
                                                "INPUT LABELS:\n"
                                                "0 摄像机一\n"
                                                "1 Input 2\n"
                                                "2 Cam 3\n"
                                                "3 Input 4\n"
                                                "4 Input 5\n"
                                                "5 Input 6\n"
                                                "6 Input 7\n"
                                                "7 Input 8\n"
                                                "\n"
                                                "OUTPUT LABELS:\n"
                                                "0 Output 1\n"
                                                "1 Output 2\n"
                                                "2 Output 3\n"
                                                "3 Output 4\n"
                                                "4 Output 5\n"
                                                "5 Output 6\n"
                                                "6 Output 7\n"
                                                "7 导播 监视\n"
                                                "\n"
                                                "VIDEO OUTPUT LOCKS:\n"
                                                "0 U\n"
                                                "1 L\n"
                                                "2 U\n"
                                                "3 U\n"
                                                "4 U\n"
                                                "5 U\n"
                                                "6 U\n"
                                                "7 L\n"
                                                "\n"
                                                "VIDEO OUTPUT ROUTING:\n"
                                                "0 0\n"
                                                "2 7\n"
                                                "7 1\n"
                                                "\n"
                                                "CONFIGURATION:\n"
                                                "Take Mode: false\n"
                                                "\n"
                                                "END PRELUDE:\n"
                                                "\n")
                                  .toUtf8();
    EXPECT_EQ(videohub::Prelude(Small()), golden);
}

// The rules in the loop and the golden file belong together: a change to a modulus or a label text
// here needs a new file.
TEST(VideohubBlocks, PreludeAtOneHundredFortyFourWithChineseLabels) {
    videohub::Snapshot s;
    s.present = true;
    s.modelName = "XBAR DESK";
    s.friendlyName = QString::fromUtf8("演播室 A");
    s.uniqueId = "0123456789AB";
    s.channels = 144;
    // k counts channels from 1, while the vectors and the lines sent count from 0, so channel 10
    // is index 9.
    for (int k = 1; k <= 144; ++k) {
        // Cycles through a Chinese label, a plain one and an empty one: channel 1 is "摄像机 1", 2 is
        // "Cam 2" and 3 has none.
        s.inputLabels.push_back(k % 3 == 1   ? QString::fromUtf8("摄像机 %1").arg(k)
                                : k % 3 == 0 ? QString()
                                             : QStringLiteral("Cam %1").arg(k));
        s.outputLabels.push_back(k % 2 == 0 ? QString::fromUtf8("监视器 %1").arg(k) : QString());
        s.locked.push_back(k % 10 == 0);
        // Each seventh output has no known route. The others get an input from 1 to 144: k = 1
        // gives 6, k = 29 gives 145 % 144 + 1 = 2, and k = 144 gives 0 + 1 = 1. The + 1 keeps 0
        // free to mean unknown.
        s.routing.push_back(k % 7 == 0 ? 0 : (k * 5) % 144 + 1);
    }
    // Opened without the Text flag, so line ends are compared as stored. The directory macro is a
    // string literal that joins with the file name.
    QFile file(QStringLiteral(XBAR_CORE_GOLDEN_DIR "/videohub_prelude_144.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(videohub::Prelude(s), file.readAll());
}

// The lists passed in count channels from 1, while the lines sent count from 0, and the lines
// follow the order of the list. For {8, 2, 3}, output 8 holds input 2 and gives "7 1", output 2
// holds 0 and is skipped, and output 3 holds input 8 and gives "2 7".
TEST(VideohubBlocks, UpdatesCarryOnlyWhatChanged) {
    videohub::Snapshot s = Small();
    EXPECT_EQ(videohub::Ack(), "ACK\n\n");
    EXPECT_EQ(videohub::Nak(), "NAK\n\n");
    // Outputs never reported are left out; nothing known, nothing to send.
    EXPECT_EQ(videohub::RoutingBlock(s, {8, 2, 3}), "VIDEO OUTPUT ROUTING:\n7 1\n2 7\n\n");
    // Outputs 2 and 4 both hold 0. The result is no bytes at all, not a bare header, unlike the
    // full block further down.
    EXPECT_EQ(videohub::RoutingBlock(s, {2, 4}), "");
    // A lock has no unknown state: channel 2 is index 1, which is locked.
    EXPECT_EQ(videohub::LocksBlock(s, {2}), "VIDEO OUTPUT LOCKS:\n1 L\n\n");
    // The snapshot is changed from here on; the checks below see an absent device and, later, an
    // empty routing vector.
    s.present = false;
    EXPECT_TRUE(videohub::DeviceBlock(s).startsWith("VIDEOHUB DEVICE:\nDevice present: false\n"));
    // Nothing known at all still answers a dump with the empty block.
    s.routing.clear();
    EXPECT_EQ(videohub::FullBlock(Block::OutputRouting, s), "VIDEO OUTPUT ROUTING:\n\n");
    // The state again after the link came back: no preamble, no end of prelude.
    const QByteArray again = videohub::StateBlocks(s);
    EXPECT_TRUE(again.startsWith("VIDEOHUB DEVICE:\n"));
    EXPECT_TRUE(again.endsWith("CONFIGURATION:\nTake Mode: false\n\n"));
    // The label of output 8 still holds a carriage return in the snapshot, so this check fails if
    // labels are sent as they stand.
    EXPECT_FALSE(again.contains('\r'));
}

} // namespace
