#include "ckeycontrol.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>

#include <algorithm>
#include <utility>
#include <vector>

#include "accountname.h"
#include "channelfigures.h"
#include "channellabels.h"
#include "channelpager.h"
#include "channelpaging.h"
#include "consolesession.h"
#include "controls.h"
#include "framestyle.h"
#include "keymessages.h"
#include "labelfile.h"
#include "linkmessages.h"
#include "linkstateview.h"
#include "permitvalue.h"
#include "protectedoutputs.h"
#include "switchcommand.h"
#include "uiservices.h"

Q_LOGGING_CATEGORY(lcKeypad, "xbar.keypad", QtInfoMsg)
// Every key the window takes and every TAKE it hands to the session, with the
// time, for telling a key the console lost from one that never arrived
// (QT_LOGGING_RULES="xbar.keys.debug=true"); off by default.
Q_LOGGING_CATEGORY(lcKeys, "xbar.keys", QtWarningMsg)

namespace {

const QString kInput = QStringLiteral("input");
const QString kOutput = QStringLiteral("output");
// Labels keep what a settings read has always kept.
constexpr int kMaxReadChars = 259;

QString ButtonName(const QString& side, int k) {
    return side + QString::number(k);
}

QString LabelOf(const CChannelLabels& labels, const QString& side, int k) {
    return labels.Of(side == kInput ? labels::Side::Input : labels::Side::Output, k).left(kMaxReadChars);
}

} // namespace

const std::pair<const paging::PagerNames*, int CKeyControl::*> CKeyControl::kPagers[2] = {
    {&paging::kInputPager, &CKeyControl::m_nInPage}, {&paging::kOutputPager, &CKeyControl::m_nOutPage}};

CKeyControl::CKeyControl(CConsoleSession& session, QWidget* owner)
    : CSkinWindow(owner), m_session(session), m_pLabels(session.Labels()),
      m_nMatrixSize(session.MatrixSize()) {
    SetFrameStyle(frame::KeyboardWindowStyle());
    // Most channel pages are not shown at first: the window is on screen with
    // one page a side, and the others follow.
    SetBuildPagesOnDemand(true);
    connect(this, &CSkinWindow::pageBuilt, this, &CKeyControl::PreparePage);
    // Application-wide, so that a key reaches the keypad whichever button
    // holds the focus; only this window's keys are taken.
    qApp->installEventFilter(this);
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

bool CKeyControl::IsAdmin() const {
    return m_session.IsAdmin();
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
    if (!m_bKeyClick) {
        // The mouse took over: typing starts afresh on the side it chose.
        ClearTyped();
        if (name.startsWith(kInput) || name.startsWith(kOutput))
            m_bKeyOutputSide = name.startsWith(kOutput);
        else if (name == QLatin1String("sure_switch") || name == QLatin1String("cancel_switch"))
            m_bKeyOutputSide = false;
    }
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
    connect(m_pLabels, &CChannelLabels::changed, this, &CKeyControl::ShowLabels);
    ShowLabels();
    m_bLabelsRead = true;
    for (const auto& [names, page] : kPagers) {
        channelpager::LimitField(*this, *names);
        channelpager::Show(*this, *names, this->*page, m_nMatrixSize);
    }
    for (int out : m_session.Protected().Outputs())
        MarkProtected(out, true);
    connect(&m_session.Protected(), &CProtectedOutputs::changed, this, &CKeyControl::MarkProtected);
    for (const auto& [name, tip] : {std::pair{"sure_switch", keypad::msg::kTakeTip},
                                    {"cancel_switch", keypad::msg::kClearTip},
                                    {"last_input_page", keypad::msg::kPreviousPageTip},
                                    {"next_input_page", keypad::msg::kNextPageTip},
                                    {"last_output_page", keypad::msg::kPreviousPageTip},
                                    {"next_output_page", keypad::msg::kNextPageTip}})
        if (QWidget* button = FindControl(QString::fromLatin1(name)))
            button->setToolTip(tip);
    QWidget* value = FindControl(QStringLiteral("label_value"));
    // The field's own limit counts UTF-16 units: it leaves room for nine
    // characters outside the basic plane, and the pattern (which counts
    // characters) stops the typing at nine. The save checks again.
    ui::SetLimitText(value, 2 * keypad::kLabelMaxChars);
    if (auto* edit = qobject_cast<QLineEdit*>(value))
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^.{0,%1}$").arg(keypad::kLabelMaxChars),
                               QRegularExpression::DotMatchesEverythingOption),
            edit));
    if (!IsAdmin()) {
        ui::SetEnabled(value, false);
        ui::SetEnabled(FindControl(QStringLiteral("save_label_name")), false);
    }
    // The page numbers and the label are typed only where the operator
    // clicked: the keys of a window just opened pick channels, starting with
    // an input.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->setFocusPolicy(Qt::ClickFocus);
    Reset();
    FocusFirstInput();
}

