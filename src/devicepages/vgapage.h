#pragma once

#include <QString>

#include "channeldevicepage.h"

// One of the two VGA mode pages (inputs or outputs): three grouped options per
// channel; choosing one sends the card's mode command at once.
class CVgaPage : public CChannelDevicePage {
public:
    // The names and table of one side.
    struct Side {
        bool output;
        const char* optionPrefix; // "outvga" / "v", followed by the position, "_" and the mode
        const char* labelFormat;  // "outvga_txt%1" / "vag_txt%1"
        const char* gotoEdit;
        const char* gotoButton;
        const char* nextButton;
        const char* prevButton;
        const char* tabOption; // "hdcp" / "vga"
    };
    static const Side kOutput;
    static const Side kInput;

    CVgaPage(DevicePageContext& ctx, const Side& side);

    // updata_vga_out_data / updata_vga_in_data are Refresh(); goto_vga_out_page /
    // goto_vga_in_page are GoTo().

    // A mode option of this side; false for any other control.
    bool OnSelectChanged(const QString& name, QWidget* sender);

protected:
    bool ClaimsChannelControl(const QString& type, const QString& name) const override;
    bool OnChannelControl(const QString& name, QWidget* sender) override {
        return OnSelectChanged(name, sender);
    }
    void ShowCard(int card, int position, int channel) override;

private:
    QWidget* Option(int position, int mode) const;
    QString StoredMode(int c) const;

    const Side& m_side;
};
