#pragma once

#include <QString>

#include "inotifypage.h"
#include "pager.h"

struct DevicePageContext;
class QWidget;

// The audio page: one check option per input and per output channel; ticking
// sends the card's audio on/off command at once.
class CAudioPage : public INotifyPage {
public:
    explicit CAudioPage(DevicePageContext& ctx);

    void updata_audio_data();
    void goto_audio_page(const QString& pageText) { m_pager.GoTo(pageText); }
    int PageFirst() const { return m_pager.First(); }

    bool OnClick(const QString& name);
    // "audio%d" (input) or "audio_out%d" (output); false for any other control.
    bool OnSelectChanged(const QString& name, QWidget* sender);
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

private:
    DevicePageContext& m_ctx;
    CPager m_pager;
};
