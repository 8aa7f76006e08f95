#pragma once

#include "itabpage.h"

struct DevicePageContext;

// Keeps the EDID page's channel options usable only on cards that carry EDID
// and lie within the matrix. Runs each time the EDID page is shown.
class CEdidAvailabilityPage : public ITabPage {
public:
    explicit CEdidAvailabilityPage(DevicePageContext& ctx) : m_ctx(ctx) {}

    void updata_edid_data();

    QLatin1String TabOption() const override { return QLatin1String("edid"); }
    void RefreshTab() override { updata_edid_data(); }

private:
    DevicePageContext& m_ctx;
};
