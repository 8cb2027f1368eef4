#pragma once
// A list window: a heading, a browse over one table and a row of buttons that opens
// with "&Seleccionar" and ends with "&Cerrar", the base of the lookups and browses.
//
// The window keeps the request it was opened with (the procedures it calls may change
// GlobalRequest) and hands back its response through runListWindow():
//  - "&Seleccionar" (or a row's double click / Enter) loads the highlighted row into
//    the record buffer, runs the window's own check, selectionAccepted(), and closes
//    with RequestCompleted; an empty list or a refused check keeps the window open
//    with the focus on the list;
//  - "&Cerrar" closes with RequestCancelled when called with SelectRecord,
//    RequestCompleted otherwise.
// "&Seleccionar" shows only in select mode unless the window selects in every request
// (setSelectsAlways).
#include "data/Globals.h"
#include "data/Table.h"
#include "ui/Window.h"

#include <QString>
#include <functional>
#include <utility>

class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace qz::ui {

class Browse;

class ListWindow : public Window {
    Q_OBJECT
public:
    // `aboveList`: a row (a search box...) between the heading and the list, made
    // without a parent; its controls come before the list in the tab order.
    ListWindow(const QString &procedureName, const data::TableDef &def, void *record, QLayout *aboveList = nullptr,
               QWidget *parent = nullptr);
    ~ListWindow() override;

    Browse *browse() const { return browse_; }
    data::Table &table() { return table_; }
    QLabel *heading() const { return heading_; }    // object name "heading"
    void setHeading(const QString &text);
    // A window without a title of its own is titled by its heading.
    void setVisible(bool visible) override;

    int request() const { return request_; }        // GlobalRequest when the window was made
    int response() const { return response_; }      // RequestCancelled until something closes it

    // A choice list whatever the request (the payroll-type windows): "&Seleccionar"
    // shows and a row's double click selects in every request.
    void setSelectsAlways(bool on);

    // The "&Localizar:" prompt of the browse's locator entry, just above the list;
    // `toolTip` is the entry's.
    QLabel *addLocatorPrompt(const QString &toolTip = QString());
    // A further button after "&Seleccionar" and the buttons added before it, apart
    // from "&Cerrar".
    QPushButton *addButton(const QString &text);
    // "&Agregar", "&Modificar" and "&Borrar", after the buttons added before them: each
    // calls `form` (an update form procedure) through runUpdate(). The list's Insert and
    // Delete keys press them.
    void addUpdateButtons(std::function<void()> form);
    // Enter (and a double click) on a row presses "&Modificar" outside select mode.
    void setEnterChanges(bool on) { enterChanges_ = on; }
    // Calls `form` with `request` on the highlighted row (loaded into the record
    // buffer; an insert starts from a blank buffer; nothing happens on an empty list or
    // in view mode), then re-reads the list: on the row written, else where it was.
    // True when the form completed.
    bool runUpdate(int request, const std::function<void()> &form);
    QPushButton *selectButton() const { return select_; }
    QPushButton *closeButton() const { return close_; }
    // The accept image, for the buttons that accept a choice.
    static void setAcceptImage(QPushButton *b);

protected:
    // Opens on the first tab with the list read from its first row.
    bool init() override;
    // "&Seleccionar": the row, the check, the close. A window overrides it to do
    // something on every press before the row is read, then calls it.
    virtual void select();
    // The window's own check of the row just loaded into the record buffer: false
    // keeps the window open (it may also close it with closeWith() itself).
    virtual bool selectionAccepted() { return true; }
    // Closes the window with `response` (accepted when it is RequestCompleted).
    void closeWith(int response);
    void focusList();

private:
    data::Table table_;
    QVBoxLayout *layout_ = nullptr;
    QLabel *heading_ = nullptr;
    QLabel *locatorPrompt_ = nullptr;
    Browse *browse_ = nullptr;
    QHBoxLayout *buttons_ = nullptr;
    QPushButton *select_ = nullptr;
    QPushButton *close_ = nullptr;
    int request_ = GlobalRequest;
    int response_ = RequestCancelled;
    bool selectsAlways_ = false;
    bool enterChanges_ = false;
    bool closed_ = false;
};

// Runs a list window procedure and hands its response back in GlobalResponse.
template <class W, class... Args>
void runListWindow(Args &&...args)
{
    W w(std::forward<Args>(args)...);
    w.run();
    GlobalResponse = w.response();
}

} // namespace qz::ui
