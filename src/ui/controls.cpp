/*
 * Lets windows work on controls through plain QWidget pointers: each function casts to the Qt
 * class it needs and skips a control of another kind. What a control must remember between calls
 * is kept on it as dynamic properties, such as its style parts, the whole text of a shortened
 * button or the colour for list rows. The style setters store their part first and then rebuild
 * the control's sheet from all the parts, so setting one part does not lose another.
 */
#include "controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include "channelfigures.h"
#include "optionhooks.h"
#include "resourcepath.h"
#include "uitext.h"

namespace ui {
namespace {

// A control's own style parts (colour, padding, background picture) are kept
// as properties and composed into one rule scoped by its object name, so they
// neither fight each other nor leak into child widgets.
//
// The colour a window sets is the enabled colour only: a disabled control
// keeps the skin's disabled look, so that what cannot be used never reads as
// if it could.
void ApplyStyleParts(QWidget* c) {
    // The parts are joined in a fixed order, so the same values give the same string whichever was
    // set last, and the comparison at the end can detect an unchanged sheet.
    QString rule;
    for (const char* p : {"__qss_padding", "__qss_bkimage"}) {
        const QString v = c->property(p).toString();
        if (!v.isEmpty())
            rule += v;
    }
    const QString color = c->property("__qss_color").toString();
    // Both values go into each pattern in a single arg call. Chained calls would also replace a
    // "%1" that happens to stand in a picture's path.
    if (!c->objectName().isEmpty()) {
        const QString name = c->objectName();
        if (!rule.isEmpty())
            rule = QStringLiteral("#%1 { %2 }").arg(name, rule);
        if (!color.isEmpty())
            rule += QStringLiteral(" #%1:enabled { %2 }").arg(name, color);
    } else {
        // Without an object name there is no selector to write, so the colour is added as a bare
        // declaration and is not limited to the enabled state.
        rule += color;
    }
    rule = rule.trimmed();
    // Each new sheet re-polishes the control and its children: about a
    // millisecond for a combo box, so an unchanged one is not set again.
    if (rule != c->styleSheet())
        c->setStyleSheet(rule);
}

void SetStylePart(QWidget* c, const char* part, const QString& value) {
    c->setProperty(part, value);
    ApplyStyleParts(c);
}

// Masks off anything above 24 bits and pads to six digits: 0xFF becomes "color: #0000ff;".
QString ColorPart(unsigned rgb) {
    return QStringLiteral("color: #%1;").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// The parameters come as left, top, right, bottom, but a style sheet expects top, right, bottom,
// left: 1, 2, 3, 4 becomes "padding: 2px 3px 4px 1px;".
QString PaddingPart(int left, int top, int right, int bottom) {
    return QStringLiteral("padding: %1px %2px %3px %4px;").arg(top).arg(right).arg(bottom).arg(left);
}

QString PaddingValue(int left, int top, int right, int bottom) {
    return QStringLiteral("%1,%2,%3,%4").arg(left).arg(top).arg(right).arg(bottom);
}

// Backslashes must be turned before quotes are escaped; in the other order the escaping backslash
// would itself become a slash and the quote would end the url early.
QString EscapeUrl(QString path) {
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return path;
}

// Puts back the earlier blocking state instead of plain false, so a caller that had already
// blocked the signals keeps them blocked.
template <class F> void WithoutSignals(QWidget* c, F&& f) {
    const bool old = c->blockSignals(true);
    f();
    c->blockSignals(old);
}

// A button whose layout gives it "textChars" shows at most that many
// characters, elided, with the whole text as its tooltip; its text is still
// the whole one to the window.
void SetButtonText(QAbstractButton* b, const QString& text) {
    // A missing property reads as 0, which means no limit. With a limit of 8, "Conference" is
    // shown as "Conferen…", the ellipsis coming on top of the eight.
    const int chars = b->property("textChars").toInt();
    if (chars <= 0) {
        b->setText(text);
        return;
    }
    // The previous whole text is read before it is overwritten, because it is what identifies a
    // tooltip set here earlier.
    const QString before = b->property("__fullText").toString();
    b->setProperty("__fullText", text);
    const bool longer = text.size() > chars;
    b->setText(longer ? text.left(chars) + QChar(0x2026) : text);
    // Only the tooltip this put there goes: another one (the keyboard
    // window's tally) stays.
    if (longer)
        b->setToolTip(text);
    else if (!before.isEmpty() && b->toolTip() == before)
        b->setToolTip(QString());
}

} // namespace

QString GetText(const QWidget* c) {
    if (!c)
        return {};
    if (auto* e = qobject_cast<const QLineEdit*>(c))
        return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(c))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(c))
        return e->toPlainText();
    if (auto* l = qobject_cast<const QLabel*>(c))
        return l->text();
    // A button with a limit returns the stored whole text, so that callers never compare or save
    // the elided form.
    if (auto* b = qobject_cast<const QAbstractButton*>(c))
        return b->property("textChars").toInt() > 0 ? b->property("__fullText").toString() : b->text();
    if (auto* cb = qobject_cast<const QComboBox*>(c))
        return cb->currentText();
    return c->property("text").toString();
}

