#pragma once

#include <QString>
#include <map>

#include "inotifypage.h"
#include "pager.h"

struct DevicePageContext;
class QWidget;

// The output resolution page: one combo per output channel with the
// resolutions its card type offers; a pick sends the command at once.
class CResolutionPage : public INotifyPage {
public:
    explicit CResolutionPage(DevicePageContext& ctx);

    void updata_res_data();
    void goto_res_page(const QString& pageText) { m_pager.GoTo(pageText); }
    int PageFirst() const { return m_pager.First(); }

    bool OnClick(const QString& name);
    // A combo "res_%d"; false for any other control.
    bool OnItemSelect(const QString& name, QWidget* sender);
    // Gives a combo "res_%d" its look (white text, two pixels in), once, as
    // the layout makes it, before it is first styled; any other control is
    // left alone. A combo given its own sheet once it is styled builds its
    // popup list there and then: the 32 lists, never opened by most
    // operators, held 3 MiB.
    static void PrepareControl(QWidget* control);
    bool Claims(const QString& type, const QString& name) const override;
    void Handle(const QString& type, const QString& name, QWidget* sender) override;

    // Combo index picked per output channel - 1 since the program started.
    std::map<int, int> m_mapResIndex;
    bool m_bResSelectInited = false;

private:
    DevicePageContext& m_ctx;
    CPager m_pager;
};
