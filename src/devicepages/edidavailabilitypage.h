#pragma once

struct DevicePageContext;

// Keeps the EDID page's channel options usable only on cards that carry EDID
// and lie within the matrix. Runs each time the EDID page is shown.
class CEdidAvailabilityPage {
public:
    explicit CEdidAvailabilityPage(DevicePageContext& ctx) : m_ctx(ctx) {}

    void updata_edid_data();

private:
    DevicePageContext& m_ctx;
};
