#include "payroll_setup/Browses.h"

#include "data/Globals.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "payroll_setup/AcumWidgets.h"
#include "payroll_setup/Acumulados.h"
#include "payroll_setup/Forms.h"
#include "platform/Fecha.h"
#include "platform/Strings.h"
#include "platform/System.h"
#include "security/Permissions.h"
#include "ui/Browse.h"
#include "ui/Entries.h"
#include "ui/Form.h"
#include "ui/Images.h"
#include "ui/Message.h"
#include "ui/Procedures.h"
#include "zundaril/Zundaril.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace qz::payroll_setup {

namespace {

enum class Modo {
    Concepto,       // AcumConce_Br
    VerConceptos,   // Ver_Conceptos: read-only, employee from GLO.FICHAUNO
    Tipo,           // AcumTipo_Br
    ConsultarTipo,  // CONSULTARACUMTIPO_BR: read-only, employee from the PER buffer
};

const QString kErrorTabla = QStringLiteral("+++++Error leyendo tabla+++++");

// The photo file named by an employee row, kept inside the photo folder.
QString fotoPath(const QString &foto)
{
    const QString name = QFileInfo(clip(foto)).fileName();
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        return {};
    const QString folder = !RutaFotos.isEmpty() ? RutaFotos : QDir(GLO.RUTA).filePath(QStringLiteral("FOTOS"));
    return QDir(folder).filePath(name);
}

class AcumBrowse : public ui::Form {
public:
    explicit AcumBrowse(Modo modo)
        : ui::Form(procedureName(modo)), modo_(modo), porTipo_(modo == Modo::Tipo || modo == Modo::ConsultarTipo),
          soloVer_(modo == Modo::VerConceptos || modo == Modo::ConsultarTipo), abiertoPara_(GlobalRequest),
          per_(perRow_), con_(conRow_), tac_(tacRow_), fila_(filaRow_), sec_(secRow_)
    {
        GlobalRequest = NoRequest;
        GlobalResponse = NoResponse;
        setWindowTitle(porTipo_ ? QStringLiteral("Acumulados por Tipo de Acumulado")
                                : QStringLiteral("Acumulados por concepto"));
        setArrowNavigation(false);
        installCalculatorKey(this);
        build();
    }

    static QString procedureName(Modo m)
    {
        switch (m) {
        case Modo::Concepto: return QStringLiteral("AcumConce_Br");
        case Modo::VerConceptos: return QStringLiteral("Ver_Conceptos");
        case Modo::Tipo: return QStringLiteral("AcumTipo_Br");
        case Modo::ConsultarTipo: return QStringLiteral("CONSULTARACUMTIPO_BR");
        }
        return {};
    }

protected:
    bool init() override
    {
        const QZNOMPER llamado = PER;
        {
            const QSignalBlocker quiet(anio_); // the list is read once, below
            anio_->setValue(yearOf(today()));
        }
        desde_ = dayOf(1950, 1, 1);
        hasta_ = today();
        desdeEdit_->setValue(desde_);
        hastaEdit_->setValue(hasta_);
        if (modo_ == Modo::Concepto || modo_ == Modo::Tipo)
            PER.clear();
        if (porTipo_)
            TAC.clear();
        else
            CON.clear();
        if (modo_ == Modo::ConsultarTipo) {
            // The employee the caller holds, read again from the file.
            ficha_->setText(clip(llamado.FICHA));
            leerEmpleado(false);
        }
        // Second currency: shown for the types in the current currency only.
        const bool convierte = DCT.RECONVERSION == 1 && GLO.CODTIP <= 100000;
        netoCaption_->setText(QStringLiteral("En ") + clip(DCT.NOMBREMONEDA) + QStringLiteral(":"));
        muestraNeto_ = convierte;
        mostrarPestana();
        // Permission position 42: "0", or no user row, leaves the user only looking.
        secRow_.CODUSER = GLO.CODUSER;
        puedeEditar_ = !soloVer_ && abiertoPara_ != ViewRecord && sec_.fetch(QZNOMSEC::KEYSEC01)
            && !security::deniedOnZero(secRow_.PERMISOS, 42);
        for (QPushButton *b : {agregar_, modificar_, borrar_})
            b->setVisible(puedeEditar_);
        // Every column of the list and a screenful of rows, as the screen allows.
        fitList(this, &lista_);
        lista_.view()->setFocus();
        recargar();
        ficha_->isEnabled() ? ficha_->setFocus() : codigo_->setFocus();
        return true;
    }

private:
    // ---- window ------------------------------------------------------------------

