// The skin as the program shows it, dark and light: Qt's own windows (message
// boxes, the file chooser, menus) and the drop-down list of every combo box of
// every layout read with a contrast of at least 4.5:1 (WCAG AA for normal text).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "controls.h"
#include "optionhooks.h"
#include "resourcepath.h"
#include "skinwindow.h"
#include "stylesheet.h"
#include "testdir.h"
#include "uiservices.h"

namespace {

constexpr double kReadable = 4.5;

double Luminance(QColor c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of what was painted in `area`: its most frequent colour is the
// background, the pixel that differs most from it is (the core of) the text.
double PaintedContrast(const QImage& image, QRect area) {
    QHash<QRgb, int> count;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++count[image.pixel(x, y) | 0xFF000000u];
    if (count.isEmpty())
        return 0;
    QRgb background = count.constBegin().key();
    for (auto it = count.constBegin(); it != count.constEnd(); ++it)
        if (it.value() > count.value(background))
            background = it.key();
    double best = 1;
    for (auto it = count.constBegin(); it != count.constEnd(); ++it)
        best = std::max(best, Contrast(QColor(it.key()), QColor(background)));
    return best;
}

// Of `colours`, the one nearest to `painted` (an anti-aliased edge pixel is
// only close to the colour it was drawn in).
QColor Nearest(const QColor& painted, const QList<QColor>& colours) {
    const auto distance = [&painted](const QColor& c) {
        const int r = painted.red() - c.red(), g = painted.green() - c.green(), b = painted.blue() - c.blue();
        return r * r + g * g + b * b;
    };
    return *std::min_element(colours.begin(), colours.end(),
                             [&](const QColor& a, const QColor& b) { return distance(a) < distance(b); });
}

QRect RectIn(const QWidget* w, const QWidget* window) {
    return QRect(w->mapTo(window, QPoint()), w->size());
}

class CProbeWindow : public CSkinWindow {
protected:
    void Notify(const QString&, QWidget*) override {}
};

// Each test runs in both skins: the dark start skin and the light one in the
// program's own folder (its sheet is the dark one with light.qss after it).
class ThemeTest : public TempDirTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ui::SetResourcePath(QString::fromUtf8(GetParam()));
        m_font = QApplication::font();
        ASSERT_TRUE(ui::ApplySkinStyleSheet());
    }

    // Every layout of the skin, relative to its folder.
    static QStringList Layouts() {
        const QDir folder(QString::fromUtf8(GetParam()));
        QStringList layouts;
        for (const QString& name : {QStringLiteral("login.xml"), QStringLiteral("main_ui")}) {
            if (name.endsWith(QLatin1String(".xml"))) {
                layouts << name;
                continue;
            }
            for (QDirIterator it(folder.filePath(name), {QStringLiteral("*.xml")}, QDir::Files);
                 it.hasNext();)
                layouts << folder.relativeFilePath(it.next());
        }
        return layouts;
    }
    void TearDown() override {
        qApp->setStyleSheet(QString());
        QApplication::setFont(m_font);
        TempDirTest::TearDown();
    }

    QFont m_font;
};

TEST_P(ThemeTest, MessageBoxTextReads) {
    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("用户名或密码不正确!"), QMessageBox::Ok);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_GE(
        Contrast(label->palette().color(label->foregroundRole()), box.palette().color(box.backgroundRole())),
        kReadable);
    const QImage shot = box.grab().toImage();
    EXPECT_GE(PaintedContrast(shot, RectIn(label, &box)), kReadable);
    auto* ok = box.button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_GE(PaintedContrast(shot, RectIn(ok, &box).adjusted(3, 3, -3, -3)), kReadable);
}

TEST_P(ThemeTest, LongMessageIsNotCutOff) {
    const QString text = QStringLiteral("存在未输入的信息，请输入完整的信息！");
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    FitMessageText(box);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(text));
}

