#pragma once

#include <string_view>
#include <vector>

#include "matrixsizes.h"
#include "statusline.h"

// What the matrix says about its routing in a status line, and what a command
// this console sends will make it say. No widget code here.
namespace routing {

// The largest channel number any matrix of the protocol has.
inline constexpr int kMaxChannels = matrix::kLargestSize;

struct Report {
    enum class Kind {
        None,          // not a routing report, or malformed
        Route,         // "AV: i->o" and "AV: i->o1,o2,..."
        RouteAll,      // "AV: i->All"
        AllThrough,    // "All Through.": every output carries the input of its number
        SceneSaved,    // "Save To Fn"
        SceneRecalled, // "Recall From Fn"
        SceneCleared,  // "Clear Fn"
        Undone,        // "Undo OK."
    };
    Kind kind = Kind::None;
    int input = 0;            // Route, RouteAll
    std::vector<int> outputs; // Route, in the order reported
    int scene = 0;            // the scene kinds

    bool operator==(const Report&) const = default;
};

// The report of one complete line (without its CR LF). Channel numbers are
// decimal digits only, 1 to kMaxChannels; scenes 1 to the keypad's scene limit.
// Anything else is Kind::None: a line the console cannot read for sure must not
// move what it shows.
Report ParseReport(std::string_view line);
// The same for a routing status line already read: `status` is
// protocol::ParseStatusLine(line), so the line is read once.
Report ParseReport(std::string_view line, const protocol::StatusLine& status);

// The reports the matrix answers `command` with when it takes it: the switch
// forms ("3,12,Y", "3,5~8,Y", "3,1,3,4,Y", "3,Y"), "All;", "Undo.", and the
// scene commands "5,S", "5,R", "Clear5.". Pairs are grouped by input. Empty
// for anything else.
std::vector<Report> ExpectedReports(std::string_view command);

} // namespace routing
