// Renders generated layouts to PNG files with the program's style sheet, for
// checking the look without a screen:
//   skin_preview <skin folder> <out folder> [layout ...]
// Each layout is shown once as generated and, for the main layouts, once per
// page of "switch". A little sample text fills the fields so the look can be
// judged as an operator sees it.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTreeWidget>
#include <cstdio>

#include "resourcepath.h"
#include "skinloader.h"
#include "stylesheet.h"

namespace {

// Controls are looked up by object name and every lookup is guarded, so one function serves all
// layouts: a name that a layout lacks is skipped. Checked and disabled states are set last, after
// the texts are in place.
void FillSamples(QWidget* root) {
    if (auto* t = root->findChild<QComboBox*>("matrix_type")) {
        t->addItems({"8*8", "16*16", "32*32", "64*64", "96*96", "128*128", "144*144"});
        // A combo box selects its first item when items are added to an empty one; index -1 shows
        // it with nothing chosen.
        t->setCurrentIndex(-1);
    }
    if (auto* e = root->findChild<QLineEdit*>("choose_in_txt"))
        e->setText("12");
    if (auto* e = root->findChild<QLineEdit*>("choose_out_txt"))
        e->setText("7");
    if (auto* r = root->findChild<QPlainTextEdit*>("recv_data"))
        r->setPlainText("AV: 3->5\r\nAV: 12->7\r\nQI:YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY\r\n");
    if (auto* l = root->findChild<QTreeWidget*>("userlist")) {
        l->addTopLevelItem(new QTreeWidgetItem(QStringList{"admin", "Admin"}));
        l->addTopLevelItem(new QTreeWidgetItem(QStringList{"operator", "User"}));
    }
    const QStringList cards{"HDMI/无缝",  "DVI/无缝", "SDI/无缝", "CVBS/无缝", "HDBT/4K",
                            "OPTICAL/4K", "VGA/无缝", "HDMI/4K",  ""};
    // A combo box gets at most one set of items, picked by its name; one that matches no branch,
    // such as "matrix_type", stays as it is.
    for (auto* c : root->findChildren<QComboBox*>()) {
        if (c->objectName().startsWith("card_")) {
            c->addItems(cards);
            c->setCurrentIndex(0);
        } else if (c->objectName().startsWith("res_")) {
            c->addItems({"1920x1080p@60Hz", "1280x720p@60Hz"});
        } else if (c->objectName() == "com_select") {
            c->addItems({"COM1", "COM2"});
        } else if (c->objectName() == "bt") {
            c->addItems({"9600", "115200"});
        } else if (c->objectName() == "user_type") {
            c->addItems({"admin", "user"});
        }
    }
    for (auto* l : root->findChildren<QWidget*>()) {
        const QString n = l->objectName();
        QString text;
        if (n.startsWith("card_in_txt") || n.startsWith("card_out_txt")) {
            // The slot number is what follows the last "t" of the name: "card_in_txt3" gives 3,
            // and the text becomes "9-12", since a slot covers four channels.
            const int slot = n.mid(n.lastIndexOf('t') + 1).toInt();
            text = QString("%1-%2").arg(slot * 4 - 3).arg(slot * 4);
        }
        // The rest of the name after the prefix becomes the text, so "res_txt5" shows "5". A name
        // equal to its prefix leaves the text empty and the widget untouched.
        for (const char* prefix : {"res_txt", "audio_in_text", "audio_out_text", "outvga_txt", "vag_txt"})
            if (n.startsWith(prefix))
                text = n.mid(int(strlen(prefix)));
        // Setting the property by name works for labels and line edits alike, without a cast to
        // each class.
        if (!text.isEmpty())
            l->setProperty("text", text);
    }
    // Options in each state: selected, disabled, and both.
    for (const char* name :
         {"edid_out2", "edid_in1", "edid_in3", "audio1", "audio_out2", "outvga1_2", "v1_3"})
        if (auto* b = root->findChild<QAbstractButton*>(name))
            b->setChecked(true);
    // "edid_in3" is also in the list above, which gives the state that is both selected and
    // disabled.
    for (const char* name : {"edid_in3", "edid_in4", "edid_out5", "audio3", "outvga2_1", "v2_2"})
        if (auto* w = root->findChild<QWidget*>(name))
            w->setEnabled(false);
}

// Returns false, with a line on stderr, if the layout cannot be opened or loaded.
bool Render(CSkinLoader& loader, const QString& skinDir, const QString& layout, const QString& outDir) {
    QFile file(skinDir + "/" + layout);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file.fileName()));
        return false;
    }
    // The widget is loaded without a parent, so this function owns it and deletes it after the
    // last picture.
    QWidget* root = loader.load(&file);
    if (!root) {
        std::fprintf(stderr, "cannot load %s: %s\n", qPrintable(layout), qPrintable(loader.errorString()));
        return false;
    }
    FillSamples(root);
    root->show();
    QApplication::processEvents();
    QString base = layout;
    // "main_ui/main_ui_144.xml" becomes "main_ui_main_ui_144". Without the slash the pictures land
    // directly in the output folder, and no subfolder is needed.
    base.replace('/', '_').chop(4);
    auto* stack = root->findChild<QStackedWidget*>("switch");
    // A layout without the stack is grabbed once, and its file name has no page suffix.
    const int pages = stack ? stack->count() : 1;
    for (int i = 0; i < pages; ++i) {
        if (stack)
            stack->setCurrentIndex(i);
        // Pending layout and paint events of the newly chosen page are handled before it is
        // grabbed.
        QApplication::processEvents();
        const QString name = stack ? QString("%1_page%2.png").arg(base).arg(i) : base + ".png";
        root->grab().save(outDir + "/" + name);
        std::printf("%s\n", qPrintable(outDir + "/" + name));
    }
    delete root;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen when QApplication is constructed, so the variable must be set
    // before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication removes the Qt options it knows from argc and argv, so the count below sees
    // only this program's own arguments.
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: skin_preview <skin folder> <out folder> [layout ...]\n");
        return 2;
    }
    const QString skinDir = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(outDir);
    // The sheet and the base font, as the program applies them.
    ui::SetResourcePath(skinDir);
    ui::ApplySkinStyleSheet();
    QStringList layouts;
    for (int i = 3; i < argc; ++i)
        layouts << QString::fromLocal8Bit(argv[i]);
    if (layouts.isEmpty())
        layouts << "login.xml"
                << "main_ui/main_ui_144.xml"
                << "main_ui/keyboard_control.xml"
                << "main_ui/main_ui_permit.xml";
    // The program's own loader: it makes the controls the program makes.
    const auto loader = CSkinLoader::Make();
    bool ok = true;
    // Render stands left of &&, so it runs for the remaining layouts even after one has failed; a
    // single failure still makes the exit code 1.
    for (const auto& l : layouts)
        ok = Render(*loader, skinDir, l, outDir) && ok;
    return ok ? 0 : 1;
}