// A question's icon sits next to its text, and the text is not wrapped
// before its last character.
TEST_P(ThemeTest, QuestionBoxKeepsIconBesideItsText) {
    const QString text = QStringLiteral("确定将所选输出的 EDID 复制到全部输入？");
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::Ok | QMessageBox::Cancel);
    FitMessageText(box);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    ASSERT_TRUE(label && icon);
    EXPECT_LT(label->x() - (icon->x() + icon->width()), 40);
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(text));
}

// A question marks the button Enter presses (the safe Cancel at first, the
// button the keyboard moves to after), and Enter and Esc do what it says.
TEST_P(ThemeTest, QuestionMarksTheButtonEnterPresses) {
    const std::unique_ptr<CUiServices> qt = MakeQtUiServices();
    const QColor mark(0x2f, 0x8c, 0xff);
    const auto marked = [&mark](QAbstractButton* b) {
        const QImage shot = b->grab().toImage();
        // The left edge, half way down: the border's colour.
        for (int x = 0; x < 3; ++x)
            if (Contrast(shot.pixelColor(x, shot.height() / 2), mark) < 1.2)
                return true;
        return false;
    };
    struct Case {
        const char* what;
        bool moveToOk;
        Qt::Key key;
        bool answer;
    } cases[] = {
        {"Enter", false, Qt::Key_Return, false},
        {"Esc", false, Qt::Key_Escape, false},
        {"OK chosen, Enter", true, Qt::Key_Return, true},
        {"OK chosen, Esc", true, Qt::Key_Escape, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Should a check below fail, the question still ends.
            QTimer::singleShot(5000, box, [box] { box->done(QMessageBox::Cancel); });
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            box->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            QAbstractButton* cancel = box->button(QMessageBox::Cancel);
            ASSERT_TRUE(ok && cancel);
            seen = true;
            EXPECT_TRUE(marked(cancel)) << "the default is not marked";
            EXPECT_FALSE(marked(ok));
            if (c.moveToOk) {
                ok->setFocus(Qt::TabFocusReason);
                EXPECT_TRUE(marked(ok)) << "the button Enter now presses is not marked";
                EXPECT_FALSE(marked(cancel));
            }
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, c.key);
        });
        EXPECT_EQ(qt->Confirm(nullptr, QStringLiteral("确定调用场景 5？"), QString()), c.answer);
        EXPECT_TRUE(seen);
    }
}

TEST_P(ThemeTest, FileChooserReads) {
    WriteFile("背景.png", "x");
    QFileDialog dialog(nullptr, QString(), m_dir.path(), PictureFileFilter());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QImage shot = dialog.grab().toImage();
    int labels = 0;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        ++labels;
        EXPECT_GE(PaintedContrast(shot, RectIn(label, &dialog)), kReadable) << qPrintable(label->text());
    }
    EXPECT_GT(labels, 0);
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        SCOPED_TRACE(view->objectName().toStdString());
        const QPalette p = view->palette();
        EXPECT_GE(Contrast(p.color(QPalette::Text), p.color(QPalette::Base)), kReadable);
        EXPECT_GE(Contrast(p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)), kReadable);
    }
}

TEST_P(ThemeTest, EditMenuReads) {
    QLineEdit edit(QStringLiteral("COM1"));
    edit.selectAll();
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    const QImage shot = menu->grab().toImage();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isEnabled())
            continue;
        SCOPED_TRACE(action->text().toStdString());
        EXPECT_GE(PaintedContrast(shot, menu->actionGeometry(action)), kReadable);
    }
}

// Each list row, the current (selected) one and another, as it is painted.
TEST_P(ThemeTest, EveryDropDownListReads) {
    const QStringList layouts = Layouts();
    ASSERT_FALSE(layouts.isEmpty());
    int lists = 0;
    for (const QString& layout : layouts) {
        CProbeWindow window;
        ASSERT_TRUE(window.Create(layout)) << qPrintable(layout);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (QComboBox* combo : window.findChildren<QComboBox*>()) {
            SCOPED_TRACE((layout + QLatin1Char(' ') + combo->objectName()).toStdString());
            if (combo->count() < 2) {
                combo->clear();
                combo->addItems({QStringLiteral("144*144"), QStringLiteral("HDMI 高清输入")});
            }
            combo->setCurrentIndex(0);
            combo->showPopup();
            QAbstractItemView* view = combo->view();
            QWidget* popup = view->window();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
            const QImage shot = popup->grab().toImage();
            for (int row : {0, 1}) {
                const QRect item = view->visualRect(view->model()->index(row, 0));
                const QRect area(view->viewport()->mapTo(popup, item.topLeft()), item.size());
                EXPECT_GE(PaintedContrast(shot, area), kReadable) << "row " << row;
            }
            combo->hidePopup();
            ++lists;
        }
    }
    EXPECT_GT(lists, 0);
}

