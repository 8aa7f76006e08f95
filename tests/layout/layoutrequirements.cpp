/*
 * Describes in code what each generated window must provide, as Layout values: controls with their
 * kinds, exclusive groups, options that toggle alone, stack page counts, control placements and
 * the largest size. AllLayouts gathers the results of the login, main, permission and keyboard
 * builders, each of which fills a new Layout and returns it, so no state is shared. The permission
 * and keyboard builders start from ChannelWindow and add their own controls and grouping. The
 * lists are independent of each other: a name used in a group, as ungrouped or in a placement also
 * has to be entered in controls.
 */
#include "layoutrequirements.h"

namespace layoutreq {

namespace {

// The format must hold exactly one int conversion. Names with two numbers are joined from two
// calls: N("outvga%d", 3) + N("_%d", 2) gives "outvga3_2".
QString N(const char* format, int n) {
    return QString::asprintf(format, n);
}

// Appends to controls only and does not look for duplicates. An Option added this way still needs
// its own entry in groups or ungrouped for its click behaviour to be tested.
void AddAll(Layout& l, Kind kind, std::initializer_list<const char*> names) {
    for (const char* n : names)
        l.controls.push_back({QString::fromUtf8(n), kind});
}

// The screen the console must work on is 1366 x 768; the main window keeps
// clear of the task bar at 1280 x 720.
constexpr QSize kScreen(1366, 728);
// Tighter than kScreen by 86 px in width and 8 px in height; MainLayout alone uses it, the other
// builders use kScreen.
constexpr QSize kMainWindow(1280, 720);

} // namespace

// Gives the words used in failure messages. The results are string literals, so the caller frees
// nothing, and "?" comes back only for a value outside the enumerators.
const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Button:
        return "button";
    case Kind::Option:
        return "option";
    case Kind::Combo:
        return "combo";
    case Kind::Line:
        return "one-line edit";
    case Kind::Text:
        return "multi-line edit";
    case Kind::Label:
        return "label";
    case Kind::List:
        return "list";
    case Kind::Tab:
        return "tab layout";
    case Kind::Container:
        return "container";
    }
    return "?";
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Layout.
// Without it, a failing test could show the parameter as raw bytes instead of its file name.
void PrintTo(const Layout& layout, std::ostream* os) {
    *os << layout.file.toStdString();
}

// This window has no groups, ungrouped options, stacks or placements, so the tests that loop over
// those lists have nothing to check for it.
Layout LoginLayout() {
    Layout l;
    l.file = "login.xml";
    l.maxSize = kScreen;
    AddAll(l, Kind::Combo, {"matrix_type", "language"});
    AddAll(l, Kind::Line, {"matrix_type_txt", "username", "password"});
    AddAll(l, Kind::Button, {"login", "close_login", "exit", "changeskinbtn", "insertimagebtn"});
    AddAll(l, Kind::Text, {"testrichedit"});
    return l;
}

