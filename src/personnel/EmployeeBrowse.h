#pragma once
// What the employee browses share: the list over PER with its locator, the
// "&Agregar"/"&Modificar"/"&Borrar" row with the tab's count, the "Busquedas"
// choices, the search box and its keys, and the calls of the employee form. Each
// browse lays these out its own way and says what showing the highlighted employee
// means for it.
#include "data/Table.h"
#include "ui/Browse.h"
#include "ui/Window.h"

#include <QList>
#include <QString>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;

namespace qz::zundaril {
class SearchBox;
}

namespace qz::personnel {

// The employee browses search when the box receives Enter, never when it loses the
// focus (a click from the box on a tab must not reset the list).
void searchOnEnterOnly(zundaril::SearchBox *box);
// Enter in the search box is the box's own (it searches), not the window's "next
// field": a window's event filter lets such a key pass on to the box.
bool enterForSearchBox(const zundaril::SearchBox *box, const QObject *o, const QEvent *e);
// Enter on a "Busquedas" choice of window `w` takes that choice; every choice but
// "Constante", which has no search of its own, then moves on to the search box. True
// when `e` was such an Enter (consumed).
bool enterOnSearchChoice(ui::Window &w, zundaril::SearchBox *box, QObject *o, QEvent *e);

// ColaSituaciones from the situations table, each padded to 20 characters.
void fillSituaciones();
// The company row read again and its level names copied; false after the message.
bool rereadCompany();

class EmployeeBrowseWindow : public ui::Window {
public:
    explicit EmployeeBrowseWindow(const QString &procedureName);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    static QPushButton *newButton(const QString &text, QWidget *parent);
    // A value the browse shows beside its list (the highlighted employee's data, a
    // count), in the room of `chars` characters whatever it holds.
    static QLabel *valueLabel(const char *name, QWidget *parent, int chars);

    // The list "lista" over PER in `parent`, its "&Localizar:" prompt beside the locator
    // on the tabs, the employee-number tip; the locator takes at most `locatorLength`
    // characters.
    void makeList(QWidget *parent, int locatorLength);
    // "&Agregar", "&Modificar", "&Borrar", then "Total Integrantes:" and the count
    // "totalActivos"; the buttons call runList with their request.
    QLayout *listButtons(QWidget *parent);
    // The "Busquedas" choices (letters F, C, T, N, Y, X, O with these captions) in
    // `group`'s `layout` (a grid takes them `perRow` to a row); a choice clicked becomes
    // GLO.SELINFO.
    void addSearchChoices(QGroupBox *group, QLayout *layout, const QStringList &captions, int perRow = 4);
    // The search box "buscar" in `parent`, reached by Tab from the last choice.
    void makeSearchBox(QWidget *parent);
    // The search box's signals, "Buscar y ordenar" (F2), "Buscar Asistida" (F3),
    // "Buscar Avanzada" (F4) and "Transferir".
    void connectSearch(QPushButton *buscarOrdenar, QPushButton *asistida, QPushButton *avanzada);

    // The search starts over on "F" with nothing typed.
    void resetSearch();
    // "El integrante no puede ser modificado..." when PER is a transferred employee.
    bool refuseTransferred();

    // Re-reads the list from the database and counts the rows of the tab.
    void reset();
    void recount();
    void focusList();
    // The highlighted row into PER (and whatever the browse reads with it).
    virtual bool loadHighlighted();
    // The highlighted employee shown again after the list moved or was read again.
    virtual void showHighlighted() = 0;
    virtual void runList(int request) = 0;
    virtual void locateBySearch(bool advanced) = 0;

    // The employee form "UpdateQzNomPer" under `request`; the list afterwards stands on
    // the new employee or is read again. Gives the form's response.
    int callForm(int request);
    void transfer();
    void prepareSearch();
    void runSearch(const QString &pattern);

    data::Table per_;
    ui::Browse *list_ = nullptr;
    QPushButton *agregar_ = nullptr, *modificar_ = nullptr, *borrar_ = nullptr, *transferir_ = nullptr;
    QLabel *total_ = nullptr;
    QGroupBox *searchGroup_ = nullptr;
    QList<QRadioButton *> radios_;
    zundaril::SearchBox *search_ = nullptr;
};

} // namespace qz::personnel
