#include "cpermitset.h"

#include <algorithm>

#include "channelfigures.h"
#include "channelpager.h"
#include "channelpaging.h"
#include "cinifile.h"
#include "controls.h"
#include "framestyle.h"
#include "permitmessages.h"
#include "permitpaging.h"
#include "permitvalue.h"
#include "uiservices.h"

// The pager and page member of one side of the window.
struct CPermitSet::Side {
    const paging::PagerNames& names;
    int CPermitSet::*page;
    const char* option; // the options' names: this and the channel
    const char* suffix; // of the side's whole-side and page buttons
};

const CPermitSet::Side CPermitSet::kSides[2] = {
    {paging::kInputPager, &CPermitSet::m_nInPage, "input", "in"},
    {paging::kOutputPager, &CPermitSet::m_nOutPage, "output", "out"}};

namespace {
// The buttons that set many options at once: name stem, whole side, withheld.
struct Bulk {
    const char* stem;
    bool wholeSide;
    bool withhold;
};
constexpr Bulk kBulk[] = {
    {"allow_all_", true, false},
    {"withhold_all_", true, true},
    {"allow_page_", false, false},
    {"withhold_page_", false, true},
};
} // namespace

CPermitSet::CPermitSet(QString userName, int matrixSize, QWidget* owner)
    : CSkinWindow(owner), m_strUserName(std::move(userName)), m_nMatrixSize(matrixSize) {
    SetFrameStyle(frame::PermitWindowStyle());
}

bool CPermitSet::CreateWindow() {
    return Create(permitpaging::LayoutForSize(m_nMatrixSize));
}

void CPermitSet::Notify(const QString& type, QWidget* sender) {
    if (type == QLatin1String("windowinit")) {
        for (const Side& side : kSides) {
            channelpager::LimitField(*this, side.names);
            channelpager::Show(*this, side.names, this->*side.page, m_nMatrixSize);
        }
        ui::ShowChannelFigures(FindControl(figures::kChannelsLabel), FindControl(figures::kInputPagesLabel),
                               FindControl(figures::kOutputPagesLabel), figures::kPermitWord, m_nMatrixSize,
                               paging::LastPageIndex(m_nMatrixSize) + 1);
        // Several of these windows may be open: each says whose channels it edits.
        setWindowTitle(permitmsg::kPermitTitle.arg(m_strUserName));
        if (QWidget* caption = FindControl(figures::kChannelsLabel))
            ui::SetText(caption, ui::GetText(caption) + permitmsg::kPermitUser.arg(m_strUserName));
        Load();
        return;
    }
    if (type != QLatin1String("click") || !sender)
        return;
    const QString name = sender->objectName();
    for (const Side& side : kSides)
        if (channelpager::Turn(*this, side.names, name, m_nMatrixSize, this->*side.page))
            return;
    for (const Side& side : kSides)
        for (const Bulk& bulk : kBulk)
            if (name == QLatin1String(bulk.stem) + QLatin1String(side.suffix)) {
                SetMany(side, bulk.wholeSide, bulk.withhold);
                return;
            }
    if (name == QLatin1String("close_keybord")) {
        ShowWindow(false);
    } else if (name == QLatin1String("cancel_switch")) {
        ClearOptions();
        Load();
    } else if (name == QLatin1String("sure_switch")) {
        Save();
    }
}

// Selects (withholds) or clears the options of the side's page shown, or of
// the whole side; the files change only on "sure_switch", as for single clicks.
void CPermitSet::SetMany(const Side& side, bool wholeSide, bool withhold) {
    int first = 1;
    int last = m_nMatrixSize;
    if (!wholeSide) {
        first = this->*side.page * paging::kChannelsPerPage + 1;
        last = std::min(last, first + paging::kChannelsPerPage - 1);
    }
    for (int k = first; k <= last; ++k)
        ui::SetSelected(FindControl(QString::fromLatin1(side.option) + QString::number(k)), withhold);
}

void CPermitSet::ShowMessage(const QString& text, const QString& caption) {
    CUiServices::Instance().MessageBox(this, text, caption);
}

void CPermitSet::ClearOptions() {
    const int options = paging::ChannelCount(m_nMatrixSize);
    for (int k = 1; k <= options; ++k) {
        ui::SetSelected(FindControl(QStringLiteral("input%1").arg(k)), false);
        ui::SetSelected(FindControl(QStringLiteral("output%1").arg(k)), false);
    }
}

void CPermitSet::Load() {
    m_strInPermit = CIniFile(permit::kInFile).ReadString(permit::kSection, m_strUserName);
    m_strOutPermit = CIniFile(permit::kOutFile).ReadString(permit::kSection, m_strUserName);
    const int options = paging::ChannelCount(m_nMatrixSize);
    for (int k = 1; k <= options; ++k) {
        for (const auto& [format, value] :
             {std::pair{"input%1", &m_strInPermit}, std::pair{"output%1", &m_strOutPermit}}) {
            QWidget* option = FindControl(QString::fromLatin1(format).arg(k));
            if (k > m_nMatrixSize) {
                // Channels the matrix does not have stay off for the window's life.
                ui::SetSelected(option, false);
                ui::SetEnabled(option, false);
            } else {
                ui::SetSelected(option, !permit::Allows(*value, k));
            }
        }
    }
}

void CPermitSet::Save() {
    // Characters past the matrix size belong to larger matrices and are kept.
    const int channels = std::min(paging::ChannelCount(m_nMatrixSize), m_nMatrixSize);
    for (int k = 1; k <= channels; ++k) {
        permit::Set(m_strInPermit, k, !ui::IsSelected(FindControl(QStringLiteral("input%1").arg(k))));
        permit::Set(m_strOutPermit, k, !ui::IsSelected(FindControl(QStringLiteral("output%1").arg(k))));
    }
    // An empty value is still an entry; a null one would delete it.
    auto stored = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    const bool saved =
        CIniFile(permit::kInFile).WriteString(permit::kSection, m_strUserName, stored(m_strInPermit)) &&
        CIniFile(permit::kOutFile).WriteString(permit::kSection, m_strUserName, stored(m_strOutPermit));
    emit permissionsSaved(saved);
    if (!saved) {
        ShowMessage(commontexts::kSaveFailed);
        return;
    }
    ShowMessage(commontexts::kSaved, commontexts::kHint);
}

