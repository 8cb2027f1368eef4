// "Cambio Sueldo o Salario (Logros)": one employee's salary and position changes; a
// pending change is applied with "&Procesar", a deleted one reverts the employee.
#include "data/Tables.h"
#include "personnel_records/EmployeeSideBrowse.h"
#include "personnel_records/Logros.h"
#include "personnel_records/Windows.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "ui/Message.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::personnel_records {

namespace {

QString descripcionCargo(const QString &code)
{
    data::Table car(CAR);
    CAR.COD_CAR = code;
    return car.fetch(QZNOMCAR::KEYCAR01) ? CAR.DES_CAR.left(39) : QString();
}

QString descripcionCategoria(const QString &code)
{
    data::Table cat(CAT);
    CAT.CODORG = code;
    return cat.fetch(QZNOMCAT::KEYCAT01) ? CAT.DESCRIP.left(39) : QString();
}

class AumentosBrowse : public EmployeeSideBrowse {
public:
    AumentosBrowse()
        : EmployeeSideBrowse(QStringLiteral("Aumentos_Br"), QZNOMPLO::def(), &PLO, QZNOMPLO::F_FICHA,
                             QZNOMPLO::KEYPLO01)
    {
        setWindowTitle(QStringLiteral("Cambio Sueldo o Salario (Logros)"));
        ficha_->setToolTip(QStringLiteral("Indique el numero de la ficha."));
        ficha_->setStatusTip(QStringLiteral("Numero Ficha Trabajador (Carnet, Código)"));
        selectFicha_->setToolTip(QStringLiteral("Muestra ventana con los datos disponibles."));
        selectFicha_->setAccessibleName(selectFicha_->toolTip());
        anterior_->setToolTip(QStringLiteral("Muestra ficha anterior."));

        auto *layout = new QVBoxLayout(this);
        layout->addLayout(fichaRow());
        layout->addWidget(browse(), 1);
        auto *steps = new QHBoxLayout;
        steps->addWidget(foto_);
        steps->addStretch(1);
        steps->addWidget(anterior_);
        steps->addWidget(proximo_);
        layout->addLayout(steps);

        auto *tabs = new QTabWidget(this);
        auto *page = new QWidget;
        auto *pageLayout = new QHBoxLayout(page);
        pageLayout->addWidget(situation(QStringLiteral("Situacion propuesta"), QStringLiteral("Propuesto"),
                                   {QStringLiteral("&Cargo Propuesto:"), QStringLiteral("&Sueldo Propuesto:"),
                                    QStringLiteral("&Categoría:")}));
        pageLayout->addWidget(situation(QStringLiteral("Situacion antes del cambio"), QStringLiteral("Anterior"),
                                   {QStringLiteral("&Cargo:"), QStringLiteral("&Sueldo:"), QStringLiteral("&Categoría:")}));
        tabs->addTab(page, QStringLiteral("Detalle de logros"));
        layout->addWidget(tabs);

        auto *tools = new QGroupBox(QStringLiteral("Herramientas"), this);
        auto *toolsLayout = new QHBoxLayout(tools);
        procesar_ = newButton(QStringLiteral("&Procesar"), tools);
        procesar_->setToolTip(QStringLiteral("Actualiza la variación en los datos del personal."));
        agregar_ = newButton(QStringLiteral("&Agregar"), tools);
        modificar_ = newButton(QStringLiteral("&Modificar"), tools);
        borrar_ = newButton(QStringLiteral("&Borrar"), tools);
        for (QPushButton *b : {procesar_, agregar_, modificar_, borrar_, close_})
            toolsLayout->addWidget(b);
        layout->addWidget(tools);

        // Until the list shows a row the texts ask for their first characters only, so
        // that all twelve columns, both salaries among them, fit a 1366-pixel screen;
        // the detail below shows the rest.
        ui::Browse *list = browse();
        list->addColumn({QStringLiteral("Situación"), QZNOMPLO::F_ESTADO, QStringLiteral("s20"), 10});
        list->addColumn({QStringLiteral("Aplicación"), QZNOMPLO::F_FECHA, QStringLiteral("d06b"), 10});
        ui::BrowseColumn descripcion{QStringLiteral("Descripción"), QZNOMPLO::F_CODLOGRO, QStringLiteral("s53"), 13};
        descripcion.lookup = {&QZNOMLOG::def(), QZNOMLOG::F_CODLOGRO, QZNOMLOG::F_DESCRIP, QZNOMPLO::F_CODLOGRO};
        list->addColumn(descripcion);
        list->addColumn({QStringLiteral("Detalle"), QZNOMPLO::F_DETLOGRO, QStringLiteral("s80"), 13});
        list->addColumn({QStringLiteral("Doc.Identidad"), QZNOMPLO::F_CEDULA, QStringLiteral("s20"), 12});
        list->addColumn({QStringLiteral("Control"), QZNOMPLO::F_NUMCONTROL, QStringLiteral("s15"), 8});
        list->addColumn({QStringLiteral("Sueldo Propuesto"), QZNOMPLO::F_SUE_N, QStringLiteral("n-23.2"), 14});
        list->addColumn({QStringLiteral("Sueldo"), QZNOMPLO::F_SUE_O, QStringLiteral("n-23.2"), 14});
        list->addColumn({QStringLiteral("Cargo Propuesto"), QZNOMPLO::F_CAR_N, QStringLiteral("s8"), 8});
        list->addColumn({QStringLiteral("Cargo"), QZNOMPLO::F_CAR_O, QStringLiteral("s8"), 8});
        list->addColumn({QStringLiteral("Categoría"), QZNOMPLO::F_CODCAT_N, QStringLiteral("s6"), 6});
        list->addColumn({QStringLiteral("Categoría"), QZNOMPLO::F_CODCAT_O, QStringLiteral("s6"), 6});

        connect(procesar_, &QPushButton::clicked, this, [this] { procesar(); });
        connect(agregar_, &QPushButton::clicked, this, [this] { updateSide(InsertRecord, QStringLiteral("UpdateQzNomPlo")); });
        connect(modificar_, &QPushButton::clicked, this, [this] { updateSide(ChangeRecord, QStringLiteral("UpdateQzNomPlo")); });
        connect(borrar_, &QPushButton::clicked, this, [this] { borrar(); });
        connect(list, &ui::Browse::currentRowChanged, this, [this] { showDetail(); });
    }