// Checks `b` for as long as `look` runs, then gives the selection back to
// the button of its group that had it.
void SetCheckedForAMoment(QAbstractButton* b, const std::function<void()>& look) {
    QButtonGroup* group = b->group();
    const bool exclusive = group && group->exclusive();
    QAbstractButton* before = group ? group->checkedButton() : nullptr;
    if (!group && b->autoExclusive() && b->parentWidget())
        for (auto* sibling : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (sibling != b && sibling->autoExclusive() && sibling->isChecked())
                before = sibling;
    b->setChecked(true);
    look();
    if (before) {
        before->setChecked(true);
        return;
    }
    const bool autoExclusive = b->autoExclusive();
    if (exclusive)
        group->setExclusive(false);
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(autoExclusive);
    if (exclusive)
        group->setExclusive(true);
}

// Every button, option and field of every layout, as painted: enabled text
// reads (at least 4.5:1), and the same control disabled is plainly dimmer
// (at most 3:1), also when the window gave it a text colour of its own.
TEST_P(ThemeTest, DisabledLooksDisabledAndEnabledReads) {
    const QStringList layouts = Layouts();
    constexpr double kDim = 3.0;
    int checked = 0;
    for (const QString& layout : layouts) {
        CProbeWindow window;
        ASSERT_TRUE(window.Create(layout)) << qPrintable(layout);
        window.BuildAllPages();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QList<QWidget*> controls;
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
            if (b->isVisibleTo(&window) && b->isEnabled() && b->width() > 20)
                controls << b;
        for (QLineEdit* e : window.findChildren<QLineEdit*>())
            if (e->isVisibleTo(&window) && e->isEnabled())
                controls << e;
        for (QWidget* c : controls) {
            if (!c->isVisible())
                continue; // on a page not shown
            SCOPED_TRACE((layout + QLatin1Char(' ') + c->objectName()).toStdString());
            if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                if (b->text().isEmpty())
                    ui::SetText(b, QStringLiteral("输入 88"));
                // The keypad's channel keys get white from the window.
                if (b->property("role").toString() == QLatin1String("keypad"))
                    ui::SetTextColor(b, 0xFFFFFF);
            } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
                if (e->text().isEmpty())
                    e->setText(QStringLiteral("88"));
                // The main window's fields get white from the window; the
                // login's keep the sheet's colours.
                if (layout != QLatin1String("login.xml"))
                    ui::SetTextColor(e, 0xFFFFFF);
            }
            // Painted within the window, so that what lies behind it counts.
            const QRect rect = RectIn(c, &window);
            const QRect area = QRect(QPoint(), rect.size()).adjusted(2, 2, -2, -2);
            const double enabled = PaintedContrast(window.grab(rect).toImage(), area);
            // A selected tab, option or key reads as well.
            if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable() && !b->isChecked()) {
                SetCheckedForAMoment(b, [&] {
                    EXPECT_GE(PaintedContrast(window.grab(rect).toImage(), area), kReadable) << "selected";
                });
            }
            c->setEnabled(false);
            const double disabled = PaintedContrast(window.grab(rect).toImage(), area);
            c->setEnabled(true);
            EXPECT_GE(enabled, kReadable);
            EXPECT_LE(disabled, kDim);
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

// The skin's check boxes and option buttons take their indicator's look from
// the sheet, and show their state as the sheet's rules did: disabled wins over
// selected, which wins over pointed at. Drawn through each option's own style,
// as its paint event draws it.
TEST_P(ThemeTest, OptionIndicatorsShowEachStateInTheSheetsColours) {
    CProbeWindow window;
    ASSERT_TRUE(window.Create(QStringLiteral("main_ui/main_ui_144.xml")));
    window.BuildAllPages();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const char* name : {"edid_in1", "edid_out1"}) {
        SCOPED_TRACE(name);
        auto* option = window.FindControlAs<QAbstractButton>(QString::fromLatin1(name));
        ASSERT_NE(option, nullptr);
        const bool radio = qobject_cast<CSkinRadio*>(option) != nullptr;
        const ui::OptionLook* look =
            radio ? static_cast<const ui::OptionLook*>(qobject_cast<CSkinRadio*>(option))
                  : qobject_cast<CSkinCheck*>(option);
        ASSERT_NE(look, nullptr) << "not one of the skin's options";
        ASSERT_GT(look->indicatorSize, 0);
        for (const QColor& c : {look->indicatorBackground, look->indicatorBorder, look->indicatorActiveBorder,
                                look->indicatorDisabledBackground, look->indicatorDisabledBorder})
            ASSERT_TRUE(c.isValid());
        ASSERT_NE(look->indicatorChecked.gradient(), nullptr);
        const QColor firstStop = look->indicatorChecked.gradient()->stops().first().second;

        const struct {
            QStyle::State state;
            QColor border, fill; // an invalid fill: the selected fill
        } rows[] = {
            {QStyle::State_Enabled, look->indicatorBorder, look->indicatorBackground},
            {QStyle::State_Enabled | QStyle::State_MouseOver, look->indicatorActiveBorder,
             look->indicatorBackground},
            {QStyle::State_Enabled | QStyle::State_On, look->indicatorActiveBorder, QColor()},
            {QStyle::State_Enabled | QStyle::State_On | QStyle::State_MouseOver, look->indicatorActiveBorder,
             QColor()},
            {QStyle::State_None, look->indicatorDisabledBorder, look->indicatorDisabledBackground},
            {QStyle::State_On | QStyle::State_MouseOver, look->indicatorDisabledBorder,
             look->indicatorDisabledBackground},
        };
        const QList<QColor> borders{look->indicatorBorder, look->indicatorActiveBorder,
                                    look->indicatorDisabledBorder};
        const int size = look->indicatorSize;
        for (const auto& row : rows) {
            SCOPED_TRACE(int(row.state));
            QStyleOptionButton o;
            o.initFrom(option);
            o.state = row.state;
            o.rect = QRect(0, 0, size, size);
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            option->style()->drawPrimitive(
                radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &o, &p, option);
            p.end();
            // The top of the line (a circle's is blended with what lies behind).
            const QColor top = image.pixelColor(size / 2, 0);
            EXPECT_GT(top.alpha(), 200);
            EXPECT_EQ(Nearest(top, borders), row.border) << qPrintable(top.name());
            const QColor centre = image.pixelColor(size / 2, size / 2);
            if (row.fill.isValid())
                EXPECT_EQ(centre, row.fill);
            else if (radio)
                EXPECT_EQ(centre, firstStop); // the dot
            else
                EXPECT_TRUE(centre != look->indicatorBackground &&
                            centre != look->indicatorDisabledBackground);
        }
    }
}