// On a combo that is not editable, the text selects the matching item, and a text that matches
// none changes nothing.
void SetText(QWidget* c, const QString& text) {
    if (!c)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(c))
        e->setText(text);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(c)) {
        e->setPlainText(text);
        // The replaced text no longer precedes the next append, so a line feed that starts that
        // append must not be dropped.
        e->setProperty("__endsWithCR", false);
    } else if (auto* e = qobject_cast<QTextEdit*>(c))
        e->setPlainText(text);
    else if (auto* l = qobject_cast<QLabel*>(c))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(c))
        SetButtonText(b, text);
    else if (auto* cb = qobject_cast<QComboBox*>(c))
        cb->setCurrentText(text);
}

void SetEnabled(QWidget* c, bool enabled) {
    if (c)
        c->setEnabled(enabled);
}

bool IsEnabled(const QWidget* c) {
    return c && c->isEnabled();
}

void SetVisible(QWidget* c, bool visible) {
    if (c)
        c->setVisible(visible);
}

void SetTextColor(QWidget* c, unsigned rgb) {
    if (!c)
        return;
    // The plain number is kept beside the style rule because ListAddRow colours its rows from it.
    c->setProperty("__textColor", rgb);
    SetStylePart(c, "__qss_color", ColorPart(rgb));
}

void SetTextPadding(QWidget* c, int left, int top, int right, int bottom) {
    if (!c)
        return;
    c->setProperty("__textPadding", PaddingValue(left, top, right, bottom));
    SetStylePart(c, "__qss_padding", PaddingPart(left, top, right, bottom));
}

void SetTextColorAndPadding(QWidget* c, unsigned rgb, int left, int top, int right, int bottom) {
    if (!c)
        return;
    // All four properties are set before the sheet is rebuilt, so the control is polished once and
    // not once per part.
    c->setProperty("__textColor", rgb);
    c->setProperty("__qss_color", ColorPart(rgb));
    c->setProperty("__textPadding", PaddingValue(left, top, right, bottom));
    c->setProperty("__qss_padding", PaddingPart(left, top, right, bottom));
    ApplyStyleParts(c);
}

void SetLimitText(QWidget* c, int maxChars) {
    if (!c)
        return;
    // QLineEdit has no unlimited setting, so a limit of 0 or less restores its default maximum of
    // 32767.
    if (auto* e = qobject_cast<QLineEdit*>(c))
        e->setMaxLength(maxChars > 0 ? maxChars : 32767);
    else if (auto* e = dynamic_cast<detail::CLimitedPlainTextEdit*>(c))
        e->SetLimit(maxChars);
}

