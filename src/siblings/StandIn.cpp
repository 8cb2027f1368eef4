#include "siblings/StandIn.h"

#include "data/Globals.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace qz::siblings {

StandInWindow::StandInWindow(const QString &procedure, const QString &library, QWidget *parent)
    : ui::Window(procedure, parent)
{
    // A Spanish title like every window's; the procedure's own name stays in the
    // window's text, where the clerk can read it out to whoever supports the module.
    setWindowTitle(QStringLiteral("Procedimiento del módulo %1").arg(library));
    auto *text = new QLabel(QStringLiteral("Este procedimiento pertenece al módulo %1.").arg(library), this);
    text->setObjectName(QStringLiteral("MENSAJE"));
    auto *name = new QLabel(QStringLiteral("Procedimiento: %1").arg(procedure), this);
    name->setObjectName(QStringLiteral("PROCEDIMIENTO"));
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *ok = new QPushButton(QStringLiteral("&Aceptar"), this);
    ok->setObjectName(QStringLiteral("ACEPTAR"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(name);
    layout->addLayout(buttons);
}

namespace {

void runHere(const QString &procedure, const QString &library)
{
    // Like every window procedure, it takes the request it was called with.
    GlobalRequest = NoRequest;
    StandInWindow w(procedure, library);
    w.run();
    GlobalResponse = RequestCancelled;
}

} // namespace

void runStandIn(const QString &procedure, const QString &library)
{
    // Some procedures are started on a thread of their own (the report administrator,
    // the work certificate); windows live on the user-interface thread, so the window
    // runs there while the starting thread waits for it.
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        GlobalRequest = NoRequest;
        QMetaObject::invokeMethod(app, [procedure, library] { runHere(procedure, library); },
                                  Qt::BlockingQueuedConnection);
        GlobalResponse = RequestCancelled;
        return;
    }
    runHere(procedure, library);
}

} // namespace qz::siblings
