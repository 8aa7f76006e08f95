/*
 * Turns clicks on a keypad, and key presses in its two text fields, into switching commands for
 * the matrix. Digits collect in the input and output fields; a function key makes OnClick store
 * its table position in m_nSwitchFunction, which BuildAndSend reads together with both fields
 * before they are emptied. Locking and unlocking are settled here without a link, while the rest
 * passes the link check, the range check, the protected outputs and, where one applies, a question
 * to the operator. AttachKeyboard must run once the fields exist, since eventFilter acts only on
 * the two it found; digits, Return and Escape then become clicks on the matching buttons.
 */
#include "switchpanel.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

#include "cinifile.h"
#include "controls.h"
#include "consolesession.h"
#include "takemessages.h"
#include "leadingint.h"
#include "linkmessages.h"
#include "messages.h"
#include "protectedoutputs.h"
#include "settingsfiles.h"
#include "skinwindow.h"
#include "switchcommand.h"
#include "uiservices.h"

using namespace protocol;

namespace {
const QString kInField = QStringLiteral("choose_in_txt");
const QString kOutField = QStringLiteral("choose_out_txt");
// These numbers are positions in kSwitchFunctions, because OnClick stores the position it found
// there and BuildAndSend compares it with them. Reordering that table means changing them too;
// position 0, the plain route, is written as a literal below.
constexpr int kAllFunction = 1;
constexpr int kOneToOneFunction = 2;
constexpr int kSaveFunction = 5;
constexpr int kRecallFunction = 6;
constexpr int kClearFunction = 7;
constexpr int kLockFunction = 8;
constexpr int kUnlockFunction = 9;

// The index is not checked, so the caller must pass a position that exists in kSwitchFunctions.
QString KeyName(int function) {
    const auto& key = kSwitchFunctions[size_t(function)].key;
    return QString::fromLatin1(key.data(), qsizetype(key.size()));
}

// Absent or anything but an explicit "off" keeps the questions: an operator
// who never heard of the key is asked.
bool ConfirmGlobal() {
    // The file is read anew on each call, so a changed setting applies to the next question.
    // Trimming and lower-casing make " OFF " count as "off".
    const QString value = CIniFile(settingsfiles::kAppData)
                              .ReadString(settingsfiles::kSettingSection, settingsfiles::kConfirmGlobalKey)
                              .trimmed()
                              .toLower();
    return !(value == QLatin1String("0") || value == QLatin1String("false") || value == QLatin1String("off") ||
             value == QLatin1String("no"));
}

// A number as the session would write it again: what the matrix gets is
// then exactly what was typed.
bool IsPlainNumber(const QString& field) {
    // "12" passes, since 12 is written back as "12". "012" and "+12" parse to the same number but
    // differ from it as text, and an empty field fails in toInt already.
    bool ok = false;
    const int n = field.toInt(&ok);
    return ok && n >= 1 && QString::number(n) == field;
}

// Outputs count from 1, so a size of 4 gives 1, 2, 3, 4, and a size of 0 gives an empty list.
std::vector<int> AllOutputs(int size) {
    std::vector<int> all;
    for (int o = 1; o <= size; ++o)
        all.push_back(o);
    return all;
}

// Tooltips that name each key's keyboard shortcut.
struct KeyTip {
    // The tip is held by reference, so the text it names must outlive the table.
    int function;
    const UiText& tip;
};
constexpr KeyTip kKeyTips[] = {
    {0, take::msg::kTakeTip},
    {3, msg::kClearFieldsTip},
    {kClearFunction, msg::kClearSceneTip},
};
} // namespace

CSwitchPanel::CSwitchPanel(CSkinWindow& wnd, CConsoleSession& session) : m_wnd(wnd), m_session(session) {}

CSwitchPanel::~CSwitchPanel() = default;