void AppendText(QWidget* c, const QString& text) {
    if (!c || text.isEmpty())
        return;
    if (auto* e = qobject_cast<QPlainTextEdit*>(c)) {
        // A CR LF split across two appends is one line end, as it is in one append.
        QString piece = text;
        // For example, "a\r" followed by "\nb" inserts only "b" the second time.
        if (e->property("__endsWithCR").toBool() && piece.startsWith(QLatin1Char('\n')))
            piece.remove(0, 1);
        // Taken from the text as given, and before the early return: when a lone "\n" completes
        // the pair, nothing is inserted, but the flag must still be cleared or the next line feed
        // would be lost too.
        e->setProperty("__endsWithCR", text.endsWith(QLatin1Char('\r')));
        if (piece.isEmpty())
            return;
        // Append at the end without touching the operator's cursor, and keep
        // the view pinned to the bottom only if it already was.
        QScrollBar* bar = e->verticalScrollBar();
        // Must be read before the insertion, which can raise the maximum and make a view at the
        // bottom look scrolled up.
        const bool atBottom = bar->value() == bar->maximum();
        QTextCursor cur(e->document());
        cur.movePosition(QTextCursor::End);
        cur.insertText(piece);
        if (atBottom)
            bar->setValue(bar->maximum());
    } else if (auto* e = qobject_cast<QTextEdit*>(c)) {
        // A separate cursor on the document leaves the widget's own cursor and selection in place.
        QTextCursor cur(e->document());
        cur.movePosition(QTextCursor::End);
        cur.insertText(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
        e->setText(e->text() + text);
    } else {
        SetText(c, GetText(c) + text);
    }
}

void SetBkImage(QWidget* c, const QString& path) {
    if (!c)
        return;
    // The path is remembered as the caller gave it, so GetBkImage returns that and not the
    // resolved file.
    c->setProperty("__bkimage", path);
    // A plain QWidget paints a background from a style sheet only with this attribute.
    c->setAttribute(Qt::WA_StyledBackground, true);
    if (path.isEmpty()) {
        SetStylePart(c, "__qss_bkimage", QString());
        return;
    }
    const QString file = ResolveResource(path);
    SetStylePart(c, "__qss_bkimage",
                 QStringLiteral("border-image: url(\"%1\") 0 0 0 0 stretch stretch;").arg(EscapeUrl(file)));
}

QString GetBkImage(const QWidget* c) {
    return c ? c->property("__bkimage").toString() : QString();
}

unsigned GetBkColor(const QWidget* c) {
    if (!c)
        return 0;
    // Validity is tested, not the value, so a "bkcolor" of 0 counts as black and does not fall
    // through to the palette.
    const QVariant v = c->property("bkcolor");
    if (v.isValid())
        return v.toUInt();
    return c->palette().color(c->backgroundRole()).rgb() & 0xFFFFFF;
}

void SetUserData(QWidget* c, const QString& data) {
    if (c)
        c->setProperty("__userData", data);
}

void Invalidate(QWidget* c) {
    if (c)
        c->update();
}

bool IsSelected(const QWidget* c) {
    auto* b = qobject_cast<const QAbstractButton*>(c);
    return b && b->isCheckable() && b->isChecked();
}

// Asking for the state the option already has does nothing, so no signal is emitted for it.
void SetSelected(QWidget* c, bool selected) {
    auto* b = qobject_cast<QAbstractButton*>(c);
    if (!b || !b->isCheckable() || b->isChecked() == selected)
        return;
    QButtonGroup* group = b->group();
    const bool exclusiveGroup = group && group->exclusive();
    if (!selected && (b->autoExclusive() || exclusiveGroup)) {
        // Qt refuses to uncheck the checked member of an exclusive group; a
        // page refresh or a reset needs exactly that.
        const bool autoExclusive = b->autoExclusive();
        // Both kinds of exclusivity are lifted only around the uncheck and then restored, so the
        // group may be left with no member checked. Signals stay on, and the change is reported as
        // any other.
        b->setAutoExclusive(false);
        if (exclusiveGroup)
            group->setExclusive(false);
        b->setChecked(false);
        if (exclusiveGroup)
            group->setExclusive(true);
        b->setAutoExclusive(autoExclusive);
        return;
    }
    b->setChecked(selected);
}

void ComboAddItem(QWidget* c, const QString& text) {
    auto* cb = qobject_cast<QComboBox*>(c);
    if (!cb)
        return;
    // Adding the first item must not select it: a combo starts without a choice.
    const int before = cb->currentIndex();
    // Both steps are silent: Qt may select the first item as it is added, and listeners would
    // otherwise see a choice appear and vanish. An existing selection is left alone.
    WithoutSignals(cb, [&] {
        cb->addItem(text);
        if (before == -1)
            cb->setCurrentIndex(-1);
    });
}

// Signals are not blocked here, so clearing a combo that had a selection reports the change to no
// selection.
void ComboRemoveAll(QWidget* c) {
    if (auto* cb = qobject_cast<QComboBox*>(c))
        cb->clear();
}

int ComboCount(const QWidget* c) {
    auto* cb = qobject_cast<const QComboBox*>(c);
    return cb ? cb->count() : 0;
}

// -1 stands both for no selection and for a control that is not a combo.
int ComboCurSel(const QWidget* c) {
    auto* cb = qobject_cast<const QComboBox*>(c);
    return cb ? cb->currentIndex() : -1;
}

// -1 is accepted and clears the selection. Any other index outside the items returns false and
// leaves the selection as it was.
bool ComboSelectItem(QWidget* c, int index) {
    auto* cb = qobject_cast<QComboBox*>(c);
    if (!cb || index < -1 || index >= cb->count())
        return false;
    cb->setCurrentIndex(index);
    return true;
}

QString ComboItemText(const QWidget* c, int index) {
    auto* cb = qobject_cast<const QComboBox*>(c);
    return cb ? cb->itemText(index) : QString();
}

void ComboSetItemText(QWidget* c, int index, const QString& text) {
    if (auto* cb = qobject_cast<QComboBox*>(c))
        if (index >= 0 && index < cb->count())
            cb->setItemText(index, text);
}

void ComboSetPlaceholder(QWidget* c, const QString& text) {
    if (auto* cb = qobject_cast<QComboBox*>(c); cb && cb->placeholderText() != text)
        cb->setPlaceholderText(text);
}

void ListRemoveAll(QWidget* c) {
    if (auto* t = qobject_cast<QTreeWidget*>(c)) {
        t->clear();
        t->setCurrentItem(nullptr);
    }
}

void ListAddRow(QWidget* c, const QStringList& columns) {
    if (auto* t = qobject_cast<QTreeWidget*>(c)) {
        // The colour is fixed while the row is built, so a later SetTextColor does not reach rows
        // already in the list. The tree owns the item once it is added.
        auto* item = new QTreeWidgetItem(columns);
        if (const QVariant color = c->property("__textColor"); color.isValid())
            for (int i = 0; i < columns.size(); ++i)
                item->setForeground(i, QColor(QRgb(color.toUInt())));
        const bool old = t->blockSignals(true);
        t->addTopLevelItem(item);
        t->blockSignals(old);
    }
}

int ListCount(const QWidget* c) {
    auto* t = qobject_cast<const QTreeWidget*>(c);
    return t ? t->topLevelItemCount() : 0;
}

int ListCurSel(const QWidget* c) {
    auto* t = qobject_cast<const QTreeWidget*>(c);
    if (!t || !t->currentItem())
        return -1;
    // Only top-level rows have an index here; a nested current item gives -1.
    return t->indexOfTopLevelItem(t->currentItem());
}

QString ListCellText(const QWidget* c, int row, int column) {
    auto* t = qobject_cast<const QTreeWidget*>(c);
    if (!t || row < 0 || row >= t->topLevelItemCount())
        return {};
    return t->topLevelItem(row)->text(column);
}

// An index outside the pages is ignored and the page in view stays.
void TabSelectItem(QWidget* c, int index) {
    if (auto* s = qobject_cast<QStackedWidget*>(c)) {
        if (index >= 0 && index < s->count())
            s->setCurrentIndex(index);
    } else if (auto* t = qobject_cast<QTabWidget*>(c)) {
        if (index >= 0 && index < t->count())
            t->setCurrentIndex(index);
    }
}

void TabSelectPageOf(QWidget* c, QWidget* control) {
    auto* stack = qobject_cast<QStackedWidget*>(c);
    if (!stack)
        return;
    // Climbs from the control until the parent is the stack, which makes that widget the page. The
    // climb ends in null when the control lies outside the stack, and then nothing is switched.
    QWidget* page = control;
    while (page && page->parentWidget() != stack)
        page = page->parentWidget();
    if (page)
        stack->setCurrentWidget(page);
}

int TabCurSel(const QWidget* c) {
    if (auto* s = qobject_cast<const QStackedWidget*>(c))
        return s->currentIndex();
    if (auto* t = qobject_cast<const QTabWidget*>(c))
        return t->currentIndex();
    return -1;
}

void ShowChannelFigures(QWidget* caption, QWidget* inputPages, QWidget* outputPages, const char* window,
                        int channels, int pages) {
    // The window's name is itself looked up as a text in the same context as the pattern it is put
    // into.
    SetText(caption, UiText(figures::kTextContext, figures::kChannelsPattern)
                         .arg(UiText(figures::kTextContext, window).Str())
                         .arg(channels));
    // One page has a pattern of its own. Both sides get the same text, as they have the same
    // number of pages.
    const QString pagesText =
        UiText(figures::kTextContext, pages == 1 ? figures::kOnePagePattern : figures::kPagesPattern)
            .arg(pages);
    SetText(inputPages, pagesText);
    SetText(outputPages, pagesText);
}

// The children are deleted at once, not when control returns to the event loop, so pointers to
// them are invalid afterwards and no child may call this from its own signal. Only direct children
// are listed: each deletes its own descendants, and a recursive list would delete those twice.
void RemoveAllChildren(QWidget* c) {
    if (!c)
        return;
    if (auto* e = qobject_cast<QPlainTextEdit*>(c))
        e->clear();
    else if (auto* e = qobject_cast<QTextEdit*>(c))
        e->clear();
    else
        qDeleteAll(c->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

} // namespace ui
