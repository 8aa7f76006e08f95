/*
 * Finds the pages of outermost stacked widgets in one scan over the layout's bytes, without
 * building a tree, and records them in a plan as byte ranges. Copying by that plan gives a
 * skeleton with placeholders and one complete document per waiting page. The plan can also be
 * written out as a text index and read back, which puts a digest check in place of the scan. Both
 * ways end in SplitByPlan, which needs page ranges that are in order, apart and inside the layout.
 * A layout the scan cannot follow gives no plan at all, not a partial one.
 */
#include "layoutpages.h"

#include <sodium.h>

#include <string_view>

namespace layoutpages {
namespace {

using std::string_view;

// One piece of the file: a start tag (maybe self-closing), an end tag, text, or
// something the split copies as it is (comment, processing instruction, CDATA).
struct Token {
    // After kError the scanner has not moved, so a further call would meet the same place again:
    // the caller has to stop.
    enum Kind { kEnd, kText, kStart, kEndTag, kOther, kError } kind = kEnd;
    // Byte offsets into the scanned text, end being one past the last byte. The views below point
    // into that same text and live only as long as it does.
    size_t begin = 0, end = 0;
    string_view name, attributes;
    bool selfClosing = false;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Walks the text from front to back, each token beginning where the one before it ended. It looks
// at single tags; whether they nest is checked by PlanStackPages with its list of open elements.
class Scanner {
public:
    explicit Scanner(string_view text) : m_text(text) {}

    Token Next() {
        Token t;
        t.begin = m_pos;
        if (m_pos >= m_text.size())
            return t;
        if (m_text[m_pos] != '<') {
            const size_t lt = m_text.find('<', m_pos);
            m_pos = lt == string_view::npos ? m_text.size() : lt;
            return Finish(t, Token::kText);
        }
        const string_view rest = m_text.substr(m_pos);
        if (rest.starts_with("<!--"))
            return SkipPast(t, "-->", 4);
        if (rest.starts_with("<![CDATA["))
            return SkipPast(t, "]]>", 9);
        if (rest.starts_with("<?"))
            return SkipPast(t, "?>", 2);
        if (rest.starts_with("<!")) {
            // A document type with an internal subset could declare entities
            // and defaults the split would have to follow: not taken on.
            const size_t gt = m_text.find('>', m_pos);
            // npos is larger than any offset, so having no '[' at all passes the test below. A '['
            // after the '>' belongs to later content and does not count.
            const size_t bracket = m_text.find('[', m_pos);
            if (gt == string_view::npos || bracket < gt)
                return Finish(t, Token::kError);
            m_pos = gt + 1;
            return Finish(t, Token::kOther);
        }
        const bool endTag = rest.starts_with("</");
        size_t p = m_pos + (endTag ? 2 : 1);
        const size_t nameBegin = p;
        // A '/' ends the name too, so that <spacer/> gives the name spacer.
        while (p < m_text.size() && !IsBlank(m_text[p]) && m_text[p] != '>' && m_text[p] != '/')
            ++p;
        t.name = m_text.substr(nameBegin, p - nameBegin);
        const size_t attributesBegin = p;
        // The tag ends at the first '>' outside quotes.
        char quote = 0;
        while (p < m_text.size() && (quote || m_text[p] != '>')) {
            if (quote && m_text[p] == quote)
                quote = 0;
            else if (!quote && (m_text[p] == '"' || m_text[p] == '\''))
                quote = m_text[p];
            ++p;
        }
        // A tag still open at the end of the text is refused, and so is a '<' with no name right
        // after it, as in "< widget>".
        if (p >= m_text.size() || t.name.empty())
            return Finish(t, Token::kError);
        // For <tabstops/> the slash lies at attributesBegin and p is one past it: self-closing,
        // with empty attributes. In <a b="/"> the byte before '>' is the quote, so a slash inside
        // a value does not count.
        t.selfClosing = !endTag && p > attributesBegin && m_text[p - 1] == '/';
        t.attributes = m_text.substr(attributesBegin, p - attributesBegin - (t.selfClosing ? 1 : 0));
        m_pos = p + 1;
        return Finish(t, endTag ? Token::kEndTag : Token::kStart);
    }

private:
    Token SkipPast(Token& t, string_view end, size_t opening) {
        // The search starts behind the opening, so that the opening's own characters cannot close
        // it: <!--> is still an open comment.
        const size_t at = m_text.find(end, m_pos + opening);
        if (at == string_view::npos)
            return Finish(t, Token::kError);
        m_pos = at + end.size();
        return Finish(t, Token::kOther);
    }
    Token Finish(Token& t, Token::Kind kind) {
        t.kind = kind;
        t.end = m_pos;
        return t;
    }