// Accepts the names OnClick looks up, from the same three tables. A key added to only one of the
// two methods would be claimed and then ignored, or never get here through Handle.
bool CSwitchPanel::Claims(const QString& type, const QString& name) const {
    if (type != QLatin1StringView("click"))
        return false;
    if (KeyIndex(kInputDigitKeys, name) >= 0 || KeyIndex(kOutputDigitKeys, name) >= 0)
        return true;
    for (const auto& f : kSwitchFunctions)
        if (name == QLatin1StringView(f.key.data(), f.key.size()))
            return true;
    return false;
}

void CSwitchPanel::Handle(const QString&, const QString& name, QWidget*) {
    OnClick(name);
}

bool CSwitchPanel::OnClick(const QString& name) {
    for (const auto& [table, field] :
         {std::pair{&kInputDigitKeys, &kInField}, {&kOutputDigitKeys, &kOutField}}) {
        // Both digit tables are tried before the function keys; the table that knows the name also
        // decides which field grows.
        if (const int pos = KeyIndex(*table, name); pos >= 0) {
            QWidget* edit = m_wnd.FindControl(*field);
            ui::SetText(edit, AppendDigit(ui::GetText(edit), DigitAt(pos)));
            // The keyboard goes on where the mouse left off.
            if (edit && edit->focusPolicy() != Qt::NoFocus)
                edit->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    for (int f = 0; f < kKeyCount; ++f) {
        if (name != QLatin1StringView(kSwitchFunctions[f].key.data(), kSwitchFunctions[f].key.size()))
            continue;
        // Must be set before BuildAndSend, which takes the function from this member and not from
        // a parameter.
        m_nSwitchFunction = f;
        // The delete key sends nothing: it only goes on to the emptying of the fields below.
        if (f != kDeleteFunction)
            BuildAndSend();
        // Emptied only now, because BuildAndSend and its helpers read the fields themselves. This
        // also happens after a refusal or a declined question, so the next entry starts from
        // nothing.
        ui::SetText(m_wnd.FindControl(kInField), QString());
        ui::SetText(m_wnd.FindControl(kOutField), QString());
        if (m_pInField && m_pInField->focusPolicy() != Qt::NoFocus)
            m_pInField->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void CSwitchPanel::BuildAndSend() {
    // Protection is this console's own: it needs no link.
    if (m_nSwitchFunction == kLockFunction || m_nSwitchFunction == kUnlockFunction) {
        ProtectKeyed(m_nSwitchFunction == kLockFunction);
        return;
    }
    if (!m_session.IsLinkOpen()) {
        CUiServices::Instance().MessageBox(&m_wnd, linkmsg::kNetSendFailed, linkmsg::kCaptionHint);
        return;
    }
    const int size = m_session.MatrixSize();
    const QString in = ui::GetText(m_wnd.FindControl(kInField));
    const QString out = ui::GetText(m_wnd.FindControl(kOutField));
    // Ranges are judged here, ahead of any question, so the operator is not asked to confirm a
    // command that would then be turned down.
    const SwitchCommand cmd = BuildSwitchCommand(m_nSwitchFunction, in, out, size);
    switch (cmd.result) {
    case SwitchCommand::Result::Send:
        break;
    case SwitchCommand::Result::SceneTooLarge:
        CUiServices::Instance().MessageBox(&m_wnd, msg::kSceneTooLarge, QString());
        return;
    case SwitchCommand::Result::InputOutOfRange:
    case SwitchCommand::Result::OutputOutOfRange: {
        const QString& text = cmd.result == SwitchCommand::Result::InputOutOfRange ? msg::kInputOutOfRange
                                                                                   : msg::kOutputOutOfRange;
        CUiServices::Instance().MessageBox(&m_wnd, text.arg(cmd.channel).arg(size), QString());
        return;
    }
    case SwitchCommand::Result::NoCommand:
        if (m_nSwitchFunction == kLockFunction || m_nSwitchFunction == kUnlockFunction)
            ProtectKeyed(m_nSwitchFunction == kLockFunction);
        return;
    }

    const int f = m_nSwitchFunction;
    const CProtectedOutputs& held = m_session.Protected();
    // With "3" and "12" the session takes input 3 to output 12. With "03" the test fails and the
    // typed form goes on to SendCommand below.
    if (f == 0 && IsPlainNumber(in) && IsPlainNumber(out)) {
        // A route: the session's TAKE, whose command is the typed one.
        if (const TakeResult result = m_session.Take(in.toInt(), {out.toInt()}, m_session.UserName());
            !result.Sent()) {
            SayRefusal(result);
            return;
        }
        emit switchSent(in.toInt(), out.toInt());
        return;
    }
    if (f == 0) {
        // Typed as it is (empty, 0, leading zeros): the matrix answers it.
        if (const int output = text::ReadLeadingInt(out); held.IsProtected(output)) {
            Say(take::msg::OutputsProtected(QString::number(output), 1));
            return;
        }
    }
    // One protected output is enough to leave the ordinary path: SendAround asks its own question,
    // which also names the outputs left out.
    if ((f == kAllFunction || f == kOneToOneFunction) && size > 0 && !held.Among(AllOutputs(size)).empty()) {
        SendAround(f, size);
        return;
    }
    // The save, recall and clear keys take their scene number from the input field.
    const int scene = text::ReadLeadingInt(in);
    QString question;
    // Without an input the matrix refuses "All" and nothing is re-routed, so
    // there is nothing to ask ("input 0 to all outputs" would only confuse).
    if (f == kAllFunction && text::ReadLeadingInt(in) >= 1)
        question = msg::kConfirmAll.arg(Channel(true, text::ReadLeadingInt(in))).arg(size);
    else if (f == kOneToOneFunction)
        question = msg::kConfirmOneToOne.arg(size);
    else if (f == kSaveFunction && scene >= 1 && m_session.SceneStored(scene))
        question = msg::kConfirmSaveOver.arg(scene);
    // A scene may be stored in the matrix without this console having seen
    // it (another controller, an earlier run): every clear asks, and a recall
    // re-routes whatever the scene holds.
    else if (f == kClearFunction && scene >= 1)
        question =
            (m_session.SceneStored(scene) ? msg::kConfirmClearScene : msg::kConfirmClearUnseenScene)
                .arg(scene);
    else if (f == kRecallFunction && scene >= 1)
        question = msg::kConfirmRecall.arg(scene);
    // An empty question means there is nothing to confirm, as when saving to scene 4 while
    // SceneStored(4) is false.
    if (!question.isEmpty() && !Ask(question))
        return;
    // An input such as "05" is not plain and falls through to SendCommand, like the routes above.
    if (f == kAllFunction && IsPlainNumber(in)) {
        if (const TakeResult result = m_session.TakeAll(in.toInt(), m_session.UserName()); !result.Sent())
            SayRefusal(result);
        return;
    }
    if (f == kOneToOneFunction) {
        if (const TakeResult result = m_session.OneToOne(m_session.UserName()); !result.Sent())
            SayRefusal(result);
        return;
    }
    // Sends the text BuildSwitchCommand made, for whatever the session calls above did not take
    // over.
    m_session.SendCommand(cmd.text, m_session.UserName());
    if (f == 0)
        emit switchSent(text::ReadLeadingInt(in), text::ReadLeadingInt(out));
}

// A protection refusal without channels stands for all outputs and gets its own text. Range
// refusals appear without a caption, like the range messages of BuildAndSend; other reasons go
// through Say.
void CSwitchPanel::SayRefusal(const TakeResult& result) {
    if (result.refusal == TakeResult::Refusal::OutputsProtected && result.channels.empty())
        Say(msg::kEveryOutputProtected);
    else if (result.refusal == TakeResult::Refusal::InputOutOfRange ||
             result.refusal == TakeResult::Refusal::OutputOutOfRange)
        CUiServices::Instance().MessageBox(&m_wnd, result.reason, QString());
    else
        Say(result.reason);
}

// Runs "All" or one-to-one while some outputs are protected. True means the session sent it; false
// means it was refused or declined, and a refusal has already been shown.
bool CSwitchPanel::SendAround(int function, int size) {
    const std::vector<int> all = AllOutputs(size);
    const std::vector<int> spared = m_session.Protected().Among(all);
    // Serves only to see whether anything is left to switch; the session calls below are not
    // handed this list. With 4 outputs and output 2 protected, spared holds 2 and free holds 1, 3
    // and 4.
    const std::vector<int> free = m_session.Protected().Without(all);
    if (free.empty()) {
        Say(msg::kEveryOutputProtected);
        return false;
    }
    const int input = text::ReadLeadingInt(ui::GetText(m_wnd.FindControl(kInField)));
    // One-to-one uses no input, so only "All" is held to this.
    if (function == kAllFunction && input < 1) {
        CUiServices::Instance().MessageBox(&m_wnd, msg::kInputOutOfRange.arg(input).arg(size), QString());
        return false;
    }
    const QString leftOut = (spared.size() == 1 ? msg::kProtectedOneLeftOut : msg::kProtectedLeftOut)
                                .arg(CProtectedOutputs::List(spared));
    // Read once and kept, because it decides two places: the left-out outputs are named either in
    // the question or in a notice after sending. Calling Ask would hide which of the two applied.
    const bool ask = ConfirmGlobal();
    if (ask) {
        const QString question = function == kAllFunction ? msg::kConfirmAll.arg(Channel(true, input)).arg(size)
                                                          : msg::kConfirmOneToOne.arg(size);
        if (!CUiServices::Instance().Confirm(&m_wnd, question + QLatin1Char('\n') + leftOut, linkmsg::kCaptionHint))
            return false;
    }
    const TakeResult result = function == kAllFunction ? m_session.TakeAll(input, m_session.UserName())
                                                       : m_session.OneToOne(m_session.UserName());
    if (!result.Sent()) {
        SayRefusal(result);
        return false;
    }
    // Asked or not, the operator learns that some outputs kept their input.
    if (!ask)
        Say(leftOut);
    return true;
}

// Uses the output field only; whatever stands in the input field is ignored.
void CSwitchPanel::ProtectKeyed(bool protect) {
    const int size = m_session.MatrixSize();
    const int output = text::ReadLeadingInt(ui::GetText(m_wnd.FindControl(kOutField)));
    if (output < 1) {
        Say(msg::kProtectNeedsOutput);
        return;
    }
    // The upper limit applies only when a size is known: output 17 is refused at size 16 but
    // accepted at size 0.
    if (size > 0 && output > size) {
        CUiServices::Instance().MessageBox(&m_wnd, msg::kOutputOutOfRange.arg(output).arg(size), QString());
        return;
    }
    CProtectedOutputs& outputs = m_session.Protected();
    // Success is announced only if the call returns true; otherwise the operator is told it was
    // not saved.
    const bool saved = protect ? outputs.Protect(output, m_session.UserName()) : outputs.Release(output);
    if (!saved) {
        Say(msg::kProtectNotSaved);
        return;
    }
    Say((protect ? msg::kOutputNowProtected : msg::kOutputReleased).arg(output));
}

bool CSwitchPanel::Ask(const QString& question) {
    // With confirmation switched off this yields true without showing a box, so callers may treat
    // true as leave to go on.
    return !ConfirmGlobal() || CUiServices::Instance().Confirm(&m_wnd, question, linkmsg::kCaptionHint);
}

// Channel 3 labelled "Camera" reads "3 Camera"; without a label it is just "3".
QString CSwitchPanel::Channel(bool input, int channel) const {
    const QString label = m_session.Label(input, channel);
    return label.isEmpty() ? QString::number(channel) : QStringLiteral("%1 %2").arg(channel).arg(label);
}

void CSwitchPanel::Say(const QString& text) {
    CUiServices::Instance().MessageBox(&m_wnd, text, linkmsg::kCaptionHint);
}

// ---- keyboard -------------------------------------------------------------

void CSwitchPanel::AttachKeyboard() {
    // A layout may lack either field, hence the null checks from here on. The pointers are not
    // looked up again later, so fields created afterwards get no keys until this runs again.
    m_pInField = m_wnd.FindControlAs<QLineEdit>(kInField);
    m_pOutField = m_wnd.FindControlAs<QLineEdit>(kOutField);
    for (QLineEdit* field : {m_pInField.data(), m_pOutField.data()}) {
        if (!field)
            continue;
        // Read-only still: the keys below are the only way in, so a field
        // never holds what the digit keys could not type.
        field->setFocusPolicy(Qt::StrongFocus);
        // The filter sees a key before the field does, which lets eventFilter swallow it.
        field->installEventFilter(this);
    }
    if (m_pInField)
        m_pInField->setToolTip(msg::kInFieldTip);
    // The keyboard starts where an operator starts: the input.
    if (m_pInField)
        m_pInField->setFocus(Qt::OtherFocusReason);
    if (m_pOutField)
        m_pOutField->setToolTip(msg::kOutFieldTip);
    for (const KeyTip& tip : kKeyTips)
        if (auto* key = m_wnd.FindControlAs<QAbstractButton>(KeyName(tip.function)))
            key->setToolTip(tip.tip);
    for (int i = 0; i < kKeyCount; ++i) {
        // The position is not the digit: the last key, at position 9, types 0.
        const QString digit = QString::number(DigitAt(i));
        if (auto* key = m_wnd.FindControlAs<QAbstractButton>(QString::fromLatin1(kInputDigitKeys[size_t(i)].data())))
            key->setToolTip(msg::kInputKeyTip.arg(digit));
        if (auto* key = m_wnd.FindControlAs<QAbstractButton>(QString::fromLatin1(kOutputDigitKeys[size_t(i)].data())))
            key->setToolTip(msg::kOutputKeyTip.arg(digit));
    }
}

// A key stands for a click on its button, through the window's own handling,
// so that it passes the same gates as the mouse.
void CSwitchPanel::Press(const QString& name) {
    // A disabled button ignores click(), so its shortcut does nothing either. Only a layout
    // without the button calls OnClick directly.
    if (auto* button = m_wnd.FindControlAs<QAbstractButton>(name))
        button->click();
    else
        OnClick(name);
}

// Returning true keeps the key from the field; false lets the field handle it.
bool CSwitchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != m_pInField && watched != m_pOutField))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool input = watched == m_pInField;
    const auto& digits = input ? kInputDigitKeys : kOutputDigitKeys;
    // Digits held with Ctrl or Alt are not typed; they drop to the switch below and go on to the
    // field.
    if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9 &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int digit = key->key() - Qt::Key_0;
        // Adding 9 instead of subtracting 1 keeps 0 in range: digit 0 gives position 9, digit 1
        // gives 0 and digit 7 gives 6.
        const int pos = (digit + 9) % 10; // the key at position i types (i + 1) % 10
        Press(QString::fromLatin1(digits[size_t(pos)].data()));
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Right:
        // In the output field the key is swallowed without effect, so focus does not leave the
        // pair; Backtab and Left do the same in the input field.
        if (input && m_pOutField)
            m_pOutField->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
        if (!input && m_pInField)
            m_pInField->setFocus(Qt::BacktabFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Takes the route from either field, since BuildAndSend reads both.
        Press(KeyName(0));
        return true;
    case Qt::Key_Backspace: {
        auto* field = static_cast<QLineEdit*>(watched);
        // Edits the field directly, with no button behind it: "12" becomes "1", and an empty field
        // has zero characters removed.
        field->setText(field->text().chopped(field->text().isEmpty() ? 0 : 1));
        return true;
    }
    case Qt::Key_Escape:
        Press(KeyName(kDeleteFunction));
        return true;
    default:
        return false;
    }
}
