// The page registry is the main window's routing table: every control of every
// main layout that can notify is claimed by exactly one page, or deliberately
// by none.
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "cmaincontrol.h"
#include "inotifypage.h"
#include "matrixtypes.h"
#include "resourcepath.h"
#include "testdir.h"

namespace {

struct Notifier {
    QString name;
    QStringList types; // the notifications it raises
};

// The controls of a layout that raise notifications, read from the file itself
// (the window builds most pages only when they are shown).
std::vector<Notifier> NotifiersOf(const QString& file) {
    QFile f(ui::GetResourcePath() + QLatin1Char('/') + file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    QXmlStreamReader xml(&f);
    std::vector<Notifier> out;
    std::vector<int> open; // index into out of each enclosing widget, or -1
    QString property;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("widget")) {
            const QString cls = xml.attributes().value("class").toString();
            const QString name = xml.attributes().value("name").toString();
            QStringList types;
            if (cls == "QPushButton" || cls == "QToolButton")
                types = {"click"};
            else if (cls == "QRadioButton" || cls == "QCheckBox")
                types = {"click", "selectchanged"};
            else if (cls == "QComboBox" || cls == "QTreeWidget" || cls == "QListWidget")
                types = {"itemselect"};
            open.push_back(types.isEmpty() || name.isEmpty() ? -1 : int(out.size()));
            if (open.back() >= 0)
                out.push_back({name, types});
        } else if (xml.isEndElement() && xml.name() == QLatin1String("widget")) {
            open.pop_back();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("property")) {
            property = xml.attributes().value("name").toString();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("bool") && property == "checkable" &&
                   !open.empty() && open.back() >= 0 && xml.readElementText() == "true") {
            out[size_t(open.back())].types = {"click", "selectchanged"};
        }
    }
    EXPECT_FALSE(xml.hasError()) << file.toStdString();
    return out;
}

// Controls whose selection no page acts on, on purpose: they are read when
// the page acts on a button (the EDID inputs at the copy, the console's ASCII
// option at sending, the link style, port and rate at saving the link, the role at
// adding a user). An option's click comes before its selection, which is what
// the pages act on, so an unclaimed option click is fine; a button's is not.
bool UnclaimedOnPurpose(const QString& name) {
    static const QRegularExpression quiet("^(edid_in\\d+|ascii_send|check_network|check_com|com_select|bt|user_type)$");
    return quiet.match(name).hasMatch();
}

class PageRegistryTest : public TempDirTest {};

TEST_F(PageRegistryTest, EveryNotifyingControlHasOnePage) {
    for (const auto& row : matrix::kMatrixTypeRows) {
        SCOPED_TRACE(row.type);
        CMainControl main;
        main.Session().SetMatrixType(QString::fromLatin1(row.type));
        ASSERT_TRUE(main.CreateWindow());
        const QString file = matrix::MainLayoutForType(main.Session().MatrixType());
        const auto notifiers = NotifiersOf(file);
        ASSERT_GT(notifiers.size(), 50u);
        for (const Notifier& n : notifiers) {
            const bool option = n.types.size() == 2;
            for (const QString& type : n.types) {
                int claims = 0;
                for (const INotifyPage* page : main.Pages())
                    claims += page->Claims(type, n.name) ? 1 : 0;
                SCOPED_TRACE((type + " " + n.name).toStdString());
                EXPECT_LE(claims, 1);
                if (claims == 0 && !(option && type == "click")) {
                    EXPECT_TRUE(type != "click" && UnclaimedOnPurpose(n.name));
                }
            }
        }
    }
}

// The orders the dispatch relies on, asked of the registry.
TEST_F(PageRegistryTest, ContainsRulesKeepTheirPrecedence) {
    CMainControl main;
    main.Session().SetMatrixType(QStringLiteral("144*144"));
    ASSERT_TRUE(main.CreateWindow());
    auto owner = [&](const char* type, const char* name) -> int {
        const auto& pages = main.Pages();
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->Claims(type, name))
                return int(i);
        return -1;
    };
    // A page option is never a device switch, whatever its name holds.
    EXPECT_EQ(owner("selectchanged", "audio_title"), owner("selectchanged", "gui_control"));
    EXPECT_EQ(owner("selectchanged", "vga"), owner("selectchanged", "sol"));
    EXPECT_NE(owner("selectchanged", "audio3"), owner("selectchanged", "audio_title"));
    EXPECT_EQ(owner("selectchanged", "audio_out3"), owner("selectchanged", "audio3"));
    EXPECT_NE(owner("selectchanged", "outvga3_1"), owner("selectchanged", "v3_1"));
    EXPECT_GE(owner("selectchanged", "v3_1"), 0);
    // The user list is answered before any other item selection.
    EXPECT_EQ(owner("itemselect", "userlist"), 0);
    EXPECT_NE(owner("itemselect", "card_in1"), owner("itemselect", "res_1"));
    // Nothing claims the window's preparation or a double click.
    for (const char* name : {"", "key_control", "userlist"}) {
        EXPECT_EQ(owner("windowinit", name), -1);
        EXPECT_EQ(owner("doubleclick", name), -1);
    }
}

} // namespace
