/*
 * Shows one global logbook in three tabs: a sortable table, a month calendar and a bar chart.
 * Table row i is flight i of Libro, so a new order or a changed set of flights needs the rows
 * filled again. Inicia must succeed before the frame is used: it opens the logbook, stores the
 * viewer and fills the tabs. A selected row goes to the viewer and the calendar, while a click in
 * a day cell goes back to the table with its signals blocked, so the two do not call each other in
 * a circle. The free functions at the end store a track and post its flight id to a registered
 * window.
 */
#include "flight/forms/Unit_frame_libro_vuelo.h"

#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Tabla_string_grid.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pagina_web_tabla.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "base/Vector_comandas.h"
#include "data/Catalogo_campos.h"
#include "data/Listas_campos.h"
#include "flight/Anys_meses_libro.h"
#include "flight/Cabecera_vol.h"
#include "graphs/forms/Unit_frame_graficas_old.h"
#include "platform/system/Nombres_fecha.h"
#include "platform/ui/Ancho_columnas.h"
#include "platform/ui/Mensajes_ventana.h"
#include "tracks/Vol_gps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int Linea_Titulo = 1;
// The main window that hears message 21825.
QPointer<QObject>& Destino_Libro()
{
    // A QPointer turns null when its object is destroyed, so Avisa_Vuelo_Guardado can test it
    // before posting.
    static QPointer<QObject> destino;
    return destino;
}

void Informa(const char* texto, int estilo)
{
    Mensaje_Estilo(texto, IdiomaGPS.Texto(Linea_Titulo), estilo);
}

bool Pregunta(const char* texto)
{
    // Any answer other than Yes counts as a no.
    return Mensaje_Estilo(texto, IdiomaGPS.Texto(Linea_Titulo), Estilo_Si_No | Estilo_Pregunta) == Respuesta_Si;
}

// The column header: the field's name and "[unit]" when it has one.
QString Titulo_Columna(int id)
{
    DString nombre, unidad;
    Retorna_Nombre_Campo(id, nombre);
    Retorna_Nombre_Unidad_Campo(id, unidad);
    // The unit follows without a space: a field "Dist" in "km" gives "Dist[km]". The table and the
    // printed page share this title.
    if (unidad.Longitud() > 0) nombre << "[" << unidad << "]";
    return QString::fromUtf8(nombre.c_str());
}

QDate A_QDate(const TTemps& t)
{
    return QDate(t.Anyo, t.Mes, t.Dia);
}

TTempsLocal De_QDate(const QDate& d)
{
    // Midnight at the start of the day, as a date box has no time of day to give.
    return TTempsLocal(d.year(), d.month(), d.day(), 0, 0, 0);
}

// The migration of a flight book into a database, run as the slow task.
bool Tarea_Migra(void* libro, DString& error, TMonitorProc* monitor)
{
    // The slow task passes its data as a bare void pointer, so the caller must hand over a
    // TLibro_de_Vuelos, as Inicia does.
    return static_cast<TLibro_de_Vuelos*>(libro)->Crea_Base_Datos(error, monitor);
}

} // namespace

// Starting width of a field's column by field id, shared by the table and the printed page.
// Pon_Columnas may widen the table's columns further to fit their headers.
int Ancho_Columna_Libro(int id)
{
    switch (id) {
    case 104: case 105: case 108: return 60;
    case 110: case 111: return 70;
    case 113: return 200;
    case 130: return 50;
    default: return 100;
    }
}

// --- Day cell ---

class TFrame_Dia_Calendario_Libro : public QFrame {
public:
    TFrame_Dia_Calendario_Libro(QWidget* padre, int dia, TFrame_Libro_Vuelo& libro)
        : QFrame(padre), libro_(libro)
    {
        setFrameShape(QFrame::Box);
        setObjectName(QString("PanelDia%1").arg(dia));
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(3, 3, 2, 2);
        l->setSpacing(3);
        LabelNum = new QLabel(QString::number(dia), this);
        l->addWidget(LabelNum);
        // The stretch stays last and pushes the labels up under the day number.
        l->addStretch(1);
    }
    // In take-off order, before the first that took off at the same time or later.
    void Anyadir_Vuelo(TCabeceraVol* vuelo, bool seleccionado, const DString& texto)
    {
        // Call this for each flight before Crea_Etiquetas, since an entry has no label until then
        // and Resalta needs one. With flights at 9:00 and 12:00, one at 10:00 goes between them
        // and another at 12:00 goes ahead of the first.
        auto p = std::find_if(Entradas.begin(), Entradas.end(),
                              [vuelo](const TElemTrackDia& e) { return !(e.Vuelo->Hora_Despegue < vuelo->Hora_Despegue); });
        Entradas.insert(p, TElemTrackDia{vuelo, nullptr, texto, seleccionado});
    }
    void Crea_Etiquetas()
    {
        auto* l = static_cast<QVBoxLayout*>(layout());
        for (size_t i = 0; i < Entradas.size(); i++) {
            auto* e = new QLabel(this);
            e->setObjectName(QString("Label%1").arg(i));
            e->setText(QString::fromUtf8(Entradas[i].Texto.c_str()));
            // Plain text keeps a "<" or "&" in a flight's text from being read as markup.
            e->setTextFormat(Qt::PlainText);
            e->setCursor(Qt::PointingHandCursor);
            // A QLabel has no click signal, so its mouse events are caught in eventFilter.
            e->installEventFilter(this);
            // Without this the background colour set by Resalta would not be painted.
            e->setAutoFillBackground(true);
            Entradas[i].Etiqueta = e;
            // Place 0 of the layout is the day number, so label i goes to i + 1, ahead of the
            // stretch.
            l->insertWidget(int(i) + 1, e);
            Resalta(Entradas[i], Entradas[i].Seleccionado);
        }
    }
    void Selecciona_Vuelo(TCabeceraVol* vuelo)
    {
        // A null flight matches no entry and so clears the marks in this cell.
        for (auto& e : Entradas) Resalta(e, e.Vuelo == vuelo);
    }
    // The entries point at the logbook's own flights, so the cells have to be rebuilt whenever
    // flights are added or removed.
    std::vector<TElemTrackDia> Entradas;
    QLabel* LabelNum = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        auto it = std::find_if(Entradas.begin(), Entradas.end(), [o](const TElemTrackDia& e) { return e.Etiqueta == o; });
        if (it == Entradas.end()) return false;
        // Qt sends a press before the double click, so the flight is already selected when it is
        // opened.
        if (ev->type() == QEvent::MouseButtonDblClick) {
            libro_.Abre_Vuelo(it->Vuelo);
            return true;
        }
        if (ev->type() == QEvent::MouseButtonPress) {
            // The first call marks the table row and the cells with the table's signals blocked,
            // so the viewer hears of the click only from the second. The clicked flight lies in
            // the shown month, so the cells are only marked again; a rebuild here would delete
            // this cell while it is still in use.
            libro_.Sincroniza_Seleccion(it->Vuelo);
            libro_.Vuelo_Seleccionado(it->Vuelo);
            return true;
        }
        return false;
    }

