/*
 * Moves the device tables between nine in-memory maps and four settings files. Reading goes file
 * by file and leaves a key in the maps for each card or channel number; writing walks the same
 * keys and saves each file separately, so one that fails does not stop the others. The two card
 * range maps are filled from the caller's labels and are not written. Read must run before Write,
 * which does not check for it and would store empty text for the keys the maps lack.
 */
#include "devicetables.h"

#include "cardcatalogue.h"
#include "cinibatch.h"

using devices::kMaxCards;
using devices::kMaxChannels;

namespace {

// Settings readers have always received at most 259 characters.
constexpr int kMaxValueChars = 259;

QString ReadValue(const CIniBatch& file, const QString& key) {
    QString value = file.ReadString(CDeviceTables::kSection, key).left(kMaxValueChars);
    // An empty value is still a value: it must not turn into a deletion when written back.
    return value.isNull() ? QStringLiteral("") : value;
}

void ReadInto(const CIniBatch& file, CDeviceTables::Map& map, const QString& key) {
    map.insert(key, ReadValue(file, key));
}

// Writes the map's value under `key`, the empty text for a key it lacks.
bool WriteFrom(CIniBatch& file, const CDeviceTables::Map& map, const QString& key) {
    const QString value = map.value(key);
    return file.WriteString(CDeviceTables::kSection, key, value.isNull() ? QStringLiteral("") : value);
}

} // namespace

void CDeviceTables::Read(const QStringList& cardRange) {
    const CIniBatch res(kResIni);
    for (int c = 1; c <= kMaxChannels; ++c)
        ReadInto(res, m_mapRes, ResKey(c));

    const CIniBatch audio(kAudioIni);
    for (int c = 1; c <= kMaxChannels; ++c) {
        ReadInto(audio, m_mapAudioIn, AudioInKey(c));
        ReadInto(audio, m_mapAudioOut, AudioOutKey(c));
    }

    const CIniBatch vga(kVgaIni);
    for (int c = 1; c <= kMaxChannels; ++c)
        ReadInto(vga, m_mapVgaIn, VgaInKey(c));
    for (int c = 1; c <= kMaxChannels; ++c)
        ReadInto(vga, m_mapVgaOut, VgaOutKey(c));

    const CIniBatch app(kAppDataIni);
    for (int n = 1; n <= kMaxCards; ++n) {
        // Labels count from 0 and cards from 1: with two labels, card 2 takes index 1 and card 3
        // gets an empty label instead of reading past the end.
        const QString range = n - 1 < cardRange.size() ? cardRange.at(n - 1) : QString();
        ReadInto(app, m_mapInCardType, InCardKey(n));
        m_mapInCardRange.insert(InCardKey(n), range);
        ReadInto(app, m_mapOutCardType, OutCardKey(n));
        m_mapOutCardRange.insert(OutCardKey(n), range);
    }
    m_bRead = true;
}

QStringList CDeviceTables::Write() const {
    QStringList failed;
    // A file that did not load or refused a key never reaches Save(), because the || stops first;
    // this keeps half-filled data from replacing its old contents.
    auto save = [&failed](CIniBatch& file, bool written) {
        if (!written || !file.Save())
            failed << QString(file.FileName()).section(u'/', -1);
    };

    CIniBatch res(kResIni);
    bool ok = res.IsLoaded();
    for (int c = 1; ok && c <= kMaxChannels; ++c)
        ok = WriteFrom(res, m_mapRes, ResKey(c));
    save(res, ok);

    // app_data.ini also holds the password hashes.
    CIniBatch app(kAppDataIni, CIniBatch::Access::OwnerOnly);
    ok = app.IsLoaded();
    for (int n = 1; ok && n <= kMaxCards; ++n)
        ok = WriteFrom(app, m_mapInCardType, InCardKey(n)) && WriteFrom(app, m_mapOutCardType, OutCardKey(n));
    save(app, ok);

    CIniBatch audio(kAudioIni);
    ok = audio.IsLoaded();
    for (int c = 1; ok && c <= kMaxChannels; ++c)
        ok = WriteFrom(audio, m_mapAudioIn, AudioInKey(c)) && WriteFrom(audio, m_mapAudioOut, AudioOutKey(c));
    save(audio, ok);

    CIniBatch vga(kVgaIni);
    ok = vga.IsLoaded();
    for (int c = 1; ok && c <= kMaxChannels; ++c)
        ok = WriteFrom(vga, m_mapVgaIn, VgaInKey(c));
    // The outputs need a loop of their own: the inputs come first as a block, whereas the audio
    // keys alternate between the sides.
    for (int c = 1; ok && c <= kMaxChannels; ++c)
        ok = WriteFrom(vga, m_mapVgaOut, VgaOutKey(c));
    save(vga, ok);
    return failed;
}
