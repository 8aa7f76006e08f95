/*
 * Draws the audio switches of the input and output channels and acts when one is changed. ShowCard
 * sets each switch from the card type and the stored value. A change that ClaimsChannelControl
 * accepts reaches OnSelectChanged, which stores "1" or "0" in the tables and then sends the card's
 * command. Both directions rely on the same mapping between page position and channel.
 */
#include "audiopage.h"

#include "cardcatalogue.h"
#include "controls.h"
#include "devicepagecontext.h"
#include "devicetables.h"
#include "pagemath.h"

using namespace devices;

namespace {

// An unknown type and a card without audio both give an empty list: ShowCard then disables the
// switch, and OnSelectChanged finds nothing to send.
TextList AudioCommands(bool output, const QString& type) {
    if (output) {
        const output_card_info* card = FindOutputCard(type);
        return card && card->has_audio ? card->audio_cmds : TextList{};
    }
    const input_card_info* card = FindInputCard(type);
    return card && card->has_audio ? card->audio_cmds : TextList{};
}

void ShowOption(QWidget* option, int c, int matrixSize, bool hasAudio, const QString& stored) {
    if (c > kMaxChannels) {
        ui::SetVisible(option, false);
        return;
    }
    ui::SetVisible(option, true);
    // Only the display is cleared; `stored` is left as it is.
    if (c > matrixSize || !hasAudio) {
        ui::SetSelected(option, false);
        ui::SetEnabled(option, false);
        return;
    }
    ui::SetEnabled(option, true);
    ui::SetSelected(option, AudioIsOn(stored));
}

} // namespace

CAudioPage::CAudioPage(DevicePageContext& ctx)
    : CChannelDevicePage(ctx,
                         {"audio_page_goto", "audio_page_goto_num", "next_audio_page", "last_audio_page"},
                         QLatin1String("audio_title")) {}

void CAudioPage::ShowCard(int card, int position, int channel) {
    const bool inAudio = !AudioCommands(false, m_ctx.tables.InCardType(card)).empty();
    const bool outAudio = !AudioCommands(true, m_ctx.tables.OutCardType(card)).empty();
    for (int k = 0; k < kChannelsPerCard; ++k) {
        // Position and channel advance together: with position 5 and channel 21, audio5 to audio8
        // stand for channels 21 to 24.
        const int p = position + k;
        const int c = channel + k;
        ShowOption(m_ctx.Find(QStringLiteral("audio%1").arg(p)), c, m_ctx.MatrixSize(), inAudio,
                   m_ctx.tables.AudioIn(c));
        ShowOption(m_ctx.Find(QStringLiteral("audio_out%1").arg(p)), c, m_ctx.MatrixSize(), outAudio,
                   m_ctx.tables.AudioOut(c));
        for (const char* format : {"audio_in_text%1", "audio_out_text%1"}) {
            QWidget* label = m_ctx.Find(QString::fromLatin1(format).arg(p));
            ui::SetText(label, QString::number(c));
            // The number stays visible for a channel beyond the matrix, next to its disabled
            // switch.
            ui::SetVisible(label, c <= kMaxChannels);
        }
    }
}

bool CAudioPage::ClaimsChannelControl(const QString& type, const QString& name) const {
    // The input switches are "audio%d"; "audio_title" is a page option.
    return type == QLatin1String("selectchanged") &&
           ((name.contains(QLatin1String("audio")) && !name.contains(QLatin1String("audio_"))) ||
            name.contains(QLatin1String("audio_out")));
}

bool CAudioPage::OnSelectChanged(const QString& name, QWidget* sender) {
    // The longer prefix is tested first, since "audio" also begins every output name.
    const bool output = name.startsWith(QLatin1String("audio_out"));
    const int p = PositionFromName(name, output ? u"audio_out" : u"audio");
    if (p == 0)
        return false;
    const int c = ChannelAt(PageFirst(), p);
    if (c > kMaxChannels || c > m_ctx.MatrixSize())
        return true; // no such channel: nothing to store or send
    const bool on = ui::IsSelected(sender);
    const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
    const int card = card_of_channel(c);
    QString type;
    if (output) {
        m_ctx.tables.m_mapAudioOut.insert(CDeviceTables::AudioOutKey(c), value);
        type = m_ctx.tables.OutCardType(card);
    } else {
        m_ctx.tables.m_mapAudioIn.insert(CDeviceTables::AudioInKey(c), value);
        type = m_ctx.tables.InCardType(card);
    }
    // Entry 0 switches on, entry 1 off: an HDMI/4K input on channel 5 sends "AUDIO,5,1;" when
    // ticked. Without a command the new value is still stored.
    const std::string_view templ = EntryAt(AudioCommands(output, type), on ? 0 : 1);
    if (!templ.empty() && m_ctx.send)
        m_ctx.send(make_channel_command(templ, c));
    return true;
}
