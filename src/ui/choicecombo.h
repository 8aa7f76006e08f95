#pragma once

#include <QComboBox>

namespace ui::detail {

// A combo whose selection changes only by a choice the operator makes in its
// opened list. A wheel turned over it scrolls whatever holds it, and the keys
// that would step a closed combo through its items open the list instead:
// many combos stand for a command or a stored setting, and a notch or a stray
// arrow key must never send or store one.
class CChoiceCombo : public QComboBox {
public:
    explicit CChoiceCombo(QWidget* parent = nullptr);
    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace ui::detail
