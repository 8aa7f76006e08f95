/*
 * Runs the log page of a skin window: it answers the page's control events, shows the log's recent
 * entries through a filter and exports the log files to a text file. Claims picks the events and
 * Handle turns them into Show, Refresh or Export. The view is built from the entries kept in
 * memory, while an export reads the files on disk and obeys only the two time fields, not the
 * filter. m_bFilling marks the times when the page itself changes a combo, so that those
 * selections cause no refresh. Without a log the view is empty and an export does nothing.
 */
#include "activitylogpage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <set>

#include "activitylog.h"
#include "controls.h"
#include "skinwindow.h"
#include "uiservices.h"
#include "uitext.h"

namespace {

// The direction combo's items, "every direction" first.
struct DirectionItem {
    UiText text;
    // No value means that the direction is not filtered.
    std::optional<activity::Direction> direction;
};
// The position in this table is also the item's index in the combo: Prepare adds the items in this
// order and CurrentFilter looks the choice up by index, so the two must stay in step.
const DirectionItem kDirections[] = {
    {UiText{"CActivityLogPage", QT_TRANSLATE_NOOP("CActivityLogPage", "全部")}, std::nullopt},
    {UiText{"CActivityLogPage", QT_TRANSLATE_NOOP("CActivityLogPage", "发送")}, activity::Direction::Sent},
    {UiText{"CActivityLogPage", QT_TRANSLATE_NOOP("CActivityLogPage", "接收")},
     activity::Direction::Received},
    {UiText{"CActivityLogPage", QT_TRANSLATE_NOOP("CActivityLogPage", "事件")}, activity::Direction::Event},
};
// Item 0 of the user combo; FillUsers and CurrentFilter both treat index 0 as no particular user.
constexpr UiText kEveryUser{"CActivityLogPage", QT_TRANSLATE_NOOP("CActivityLogPage", "全部")};

constexpr UiText kBadRange{
    "CActivityLogPage",
    QT_TRANSLATE_NOOP("CActivityLogPage", "时间格式应为 yyyy-MM-dd HH:mm:ss（可省略时间）")};
constexpr UiText kExported{"CActivityLogPage", QT_TRANSLATE_NOOP("CActivityLogPage", "已导出 %1 条记录")};
constexpr UiText kNotExported{"CActivityLogPage", QT_TRANSLATE_NOOP("CActivityLogPage", "无法写入文件：%1")};
// Entries shown, entries kept.
constexpr UiText kShown{"CActivityLogPage", QT_TRANSLATE_NOOP("CActivityLogPage", "%1 / %2 条")};
// Appended to the count in the note line, hence the separator at its start.
constexpr UiText kLogUnwritable{"CActivityLogPage",
                                QT_TRANSLATE_NOOP("CActivityLogPage", "  ·  日志文件无法写入：%1")};
constexpr UiText kTextFiles{"CActivityLogPage",
                            QT_TRANSLATE_NOOP("CActivityLogPage", "文本 (*.txt);;所有文件 (*)")};
// An export waits this long at most for the entries still on their way to the disk.
constexpr std::chrono::milliseconds kFlushWait{2000};

} // namespace

CActivityLogPage::CActivityLogPage(CSkinWindow& wnd) : m_wnd(wnd) {}

// Handle is not told the event type, so an event has to be matched by type and name here.
bool CActivityLogPage::Claims(const QString& type, const QString& name) const {
    if (type == QLatin1String("selectchanged"))
        return name == QLatin1String(kOption);
    if (type == QLatin1String("click"))
        return name == QLatin1String("log_refresh") || name == QLatin1String("log_export");
    if (type == QLatin1String("itemselect"))
        return name == QLatin1String("log_direction") || name == QLatin1String("log_user");
    return false;
}

// The names not tested here are the two filter combos. Their selections refresh the view unless
// the page is filling a combo itself.
void CActivityLogPage::Handle(const QString&, const QString& name, QWidget*) {
    if (name == QLatin1String(kOption))
        Show();
    else if (name == QLatin1String("log_export"))
        Export();
    else if (name == QLatin1String("log_refresh")) {
        FillUsers();
        Refresh();
    } else if (!m_bFilling)
        Refresh();
}

// Takes effect once. If the direction combo is not found, m_bPrepared stays false and the next
// Show tries again; a second full run would add the items and the connection twice.
void CActivityLogPage::Prepare() {
    if (m_bPrepared)
        return;
    QWidget* directions = m_wnd.FindControl(QStringLiteral("log_direction"));
    if (!directions)
        return;
    m_bPrepared = true;
    m_bFilling = true;
    for (const auto& item : kDirections)
        ui::ComboAddItem(directions, item.text);
    ui::ComboSelectItem(directions, 0);
    m_bFilling = false;
    if (auto* filter = m_wnd.FindControlAs<QLineEdit>(QStringLiteral("log_filter")))
        connect(filter, &QLineEdit::textChanged, this, [this] { Refresh(); });
    // The view takes as many lines as the log keeps entries in memory, so with one line per entry
    // none is cut from the top.
    if (auto* view = m_wnd.FindControlAs<QPlainTextEdit>(QStringLiteral("log_view")))
        view->setMaximumBlockCount(int(CActivityLog::kRecentCapacity));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    ui::SetText(m_wnd.FindControl(QStringLiteral("log_from")), today);
    ui::SetText(m_wnd.FindControl(QStringLiteral("log_to")), today);
}

