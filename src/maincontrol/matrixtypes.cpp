#include "matrixtypes.h"

namespace matrix {
namespace {
struct TypeRow {
    const char* type;
    int size;
    int cardsPerPage;
};
constexpr TypeRow kRows[] = {{"8*8", 8, 2},     {"16*16", 16, 4},   {"32*32", 32, 8},  {"64*64", 64, 0},
                             {"96*96", 96, 0}, {"128*128", 128, 0}, {"144*144", 144, 0}};

const TypeRow* Find(const QString& type) {
    for (const auto& r : kRows)
        if (type == QLatin1String(r.type))
            return &r;
    return nullptr;
}
} // namespace

int MatrixSizeFromType(const QString& type) {
    const TypeRow* r = Find(type);
    return r ? r->size : 0;
}

int CardsPerPageFromType(const QString& type) {
    const TypeRow* r = Find(type);
    return r ? r->cardsPerPage : 0;
}

QString MainLayoutForType(const QString& type) {
    const TypeRow* r = Find(type);
    // The login only ever hands over one of the seven; fall back to the largest.
    return QStringLiteral("main_ui/main_ui_%1.xml").arg(r ? r->size : 144);
}

} // namespace matrix
