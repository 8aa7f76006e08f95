/*
 * Draws the matrix as a grid of square cells with a header on each axis, and turns mouse positions
 * back into output and input numbers. Channels count from 1; CellRect and HitTest are the two
 * directions of one mapping, and painting, clicks and tooltips all rest on it. The routed state is
 * read from the routing state object at each paint, while labels, selection and protected outputs
 * are handed in through setters that schedule a repaint. The grid changes nothing itself: a click
 * is only emitted as a signal, and the selection shows once SetSelection is called.
 */
#include "crosspointgrid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "croutingstate.h"
#include "protectedoutputs.h"
#include "routingtexts.h"

namespace {
const QColor kLit(0x3d, 0xd6, 0x8c);
const QColor kGridLine(0x3a, 0x42, 0x4c);
const QColor kSelected(0x2b, 0x4d, 0x73);
} // namespace

CCrosspointGrid::CCrosspointGrid(const CRoutingState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("routing_grid"));
    // Only the rows that changed; Qt merges the updates of many changes into one paint.
    connect(&state, &CRoutingState::outputsChanged, this, [this](const QList<int>& outputs) {
        // The extra pixel takes in the closing line at the right and bottom. With 18-pixel cells,
        // output 3 repaints 19 pixels from y = 76.
        for (int out : outputs)
            update(QRect(kRowHeader, CellRect(out, 1).top(), m_state.Size() * m_nCell + 1, m_nCell + 1));
    });
}

void CCrosspointGrid::SetLabels(const labelstore::Labels& labels) {
    m_labels = labels;
    // A null pixmap marks the header cache as stale; the next paint draws it again in Headers.
    m_headers = QPixmap();
    update();
}

void CCrosspointGrid::changeEvent(QEvent* event) {
    // The cached headers hold text in the old font and colour, so these changes have to discard
    // them.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::StyleChange)
        m_headers = QPixmap();
    QWidget::changeEvent(event);
}

void CCrosspointGrid::resizeEvent(QResizeEvent* event) {
    // At least 1, so that a matrix of size 0 does not divide by zero.
    const int n = std::max(m_state.Size(), 1);
    // The tighter direction decides, so the cells stay square. At 700 by 500 pixels with 16
    // channels, 589 / 16 gives 36 and 459 / 16 gives 28, so the cell is 28.
    const int cell = std::clamp(std::min((width() - kRowHeader - 1) / n, (height() - kColumnHeader - 1) / n),
                                kMinCell, kMaxCell);
    if (cell != m_nCell) {
        m_nCell = cell;
        // The pixmap's size and the text positions follow from the cell size, so it cannot be
        // reused.
        m_headers = QPixmap();
    }
    QWidget::resizeEvent(event);
}

QString CCrosspointGrid::ChannelText(bool input, int channel) const {
    const QString& label = m_labels.Of(input ? labels::Side::Input : labels::Side::Output, channel);
    return label.isEmpty() ? QString::number(channel) : QStringLiteral("%1 %2").arg(channel).arg(label);
}

const QPixmap& CCrosspointGrid::Headers() {
    const qreal ratio = devicePixelRatioF();
    // The ratio changes when the window moves to a screen with another scaling; a pixmap kept from
    // before would look blurred or too fine.
    if (!m_headers.isNull() && m_headers.devicePixelRatio() == ratio)
        return m_headers;
    m_headers = QPixmap(sizeHint() * ratio);
    m_headers.setDevicePixelRatio(ratio);
    // Transparent, because paintEvent fills the selected headers first and lays this pixmap over
    // them.
    m_headers.fill(Qt::transparent);
    QPainter p(&m_headers);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const int n = m_state.Size();
    // Outputs down the left ("WALL 12", the number kept whole), inputs across
    // the top: the number, and under it as much of the label as the column holds.
    for (int k = 1; k <= n; ++k) {
        const QRect row(0, kColumnHeader + (k - 1) * m_nCell, kRowHeader - 4, m_nCell);
        const QString& label = m_labels.Of(labels::Side::Output, k);
        const QString number = QString::number(k);
        // The label gives way, not the number: the width of " 12" is taken off the row before the
        // label is cut.
        const QString text =
            label.isEmpty()
                ? number
                : metrics.elidedText(label, Qt::ElideRight,
                                     row.width() - metrics.horizontalAdvance(number + QLatin1Char(' '))) +
                      QLatin1Char(' ') + number;
        p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, text);
    }
    // Half of the column header less its gap, 18 pixels: numbers occupy y 0 to 17, labels 18 to
    // 35.
    const int line = (kColumnHeader - 4) / 2;
    for (int k = 1; k <= n; ++k) {
        const QRect column(kRowHeader + (k - 1) * m_nCell, 0, m_nCell, kColumnHeader - 4);
        p.drawText(QRect(column.left(), column.top(), column.width(), line),
                   Qt::AlignHCenter | Qt::AlignBottom, QString::number(k));
        const QString& label = m_labels.Of(labels::Side::Input, k);
        if (!label.isEmpty())
            p.drawText(QRect(column.left() + 1, column.top() + line, column.width() - 2, line),
                       Qt::AlignHCenter | Qt::AlignVCenter,
                       metrics.elidedText(label, Qt::ElideRight, column.width() - 2));
    }
    return m_headers;
}

