/*
 * Shows and changes the VGA modes of one side, inputs or outputs; a Side table supplies the
 * control names, so both pages share this code. ShowCard goes from stored mode and card type to
 * the state of the options. A selection goes the other way, from option name to position to
 * channel, and is stored in the device tables before the card's command is sent.
 */
#include "vgapage.h"

#include "cardcatalogue.h"
#include "controls.h"
#include "devicepagecontext.h"
#include "devicetables.h"
#include "pagemath.h"

using namespace devices;

// The values are matched by position: in Side the page number field comes before the button, while
// the base constructor below is given the button first.
const CVgaPage::Side CVgaPage::kOutput = {true,          "outvga",         "outvga_txt%1",   "go_hdcp_page",
                                          "hdcp_change", "next_hdcp_page", "last_hdcp_page", "hdcp"};
const CVgaPage::Side CVgaPage::kInput = {
    false, "v", "vag_txt%1", "vga_page_goto_num", "vga_go_to_page", "next_vga_page", "last_vga_page", "vga"};

namespace {

// The mode templates of a card type on one side; empty for a type without VGA.
TextList VgaCommands(bool output, const QString& type, bool* hasVga) {
    // The flag is reported apart from the list because ShowCard needs it alone. A null lookup
    // result gives no VGA and an empty list.
    if (output) {
        const output_card_info* card = FindOutputCard(type);
        *hasVga = card && card->has_vga;
        return card ? card->vga_cmds : TextList{};
    }
    const input_card_info* card = FindInputCard(type);
    *hasVga = card && card->has_vga;
    return card ? card->vga_cmds : TextList{};
}

} // namespace

// m_side keeps a reference, so the Side must outlive the page, as the static kOutput and kInput
// do.
CVgaPage::CVgaPage(DevicePageContext& ctx, const Side& side)
    : CChannelDevicePage(ctx, {side.gotoButton, side.gotoEdit, side.nextButton, side.prevButton},
                         QLatin1String(side.tabOption)),
      m_side(side) {}

// Position 5 with mode 2 is looked up as "outvga5_2" on the output side and "v5_2" on the input
// side.
QWidget* CVgaPage::Option(int position, int mode) const {
    return m_ctx.Find(
        QStringLiteral("%1%2_%3").arg(QLatin1String(m_side.optionPrefix)).arg(position).arg(mode));
}

QString CVgaPage::StoredMode(int c) const {
    return m_side.output ? m_ctx.tables.VgaOut(c) : m_ctx.tables.VgaIn(c);
}

void CVgaPage::ShowCard(int card, int position, int channel) {
    const QString type = m_side.output ? m_ctx.tables.OutCardType(card) : m_ctx.tables.InCardType(card);
    bool hasVga = false;
    VgaCommands(m_side.output, type, &hasVga);
    for (int k = 0; k < kChannelsPerCard; ++k) {
        const int p = position + k;
        const int c = channel + k;
        const bool shown = c <= kMaxChannels;
        // Shown and usable differ: a channel beyond the matrix but within kMaxChannels stays
        // visible with its options disabled.
        const bool usable = hasVga && c <= m_ctx.MatrixSize();
        // A channel without a stored mode shows none, not what the
        // previous page left in these options.
        const int mode = usable ? VgaModeOf(StoredMode(c)) : 0;
        for (int m = 1; m <= 3; ++m) {
            QWidget* option = Option(p, m);
            // Mode 0 equals none of 1 to 3, so all three options end up deselected.
            ui::SetSelected(option, m == mode);
            ui::SetEnabled(option, usable);
            ui::SetVisible(option, shown);
        }
        QWidget* label = m_ctx.Find(QString::fromLatin1(m_side.labelFormat).arg(p));
        ui::SetText(label, QString::number(c));
        ui::SetVisible(label, shown);
    }
}

bool CVgaPage::ClaimsChannelControl(const QString& type, const QString& name) const {
    if (type != QLatin1String("selectchanged"))
        return false;
    // Output modes are "outvga%d_%d"; input modes "v%d_%d", which is any name
    // with a "v" and a "_" that is not an output mode ("vga" is a page option).
    const bool outvga = name.contains(QLatin1String("outvga"));
    if (m_side.output)
        return outvga;
    return !outvga && name.contains(QLatin1Char('v')) && name.contains(QLatin1Char('_'));
}

bool CVgaPage::OnSelectChanged(const QString& name, QWidget* sender) {
    // "outvga5_2" / "v5_2": position 5, mode text "2".
    const QString prefix = QString::fromLatin1(m_side.optionPrefix);
    if (!name.startsWith(prefix) || (!m_side.output && name.startsWith(QLatin1String("outvga"))))
        return false;
    const QString rest = name.mid(prefix.size());
    const int underscore = rest.indexOf(u'_');
    if (underscore < 0)
        return false;
    // The input side claims names loosely, and this sorts them out: "vga_x" leaves "ga" before the
    // underscore, which is no position.
    const int p = PositionFromName(rest.left(underscore), u"");
    if (p == 0)
        return false;
    const QString mode = rest.mid(underscore + 1);
    // On the page at offset 8, position 5 is channel 5 + 4 * 8 = 37.
    const int c = ChannelAt(PageFirst(), p);
    // Only the option that became selected chooses; channels beyond the matrix have no mode.
    if (!ui::IsSelected(sender) || c > kMaxChannels || c > m_ctx.MatrixSize())
        return true;
    // Stored even if the card turns out to have no command for the mode. ShowCard reads the same
    // table, so the choice is still there after paging away and back.
    if (m_side.output)
        m_ctx.tables.m_mapVgaOut.insert(CDeviceTables::VgaOutKey(c), mode);
    else
        m_ctx.tables.m_mapVgaIn.insert(CDeviceTables::VgaInKey(c), mode);

    const QString type = m_side.output ? m_ctx.tables.OutCardType(card_of_channel(c))
                                       : m_ctx.tables.InCardType(card_of_channel(c));
    bool hasVga = false;
    const TextList cmds = VgaCommands(m_side.output, type, &hasVga);
    // Mode texts count from 1 and templates from 0: "2" takes entry 1.
    const int index = mode == QLatin1String("1")   ? 0
                      : mode == QLatin1String("2") ? 1
                      : mode == QLatin1String("3") ? 2
                                                   : -1;
    const std::string_view templ = EntryAt(cmds, index);
    // The callback is tested as well, since calling an empty std::function throws.
    if (!templ.empty() && m_ctx.send)
        m_ctx.send(make_channel_command(templ, c));
    return true;
}
