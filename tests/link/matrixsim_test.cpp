// The simulator's command splitting and its answers.
#include <gtest/gtest.h>


#include "commandsplitter.h"
#include "matrixmodel.h"

namespace {

// Feeds the pieces one at a time and drains the splitter after each, so a command cut across
// pieces appears only once its ending has arrived. Text still without an ending when the pieces
// run out is not returned.
std::vector<std::string> Split(std::initializer_list<std::string_view> pieces) {
    CCommandSplitter splitter;
    std::vector<std::string> commands;
    for (std::string_view piece : pieces) {
        splitter.Feed(piece);
        while (auto command = splitter.Next())
            commands.push_back(*command);
    }
    return commands;
}

TEST(CommandSplitterTest, SplitsBackToBackCommandsOnTheirEndings) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Split({"3,12,Y3,Y5,S5,RAll;Undo.Clear5.T,9,0804%;"}),
              (V{"3,12,Y", "3,Y", "5,S", "5,R", "All;", "Undo.", "Clear5.", "T,9,0804%;"}));
    // Nothing is complete until the third piece: "3,1", "2," and "Y" join into "3,12,Y", then "QI"
    // waits for its full stop.
    EXPECT_EQ(Split({"3,1", "2,", "Y", "QI", "."}), (V{"3,12,Y", "QI."}));
    EXPECT_EQ(Split({"3,1,3,4,Y3,5~8,Y"}), (V{"3,1,3,4,Y", "3,5~8,Y"}));
    // The carriage return ends the unknown word and stays in it; the line feed after it shows up
    // in neither command.
    EXPECT_EQ(Split({"hello\r\nQO."}), (V{"hello\r", "QO."}));
    // Text with no ending still comes out as one command once kMaxPending characters are waiting,
    // so endless garbage cannot pile up.
    EXPECT_EQ(Split({std::string(CCommandSplitter::kMaxPending, 'x')}).size(), 1u);
}

TEST(MatrixModelTest, AnswersEveryCommandFamily) {
    struct Case {
        const char* command;
        const char* reply;
    };
    // The refusals sit at the edges of what is accepted: output 17 on a 16-way matrix, scene 21
    // where 20 works, a range running backwards, and "3,1,3,Y", whose last 3 is an input with no
    // output to pair with.
    const Case cases[] = {
        {"3,12,Y", "AV: 3->12\r\n"},
        {"3,5~8,Y", "AV: 3->5\r\nAV: 3->6\r\nAV: 3->7\r\nAV: 3->8\r\n"},
        {"3,1,3,4,Y", "AV: 3->1\r\nAV: 3->4\r\n"},
        {"3,Y", "AV: 3->All\r\n"},
        {"All;", "All Through.\r\n"},
        {"Undo.", "Undo OK.\r\n"},
        {"20,S", "Save To F20\r\n"},
        {"Clear20.", "Clear F20\r\n"},
        {"7,R", "F7 Is Empty.\r\n"},
        {"QI.", "QI:YYYYNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\r\n"},
        {"EDIDM7B2.", "EDID Output 7 To Input 2 OK\r\n"},
        {"T,9,0804%;", "Output 9 Set 0804 OK\r\n"},
        {"I,2,0712%;", "Input 2 Set 0712 OK\r\n"},
        {"AUDIO,3,0;", "Audio 3 Off\r\n"},
        // What the matrix does not understand.
        {",,Y", "CMD Error!\r\n"},
        {"3,17,Y", "CMD Error!\r\n"},
        {"3,8~5,Y", "CMD Error!\r\n"},
        {"3,1,3,Y", "CMD Error!\r\n"},
        {"21,S", "CMD Error!\r\n"},
        {",S", "CMD Error!\r\n"},
        {"Clear0.", "CMD Error!\r\n"},
        {"EDIDM7B.", "CMD Error!\r\n"},
        {"T,99,0804%;", "CMD Error!\r\n"},
        {"AUDIO,3,2;", "CMD Error!\r\n"},
        {"hello\r", "CMD Error!\r\n"},
    };
    for (const Case& c : cases) {
        // A fresh model for each case keeps the rows independent: "7,R" finds its scene empty
        // whatever the rows above saved.
        CMatrixModel model(16);
        EXPECT_EQ(model.Execute(c.command), c.reply) << c.command;
    }
}

// Scene 1 is saved with outputs 5 and 6 on input 3. "2,Y" then puts input 2 on all outputs, and
// the undo takes back that step alone: 5 returns to 3 and 8 to 8. After "All;" the recall has to
// bring 6 back to 3 from the scene, not from the current routing.
TEST(MatrixModelTest, KeepsRoutingScenesAndOneUndoStep) {
    CMatrixModel model(8);
    EXPECT_EQ(model.RouteOf(5), 5); // starts one-to-one
    model.Execute("3,5~6,Y");
    model.Execute("1,S");
    model.Execute("2,Y");
    EXPECT_EQ(model.RouteOf(8), 2);
    model.Execute("Undo.");
    EXPECT_EQ(model.RouteOf(5), 3);
    EXPECT_EQ(model.RouteOf(8), 8);
    model.Execute("All;");
    model.Execute("1,R");
    EXPECT_EQ(model.RouteOf(6), 3);
    model.Execute("Clear1.");
    EXPECT_EQ(model.Execute("1,R"), "F1 Is Empty.\r\n");
}

TEST(MatrixModelTest, RoutesFromThePanelAndNamesTheRepliesEveryoneHears) {
    CMatrixModel model(8);
    EXPECT_EQ(model.Route(2, 7), "AV: 2->7\r\n");
    EXPECT_EQ(model.RouteOf(7), 2);
    // Output 9 does not exist on an 8-way matrix. The undo below still returns output 7 to 7, so a
    // refused route must not use up the undo step.
    EXPECT_EQ(model.Route(2, 9), CMatrixModel::kError);
    model.Execute("Undo.");
    EXPECT_EQ(model.RouteOf(7), 7);
    for (const char* change : {"AV: 3->1\r\n", "AV: 3->All\r\n", "All Through.\r\n", "Undo OK.\r\n",
                               "Save To F2\r\n", "Recall From F2\r\n", "Clear F2\r\n"})
        EXPECT_TRUE(CMatrixModel::IsChangeReport(change)) << change;
    // Answers that leave routing and scenes as they were, such as recalling an empty scene, must
    // not count as changes.
    for (const char* answer : {"QI:YY\r\n", "CMD Error!\r\n", "F7 Is Empty.\r\n", "Audio 3 Off\r\n",
                               "EDID Output 7 To Input 2 OK\r\n"})
        EXPECT_FALSE(CMatrixModel::IsChangeReport(answer)) << answer;
}

} // namespace
