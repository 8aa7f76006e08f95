#include "layouts.h"

namespace skin {

// A small fixed window, placed by coordinates: the chosen matrix type is
// shown by "matrix_type_txt" lying over the combo's text (the combo pushes
// its own text out of view).
Node BuildLogin() {
    constexpr int kWidth = 420;
    constexpr int kHeight = 404;
    constexpr int kLeft = 32;
    constexpr int kFieldX = 138;
    constexpr int kFieldW = kWidth - kFieldX - kLeft;

    auto root = Root("__login_window", kWidth, kHeight, kTitleHeight, 0, 12);
    std::vector<Node> tail;
    tail.push_back(Button("close_login", "×", "closebtn"));
    root->Add(TitleBar("XBAR DESK", "视频矩阵控制台", std::move(tail))).Geometry(0, 0, kWidth, kTitleHeight);

    root->Add(Label("登录", "title")).Geometry(kLeft, 70, 200, 34);
    root->Add(Label("登录矩阵控制台", "hint")).Geometry(kLeft, 104, 300, 20);

    root->Add(Label("矩阵规格 Size", "formlabel")).Geometry(kLeft, 142, 100, 36);
    auto& combo = root->Add(Combo("matrix_type"));
    combo.Role("picker").Geometry(kFieldX, 142, kFieldW, 36);
    // Disabled so that a press on it falls through to the combo and opens it.
    combo.Add(Line("matrix_type_txt", "请选择 Select…"))
        .Role("pickertext")
        .Bool("enabled", false)
        .Int("maxLength", 8)
        .Geometry(1, 1, kFieldW - 30, 34);

    root->Add(Label("用户名 User", "formlabel")).Geometry(kLeft, 192, 100, 36);
    root->Add(Line("username")).Int("maxLength", 8).Geometry(kFieldX, 192, kFieldW, 36);
    root->Add(Label("密码 Password", "formlabel")).Geometry(kLeft, 242, 100, 36);
    root->Add(Line("password"))
        .Int("maxLength", 8)
        .Enum("echoMode", "QLineEdit::Password")
        .Geometry(kFieldX, 242, kFieldW, 36);

    root->Add(Button("login", "登录  Sign in", "primary")).Geometry(kLeft, 300, kWidth - 2 * kLeft, 42);

    root->Add(Frame("rule")).Geometry(kLeft, 358, kWidth - 2 * kLeft, 1);
    root->Add(PlainText("testrichedit", "备注 Note", false))
        .Role("note")
        .Enum("verticalScrollBarPolicy", "Qt::ScrollBarAlwaysOff")
        .Geometry(kLeft, 366, 160, 28);
    root->Add(Button("insertimagebtn", "清空", "link")).Geometry(kLeft + 166, 366, 44, 28);
    root->Add(Button("changeskinbtn", "换肤 Skin", "link")).Geometry(kLeft + 214, 366, 74, 28);
    root->Add(Button("exit", "退出 Exit", "link")).Geometry(kWidth - kLeft - 64, 366, 64, 28);
    // The language choice (its items come from the program), beside the
    // heading where no text of either language reaches. Made last, so that it
    // is last in the focus order and the window opens on the size as before.
    root->Add(Combo("language")).Geometry(kWidth - kLeft - 104, 72, 104, 30);
    return root;
}

} // namespace skin
