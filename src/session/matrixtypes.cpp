#include "matrixtypes.h"

namespace matrix {
namespace {
const MatrixTypeRow* Find(const QString& type) {
    // The seven texts are ASCII; anything else matches none of them.
    for (const MatrixTypeRow& r : kMatrixTypeRows)
        if (type == QLatin1StringView(r.type))
            return &r;
    return nullptr;
}
} // namespace

int MatrixSizeFromType(const QString& type) {
    const MatrixTypeRow* r = Find(type);
    return r ? r->size : 0;
}

int CardsPerPageFromType(const QString& type) {
    const MatrixTypeRow* r = Find(type);
    return r ? r->cardsPerPage : 0;
}

QString MainLayoutForType(const QString& type) {
    const MatrixTypeRow* r = Find(type);
    // The login only ever hands over one of the seven; fall back to the largest.
    return QStringLiteral("main_ui/main_ui_%1.xml").arg(r ? r->size : kLargestSize);
}

} // namespace matrix

QString matrix::TypeForSize(int size) {
    const int row = RowOfSize(size);
    return row < 0 ? QString() : QString::fromLatin1(kMatrixTypeRows[size_t(row)].type);
}
