#pragma once

#include <QString>

#include "matrixsizes.h"
#include "uitext.h"

// Paging of the channel windows (the keyboard and the permission window):
// 32 channels to a page, 1 to 5 pages by matrix size, and the messages a
// paging request answers with. No widget code here.
namespace paging {

inline constexpr int kChannelsPerPage = matrix::kChannelsPerPage;
// Channels per side of the generic (paged) layout.
inline constexpr int kGenericLayoutChannels = matrix::kLargestSize;

// Channel buttons per side in a window's layout: 8, 16, or 144 for the
// generic layout (any other size, unknown ones and 0 included).
int ChannelCount(int matrixSize);
// Index of the last page: 0 up to 32 channels, then 1, 2, 3 for 64, 96, 128,
// and 4 for anything else.
int LastPageIndex(int matrixSize);
// Layout file of a channel window ("keyboard_control", "main_ui_permit")
// for a matrix size, relative to the resource folder.
QString ChannelLayout(const char* base, int matrixSize);

// The controls of one side's pager in both channel windows.
struct PagerNames {
    const char* previous;
    const char* next;
    const char* jump;  // the button that goes to the typed page
    const char* field; // where the page is typed
    const char* stack; // the stacked pages of the side's channels
};
inline constexpr PagerNames kInputPager{"last_input_page", "next_input_page", "go_input_page", "go_in_page",
                                        "switch_input"};
inline constexpr PagerNames kOutputPager{"last_output_page", "next_output_page", "go_output_page", "go_out_page",
                                         "switch_output"};

// Where a paging request leads: the page to show (or -1 to stay) and the
// message to show (empty for none).
struct PageMove {
    int page = -1;
    QString message;
};

PageMove PreviousPage(int current);
PageMove NextPage(int current, int matrixSize);
// The page typed in the jump field, counted from 1: its leading decimal
// number, saturating, so no typed number throws or wraps. A window of one page
// shows that page and says it is the last.
PageMove JumpToPage(const QString& typed, int matrixSize);

namespace msg {
inline constexpr UiText kFirstPage{"ChannelPaging", QT_TRANSLATE_NOOP("ChannelPaging", "已经到了第一页！")};
inline constexpr UiText kLastPage{"ChannelPaging", QT_TRANSLATE_NOOP("ChannelPaging", "已经到了最后一页！")};
inline constexpr UiText kEmptyPage{"ChannelPaging", QT_TRANSLATE_NOOP("ChannelPaging", "输入页面不能为空！")};
inline constexpr UiText kPageOutOfRange{"ChannelPaging",
                                        QT_TRANSLATE_NOOP("ChannelPaging", "跳转页面不在正常范围！")};
} // namespace msg

} // namespace paging
