#include "keyboardtally.h"

#include <QAbstractButton>
#include <QEvent>
#include <algorithm>
#include <QLabel>
#include <QStyle>
#include <QVariant>

#include "croutingstate.h"
#include "takemessages.h"
#include "protectedoutputs.h"
#include "routingtexts.h"

namespace {

const char* const kLitProperty = "carrying";

QString KeyName(const char* side, int k) {
    return QString::fromLatin1(side) + QString::number(k);
}

void Repolish(QWidget* widget) {
    // polish() alone reads the rules again (unpolish() first only added a third).
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

CKeyboardTally::CKeyboardTally(CRoutingState& state, QWidget* window, int channels, labelstore::Labels labels)
    : QObject(window), m_state(state), m_pWindow(window), m_nChannels(std::min(channels, state.Size())),
      m_labels(std::move(labels)), m_corners(m_nChannels + 1), m_outputKeys(m_nChannels + 1),
      m_inputKeys(m_nChannels + 1), m_lastKnown(size_t(m_nChannels) + 1, false),
      m_lit(size_t(m_nChannels) + 1, false), m_staleKey(size_t(m_nChannels) + 1, false),
      m_staleCorner(size_t(m_nChannels) + 1, false) {
    connect(&m_state, &CRoutingState::outputsChanged, this, [this](const QList<int>& outputs) {
        for (int output : outputs)
            if (output <= m_nChannels)
                ShowOutput(output);
    });
    // The keys built so far, found once; pages of keys built later come
    // through AddKeysOf, so a refresh never searches the window again.
    AddKeysOf(m_pWindow);
    OnInputToggled();
    Refresh();
}

QAbstractButton* CKeyboardTally::OutputKey(int output) const {
    if (output < 1 || output > m_nChannels)
        return nullptr;
    return m_outputKeys[output];
}

void CKeyboardTally::SetProtected(const CProtectedOutputs* outputs) {
    m_pProtected = outputs;
    if (outputs)
        connect(outputs, &CProtectedOutputs::changed, this, [this](int output) {
            if (output <= m_nChannels)
                ShowOutput(output);
        });
    Refresh();
}

void CKeyboardTally::AddKeysOf(QWidget* page) {
    if (!page)
        return;
    // The input group may span pages; each input key reports its own toggle.
    for (int k = 1; k <= m_nChannels; ++k) {
        if (!m_inputKeys[k])
            if (auto* key = page->findChild<QAbstractButton*>(KeyName("input", k))) {
                m_inputKeys[k] = key;
                connect(key, &QAbstractButton::toggled, this, [this] { OnInputToggled(); });
            }
        if (!m_outputKeys[k])
            if (auto* key = page->findChild<QAbstractButton*>(KeyName("output", k))) {
                m_outputKeys[k] = key;
                m_lit[size_t(k)] = key->property(kLitProperty).toBool();
                Watch(key);
                ShowOutput(k);
            }
    }
}

void CKeyboardTally::SetLabels(labelstore::Labels labels) {
    m_labels = std::move(labels);
    Refresh();
}

void CKeyboardTally::Refresh() {
    for (int k = 1; k <= m_nChannels; ++k)
        ShowOutput(k);
}

void CKeyboardTally::ShowOutput(int output) {
    QAbstractButton* key = OutputKey(output);
    if (!key)
        return;
    const routing::OutputState& route = m_state.Model().Output(output);
    // A withheld key shows nothing of the routing either.
    const bool shown = key->isEnabled();
    const bool held = shown && m_pProtected && m_pProtected->IsProtected(output);
    QString corner = shown ? routingtexts::KeyTally(route) : QString();
    if (held)
        corner = (routingtexts::kProtectedSign.Str() + QLatin1Char(' ') + corner).trimmed();
    QPointer<QLabel>& label = m_corners[output];
    if (!label && !corner.isEmpty()) {
        label = new QLabel(key);
        label->setProperty("role", QStringLiteral("tally"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Right of the number badge, inside the narrowest key.
        const int width = std::max(key->minimumWidth(), 96) - 52;
        label->setGeometry(46, 3, width, 14);
        label->show();
        m_lastKnown[size_t(output)] = false; // a new corner has the plain look
    }
    if (label) {
        if (label->text() != corner)
            label->setText(corner);
        // Restyled only when the look changes: an "All" touches every key.
        // What was set is remembered here, not read back from the property
        // at each key.
        const bool lastKnown = route.IsKnown() && !route.confirmed;
        if (m_lastKnown[size_t(output)] != lastKnown) {
            m_lastKnown[size_t(output)] = lastKnown;
            label->setProperty("lastKnown", lastKnown);
            Restyle(output, label, m_staleCorner);
        }
    }
    QString tip = shown ? routingtexts::Tally(output, route, m_labels) : QString();
    if (held)
        tip += QLatin1Char('\n') + take::msg::kProtectedTip;
    if (key->toolTip() != tip)
        key->setToolTip(tip);
    const bool lit = shown && m_nLitInput > 0 && route.IsKnown() && route.input == m_nLitInput;
    if (m_lit[size_t(output)] != lit) {
        m_lit[size_t(output)] = lit;
        key->setProperty(kLitProperty, lit);
        Restyle(output, key, m_staleKey);
    }
}

// Restyling a key through the sheet costs about as much as painting it, and
// an "All" can light or unlight all 144 while one page of them is in view:
// the keys out of view are restyled when they come into view.
void CKeyboardTally::Restyle(int output, QWidget* widget, std::vector<bool>& stale) {
    if (widget->isVisible()) {
        stale[size_t(output)] = false;
        Repolish(widget);
    } else {
        stale[size_t(output)] = true;
    }
}

void CKeyboardTally::OnInputToggled() {
    int selected = 0;
    for (int k = 1; k <= m_nChannels && !selected; ++k)
        if (m_inputKeys[k] && m_inputKeys[k]->isChecked())
            selected = k;
    if (selected == m_nLitInput)
        return;
    m_nLitInput = selected;
    Refresh();
}

QString CKeyboardTally::CornerText(int output) const {
    if (output < 1 || output > m_nChannels || !m_corners[output])
        return {};
    return m_corners[output]->text();
}

bool CKeyboardTally::IsLit(int output) const {
    QAbstractButton* key = OutputKey(output);
    return key && key->property(kLitProperty).toBool();
}

// A key withheld (or given back) after it was found shows its routing or
// stops showing it: the window withholds keys when it initialises, which may
// come after the tally was made.
void CKeyboardTally::Watch(QAbstractButton* key) const {
    key->installEventFilter(const_cast<CKeyboardTally*>(this));
}

bool CKeyboardTally::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        bool ok = false;
        const int output = watched->objectName().mid(6).toInt(&ok); // "output<k>"
        if (ok && output >= 1 && output <= m_nChannels) {
            if (m_staleKey[size_t(output)] && watched == m_outputKeys[output]) {
                m_staleKey[size_t(output)] = false;
                Repolish(m_outputKeys[output]);
            }
            if (m_staleCorner[size_t(output)] && m_corners[output]) {
                m_staleCorner[size_t(output)] = false;
                Repolish(m_corners[output]);
            }
        }
    }
    if (event->type() == QEvent::EnabledChange) {
        bool ok = false;
        const int output = watched->objectName().mid(6).toInt(&ok); // "output<k>"
        if (ok && output >= 1 && output <= m_nChannels)
            ShowOutput(output);
    }
    return false;
}
