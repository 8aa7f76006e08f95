#include "edidcopy.h"

#include "controls.h"
#include "ilinkops.h"
#include "messages.h"
#include "skinwindow.h"
#include "switchcommand.h"
#include "uiservices.h"

using namespace protocol;

CEdidCopy::CEdidCopy(CSkinWindow& wnd, ILinkOps& link, std::function<int()> matrixSize)
    : m_wnd(wnd), m_link(link), m_matrixSize(std::move(matrixSize)) {}

bool CEdidCopy::OnSelectChanged(const QString& name) {
    if (!name.contains(QLatin1StringView("edid_out")))
        return false;
    // Selected or unselected alike: the last option touched is the source.
    m_strEdidOutput = QString(name).remove(QLatin1StringView("edid_out"));
    return true;
}

bool CEdidCopy::OnClick(const QString& name) {
    if (name.contains(QLatin1StringView("copy_edid_all")) || name.contains(QLatin1StringView("edid_in")))
        return true;
    if (!name.contains(QLatin1StringView("copy_edid")))
        return false;
    CopyEdid();
    return true;
}

void CEdidCopy::CopyEdid() {
    CUiServices& services = CUiServices::Instance();
    if (m_strEdidOutput.isEmpty()) {
        services.MessageBox(&m_wnd, msg::kChooseOutput, QString());
        return;
    }
    const int size = m_matrixSize ? m_matrixSize() : 0;
    for (int i = 1; i <= size; ++i) {
        QWidget* input = m_wnd.FindControl(QStringLiteral("edid_in%1").arg(i));
        if (!input)
            continue;
        if (ui::IsSelected(input)) {
            m_link.SendCommand(FormatCommand("EDIDM%sB%d.", {m_strEdidOutput}, {i}));
            services.Pause(kPauseMs);
        }
        ui::SetSelected(input, false);
    }
}