private:
    void Resalta(TElemTrackDia& e, bool activo)
    {
        e.Seleccionado = activo;
        QPalette p = e.Etiqueta->palette();
        // The selected flight takes the highlight colour; the others look like links, blue and
        // underlined.
        p.setColor(QPalette::Window, activo ? palette().color(QPalette::Highlight) : palette().color(QPalette::Button));
        p.setColor(QPalette::WindowText, activo ? Qt::white : Qt::blue);
        e.Etiqueta->setPalette(p);
        QFont f = e.Etiqueta->font();
        f.setUnderline(!activo);
        e.Etiqueta->setFont(f);
    }
    TFrame_Libro_Vuelo& libro_;
};

// --- The frame ---

TFrame_Libro_Vuelo::TFrame_Libro_Vuelo(QWidget* padre) : TFrameLibroBase(padre), Libro(Libro_Vuelos_Global())
{
    setObjectName("TFrame_Libro_Vuelo");
    Mes_Mostrado.Ahora();
    // Mes_Mostrado is kept at the start of a month, and the code that compares or steps months
    // relies on it. Inicia replaces this first value.
    Mes_Mostrado.Inicio_Periodo(TTemps::Periodo_Mes);
    Campo_Calendario = ConfigGPS ? ConfigGPS->Campo_Calendar_Libro.Valor() : 112;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* superior = new QHBoxLayout;
    LabelTitulo = new QLabel(this);
    CheckBoxVerTodos = new QCheckBox(QString::fromUtf8(IdiomaVuelos.Texto(130)), this);
    superior->addWidget(LabelTitulo, 1);
    superior->addWidget(CheckBoxVerTodos);
    l->addLayout(superior);
    PageControlLibro = new QTabWidget(this);
    l->addWidget(PageControlLibro, 1);
    auto* lista = new QWidget;
    auto* calendario = new QWidget;
    auto* estadisticas = new QWidget;
    PageControlLibro->addTab(lista, QString::fromUtf8(IdiomaVuelos.Texto(305)));
    PageControlLibro->addTab(calendario, QString::fromUtf8(IdiomaGPS.Texto(194)));
    PageControlLibro->addTab(estadisticas, QString::fromUtf8(IdiomaGPS.Texto(195)));
    // The three pages are built without flights, since the logbook may not be open yet; Inicia
    // fills them.
    Crea_Lista(lista);
    Crea_Calendario(calendario);
    Crea_Estadisticas(estadisticas);
    connect(CheckBoxVerTodos, &QCheckBox::toggled, this, [this](bool v) { Ver_Todos(v); });
}

TFrame_Libro_Vuelo::~TFrame_Libro_Vuelo()
{
    // The logbook lives longer than this frame, so the flag has to be cleared or it would stay
    // set.
    Libro.Mostrar_En_Mapa = false;
    // The chart holds a bare pointer to Barras, which is destroyed before the child widgets are,
    // so it must let go of it here.
    if (Frame_Graficas) Frame_Graficas->Muestra_Barras(nullptr);
}

void TFrame_Libro_Vuelo::Crea_Lista(QWidget* pagina)
{
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    StringGridVuelos = new QTableWidget(pagina);
    StringGridVuelos->setObjectName("StringGridVuelos");
    StringGridVuelos->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridVuelos->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridVuelos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridVuelos->verticalHeader()->hide();
    StringGridVuelos->verticalHeader()->setDefaultSectionSize(18);
    StringGridVuelos->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(StringGridVuelos);
    tabla_ = std::make_unique<TTablaStringGrid>(StringGridVuelos);
    connect(StringGridVuelos->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { Ordena_Por_Columna(c); });
    // This also fires when code changes the current cell, which is why other methods block the
    // table's signals first. The row is -1 when there is no current cell.
    connect(StringGridVuelos, &QTableWidget::currentCellChanged, this, [this](int fila, int, int, int) {
        Selecciona_Fila(fila);
    });
    connect(StringGridVuelos, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        if (fila < 0 || fila >= Libro.Num_Vuelos()) return;
        // A flight without a track has nothing to draw on the map, so a double click opens its
        // properties instead.
        if (Libro.Vuelo(fila).Sin_Track)
            Propiedades_Vuelo(fila);
        else
            Abre_Vuelo_Mapa(fila);
    });
    connect(StringGridVuelos, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { Menu_Lista(p); });
}

