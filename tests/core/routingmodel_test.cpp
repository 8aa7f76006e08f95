// The routing the console shows, learnt from the matrix's status lines alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "routingmodel.h"
#include "routingstate.h"

namespace {

using routing::Cause;
using routing::Report;
using routing::RoutingModel;

// The inputs of outputs 1..size, "-" for unknown: "3 3 - 4".
std::string Routing(const RoutingModel& model) {
    std::string text;
    for (int out = 1; out <= model.Size(); ++out) {
        // Input 0 stands for unknown, which is free for this use because channels count from 1.
        const int in = model.Output(out).input;
        text += (out > 1 ? " " : "") + (in ? std::to_string(in) : std::string("-"));
    }
    return text;
}

TEST(RoutingReport, ParsesEveryStatusLineForm) {
    using K = Report::Kind;
    // A report is given as kind, input, outputs and scene, with 0 or an empty list where the kind
    // has no use for the field. A default Report means that the line says nothing about routing.
    struct Case {
        const char* line;
        Report report;
    };
    // Channels run from 1 to 144 and scenes from 1 to 20, both ends included, whatever the size of
    // the matrix at hand. One bad output voids the whole line: "3->1,,2" does not route output 1.
    // "All" must be spelled with its capital.
    const Case cases[] = {
        {"AV: 3->12", {K::Route, 3, {12}, 0}},
        {"AV:3->12", {K::Route, 3, {12}, 0}},
        {" AV: 3 -> 1,2,3 ", {K::Route, 3, {1, 2, 3}, 0}},
        {"AV: 007->144", {K::Route, 7, {144}, 0}},
        {"AV: 3->All", {K::RouteAll, 3, {}, 0}},
        {"All Through.", {K::AllThrough, 0, {}, 0}},
        {"Undo OK.", {K::Undone, 0, {}, 0}},
        {"Save To F5", {K::SceneSaved, 0, {}, 5}},
        {"Recall From F20", {K::SceneRecalled, 0, {}, 20}},
        {"Clear F1", {K::SceneCleared, 0, {}, 1}},
        // Malformed or beyond what any matrix has: nothing.
        {"AV: 1->2->3", {}},
        {"AV:->5", {}},
        {"AV: 3->", {}},
        {"AV: 0->5", {}},
        {"AV: 145->5", {}},
        {"AV: 3->145", {}},
        {"AV: 3->1,,2", {}},
        {"AV: 3->1,", {}},
        {"AV: 3x->5", {}},
        {"AV: -3->5", {}},
        {"AV: 3->all", {}},
        {"xAV: 3->5", {}},
        {"Save To F21", {}},
        {"Save To F0", {}},
        {"Recall From F", {}},
        {"F5 Is Empty.", {}},
        {"CMD Error!", {}},
        {"QI:YYYY", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(routing::ParseReport(c.line), c.report) << c.line;
        // The reply parser hands its own reading of a status line over; the
        // report must be the same as from the line alone.
        if (protocol::IsStatusLine(c.line))
            EXPECT_EQ(routing::ParseReport(c.line, protocol::ParseStatusLine(c.line)), c.report) << c.line;
    }
}

// Expected reports are what later credits a matrix line to a user, so they must come out in the
// same form ParseReport gives for the answer.
TEST(RoutingReport, ExpectsWhatEachSentCommandMakesTheMatrixSay) {
    using K = Report::Kind;
    using V = std::vector<Report>;
    EXPECT_EQ(routing::ExpectedReports("3,12,Y"), (V{{K::Route, 3, {12}, 0}}));
    EXPECT_EQ(routing::ExpectedReports("3,5~8,Y"), (V{{K::Route, 3, {5, 6, 7, 8}, 0}}));
    // The numbers are read as pairs of input and output: 3 to 1, 4 to 2, 3 to 5. Pairs with the
    // same input merge into one report, placed where that input first appears.
    EXPECT_EQ(routing::ExpectedReports("3,1,4,2,3,5,Y"),
              (V{{K::Route, 3, {1, 5}, 0}, {K::Route, 4, {2}, 0}}));
    EXPECT_EQ(routing::ExpectedReports("3,Y"), (V{{K::RouteAll, 3, {}, 0}}));
    EXPECT_EQ(routing::ExpectedReports("All;"), (V{{K::AllThrough, 0, {}, 0}}));
    EXPECT_EQ(routing::ExpectedReports("Undo."), (V{{K::Undone, 0, {}, 0}}));
    EXPECT_EQ(routing::ExpectedReports("5,S"), (V{{K::SceneSaved, 0, {}, 5}}));
    EXPECT_EQ(routing::ExpectedReports("5,R"), (V{{K::SceneRecalled, 0, {}, 5}}));
    EXPECT_EQ(routing::ExpectedReports("Clear007."), (V{{K::SceneCleared, 0, {}, 7}}));
    // Nothing is expected from a command with a missing output, a range that runs backwards, a
    // scene outside 1 to 20 or an input left without its output, nor from commands that do not
    // switch or store anything.
    for (const char* nothing : {",,Y", "3,,Y", "3,8~5,Y", "21,S", ",S", "QI.", "T,3,0813%;", "3,1,4,Y"})
        EXPECT_TRUE(routing::ExpectedReports(nothing).empty()) << nothing;
}

TEST(RoutingModel, SequencesOfStatusLines) {
    struct Case {
        const char* what;
        int size;
        std::vector<const char*> lines;
        const char* routing;
    };
    // In "undo of a recall" the scene holds 2 2 2 2, the next route makes it 4 2 2 2, the recall
    // brings 2 2 2 2 and the undo goes back to 4 2 2 2. A second undo reverses the first, so "undo
    // twice" has 1 2 again before output 3 is routed.
    const Case cases[] = {
        {"nothing said yet", 4, {}, "- - - -"},
        {"one route", 4, {"AV: 3->2"}, "- 3 - -"},
        {"several outputs", 4, {"AV: 3->1,2,4"}, "3 3 - 3"},
        {"input to all", 4, {"AV: 3->All"}, "3 3 3 3"},
        {"all through", 4, {"AV: 3->All", "All Through."}, "1 2 3 4"},
        {"malformed and unknown lines change nothing",
         4,
         {"AV: 2->1", "AV: 1->2->3", "AV: 3->", "CMD Error!", "hello", "AV: 3->0", "AV: 2->1,x"},
         "2 - - -"},
        {"outputs beyond the size are left out, the rest applies", 4, {"AV: 2->3,9", "AV: 1->5"}, "- - 2 -"},
        {"an input beyond the size is still what the output carries", 4, {"AV: 9->1"}, "9 - - -"},
        {"all on a matrix larger than the layout", 2, {"AV: 7->All"}, "7 7"},
        {"routes to single outputs", 4, {"AV: 1->1", "AV: 2->2"}, "1 2 - -"},
        {"undo of one route", 4, {"AV: 1->1", "AV: 2->2", "Undo OK."}, "1 - - -"},
        {"undo of all brings back what was known before it",
         4,
         {"AV: 1->1", "AV: 2->All", "Undo OK."},
         "1 - - -"},
        {"undo with nothing seen makes everything unknown", 3, {"Undo OK."}, "- - -"},
        {"undo of a change beyond the size changes nothing here",
         3,
         {"All Through.", "AV: 1->9", "Undo OK."},
         "1 2 3"},
        {"undo twice (the matrix's redo) brings back the undone change",
         4,
         {"AV: 1->1", "AV: 2->2", "Undo OK.", "Undo OK.", "AV: 3->3"},
         "1 2 3 -"},
        {"undo of a route over a known one", 4, {"AV: 1->2", "AV: 3->2", "Undo OK."}, "- 1 - -"},
        {"undo of a recall",
         4,
         {"AV: 2->All", "Save To F3", "AV: 4->1", "Recall From F3", "Undo OK."},
         "4 2 2 2"},
        {"a command reported line by line is one change",
         4,
         {"AV: 4->4", "AV: 3->1", "AV: 3->2", "Undo OK."},
         "- - - 4"},
        {"recall of a saved scene",
         4,
         {"AV: 2->All", "Save To F3", "All Through.", "Recall From F3"},
         "2 2 2 2"},
        {"recall keeps what was unknown when saved",
         4,
         {"AV: 2->1", "Save To F3", "All Through.", "Recall From F3"},
         "2 - - -"},
        {"recall of a scene never seen saved", 4, {"All Through.", "Recall From F4"}, "- - - -"},
        {"a cleared scene is forgotten",
         4,
         {"AV: 2->All", "Save To F3", "Clear F3", "All Through.", "Recall From F3"},
         "- - - -"},
    };
    for (const Case& c : cases) {
        // Each case gets a new model, as scenes and the change an undo would take back carry over
        // from line to line.
        RoutingModel model(c.size);
        std::int64_t now = 1000;
        for (const char* line : c.lines)
            model.ApplyLine(line, now += 5000); // far apart: each line its own change
        EXPECT_EQ(Routing(model), c.routing) << c.what;
    }
    // The largest size checks the upper end: output 144 leaves input 144 for input 1, its
    // neighbour 143 keeps its own, and OutputsOf lists the outputs in ascending order.
    RoutingModel big(144);
    big.ApplyLine("All Through.", 1);
    big.ApplyLine("AV: 1->144", 2);
    EXPECT_EQ(big.Output(143).input, 143);
    EXPECT_EQ(big.Output(144).input, 1);
    EXPECT_EQ(big.OutputsOf(1), (std::vector<int>{1, 144}));
}

// After "Undo OK." the outputs of the change this console saw carry what
// they carried before it, marked as assumed until the matrix says so.
TEST(RoutingModel, UndoShowsTheInputsFromBeforeTheChangeAsAssumed) {
    RoutingModel model(4);
    model.ApplyLine("AV: 1->1,2", 1000);
    model.ApplyLine("AV: 3->2", 9000);
    model.NoteSent("Undo.", QStringLiteral("admin"), 9500);
    const auto change = model.ApplyLine("Undo OK.", 9600);
    // Only output 2 is named, since the last change touched nothing else. It returns to input 1
    // from the first line, and the user who sent the undo is credited.
    EXPECT_EQ(change.outputs, (std::vector<int>{2}));
    EXPECT_EQ(change.sender, QStringLiteral("admin"));
    const routing::OutputState& undone = model.Output(2);
    EXPECT_EQ(undone.input, 1);
    EXPECT_FALSE(undone.confirmed);
    EXPECT_TRUE(undone.afterUndo);
    EXPECT_EQ(undone.cause, Cause::Console);
    EXPECT_TRUE(model.Output(1).confirmed) << "an output the undo did not touch stays as it was";
    // The matrix confirms: no longer assumed, the time of the undo kept.
    model.ApplyLine("AV: 1->2", 20000);
    EXPECT_TRUE(model.Output(2).confirmed);
    EXPECT_FALSE(model.Output(2).afterUndo);
    // The undo came at 9600 and the confirming line at 20000. Confirming the same input does not
    // count as a new switch, so the earlier time stays.
    EXPECT_EQ(model.Output(2).changedMs, 9600);
    // A later route replaces the assumption too.
    model.ApplyLine("AV: 4->3", 30000);
    model.ApplyLine("Undo OK.", 40000);
    EXPECT_FALSE(model.Output(3).IsKnown()) << "nothing was known before that change";
}

// The log names who caused each report: this console's user, or nobody (the matrix).
TEST(RoutingModel, ChangesSayWhoCausedThem) {
    struct Case {
        const char* what;
        const char* sent; // by "admin", or none
        const char* line;
        // True when the line parses as a report, even if the routing stays as it was, as with a
        // saved scene or an undo when nothing is known.
        bool reported;
        // Set only if the line matches what this console sent. After "3,2,Y" the line "AV: 4->2"
        // concerns the same output but another input, so nobody is named.
        std::optional<QString> sender;
    };
    const Case cases[] = {
        {"a route this console sent", "3,2,Y", "AV: 3->2", true, QStringLiteral("admin")},
        {"a route someone else made", nullptr, "AV: 3->2", true, std::nullopt},
        {"a route other than the one sent", "3,2,Y", "AV: 4->2", true, std::nullopt},
        {"a scene this console saved", "5,S", "Save To F5", true, QStringLiteral("admin")},
        {"an undo from elsewhere", nullptr, "Undo OK.", true, std::nullopt},
        {"an answer that is no report", "QI.", "QI: YYNY", false, std::nullopt},
    };
    for (const Case& c : cases) {
        RoutingModel model(4);
        if (c.sent)
            model.NoteSent(c.sent, QStringLiteral("admin"), 0);
        const auto change = model.ApplyLine(c.line, 10);
        EXPECT_EQ(change.reported, c.reported) << c.what;
        EXPECT_EQ(change.sender, c.sender) << c.what;
    }
}

TEST(RoutingModel, ReportsWhatChangedAndWhen) {
    RoutingModel model(4);
    auto change = model.ApplyLine("AV: 3->1,2", 100);
    EXPECT_EQ(change.outputs, (std::vector<int>{1, 2}));
    EXPECT_EQ(model.Output(1).changedMs, 100);
    EXPECT_EQ(model.Output(1).cause, Cause::Matrix);
    // The same route again is no change and keeps its time.
    EXPECT_FALSE(model.ApplyLine("AV: 3->1", 200).Any());
    EXPECT_EQ(model.Output(1).changedMs, 100);
    EXPECT_FALSE(model.ApplyLine("AV: 1->2->3", 300).Any());
    // A change can consist of scenes alone, with no output listed. Clearing a scene the model
    // never saw saved, as below, changes nothing.
    EXPECT_TRUE(model.ApplyLine("Save To F1", 400).scenes);
    EXPECT_FALSE(model.ApplyLine("Clear F2", 500).Any());
}

// A matrix switched without pause (another console's salvo loop, a flood
// test) reports one change that never ends; what an undo would clear must
// stay within the matrix however long it lasts.
TEST(RoutingModel, AnEndlessChangeStaysWithinTheMatrix) {
    // The lines go round 1->1, 2->2, 3->3, one millisecond apart, so no pause ever ends the
    // change.
    RoutingModel model(4);
    std::int64_t ms = 1000;
    for (int i = 0; i < 100000; ++i, ms += 1)
        model.ApplyLine(QStringLiteral("AV: %1->%2").arg(i % 3 + 1).arg(i % 3 + 1).toStdString(), ms);
    // With a limit of one item per output this holds at most 4 after 100000 lines; an item per
    // line would let it grow without end.
    EXPECT_LE(model.LastChange().size(), size_t(model.Size()));
    model.ApplyLine("Undo OK.", ms);
    // The undo goes back to before the whole change, when no route was known, and not just to
    // before the last line.
    for (int out : {1, 2, 3})
        EXPECT_FALSE(model.Output(out).IsKnown()) << out;
}

TEST(RoutingModel, CreditsTheConsoleOnlyForWhatTheMatrixConfirms) {
    RoutingModel model(8);
    // One command can be answered by several lines. This one expects input 3 on outputs 1 and 4,
    // and each matching line takes its part: output 1 at 10, output 4 at 30. The foreign route
    // between them neither uses up nor cancels what is still awaited.
    model.NoteSent("3,1,3,4,Y", QStringLiteral("admin"), 0);
    // Sent is not routed.
    EXPECT_FALSE(model.Output(1).IsKnown());
    model.ApplyLine("AV: 3->1", 10);
    model.ApplyLine("AV: 5->2", 20); // someone else
    model.ApplyLine("AV: 3->4", 30);
    EXPECT_EQ(model.Output(1).cause, Cause::Console);
    EXPECT_EQ(model.Output(1).user, QStringLiteral("admin"));
    EXPECT_EQ(model.Output(2).cause, Cause::Matrix);
    EXPECT_EQ(model.Output(4).cause, Cause::Console);
    // The command is used up, and a late answer is the matrix's own.
    model.ApplyLine("AV: 3->4", 40);
    model.ApplyLine("AV: 2->4", 50);
    EXPECT_EQ(model.Output(4).cause, Cause::Matrix);
    model.NoteSent("All;", QStringLiteral("admin"), 100);
    // One millisecond past the allowed time the answer no longer counts as this console's,
    // although it matches the command.
    model.ApplyLine("All Through.", 100 + RoutingModel::kAttributionMs + 1);
    EXPECT_EQ(model.Output(3).cause, Cause::Matrix);
}

TEST(RoutingModel, KeptRoutingIsLastKnownUntilConfirmed) {
    RoutingModel first(4);
    // The comma in the user name is deliberate: the stored text separates its fields by commas,
    // and the name must still come back whole.
    first.NoteSent("2,1,Y", QStringLiteral("op,1"), 0);
    first.ApplyLine("AV: 2->1", 5);
    first.ApplyLine("AV: 4->3", 6);
    first.ApplyLine("Save To F2", 7);

    // Through the stored texts, as a restart reads them.
    RoutingModel next(4);
    // An output whose time is 0 has had no change in this run, so there is nothing to carry over;
    // outputs 2 and 4 stay unknown in the new model.
    for (int out = 1; out <= 4; ++out)
        if (first.Output(out).changedMs)
            next.RestoreOutput(
                out, *routing::state::DecodeOutput(routing::state::EncodeOutput(first.Output(out))));
    next.RestoreScene(2, *routing::state::DecodeScene(routing::state::EncodeScene(*first.Scene(2))));

    EXPECT_EQ(Routing(next), "2 - 4 -");
    EXPECT_FALSE(next.Output(1).confirmed);
    EXPECT_EQ(next.Output(1).user, QStringLiteral("op,1"));
    EXPECT_EQ(next.Output(1).changedMs, 5);
    // Confirmed again: same time, no longer "last known".
    EXPECT_EQ(next.ApplyLine("AV: 2->1", 50).outputs, (std::vector<int>{1}));
    EXPECT_TRUE(next.Output(1).confirmed);
    EXPECT_EQ(next.Output(1).changedMs, 5);
    // A scene saved now keeps only what the matrix confirmed in this run.
    next.ApplyLine("Save To F3", 60);
    // Routing input 1 everywhere makes the recall visible. At 60 only output 1 was confirmed, so
    // scene 3 holds 2 - - -, and output 3, known from the stored text alone, comes back unknown.
    next.ApplyLine("AV: 1->All", 70);
    next.ApplyLine("Recall From F3", 80);
    EXPECT_EQ(Routing(next), "2 - - -");
    // Scene 2 was saved in the first run, when both routes were confirmed, so it brings back
    // output 3 as well.
    next.ApplyLine("Recall From F2", 90);
    EXPECT_EQ(Routing(next), "2 - 4 -");
}

TEST(RoutingState, RefusesDamagedValues) {
    // The text holds input, time, cause and user, and all four fields must be there even if the
    // user is empty. An input above 144, a negative time, an unknown cause word or a leading plus
    // sign makes the decoder return nothing.
    for (const char* bad : {"", "3", "3,1,console", "x,1,console,u", "145,1,matrix,", "3,-1,matrix,",
                            "3,1,nobody,", "+3,1,matrix,"})
        EXPECT_FALSE(routing::state::DecodeOutput(QString::fromLatin1(bad))) << bad;
    // Zeros with no cause and no user are valid: they describe an output about which nothing is
    // known.
    EXPECT_TRUE(routing::state::DecodeOutput(QStringLiteral("0,0,,")));
    for (const char* bad : {"", "1,,2", "1,x", "1,145"})
        EXPECT_FALSE(routing::state::DecodeScene(QString::fromLatin1(bad))) << bad;
    // Two values decode to three elements, one more than the text lists, so the size must not be
    // taken for the number of values stored.
    EXPECT_EQ(routing::state::DecodeScene(QStringLiteral("0,3"))->size(), 3u);
}

} // namespace
