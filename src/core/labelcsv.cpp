/*
 * Reads and writes channel labels as CSV and compares an imported set with the current one.
 * ParseCsv decodes the bytes, has Records split them, then checks each row and collects entries
 * and errors side by side, so that one bad row does not hide the problems of the next. WriteCsv
 * goes the other way. Neutralised and Unneutralised form a pair across the two: a change to one
 * needs the matching change in the other.
 */
#include "labelcsv.h"

#include <QStringDecoder>
#include <map>
#include <utility>

#include "channellabel.h"
#include "uitext.h"

namespace labels {

namespace {

// Serves both directions: WriteCsv writes it and ParseCsv demands it, there in any letter case.
const QStringList kHeader = {QStringLiteral("channel"), QStringLiteral("side"), QStringLiteral("label")};

struct Record {
    int line; // where the record starts, from 1
    QStringList fields;
};

// Splits CSV text into records, honouring quotes (a quoted field may hold
// commas, quotes doubled, and line breaks). `unclosed` is the line of a quote
// left open at the end, or 0.
std::vector<Record> Records(const QString& text, int& unclosed) {
    std::vector<Record> records;
    Record record{1, {}};
    QString field;
    // `quoted` says the field had quotes and keeps its blanks, `inQuotes` that the scan is between
    // them now, `any` that the record holds more than white space.
    bool quoted = false, inQuotes = false, any = false;
    int line = 1, quoteLine = 0;
    auto endField = [&] {
        record.fields << (quoted ? field : field.trimmed());
        field.clear();
        quoted = false;
    };
    auto endRecord = [&] {
        endField();
        // Blank lines are dropped, but a line of commas alone is a record, since a comma sets
        // `any`.
        if (any)
            records.push_back(record);
        record = Record{line, {}};
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            // A doubled quote stands for one and does not close the field: "a""b" is read as a"b.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                // Line breaks inside quotes are counted too, so that the row numbers in later
                // errors match the file.
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            // A quote opens a field only when nothing but blanks came before it, and those are
            // dropped; in ab"c it is an ordinary character.
            field.clear();
            inQuotes = quoted = any = true;
            quoteLine = line;
        } else if (c == QLatin1Char(',')) {
            endField();
            any = true;
        } else if (c == QLatin1Char('\n')) {
            // Counted before endRecord, which stamps the next record with the current line.
            ++line;
            endRecord();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            continue;
        } else {
            field += c;
            if (!c.isSpace())
                any = true;
        }
    }
    // A quote left open takes the rest of the text into its field, so the line where it opened is
    // the useful one to report.
    unclosed = inQuotes ? quoteLine : 0;
    // Stores a last line that has no line end; after a final line end `any` is false and nothing
    // is added.
    endRecord();
    return records;
}

// Why a file or a row is refused; shown to the operator, never stored.
constexpr UiText kRow{"LabelCsv", QT_TRANSLATE_NOOP("LabelCsv", "第%1行：%2")};
constexpr UiText kNotUtf8{"LabelCsv", QT_TRANSLATE_NOOP("LabelCsv", "文件不是UTF-8文本")};
constexpr UiText kNoHeader{"LabelCsv", QT_TRANSLATE_NOOP("LabelCsv", "第一行应为表头 channel,side,label")};
constexpr UiText kNotThreeFields{"LabelCsv", QT_TRANSLATE_NOOP("LabelCsv", "应有3列：channel,side,label")};
constexpr UiText kBadSide{"LabelCsv", QT_TRANSLATE_NOOP("LabelCsv", "方向“%1”不是 input 或 output")};
// Channel typed, matrix size.
constexpr UiText kBadChannel{"LabelCsv", QT_TRANSLATE_NOOP("LabelCsv", "通道“%1”不在1到%2之间")};
constexpr UiText kChannelNotNumber{"LabelCsv", QT_TRANSLATE_NOOP("LabelCsv", "通道“%1”不是数字")};
constexpr UiText kLabelTooLong{"LabelCsv", QT_TRANSLATE_NOOP("LabelCsv", "标签“%1”超过%2个字符")};
constexpr UiText kBadLabel{"LabelCsv", QT_TRANSLATE_NOOP("LabelCsv", "标签不能包含换行或控制字符")};
// Side, channel, the row that gave it first.
constexpr UiText kDuplicate{"LabelCsv", QT_TRANSLATE_NOOP("LabelCsv", "%1 %2 与第%3行重复")};
constexpr UiText kUnclosedQuote{"LabelCsv", QT_TRANSLATE_NOOP("LabelCsv", "引号没有闭合")};
// Between the problems of one row.
constexpr UiText kProblemSeparator{"LabelCsv", QT_TRANSLATE_NOOP("LabelCsv", "；")};

QString Row(int line, const QString& what) { return kRow.arg(line).arg(what); }

QString Quoted(const QString& field) {
    // Blanks at either end need quotes as well, because Records trims a field without them.
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        field.trimmed() == field)
        return field;
    QString out = field;
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// A cell beginning with one of these is a formula to a spreadsheet.
bool StartsFormula(QStringView text) {
    return !text.isEmpty() && QStringView(u"=+-@").contains(text.front());
}

} // namespace

