#include "permitvalue.h"

#include "cinibatch.h"

namespace permit {

namespace {
// Settings readers have always received at most 259 characters.
constexpr int kMaxValueChars = 259;
} // namespace

Reading ReadValue(const QString& file, const QString& user) {
    const CIniBatch batch(file);
    if (!batch.Exists())
        return {};
    if (!batch.IsLoaded() || !batch.HasSection(kSection))
        return {QString(), false};
    return {batch.ReadString(kSection, user).left(kMaxValueChars), true};
}

} // namespace permit
