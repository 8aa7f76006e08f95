#include "ckeycontrol.h"

#include <QLoggingCategory>

#include <utility>
#include <vector>

#include "accountname.h"
#include "channelfigures.h"
#include "channelpager.h"
#include "channelpaging.h"
#include "cinibatch.h"
#include "cinifile.h"
#include "controls.h"
#include "framestyle.h"
#include "ilinkops.h"
#include "keymessages.h"
#include "keypadcommands.h"
#include "labelfile.h"
#include "linkmessages.h"
#include "linkstateview.h"
#include "pacedsender.h"
#include "permitvalue.h"
#include "uiservices.h"

Q_LOGGING_CATEGORY(lcKeypad, "xbar.keypad", QtInfoMsg)

namespace {

const QString kInput = QStringLiteral("input");
const QString kOutput = QStringLiteral("output");
// Labels keep what a settings read has always kept.
constexpr int kMaxReadChars = 259;

// Each side's pager and the page it shows.
constexpr std::pair<const paging::PagerNames*, int CKeyControl::*> kPagers[] = {
    {&paging::kInputPager, &CKeyControl::m_nInPage}, {&paging::kOutputPager, &CKeyControl::m_nOutPage}};

QString ButtonName(const QString& side, int k) {
    return side + QString::number(k);
}

} // namespace

CKeyControl::CKeyControl(QWidget* owner) : CSkinWindow(owner) {
    SetFrameStyle(frame::KeyboardWindowStyle());
    // Most channel pages are not shown at first: the window is on screen with
    // one page a side, and the others follow.
    SetBuildPagesOnDemand(true);
    connect(this, &CSkinWindow::pageBuilt, this, &CKeyControl::PreparePage);
    m_pSender = std::make_unique<CPacedSender>(
        this,
        [this](const QString& text) {
            if (m_pMainWnd)
                m_pMainWnd->SendCommand(text);
        },
        [this] { return !m_pMainWnd || m_pMainWnd->IsAllWritten(); });
}

CKeyControl::~CKeyControl() = default;

QString CKeyControl::LayoutForSize(int matrixSize) {
    return paging::ChannelLayout("keyboard_control", matrixSize);
}

bool CKeyControl::CreateWindow() {
    return Create(LayoutForSize(m_nMatrixSize));
}

int CKeyControl::ButtonCount() const {
    return paging::ChannelCount(m_nMatrixSize);
}

bool CKeyControl::IsSending() const {
    return !m_pSender->IsIdle();
}

bool CKeyControl::IsAdmin() const {
    return accountname::IsAdministrator(m_strUserName);
}

void CKeyControl::ShowBox(const QString& text, const QString& caption) {
    CUiServices::Instance().MessageBox(this, text, caption);
}

void CKeyControl::Notify(const QString& type, QWidget* sender) {
    if (type == QLatin1String("windowinit")) {
        Initialise();
        return;
    }
    if (type != QLatin1String("click") || !sender)
        return;
    const QString name = sender->objectName();
    if (TurnPage(name))
        return;
    if (name == QLatin1String("close_keybord"))
        Close();
    else if (name.contains(kInput))
        OnInputClick(sender);
    else if (name.contains(kOutput))
        OnOutputClick(sender);
    else if (name.contains(QLatin1String("save_label_name")))
        SaveLabel();
    else if (name == QLatin1String("sure_switch"))
        Switch();
    else if (name == QLatin1String("cancel_switch"))
        Reset();
}

