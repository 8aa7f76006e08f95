/*
 * Builds the widget tree of the main control window for a given matrix size. BuildMain stacks a
 * title area, a navigation bar and a page stack inside one background frame, and each page
 * function returns a finished subtree that it hands over by move. Helpers return nodes, while
 * adding a node gives back a reference to the child, so properties are set on it after it is in
 * place. Nothing is shared but the constant tables. Widget names must stay distinct over all
 * pages, since they end up in one layout, which is why numbered widgets differ by prefix.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "layouts.h"
#include "skinsizes.h"

namespace skin {

namespace {

std::string Num(int n) {
    return std::to_string(n);
}

// The page options of "switch", in page order.
struct PageOption {
    // Object name of the option's button. NavBar also compares it to find the option that starts
    // checked, so renaming "gui_control" here alone would leave no option checked.
    const char* name;
    // Caption with the Chinese and English wording in one string. The entry that is exactly "EDID"
    // is matched by this text and kept out of translation.
    const char* text;
};
// This is the left to right order of the bar, not the index order of the stack: "routing" stands
// second here, but BuildMain adds its page ninth, at index 8. Pages therefore have to be matched
// by name and not by position.
constexpr PageOption kPages[] = {
    {"gui_control", "切换控制  Switching"},
    {"routing", "路由  Routing"},
    {"set", "连接与用户  Link / Users"},
    {"card_style", "板卡类型  Cards"},
    {"sol", "输出分辨率  Resolution"},
    {"edid", "EDID"},
    {"audio_title", "音频  Audio"},
    {"hdcp", "VGA 输出  VGA Out"},
    {"vga", "VGA 输入  VGA In"},
    {"log", "日志  Log"},
};

// Function keys of the keypad in their two rows.
struct Key {
    const char* name;
    // The line break splits the caption into the Chinese word above the English one.
    const char* text;
    // Style role passed on to the button: "take" and "warnkey" set two keys apart from the plain
    // "fkey" ones.
    const char* role;
};
// KeypadPanel places these by index, five to a row, so the order here is the order on screen.
// Index 7, "clear_choose", lands at row 1, column 2. The loop there runs to a literal 10, which
// has to change together with the number of entries.
constexpr Key kFunctionKeys[] = {
    {"switch_choose", "切换\nTAKE", "take"},        {"all_choose", "全切\nALL", "fkey"},
    {"one_to_one_choose", "一对一\n1 : 1", "fkey"}, {"reback_choose", "撤销\nUNDO", "fkey"},
    {"delete_choose", "删除\nDEL", "warnkey"},      {"save_choose", "存储\nSAVE", "fkey"},
    {"call_choose", "调用\nRECALL", "fkey"},        {"clear_choose", "清除场景\nCLEAR SCENE", "fkey"},
    {"lock_choose", "锁定\nLOCK", "fkey"},          {"unlock_choose", "解锁\nUNLOCK", "fkey"},
};

// Digit keys left to right type 1 … 9, 0. The output keys carry their names
// in reverse: the first types 1 but is "choose_out0".
std::string InputKeyName(int position) {
    // Here name and digit agree: position 0 gives "choose_in1", position 8 gives "choose_in9", and
    // position 9 wraps to "choose_in0".
    return "choose_in" + Num((position + 1) % 10);
}
std::string OutputKeyName(int position) {
    // Counts down from 10 and wraps: position 0 gives 0, position 1 gives 9 and position 9 gives
    // 1. The key at position 1 is thus "choose_out9" but shows 2, so the digit of an output key
    // can't be read from the number in its name.
    return "choose_out" + Num((10 - position) % 10);
}
// The caption is the same for both rows, whatever the key's name. The remainder turns the tenth
// position into 0 instead of 10.
std::string KeyDigit(int position) {
    return Num((position + 1) % 10);
}

// Common starting point of the stack's pages: a bare widget with no name and no layout, to which
// each caller adds its own box and margins.
Node Page() {
    auto page = Widget();
    return page;
}

// The tail is laid out in the order it is filled, so the gaps between the pushes separate the
// status chips, the tools and the window buttons. The "link_state" chip starts empty, as the
// link's state is not known when the layout is built.
Node TitleArea(int matrixSize) {
    std::vector<Node> tail;
    auto chip = Label("矩阵 " + Num(matrixSize) + " × " + Num(matrixSize), "chip");
    chip->FixedHeight(24);
    tail.push_back(std::move(chip));
    tail.push_back(Gap(8, 0));
    tail.push_back(Label("", "chip", "link_state"));
    tail.push_back(Gap(12, 0));
    tail.push_back(Button("key_control", "键盘控制 Keypad", "tool"));
    tail.push_back(Button("update_card_status_btn", "刷新板卡 Refresh cards", "tool"));
    tail.push_back(Button("skin_btn", "背景 Background", "tool"));
    tail.push_back(Gap(10, 0));
    tail.push_back(Button("min_btn", "—", "winbtn"));
    tail.push_back(Button("close_main", "×", "closebtn"));
    return TitleBar("XBAR DESK", "视频矩阵控制台 · Video Matrix Console", std::move(tail));
}

Node NavBar() {
    auto bar = Frame("navbar");
    bar->FixedHeight(46);
    auto& row = bar->Add(HBox(0));
    row.Margins(12, 0, 12, 0);
    // The page options are the only buttons of this box, so they form one group.
    auto& group = row.Add(Widget());
    // The last argument of Toggle makes the options exclusive among the buttons of one parent. A
    // button added to this box would join that group, and pressing it would uncheck the current
    // page's option.
    auto& tabs = group.Add(HBox(2));
    for (const auto& page : kPages) {
        auto& t = tabs.Add(Toggle(page.name, page.text, "nav", true));
        if (std::string(page.text) == "EDID")
            t.Untranslated("text");
        // The option checked at the start has to match the stack's starting index 0 in BuildMain,
        // which is the switching page. Changing one without the other would open the window with
        // the wrong option lit. The names are compared as std::string because comparing the bare
        // pointers would compare addresses, not text.
        if (std::string(page.name) == "gui_control")
            t.Bool("checked", true);
    }
    row.Add(Stretch());
    return bar;
}

// One row of the keypad: caption, LED field, ten digit keys.
void KeypadRow(CUiNode& grid, int row, const std::string& caption, const std::string& sub,
               const std::string& field, bool output) {
    // The caption has a fixed width so that the fields and digit keys of the two rows line up
    // whatever the length of the words.
    auto cap = Widget();
    cap->FixedWidth(58);
    auto& capCol = cap->Add(VBox(0));
    capCol.Add(Label(caption, "ledcap"));
    capCol.Add(Label(sub, "ledsub"));
    grid.Add(std::move(cap), row, 0);
    // Read-only and without focus, so the field can't be typed into and only shows what the
    // program puts there. Column 1 is the field, column 2 a gap, and the ten keys take columns 3
    // to 12.
    grid.Add(Line(field), row, 1)
        .Role("led")
        .Bool("readOnly", true)
        .Enum("focusPolicy", "Qt::NoFocus")
        .Enum("alignment", "Qt::AlignCenter")
        .FixedSize(110, 50);
    grid.Add(Gap(10, 0), row, 2);
    for (int i = 0; i < 10; ++i) {
        const std::string name = output ? OutputKeyName(i) : InputKeyName(i);
        grid.Add(Button(name, KeyDigit(i), "digit"), row, 3 + i).FixedSize(46, 50);
    }
}

Node KeypadPanel(int matrixSize) {
    auto rack = Frame("rack");
    auto& col = rack->Add(VBox(14));
    col.Margins(18, 16, 18, 18);

    auto& head = col.Add(HBox(10));
    // The lamp is a small label without text. Its fixed size keeps it from collapsing or being
    // stretched by the row.
    head.Add(Label("", "pled", "link_lamp")).FixedSize(10, 10);
    // The model plate reads the same in every language.
    head.Add(Label("XBAR-" + Num(matrixSize), "rackmodel")).Untranslated("text");
    head.Add(Label("MATRIX SWITCHER", "racklabel")).Untranslated("text");
    head.Add(Stretch());
    head.Add(Label("切换面板 · Control Panel", "racklabel"));

    // Both rows go into the same grid so that their columns align. The grid is filled first and
    // moved into the column afterwards, because the local node must not be used once it has been
    // moved.
    auto grid = Grid(6, 14);
    KeypadRow(*grid, 0, "输入", "INPUT", "choose_in_txt", false);
    KeypadRow(*grid, 1, "输出", "OUTPUT", "choose_out_txt", true);
    col.Add(std::move(grid));
    // The keyed output's tally: the input it carries, as the matrix reported it.
    // Its height is kept while empty, so the keys below never move when it shows.
    col.Add(Label("", "routetally", "route_tally")).FixedHeight(22);

    col.Add(Frame("rule")).FixedHeight(1);

    auto keys = Grid(10, 10);
    // Ten keys in two rows of five: index 4 goes to row 0, column 4, and index 5 starts row 1. The
    // minimum height leaves room for the two-line captions, and the width is shared between the
    // columns.
    for (int i = 0; i < 10; ++i)
        keys->Add(Button(kFunctionKeys[i].name, kFunctionKeys[i].text, kFunctionKeys[i].role), i / 5, i % 5)
            .MinSize(0, 80)
            .Policy("Expanding", "Fixed");
    col.Add(std::move(keys));
    // Takes the spare height, so the keys stay together at the top and the steps and the scene
    // hint sit at the bottom of the panel.
    col.Add(Stretch(false));
    auto& steps = col.Add(HBox(10));
    constexpr const char* kSteps[] = {"① 按输入号  key the input", "② 按输出号  key the output",
                                      "③ 按 切换 TAKE"};
    for (const char* step : kSteps)
        steps.Add(Label(step, "step")).Policy("Expanding", "Fixed");
    col
        .Add(Label(
            "场景 1–20：在输入栏键入场景号，再按 存储 / 调用 / 清除场景。  Scenes 1–20: key the number on "
            "INPUT, then SAVE / RECALL / CLEAR SCENE.",
            "hint"))
        .Bool("wordWrap", true);
    return rack;
}

Node ConsolePanel() {
    auto body = Widget();
    auto& col = body->Add(VBox(8));
    auto& recvHead = col.Add(HBox(8));
    recvHead.Add(Label("接收 Received", "sublabel"));
    recvHead.Add(Stretch());
    recvHead.Add(Check("show_time", "时间与发送 Time + sent"))
        .Str("toolTip", "每行显示时间，并显示本机发送的命令 · Each line with its time, and the commands sent");
    recvHead.Add(Button("clear_cur_txt", "清空 Clear", "ghost"));
    col.Add(PlainText("recv_data", "矩阵的回复显示在这里 · Replies from the matrix appear here", true))
        .Role("terminal");
    col.Add(Label("发送 Command", "sublabel"));
    // The fixed height leaves the rest of the panel's height to the received text above.
    col.Add(PlainText("will_send_data", "例如 QI.   或十六进制 01 A0 FF", false))
        .Role("terminal")
        .FixedHeight(74);
    auto& opts = col.Add(HBox(12));
    // Text sending is the starting mode; the placeholder of the command field shows an example of
    // each form, text and hexadecimal.
    opts.Add(Check("ascii_send", "ASCII 文本")).Bool("checked", true);
    opts.Add(Check("time_send", "定时发送 Timed"));
    opts.Add(Line("per_timer", "周期 ms")).FixedWidth(76);
    opts.Add(Stretch());
    opts.Add(Button("send_cur_txt", "发送 Send", "primary")).MinSize(96, 0);
    return Panel("命令控制台", "Command Console", std::move(body));
}

Node SwitchingPage(int matrixSize) {
    auto page = Page();
    auto& row = page->Add(HBox(14));
    row.Margins(16, 14, 16, 14);
    row.Add(KeypadPanel(matrixSize));
    row.Add(ConsolePanel());
    // One stretch value for each item of the row: the keypad stays near its natural width and the
    // console takes what the window has to spare. Another panel in this row needs another value
    // here.
    row.XmlAttr("stretch", "0,1");
    return page;
}

Node FormLabel(const std::string& text) {
    return Label(text, "formlabel");
}

Node LinkPanel() {
    auto body = Widget();
    auto& col = body->Add(VBox(12));
    // The two options get a parent widget of their own, since Qt makes radio buttons exclusive
    // among those with the same parent. A radio button added elsewhere in the panel then does not
    // join this choice.
    auto& kind = col.Add(Widget());
    auto& kindRow = kind.Add(HBox(18));
    kindRow.Add(Radio("check_com", "串口 Serial"));
    kindRow.Add(Radio("check_network", "网络 TCP/IP"));
    kindRow.Add(Stretch());

    auto& form = col.Add(Grid(12, 10));
    form.Add(FormLabel("串口 Port"), 0, 0);
    form.Add(Combo("com_select"), 0, 1);
    form.Add(FormLabel("波特率 Baud"), 1, 0);
    form.Add(Combo("bt"), 1, 1);
    form.Add(FormLabel("IP 地址 Address"), 2, 0);
    form.Add(Line("ini_ip", "IPv4"), 2, 1).Untranslated("placeholderText");
    form.Add(FormLabel("TCP 端口 Port"), 3, 0);
    form.Add(Line("ini_port", "1–65535"), 3, 1);
    // The captions keep their natural width and the fields in column 1 take the rest.
    form.XmlAttr("columnstretch", "0,1");
    col.Add(Stretch(false));
    auto& buttons = col.Add(HBox(10));
    buttons.Add(Stretch());
    buttons.Add(Button("cancel_link", "还原 Revert", "ghost"));
    buttons.Add(Button("save_link_data", "保存并连接 Save and connect", "primary"));
    auto panel = Panel("连接设置", "Link", std::move(body));
    panel->FixedWidth(430);
    return panel;
}

Node UsersPanel() {
    auto body = Widget();
    auto& row = body->Add(HBox(16));
    // The two raw column elements define the headers in order, user name and then permission, so
    // code that fills the list has to use column 0 and column 1 accordingly. Without root
    // decoration the tree looks like a flat table.
    auto& list = row.Add(Widget("QTreeWidget", "userlist"));
    list.Bool("rootIsDecorated", false)
        .Bool("uniformRowHeights", true)
        .Bool("alternatingRowColors", true)
        .Enum("selectionMode", "QAbstractItemView::SingleSelection")
        .Raw("<column><property name=\"text\"><string>用户名</string></property></column>")
        .Raw("<column><property name=\"text\"><string>权限</string></property></column>");

    auto& form = row.Add(Widget());
    form.FixedWidth(330);
    auto& col = form.Add(VBox(10));
    auto& grid = col.Add(Grid(12, 10));
    grid.Add(FormLabel("用户名 User"), 0, 0);
    grid.Add(Line("User_Text"), 0, 1);
    grid.Add(FormLabel("密码 Password"), 1, 0);
    grid.Add(Line("User_Password"), 1, 1).Enum("echoMode", "QLineEdit::Password");
    grid.Add(FormLabel("确认 Repeat"), 2, 0);
    grid.Add(Line("User_Password_repeat"), 2, 1).Enum("echoMode", "QLineEdit::Password");
    grid.Add(FormLabel("角色 Role"), 3, 0);
    grid.Add(Combo("user_type"), 3, 1);
    // Wrapped: the form is narrower than the whole sentence.
    col.Add(Label("用户名与密码最多 8 个字符 · User name and password: 8 characters at most", "hint"))
        .Bool("wordWrap", true);
    auto& keys = col.Add(Grid(8, 8));
    keys.Add(Button("add_user", "添加 Add", "ghost"), 0, 0);
    keys.Add(Button("edit_user", "编辑 Edit", "ghost"), 0, 1);
    keys.Add(Button("save_user", "修改 Apply", "ghost"), 1, 0);
    keys.Add(Button("delete_user", "删除 Delete", "danger"), 1, 1);
    // Row 2, column 0, spanning one row and two columns, so the button is as wide as the two pairs
    // above it.
    keys.Add(Button("permit_set", "通道权限 Permissions", "ghost"), 2, 0, 1, 2);
    col.Add(Stretch(false));
    col.Add(Button("sure_user", "保存用户 Save", "primary"));
    return Panel("用户管理", "Users", std::move(body));
}

Node SettingsPage() {
    auto page = Page();
    auto& row = page->Add(HBox(14));
    row.Margins(16, 14, 16, 14);
    row.Add(LinkPanel());
    row.Add(UsersPanel());
    return page;
}

// The routing view is built by the program when first shown, into this host.
Node RoutingPage() {
    auto page = Page();
    auto& col = page->Add(VBox(0));
    col.Margins(16, 14, 16, 14);
    col.Add(Widget("QWidget", "routing_host"));
    return page;
}

Node CardPage(int matrixSize) {
    // Only one page of slots is built, whatever the matrix size. The pager below moves through the
    // rest, so the number in a widget's name is its place on the page and not a slot number of the
    // matrix.
    const int slots = SlotsPerPage(matrixSize);
    auto body = Widget();
    auto& col = body->Add(VBox(12));
    auto& grid = col.Add(Grid(14, 10));
    grid.Add(Label("输入通道 Input ch.", "colhead"), 0, 0);
    grid.Add(Label("输入卡 Input card", "colhead"), 0, 1);
    grid.Add(Gap(30, 0), 0, 2);
    grid.Add(Label("输出通道 Output ch.", "colhead"), 0, 3);
    grid.Add(Label("输出卡 Output card", "colhead"), 0, 4);
    // Counting starts at 1 because row 0 holds the headings, so n serves both as grid row and as
    // name suffix: n = 3 puts "card_in3" and "card_out3" in row 3. The range labels start empty,
    // as their channels depend on the page shown.
    for (int n = 1; n <= slots; ++n) {
        grid.Add(Label("", "range", "card_in_txt" + Num(n)), n, 0).MinSize(130, 34);
        grid.Add(Combo("card_in" + Num(n)), n, 1).MinSize(0, 34);
        grid.Add(Label("", "range", "card_out_txt" + Num(n)), n, 3).MinSize(130, 34);
        grid.Add(Combo("card_out" + Num(n)), n, 4).MinSize(0, 34);
    }
    // The two card columns, 1 and 4, share the spare width equally; the range labels and the gap
    // between the sides do not grow.
    grid.XmlAttr("columnstretch", "0,1,0,0,1");
    col.Add(Stretch(false));
    col.Add(Pager("card_last_page", "card_go_num", "cardtype_goto_page", "card_next_page",
                  "每页 " + Num(slots) + " 个卡槽，每卡 4 通道 · " + Num(slots) + " slots per page"));
    auto page = Page();
    auto& outer = page->Add(VBox(0));
    outer.Margins(16, 14, 16, 14);
    outer.Add(Panel("板卡类型", "Card types — 选择每个卡槽插入的板卡 · choose the card in each slot",
                    std::move(body)));
    return page;
}

// These pages act only on channels of the card types chosen on the card page;
// with none chosen they are disabled, and the page says why.
Node CardFirstHint() {
    // Shared by the resolution, EDID, audio and both VGA pages, so the wording stays the same on
    // all of them.
    return Label("板卡类型请先在「板卡类型」页选择 · Choose the card types on the card page first", "hint");
}

Node ResolutionPage(int matrixSize) {
    const int positions = PositionsPerPage(matrixSize);
    auto body = Widget();
    auto& col = body->Add(VBox(12));
    auto& grid = CellGrid(col, 10, 10);
    for (int p = 1; p <= positions; ++p) {
        auto combo = Combo("res_" + Num(p));
        combo->MinSize(0, 30).Policy("Expanding", "Fixed");
        // Four cells to a row: p = 6 gives 5 / 4 = 1 and 5 % 4 = 1, the second cell of the second
        // row. The names count from 1 while the grid counts from 0, hence the p - 1.
        grid.Add(Cell("res_txt" + Num(p), std::move(combo)), (p - 1) / 4, (p - 1) % 4);
    }
    grid.XmlAttr("columnstretch", "1,1,1,1");
    col.Add(Stretch(false));
    col.Add(Pager("res_last_page", "res_type_goto_page_num", "res_type_goto_page", "res_next_page",
                  "每页 " + Num(positions) + " 个输出通道 · " + Num(positions) + " outputs per page"));
    auto page = Page();
    auto& outer = page->Add(VBox(8));
    outer.Margins(16, 14, 16, 14);
    outer.Add(CardFirstHint());
    outer.Add(
        Panel("输出分辨率", "Output resolution — 按板卡类型提供 · offered by card type", std::move(body)));
    return page;
}

// All channel options of one EDID side in a box of their own (the outputs
// form one group); large matrices scroll.
Node EdidChannels(const std::string& prefix, int count, bool exclusive) {
    // At most eight options to a row: with 16 channels, channel 9 gives 8 / 8 = 1 and 8 % 8 = 0,
    // the start of the second row. A count of 0 would give 0 columns, but the loop that divides by
    // it then never runs.
    const int columns = std::min(count, 8);
    auto box = Widget();
    box->Role("optionbox");
    auto& grid = box->Add(Grid(6, 6));
    for (int c = 1; c <= count; ++c) {
        // Exclusive sides use radio buttons, the others check boxes. The radio buttons need no
        // button group because they all have the box as parent.
        auto option = exclusive ? Radio(prefix + Num(c), Num(c)) : Check(prefix + Num(c), Num(c));
        option->MinSize(64, 26);
        grid.Add(std::move(option), (c - 1) / columns, (c - 1) % columns);
    }
    grid.Margins(6);
    auto holder = Widget();
    auto& col = holder->Add(VBox(0));
    // 32 options fill four rows of eight and are shown in full; from 33 on the box goes into a
    // scroll area. That area fills the height by itself, so only the plain case needs a stretch to
    // keep the options at the top.
    if (count > 32) {
        auto& scroll = col.Add(Widget("QScrollArea"));
        scroll.Bool("widgetResizable", true).Enum("frameShape", "QFrame::NoFrame");
        scroll.Add(std::move(box));
    } else {
        col.Add(std::move(box));
        col.Add(Stretch(false));
    }
    return holder;
}

Node EdidPage(int matrixSize) {
    auto page = Page();
    auto& col = page->Add(VBox(12));
    col.Margins(16, 14, 16, 14);
    col.Add(CardFirstHint());
    auto& row = col.Add(HBox(14));
    // Unlike the paged views, both sides get an option for every channel of the matrix, so the
    // number in "edid_out5" or "edid_in5" is the real channel.
    row.Add(Panel("EDID 源输出", "Source output — 选择一个 · pick one",
                  EdidChannels("edid_out", matrixSize, true)));
    row.Add(
        Panel("目标输入", "Target inputs — 可多选 · tick any", EdidChannels("edid_in", matrixSize, false)));
    auto& bar = ActionBar(col);
    // The progress label shows the hint until a copy runs; cancel stops the remaining inputs.
    bar.Add(
        Label("每个输入复制约需 2 秒 · Each input takes about 2 s to copy", "hint", "edid_copy_progress"));
    bar.Add(Stretch());
    auto cancel = Button("edid_copy_cancel", "取消复制 Cancel", "ghost");
    // Starts disabled because no copy is running when the window opens.
    cancel->Bool("enabled", false);
    bar.Add(std::move(cancel));
    bar.Add(Button("copy_edid_all", "全部复制 Copy all", "ghost"));
    bar.Add(Button("copy_edid", "复制 EDID  Copy", "primary"));
    return page;
}

Node AudioSide(const std::string& optionPrefix, const std::string& labelPrefix, int positions) {
    auto body = Widget(kCellGridClass);
    auto& grid = body->Add(Grid(8, 8));
    for (int p = 1; p <= positions; ++p)
        grid.Add(Cell(labelPrefix + Num(p), Check(optionPrefix + Num(p), "")), (p - 1) / 4, (p - 1) % 4);
    // The stretch goes into the first row after the cells. Rounding up finds it: 16 positions fill
    // rows 0 to 3 and (16 + 3) / 4 = 4, while 5 positions fill rows 0 and 1 and give 2. Plain
    // division would give 1 for 5 positions, a row that holds a cell.
    grid.Add(Stretch(false), (positions + 3) / 4, 0);
    return body;
}

Node AudioPage(int matrixSize) {
    const int positions = PositionsPerPage(matrixSize);
    auto page = Page();
    auto& col = page->Add(VBox(12));
    col.Margins(16, 14, 16, 14);
    col.Add(CardFirstHint());
    auto& row = col.Add(HBox(14));
    row.Add(Panel("输入音频", "Input audio — 勾选 = 开 · ticked = on",
                  AudioSide("audio", "audio_in_text", positions)));
    row.Add(Panel("输出音频", "Output audio — 勾选 = 开 · ticked = on",
                  AudioSide("audio_out", "audio_out_text", positions)));
    // One pager serves both sides, so it sits in a bar below them and not inside either panel.
    auto& bar = ActionBar(col, 0);
    bar.Add(Pager("last_audio_page", "audio_page_goto_num", "audio_page_goto", "next_audio_page",
                  "每页 " + Num(positions) + " 个通道 · " + Num(positions) + " channels per page"));
    return page;
}

// Three mode options of one position in a row, an exclusive group of their
// own (they share their parent with every other position's options).
Node VgaModes(const std::string& prefix) {
    // The result is a layout and not a widget, so it can't act as parent of its options. That is
    // why the exclusive choice comes from a button group.
    auto row = HBox(14);
    for (int k = 1; k <= 3; ++k) {
        auto& mode = row->Add(Radio(prefix + "_" + Num(k), "模式" + Num(k)));
        // The group name carries the position's prefix, so "outvga3_1" to "outvga3_3" join
        // "__modes_outvga3" and leave the other positions alone. Sharing one name would allow a
        // single mode for the whole page.
        mode.Bool("autoExclusive", false).Attribute("buttonGroup", "__modes_" + prefix);
    }
    row->Add(Stretch());
    return row;
}

Node VgaPage(int matrixSize, bool output) {
    const int positions = PositionsPerPage(matrixSize);
    auto body = Widget();
    auto& col = body->Add(VBox(12));
    auto& grid = CellGrid(col, 10, 10);
    for (int p = 1; p <= positions; ++p) {
        // The output and input pages are part of the same window, so every name depends on the
        // side: position 2 has "outvga_txt2" and "outvga2_1" on the output page, "vag_txt2" and
        // "v2_1" on the input page.
        const std::string label = (output ? "outvga_txt" : "vag_txt") + Num(p);
        const std::string modes = (output ? "outvga" : "v") + Num(p);
        grid.Add(Cell(label, VgaModes(modes)), (p - 1) / 4, (p - 1) % 4);
    }
    grid.XmlAttr("columnstretch", "1,1,1,1");
    col.Add(Stretch(false));
    const std::string note = "每页 " + Num(positions) + " 个通道 · " + Num(positions) + " channels per page";
    // The pager of the output page has "hdcp" in its names, as does its option in the navigation
    // bar, though the page sets VGA output modes.
    if (output)
        col.Add(Pager("last_hdcp_page", "go_hdcp_page", "hdcp_change", "next_hdcp_page", note));
    else
        col.Add(Pager("last_vga_page", "vga_page_goto_num", "vga_go_to_page", "next_vga_page", note));
    auto page = Page();
    auto& outer = page->Add(VBox(8));
    outer.Margins(16, 14, 16, 14);
    outer.Add(CardFirstHint());
    // Mode 3 limits the resolutions of an output only.
    const std::string hint =
        output ? "VGA output modes — 仅 VGA 板卡可设置；输出模式 3 只提供 480i / 576i · VGA cards only"
               : "VGA input modes — 仅 VGA 板卡可设置 · VGA cards only";
    outer.Add(Panel(output ? "VGA 输出模式" : "VGA 输入模式", hint, std::move(body)));
    return page;
}

// The activity log: the recent entries with their filter, and the export of a
// time range to a text file.
Node LogPage() {
    auto body = Widget();
    auto& col = body->Add(VBox(10));
    auto& filter = col.Add(HBox(10));
    filter.Add(FormLabel("筛选 Filter"));
    filter.Add(Line("log_filter", "文本或用户 · text or user")).Policy("Expanding", "Fixed");
    filter.Add(FormLabel("方向 Direction"));
    // Both choices are created without items here, so the layout itself offers no direction or
    // user to pick.
    filter.Add(Combo("log_direction")).MinSize(130, 0);
    filter.Add(FormLabel("用户 User"));
    filter.Add(Combo("log_user")).MinSize(110, 0);
    filter.Add(Button("log_refresh", "刷新 Refresh", "ghost"));
    col.Add(PlainText("log_view", "", true)).Role("terminal");
    col.Add(Label("", "hint", "log_note"));
    auto& bar = ActionBar(col);
    bar.Add(FormLabel("从 From"));
    // The form of a time the field reads, not words.
    bar.Add(Line("log_from", "yyyy-MM-dd HH:mm:ss")).Untranslated("placeholderText").FixedWidth(170);
    bar.Add(FormLabel("到 To"));
    bar.Add(Line("log_to", "yyyy-MM-dd HH:mm:ss")).Untranslated("placeholderText").FixedWidth(170);
    bar.Add(Stretch());
    bar.Add(Button("log_export", "导出 Export", "primary"));
    auto page = Page();
    auto& outer = page->Add(VBox(0));
    outer.Margins(16, 14, 16, 14);
    outer.Add(Panel("操作日志", "Activity log — 最近的记录 · the recent entries", std::move(body)));
    return page;
}

} // namespace

Node BuildMain(int matrixSize) {
    auto root = Root("__main_window", 1280, 720, kTitleHeight, 4, 10);
    auto& rootBox = root->Add(VBox(0));
    // "main_bg" holds everything, so its picture shows behind all pages.
    auto& bg = rootBox.Add(Frame("background", "main_bg"));
    auto& col = bg.Add(VBox(0));
    col.Add(TitleArea(matrixSize));
    col.Add(NavBar());
    auto& stack = col.Add(Stack("switch"));
    // Opens on the first page added below, the one whose option NavBar checks.
    stack.Int("currentIndex", 0);
    stack.Add(SwitchingPage(matrixSize));
    stack.Add(SettingsPage());
    stack.Add(CardPage(matrixSize));
    stack.Add(ResolutionPage(matrixSize));
    stack.Add(EdidPage(matrixSize));
    stack.Add(AudioPage(matrixSize));
    // The output page comes before the input page, in line with "hdcp" standing before "vga" in
    // kPages.
    stack.Add(VgaPage(matrixSize, true));
    stack.Add(VgaPage(matrixSize, false));
    // Index 8 of the stack, although its option is second in the bar. Inserting a page before this
    // one shifts the index of each page after it.
    stack.Add(RoutingPage());
    stack.Add(LogPage());
    return root;
}

} // namespace skin