void TFrame_Libro_Vuelo::Crea_Calendario(QWidget* pagina)
{
    auto* l = new QHBoxLayout(pagina);
    auto* navegador = new QFrame(pagina);
    navegador->setObjectName("PanelNavegador");
    navegador->setMinimumSize(185, 70);
    auto* n = new QVBoxLayout(navegador);
    n->setContentsMargins(2, 2, 2, 2);
    auto* fila = new QHBoxLayout;
    // A month and a year back or forward: a flight years ago is a few clicks away.
    const auto boton = [navegador](const char* nombre, const QString& texto) {
        auto* b = new QToolButton(navegador);
        b->setObjectName(nombre);
        b->setText(texto);
        b->setAutoRaise(true);
        return b;
    };
    BotIzqAnyo = boton("BotIzqAnyo", QStringLiteral("\u00AB"));
    BotIzq = boton("BotIzq", QStringLiteral("\u2039"));
    BotDer = boton("BotDer", QStringLiteral("\u203A"));
    BotDerAnyo = boton("BotDerAnyo", QStringLiteral("\u00BB"));
    LabelNavegador = new QLabel(navegador);
    LabelNavegador->setObjectName("LabelNavegador");
    LabelNavegador->setAlignment(Qt::AlignCenter);
    fila->addWidget(BotIzqAnyo);
    fila->addWidget(BotIzq);
    fila->addWidget(LabelNavegador, 1);
    fila->addWidget(BotDer);
    fila->addWidget(BotDerAnyo);
    n->addLayout(fila);
    ComboBoxCampoCalendario = new QComboBox(navegador);
    n->addWidget(ComboBoxCampoCalendario);
    l->addWidget(navegador, 0, Qt::AlignTop);
    PanelCalendario = new QWidget(pagina);
    PanelCalendario->setObjectName("PanelCalendario");
    l->addWidget(PanelCalendario, 1);
    // The day cells are in no layout, so a resize of this panel must reach eventFilter for them to
    // be placed again.
    PanelCalendario->installEventFilter(this);
    // The weekday names above the columns, Monday first.
    for (int d = 0; d < 7; d++) {
        // The system call counts days from 1, so d = 0 asks for day 1, the Monday that
        // Coloca_Calendario puts in the first column.
        Dias_Semana[d] =
            new QLabel(QString::fromStdString(platform::Nombre_Dia_Sistema(d + 1)), PanelCalendario);
        Dias_Semana[d]->setObjectName(QString("LabelDiaSemana%1").arg(d + 1));
        Dias_Semana[d]->setAlignment(Qt::AlignCenter);
    }
    connect(BotIzq, &QToolButton::clicked, this, [this] { Cambia_Mes(-1); });
    connect(BotDer, &QToolButton::clicked, this, [this] { Cambia_Mes(1); });
    connect(BotIzqAnyo, &QToolButton::clicked, this, [this] { Cambia_Mes(-12); });
    connect(BotDerAnyo, &QToolButton::clicked, this, [this] { Cambia_Mes(12); });
    // An empty flight, made only to ask which fields a flight can show.
    TCabeceraVol plantilla(nullptr);
    TCampos campos;
    plantilla.Retorna_Campos(campos);
    for (int i = 0; i < campos.Num(); i++) {
        DString nombre;
        Retorna_Nombre_Campo(campos.Elem(i).id, nombre);
        ComboBoxCampoCalendario->addItem(QString::fromUtf8(nombre.c_str()), campos.Elem(i).id);
    }
    // findData gives -1 for a field that is not offered, and max then picks the first entry. The
    // signal is connected afterwards, so this does not overwrite the stored setting.
    ComboBoxCampoCalendario->setCurrentIndex(std::max(0, ComboBoxCampoCalendario->findData(Campo_Calendario)));
    connect(ComboBoxCampoCalendario, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0) return;
        Campo_Calendario = ComboBoxCampoCalendario->itemData(i).toInt();
        if (ConfigGPS) ConfigGPS->Campo_Calendar_Libro = Campo_Calendario;
        // The field's text is part of the labels, so marking them again is not enough and the
        // cells are rebuilt.
        Pinta_Calendario(true, nullptr);
    });
}

void TFrame_Libro_Vuelo::Crea_Estadisticas(QWidget* pagina)
{
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    auto* control = new QFrame(pagina);
    control->setObjectName("PanelControlGrafica");
    auto* c = new QHBoxLayout(control);
    c->setContentsMargins(3, 2, 3, 2);
    // Puts a caption above a control and adds the pair to the row. It captures local variables by
    // reference, so it must not be kept beyond this method.
    auto columna = [&](int linea, QWidget* w) {
        auto* v = new QVBoxLayout;
        v->setSpacing(1);
        v->addWidget(new QLabel(QString::fromUtf8(IdiomaGraficas.Texto(linea)), control));
        v->addWidget(w);
        c->addLayout(v);
    };
    ComboBoxCampoBarras = new QComboBox(control);
    // Display order only: the id travels as item data, so the list can be reordered without
    // touching Recalcula_Graficas.
    for (int id : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1009, 1008, 1010}) {
        DString nombre;
        Retorna_Nombre_Campo(id, nombre);
        ComboBoxCampoBarras->addItem(QString::fromUtf8(nombre.c_str()), id);
    }
    DateTimePickerStart = new QDateEdit(control);
    DateTimePickerEnd = new QDateEdit(control);
    for (QDateEdit* d : {DateTimePickerStart, DateTimePickerEnd}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat("yyyy-MM-dd");
    }
    ComboBoxIntervalo = new QComboBox(control);
    // Four entries whose positions 0 to 3 are used directly as the Periodo value, so their order
    // matters.
    for (int linea : {196, 197, 198, 199}) ComboBoxIntervalo->addItem(QString::fromUtf8(IdiomaGPS.Texto(linea)));
    columna(0, ComboBoxCampoBarras);
    columna(1, DateTimePickerStart);
    columna(2, DateTimePickerEnd);
    columna(3, ComboBoxIntervalo);
    c->addStretch(1);
    l->addWidget(control);
    Frame_Graficas = new TFrame_Graficas_Old(pagina);
    l->addWidget(Frame_Graficas, 1);
    Barras = std::make_unique<TGraficasBarras>();
}