void CKeyControl::Initialise() {
    ui::ShowChannelFigures(FindControl(figures::kChannelsLabel), FindControl(figures::kInputPagesLabel),
                           FindControl(figures::kOutputPagesLabel), figures::kKeypadWord, m_nMatrixSize,
                           paging::LastPageIndex(m_nMatrixSize) + 1);
    const int count = ButtonCount();
    // One read of the label file for all channels instead of one per key.
    const CIniBatch labels{QString(keypad::kLabelFile)};
    for (int k = 1; k <= count; ++k)
        for (const QString& side : {kInput, kOutput}) {
            const QString name = ButtonName(side, k);
            const QString label =
                labels.ReadString(keypad::kLabelSection, keypad::LabelKey(name)).left(kMaxReadChars);
            if (QWidget* button = FindBuiltControl(name))
                ui::SetText(button, label);
            else
                m_labels.insert(name, label);
        }
    m_bLabelsRead = true;
    for (const auto& [names, page] : kPagers) {
        channelpager::LimitField(*this, *names);
        channelpager::Show(*this, *names, this->*page, m_nMatrixSize);
    }
    QWidget* value = FindControl(QStringLiteral("label_value"));
    ui::SetLimitText(value, keypad::kLabelMaxChars);
    if (!IsAdmin()) {
        ui::SetEnabled(value, false);
        ui::SetEnabled(FindControl(QStringLiteral("save_label_name")), false);
    }
    Reset();
}

void CKeyControl::Reset() {
    m_nSelectMode = SelectMode::ModeFresh;
    const permit::Reading in = permit::ReadValue(permit::kInFile, m_strUserName);
    const permit::Reading out = permit::ReadValue(permit::kOutFile, m_strUserName);
    m_strInPermit = in.strValue;
    m_strOutPermit = out.strValue;
    // Fail closed: a damaged file must not grant an ordinary user every channel.
    const bool unreadable = !IsAdmin() && (!in.bReadable || !out.bReadable);
    if (unreadable) {
        m_strInPermit = permit::NewAccountValue();
        m_strOutPermit = permit::NewAccountValue();
    }
    const int count = ButtonCount();
    for (int k = 1; k <= count; ++k)
        for (const QString& side : {kInput, kOutput}) {
            const QString name = ButtonName(side, k);
            // Never re-enabled here: a channel once disabled stays so for the
            // life of the window.
            const bool withheld =
                k > m_nMatrixSize || !permit::Allows(side == kInput ? m_strInPermit : m_strOutPermit, k);
            if (withheld)
                m_withheld.insert(name);
            // A page not built yet gets all this as it is built.
            QWidget* button = FindBuiltControl(name);
            if (!button)
                continue;
            ui::SetSelected(button, false);
            if (!m_bTextColoured)
                ui::SetTextColor(button, 0xFFFFFF);
            if (withheld)
                ui::SetEnabled(button, false);
        }
    // Nothing else colours the channel buttons, so they stay white; setting it
    // again would restyle 288 buttons at every switch.
    m_bTextColoured = true;
    // Said once per window, not at every reset after a switch.
    if (unreadable && !m_bPermitFaultShown) {
        m_bPermitFaultShown = true;
        const QString file = in.bReadable ? QString(permit::kOutFile) : QString(permit::kInFile);
        qCWarning(lcKeypad, "%s cannot be read as a permission file: every channel withheld from %s",
                  qPrintable(file), qPrintable(m_strUserName));
        ShowBox(keypad::msg::kPermitUnreadable, linkmsg::kCaptionHint);
    }
}

void CKeyControl::PreparePage(QWidget* page) {
    if (!m_bLabelsRead)
        return; // the window's initialisation comes to it
    const int count = ButtonCount();
    for (int k = 1; k <= count; ++k)
        for (const QString& side : {kInput, kOutput}) {
            const QString name = ButtonName(side, k);
            QWidget* button = FindBuiltControl(name);
            if (!button || !page->isAncestorOf(button))
                continue;
            ui::SetText(button, m_labels.take(name));
            ui::SetTextColor(button, 0xFFFFFF);
            if (m_withheld.contains(name))
                ui::SetEnabled(button, false);
        }
}

bool CKeyControl::TurnPage(const QString& name) {
    for (const auto& [names, page] : kPagers)
        if (channelpager::Turn(*this, *names, name, m_nMatrixSize, this->*page))
            return true;
    return false;
}

void CKeyControl::OnInputClick(QWidget* sender) {
    ui::SetText(FindControl(QStringLiteral("label_value")), ui::GetText(sender));
    if (m_nSelectMode == SelectMode::ModeFresh)
        m_nSelectMode = SelectMode::ModeInputFirst;
    m_pLabelTarget = sender;
    // The click arrives before the option selects itself; it ends up selected.
    if (ui::IsSelected(sender)) {
        ui::SetSelected(sender, false);
        ui::Invalidate(sender);
    }
}

