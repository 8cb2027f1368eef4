#pragma once
// Salary projection and its reversal.
//  - ProyectarSueldos: for every employee of the active payroll type, in employee-number
//    order, the formula's result becomes the projected salary from the application
//    date; with `genera` the date's salary-change rows are replaced by one row per
//    changed employee under the run's control number. An employee whose result is 0
//    keeps what he had. A formula the evaluator refuses is reported before anything
//    starts; one transaction: an error of the formula for an employee (a negative
//    result too), a failed read or write is reported (once rolled back) and nothing
//    is changed.
//  - EliminarSimulacion: clears the projected salary, date and flag of every employee
//    with a salary-change row of the control number and deletes those rows, in one
//    transaction. With `progreso`, the employee number of each of those rows is named
//    to it first, in the rows' order (control number, then employee number).
#include <QString>
#include <QtGlobal>
#include <functional>

namespace qz::payroll_setup {

struct Proyeccion {
    QString formula;
    bool genera = false;
    qint32 fecha = 0;       // application date (GLO.FECDES)
    QString numControl;     // the run's control number
    QString concepto;       // the concept typed (GLO.DETLOG), kept in the rows' detail
};

// The run's control number: the day number's digits followed by those of the time of
// day (hundredths of a second plus one).
QString numeroControl(qint32 day, qint32 clock);

bool ProyectarSueldos(const Proyeccion &p);
bool EliminarSimulacion(const QString &numControl, const std::function<void(const QString &ficha)> &progreso = {});

// The windows (process menu).
void ProyeccionSueldos_Src();
void ElimSimula_Win();

} // namespace qz::payroll_setup