// Returns false only when the logbook cannot be opened; a refused or failed migration does not
// stop it. Call it once per frame, because it connects the statistics controls at its end and a
// second call would connect them again.
bool TFrame_Libro_Vuelo::Inicia(TVisor_ZarvoGPS* visor, DString& error)
{
    visor_ = visor;
    if (!Libro.Asegura_Abierto(error)) return false;
    if (Libro.Es_Libro_FBK() && Mensaje_Estilo(IdiomaTrazium.Texto(7), IdiomaGPS.Texto(Linea_Titulo),
                                               Estilo_Si_No | Estilo_Informacion) == Respuesta_Si) {
        DString e;
        if (Ejecuta_Proceso_Lento(&Tarea_Migra, &Libro, e, "Migrating to MDB Logbook", IdiomaGPS.Texto(Linea_Titulo),
                                  true, true, false)) {
            // The setting is moved to the file the logbook uses after the migration.
            if (ConfigGPS) ConfigGPS->Logbook_Name = Libro.fichero.c_str();
            Informa(Formatea_Seguro(IdiomaTrazium.Texto(8), {Libro.fichero.c_str()}).c_str(), Estilo_Informacion);
        } else {
            Informa(e.c_str(), Estilo_Error);
        }
    }
    // The columns come from the logbook if it already has some, then from the settings, and last
    // from the default set.
    if (Libro.Campos_Lista.Num() == 0 && ConfigGPS) Libro.Campos_Lista.Lee_Texto(ConfigGPS->LibroVuelo.c_str());
    if (Libro.Campos_Lista.Num() == 0) Campos_Libro_Vuelos_Defecto(Libro.Campos_Lista);
    // Must come before the rows are filled, since row numbers are used as flight indices.
    Libro.Ordena_Como_Base();
    Pon_Columnas();
    Rellena_Lista(-1);
    CheckBoxVerTodos->setChecked(false);
    // Set here as well, because unticking a box that is already clear emits no signal and
    // Ver_Todos would not run.
    Libro.Mostrar_En_Mapa = false;
    LabelTitulo->setText(QString::fromUtf8(Libro.Nombre_Mostrado.c_str()));
    // The calendar opens on the month of the latest flight.
    const TTempsLocal ultimo = Libro.Ultimo_Despegue();
    // Rebuilt with day 1, to keep to the start of a month.
    Mes_Mostrado = TTempsLocal(ultimo.Anyo, ultimo.Mes, 1, 0, 0, 0);
    Pinta_Calendario(true, nullptr);
    PageControlLibro->setCurrentIndex(0);
    Peticion_Barras = TDatosGraficasBarras();
    Peticion_Barras.Inicio = Libro.Primer_Despegue();
    Peticion_Barras.Fin.Ahora();
    // The dates and the interval are set before their signals are connected, so the chart is
    // computed once, by the direct call below, and not once for each control.
    DateTimePickerStart->setDate(A_QDate(Peticion_Barras.Inicio));
    DateTimePickerEnd->setDate(A_QDate(Peticion_Barras.Fin));
    ComboBoxIntervalo->setCurrentIndex(Peticion_Barras.Periodo);
    Frame_Graficas->Muestra_Barras(Barras.get());
    Recalcula_Graficas();
    connect(ComboBoxCampoBarras, &QComboBox::currentIndexChanged, this, [this] { Recalcula_Graficas(); });
    connect(ComboBoxIntervalo, &QComboBox::currentIndexChanged, this, [this] { Recalcula_Graficas(); });
    connect(DateTimePickerStart, &QDateEdit::dateChanged, this, [this] { Recalcula_Graficas(); });
    connect(DateTimePickerEnd, &QDateEdit::dateChanged, this, [this] { Recalcula_Graficas(); });
    return true;
}

// --- List ---

void TFrame_Libro_Vuelo::Pon_Columnas()
{
    // Removes the columns and leaves the rows to Rellena_Lista, which the callers run next.
    tabla_->Borra_Columnas();
    for (int i = 0; i < Libro.Campos_Lista.Num(); i++) {
        const int id = Libro.Campos_Lista.Elem(i).id;
        const QString titulo = Titulo_Columna(id);
        const int c = tabla_->Anyade_Columna(titulo.toUtf8().constData(), Ancho_Columna_Libro(id));
        StringGridVuelos->horizontalHeaderItem(c)->setToolTip(titulo);
    }
    // The sort mark on the sort field's column.
    const int campo = ConfigGPS ? ConfigGPS->Logbook_Order_Field.Valor() : 110;
    // The sort field need not be among the columns; the result is then negative and no sort mark
    // is shown.
    const int columna = Libro.Campos_Lista.Busca_Campo(campo);
    QHeaderView* h = StringGridVuelos->horizontalHeader();
    h->setSortIndicatorShown(columna >= 0);
    if (columna >= 0)
        h->setSortIndicator(columna, ConfigGPS && ConfigGPS->Logbook_Order_Direction.Valor() < 0 ? Qt::DescendingOrder
                                                                                               : Qt::AscendingOrder);
    // No title is cut: a column is at least as wide as its header text and sort mark.
    ui::Ensancha_A_Cabeceras(*h);
}

void TFrame_Libro_Vuelo::Rellena_Lista(int id)
{
    // Blocked so that emptying and filling the table does not pass through Selecciona_Fila and
    // change the selection in the viewer.
    QSignalBlocker b(StringGridVuelos);
    tabla_->Borra_Filas();
    // Held over the whole loop so that the count and the flights stay in step. The mutex is
    // recursive, so a call made under it may lock it again on the same thread.
    std::lock_guard<std::recursive_mutex> g(Libro.Bloqueo_Vuelos);
    for (int i = 0; i < Libro.Num_Vuelos(); i++) {
        DString texto;
        // One text per flight with a tab between fields, in the order of Campos_Lista, which is
        // also the column order.
        Libro.Vuelo(i).Texto_Campos(texto, Libro.Campos_Lista, "\t");
        tabla_->Anyade_Fila(texto.c_str());
    }
    if (id >= 0) {
        // The row is found by id because its place can differ from the one it had before the
        // refill.
        const int i = Libro.Indice_Vuelo(id);
        if (i >= 0) tabla_->Selecciona_Fila(i);
    }
}

