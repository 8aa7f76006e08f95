#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "settingsfiles.h"

// The device tables of the main window and the four files that keep them:
// card type per slot (app_data.ini), resolution index (res.ini), audio
// (audio.ini) and VGA mode (vga.ini) per channel, all in section "Device".
// No widget code here.
class CDeviceTables {
public:
    using Map = QMap<QString, QString>;

    static inline const QString kAppDataIni = settingsfiles::kAppData;
    static inline const QString kResIni = settingsfiles::kRes;
    static inline const QString kAudioIni = settingsfiles::kAudio;
    static inline const QString kVgaIni = settingsfiles::kVga;
    static inline const QString kSection = QStringLiteral("Device");

    static QString InCardKey(int card) { return QStringLiteral("InCard%1").arg(card); }
    static QString OutCardKey(int card) { return QStringLiteral("OutCard%1").arg(card); }
    static QString ResKey(int c) { return QStringLiteral("res_%1").arg(c); }
    static QString AudioInKey(int c) { return QStringLiteral("audioIn%1").arg(c); }
    static QString AudioOutKey(int c) { return QStringLiteral("audioOut%1").arg(c); }
    static QString VgaInKey(int c) { return QStringLiteral("vga%1").arg(c); }
    static QString VgaOutKey(int c) { return QStringLiteral("outvga%1").arg(c); }

    // Loads the four files; afterwards every key exists (a missing one with the
    // empty text). `cardRange` holds the channel range label of card n at n-1.
    void Read(const QStringList& cardRange);
    bool IsRead() const { return m_bRead; }

    // Writes every key back, one atomic save per file, in the order the files
    // have always had. Returns the names of the files that could not be
    // written; their old contents stay as they were.
    QStringList Write() const;

    // Lookups that never create keys; out-of-range cards and channels read empty.
    QString InCardType(int card) const { return m_mapInCardType.value(InCardKey(card)); }
    QString OutCardType(int card) const { return m_mapOutCardType.value(OutCardKey(card)); }
    QString InCardRange(int card) const { return m_mapInCardRange.value(InCardKey(card)); }
    QString OutCardRange(int card) const { return m_mapOutCardRange.value(OutCardKey(card)); }
    QString VgaOut(int c) const { return m_mapVgaOut.value(VgaOutKey(c)); }
    QString VgaIn(int c) const { return m_mapVgaIn.value(VgaInKey(c)); }
    QString AudioIn(int c) const { return m_mapAudioIn.value(AudioInKey(c)); }
    QString AudioOut(int c) const { return m_mapAudioOut.value(AudioOutKey(c)); }

    Map m_mapInCardType, m_mapOutCardType, m_mapInCardRange, m_mapOutCardRange;
    Map m_mapRes, m_mapAudioIn, m_mapAudioOut, m_mapVgaIn, m_mapVgaOut;

private:
    bool m_bRead = false;
};