void CKeyControl::OnOutputClick(QWidget* sender) {
    if (m_nSelectMode == SelectMode::ModeOutputFirst)
        Reset();
    ui::SetText(FindControl(QStringLiteral("label_value")), ui::GetText(sender));
    if (m_nSelectMode == SelectMode::ModeFresh)
        m_nSelectMode = SelectMode::ModeOutputFirst;
    m_pLabelTarget = sender;
}

void CKeyControl::SaveLabel() {
    if (!m_pLabelTarget) {
        ShowBox(keypad::msg::kNoChannel, keypad::msg::kCaptionLabel);
        return;
    }
    const QString label = ui::GetText(FindControl(QStringLiteral("label_value")));
    if (label.isEmpty()) {
        ShowBox(keypad::msg::kEmptyLabel, keypad::msg::kCaptionLabel);
        return;
    }
    if (!keypad::IsStorableLabel(label)) {
        ShowBox(keypad::msg::kBadLabel, keypad::msg::kCaptionLabel);
        return;
    }
    const QString key = keypad::LabelKey(m_pLabelTarget->objectName());
    if (key.isEmpty())
        return;
    // The button shows only what the file holds.
    if (!CIniFile(keypad::kLabelFile).WriteString(keypad::kLabelSection, key, label)) {
        ShowBox(keypad::msg::kLabelNotSaved, keypad::msg::kCaptionLabel);
        return;
    }
    ui::SetText(m_pLabelTarget, label);
}

void CKeyControl::Switch() {
    const SelectMode mode = m_nSelectMode;
    m_nSelectMode = SelectMode::ModeFresh;
    const int count = ButtonCount();
    int input = 0;
    std::vector<int> outputs;
    for (int k = 1; k <= count; ++k) {
        // A selected button that is disabled (past the matrix size, or withheld)
        // does not count, whoever selected it.
        const QWidget* in = FindControl(ButtonName(kInput, k));
        if (ui::IsEnabled(in) && ui::IsSelected(in))
            input = k;
        const QWidget* out = FindControl(ButtonName(kOutput, k));
        if (ui::IsEnabled(out) && ui::IsSelected(out))
            outputs.push_back(k);
    }
    if (input == 0) {
        ShowBox(keypad::msg::kNoInput, linkmsg::kCaptionHint);
        return;
    }
    if (!outputs.empty() && !(m_pMainWnd && m_pMainWnd->IsLinkOpen())) {
        // Nothing would reach the matrix: say so, and keep the choice as it
        // was so that the operator can try again once the link is back.
        m_nSelectMode = mode;
        ShowBox(linkmsg::kNetSendFailed, linkmsg::kCaptionHint);
        return;
    }
    m_pSender->Send(keypad::BuildSwitchCommands(input, outputs));
    Reset();
}

void CKeyControl::ShowLinkState(const LinkState& state, int malformedLines, const QDateTime& lastAnswer) {
    ApplyLinkState(FindControl(QStringLiteral("link_lamp")), FindControl(QStringLiteral("link_state")), state,
                   malformedLines, lastAnswer);
}

bool CKeyControl::HasChoice() const {
    const int count = ButtonCount();
    for (int k = 1; k <= count; ++k)
        if (ui::IsSelected(FindControl(ButtonName(kInput, k))) || ui::IsSelected(FindControl(ButtonName(kOutput, k))))
            return true;
    return false;
}

void CKeyControl::OnRouteReported(int input) {
    QWidget* option = FindControl(ButtonName(kInput, input));
    // A withheld or missing input is not the operator's to route from.
    if (!option || !ui::IsEnabled(option) || HasChoice())
        return;
    ui::SetSelected(option, true);
}

void CKeyControl::Close() {
    ShowWindow(false);
    if (IsAdmin())
        return;
    if (onClosedForGood)
        onClosedForGood();
    CUiServices::Instance().PostQuit(0);
}