void TFrame_Libro_Vuelo::Ordena_Por_Columna(int columna)
{
    if (!ConfigGPS || columna < 0 || columna >= Libro.Campos_Lista.Num()) return;
    const int campo = Libro.Campos_Lista.Elem(columna).id;
    // A click on the current sort column turns the direction round, 1 to -1 and back. Another
    // column takes over the sorting and keeps the direction.
    if (campo == ConfigGPS->Logbook_Order_Field.Valor())
        ConfigGPS->Logbook_Order_Direction = -ConfigGPS->Logbook_Order_Direction.Valor();
    else
        ConfigGPS->Logbook_Order_Field = campo;
    Libro.Ordena_Como_Base();
    Pon_Columnas();
    Rellena_Lista(-1);
}

void TFrame_Libro_Vuelo::Selecciona_Fila(int fila)
{
    // With no valid row only the stored id is cleared; the viewer keeps its selected object.
    if (fila < 0 || fila >= Libro.Num_Vuelos()) {
        Libro.Id_Seleccionado = -1;
        return;
    }
    TCabeceraVol& v = Libro.Vuelo(fila);
    Libro.Id_Seleccionado = v.Id;
    if (visor_) {
        visor_->Pon_Objeto_Seleccionado(&v);
        visor_->Repinta(nullptr);
    }
    // Marks the flight only if it is in the month on display; the calendar does not jump to
    // another month from here.
    Pinta_Calendario(false, &v);
}

void TFrame_Libro_Vuelo::Menu_Lista(const QPoint& punto)
{
    // Below the last row this is -1, and the menu then offers only the commands for the whole
    // logbook.
    const int fila = StringGridVuelos->rowAt(punto.y());
    // The row is selected first because commands 1250 to 1252 act on the viewer's selected object,
    // which Selecciona_Fila sets.
    if (fila >= 0) tabla_->Selecciona_Fila(fila);
    TVectorComandas comandas;
    if (visor_ && fila >= 0 && fila < Libro.Num_Vuelos()) Libro.Vuelo(fila).Anyade_Comandas_Menu(comandas, 0);
    comandas.Anyadir_Comanda(TItemComanda::Separador);
    for (int id : {1202, 1208, 1209, 1207, 1210}) comandas.Anyadir_Comanda(id);
    QMenu menu(this);
    for (int i = 0; i < comandas.Num(); i++) {
        const int id = comandas.Elem(i).Comanda;
        if (id == TItemComanda::Separador) {
            menu.addSeparator();
            continue;
        }
        const DString nombre = comandas.Elem(i).Retorna_Nombre();
        QAction* a = menu.addAction(QString::fromUtf8(nombre.c_str()));
        // The id is captured by value, since the loop variable is gone by the time an entry is
        // chosen.
        connect(a, &QAction::triggered, this, [this, id] {
            // 1250 opens the flight, 1252 deletes it and 1251 shows its properties. With nothing
            // selected they fall through to Ejecuta_Comanda, which ignores them.
            if (id >= 1250 && id <= 1252 && visor_ && visor_->Seleccionado) {
                if (id == 1250) Abre_Vuelo(visor_->Seleccionado);
                else if (id == 1252) Elimina_Vuelo(visor_->Seleccionado);
                else Propiedades_Vuelo(Indice(visor_->Seleccionado));
            } else {
                Ejecuta_Comanda(id);
            }
        });
    }
    // The point is relative to the table's viewport, not to the whole widget. exec waits for the
    // choice, so the local menu lives long enough.
    menu.exec(StringGridVuelos->viewport()->mapToGlobal(punto));
}

// Compares addresses without reading the object, so null or an element from elsewhere simply gives
// -1.
int TFrame_Libro_Vuelo::Indice(TElementoGPS* vuelo)
{
    std::lock_guard<std::recursive_mutex> g(Libro.Bloqueo_Vuelos);
    for (int i = 0; i < Libro.Num_Vuelos(); i++)
        if (&Libro.Vuelo(i) == vuelo) return i;
    return -1;
}

void TFrame_Libro_Vuelo::Abre_Vuelo(TElementoGPS* vuelo)
{
    const int i = Indice(vuelo);
    if (i >= 0) Abre_Vuelo_Mapa(i);
}

void TFrame_Libro_Vuelo::Abre_Vuelo_Mapa(int indice)
{
    if (indice < 0 || indice >= Libro.Num_Vuelos() || !visor_) return;
    TCabeceraVol& v = Libro.Vuelo(indice);
    // A flight whose track is already open is not loaded a second time.
    if (v.Track_Abierto) return;
    // On the heap because the viewer keeps the track once it accepts it; until then each failure
    // path deletes it here.
    auto* track = new TVolGPS(nullptr);
    DString error;
    if (!Libro.Abre_Vuelo(indice, *track, error, nullptr)) {
        Informa(error.c_str(), Estilo_Error);
        delete track;
        return;
    }
    if (!visor_->Anyadir_Track(track)) {
        delete track;
        return;
    }
    v.Track_Abierto = track;
    // Closing the track in the document lets the flight be opened again; the track
    // may outlive this window, the logbook outlives both.
    track->Aviso_Destruccion = [&libro = Libro, id = v.Id](TVolGPS&) {
        // Searched by id because the logbook may have been sorted again since, or the flight
        // deleted, in which case there is nothing to reset.
        const int i = libro.Indice_Vuelo(id);
        if (i >= 0) libro.Vuelo(i).Track_Abierto = nullptr;
    };
    visor_->Pon_Objeto_Senyalado(nullptr);
}

void TFrame_Libro_Vuelo::Propiedades_Vuelo(int indice)
{
    // Callers may pass the -1 of a failed search, which ends here without a message.
    if (indice < 0 || indice >= Libro.Num_Vuelos() || !visor_) return;
    visor_->Pon_Objeto_Seleccionado(&Libro.Vuelo(indice));
    visor_->Edita_Propiedades(&Libro.Vuelo(indice), false, 0);
}