bool CCrosspointGrid::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    // On a header one of the two is 0, and past the last row or column it is -1, so only values
    // above 0 name a channel.
    const auto [out, in] = HitTest(help->pos());
    QString tip;
    if (out > 0 && in > 0)
        tip = QStringLiteral("%1 %2 %3")
                  .arg(ChannelText(false, out), routingtexts::kArrow, ChannelText(true, in));
    else if (out > 0)
        tip = ChannelText(false, out);
    else if (in > 0)
        tip = ChannelText(true, in);
    // Over the corner or outside the grid there is nothing to say, and a tip left from another
    // cell is taken away.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

void CCrosspointGrid::SetProtected(const CProtectedOutputs* outputs) {
    // The pointer is kept, not owned, and paintEvent reads through it: the object must outlive the
    // grid or be replaced with null first.
    m_pProtected = outputs;
    if (outputs)
        connect(outputs, &CProtectedOutputs::changed, this, [this] { update(); });
    update();
}

void CCrosspointGrid::SetSelection(int input, const std::set<int>& outputs) {
    // Emits nothing, so the owner can call this in answer to a click without starting a loop.
    m_nInput = input;
    m_outputs = outputs;
    update();
}

QSize CCrosspointGrid::sizeHint() const {
    const int n = m_state.Size();
    // Uses the present cell size, and Headers takes its pixmap size from here, so both always
    // cover the same area.
    return {kRowHeader + n * m_nCell + 1, kColumnHeader + n * m_nCell + 1};
}

QSize CCrosspointGrid::minimumSizeHint() const {
    const int n = m_state.Size();
    // Counts with the smallest cell, so that a larger cell does not keep the widget from shrinking
    // again. For 32 channels this is 687 by 617.
    return {kRowHeader + n * kMinCell + 1, kColumnHeader + n * kMinCell + 1};
}

QRect CCrosspointGrid::CellRect(int output, int input) const {
    return {kRowHeader + (input - 1) * m_nCell, kColumnHeader + (output - 1) * m_nCell, m_nCell, m_nCell};
}

std::pair<int, int> CCrosspointGrid::HitTest(QPoint pos) const {
    const int n = m_state.Size();
    // With 18-pixel cells, x = 150 gives 40 / 18 + 1 = 3 and y = 60 gives 20 / 18 + 1 = 2, so the
    // result is output 2, input 3. Header positions are tested first because a negative difference
    // would also divide to 0 and come out as channel 1.
    const int in = pos.x() >= kRowHeader ? (pos.x() - kRowHeader) / m_nCell + 1 : 0;
    const int out = pos.y() >= kColumnHeader ? (pos.y() - kColumnHeader) / m_nCell + 1 : 0;
    return {out <= n ? out : -1, in <= n ? in : -1};
}

void CCrosspointGrid::mousePressEvent(QMouseEvent* event) {
    const auto [out, in] = HitTest(event->position().toPoint());
    if (out < 0 || in < 0)
        return;
    if (out && in)
        emit crosspointClicked(out, in, event->modifiers());
    else if (out)
        emit outputClicked(out, event->modifiers());
    else if (in)
        emit inputClicked(in);
}

void CCrosspointGrid::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const int n = m_state.Size();
    const QRect dirty = event->rect();
    for (int k = 1; k <= n; ++k) {
        if (m_outputs.count(k))
            p.fillRect(QRect(0, kColumnHeader + (k - 1) * m_nCell, kRowHeader - 4, m_nCell), kSelected);
        if (k == m_nInput)
            p.fillRect(QRect(kRowHeader + (k - 1) * m_nCell, 0, m_nCell, kColumnHeader - 4), kSelected);
    }
    p.drawPixmap(0, 0, Headers());
    if (m_pProtected)
        for (int out : m_pProtected->Outputs())
            if (out <= n)
                p.drawPixmap(2, kColumnHeader + (out - 1) * m_nCell + (m_nCell - kMinCell) / 2 + 2,
                             routingtexts::ProtectedBadge(kMinCell - 4));
    // The grid, the selection and the lit crosspoints.
    for (int out = 1; out <= n; ++out) {
        const routing::OutputState& state = m_state.Model().Output(out);
        for (int in = 1; in <= n; ++in) {
            const QRect cell = CellRect(out, in);
            // After a route change only a strip is dirty, so the other cells cost no drawing.
            if (!cell.intersects(dirty))
                continue;
            // Filled before the lines and the dot, which would otherwise be covered.
            if (m_outputs.count(out) || in == m_nInput)
                p.fillRect(cell, kSelected);
            p.setPen(kGridLine);
            p.drawRect(cell);
            if (state.input == in) {
                // A quarter of the cell, but at least 4. The +1 centres the dot between the two
                // grid lines: in an 18-pixel cell it covers offsets 4 to 14 between lines at 0 and
                // 18.
                const int inset = std::max(4, m_nCell / 4);
                const QRect dot = cell.adjusted(inset, inset, -inset + 1, -inset + 1);
                if (state.confirmed) {
                    p.fillRect(dot, kLit);
                } else {
                    // Last known: drawn open until the matrix says it again.
                    p.setPen(QPen(kLit, 1, Qt::DashLine));
                    p.drawRect(dot);
                }
            }
        }
    }
}
