#pragma once
// A label that shows a value the window reads (an employee's data, a code's
// description, a count): its room is what `chars` characters take, whatever it shows
// at the moment, so a window keeps its layout as the values change while the clerk
// works in it. A text longer than its room shows cut with "…", whole in its tip.
#include <QLabel>

namespace qz::ui {

class ValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit ValueLabel(int chars, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // True when the text is wider than the room it has now.
    bool isCut() const;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QRect textRect() const;
    int chars_;
};

} // namespace qz::ui
