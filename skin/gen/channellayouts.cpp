#include <algorithm>
#include <string>
#include <utility>

#include "channelfigures.h"
#include "layouts.h"
#include "skinsizes.h"

namespace skin {

namespace {

std::string Num(int n) {
    return std::to_string(n);
}

enum class Window { Permit, Keyboard };

struct Side {
    const char* prefix; // option names: prefix + channel
    const char* stack;  // tab layout of the pages
    const char* prev;
    const char* field;
    const char* go;
    const char* next;
    const char* title;
    const char* suffix; // of the permission window's whole-side and page buttons
};

constexpr Side kInputSide{"input",         "switch_input",    "last_input_page", "go_in_page",
                          "go_input_page", "next_input_page", "输入 INPUT",      "in"};
constexpr Side kOutputSide{"output",         "switch_output",    "last_output_page", "go_out_page",
                           "go_output_page", "next_output_page", "输出 OUTPUT",      "out"};

// The permission window's buttons under each side: name stem, text.
constexpr std::pair<const char*, const char*> kPermitBulk[] = {
    {"allow_all_", "全部允许 All allowed"},
    {"withhold_all_", "全部禁止 All withheld"},
    {"allow_page_", "本页允许 Page allowed"},
    {"withhold_page_", "本页禁止 Page withheld"},
};

// The keyboard's input buttons form one exclusive group per window. On one
// page sharing the parent does it; across pages a button group joins them.
constexpr const char* kInputGroup = "__input_group";

Node ChannelButton(Window window, bool input, int channel, bool paged) {
    const std::string name = (input ? "input" : "output") + Num(channel);
    if (window == Window::Permit) {
        auto b = Toggle(name, Num(channel), "permit", false);
        b->MinSize(46, 34).Policy("Expanding", "Fixed");
        return b;
    }
    // The text is the channel's label; the corner badge keeps the number visible.
    auto b = Toggle(name, "", "keypad", input);
    // A label may have 9 characters; a longer one from the file is elided
    // rather than widening its column and clipping the others.
    b->MinSize(96, 44).Policy("Ignored", "Fixed").Dyn("textChars", "<number>9</number>");
    if (input && paged)
        b->Attribute("buttonGroup", kInputGroup);
    b->Add(Label(Num(channel), "badge")).Geometry(6, 3, 40, 14);
    return b;
}

Node ChannelPage(Window window, bool input, int first, int last, bool paged) {
    const int columns = window == Window::Permit ? 8 : 4;
    auto page = Widget();
    auto& grid = page->Add(Grid(8, 8));
    int rows = 0;
    for (int k = first; k <= last; ++k) {
        const int i = k - first;
        grid.Add(ChannelButton(window, input, k, paged), i / columns, i % columns);
        rows = i / columns + 1;
    }
    grid.Add(Stretch(false), rows, 0);
    return page;
}

Node SidePanel(Window window, const Side& side, int options) {
    const bool input = std::string(side.prefix) == "input";
    const int pages = WindowPages(options);
    auto body = Widget();
    auto& col = body->Add(VBox(10));
    auto& stack = col.Add(Stack(side.stack));
    stack.Int("currentIndex", 0);
    for (int page = 0; page < pages; ++page) {
        const int first = page * kChannelsPerWindowPage + 1;
        const int last = std::min(options, first + kChannelsPerWindowPage - 1);
        stack.Add(ChannelPage(window, input, first, last, pages > 1));
    }
    col.Add(Pager(side.prev, side.field, side.go, side.next, figures::PagesText(pages),
                  input ? figures::kInputPagesLabel : figures::kOutputPagesLabel));
    std::string hint;
    if (window == Window::Keyboard) {
        hint = input ? "选一个输入源 · pick one source" : "可选多个输出 · pick any outputs";
    } else {
        hint = "高亮 = 禁止使用 · highlighted = withheld";
        auto& bulk = col.Add(Grid(6, 6));
        int i = 0;
        for (const auto& [stem, text] : kPermitBulk) {
            bulk.Add(Button(std::string(stem) + side.suffix, text, "ghost"), i / 2, i % 2)
                .Policy("Expanding", "Fixed");
            ++i;
        }
    }
    return Panel(side.title, hint, std::move(body));
}

Node Body(Window window, int options) {
    auto body = Widget();
    auto& row = body->Add(HBox(14));
    row.Add(SidePanel(window, kInputSide, options));
    row.Add(SidePanel(window, kOutputSide, options));
    return body;
}

int KeyboardHeight(int options) {
    const int rows = (std::min(options, kChannelsPerWindowPage) + 3) / 4;
    return 300 + rows * 52;
}

int PermitHeight(int options) {
    const int rows = (std::min(options, kChannelsPerWindowPage) + 7) / 8;
    return 380 + rows * 42;
}

} // namespace

namespace {

// A channel window: title bar with its close key, the paged channel options,
// and an action bar whose row is returned for the window's own buttons.
CUiNode& ChannelWindow(Node& root, Window kind, int options, const std::string& title,
                       const std::string& subtitle) {
    auto& col = root->Add(VBox(0));
    std::vector<Node> tail;
    if (kind == Window::Keyboard) {
        // An operator who only has this window still sees whether the link is up.
        auto lamp = Label("", "pled", "link_lamp");
        lamp->FixedSize(10, 10);
        tail.push_back(std::move(lamp));
        tail.push_back(Label("", "chip", "link_state"));
        tail.push_back(Gap(10, 0));
    }
    tail.push_back(Button("close_keybord", "×", "closebtn"));
    col.Add(TitleBar(title, figures::ChannelsText(subtitle, options), std::move(tail), figures::kChannelsLabel));
    auto& content = col.Add(Widget());
    auto& inner = content.Add(VBox(12));
    inner.Margins(16, 14, 16, 14);
    inner.Add(Body(kind, options));
    return ActionBar(inner);
}

} // namespace

Node BuildPermit(int options) {
    auto root = Root("__permit_window", 1040, PermitHeight(options), kTitleHeight, 4, 10);
    auto& bar = ChannelWindow(root, Window::Permit, options, "通道权限", figures::kPermitWord);
    bar.Add(Label("保存后在该用户下次打开键盘时生效 · applies when the user next opens the keypad", "hint"));
    bar.Add(Stretch());
    bar.Add(Button("cancel_switch", "还原 Revert", "ghost"));
    bar.Add(Button("sure_switch", "保存 Save", "primary")).MinSize(110, 0);
    return root;
}

Node BuildKeyboard(int options) {
    auto root = Root("__keyboard_window", 1040, KeyboardHeight(options), kTitleHeight, 0, 10);
    auto& bar = ChannelWindow(root, Window::Keyboard, options, "键盘控制", figures::kKeypadWord);
    bar.Add(Label("通道标签 Label", "formlabel"));
    bar.Add(Line("label_value", "最多 9 字 · 9 chars")).Int("maxLength", 9).FixedWidth(170);
    bar.Add(Button("save_label_name", "保存标签 Save label", "ghost"));
    bar.Add(Stretch());
    bar.Add(Button("cancel_switch", "取消 Cancel", "ghost"));
    bar.Add(Button("sure_switch", "切换  TAKE", "take")).MinSize(130, 40);
    return root;
}

} // namespace skin