// The apostrophe spreadsheets take as "text, not a formula". A label that
// itself begins with an apostrophe before such a character (or another
// apostrophe) gets one too, so that reading it back gives the label itself.
QString Neutralised(const QString& label) {
    // =1 becomes '=1, and a label that is really '=1 becomes ''=1; 'abc needs no mark and stays as
    // it is.
    const bool quoteAgain = label.startsWith(u'\'') && label.size() > 1 &&
                            (StartsFormula(QStringView(label).mid(1)) || label[1] == u'\'');
    return StartsFormula(label) || quoteAgain ? u'\'' + label : label;
}

QString Unneutralised(const QString& cell) {
    // Only an apostrophe that Neutralised could have added is removed: a lone one, or the one in
    // 'abc, belongs to the label.
    if (cell.startsWith(u'\'') && cell.size() > 1 &&
        (StartsFormula(QStringView(cell).mid(1)) || cell[1] == u'\''))
        return cell.mid(1);
    return cell;
}

QLatin1String SideName(Side side) {
    return side == Side::Input ? QLatin1String("input") : QLatin1String("output");
}

CsvRead ParseCsv(const QByteArray& bytes, int matrixSize) {
    CsvRead read;
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(bytes);
    if (decode.hasError()) {
        read.errors << kNotUtf8;
        return read;
    }
    // A byte order mark left in front would become part of the first column name, and the header
    // would not match.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    int unclosed = 0;
    const std::vector<Record> records = Records(text, unclosed);
    // The header is compared only when there is a record, since front() needs one. Blank lines
    // above it do no harm, as Records has dropped them.
    if (records.empty() || [&] {
            QStringList header;
            for (const QString& name : records.front().fields)
                header << name.trimmed().toLower();
            return header != kHeader;
        }()) {
        read.errors << Row(records.empty() ? 1 : records.front().line,
                           kNoHeader);
        return read;
    }
    std::map<std::pair<Side, int>, int> seen; // where each channel was given
    for (size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        // The checks below index fields 0 to 2, so a row of another length must not reach them.
        if (record.fields.size() != 3) {
            read.errors << Row(record.line, kNotThreeFields);
            continue;
        }
        Entry entry;
        QStringList problems;
        const QString side = record.fields[1].trimmed().toLower();
        if (side == SideName(Side::Input))
            entry.side = Side::Input;
        else if (side == SideName(Side::Output))
            entry.side = Side::Output;
        else
            problems << kBadSide.arg(record.fields[1]);
        bool number = false;
        entry.channel = record.fields[0].trimmed().toInt(&number);
        // toInt accepts "+5", hence the separate test for the sign. "-5" does convert and is
        // refused by the range instead.
        if (!number || record.fields[0].contains(QLatin1Char('+')))
            problems << kChannelNotNumber.arg(record.fields[0]);
        else if (entry.channel < 1 || entry.channel > matrixSize)
            problems << kBadChannel.arg(record.fields[0]).arg(matrixSize);
        // Stored values lose surrounding blanks anyway; measure what is kept.
        entry.label = Unneutralised(record.fields[2].trimmed());
        if (Length(entry.label) > kMaxChars)
            problems << kLabelTooLong.arg(entry.label).arg(kMaxChars);
        if (!IsStorable(entry.label))
            problems << kBadLabel;
        // Only a row without problems claims its channel, so a refused row never makes a later
        // correct one a duplicate.
        if (problems.isEmpty()) {
            // emplace leaves an existing element alone, so a third row for the same channel is
            // also reported against the first.
            const auto [it, fresh] = seen.emplace(std::pair(entry.side, entry.channel), record.line);
            if (!fresh)
                problems << kDuplicate.Str()
                                .arg(SideName(entry.side))
                                .arg(entry.channel)
                                .arg(it->second);
        }
        if (!problems.isEmpty()) {
            read.errors << Row(record.line, problems.join(kProblemSeparator));
            continue;
        }
        read.entries.push_back(entry);
    }
    // Added after the errors of the rows; entries read before the open quote stay in the result,
    // so a caller has to look at `errors` as well.
    if (unclosed)
        read.errors << Row(unclosed, kUnclosedQuote);
    return read;
}

QByteArray WriteCsv(const std::vector<Entry>& entries) {
    QString text = kHeader.join(QLatin1Char(',')) + QLatin1String("\r\n");
    // Side and label are filled in by one arg call, so a "%3" inside a label is not taken for a
    // placeholder. The apostrophe is added before the quoting, because reading removes the quotes
    // first: =a,b is written as "'=a,b".
    for (const Entry& entry : entries)
        text += QStringLiteral("%1,%2,%3\r\n")
                    .arg(entry.channel)
                    .arg(SideName(entry.side), Quoted(Neutralised(entry.label)));
    return text.toUtf8();
}

std::vector<Difference> Differences(const std::vector<Entry>& current, const std::vector<Entry>& imported) {
    std::map<std::pair<Side, int>, QString> now;
    // If a channel occurs twice in `current`, the later label counts.
    for (const Entry& entry : current)
        now[{entry.side, entry.channel}] = entry.label;
    std::vector<Difference> diffs;
    for (const Entry& entry : imported) {
        const auto it = now.find({entry.side, entry.channel});
        // A channel that `current` lacks compares as an empty label, so importing an empty one for
        // it is no difference. Channels missing from `imported` are not reported.
        const QString before = it == now.end() ? QString() : it->second;
        if (before != entry.label)
            diffs.push_back({entry, before});
    }
    return diffs;
}

} // namespace labels