// The combos are filled before Refresh reads them, and the page is brought to the front last, with
// its content ready.
void CActivityLogPage::Show() {
    Prepare();
    FillUsers();
    Refresh();
    ui::TabSelectPageOf(m_wnd.FindControl(QStringLiteral("switch")),
                        m_wnd.FindControl(QStringLiteral("log_view")));
}

// The users that appear in the recent entries, in name order, the choice kept.
void CActivityLogPage::FillUsers() {
    QWidget* combo = m_wnd.FindControl(QStringLiteral("log_user"));
    if (!combo)
        return;
    // Read before the combo is emptied. Item 0 counts as no choice, so its label is not mistaken
    // for a user name.
    const QString chosen = ui::ComboCurSel(combo) > 0 ? ui::GetText(combo) : QString();
    std::set<QString> users;
    if (m_pLog)
        for (const auto& entry : m_pLog->Recent())
            if (!entry.user.isEmpty())
                users.insert(entry.user);
    m_bFilling = true;
    ui::ComboRemoveAll(combo);
    ui::ComboAddItem(combo, kEveryUser);
    // With users "admin" and "guest" and "guest" chosen before, selected becomes 2. If the chosen
    // user no longer appears, it stays 0, which is every user.
    int index = 0, selected = 0;
    for (const QString& user : users) {
        ui::ComboAddItem(combo, user);
        ++index;
        if (user == chosen)
            selected = index;
    }
    ui::ComboSelectItem(combo, selected);
    m_bFilling = false;
}

// Index 0, or -1 for no selection, leaves a field of the filter unset. Direction index 2, for
// example, gives Received.
activity::Filter CActivityLogPage::CurrentFilter() const {
    activity::Filter filter;
    filter.text = ui::GetText(m_wnd.FindControl(QStringLiteral("log_filter")));
    const int direction = ui::ComboCurSel(m_wnd.FindControl(QStringLiteral("log_direction")));
    if (direction > 0 && direction < int(std::size(kDirections)))
        filter.direction = kDirections[direction].direction;
    QWidget* user = m_wnd.FindControl(QStringLiteral("log_user"));
    if (ui::ComboCurSel(user) > 0)
        filter.user = ui::GetText(user);
    return filter;
}

// Rebuilds the whole text from a copy of the recent entries, so the log's lock is not held while
// the lines are formatted.
void CActivityLogPage::Refresh() {
    auto* view = m_wnd.FindControlAs<QPlainTextEdit>(QStringLiteral("log_view"));
    if (!view)
        return;
    QStringList lines;
    qsizetype total = 0;
    if (m_pLog) {
        const auto entries = m_pLog->Recent();
        total = qsizetype(entries.size());
        const activity::Filter filter = CurrentFilter();
        for (const auto& entry : entries)
            if (filter.Accepts(entry))
                lines << activity::FormatLine(entry);
    }
    view->setPlainText(lines.join(QLatin1Char('\n')));
    // Scrolls to the newest entry, which is the last line.
    view->moveCursor(QTextCursor::End);
    QString note = kShown.arg(lines.size()).arg(total);
    if (m_pLog && m_pLog->Failing())
        note += kLogUnwritable.arg(m_pLog->Path());
    ui::SetText(m_wnd.FindControl(QStringLiteral("log_note")), note);
}

// Returns true only once the file is committed. A missing log or a cancelled dialog ends it
// without a message; a bad time range or an unwritable file is reported.
bool CActivityLogPage::Export() {
    if (!m_pLog)
        return false;
    auto& services = CUiServices::Instance();
    std::optional<qint64> from, to;
    if (!activity::ParseTimeBound(ui::GetText(m_wnd.FindControl(QStringLiteral("log_from"))), false, from) ||
        !activity::ParseTimeBound(ui::GetText(m_wnd.FindControl(QStringLiteral("log_to"))), true, to)) {
        services.MessageBox(&m_wnd, kBadRange, QString());
        return false;
    }
    const QString suggested = QDir::home().filePath(
        QStringLiteral("activity-%1.txt").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    const QString path = services.ChooseSaveFile(&m_wnd, suggested, kTextFiles);
    if (path.isEmpty())
        return false;
    // The last entries are written first, so that the export holds everything up to the click.
    m_pLog->WaitWritten(kFlushWait);
    // QSaveFile writes to a temporary file and replaces the target on commit, so an existing file
    // stays intact if the export fails.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        services.MessageBox(&m_wnd, kNotExported.arg(QDir::toNativeSeparators(path)), QString());
        return false;
    }
    int count = 0;
    // Going from the oldest file to the current one keeps the export in the order of logging. A
    // file that cannot be opened, such as a rotated one that does not exist yet, is skipped.
    for (const QString& name : activity::FilesOldestFirst(m_pLog->Path(), m_pLog->Limits())) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            const auto entry = activity::ParseLine(QString::fromUtf8(line));
            // Both bounds are inclusive, and one without a value leaves its side open: with 1000
            // to 2000, an entry at 2000 is kept and one at 2001 is not. Lines that do not parse
            // are left out.
            if (!entry || (from && entry->msecs < *from) || (to && entry->msecs > *to))
                continue;
            // The line is copied as it stands in the log, not formatted anew; a last line without
            // a newline gets one, so the next file's first line does not join it.
            out.write(line.endsWith('\n') ? line : line + '\n');
            ++count;
        }
    }
    // An error in any earlier write also makes commit fail, so this one check covers the whole
    // loop.
    if (!out.commit()) {
        services.MessageBox(&m_wnd, kNotExported.arg(QDir::toNativeSeparators(path)), QString());
        return false;
    }
    services.MessageBox(&m_wnd, kExported.arg(count), QString());
    return true;
}
