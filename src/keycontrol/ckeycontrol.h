#pragma once

#include <QAbstractButton>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <utility>
#include <vector>

#include "linkstate.h"
#include "skinwindow.h"

class CChannelLabels;
namespace paging {
struct PagerNames;
}
class CConsoleSession;

// The keyboard control window: a paged keypad that routes one input to one or
// more outputs within the user's permissions, with the channel labels the
// administrator gives. For an ordinary user it is the whole program.
class CKeyControl : public CSkinWindow {
    Q_OBJECT
public:
    // How the current selection was begun.
    enum class SelectMode { ModeFresh, ModeInputFirst, ModeOutputFirst };

    // The session gives the size, the account, the labels and the one TAKE;
    // it must know its matrix type.
    explicit CKeyControl(CConsoleSession& session, QWidget* owner = nullptr);
    ~CKeyControl() override;

    static QString LayoutForSize(int matrixSize);
    bool CreateWindow();
    // Channel buttons per side in this window's layout.
    int ButtonCount() const;
    // The page each side shows (0 the first).
    int InputPage() const { return m_nInPage; }
    int OutputPage() const { return m_nOutPage; }

signals:
    // An ordinary user closed the window: the program ends with it.
    void closedForGood();

public slots:
    // A route the matrix reported selects its input only while the operator
    // has chosen nothing: it never replaces or clears a choice in progress.
    void OnRouteReported(int input);
    // The lamp and the title show the link as it is.
    void ShowLinkState(const LinkState& state, int malformedLines, const QDateTime& lastAnswer = {});

protected:
    void Notify(const QString& type, QWidget* sender) override;
    void PrepareControl(QWidget* control) override;
    // The keypad's keys: digits pick a channel on the side in focus, Tab or
    // the arrows change side, Enter takes, Esc clears, PgUp/PgDn turn pages.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Initialise();
    void Reset();
    // Labels, colour and withheld state for the channel buttons of a page
    // built after the window was initialised.
    void PreparePage(QWidget* page);
    bool TurnPage(const QString& name);
    void OnInputClick(QWidget* sender);
    void OnOutputClick(QWidget* sender);
    void SaveLabel();
    // Every built key shows the store's label; keys built later take it then.
    void ShowLabels();
    void Switch();
    void Close();
    void ShowBox(const QString& text, const QString& caption);
    bool IsAdmin() const;
    bool HasChoice() const;
    // Every channel button, inputs then outputs, found once: a routing report
    // asks HasChoice for each status line of a flood.
    const std::vector<QPointer<QAbstractButton>>& ChoiceKeys() const;
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    void TypeDigit(int digit);
    void PickTyped();
    void ClearTyped();
    // The keyboard of a window just opened: on its first usable input.
    void FocusFirstInput();
    void ChangeSide(bool output);
    void Press(const QString& name);
    void MarkProtected(int output, bool isProtected);

    // Each side's pager and the page it shows.
    static const std::pair<const paging::PagerNames*, int CKeyControl::*> kPagers[2];

    CConsoleSession& m_session;
    CChannelLabels* m_pLabels = nullptr; // the session's
    int m_nMatrixSize = 0;
    int m_nInPage = 0;
    int m_nOutPage = 0;
    SelectMode m_nSelectMode = SelectMode::ModeFresh;
    QPointer<QWidget> m_pLabelTarget;
    QString m_strInPermit;
    QString m_strOutPermit;

    // Keyboard picking: the side the digits go to, the number typed there
    // and the channel that number picked (0 none).
    bool m_bKeyOutputSide = false;
    QString m_strTyped;
    int m_nTypedPick = 0;
    bool m_bKeyClick = false; // a click the keyboard made, not the mouse

    // The pages other than the first are built as they are needed: what their
    // buttons get on building: their labels, and every channel a reset
    // withheld (a withheld channel stays so).
    bool m_bLabelsRead = false;
    QSet<QString> m_withheld;
    // ChoiceKeys(); found again when one of them is gone (a rebuilt layout).
    mutable std::vector<QPointer<QAbstractButton>> m_vecChoiceKeys;
    bool m_bPermitFaultShown = false;
};
