#include "ui/Message.h"

#include "data/Table.h"
#include "platform/Texts.h"
#include "ui/PleaseWait.h"
#include "ui/TestSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QWidget>

namespace qz::ui {

const QString kCaptionError = QStringLiteral("Mensaje de Error");
const QString kCaptionAdvertencia = QStringLiteral("Mensaje de Advertencia");
const QString kCaptionConfirmacion = QStringLiteral("Mensaje de Confirmación");
const QString kCaptionUsuario = QStringLiteral("Mensaje al ususario");

namespace {

// Our buttons in the order of the runtime's caption list
// "Aceptar,&Si,&No,&Abortar,&Reintentar,&Ignorar,Cancelar,&Help".
struct ButtonSlot {
    int button;
    int captionIndex;
    QMessageBox::ButtonRole role;
};
constexpr ButtonSlot kSlots[] = {
    {BtnOk, 0, QMessageBox::AcceptRole},       {BtnYes, 1, QMessageBox::YesRole},
    {BtnNo, 2, QMessageBox::NoRole},           {BtnAbort, 3, QMessageBox::RejectRole},
    {BtnRetry, 4, QMessageBox::AcceptRole},    {BtnIgnore, 5, QMessageBox::AcceptRole},
    {BtnCancel, 6, QMessageBox::RejectRole},
};

QString captionFor(int index)
{
    static const QStringList fallback = {
        QStringLiteral("Aceptar"),    QStringLiteral("&Si"),      QStringLiteral("&No"),
        QStringLiteral("&Abortar"),   QStringLiteral("&Reintentar"), QStringLiteral("&Ignorar"),
        QStringLiteral("Cancelar"),   QStringLiteral("&Help")};
    // The runtime texts may not be installed yet (early start-up, tests).
    const QStringList installed = qz::buttonCaptions();
    const QStringList &list = installed.size() >= fallback.size() ? installed : fallback;
    return list.value(index);
}

QMessageBox::Icon boxIcon(Icon i)
{
    switch (i) {
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// What closing the box without a button (Esc, close box) means.
int escapeAnswer(int buttons, int defaultButton)
{
    for (int b : {BtnCancel, BtnNo, BtnAbort, BtnIgnore, BtnOk})
        if (buttons & b)
            return b;
    return defaultButton;
}

// The title bar's icon and buttons beside the caption, with some room to spare.
constexpr int kTitleBarRoom = 120;

int &shownCount()
{
    static int n = 0;
    return n;
}

} // namespace

int messagesShown() { return shownCount(); }

int message(const QString &text, const QString &caption, Icon icon, int buttons, int defaultButton)
{
    ++shownCount();
    if (buttons == 0)
        buttons = BtnOk;
    if (!(buttons & defaultButton)) {
        // A default that is not on the box: the first button of the box.
        for (const ButtonSlot &s : kSlots)
            if (buttons & s.button) {
                defaultButton = s.button;
                break;
            }
    }

    // The waiting windows are kept on top of everything: they step aside while the
    // clerk reads the message, or they would hide the box and its buttons.
    const WaitingWindowsAside aside;
    if (TestSeam::active())
        return TestSeam::messageShown(ShownMessage{text, caption, icon, buttons, defaultButton, 0});

    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setIcon(boxIcon(icon));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString(text).replace(QLatin1Char('|'), QLatin1Char('\n')));

    // A window manager draws the caption in its title bar, in a bold face beside its
    // own icon and buttons, and cuts it in the middle where it does not fit ("Mensaje …
    // vertencia"; openbox shows it whole in a box some 105 px wider than the bold
    // caption). Qt leaves room for the caption in the plain face only: the box is made
    // as wide as the title bar needs.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarRoom, 0,
                                      QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());

    QHash<QAbstractButton *, int> answers;
    for (const ButtonSlot &s : kSlots) {
        if (!(buttons & s.button))
            continue;
        QPushButton *b = box.addButton(captionFor(s.captionIndex), s.role);
        answers.insert(b, s.button);
        if (s.button == defaultButton)
            box.setDefaultButton(b);
        if (s.button == escapeAnswer(buttons, defaultButton))
            box.setEscapeButton(b);
    }
    box.exec();
    return answers.value(box.clickedButton(), escapeAnswer(buttons, defaultButton));
}

void errorMessage(const QString &text) { message(text, kCaptionError, Icon::Stop, BtnOk, BtnOk); }

void stepError(const QString &step, const QString &driverText) { errorMessage(step + driverText); }

void readError(const QString &table, const QString &driverText)
{
    stepError(QStringLiteral("Error leyendo %1| Error: ").arg(table), driverText);
}

void readError(const data::Found &unreadable) { readError(unreadable.table, unreadable.error); }

void warningMessage(const QString &text) { message(text, kCaptionAdvertencia, Icon::Exclamation, BtnOk, BtnOk); }

void userNotice(const QString &text) { message(text, kCaptionUsuario, Icon::Exclamation, BtnOk, BtnOk); }

bool confirm(const QString &text, bool defaultYes)
{
    return message(text, kCaptionConfirmacion, Icon::Question, BtnYes | BtnNo, defaultYes ? BtnYes : BtnNo)
        == BtnYes;
}

void beep()
{
    if (!TestSeam::active())
        QApplication::beep();
}

} // namespace qz::ui
