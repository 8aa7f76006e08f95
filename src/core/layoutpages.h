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

} // namespace layoutpages