// The matrix size decides the file name, the number of card slots and paged channel positions, and
// the number of EDID options; everything else is the same for all sizes.
Layout MainLayout(int matrixSize) {
    // Card slotCount on one page of the paged device views, four channels each.
    const int slotCount = matrixSize == 8 ? 2 : (matrixSize == 16 ? 4 : 8);
    // Size 8 gives 2 slots and 8 positions, 16 gives 4 and 16, and any other size 8 and 32. From
    // 32 up the paged views are therefore alike, and their controls are reused for further
    // channels by paging.
    const int positions = 4 * slotCount;

    Layout l;
    l.file = N(".\\main_ui\\main_ui_%d.xml", matrixSize);
    l.maxSize = kMainWindow;
    AddAll(l, Kind::Container, {"main_bg", "routing_host"});
    AddAll(l, Kind::Tab, {"switch"});
    l.stackPages.push_back({"switch", 10});

    // Ten names for the ten pages of "switch". The page numbers in the placements below follow
    // this order, counted from 0: "edid" is 4 and "log" is 9. A name inserted in the middle shifts
    // the numbers after it.
    const QStringList pages{"gui_control", "set", "card_style", "sol", "edid", "audio_title", "hdcp", "vga", "routing",
                            "log"};
    for (const auto& p : pages)
        l.controls.push_back({p, Kind::Option});
    l.groups.push_back(pages);
    AddAll(l, Kind::Button, {"min_btn", "skin_btn", "close_main", "key_control", "update_card_status_btn"});

    // Switching keypad and command console.
    AddAll(l, Kind::Line, {"choose_in_txt", "choose_out_txt", "per_timer"});
    // The keyed output's tally.
    AddAll(l, Kind::Label, {"route_tally"});
    for (int d = 0; d <= 9; ++d) {
        l.controls.push_back({N("choose_in%d", d), Kind::Button});
        l.controls.push_back({N("choose_out%d", d), Kind::Button});
    }
    AddAll(l, Kind::Button,
           {"switch_choose", "all_choose", "one_to_one_choose", "delete_choose", "reback_choose",
            "save_choose", "call_choose", "clear_choose", "lock_choose", "unlock_choose", "send_cur_txt",
            "clear_cur_txt"});
    AddAll(l, Kind::Text, {"will_send_data", "recv_data"});
    AddAll(l, Kind::Option, {"ascii_send", "time_send", "show_time"});
    l.ungrouped << "ascii_send"
                << "time_send"
                << "show_time";

    // Link settings and users.
    AddAll(l, Kind::Option, {"check_network", "check_com"});
    l.groups.push_back({"check_network", "check_com"});
    AddAll(l, Kind::Combo, {"com_select", "bt", "user_type"});
    AddAll(l, Kind::Line, {"ini_ip", "ini_port", "User_Text", "User_Password", "User_Password_repeat"});
    AddAll(l, Kind::Button,
           {"save_link_data", "cancel_link", "add_user", "delete_user", "edit_user", "save_user", "sure_user",
            "permit_set"});
    AddAll(l, Kind::List, {"userlist"});
    // The link's state: the front panel's lamp and the title bar's words.
    AddAll(l, Kind::Label, {"link_lamp", "link_state"});

    // Card types.
    for (int n = 1; n <= slotCount; ++n) {
        l.controls.push_back({N("card_in%d", n), Kind::Combo});
        l.controls.push_back({N("card_out%d", n), Kind::Combo});
        l.controls.push_back({N("card_in_txt%d", n), Kind::Label});
        l.controls.push_back({N("card_out_txt%d", n), Kind::Label});
    }
    AddAll(l, Kind::Line,
           {"card_go_num", "res_type_goto_page_num", "audio_page_goto_num", "go_hdcp_page",
            "vga_page_goto_num"});
    AddAll(l, Kind::Button,
           {"cardtype_goto_page", "card_next_page", "card_last_page", "res_type_goto_page", "res_next_page",
            "res_last_page", "audio_page_goto", "next_audio_page", "last_audio_page", "hdcp_change",
            "next_hdcp_page", "last_hdcp_page", "vga_go_to_page", "next_vga_page", "last_vga_page"});

    // Paged channel views.
    for (int p = 1; p <= positions; ++p) {
        // Each position brings 14 controls: the eight named singly here and two sets of three
        // options. With 32 positions that makes 448.
        l.controls.push_back({N("res_%d", p), Kind::Combo});
        l.controls.push_back({N("res_txt%d", p), Kind::Label});
        l.controls.push_back({N("audio%d", p), Kind::Option});
        l.controls.push_back({N("audio_out%d", p), Kind::Option});
        l.ungrouped << N("audio%d", p) << N("audio_out%d", p);
        l.controls.push_back({N("audio_in_text%d", p), Kind::Label});
        l.controls.push_back({N("audio_out_text%d", p), Kind::Label});
        l.controls.push_back({N("outvga_txt%d", p), Kind::Label});
        l.controls.push_back({N("vag_txt%d", p), Kind::Label});
        // Each position has two separate choices of three. Position 2 gives outvga2_1 to outvga2_3
        // and v2_1 to v2_3; they are entered as two groups, so a choice on one side must leave the
        // other side and the other positions alone.
        QStringList out, in;
        for (int k = 1; k <= 3; ++k) {
            out << N("outvga%d", p) + N("_%d", k);
            in << N("v%d", p) + N("_%d", k);
        }
        for (const auto& n : out + in)
            l.controls.push_back({n, Kind::Option});
        l.groups.push_back(out);
        l.groups.push_back(in);
    }

    // EDID: every channel of the matrix; one output is picked, inputs are ticked.
    QStringList edidOut;
    // Runs to matrixSize and not to positions, because this page is not paged: a 144 matrix has
    // 144 inputs and 144 outputs here. All outputs form one exclusive group, while each input
    // toggles alone.
    for (int c = 1; c <= matrixSize; ++c) {
        l.controls.push_back({N("edid_in%d", c), Kind::Option});
        l.controls.push_back({N("edid_out%d", c), Kind::Option});
        l.ungrouped << N("edid_in%d", c);
        edidOut << N("edid_out%d", c);
    }
    l.groups.push_back(edidOut);
    AddAll(l, Kind::Button, {"copy_edid", "copy_edid_all", "edid_copy_cancel"});
    l.controls.push_back({"edid_copy_progress", Kind::Label});

    // The activity log page.
    AddAll(l, Kind::Text, {"log_view"});
    AddAll(l, Kind::Line, {"log_filter", "log_from", "log_to"});
    AddAll(l, Kind::Combo, {"log_direction", "log_user"});
    AddAll(l, Kind::Button, {"log_refresh", "log_export"});
    AddAll(l, Kind::Label, {"log_note"});
    for (const char* name : {"log_view", "log_filter", "log_direction", "log_export", "log_note"})
        l.placements.push_back({"switch", 9, name});

    // A sample from pages 0 to 7, not a full list; the first number is the page index.
    const std::pair<int, const char*> placed[] = {
        {0, "choose_in1"},       {0, "choose_out1"},        {0, "switch_choose"}, {0, "recv_data"},
        {0, "time_send"},        {0, "show_time"},          {1, "check_com"},          {1, "com_select"},    {1, "userlist"},
        {1, "sure_user"},        {2, "card_in1"},           {2, "card_go_num"},   {3, "res_1"},
        {3, "res_next_page"},    {4, "edid_in1"},           {4, "edid_out1"},     {4, "copy_edid"},
        {4, "edid_copy_cancel"}, {4, "edid_copy_progress"}, {5, "audio1"},        {5, "audio_out1"},
        {5, "audio_page_goto"},  {6, "outvga1_1"},          {6, "hdcp_change"},   {7, "v1_1"},
        {7, "vga_go_to_page"},
    };
    for (const auto& [page, name] : placed)
        l.placements.push_back({"switch", page, name});
    // The highest numbers are placed as well, so a page holding only the first channels fails. For
    // 144 these are edid_in144 and outvga_txt32.
    l.placements.push_back({"switch", 4, N("edid_in%d", matrixSize)});
    l.placements.push_back({"switch", 6, N("outvga_txt%d", positions)});
    return l;
}