void TFrame_Libro_Vuelo::Elimina_Vuelo(TElementoGPS* vuelo)
{
    const int i = Indice(vuelo);
    if (i < 0 || !Pregunta(IdiomaVuelos.Texto(75))) return;
    // Worked out before the deletion shifts the indices. Of ids 7, 8 and 9, deleting 8 moves the
    // selection to 9, deleting 9 moves it to 8, and a sole flight leaves -1, which selects
    // nothing.
    const int siguiente = i + 1 < Libro.Num_Vuelos() ? Libro.Vuelo(i + 1).Id : i > 0 ? Libro.Vuelo(i - 1).Id : -1;
    // The viewer must drop its pointer before the flight is destroyed.
    if (visor_ && visor_->Seleccionado == vuelo) visor_->Pon_Objeto_Seleccionado(nullptr);
    DString error;
    // A failure without a text is passed over silently, and the views are refreshed in either
    // case.
    if (!Libro.Borra_Vuelo(i, error) && error.Longitud() > 0) Informa(error.c_str(), Estilo_Error);
    Rellena_Lista(siguiente);
    Pinta_Calendario(true, nullptr);
    Recalcula_Graficas();
}

void TFrame_Libro_Vuelo::Ejecuta_Comanda(int id)
{
    switch (id) {
    case 1201: case 1210: Imprime_Libro(); break;
    case 1202: Anyadir_Vuelos(); break;
    // Goes through the check box, whose signal calls Ver_Todos, so the box and the map stay in
    // step.
    case 1207: CheckBoxVerTodos->toggle(); break;
    case 1208: Anyadir_Sin_Track(); break;
    case 1209: Selecciona_Campos(); break;
    default: break;
    }
}

void TFrame_Libro_Vuelo::Ver_Todos(bool ver)
{
    // Set even without a viewer, as the flag belongs to the logbook.
    Libro.Mostrar_En_Mapa = ver;
    if (!visor_) return;
    if (ver) visor_->Reencuadra(true, nullptr);
    visor_->Repinta(nullptr);
}

void TFrame_Libro_Vuelo::Anyadir_Vuelos()
{
    TStringNomFitx nombre;
    Vector<TStringNomFitx> ficheros(10, 10);
    if (!Pregunta_Nombre_Archivo(0, nombre, Abrir_Varios, IdiomaMenu.Texto(6), &ficheros)) return;
    // Stays true until a flight has been stored; the remaining files then go in without the
    // question.
    bool pregunta = true;
    for (int i = 0; i < ficheros.Num(); i++) {
        // A fresh track for each file, destroyed at the end of its turn. A file that cannot be
        // opened is reported and the loop goes on.
        TVolGPS track(nullptr);
        DString error;
        // The row reads none of the flight analysis: it stays pending, and is never
        // run for a track that is only stored.
        if (!track.Abre_Ex(ficheros.Elem(i), error, nullptr, 2, nullptr)) {
            Informa(error.c_str(), Estilo_Error);
            continue;
        }
        // Passed as a copy because Guarda_Vuelo_en_Libro can clear its argument, and only a stored
        // flight may end the questions.
        bool p = pregunta;
        if (Guarda_Vuelo_en_Libro(track, false, p, error)) pregunta = false;
    }
    // One refresh after the whole batch instead of one per file.
    Rellena_Lista(-1);
    Pinta_Calendario(true, nullptr);
    Recalcula_Graficas();
}

void TFrame_Libro_Vuelo::Anyadir_Sin_Track()
{
    DString error;
    const int id = Libro.Nuevo_Vuelo_Manual(error);
    if (id < 0) {
        Informa(error.c_str(), Estilo_Error);
        return;
    }
    // The list is filled before the properties open, so the new flight already has its row. Its
    // index is looked up by id, since its place depends on the sort order.
    Rellena_Lista(id);
    Propiedades_Vuelo(Libro.Indice_Vuelo(id));
}

void TFrame_Libro_Vuelo::Selecciona_Campos()
{
    TCampos ofrecidos, elegidos;
    Campos_Libro_Vuelos(ofrecidos);
    // The dialog works on a copy, so cancelling leaves the columns as they were.
    elegidos.Copia(Libro.Campos_Lista);
    if (!Crea_Form_Seleccion_Campos().Ejecuta(elegidos, ofrecidos, true)) return;
    Libro.Campos_Lista.Copia(elegidos);
    // Kept in the settings as text, the form that Inicia reads back with Lee_Texto.
    DString texto;
    Libro.Campos_Lista.Retorna_Texto(texto);
    if (ConfigGPS) ConfigGPS->LibroVuelo = texto.c_str();
    Pon_Columnas();
    Rellena_Lista(-1);
}

// Writes the same columns and tab-separated rows as the table, in the current sort order. It asks
// nothing and shows nothing; Imprime_Libro does that around it.
bool TFrame_Libro_Vuelo::Imprime_Libro_En(const char* fichero, DString& error)
{
    TPaginaWEBTabla pagina("Logbook");
    for (int i = 0; i < Libro.Campos_Lista.Num(); i++) {
        const int id = Libro.Campos_Lista.Elem(i).id;
        pagina.Anyade_Columna(Titulo_Columna(id).toUtf8().constData(), Ancho_Columna_Libro(id));
    }
    std::lock_guard<std::recursive_mutex> g(Libro.Bloqueo_Vuelos);
    for (int i = 0; i < Libro.Num_Vuelos(); i++) {
        DString texto;
        Libro.Vuelo(i).Texto_Campos(texto, Libro.Campos_Lista, "\t");
        pagina.Anyade_Fila(texto.c_str());
    }
    return pagina.Guarda(fichero, error);
}

void TFrame_Libro_Vuelo::Imprime_Libro()
{
    TStringNomFitx nombre("logbook.html");
    if (!Pregunta_Nombre_Archivo(11, nombre, Guardar, IdiomaMenu.Texto(51))) return;
    DString error;
    if (!Imprime_Libro_En(nombre.c_str(), error)) {
        Informa(error.c_str(), Estilo_Error);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromUtf8(nombre.c_str())));
}

