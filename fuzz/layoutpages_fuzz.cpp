// The split of a layout's stacked pages: never reads past the input, and what
// it splits puts back together into the layout it was given.
#include <cstddef>
#include <cstdint>

#include "layoutpages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray layout(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto split = layoutpages::SplitStackPages(layout);
    if (!split)
        return 0;
    const QByteArray end(layoutpages::kDocumentEnd);
    QByteArray rejoined = split->skeleton;
    for (const auto& page : split->pages) {
        const QByteArray placeholder = "<widget class=\"QWidget\" name=\"" + page.placeholder + "\"/>";
        const QByteArray& doc = page.document;
        if (rejoined.count(placeholder) != 1 || !doc.endsWith(end) ||
            doc.size() < split->headSize + end.size() ||
            doc.left(split->headSize) != split->pages.front().document.left(split->headSize))
            __builtin_trap();
        rejoined.replace(placeholder, doc.mid(split->headSize, doc.size() - split->headSize - end.size()));
    }
    if (rejoined != layout)
        __builtin_trap();
    return 0;
}