// Among the keys built so far (the other pages wait until shown): with none
// usable, the window itself takes the keys, which still pick channels.
void CKeyControl::FocusFirstInput() {
    ClearTyped();
    m_bKeyOutputSide = false;
    for (int k = 1; k <= ButtonCount(); ++k) {
        QWidget* button = FindBuiltControl(ButtonName(kInput, k));
        if (button && button->isEnabled() && button->isVisible()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

void CKeyControl::ShowLabels() {
    const int count = ButtonCount();
    for (int k = 1; k <= count; ++k)
        for (const QString& side : {kInput, kOutput})
            if (QWidget* button = FindBuiltControl(ButtonName(side, k))) {
                // Only what changed: one saved label does not restyle 288 keys.
                const QString label = LabelOf(*m_pLabels, side, k);
                if (ui::GetText(button) != label)
                    ui::SetText(button, label);
            }
}

void CKeyControl::Reset() {
    m_nSelectMode = SelectMode::ModeFresh;
    const CConsoleSession::Permissions permissions = m_session.ReadPermissions();
    m_strInPermit = permissions.inputs;
    m_strOutPermit = permissions.outputs;
    const bool unreadable = !permissions.readable;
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
            if (withheld)
                ui::SetEnabled(button, false);
        }
    // Said once per window, not at every reset after a switch.
    if (unreadable && !m_bPermitFaultShown) {
        m_bPermitFaultShown = true;
        qCWarning(lcKeypad, "%s cannot be read as a permission file: every channel withheld from %s",
                  qPrintable(permissions.unreadableFile), qPrintable(m_session.UserName()));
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
            ui::SetText(button, LabelOf(*m_pLabels, side, k));
            if (m_withheld.contains(name))
                ui::SetEnabled(button, false);
        }
}

void CKeyControl::PrepareControl(QWidget* control) {
    // Channel keys have white text whatever the skin's sheet says, given as
    // each key is made: given after the layout is shown, each of the 288 keys
    // would be styled a second time (a quarter of an ordinary user's sign-in).
    const QString name = control->objectName();
    for (const QString& side : {kInput, kOutput})
        if (name.size() > side.size() && name.startsWith(side)) {
            bool number = false;
            name.mid(side.size()).toInt(&number);
            if (number)
                ui::SetTextColor(control, 0xFFFFFF);
            return;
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
    if (labels::Length(label) > keypad::kLabelMaxChars) {
        ShowBox(keypad::msg::kLabelTooLong.arg(keypad::kLabelMaxChars), keypad::msg::kCaptionLabel);
        return;
    }
    const QString name = m_pLabelTarget->objectName();
    bool number = false;
    const labels::Side side = name.startsWith(kInput) ? labels::Side::Input : labels::Side::Output;
    const int channel = name.mid(side == labels::Side::Input ? kInput.size() : kOutput.size()).toInt(&number);
    if (!number || !(name.startsWith(kInput) || name.startsWith(kOutput)))
        return;
    // The key shows only what the file holds: the store writes first, then
    // every view, this key included, shows the new label.
    if (!m_pLabels->Save(side, channel, label))
        ShowBox(keypad::msg::kLabelNotSaved, keypad::msg::kCaptionLabel);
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
    const TakeResult result = m_session.Take(input, outputs, m_session.UserName());
    qCDebug(lcKeys, "%lld TAKE %d -> %zu outputs: %s",
            static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), input, outputs.size(),
            result.Sent() ? "sent" : qPrintable(result.reason));
    switch (result.refusal) {
    case TakeResult::Refusal::None:
    case TakeResult::Refusal::NoOutput: // an input alone switches nothing
        Reset();
        return;
    case TakeResult::Refusal::NoInput:
        ShowBox(result.reason, linkmsg::kCaptionHint);
        return;
    case TakeResult::Refusal::OutputsProtected:
    case TakeResult::Refusal::OutputsWithheld:
        // Nothing is sent; the refused outputs leave the choice and the rest
        // stays chosen, so that a second TAKE switches what may be switched.
        for (int out : result.channels)
            ui::SetSelected(FindControl(ButtonName(kOutput, out)), false);
        break;
    default:
        // The choice stays as it was, so that the operator can try again
        // (once the link is back, say).
        break;
    }
    m_nSelectMode = mode;
    ShowBox(result.reason, linkmsg::kCaptionHint);
}

void CKeyControl::ShowLinkState(const LinkState& state, int malformedLines, const QDateTime& lastAnswer) {
    ApplyLinkState(FindControl(QStringLiteral("link_lamp")), FindControl(QStringLiteral("link_state")), state,
                   malformedLines, lastAnswer);
}

const std::vector<QPointer<QAbstractButton>>& CKeyControl::ChoiceKeys() const {
    const size_t count = size_t(ButtonCount());
    const bool complete = m_vecChoiceKeys.size() == 2 * count &&
                          std::all_of(m_vecChoiceKeys.begin(), m_vecChoiceKeys.end(),
                                      [](const QPointer<QAbstractButton>& key) { return !key.isNull(); });
    if (!complete) {
        m_vecChoiceKeys.clear();
        for (const QString& side : {kInput, kOutput})
            for (int k = 1; k <= int(count); ++k)
                m_vecChoiceKeys.emplace_back(
                    qobject_cast<QAbstractButton*>(FindControl(ButtonName(side, k))));
    }
    return m_vecChoiceKeys;
}

bool CKeyControl::HasChoice() const {
    const auto& keys = ChoiceKeys();
    return std::any_of(keys.begin(), keys.end(), [](const QPointer<QAbstractButton>& key) {
        return key && key->isCheckable() && key->isChecked();
    });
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
    emit closedForGood();
    CUiServices::Instance().PostQuit(0);
}

// ---- protection marks ---------------------------------------------------------

// A protected output keeps its label; the mark is a frame of its own (the
// tally adds a sign and the tooltip).
void CKeyControl::MarkProtected(int output, bool isProtected) {
    QWidget* button = FindControl(ButtonName(kOutput, output));
    if (!button)
        return;
    button->setProperty("protected", isProtected);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

// ---- keyboard -----------------------------------------------------------------

bool CKeyControl::eventFilter(QObject* watched, QEvent* event) {
    // For an ordinary user the window manager's close is the close button's:
    // the program ends. (Seen here, ahead of the frame, which ignores the
    // system's commands on this window; the administrator's stays as it is.)
    if (event->type() == QEvent::Close && watched == this && event->spontaneous() && !IsAdmin()) {
        event->ignore();
        Close();
        return true;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this || !isVisible())
        return false;
    // Typing a label or a page number stays typing.
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget) ||
        qobject_cast<QPlainTextEdit*>(widget))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    qCDebug(lcKeys, "%lld key %d%s", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), key->key(),
            key->isAutoRepeat() ? " (repeat)" : "");
    return OnKey(key->key(), key->modifiers());
}