    void build()
    {
        auto *layout = new QVBoxLayout(this);
        auto *heading = new QLabel(porTipo_ ? QStringLiteral("Acumulados por Tipo de Acumulado")
                                            : QStringLiteral("Acumulados por concepto"),
                                   this);
        heading->setObjectName(QStringLiteral("heading"));
        layout->addWidget(heading);

        auto *top = new QHBoxLayout;
        auto *fields = new QGridLayout;
        ficha_ = ui::entryFor<ui::TextEntry>(QZNOMPER::def(), QZNOMPER::F_FICHA, QStringLiteral("ficha"), this);
        ficha_->setStatusTip(QStringLiteral("Numero Ficha Empleado"));
        ficha_->setToolTip(porTipo_ ? QStringLiteral("Indique el número de la ficha.")
                                    : QStringLiteral("Indique el numero de la ficha"));
        apenom_ = new QLabel(this);
        apenom_->setObjectName(QStringLiteral("apenom"));
        auto *fichaLabel = new QLabel(QStringLiteral("&Ficha:"), this);
        fichaLabel->setBuddy(ficha_);
        fields->addWidget(fichaLabel, 0, 0);
        fields->addWidget(ficha_, 0, 1);
        fields->addWidget(ui::requiredMark(this), 0, 2);
        if (modo_ == Modo::Concepto || modo_ == Modo::Tipo) {
            fichaButton_ = iconButton(this, QStringLiteral("botonFicha"),
                                      QStringLiteral("Muestra ventana con los datos disponibles."),
                                      QStyle::SP_FileDialogContentsView);
            fichaButton_->setFocusPolicy(Qt::NoFocus);
            fields->addWidget(fichaButton_, 0, 3);
        } else {
            ficha_->setEnabled(false);
        }
        fields->addWidget(apenom_, 0, 4);

        // The type's code, or the concept's (shown with up to six digits).
        if (porTipo_) {
            codigo_ = ui::entryFor<ui::TextEntry>(QZNOMTAC::def(), QZNOMTAC::F_COD_TAC, QStringLiteral("tipo"), this);
            codigo_->setStatusTip(QStringLiteral("Código de Tipo de Acumulados"));
            codigo_->setToolTip(QStringLiteral("Indique el tipo de acumulado"));
        } else {
            codigo_ = new ui::WholeEntry(0, 999999, this);
            codigo_->setObjectName(QStringLiteral("concepto"));
            codigo_->setToolTip(QStringLiteral("Indique el código del concepto"));
        }
        codigoButton_ = iconButton(this, QStringLiteral("botonCodigo"),
                                   QStringLiteral("Muestra ventana con los datos disponibles."),
                                   QStyle::SP_FileDialogContentsView);
        codigoButton_->setFocusPolicy(Qt::NoFocus);
        descripcion_ = new QLabel(this);
        descripcion_->setObjectName(QStringLiteral("descripcion"));
        auto *codigoLabel = new QLabel(porTipo_ ? QStringLiteral("&Tipo:") : QStringLiteral("C&oncepto:"), this);
        codigoLabel->setBuddy(codigo_);
        fields->addWidget(codigoLabel, 1, 0);
        fields->addWidget(codigo_, 1, 1);
        fields->addWidget(ui::requiredMark(this), 1, 2);
        fields->addWidget(codigoButton_, 1, 3);
        fields->addWidget(descripcion_, 1, 4);

        anio_ = new QSpinBox(this);
        anio_->setObjectName(QStringLiteral("anio"));
        anio_->setKeyboardTracking(false);
        if (porTipo_) {
            anio_->setRange(0, 999999); // any year
            anio_->setToolTip(QStringLiteral("Indique el año."));
        } else {
            anio_->setRange(1990, 2100);
            anio_->setToolTip(QStringLiteral("Indique el año "));
        }
        anioLabel_ = new QLabel(porTipo_ ? QStringLiteral("Año:") : QStringLiteral("&Año:"), this);
        anioLabel_->setBuddy(anio_);
        fields->addWidget(anioLabel_, 2, 0);
        fields->addWidget(anio_, 2, 1);
        fields->addWidget(ui::requiredMark(this), 2, 2);
        // The entries keep their fields' widths; the names found beside them take the rest.
        fields->setColumnStretch(4, 1);
        top->addLayout(fields, 1);

        foto_ = new QLabel(this);
        foto_->setObjectName(QStringLiteral("foto"));
        foto_->setAccessibleName(QStringLiteral("Foto del integrante"));
        foto_->setFixedSize(96, 112);
        foto_->setScaledContents(true);
        top->addWidget(foto_);
        ampliar_ = iconButton(this, QStringLiteral("ampliarFoto"), QStringLiteral("Permite ampliar la imagen del integrante."),
                              QStyle::SP_FileDialogDetailedView);
        ampliar_->setFocusPolicy(Qt::NoFocus);
        top->addWidget(ampliar_);
        layout->addLayout(top);

        // The list; its tabs are "Por año" and "Todos".
        lista_.setObjectName(QStringLiteral("lista"));
        lista_.setParent(this);
        columnas();
        const int key = porTipo_ ? QZNOMPTA::KEYPTA02 : QZNOMPTA::KEYPTA04;
        lista_.addTab({QStringLiteral("Por año"), key, [this](QVariantList &b) { return filtro(true, b); },
                       QZNOMPTA::F_ANIOA});
        lista_.addTab({QStringLiteral("Todos"), key, [this](QVariantList &b) { return filtro(false, b); },
                       QZNOMPTA::F_ANIOA});
        lista_.view()->setStatusTip(QStringLiteral("Lista de registros"));
        // Tab from the year reaches the list itself (and from the list its locator).
        lista_.tabBar()->setFocusPolicy(Qt::NoFocus);
        // The locator finds a year: say so beside it.
        auto *localizar = new QLabel(QStringLiteral("&Localizar año:"), this);
        localizar->setBuddy(lista_.locator());
        lista_.setLocatorPrompt(localizar);
        lista_.setCellColours([](const ui::BrowseRow &row, int column) {
            if (column != 0 || !restaOperacion(row.text(QZNOMPTA::F_OPERACION)))
                return ui::CellColours{};
            return ui::CellColours{QColor(255, 0, 0), QColor(255, 255, 255), QColor(255, 255, 255), QColor(255, 0, 0)};
        });

        // Converted net (tab "Por año") and the date range (tab "Todos").
        auto *tabRow = new QHBoxLayout;
        netoCaption_ = new QLabel(this);
        netoCaption_->setObjectName(QStringLiteral("netoCaption"));
        neto_ = new QLabel(this);
        neto_->setObjectName(QStringLiteral("netoBC"));
        tabRow->addWidget(netoCaption_);
        tabRow->addWidget(neto_);
        desdeLabel_ = new QLabel(QStringLiteral("Desde:"), this);
        desdeEdit_ = new ui::DateEntry(this);
        desdeEdit_->setObjectName(QStringLiteral("desde"));
        hastaLabel_ = new QLabel(QStringLiteral("Hasta:"), this);
        hastaEdit_ = new ui::DateEntry(this);
        hastaEdit_->setObjectName(QStringLiteral("hasta"));
        procesar_ = new QPushButton(QStringLiteral("Procesar"), this);
        procesar_->setAutoDefault(false);
        for (QWidget *w : {static_cast<QWidget *>(desdeLabel_), static_cast<QWidget *>(desdeEdit_),
                           static_cast<QWidget *>(hastaLabel_), static_cast<QWidget *>(hastaEdit_),
                           static_cast<QWidget *>(procesar_)})
            tabRow->addWidget(w);
        tabRow->addStretch(1);
        layout->addLayout(tabRow);
        layout->addWidget(&lista_, 1);

        filaTexto_ = new QLabel(this);
        filaTexto_->setObjectName(QStringLiteral("descripcionFila"));
        if (porTipo_)
            filaTexto_->setStatusTip(QStringLiteral("Descripción del Concepto"));
        // The row's description and the totals share one line: the rows get the room.
        auto *totals = new QHBoxLayout;
        totals->addWidget(filaTexto_, 1);
        totals->addWidget(new QLabel(porTipo_ ? QStringLiteral("Total acumulado:") : QStringLiteral("Total Acumulado:"), this));
        for (auto [label, name] : {std::pair{&positivo_, "totalPositivo"}, {&negativo_, "totalNegativo"}, {&saldo_, "saldo"}}) {
            *label = new QLabel(this);
            (*label)->setObjectName(QLatin1String(name));
            (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            totals->addWidget(*label);
        }
        layout->addLayout(totals);

        auto *bottom = new QHBoxLayout;
        auto *tools = new QGroupBox(QStringLiteral("Herramientas"), this);
        auto *toolsLayout = new QHBoxLayout(tools);
        anterior_ = new QPushButton(porTipo_ ? QStringLiteral("A&nterior") : QStringLiteral("Ant&erior"), tools);
        anterior_->setToolTip(QStringLiteral("Muestra ficha anterior."));
        proximo_ = new QPushButton(QStringLiteral("P&róximo"), tools);
        proximo_->setToolTip(porTipo_ ? QStringLiteral("Muestra la proxima ficha.") : QStringLiteral("Muestra proxima ficha."));
        imprimir_ = new QPushButton(QStringLiteral("Imprimir"), tools);
        imprimir_->setToolTip(QStringLiteral("Imprime formato"));
        for (QPushButton *b : {anterior_, proximo_, imprimir_}) {
            b->setAutoDefault(false);
            toolsLayout->addWidget(b);
        }
        anterior_->hide();
        proximo_->hide();
        bottom->addWidget(tools);
        bottom->addStretch(1);
        agregar_ = new QPushButton(QStringLiteral("&Agregar"), this);
        modificar_ = new QPushButton(QStringLiteral("&Modificar"), this);
        borrar_ = new QPushButton(QStringLiteral("&Borrar"), this);
        cerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
        for (QPushButton *b : {agregar_, modificar_, borrar_, cerrar_}) {
            b->setAutoDefault(false);
            bottom->addWidget(b);
        }
        layout->addLayout(bottom);
        mostrarPestana();
        conexiones();
    }

    void columnas()
    {
        using F = QZNOMPTA;
        const QString money = QStringLiteral("n-15.2b");
        const auto signedColumn = [money](const ui::BrowseRow &row) {
            return formatNumber(signedAmount(row.text(F::F_OPERACION), row.decimal(F::F_MONTORESUL)), money);
        };
        // The operation and the date stand centred; codes and names right, as the
        // amounts, but for the by-type list's employee number and name.
        const auto add = [this](ui::BrowseColumn c, Qt::Alignment align = {}) {
            c.alignment = align;
            lista_.addColumn(c);
        };
        add({QStringLiteral("Op"), F::F_OPERACION, QStringLiteral("s1"), 2}, Qt::AlignHCenter);
        add({QStringLiteral("Fecha"), F::F_FECHA, QStringLiteral("d06b"), 10}, Qt::AlignHCenter);
        add({QStringLiteral("Referencia"), F::F_REFER, modo_ == Modo::VerConceptos ? QStringLiteral("n-11.2b") : money, 0});
        add({porTipo_ ? QStringLiteral(" Monto Resultado") : QStringLiteral(" Monto Acumulado"), F::F_MONTORESUL, money, 0,
             signedColumn});
        add({QStringLiteral(" Monto Total"), F::F_MONTOTOTAL, money, 0});
        add({QStringLiteral(" Monto Base"), F::F_MONTOBASE, money, 0});
        add({QStringLiteral("Ficha"), F::F_FICHA, QStringLiteral("s10"), 10}, porTipo_ ? Qt::AlignLeft : Qt::AlignRight);
        if (!porTipo_)
            add({QStringLiteral("MESA"), F::F_MESA, QStringLiteral("n02"), 4});
        add({QStringLiteral("ANIOA"), F::F_ANIOA, QStringLiteral("n04b"), 5});
        add({QStringLiteral("Tipo"), F::F_COD_TAC, QStringLiteral("s6"), 6}, Qt::AlignRight);
        if (!porTipo_)
            add({QStringLiteral("Concepto"), F::F_CODCON, QStringLiteral("n06b"), 8});
        add({QStringLiteral(" Unidad"), F::F_UNIDAD, QStringLiteral("s10"), 7}, Qt::AlignRight);
        if (porTipo_) {
            add({QStringLiteral("Nómina / Planilla"), F::F_CODNOM, QStringLiteral("n06b"), 8});
            add({QStringLiteral("Concepto"), F::F_CODCON, QStringLiteral("n06b"), 8});
            add({QStringLiteral("Descripción"), -1, QStringLiteral("s60"), 40,
                 [this](const ui::BrowseRow &row) { return descripcionConcepto(int(row.number(F::F_CODCON))); }},
                Qt::AlignRight);
            add({QStringLiteral("Apellidos y Nombres"), -1, QStringLiteral("s59"), 40,
                 [this](const ui::BrowseRow &row) { return nombreEmpleado(row.text(F::F_FICHA)); }});
        } else {
            add({QStringLiteral("Descripción"), -1, QStringLiteral("s60"), 40,
                 [this](const ui::BrowseRow &row) { return descripcionTipo(row.text(F::F_COD_TAC)); }},
                Qt::AlignRight);
        }
    }

    void conexiones()
    {
        // Employee field: an unknown number opens the employee list (all situations).
        Lookup fichaLookup;
        fichaLookup.find = [this](const QString &v) {
            ficha_->setText(clip(v));
            return leerEmpleado(false);
        };
        fichaLookup.choose = [this] {
            leido_ = false;
            PER.FICHA = clip(ficha_->text());
            if (!llamar(QStringLiteral("SELECCIONARPERSONALTODOS"), SelectRecord)) {
                recargar(); // the list follows the employee, none now
                return false;
            }
            tomarEmpleado();
            return true;
        };
        addLookup(ficha_, fichaLookup, [this](bool) {
            if (clip(ficha_->text()).isEmpty())
                leido_ = false;
            recargar();
            return true;
        });

        Lookup codigoLookup;
        codigoLookup.isEmpty = [this](const QString &) { return codigoVacio(); };
        codigoLookup.find = [this](const QString &v) { return leerCodigo(v); };
        codigoLookup.choose = [this] { return elegirCodigo(); };
        addLookup(codigo_, codigoLookup, [this](bool) {
            codigoLeido_ = codigoLeido_ && !codigoVacio();
            recargar(); // leaving the field goes on to the year
            return true;
        });

        if (fichaButton_)
            connect(fichaButton_, &QPushButton::clicked, this, [this] { botonFicha(); });
        connect(codigoButton_, &QPushButton::clicked, this, [this] {
            if (elegirCodigo())
                recargar();
            focusControl(anio_->isVisible() ? static_cast<QWidget *>(anio_) : lista_.view());
        });
        connect(anio_, &QSpinBox::valueChanged, this, [this] { recargar(); });
        connect(procesar_, &QPushButton::clicked, this, [this] {
            // An unreadable date is refused with its message: the list is not read
            // for a range nobody typed.
            if (!ui::entryAccepted(desdeEdit_) || !ui::entryAccepted(hastaEdit_))
                return;
            desde_ = desdeEdit_->value();
            hasta_ = hastaEdit_->value();
            recargar();
            focusControl(lista_.view());
        });
        connect(lista_.tabBar(), &QTabBar::currentChanged, this, [this] {
            mostrarPestana();
            calcularTotales();
        });
        connect(&lista_, &ui::Browse::currentRowChanged, this, [this] { mostrarFila(); });
        connect(&lista_, &ui::Browse::rowActivated, this, [this] { editar(ChangeRecord); });
        connect(agregar_, &QPushButton::clicked, this, [this] { editar(InsertRecord); });
        connect(modificar_, &QPushButton::clicked, this, [this] { editar(ChangeRecord); });
        connect(borrar_, &QPushButton::clicked, this, [this] { editar(DeleteRecord); });
        connect(cerrar_, &QPushButton::clicked, this, [this] { reject(); });
        connect(anterior_, &QPushButton::clicked, this, [this] { paso(false); });
        connect(proximo_, &QPushButton::clicked, this, [this] { paso(true); });
        connect(imprimir_, &QPushButton::clicked, this, [this] { imprimir(); });
        connect(ampliar_, &QPushButton::clicked, this, [this] { ampliarFoto(); });

        const bool pasos = modo_ == Modo::Concepto || modo_ == Modo::Tipo;
        const auto shortcut = [this](int key, std::function<void()> fn) {
            auto *s = new QShortcut(QKeySequence(key), this);
            s->setContext(Qt::WindowShortcut);
            connect(s, &QShortcut::activated, this, std::move(fn));
        };
        if (pasos) {
            shortcut(Qt::Key_F5, [this] { paso(false); });
            shortcut(Qt::Key_F6, [this] { paso(true); });
        }
        shortcut(Qt::Key_F10, [this] { ampliarFoto(); });

        const auto plain = [](QKeyEvent *k) { return (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; };
        onKey(ficha_, [this, plain](QKeyEvent *k) {
            if (!plain(k))
                return false;
            switch (k->key()) {
            case Qt::Key_F2:
                if (fichaButton_)
                    fichaButton_->click();
                return true;
            case Qt::Key_Escape:
            case Qt::Key_Up: reject(); return true;
            case Qt::Key_Down: focusControl(codigo_); return true;
            default: return false;
            }
        });
        onKey(codigo_, [this, plain](QKeyEvent *k) {
            if (!plain(k))
                return false;
            switch (k->key()) {
            case Qt::Key_F2: codigoButton_->click(); return true;
            case Qt::Key_Escape:
            case Qt::Key_Up:
                // The viewer's employee field is disabled: there the keys close the window.
                if (ficha_->isEnabled())
                    focusControl(ficha_);
                else
                    reject();
                return true;
            case Qt::Key_Down: focusControl(anio_); return true;
            default: return false;
            }
        });
        onKey(anio_, [this, plain](QKeyEvent *k) {
            if (!plain(k) || (k->key() != Qt::Key_Escape && k->key() != Qt::Key_Up))
                return false;
            focusControl(codigo_);
            return true;
        });
        onKey(lista_.view(), [this, plain](QKeyEvent *k) {
            if (!plain(k) || k->key() != Qt::Key_Escape)
                return false;
            focusControl(anio_->isVisible() ? static_cast<QWidget *>(anio_) : codigo_);
            return true;
        });

        // Focus rules.
        onFocusIn(ficha_, [this] { ocultarPasos(); });
        onFocusIn(codigo_, [this] { entrarCodigo(); });
        onFocusIn(anio_, [this] { entrarAnio(); });
        onFocusIn(lista_.view(), [this] { entrarLista(); });
    }

    // ---- state -------------------------------------------------------------------

    bool codigoVacio() const { return porTipo_ ? clip(codigo_->text()).isEmpty() : concepto() == 0; }

    // The concept typed (0 for none); only the by-concept windows have one.
    qint32 concepto() const
    {
        auto *e = qobject_cast<ui::WholeEntry *>(codigo_);
        return e ? qint32(e->value()) : 0;
    }

    AcumSeleccion seleccion() const
    {
        AcumSeleccion s;
        s.ficha = clip(empleado_.FICHA);
        s.porTipo = porTipo_;
        s.codcon = concepto();
        s.codTac = clip(codigo_->text());
        s.porAnio = lista_.currentTab() != 1;
        s.anio = anio_->value();
        s.desde = desde_;
        s.hasta = hasta_;
        return s;
    }

    // The list shows rows only for an employee read from the file and a concept or type.
    bool hayLista() const { return !clip(empleado_.FICHA).isEmpty() && !(porTipo_ && codigoVacio()); }

    QString filtro(bool porAnio, QVariantList &binds) const
    {
        if (!hayLista())
            return QStringLiteral("1 = 0");
        AcumSeleccion s = seleccion();
        s.porAnio = porAnio;
        return acumCondition(s, binds);
    }

    void recargar()
    {
        descripciones_.clear();
        nombres_.clear();
        lista_.showFor(clip(empleado_.FICHA));
        calcularTotales();
        mostrarFila();
    }

    void calcularTotales()
    {
        totales_ = AcumTotales{};
        if (hayLista()) {
            QString error;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const bool ok = acumTotales(seleccion(), totales_, &error);
            QApplication::restoreOverrideCursor();
            if (!ok) {
                totales_ = AcumTotales{};
                ui::errorMessage(QStringLiteral("Error: leyendo acumulados. ") + error);
            }
        }
        const QString pic = QStringLiteral("n-16.2b");
        positivo_->setText(formatNumber(totales_.positivo, pic));
        negativo_->setText(formatNumber(totales_.negativo, pic));
        saldo_->setText(formatNumber(totales_.saldo, pic));
        // Computed on every pass, shown or not; a net the conversion cannot hold is said
        // so, never shown as 0.
        bool fits = false;
        const QString convertido = zundaril::CONVBC(totales_.saldo.toString(2), &fits);
        netoBC_ = fits ? Decimal::fromString(convertido) : Decimal::fromUnits(0, 2);
        neto_->setText(fits ? formatNumber(netoBC_, QStringLiteral("n-16.2")) : zundaril::convbcOverflowText());
    }

    void mostrarPestana()
    {
        const bool todos = lista_.currentTab() == 1;
        for (QWidget *w : {static_cast<QWidget *>(desdeLabel_), static_cast<QWidget *>(desdeEdit_),
                           static_cast<QWidget *>(hastaLabel_), static_cast<QWidget *>(hastaEdit_),
                           static_cast<QWidget *>(procesar_)})
            w->setVisible(todos);
        netoCaption_->setVisible(!todos && muestraNeto_);
        neto_->setVisible(!todos && muestraNeto_);
        if (porTipo_) {
            // The by-type year lies on tab "Por año".
            anio_->setVisible(!todos);
            anioLabel_->setVisible(!todos);
        }
    }

    void mostrarFila()
    {
        filaTexto_->clear();
        const qint64 id = lista_.currentId();
        if (id == 0 || !fila_.fetchId(id))
            return;
        filaTexto_->setText(porTipo_ ? descripcionConcepto(filaRow_.CODCON) : descripcionTipo(filaRow_.COD_TAC));
    }

    QString descripcionTipo(const QString &codTac)
    {
        const QString key = QStringLiteral("T") + codTac;
        if (auto it = descripciones_.constFind(key); it != descripciones_.constEnd())
            return *it;
        tacRow_.COD_TAC = codTac;
        const QString d = tac_.fetch(QZNOMTAC::KEYTAC01) ? clip(tacRow_.DES_TAC) : QString();
        descripciones_.insert(key, d);
        return d;
    }

    QString descripcionConcepto(qint32 codcon)
    {
        const QString key = QStringLiteral("C") + QString::number(codcon);
        if (auto it = descripciones_.constFind(key); it != descripciones_.constEnd())
            return *it;
        conRow_.CODCON = codcon;
        const QString d = con_.fetch(QZNOMCON::KEYCON01) ? clip(conRow_.DESCRIP) : QString();
        descripciones_.insert(key, d);
        return d;
    }

    QString nombreEmpleado(const QString &ficha)
    {
        if (auto it = nombres_.constFind(ficha); it != nombres_.constEnd())
            return *it;
        perRow_.FICHA = ficha;
        const QString n = per_.fetch(QZNOMPER::KEYPER03) ? clip(perRow_.APENOM).left(59) : kErrorTabla;
        nombres_.insert(ficha, n);
        return n;
    }

    // ---- employee -----------------------------------------------------------------

    // Reads the employee of the "&Ficha:" field; `informar` reports a failed read.
    data::Found leerEmpleado(bool informar)
    {
        leido_ = false;
        const QString ficha = clip(ficha_->text());
        if (ficha.isEmpty()) {
            empleado_ = QZNOMPER{};
            mostrarEmpleado();
            return data::Found::No;
        }
        perRow_.FICHA = ficha;
        const data::Found found = per_.lookup(QZNOMPER::KEYPER03);
        if (found.yes()) {
            empleado_ = perRow_;
            PER = perRow_;
            leido_ = true;
        } else {
            empleado_ = QZNOMPER{};
            empleado_.FICHA = ficha;
            if (informar)
                ui::errorMessage(QStringLiteral("Error: releyendo personal. ") + per_.errorText());
        }
        mostrarEmpleado();
        return found;
    }

    // The employee a lookup left in the PER buffer.
    void tomarEmpleado()
    {
        ficha_->setText(clip(PER.FICHA));
        leerEmpleado(true);
    }

    void mostrarEmpleado()
    {
        apenom_->setText(leido_ ? clip(empleado_.APENOM) : QString());
        const QString path = leido_ ? fotoPath(empleado_.FOTO) : QString();
        QPixmap pm;
        if (!path.isEmpty() && pm.load(path))
            foto_->setPixmap(pm);
        else
            foto_->clear();
    }

    void botonFicha()
    {
        PER.FICHA = clip(ficha_->text());
        if (porTipo_) {
            if (!llamar(QStringLiteral("SELECCIONARPERSONAL"), SelectRecord)) {
                ficha_->clear();
                leerEmpleado(false);
                recargar();
                focusControl(ficha_);
                return;
            }
            tomarEmpleado();
            recargar();
            focusControl(codigo_);
            return;
        }
        if (llamar(QStringLiteral("SELECCIONARPERSONALTODOS"), SelectRecord))
            tomarEmpleado();
        recargar();
    }

    // ---- concept or type ------------------------------------------------------------

    data::Found leerCodigo(const QString &v)
    {
        data::Found found = data::Found::No;
        if (porTipo_) {
            TAC.COD_TAC = clip(v);
            tacRow_.COD_TAC = TAC.COD_TAC;
            if (!TAC.COD_TAC.isEmpty())
                found = tac_.lookup(QZNOMTAC::KEYTAC01);
            if (found.yes())
                TAC = tacRow_;
            descripcion_->setText(found.yes() ? clip(TAC.DES_TAC) : QString());
        } else {
            CON.CODCON = concepto();
            conRow_.CODCON = CON.CODCON;
            if (CON.CODCON != 0)
                found = con_.lookup(QZNOMCON::KEYCON01);
            if (found.yes())
                CON = conRow_;
            descripcion_->setText(found.yes() ? clip(CON.DESCRIP) : QString());
        }
        codigoLeido_ = found.yes();
        return found;
    }

    bool elegirCodigo()
    {
        if (porTipo_)
            TAC.COD_TAC = clip(codigo_->text());
        else
            CON.CODCON = concepto();
        if (!llamar(porTipo_ ? QStringLiteral("SelectQzNomTacxxx") : QStringLiteral("SeleccionarConce"), SelectRecord))
            return false;
        codigo_->setText(porTipo_ ? clip(TAC.COD_TAC) : QString::number(CON.CODCON));
        leerCodigo(codigo_->text());
        return true;
    }

    // ---- focus rules --------------------------------------------------------------

    void ocultarPasos()
    {
        anterior_->hide();
        proximo_->hide();
    }

    void entrarCodigo()
    {
        ocultarPasos();
        if (modo_ == Modo::VerConceptos) {
            // The employee of the employees browse, read again each time.
            ficha_->setText(clip(GLO.FICHAUNO));
            leerEmpleado(false);
            recargar();
            return;
        }
        if (clip(ficha_->text()).isEmpty() && fichaButton_) {
            QTimer::singleShot(0, this, [this] {
                if (fichaButton_ && clip(ficha_->text()).isEmpty())
                    fichaButton_->click();
            });
            return;
        }
        if (!clip(ficha_->text()).isEmpty() && !leido_)
            return; // an unknown number: nothing to read again
        if (leido_) {
            leerEmpleado(false);
            if (!porTipo_ && !codigoVacio())
                recargar();
        }
    }

    void entrarAnio()
    {
        if (porTipo_) {
            recargar();
            if (codigoVacio())
                QTimer::singleShot(0, this, [this] {
                    if (codigoVacio())
                        codigoButton_->click();
                });
        } else if (codigoVacio()) {
            QTimer::singleShot(0, this, [this] {
                if (codigoVacio())
                    codigoButton_->click();
            });
        }
    }

    // False (with the notice shown and the focus moved) when something is missing.
    bool faltaAlgo(bool paraAgregar)
    {
        const bool sinFicha = clip(ficha_->text()).isEmpty() || (paraAgregar && !leido_);
        const bool sinCodigo = codigoVacio() || (paraAgregar && !codigoLeido_);
        if (porTipo_) {
            if (sinCodigo) {
                ui::userNotice(QStringLiteral("No ha indicado el tipo de acumulado"));
                focusControl(codigo_);
                return true;
            }
            if (sinFicha) {
                ui::userNotice(QStringLiteral("No ha indicado la ficha del personal"));
                focusControl(ficha_->isEnabled() ? ficha_ : codigo_);
                return true;
            }
            return false;
        }
        if (sinFicha) {
            ui::userNotice(QStringLiteral("No ha indicado la ficha"));
            focusControl(ficha_->isEnabled() ? ficha_ : codigo_);
            return true;
        }
        if (sinCodigo) {
            ui::userNotice(QStringLiteral("No ha indicado el concepto"));
            focusControl(ficha_->isEnabled() ? ficha_ : codigo_);
            return true;
        }
        return false;
    }

    void entrarLista()
    {
        if (faltaAlgo(false))
            return;
        mostrarEmpleado();
        if (modo_ == Modo::Concepto || modo_ == Modo::Tipo) {
            anterior_->show();
            proximo_->show();
        }
    }

    // ---- actions ------------------------------------------------------------------

    // Runs a procedure by name with `request`; true when it answered "completed".
    bool llamar(const QString &name, int request)
    {
        if (abiertoPara_ == ViewRecord && request != SelectRecord)
            return false;
        GlobalRequest = request;
        GlobalResponse = NoResponse;
        ui::callProcedureOrNotice(name);
        const bool done = GlobalResponse == RequestCompleted;
        GlobalRequest = NoRequest;
        return done;
    }

    void editar(int request)
    {
        if (!puedeEditar_) {
            focusControl(lista_.view());
            return;
        }
        if (request == InsertRecord) {
            if (faltaAlgo(true))
                return;
            PTA.clear();
        } else {
            if (!lista_.loadSelected()) {
                focusControl(lista_.view());
                return; // an empty list opens nothing
            }
            filaAcumulado = lista_.currentId();
        }
        // The form works on the employee and the concept or type shown here.
        PER = empleado_;
        if (porTipo_) {
            TAC.COD_TAC = clip(codigo_->text());
            tacRow_.COD_TAC = TAC.COD_TAC;
            if (tac_.fetch(QZNOMTAC::KEYTAC01))
                TAC = tacRow_;
        } else {
            CON.CODCON = concepto();
            conRow_.CODCON = CON.CODCON;
            if (con_.fetch(QZNOMCON::KEYCON01))
                CON = conRow_;
        }
        llamar(porTipo_ ? QStringLiteral("UpdateQzNomPta") : QStringLiteral("UpdateQzNomPtaCon"), request);
        filaAcumulado = 0;
        // A movement saved through the cascade answers "cancelled": the list finds it by
        // the buffer the form left, and stays where it was when nothing was added.
        if (request == InsertRecord)
            lista_.showAdded();
        recargar();
        focusControl(lista_.view());
    }

    void paso(bool adelante)
    {
        if (!anterior_->isVisible() && !proximo_->isVisible())
            return;
        const QString held = clip(ficha_->text());
        QString error;
        const std::optional<QString> found = siguienteFicha(held, anio_->value(), porTipo_, concepto(),
                                                            clip(codigo_->text()), adelante, &error);
        if (!found) {
            ui::warningMessage(QStringLiteral("No hay mas que mostrar"));
            focusControl(ficha_);
            return;
        }
        ficha_->setText(clip(*found));
        leerEmpleado(true);
        PTA.FICHA = clip(*found);
        recargar();
        focusControl(lista_.view());
    }

    void imprimir()
    {
        const QString ficha = clip(ficha_->text());
        if (!ficha.isEmpty()) {
            GLO.FICHAPRESTACIONES = ficha;
            GLO.MONTOPOSITIVOPRESTACIONES = totales_.positivo;
            GLO.MONTONEGATIVOPRESTACIONES = totales_.negativo;
            ReportKit::searchPath.clear();
            ReportKit::reportFile = GLO.REPORTES + QStringLiteral("/formato_prestaciones.rpt");
            ReportKit::editAction = 0;
            // Started as the frame starts the report administrator: the report library's
            // stand-in opens its own window and returns.
            ui::callProcedureOrNotice(QStringLiteral("FORMATOS_ACUMULADOS_PRE_RPT"));
        }
        focusControl(lista_.view());
    }

    void ampliarFoto()
    {
        if (leido_)
            PER = empleado_;
        ui::callProcedureOrNotice(QStringLiteral("MUESTRAFOTO"));
        mostrarEmpleado();
    }

    Modo modo_;
    bool porTipo_;
    bool soloVer_;
    int abiertoPara_;
    bool puedeEditar_ = false;
    bool muestraNeto_ = false;
    bool leido_ = false;        // empleado_ was read from the file
    bool codigoLeido_ = false;  // the concept or type was read from the file
    QZNOMPER empleado_;
    AcumTotales totales_;
    Decimal netoBC_;
    qint32 desde_ = 0, hasta_ = 0;
    QHash<QString, QString> descripciones_, nombres_;

    // Own buffers for the reads of the row formatting, so the chosen employee, concept
    // and type in the PER, CON and TAC buffers stay as they are.
    QZNOMPER perRow_;
    QZNOMCON conRow_;
    QZNOMTAC tacRow_;
    QZNOMPTA filaRow_;
    QZNOMSEC secRow_;
    data::Table listaTable_{PTA};
    ui::Browse lista_{listaTable_};
    data::Table per_, con_, tac_, fila_, sec_;

    ui::TextEntry *ficha_ = nullptr;
    QPushButton *fichaButton_ = nullptr;
    QLabel *apenom_ = nullptr;
    ui::TypedEntry *codigo_ = nullptr;
    QPushButton *codigoButton_ = nullptr;
    QLabel *descripcion_ = nullptr;
    QSpinBox *anio_ = nullptr;
    QLabel *anioLabel_ = nullptr;
    QLabel *foto_ = nullptr;
    QPushButton *ampliar_ = nullptr;
    QLabel *netoCaption_ = nullptr, *neto_ = nullptr;
    QLabel *desdeLabel_ = nullptr, *hastaLabel_ = nullptr;
    ui::DateEntry *desdeEdit_ = nullptr, *hastaEdit_ = nullptr;
    QPushButton *procesar_ = nullptr;
    QLabel *filaTexto_ = nullptr;
    QLabel *positivo_ = nullptr, *negativo_ = nullptr, *saldo_ = nullptr;
    QPushButton *anterior_ = nullptr, *proximo_ = nullptr, *imprimir_ = nullptr;
    QPushButton *agregar_ = nullptr, *modificar_ = nullptr, *borrar_ = nullptr, *cerrar_ = nullptr;
};

void run(Modo m)
{
    AcumBrowse w(m);
    w.run();
}

} // namespace

void AcumConce_Br() { run(Modo::Concepto); }
void Ver_Conceptos() { run(Modo::VerConceptos); }
void AcumTipo_Br() { run(Modo::Tipo); }
void CONSULTARACUMTIPO_BR() { run(Modo::ConsultarTipo); }

} // namespace qz::payroll_setup
