#pragma once

#include <QString>
#include <map>

#include "channeldevicepage.h"

// The output resolution page: one combo per output channel with the
// resolutions its card type offers; a pick sends the command at once.
class CResolutionPage : public CChannelDevicePage {
public:
    explicit CResolutionPage(DevicePageContext& ctx);

    void updata_res_data() { Refresh(); }
    void goto_res_page(const QString& pageText) { GoTo(pageText); }

    // A combo "res_%d"; false for any other control.
    bool OnItemSelect(const QString& name, QWidget* sender);
    // Gives a combo "res_%d" its look (white text, two pixels in), once, as
    // the layout makes it, before it is first styled; any other control is
    // left alone. A combo given its own sheet once it is styled builds its
    // popup list there and then: the 32 lists, never opened by most
    // operators, held 3 MiB.
    static void PrepareControl(QWidget* control);

    // Combo index picked per output channel - 1 since the program started.
    std::map<int, int> m_mapResIndex;
    bool m_bResSelectInited = false;

protected:
    bool ClaimsChannelControl(const QString& type, const QString& name) const override;
    bool OnChannelControl(const QString& name, QWidget* sender) override {
        return OnItemSelect(name, sender);
    }
    // The resolution view goes by the matrix size.
    int SlotCount() const override;
    void ShowCard(int card, int position, int channel) override;
};