bool CKeyControl::OnKey(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        TypeDigit(key - Qt::Key_0);
        return true;
    }
    const paging::PagerNames& pager = m_bKeyOutputSide ? paging::kOutputPager : paging::kInputPager;
    switch (key) {
    case Qt::Key_Backspace:
        if (!m_strTyped.isEmpty()) {
            m_strTyped.chop(1);
            PickTyped();
        }
        return true;
    case Qt::Key_Space:
    case Qt::Key_Comma:
        // The typed output stays picked; the next digits pick another.
        m_strTyped.clear();
        m_nTypedPick = 0;
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Right:
        ChangeSide(true);
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
        ChangeSide(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        ClearTyped();
        Press(QString::fromLatin1(key == Qt::Key_Escape ? "cancel_switch" : "sure_switch"));
        // The next choice begins with its input.
        ChangeSide(false);
        return true;
    case Qt::Key_PageUp:
        Press(QString::fromLatin1(pager.previous));
        return true;
    case Qt::Key_PageDown:
        Press(QString::fromLatin1(pager.next));
        return true;
    default:
        return false;
    }
}

void CKeyControl::TypeDigit(int digit) {
    m_strTyped = protocol::AppendDigit(m_strTyped, digit);
    PickTyped();
}

// The typed number picks its channel at once; the channel the number picked
// before (a shorter number, or one since corrected) is let go.
void CKeyControl::PickTyped() {
    const QString& side = m_bKeyOutputSide ? kOutput : kInput;
    if (m_nTypedPick) {
        ui::SetSelected(FindControl(ButtonName(side, m_nTypedPick)), false);
        m_nTypedPick = 0;
    }
    const int channel = m_strTyped.toInt();
    auto* button = FindControlAs<QAbstractButton>(ButtonName(side, channel));
    if (channel < 1 || !button || !button->isEnabled())
        return;
    // The channel's page comes into view.
    const int page = std::min((channel - 1) / paging::kChannelsPerPage, paging::LastPageIndex(m_nMatrixSize));
    const auto& [names, shown] = kPagers[m_bKeyOutputSide ? 1 : 0];
    if (this->*shown != page) {
        this->*shown = page;
        channelpager::Show(*this, *names, page, m_nMatrixSize);
    }
    // An input click always ends selected (and begins the choice like the
    // mouse's would); an output click toggles, so a chosen one is left be.
    if (!m_bKeyOutputSide || !button->isChecked())
        Press(button->objectName());
    if (button->isChecked())
        m_nTypedPick = channel;
    button->setFocus(Qt::OtherFocusReason);
}

void CKeyControl::ClearTyped() {
    m_strTyped.clear();
    m_nTypedPick = 0;
}

void CKeyControl::ChangeSide(bool output) {
    ClearTyped();
    m_bKeyOutputSide = output;
    // The focus moves to the side: its chosen channel, else its first usable one.
    const QString& side = output ? kOutput : kInput;
    QWidget* first = nullptr;
    for (int k = 1; k <= ButtonCount(); ++k) {
        QWidget* button = FindControl(ButtonName(side, k));
        if (!button || !button->isEnabled() || !button->isVisible())
            continue;
        if (ui::IsSelected(button)) {
            button->setFocus(Qt::TabFocusReason);
            return;
        }
        if (!first)
            first = button;
    }
    if (first)
        first->setFocus(Qt::TabFocusReason);
}

// A key stands for a click on its button, through the window's own handling.
void CKeyControl::Press(const QString& name) {
    auto* button = FindControlAs<QAbstractButton>(name);
    if (!button || !button->isEnabled())
        return;
    m_bKeyClick = true;
    button->click();
    m_bKeyClick = false;
}