// The program starts with the login's part of the sheet (login.qss): the
// login window, its drop-down list, a message box over it and its edit menu
// look exactly as they do with the whole sheet.
TEST_P(ThemeTest, LoginPartOfTheSheetDrawsTheLoginLikeTheWhole) {
    auto shots = [] {
        std::vector<QImage> out;
        CProbeWindow window;
        EXPECT_TRUE(window.Create(QStringLiteral("login.xml")));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        out.push_back(window.grab().toImage());

        auto* combo = window.FindControlAs<QComboBox>(QStringLiteral("matrix_type"));
        EXPECT_NE(combo, nullptr);
        if (combo) {
            combo->addItems({QStringLiteral("8*8"), QStringLiteral("144*144")});
            combo->showPopup();
            QWidget* popup = combo->view()->window();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
            out.push_back(popup->grab().toImage());
            combo->hidePopup();
        }

        QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("用户名或密码不正确!"),
                        QMessageBox::Ok, &window);
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
        out.push_back(box.grab().toImage());
        box.hide();

        auto* user = window.FindControlAs<QLineEdit>(QStringLiteral("username"));
        EXPECT_NE(user, nullptr);
        if (user) {
            user->setText(QStringLiteral("admin"));
            user->selectAll();
            std::unique_ptr<QMenu> menu(user->createStandardContextMenu());
            menu->popup(QPoint(0, 0));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
            for (QAction* action : menu->actions())
                if (action->isEnabled() && !action->isSeparator()) {
                    menu->setActiveAction(action);
                    break;
                }
            out.push_back(menu->grab().toImage());
            out.push_back(window.grab().toImage());
        }
        return out;
    };
    const QString whole = qApp->styleSheet();
    const std::vector<QImage> expected = shots();
    ASSERT_TRUE(ui::ApplyLoginStyleSheet());
    ASSERT_LT(qApp->styleSheet().size(), whole.size() / 2) << "login.qss was not applied";
    const std::vector<QImage> actual = shots();
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(actual[i] == expected[i]) << "picture " << i << " differs";
}

