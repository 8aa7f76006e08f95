#include "crosspointgrid.h"

#include <QMouseEvent>
#include <QPainter>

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
        for (int out : outputs)
            update(QRect(kRowHeader, CellRect(out, 1).top(), m_state.Size() * kCell + 1, kCell + 1));
    });
}

void CCrosspointGrid::SetLabels(const labelstore::Labels& labels) {
    m_labels = labels;
    m_headers = QPixmap();
    update();
}

void CCrosspointGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::StyleChange)
        m_headers = QPixmap();
    QWidget::changeEvent(event);
}

const QPixmap& CCrosspointGrid::Headers() {
    const qreal ratio = devicePixelRatioF();
    if (!m_headers.isNull() && m_headers.devicePixelRatio() == ratio)
        return m_headers;
    m_headers = QPixmap(sizeHint() * ratio);
    m_headers.setDevicePixelRatio(ratio);
    m_headers.fill(Qt::transparent);
    QPainter p(&m_headers);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const int n = m_state.Size();
    // Outputs down the left, inputs across the top (written upwards).
    for (int k = 1; k <= n; ++k)
        p.drawText(QRect(0, kColumnHeader + (k - 1) * kCell, kRowHeader - 4, kCell), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 %2").arg(m_labels.Of(labels::Side::Output, k)).arg(k));
    for (int k = 1; k <= n; ++k) {
        const QRect column(kRowHeader + (k - 1) * kCell, 0, kCell, kColumnHeader - 4);
        p.save();
        p.translate(column.left(), column.bottom());
        p.rotate(-90);
        p.drawText(QRect(0, 0, column.height(), column.width()), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 %2").arg(k).arg(m_labels.Of(labels::Side::Input, k)));
        p.restore();
    }
    return m_headers;
}

void CCrosspointGrid::SetProtected(const CProtectedOutputs* outputs) {
    m_pProtected = outputs;
    if (outputs)
        connect(outputs, &CProtectedOutputs::changed, this, [this] { update(); });
    update();
}

void CCrosspointGrid::SetSelection(int input, const std::set<int>& outputs) {
    m_nInput = input;
    m_outputs = outputs;
    update();
}

QSize CCrosspointGrid::sizeHint() const {
    const int n = m_state.Size();
    return {kRowHeader + n * kCell + 1, kColumnHeader + n * kCell + 1};
}

QRect CCrosspointGrid::CellRect(int output, int input) const {
    return {kRowHeader + (input - 1) * kCell, kColumnHeader + (output - 1) * kCell, kCell, kCell};
}

std::pair<int, int> CCrosspointGrid::HitTest(QPoint pos) const {
    const int n = m_state.Size();
    const int in = pos.x() >= kRowHeader ? (pos.x() - kRowHeader) / kCell + 1 : 0;
    const int out = pos.y() >= kColumnHeader ? (pos.y() - kColumnHeader) / kCell + 1 : 0;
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
            p.fillRect(QRect(0, kColumnHeader + (k - 1) * kCell, kRowHeader - 4, kCell), kSelected);
        if (k == m_nInput)
            p.fillRect(QRect(kRowHeader + (k - 1) * kCell, 0, kCell, kColumnHeader - 4), kSelected);
    }
    p.drawPixmap(0, 0, Headers());
    if (m_pProtected)
        for (int out : m_pProtected->Outputs())
            if (out <= n)
                p.drawPixmap(2, kColumnHeader + (out - 1) * kCell + 2, routingtexts::ProtectedBadge(kCell - 4));
    // The grid, the selection and the lit crosspoints.
    for (int out = 1; out <= n; ++out) {
        const routing::OutputState& state = m_state.Model().Output(out);
        for (int in = 1; in <= n; ++in) {
            const QRect cell = CellRect(out, in);
            if (!cell.intersects(dirty))
                continue;
            if (m_outputs.count(out) || in == m_nInput)
                p.fillRect(cell, kSelected);
            p.setPen(kGridLine);
            p.drawRect(cell);
            if (state.input == in) {
                const QRect dot = cell.adjusted(4, 4, -3, -3);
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