void TFrame_Libro_Vuelo::Vuelo_Guardado(int id)
{
    const int i = Libro.Indice_Vuelo(id);
    // An id that is not in the logbook skips this and the change of month, and only the views are
    // refreshed.
    if (i >= 0 && visor_) visor_->Aviso_Datos_Cambiados();
    // The calendar shows the month of the flight just stored.
    if (i >= 0 && Libro.Vuelo(i).Hora_Despegue.Es_Valido())
        Mes_Mostrado =
            TTempsLocal(Libro.Vuelo(i).Hora_Despegue.Anyo, Libro.Vuelo(i).Hora_Despegue.Mes, 1, 0, 0, 0);
    Rellena_Lista(id);
    Pinta_Calendario(true, nullptr);
    Recalcula_Graficas();
}

void TFrame_Libro_Vuelo::Elemento_Cambiado(TElementoGPS* elemento)
{
    // Only flights of this logbook pass, which also makes the cast below valid.
    if (!elemento || elemento->Tipo() != Tipo_Vuelo_Libro || Indice(elemento) < 0) return;
    // The row texts are built anew but the flights are not sorted again, so an edited flight keeps
    // its row.
    Rellena_Lista(static_cast<TCabeceraVol*>(elemento)->Id);
    Pinta_Calendario(true, nullptr);
    Recalcula_Graficas();
}

void TFrame_Libro_Vuelo::Vuelo_Seleccionado(TCabeceraVol* vuelo)
{
    if (!visor_) return;
    // Tells only the logbook and the viewer; the day cell that calls this has already marked the
    // row through Sincroniza_Seleccion.
    Libro.Id_Seleccionado = vuelo->Id;
    visor_->Pon_Objeto_Seleccionado(vuelo);
    visor_->Repinta(nullptr);
}

// --- Calendar ---

void TFrame_Libro_Vuelo::Sincroniza_Seleccion(TElementoGPS* elemento)
{
    // Takes a selection made elsewhere and shows it in the table and the calendar, without
    // reporting back to the viewer. A month or year node only moves the calendar; a flight also
    // selects its row.
    if (!elemento) return;
    if (elemento->Tipo() == Tipo_Nodo_Libro) {
        TMesesLibroVol* mes = dynamic_cast<TMesesLibroVol*>(elemento);
        // A year stands for its first month with flights.
        if (auto* anyo = dynamic_cast<TAnysLibroVol*>(elemento)) {
            auto m = std::find_if(anyo->Meses.begin(), anyo->Meses.end(),
                                  [](const auto& x) { return x->Num_Hijos() > 0; });
            // A year without flights leaves no month, and the calendar stays where it is.
            mes = m == anyo->Meses.end() ? nullptr : m->get();
        }
        if (!mes) return;
        // Two different months start at least 28 days apart, over 2.4 million seconds, so 1000
        // seconds only absorbs small differences in the times.
        if (std::fabs(TTemps::Diferencia(mes->Inicio(), Mes_Mostrado).Segundos) > 1000) {
            Mes_Mostrado = mes->Inicio();
            Pinta_Calendario(true, nullptr);
        }
        return;
    }
    const int i = Indice(elemento);
    if (i < 0) return;
    TCabeceraVol& v = Libro.Vuelo(i);
    {
        // Without this, selecting the row would run Selecciona_Fila and send the selection to the
        // viewer again.
        QSignalBlocker b(StringGridVuelos);
        tabla_->Selecciona_Fila(i);
    }
    TTempsLocal mes(v.Hora_Despegue.Anyo, v.Hora_Despegue.Mes, 1, 0, 0, 0);
    const bool otro = std::fabs(TTemps::Diferencia(mes, Mes_Mostrado).Segundos) > 1000;
    if (otro) Mes_Mostrado = mes;
    // The cells are rebuilt only if the month changed; otherwise just the marks move.
    Pinta_Calendario(otro, &v);
}

void TFrame_Libro_Vuelo::Cambia_Mes(int meses)
{
    // Goes one month at a time, so -12 ends on the same month a year earlier. Going back from
    // January, the month falls to 0 and becomes December of the year before.
    for (int i = 0; i < std::abs(meses); i++) {
        if (meses > 0) {
            Mes_Mostrado.Siguiente_Periodo(TTemps::Periodo_Mes);
        } else if (--Mes_Mostrado.Mes < 1) {
            Mes_Mostrado.Mes = 12;
            Mes_Mostrado.Anyo--;
        }
    }
    Pinta_Calendario(true, nullptr);
}

// With total false the existing cells are only marked again. That is right only while the month is
// unchanged, so code that moves the month or changes the flights must pass true.
void TFrame_Libro_Vuelo::Pinta_Calendario(bool total, TCabeceraVol* vuelo)
{
    LabelNavegador->setText(QString::fromUtf8(Nombre_Mes_Anyo(Mes_Mostrado, " ").c_str()));
    const int dias = TTemps::Dias_Mes(Mes_Mostrado.Mes, Mes_Mostrado.Anyo);
    // The size test catches a first call without cells, but not two months of equal length, such
    // as January and March.
    if (!total && int(Dias.size()) == dias) {
        for (auto* d : Dias) d->Selecciona_Vuelo(vuelo);
        return;
    }
    for (auto* d : Dias) delete d;
    Dias.clear();
    // One list per day, counted from 0, so the flights of day 1 are in vuelos[0].
    const auto vuelos = Vuelos_Dias_Mes(Libro, Mes_Mostrado.Anyo, Mes_Mostrado.Mes);
    for (int d = 1; d <= dias; d++) {
        auto* celda = new TFrame_Dia_Calendario_Libro(PanelCalendario, d, *this);
        for (TCabeceraVol* v : vuelos[size_t(d - 1)]) celda->Anyadir_Vuelo(v, v == vuelo, Texto_Calendario(*v, Campo_Calendario));
        celda->Crea_Etiquetas();
        // A child added to a parent that is already visible stays hidden until it is shown.
        celda->show();
        Dias.push_back(celda);
    }
    Coloca_Calendario();
}

