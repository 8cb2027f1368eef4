#pragma once
// What every search box of the lists shares: the rule that turns a typed text into
// the pattern searched, and the box itself (an editable drop-down over the texts
// searched since the program started, GLO.COLABUSCAR).
#include <QComboBox>
#include <QString>

namespace qz::zundaril {

// The text searched for what was typed (at most 30 characters, GLO.CAMPOINFO):
// trailing blanks go; an empty text becomes "*"; a text without "*" loses its
// leading blanks and gets a "*" appended (a prefix search), unless it already fills
// the 30 characters; a text with a "*" anywhere is used as typed.
QString searchPattern(const QString &typed);

// The search box: leaving it or pressing Enter in it searches, also with the text
// untouched (every arrival of the focus counts as a change); Esc leaves it without
// a search. A search appends its pattern to GLO.COLABUSCAR and shows the list again.
class SearchBox : public QComboBox {
    Q_OBJECT
public:
    explicit SearchBox(QWidget *parent = nullptr);
    // Fills the drop-down from GLO.COLABUSCAR and empties the entry.
    void reload();

signals:
    // A search was asked for: GLO.CAMPOINFO holds `pattern`, already listed.
    void searched(const QString &pattern);
    void escaped();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void run();
    bool armed_ = false;
};

} // namespace qz::zundaril
