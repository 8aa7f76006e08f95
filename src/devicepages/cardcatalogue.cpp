/*
 * Looks up what a card type can do and builds the matrix commands from the header's tables. One
 * name index serves the input and the output records alike, so the arrays must keep the same
 * order. Unknown names come out as -1, null or empty lists.
 */
#include "cardcatalogue.h"

namespace devices {

int CardTypeIndex(std::string_view utf8Name) {
    for (size_t i = 0; i < kCardTypeNames.size(); ++i)
        if (utf8Name == kCardTypeNames[i])
            return int(i);
    return -1;
}

int CardTypeIndex(const QString& name) {
    // Every catalogue name is short; anything longer cannot match.
    if (name.size() > 16)
        return -1;
    const QByteArray utf8 = name.toUtf8();
    return CardTypeIndex(std::string_view(utf8.constData(), size_t(utf8.size())));
}

const input_card_info* FindInputCard(const QString& name) {
    const int i = CardTypeIndex(name);
    return i < 0 ? nullptr : &kInputCards[size_t(i)];
}

const output_card_info* FindOutputCard(const QString& name) {
    const int i = CardTypeIndex(name);
    return i < 0 ? nullptr : &kOutputCards[size_t(i)];
}

int card_of_channel(int c) {
    if (c < 1)
        return 0;
    // Channel 4 is on card 1, channel 5 on card 2.
    return c % kChannelsPerCard == 0 ? c / kChannelsPerCard : c / kChannelsPerCard + 1;
}

QString make_channel_command(std::string_view templ, int c) {
    const QString number = QString::number(c);
    QString out;
    out.reserve(qsizetype(templ.size()) + number.size());
    for (char ch : templ) {
        // Every lowercase "x" is replaced, so a template can use it only as the placeholder:
        // "T,x,0813%;" for channel 12 becomes "T,12,0813%;".
        if (ch == 'x')
            out += number;
        else
            out += QLatin1Char(ch);
    }
    return out;
}

std::string_view EntryAt(TextList list, int index) {
    // A null entry must be caught too, as a string_view cannot be built from a null pointer.
    if (index < 0 || size_t(index) >= list.size() || !list[size_t(index)])
        return {};
    return list[size_t(index)];
}

ResolutionChoices ResolutionChoicesFor(const QString& outCardType, const QString& vgaOutValue) {
    const output_card_info* card = FindOutputCard(outCardType);
    if (!card)
        return {};
    if (CardTypeIndex(outCardType) == CardTypeIndex(std::string_view(kVgaCardName)) &&
        vgaOutValue == QLatin1String("3"))
        return {kResNamesC, kResCmdsC};
    return {card->res_names, card->res_cmds};
}

bool AudioIsOn(const QString& value) {
    return value.contains(QLatin1Char('1'));
}

int VgaModeOf(const QString& value) {
    // The lowest digit wins wherever it stands: "32" gives 2.
    for (int mode = 1; mode <= 3; ++mode)
        if (value.contains(QChar(u'0' + mode)))
            return mode;
    return 0;
}

} // namespace devices
