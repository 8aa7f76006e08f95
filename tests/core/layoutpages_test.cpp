// The split of a layout's stacked pages: what waits, what the skeleton keeps,
// and the layouts that must be built whole.
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "layoutpages.h"

namespace {

using layoutpages::SplitStackPages;

// The layout put back together from its split: must be the original, byte for byte.
QByteArray Rejoined(const layoutpages::SplitLayout& split) {
    // Puts each page's own markup back where its placeholder stands in the skeleton. A page
    // document is a head of headSize bytes, the page, and the fixed end, so with a head of 100, an
    // end of 5 and 155 bytes in all, the 50 bytes from offset 100 are the page. The closing quote
    // in the search text keeps page 1 from matching page 10.
    QByteArray out = split.skeleton;
    // sizeof counts the terminating zero of the array, which is not part of the document, hence
    // the minus one.
    const qsizetype end = qsizetype(sizeof layoutpages::kDocumentEnd - 1);
    for (const auto& page : split.pages)
        out.replace("<widget class=\"QWidget\" name=\"" + page.placeholder + "\"/>",
                    page.document.mid(split.headSize, page.document.size() - split.headSize - end));
    return out;
}

// atEnd() also turns true on an error, so the loop ends on malformed input too and hasError()
// tells the two ends apart.
bool WellFormed(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// The fixture sets traps for a plain text search: a tag in a comment, a closing tag in CDATA,
// single quotes, a space before the closing bracket and an escaped name. The index 1, with spaces
// around it, shows __p1, so __p0 and __p2 wait.
const char kWindow[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a <widget> in a comment -->
<ui version="4.0">
 <class>win</class>
 <widget class="QWidget" name="win">
  <widget class="QStackedWidget" name="pages">
   <property name="currentIndex"><number> 1 </number></property>
   <widget class="QWidget" name="__p0">
    <layout class="QVBoxLayout"><item><widget class="QPushButton" name="ok&amp;go"><property name="text"><string>a &gt; b</string></property></widget></item></layout>
   </widget>
   <widget class="QWidget" name="__p1"><widget class="QLabel" name="shown"/></widget>
   <widget class="QWidget" name="__p2" >
    <widget class="QStackedWidget" name="inner"><widget class="QWidget" name="deep"/></widget>
    <widget class="QLineEdit" name='edit'><property name="toolTip"><string><![CDATA[</widget>]]></string></property></widget>
   </widget>
  </widget>
  <widget class="QLabel" name="after"/>
 </widget>
 <resources/>
 <connections/>
</ui>
)";

TEST(LayoutPages, PagesNotShownWaitAndTheRestStays) {
    const QByteArray layout(kWindow);
    const auto split = SplitStackPages(layout);
    ASSERT_TRUE(split);
    ASSERT_EQ(split->pages.size(), 2u);
    // Names come in document order, starting with the page itself, and are unescaped: ok&amp;go in
    // the source is listed as ok&go, the name the built object has.
    EXPECT_EQ(split->pages[0].names, QStringList({"__p0", "ok&go"}));
    // A stack inside a waiting page goes along with it whole, so its page "deep" is one more name
    // here and not a page of its own.
    EXPECT_EQ(split->pages[1].names, QStringList({"__p2", "inner", "deep", "edit"}));
    // Placeholders are numbered by the order of the waiting pages, not by their place in the
    // stack: __p2 is the third page but gets number 1.
    EXPECT_EQ(split->pages[0].placeholder, "__deferred_page_0");
    EXPECT_EQ(split->pages[1].placeholder, "__deferred_page_1");

    // The shown page, the controls after the stack and the shared parts stay.
    for (const char* kept : {"name=\"shown\"", "name=\"after\"", "currentIndex", "<resources/>"})
        EXPECT_TRUE(split->skeleton.contains(kept)) << kept;
    // The skeleton is source text, so the search uses the escaped spelling. The unescaped name
    // would never be found there and the check would prove nothing.
    EXPECT_FALSE(split->skeleton.contains("ok&amp;go"));
    EXPECT_EQ(Rejoined(*split), layout);

    // Each page document is a layout of its own with the shared parts (the
    // form's class too, the context its texts are translated in) but neither
    // the window nor its connections.
    EXPECT_TRUE(WellFormed(split->skeleton));
    for (const auto& page : split->pages) {
        EXPECT_TRUE(WellFormed(page.document)) << page.document.constData();
        EXPECT_TRUE(page.document.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // The class and the resources follow each other directly, so the window between them is
        // cut out without leaving even its white space.
        EXPECT_TRUE(page.document.contains("<ui version=\"4.0\"><class>win</class><resources/>"));
        EXPECT_FALSE(page.document.contains("name=\"win\""));
        EXPECT_FALSE(page.document.contains("<connections"));
    }
}

TEST(LayoutPages, WhichPageIsShownFirst) {
    struct Case {
        const char* property;
        std::vector<QString> waiting; // first names of the pages that wait
    };
    // An index of 2 shows c and leaves a and b waiting. An index outside the stack, such as 7 or
    // -1, counts as the first page; it is not a reason to refuse the layout.
    const Case cases[] = {
        {"", {"b", "c"}}, // no currentIndex: the first page shows
        {R"(<property name="currentIndex"><number>2</number></property>)", {"a", "b"}},
        {R"(<property name="currentIndex"><number>7</number></property>)", {"b", "c"}},
        {R"(<property name="currentIndex"><number>-1</number></property>)", {"b", "c"}},
    };
    for (const Case& c : cases) {
        // The first piece is made a QByteArray so that the plus signs join text; two plain
        // literals are pointers and cannot be added.
        const QByteArray layout = QByteArray(R"(<ui><widget class="QWidget" name="w">)") +
                                  R"(<widget class="QStackedWidget" name="s">)" + c.property +
                                  R"(<widget class="QWidget" name="a"/><widget class="QWidget" name="b"/>)" +
                                  R"(<widget class="QWidget" name="c"/></widget></widget></ui>)";
        const auto split = SplitStackPages(layout);
        ASSERT_TRUE(split) << c.property;
        std::vector<QString> waiting;
        for (const auto& page : split->pages)
            waiting.push_back(page.names.value(0));
        EXPECT_EQ(waiting, c.waiting) << c.property;
        EXPECT_EQ(Rejoined(*split), layout) << c.property;
    }
}

TEST(LayoutPages, LayoutsWithoutPagesToWaitStayWhole) {
    // These differ from refused layouts: the result is set, has no pages and carries the layout
    // unchanged as skeleton. A stack with one page belongs here, since that page is the one shown.
    const QByteArray layouts[] = {
        R"(<ui><widget class="QWidget" name="w"><widget class="QLabel" name="l"/></widget></ui>)",
        R"(<ui><widget class="QWidget" name="w"><widget class="QStackedWidget" name="s">)"
        R"(<widget class="QWidget" name="only"/></widget></widget></ui>)",
        R"(<ui/>)",
    };
    for (const QByteArray& layout : layouts) {
        const auto split = SplitStackPages(layout);
        ASSERT_TRUE(split) << layout.constData();
        EXPECT_TRUE(split->pages.empty());
        EXPECT_EQ(split->skeleton, layout);
    }
}

TEST(LayoutPages, ButtonGroupsAreDeclaredInEveryPage) {
    // A group spanning pages: each document that holds a member declares it.
    const QByteArray groups = R"(<buttongroups><buttongroup name="__inputs"/></buttongroups>)";
    // A button names its group only by this text, so a document that holds the button without the
    // declaration would refer to a group it does not have.
    const QByteArray member =
        R"(<attribute name="buttonGroup"><string notr="true">__inputs</string></attribute>)";
    const QByteArray layout =
        R"(<ui><widget class="QWidget" name="w"><widget class="QStackedWidget" name="s">)"
        R"(<widget class="QWidget" name="a"><widget class="QPushButton" name="in1">)" +
        member +
        R"(</widget></widget><widget class="QWidget" name="b">)"
        R"(<widget class="QPushButton" name="in2">)" +
        member + "</widget></widget></widget></widget>" + groups + "</ui>";
    const auto split = SplitStackPages(layout);
    ASSERT_TRUE(split);
    ASSERT_EQ(split->pages.size(), 1u);
    EXPECT_EQ(split->pages[0].names, QStringList({"b", "in2"}));
    EXPECT_TRUE(split->skeleton.contains(groups));
    EXPECT_TRUE(split->pages[0].document.contains(groups));
    EXPECT_TRUE(WellFormed(split->pages[0].document));
    // This also fixes where the copied groups lie in a page document: within the first headSize
    // bytes. Placed after them, they would be taken for page markup and appear in the skeleton a
    // second time.
    EXPECT_EQ(Rejoined(*split), layout);
}

TEST(LayoutPages, RefusesWhatItCannotSplitSafely) {
    // This stack alone would split, with b waiting, so in the cases that use it the refusal comes
    // from what is added around it.
    const QByteArray stack = R"(<widget class="QStackedWidget" name="s"><widget class="QWidget" name="a"/>)"
                             R"(<widget class="QWidget" name="b"/></widget>)";
    // The first argument lands inside the window widget, the second beside it under the root,
    // where connections and tab stops have their place.
    const auto window = [&](const QByteArray& inside, const QByteArray& after = {}) {
        return "<ui><widget class=\"QWidget\" name=\"w\">" + inside + "</widget>" + after + "</ui>";
    };
    // Connections, tab stops and buddies link objects by name, and a split could put the two ends
    // into different documents. A widget already named like a placeholder could be mistaken for
    // one. &nbsp; is not among the entities XML predefines, so its text is unknown without a
    // declaration.
    const struct {
        const char* what;
        QByteArray layout;
    } cases[] = {
        {"connections", window(stack, "<connections><connection/></connections>")},
        {"tab order", window(stack, "<tabstops><tabstop>a</tabstop></tabstops>")},
        {"a buddy", window(stack + "<widget class=\"QLabel\"><property name=\"buddy\"/></widget>")},
        {"a name of ours", window(stack + "<widget class=\"QLabel\" name=\"__deferred_page_0\"/>")},
        {"an unknown reference",
         window(R"(<widget class="QStackedWidget" name="s"><widget class="QWidget" name="a"/>)"
                R"(<widget class="QWidget" name="b&nbsp;"/></widget>)")},
        {"an unclosed element", "<ui><widget class=\"QWidget\" name=\"w\">" + stack},
        {"crossed elements", "<ui><widget class=\"QWidget\" name=\"w\"><layout></widget></layout></ui>"},
        {"an unclosed tag", window(stack + "<widget class=\"QLabel\" name=\"x")},
        {"an unclosed comment", window(stack + "<!-- ")},
        {"a document type with declarations", "<!DOCTYPE ui [<!ENTITY x \"y\">]>" + window(stack)},
        {"text beside the root", window(stack) + "text"},
        {"two roots", window(stack) + window(stack)},
        {"another root", "<form>" + stack + "</form>"},
        {"an index that is not a number",
         window(
             R"(<widget class="QStackedWidget" name="s"><property name="currentIndex"><number>x</number>)"
             R"(</property><widget class="QWidget" name="a"/><widget class="QWidget" name="b"/></widget>)")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(SplitStackPages(c.layout)) << c.what;
        // An empty index means the layout was refused. A layout that merely has no waiting pages
        // still gets an index with text in it, as the next test checks.
        EXPECT_TRUE(layoutpages::WritePageIndex(c.layout).isEmpty()) << c.what;
    }
}

void ExpectSameSplit(const layoutpages::SplitLayout& a, const layoutpages::SplitLayout& b) {
    EXPECT_EQ(a.skeleton, b.skeleton);
    EXPECT_EQ(a.headSize, b.headSize);
    // The sizes must match before the loop reads b by a's positions. In a helper such as this
    // ASSERT leaves only the helper, not the test that called it.
    ASSERT_EQ(a.pages.size(), b.pages.size());
    for (size_t i = 0; i < a.pages.size(); ++i) {
        EXPECT_EQ(a.pages[i].placeholder, b.pages[i].placeholder);
        EXPECT_EQ(a.pages[i].document, b.pages[i].document);
        EXPECT_EQ(a.pages[i].names, b.pages[i].names);
    }
}

// The index written with a layout gives the split the layout itself gives.
TEST(LayoutPageIndex, GivesTheSplitOfItsLayout) {
    // The three layouts cover pages with a nested stack, groups copied into the page's document,
    // and no waiting page at all.
    const QByteArray layouts[] = {
        kWindow,
        R"(<ui><widget class="QWidget" name="w"><widget class="QStackedWidget" name="s">)"
        R"(<widget class="QWidget" name="a"/><widget class="QWidget" name="b"/></widget></widget>)"
        R"(<buttongroups><buttongroup name="g"/></buttongroups></ui>)",
        R"(<ui><widget class="QWidget" name="w"><widget class="QLabel" name="l"/></widget></ui>)",
    };
    for (const QByteArray& layout : layouts) {
        const QByteArray index = layoutpages::WritePageIndex(layout);
        ASSERT_FALSE(index.isEmpty()) << layout.constData();
        const auto byIndex = layoutpages::SplitByIndex(layout, index);
        const auto byReading = SplitStackPages(layout);
        ASSERT_TRUE(byIndex && byReading) << layout.constData();
        ExpectSameSplit(*byIndex, *byReading);
    }
}

// A layout edited after its index was written is split by reading it; so is
// one whose index is damaged or not its own.
TEST(LayoutPageIndex, HoldsOnlyForTheLayoutItWasMadeFrom) {
    const QByteArray layout(kWindow);
    const QByteArray index = layoutpages::WritePageIndex(layout);
    ASSERT_FALSE(index.isEmpty());
    // replace() changes the array it is called on, so each edit works on a copy and the cases stay
    // independent of each other. The same holds for the damaged index below.
    const auto edited = [&](const char* from, const char* to) {
        return QByteArray(layout).replace(from, to);
    };
    const auto damaged = [&](const char* from, const char* to) {
        return QByteArray(index).replace(from, to);
    };
    // The search text starts with the line break, so this is the offset of the break before the
    // first page line. index.left(firstPage) therefore lacks that break, and the cases that insert
    // a line bring their own.
    const qsizetype firstPage = index.indexOf("\npage ");
    // Size alone cannot tell the layouts apart: adding a space to a tag and chopping the final
    // line break keeps the size but moves all that follows by one byte. "later" and "_ater" give
    // layouts with the same offsets, so only a check of the content can refuse the other's index.
    // The last cases need head lines before pages and pages in ascending order.
    const struct {
        const char* what;
        QByteArray layout, index;
    } cases[] = {
        {"a name changed, same size", edited("name=\"shown\"", "name=\"SHOWN\""), index},
        {"a page moved, same size",
         edited("<widget class=\"QWidget\" name=\"__p1\">", "<widget class=\"QWidget\" name=\"__p1\" >")
             .chopped(1),
         index},
        {"a byte added", layout + "\n", index},
        {"another layout's index", edited("name=\"after\"", "name=\"later\""),
         layoutpages::WritePageIndex(edited("name=\"after\"", "name=\"_ater\""))},
        {"an empty index", layout, QByteArray()},
        {"a cut index", layout, index.left(index.size() / 2)},
        {"another version", layout, damaged("xbar-layout-pages 1", "xbar-layout-pages 2")},
        {"a page past the end", layout, damaged("\npage ", "\npage 999999999 ")},
        {"a page ending before it begins", layout,
         index.left(firstPage) + "\npage 9 8\n" + index.mid(index.indexOf('\n', firstPage + 1) + 1)},
        {"a name before any page", layout, index.left(firstPage) + "\nname x" + index.mid(firstPage)},
        {"an unknown line", layout, index + "size 1 2\n"},
        {"a head after the pages", layout, index + "head 0 1\n"},
        {"pages out of order", layout, index + "page 0 1\n"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(layoutpages::SplitByIndex(c.layout, c.index)) << c.what;
}

} // namespace