void TFrame_Libro_Vuelo::Coloca_Calendario()
{
    // Whole-number division, so up to six pixels can stay free at the right edge.
    const int ancho = PanelCalendario->width() / 7;
    const int cabecera = Dias_Semana[0]->sizeHint().height();
    for (int d = 0; d < 7; d++) Dias_Semana[d]->setGeometry(d * ancho, 0, ancho, cabecera);
    // A resize can arrive before the first month is drawn; then only the weekday names are placed.
    if (Dias.empty()) return;
    const int dia_semana = TTemps(Mes_Mostrado.Anyo, Mes_Mostrado.Mes, 1, 0, 0, 0).Dia_Semana();
    const int filas = Filas_Calendario(Mes_Mostrado.Anyo, Mes_Mostrado.Mes);
    const int alto = (PanelCalendario->height() - cabecera) / filas;
    // The column of day 1. If the month starts on a Wednesday, weekday 3, c is 2: day 5 takes the
    // last column and day 6 starts the next row.
    int c = dia_semana - 1, r = 0;
    for (auto* d : Dias) {
        d->setGeometry(c * ancho, cabecera + r * alto, ancho, alto);
        if (++c > 6) {
            c = 0;
            r++;
        }
    }
}

bool TFrame_Libro_Vuelo::eventFilter(QObject* o, QEvent* e)
{
    if (o == PanelCalendario && e->type() == QEvent::Resize) Coloca_Calendario();
    // The event is passed on, so the panel still handles its own resize.
    return TFrameLibroBase::eventFilter(o, e);
}

// --- Statistics ---

void TFrame_Libro_Vuelo::Recalcula_Graficas()
{
    if (!Barras || ComboBoxCampoBarras->currentIndex() < 0) return;
    Peticion_Barras.Campo = ComboBoxCampoBarras->currentData().toInt();
    Peticion_Barras.Inicio = De_QDate(DateTimePickerStart->date());
    Peticion_Barras.Fin = De_QDate(DateTimePickerEnd->date());
    // An index outside 0 to 3 leaves the earlier interval in place.
    if (ComboBoxIntervalo->currentIndex() >= 0 && ComboBoxIntervalo->currentIndex() <= 3)
        Peticion_Barras.Periodo = ComboBoxIntervalo->currentIndex();
    *static_cast<TValoresBarras*>(Barras.get()) = TValoresBarras();
    // The line above emptied just the TValoresBarras part of Barras, so old values do not mix with
    // the new ones while the chart keeps pointing at the same object.
    Libro.Estadistica_Periodos(*Barras, Peticion_Barras, nullptr);
    Frame_Graficas->Muestra_Barras(Barras.get());
}

// --- Storing tracks ---

void Pon_Destino_Mensajes_Libro(QObject* destino)
{
    // A null target is allowed and means that stored flights are announced to nobody.
    Destino_Libro() = destino;
}

void Avisa_Vuelo_Guardado(int id)
{
    if (Destino_Libro()) ui::Posta_Mensaje(Destino_Libro(), pentaloc::Msg_Libro_Vuelo, id, 0);
}

bool Libro_Disponible(bool& pregunta)
{
    if (Libro_Vuelos_Global().Existe_Libro()) return true;
    // On entry pregunta says whether to ask; on return it tells whether the user gave any answer
    // but No. The result is false in both cases, because there is still no logbook.
    if (pregunta) pregunta = Mensaje_Estilo(IdiomaVuelos.Texto(72), IdiomaGPS.Texto(Linea_Titulo),
                                            Estilo_Si_No | Estilo_Pregunta) != Respuesta_No;
    return false;
}

// Returns true only if the flight was stored. pregunta asks for a confirmation and is cleared for
// a flight that came from this logbook; mensajes controls the success notice and the report of a
// missing logbook.
bool Guarda_Vuelo_en_Libro(TVolGPS& track, bool mensajes, bool& pregunta, DString& error)
{
    TLibro_de_Vuelos& libro = Libro_Vuelos_Global();
    // A flight of the open logbook: the same file, compared exactly.
    const bool propio = track.Es_Vuelo_Libro() && libro.Hay_Vuelos() &&
                        TLibro_de_Vuelos::Ruta_De_Nombre(track.fichero.c_str()) == libro.fichero.c_str();
    if (propio) {
        mensajes = false;
        pregunta = false;
    } else {
        // False on entry, so Libro_Disponible only checks and puts no question of its own.
        bool sin_pregunta = false;
        if (!libro.Cargado && !Libro_Disponible(sin_pregunta)) {
            error = IdiomaVuelos.Texto(143);
            if (mensajes) Informa(error.c_str(), Estilo_Error);
            return false;
        }
    }
    if (pregunta) {
        const DString nombre = libro.Nombre_Mostrado.Longitud() > 0 || !ConfigGPS ? libro.Nombre_Mostrado
                                                                                 : DString(ConfigGPS->Logbook_Name.c_str());
        // A refusal returns false and leaves error as it was, so the caller cannot tell the reason
        // from the text.
        if (!Pregunta(Formatea_Seguro(IdiomaVuelos.Texto(156), {nombre.c_str()}).c_str())) return false;
    }
    if (!libro.Asegura_Abierto(error)) {
        Informa(error.c_str(), Estilo_Error);
        return false;
    }
    int id = -1;
    DString solapado;
    bool ok = false;
    // A flight from this logbook skips the check, since it would be found as its own duplicate and
    // could never be updated.
    if (!propio && libro.Vuelo_Ya_Existe(track, solapado)) {
        error = solapado;
    } else {
        ok = libro.Guarda_Vuelo(track, error, id, true, true);
    }
    // Posted after a refusal as well; the id is still -1 when Guarda_Vuelo was not called.
    Avisa_Vuelo_Guardado(id);
    if (ok && mensajes) Informa(IdiomaVuelos.Texto(300), Estilo_Informacion);
    // Shown even when mensajes is false. Anyadir_Vuelos relies on this, as it reports nothing
    // itself when storing fails.
    if (!ok && error.Longitud() > 0) Informa(error.c_str(), Estilo_Error);
    return ok;
}
