#include "ui/GlobalWindows.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace qz::ui {

namespace {

struct Notices {
    QPointer<QWidget> inicio;
    QPointer<QWidget> conexion;
    bool conexionShown = false;
};

Notices &notices()
{
    static Notices n;
    return n;
}

QWidget *makeNotice(const char *name, const QString &text)
{
    // Not kept on top: the login's window opens over the start-up notice.
    auto *w = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    w->setObjectName(QLatin1String(name));
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    auto *lay = new QVBoxLayout(w);
    auto *l = new QLabel(text, w);
    l->setObjectName(QStringLiteral("texto"));
    lay->addWidget(l);
    w->adjustSize();
    return w;
}

QWidget *inicio()
{
    Notices &n = notices();
    if (!n.inicio)
        n.inicio = makeNotice("VENTANAINICIO", QStringLiteral("Un momento por favor.....iniciando aplicación"));
    return n.inicio;
}

} // namespace

void prepareGlobalWindows()
{
    Notices &n = notices();
    inicio();
    if (!n.conexion)
        n.conexion = makeNotice("VENTANACONEXION",
                                QStringLiteral("Un momento por favor... verificando conexión con la base de datos..."));
    n.conexionShown = false;
}

void freeGlobalWindows()
{
    Notices &n = notices();
    if (n.conexion && n.conexion->isVisible())
        n.conexionShown = true;
    delete n.conexion.data();
    delete n.inicio.data();
}

void openVentanaInicio()
{
    QWidget *w = inicio();
    w->show();
    w->repaint();
}

void closeVentanaInicio()
{
    if (notices().inicio)
        notices().inicio->hide();
}

bool ventanaInicioOpen() { return notices().inicio && notices().inicio->isVisible(); }

bool ventanaConexionShown()
{
    const Notices &n = notices();
    return n.conexionShown || (n.conexion && n.conexion->isVisible());
}

} // namespace qz::ui