    string_view m_text;
    size_t m_pos = 0;
};

// The raw value of attribute `key`; nullopt when absent or when the attribute
// list does not read as name="value" pairs.
std::optional<string_view> Attribute(string_view attributes, string_view key) {
    // Reads pair by pair from the left and returns at the first match, so what follows the match
    // is not checked. Values are stepped over whole: in text="name='x'" name="y" the key name
    // gives y. The result still holds its character references.
    size_t p = 0;
    while (true) {
        while (p < attributes.size() && IsBlank(attributes[p]))
            ++p;
        if (p >= attributes.size())
            return std::nullopt;
        const size_t nameBegin = p;
        while (p < attributes.size() && attributes[p] != '=' && !IsBlank(attributes[p]))
            ++p;
        const string_view name = attributes.substr(nameBegin, p - nameBegin);
        while (p < attributes.size() && IsBlank(attributes[p]))
            ++p;
        if (p >= attributes.size() || attributes[p] != '=')
            return std::nullopt;
        ++p;
        while (p < attributes.size() && IsBlank(attributes[p]))
            ++p;
        if (p >= attributes.size() || (attributes[p] != '"' && attributes[p] != '\''))
            return std::nullopt;
        const char quote = attributes[p++];
        const size_t close = attributes.find(quote, p);
        if (close == string_view::npos)
            return std::nullopt;
        if (name == key)
            return attributes.substr(p, close - p);
        p = close + 1;
    }
}

// Attribute text with its character references replaced; nullopt for a
// reference this reader does not know.
std::optional<QString> Unescape(string_view raw) {
    // Collected as UTF-8 bytes and decoded in one go at the end, because the loop copies single
    // bytes and a character may take several.
    QByteArray out;
    out.reserve(qsizetype(raw.size()));
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const size_t semi = raw.find(';', i);
        if (semi == string_view::npos)
            return std::nullopt;
        const string_view ref = raw.substr(i + 1, semi - i - 1);
        if (ref == "amp")
            out += '&';
        else if (ref == "lt")
            out += '<';
        else if (ref == "gt")
            out += '>';
        else if (ref == "quot")
            out += '"';
        else if (ref == "apos")
            out += '\'';
        else if (ref.size() > 1 && ref[0] == '#') {
            bool ok = false;
            const QByteArray digits(ref.data() + 1, qsizetype(ref.size() - 1));
            // Both &#x41; and &#65; give 65, the letter A. Hexadecimal needs a small x; with a
            // capital one the decimal reading fails and the reference is refused.
            const uint code = digits.startsWith('x') ? digits.mid(1).toUInt(&ok, 16) : digits.toUInt(&ok, 10);
            if (!ok || code == 0 || code > 0x10FFFF)
                return std::nullopt;
            const char32_t c = code;
            out += QString::fromUcs4(&c, 1).toUtf8();
        } else {
            return std::nullopt;
        }
        // Moves to the ';', which the loop's own step then passes.
        i = semi;
    }
    return QString::fromUtf8(out);
}

string_view Trimmed(string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A widget directly under an outermost stacked widget, from its '<' to just past its end tag.
struct Page {
    size_t begin = 0, end = 0;
    int stack = 0;
    QStringList names;
};

struct Stack {
    // Indices into the scan's list of pages. The position in this vector is what currentIndex
    // counts.
    std::vector<int> pages;
    int current = 0;
};

// What an open element is to the split.
struct Open {
    string_view name;
    int stack = -1;          // an outermost stacked widget
    // Index into the scan's list of pages, -1 for other elements. A page that is itself a
    // QStackedWidget is entered as a page and not as a stack.
    int page = -1;           // a page of one
    int currentIndexOf = -1; // the currentIndex property of that stack
    bool currentNumber = false;
    bool joinsPages = false; // connections, tab order
};

bool IsWidget(string_view name) {
    return name == "widget";
}

} // namespace

// Start tags push onto the list of open elements and end tags must match its last entry. What an
// element means depends on its parent's entry: a widget under a stack is a page, a currentIndex
// property under a stack holds the number of the page shown.
std::optional<PagePlan> PlanStackPages(const QByteArray& layout) {
    const string_view text(layout.constData(), size_t(layout.size()));
    // A plain search of the bytes before any parsing. The prefix could clash with the generated
    // placeholder names, and a buddy may lie on another page than its label. Context is not looked
    // at: "buddy" in double quotes anywhere is enough to have the layout built whole.
    if (text.find(kPlaceholderPrefix) != string_view::npos || text.find("\"buddy\"") != string_view::npos)
        return std::nullopt;

    Scanner scanner(text);
    std::vector<Open> open;
    std::vector<Page> pages;
    std::vector<Stack> stacks;
    // The root element and the top-level parts a page document repeats.
    size_t rootTagEnd = 0;
    bool rootSeen = false, rootClosed = false;
    std::vector<std::pair<size_t, size_t>> shared; // top-level parts other than the window
    size_t topBegin = 0;
    bool topShared = false;
    // The page being read, -1 outside pages. While it is set no new stack is opened, so a stacked
    // widget inside a page stays whole in that page's document, and page ranges cannot overlap.
    int inPage = -1;
    // Gathered over several text tokens, as a comment inside the element cuts its text in two:
    // 1<!-- -->2 reads as 12.
    QByteArray number;

    for (Token t = scanner.Next(); t.kind != Token::kEnd; t = scanner.Next()) {
        if (t.kind == Token::kError)
            return std::nullopt;
        if (t.kind == Token::kText) {
            if (!open.empty() && open.back().currentNumber)
                number += QByteArray(text.data() + t.begin, qsizetype(t.end - t.begin));
            else if (open.empty() && !Trimmed(text.substr(t.begin, t.end - t.begin)).empty())
                return std::nullopt; // text outside the root
            continue;
        }
        if (t.kind == Token::kOther)
            continue;
        if (t.kind == Token::kStart) {
            if (open.empty()) {
                if (rootSeen || t.name != "ui")
                    return std::nullopt;
                rootSeen = true;
                rootTagEnd = t.end;
                if (t.selfClosing)
                    rootClosed = true;
                else
                    open.push_back({t.name});
                continue;
            }
            const Open& parent = open.back();
            // A child element here is an actual connection or tab stop. An empty <connections/>
            // gets through; it stays in the skeleton and is not copied into page documents.
            if (parent.joinsPages)
                return std::nullopt;
            Open o{t.name};
            // Only the root is open, so this is a top-level part. topBegin and topShared stay
            // valid until it closes, since the next one cannot start before that.
            if (open.size() == 1) {
                topBegin = t.begin;
                // Button groups are declarations a page document repeats;
                // whoever builds the pages joins groups of the same name. The
                // form's class is repeated too: its texts are translated in
                // the class's context.
                o.joinsPages = t.name == "connections" || t.name == "tabstops";
                topShared = !IsWidget(t.name) && !o.joinsPages;
            }
            if (IsWidget(t.name)) {
                const auto name = Attribute(t.attributes, "name");
                std::optional<QString> objectName;
                if (name) {
                    objectName = Unescape(*name);
                    if (!objectName)
                        return std::nullopt;
                }
                if (parent.stack >= 0) {
                    o.page = int(pages.size());
                    // The end is provisional; the end tag replaces it.
                    pages.push_back({t.begin, t.end, parent.stack, {}});
                    stacks[size_t(parent.stack)].pages.push_back(o.page);
                    inPage = o.page;
                } else if (inPage < 0 && Attribute(t.attributes, "class") == "QStackedWidget") {
                    o.stack = int(stacks.size());
                    stacks.emplace_back();
                }
                // Comes after inPage is set, so that a page's own name is the first in its list.
                if (inPage >= 0 && objectName && !objectName->isEmpty())
                    pages[size_t(inPage)].names << *objectName;
            } else if (t.name == "property" && parent.stack >= 0 &&
                       Attribute(t.attributes, "name") == "currentIndex") {
                // The property must lie directly under the stack: the currentIndex of a combo box
                // on a page is not the stack's.
                o.currentIndexOf = parent.stack;
            } else if (t.name == "number" && parent.currentIndexOf >= 0) {
                o.currentNumber = true;
                number.clear();
            }
            if (t.selfClosing) {
                // Closes at once: only a page needs to know where it ends.
                if (o.page >= 0) {
                    pages[size_t(o.page)].end = t.end;
                    inPage = -1;
                }
                if (o.currentNumber)
                    return std::nullopt;
                // This element was not pushed, so open holds just the root, as it does after the
                // pop for an end tag.
                if (open.size() == 1 && topShared)
                    shared.emplace_back(topBegin, t.end);
                continue;
            }
            open.push_back(o);
            continue;
        }
        // An end tag.
        if (open.empty() || open.back().name != Trimmed(t.name))
            return std::nullopt;
        // A copy, because the pop destroys the entry.
        const Open o = open.back();
        open.pop_back();
        if (o.page >= 0) {
            pages[size_t(o.page)].end = t.end;
            inPage = -1;
        }
        if (o.currentNumber) {
            bool ok = false;
            const int index = number.trimmed().toInt(&ok);
            if (!ok)
                return std::nullopt;
            // With the number popped, the last entry is its property element, which carries the
            // index of the stack.
            stacks[size_t(open.back().currentIndexOf)].current = index;
        }
        if (open.size() == 1 && topShared)
            shared.emplace_back(topBegin, t.end);
        if (open.empty())
            rootClosed = true;
    }
    if (!rootSeen || !rootClosed || !open.empty())
        return std::nullopt;

    // Every page but the one each stack shows first waits.
    std::vector<bool> deferred(pages.size(), false);
    for (const Stack& s : stacks) {
        // A stack told to show a page it does not have shows its first.
        const int shown = s.current >= 0 && size_t(s.current) < s.pages.size() ? s.current : 0;
        // With three pages and currentIndex 1, pages 0 and 2 wait. With 7 or -1, page 0 is shown
        // and pages 1 and 2 wait. A stack of one page defers nothing.
        for (size_t i = 0; i < s.pages.size(); ++i)
            deferred[size_t(s.pages[i])] = int(i) != shown;
    }

    PagePlan plan;
    // Begins at 0, so an XML declaration ahead of the root is repeated too. The shared parts
    // follow, even those the layout has after the window.
    plan.head.push_back({0, qsizetype(rootTagEnd)});
    for (const auto& [begin, end] : shared)
        plan.head.push_back({qsizetype(begin), qsizetype(end)});
    // Pages were added as their start tags came, so this is document order across all stacks, as
    // SplitByPlan needs.
    for (size_t i = 0; i < pages.size(); ++i)
        if (deferred[i])
            plan.pages.push_back(
                {{qsizetype(pages[i].begin), qsizetype(pages[i].end)}, std::move(pages[i].names)});
    return plan;
}

SplitLayout SplitByPlan(const QByteArray& layout, const PagePlan& plan) {
    // A page document: what comes before the root, the root's start tag, the
    // shared top-level parts (resources, custom widgets, layout defaults), the page.
    QByteArray head;
    for (const Range& r : plan.head)
        head += QByteArrayView(layout).sliced(r.begin, r.end - r.begin);

    SplitLayout split;
    split.headSize = head.size();
    split.skeleton.reserve(layout.size());
    // The layout is in the skeleton up to this offset. With one page at 200 to 500 of 1000 bytes,
    // the skeleton gets 0 to 200, the placeholder, then 500 to 1000. A page beginning before this
    // offset would ask for a slice of negative length.
    qsizetype copied = 0;
    for (const PagePlan::Page& p : plan.pages) {
        DeferredPage d;
        // Numbered by the pages split so far, across all stacks, so the first is __deferred_page_0
        // and no number comes twice in a layout.
        d.placeholder = kPlaceholderPrefix + QByteArray::number(qsizetype(split.pages.size()));
        const QByteArrayView element =
            QByteArrayView(layout).sliced(p.range.begin, p.range.end - p.range.begin);
        d.document.reserve(head.size() + element.size() + qsizetype(sizeof kDocumentEnd));
        d.document += head;
        d.document += element;
        d.document += kDocumentEnd;
        d.names = p.names;
        split.skeleton += QByteArrayView(layout).sliced(copied, p.range.begin - copied);
        // Takes the page's place among the stack's children, so the other pages keep their indices
        // and currentIndex its meaning.
        split.skeleton += "<widget class=\"QWidget\" name=\"" + d.placeholder + "\"/>";
        copied = p.range.end;
        split.pages.push_back(std::move(d));
    }
    // What follows the last page; with no page to wait, this is the entire layout.
    split.skeleton += QByteArrayView(layout).sliced(copied);
    return split;
}

std::optional<SplitLayout> SplitStackPages(const QByteArray& layout) {
    const auto plan = PlanStackPages(layout);
    if (!plan)
        return std::nullopt;
    return SplitByPlan(layout, *plan);
}

namespace {

// The first line of an index, compared whole. Changing it makes SplitByIndex refuse indexes
// written before, which a change to the line format needs.
constexpr char kIndexMagic[] = "xbar-layout-pages 1";

// Hex digits hold no space or line break, so the result fits as one field of an index line. Empty
// when libsodium cannot be initialised.
QByteArray Digest(const QByteArray& layout) {
    // BLAKE2b: an edit anywhere in the layout changes it.
    if (sodium_init() < 0)
        return {};
    unsigned char out[crypto_generichash_BYTES];
    // Hashed without a key, so that an index written in one run can be checked in another.
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(layout.constData()),
                       static_cast<unsigned long long>(layout.size()), nullptr, 0);
    return QByteArray(reinterpret_cast<const char*>(out), sizeof out).toHex();
}

// Leaves the keyword in fields[0] to the caller. The bounds keep the later slices inside the
// layout. r may be changed even when the answer is false.
bool ReadRange(const QList<QByteArray>& fields, qsizetype size, Range& r) {
    if (fields.size() != 3)
        return false;
    bool okBegin = false, okEnd = false;
    r.begin = fields[1].toLongLong(&okBegin);
    r.end = fields[2].toLongLong(&okEnd);
    return okBegin && okEnd && r.begin >= 0 && r.begin <= r.end && r.end <= size;
}

} // namespace

QByteArray WritePageIndex(const QByteArray& layout) {
    const auto plan = PlanStackPages(layout);
    const QByteArray digest = Digest(layout);
    if (!plan || digest.isEmpty())
        return {};
    // For a layout of 1000 bytes the second line is "layout 1000" and the digest. Lines such as
    // "head 0 60" and "page 200 500" follow, each page with its name lines right after it.
    QByteArray out =
        QByteArray(kIndexMagic) + "\nlayout " + QByteArray::number(layout.size()) + ' ' + digest + '\n';
    for (const Range& r : plan->head)
        out += "head " + QByteArray::number(r.begin) + ' ' + QByteArray::number(r.end) + '\n';
    for (const PagePlan::Page& p : plan->pages) {
        out += "page " + QByteArray::number(p.range.begin) + ' ' + QByteArray::number(p.range.end) + '\n';
        for (const QString& name : p.names) {
            // One name a line: a name the line could not hold leaves the layout to be split at start.
            if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
                return {};
            out += "name " + name.toUtf8() + '\n';
        }
    }
    return out;
}

std::optional<SplitLayout> SplitByIndex(const QByteArray& layout, const QByteArray& index) {
    // Each line is written with its line break, so an index cut off within a line stops here. The
    // last break is then chopped, or the split would yield an empty last line.
    if (!index.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = index.chopped(1).split('\n');
    if (lines.size() < 2 || lines[0] != kIndexMagic)
        return std::nullopt;
    const QList<QByteArray> identity = lines[1].split(' ');
    if (identity.size() != 3 || identity[0] != "layout" || identity[1] != QByteArray::number(layout.size()))
        return std::nullopt;
    PagePlan plan;
    qsizetype after = 0; // pages are in document order, apart
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        // Tested before the split at spaces, as a name may hold spaces itself. It belongs to the
        // page line read last.
        if (line.startsWith("name ")) {
            if (plan.pages.empty())
                return std::nullopt;
            plan.pages.back().names << QString::fromUtf8(line.sliced(5));
            continue;
        }
        const QList<QByteArray> fields = line.split(' ');
        Range r;
        if (!ReadRange(fields, layout.size(), r))
            return std::nullopt;
        // Head lines have to come before the first page line; a later one is refused, as is an
        // unknown keyword.
        if (fields[0] == "head" && plan.pages.empty()) {
            plan.head.push_back(r);
        } else if (fields[0] == "page" && r.begin >= after) {
            plan.pages.push_back({r, {}});
            // The next page may begin here but not earlier: after "page 200 500", "page 500 700"
            // is taken and "page 400 600" refused.
            after = r.end;
        } else {
            return std::nullopt;
        }
    }
    // Last, as the dearest check: the index was made from this very layout.
    if (identity[2] != Digest(layout))
        return std::nullopt;
    return SplitByPlan(layout, plan);
}

} // namespace layoutpages
