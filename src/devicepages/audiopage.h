#pragma once

#include <QString>

#include "channeldevicepage.h"

// The audio page: one check option per input and per output channel; ticking
// sends the card's audio on/off command at once.
class CAudioPage : public CChannelDevicePage {
public:
    explicit CAudioPage(DevicePageContext& ctx);

    void updata_audio_data() { Refresh(); }
    void goto_audio_page(const QString& pageText) { GoTo(pageText); }

    // "audio%d" (input) or "audio_out%d" (output); false for any other control.
    bool OnSelectChanged(const QString& name, QWidget* sender);

protected:
    bool ClaimsChannelControl(const QString& type, const QString& name) const override;
    bool OnChannelControl(const QString& name, QWidget* sender) override {
        return OnSelectChanged(name, sender);
    }
    void ShowCard(int card, int position, int channel) override;
};