    // "&Procesar" (F3 in the list) on the highlighted change.
    void procesar()
    {
        if (!highlightedRow())
            return;
        const qint64 id = browse()->currentId();
        const QString ficha = PER.FICHA;
        procesarLogro(id, today());
        rereadCurrent(ficha);
        refreshWindow();
        focusList();
    }

    // "&Borrar": the change goes and the employee takes its former values back.
    void borrar()
    {
        if (!highlightedRow())
            return;
        const QString ficha = PER.FICHA;
        reversarLogro(browse()->currentId());
        rereadCurrent(ficha);
        refreshWindow();
        focusList();
    }

protected:
    bool init() override
    {
        PER.clear();
        return EmployeeSideBrowse::init();
    }

    void fichaEntered() override
    {
        // The list stays empty until an employee is chosen again.
        const QString typed = ficha_->value();
        PER.clear();
        EmployeeSideBrowse::refreshWindow();
        ficha_->setText(typed);
    }

    void refreshWindow() override
    {
        EmployeeSideBrowse::refreshWindow();
        showDetail();
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && o == browse()->view()
            && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F3) {
            procesar();
            return true;
        }
        return EmployeeSideBrowse::eventFilter(o, e);
    }

private:
    QGroupBox *situation(const QString &title, const QString &name, const QStringList &prompts)
    {
        auto *g = new QGroupBox(title, this);
        auto *grid = new QGridLayout(g);
        for (int i = 0; i < 3; ++i) {
            auto *label = new QLabel(prompts[i], g);
            auto *code = new QLabel(g);
            code->setObjectName(QStringLiteral("codigo%1%2").arg(name).arg(i));
            auto *desc = new QLabel(g);
            desc->setObjectName(QStringLiteral("descripcion%1%2").arg(name).arg(i));
            label->setBuddy(code);
            grid->addWidget(label, i, 0);
            grid->addWidget(code, i, 1);
            grid->addWidget(desc, i, 2);
            detail_ << code << desc;
        }
        grid->setColumnStretch(2, 1); // the values beside their prompts
        return g;
    }

    void rereadCurrent(const QString &ficha)
    {
        PER.clear();
        PER.FICHA = ficha;
        data::Table(PER).fetch(QZNOMPER::KEYPER03);
    }

    // The highlighted change's proposed and former position, salary and category.
    void showDetail()
    {
        const QZNOMPLO saved = PLO;
        const bool row = browse()->loadSelected();
        const QStringList texts = row ? QStringList{PLO.CAR_N,
                                                    descripcionCargo(PLO.CAR_N),
                                                    formatNumber(PLO.SUE_N, QStringLiteral("n-23.2")).trimmed(),
                                                    QString(),
                                                    PLO.CODCAT_N,
                                                    descripcionCategoria(PLO.CODCAT_N),
                                                    PLO.CAR_O,
                                                    descripcionCargo(PLO.CAR_O),
                                                    formatNumber(PLO.SUE_O, QStringLiteral("n-23.2")).trimmed(),
                                                    QString(),
                                                    PLO.CODCAT_O,
                                                    descripcionCategoria(PLO.CODCAT_O)}
                                      : QStringList();
        for (int i = 0; i < detail_.size(); ++i)
            detail_[i]->setText(texts.value(i));
        if (!row)
            PLO = saved;
    }

    QPushButton *procesar_ = nullptr;
    QPushButton *agregar_ = nullptr;
    QPushButton *modificar_ = nullptr;
    QPushButton *borrar_ = nullptr;
    QList<QLabel *> detail_;
};

} // namespace

void Aumentos_Br()
{
    AumentosBrowse w;
    w.run();
    GlobalResponse = RequestCompleted;
}

} // namespace qz::personnel_records