namespace {

// Shared by the permission and keyboard windows: K options per side on
// pages of 32.
Layout ChannelWindow(const QString& file, int options) {
    // Fills in what both windows have in common and leaves the options out of groups and
    // ungrouped, since the two callers differ there. Each caller has to add that itself.
    Layout l;
    l.file = file;
    l.maxSize = kScreen;
    // Rounds up, so a partly filled page counts: 8 options give 39 / 32 = 1 page, 144 give 175 /
    // 32 = 5.
    const int pages = (options + 31) / 32;
    AddAll(l, Kind::Tab, {"switch_input", "switch_output"});
    l.stackPages.push_back({"switch_input", pages});
    l.stackPages.push_back({"switch_output", pages});
    AddAll(l, Kind::Button,
           {"last_input_page", "next_input_page", "go_input_page", "last_output_page", "next_output_page",
            "go_output_page", "sure_switch", "cancel_switch", "close_keybord"});
    AddAll(l, Kind::Line, {"go_in_page", "go_out_page"});
    // The figures the window restates for its matrix size.
    AddAll(l, Kind::Label, {"channels_txt", "input_pages_txt", "output_pages_txt"});
    for (int k = 1; k <= options; ++k) {
        l.controls.push_back({N("input%d", k), Kind::Option});
        l.controls.push_back({N("output%d", k), Kind::Option});
        // Subtracting 1 first keeps the 32nd option on page 0 and starts page 1 with the 33rd.
        // Option 144 lands on page 143 / 32 = 4, the last of five. Unlike in MainLayout, every
        // option is placed.
        l.placements.push_back({"switch_input", (k - 1) / 32, N("input%d", k)});
        l.placements.push_back({"switch_output", (k - 1) / 32, N("output%d", k)});
    }
    return l;
}

// The 144 size has the plain name and the others carry their size: "keyboard_control.xml" but
// "keyboard_control_16.xml".
QString SizedName(const char* base, int options) {
    return options == 144 ? QString(".\\main_ui\\%1.xml").arg(base)
                          : QString(".\\main_ui\\%1_%2.xml").arg(base).arg(options);
}

} // namespace

Layout PermitLayout(int options) {
    Layout l = ChannelWindow(SizedName("main_ui_permit", options), options);
    // Whole sides and pages at once.
    AddAll(l, Kind::Button,
           {"allow_all_in", "withhold_all_in", "allow_page_in", "withhold_page_in", "allow_all_out",
            "withhold_all_out", "allow_page_out", "withhold_page_out"});
    // Inputs and outputs both toggle alone, so any set of channels can be ticked on either side.
    for (int k = 1; k <= options; ++k)
        l.ungrouped << N("input%d", k) << N("output%d", k);
    return l;
}

// Differs from the permission window in its grouping: the inputs form one exclusive group across
// all pages, while outputs toggle alone, so one input can stand against several outputs.
Layout KeyboardLayout(int options) {
    Layout l = ChannelWindow(SizedName("keyboard_control", options), options);
    AddAll(l, Kind::Line, {"label_value"});
    AddAll(l, Kind::Button, {"save_label_name"});
    AddAll(l, Kind::Label, {"link_lamp", "link_state"});
    QStringList inputs;
    for (int k = 1; k <= options; ++k) {
        inputs << N("input%d", k);
        l.ungrouped << N("output%d", k);
    }
    l.groups.push_back(inputs);
    return l;
}

// One login window, seven main windows and three sizes each of the permission and keyboard windows
// make fourteen layouts. Their file names must differ, because the test names are made from them.
std::vector<Layout> AllLayouts() {
    std::vector<Layout> all{LoginLayout()};
    for (int size : {8, 16, 32, 64, 96, 128, 144})
        all.push_back(MainLayout(size));
    // Sizes 8 and 16 need a single page per side and 144 needs five, so both the one-page and the
    // many-page form are covered.
    for (int options : {8, 16, 144}) {
        all.push_back(PermitLayout(options));
        all.push_back(KeyboardLayout(options));
    }
    return all;
}

} // namespace layoutreq