// The other windows, built under the login's part of the sheet with the whole
// sheet as their own, look as under the whole program sheet; so do a message
// box and a drop-down list they open.
TEST_P(ThemeTest, WindowsWithTheWholeSheetAsTheirOwnLookAsUnderTheProgramSheet) {
    auto shots = [](const QString& layout, bool own) {
        std::vector<QImage> out;
        CProbeWindow window;
        if (own)
            ui::GiveWholeStyleSheet(&window);
        EXPECT_TRUE(window.Create(layout));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        out.push_back(window.grab().toImage());
        if (auto* combo = window.findChild<QComboBox*>()) {
            combo->addItems({QStringLiteral("144*144"), QStringLiteral("HDMI 高清输入")});
            combo->showPopup();
            QWidget* popup = combo->view()->window();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
            out.push_back(popup->grab().toImage());
            combo->hidePopup();
        }
        QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("确定删除？"),
                        QMessageBox::Ok | QMessageBox::Cancel, &window);
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
        out.push_back(box.grab().toImage());
        return out;
    };
    for (const QString& layout :
         {QStringLiteral("main_ui/main_ui_16.xml"), QStringLiteral("main_ui/main_ui_144.xml"),
          QStringLiteral("main_ui/keyboard_control.xml"), QStringLiteral("main_ui/main_ui_permit.xml")}) {
        SCOPED_TRACE(layout.toStdString());
        ASSERT_TRUE(ui::ApplySkinStyleSheet());
        const std::vector<QImage> expected = shots(layout, false);
        ASSERT_TRUE(ui::ApplyLoginStyleSheet());
        const std::vector<QImage> actual = shots(layout, true);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_TRUE(actual[i] == expected[i]) << "picture " << i << " differs";
    }
}

// A skin folder without a sheet leaves the program's sheet as it was; the
// main window still gets the whole sheet of the login's folder.
TEST_P(ThemeTest, WholeSheetComesFromTheFolderOfTheLoginsPart) {
    ASSERT_TRUE(ui::ApplyLoginStyleSheet());
    const QString folder = ui::GetResourcePath();
    const QString part = qApp->styleSheet();
    ui::SetResourcePath(m_dir.path());
    EXPECT_FALSE(ui::ApplySkinStyleSheet());
    EXPECT_EQ(qApp->styleSheet(), part);
    QWidget window;
    ui::GiveWholeStyleSheet(&window);
    ui::SetResourcePath(folder);
    QFile whole(ui::ResolveResource(QStringLiteral("style.qss")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    EXPECT_EQ(window.styleSheet(), QString::fromUtf8(whole.readAll()));
}

INSTANTIATE_TEST_SUITE_P(Skins, ThemeTest, ::testing::Values(XBAR_SKIN_DIR, XBAR_RUNTIME_DIR),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Dark" : "Light");
                         });

} // namespace
