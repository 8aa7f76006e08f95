#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

// Splits a Qt Designer layout so that the pages of its stacked widgets that are
// not shown at first can be built when they are needed. A large window spends
// most of its start-up making and styling the widgets of pages nobody looks at
// yet; the skeleton holds everything else, with an empty widget standing in for
// each page that waits.
namespace layoutpages {

struct DeferredPage {
    QByteArray placeholder; // object name of the empty widget that stands in for the page
    QByteArray document;    // a complete layout file holding only this page
    QStringList names;      // object names of the page and of every widget in it
};

struct SplitLayout {
    QByteArray skeleton;
    std::vector<DeferredPage> pages; // in document order
    // Every page document is this many bytes of the same head (what precedes
    // the root, the root's start tag, the shared top-level parts), the page's
    // element as the layout has it, and kDocumentEnd.
    qsizetype headSize = 0;
};

inline constexpr char kDocumentEnd[] = "</ui>\n";

// Object names given to the placeholders start with this.
inline constexpr char kPlaceholderPrefix[] = "__deferred_page_";

// The split layout; no pages when the layout has no stacked widget with a page
// to wait. std::nullopt when the layout must be built whole: it is not well
// formed as far as the scan can tell, or it holds parts that tie widgets of
// different pages together (connections, tab order, buddies). Button groups
// are declared again in every page document: a group that spans pages is then
// one group per document, for the builder to join by name.
std::optional<SplitLayout> SplitStackPages(const QByteArray& layout);

// Where the parts of a split lie in the layout: what SplitStackPages finds by
// reading the whole layout, kept so that the reading can be done once, when
// the layout is written, rather than at every start.
struct Range {
    qsizetype begin = 0, end = 0;
    bool operator==(const Range&) const = default;
};
struct PagePlan {
    std::vector<Range> head; // copied in this order ahead of every page document's page
    struct Page {
        Range range; // the page's element
        QStringList names;
        bool operator==(const Page&) const = default;
    };
    std::vector<Page> pages; // the pages that wait, in document order
    bool operator==(const PagePlan&) const = default;
};
std::optional<PagePlan> PlanStackPages(const QByteArray& layout);
// The split a plan describes; the plan must be one of this very layout.
SplitLayout SplitByPlan(const QByteArray& layout, const PagePlan& plan);

// The page index written beside a layout: its plan, with the layout's size and
// digest, so that it is used only for the layout it was made from. Empty when
// the layout cannot be split (it is then built whole).
QByteArray WritePageIndex(const QByteArray& layout);
// The split of `layout` by its index; std::nullopt when the index is not one
// of this layout, byte for byte (a layout edited since, another layout, an
// index damaged or of another version): the caller splits the layout itself.
std::optional<SplitLayout> SplitByIndex(const QByteArray& layout, const QByteArray& index);
// The index file of a layout file.
inline QString PageIndexPath(const QString& layoutPath) {
    return layoutPath + QStringLiteral(".pages");
}

} // namespace layoutpages
