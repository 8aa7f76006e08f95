#pragma once

#include <QString>

#include "inotifypage.h"
#include "pager.h"

struct DevicePageContext;
class QWidget;

// One of the two VGA mode pages (inputs or outputs): three grouped options per
// channel; choosing one sends the card's mode command at once.
class CVgaPage : public INotifyPage {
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
    };
    static const Side kOutput;
    static const Side kInput;

    CVgaPage(DevicePageContext& ctx, const Side& side);

    // updata_vga_out_data / updata_vga_in_data.
    void Refresh();
    void GoTo(const QString& pageText) { m_pager.GoTo(pageText); }
    int PageFirst() const { return m_pager.First(); }

    bool OnClick(const QString& name);
    // A mode option of this side; false for any other control.
    bool OnSelectChanged(const QString& name, QWidget* sender);
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

private:
    QWidget* Option(int position, int mode) const;
    QString StoredMode(int c) const;

    DevicePageContext& m_ctx;
    const Side& m_side;
    CPager m_pager;
};
