/*
 * Lists track points, waypoints, charts, tracks, routes or reliefs in one shared table, with side
 * buttons and a context menu. Inicializa stores the element, the viewer and the window, and takes
 * from the element the Tipo that then decides columns, rows, buttons and title. Aplica_Seleccion
 * copies the grid's selection to the viewer, whose state the menu is built from. Buttons and menu
 * both end in Ejecuta_Comanda, which runs a command on the viewer's multi-selection, in this
 * panel, or by a message to the window. Operations that change the listed elements finish by
 * refilling the table.
 */
#include "app/mainwindow/Unit_frame_listas.h"

#include "ui_Unit_frame_listas.h"

#include "app/mainwindow/Condiciones_visor.h"
#include "app/mainwindow/Items_comanda.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/mainwindow/Unit_frame_lista_mapas.h"
#include "app/settings/Ayuda_zarvogps.h"
#include "app/settings/Catalogo_comandas.h"
#include "app/settings/Config.h"
#include "app/settings/Estado_comandas.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Reloj_tierra.h"
#include "base/Vector_comandas.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Listas_campos.h"
#include "data/Ruta.h"
#include "drawing/Idc_coord.h"
#include "tracks/Conversiones_tracks.h"
#include "tracks/Vol_gps.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>

#include <algorithm>

namespace {

enum : int {
    // The list kinds take the values of the Tipo_ constants, so the result of an element's Tipo()
    // can be compared with them directly.
    Lista_Track = Tipo_Track,
    Lista_Balizas = Tipo_Balizas,
    Lista_Cartas = Tipo_Cjto_Mapas,
    Lista_Tracks = Tipo_Vec_Vuelos,
    Lista_Rutas = Tipo_Vec_Rutas,
    Lista_Relieves = Tipo_Relieves,
};

constexpr int Alto_Fila_Puntos = 18;
constexpr int Alto_Fila = 32;
constexpr int Alto_Cabecera = 18;
constexpr int Linea_Filas = 188;
constexpr int Tipo_Dialogo_Balizas = 4;
constexpr int Ancho_Panel_Botones = 130; // the side buttons' panel of the design
constexpr int Modo_Abrir = 0;

// Commands that the panel runs itself.
enum : int {
    Cmd_Separador = 10,
    Cmd_Columnas = 137,
    Cmd_Editar = 151,
    Cmd_Importar = 416,
    Cmd_Exportar = 417,
    Cmd_HTML = 505,
    Cmd_Unir = 729,
    Cmd_Ayuda = 1509,
};

// The ids run in the order of the buttons from top to bottom. The vectors are static because a
// reference to them is returned.
const std::vector<int>& Comandas_Botones(int tipo)
{
    static const std::vector<int> track = {505, 1509}, balizas = {408, 404, 406, 407, 410, 412, 416, 417, 505, 1509},
                                  cartas = {301, 353, 354, 355, 360, 1509}, tracks = {701, 751, 750, 755, 786, 123, 1509},
                                  rutas = {803, 850, 801, 852, 1003, 1509}, relieves = {601, 660, 1509}, otra = {1509};
    switch (tipo) {
    case Lista_Track: return track;
    case Lista_Balizas: return balizas;
    case Lista_Cartas: return cartas;
    case Lista_Tracks: return tracks;
    case Lista_Rutas: return rutas;
    case Lista_Relieves: return relieves;
    default: return otra;
    }
}

// The commands of the menu over a multi-selection with no selected element.
std::vector<int> Comandas_Seleccion(int tipo)
{
    switch (tipo) {
    case Lista_Balizas: return {151, 452, 454, 123};
    case Lista_Cartas: return {353, 123};
    case Lista_Tracks: return {750, 786, 123};
    case Lista_Rutas: return {852, 123};
    case Lista_Relieves: return {605, 658, 661, 123};
    default: return {123};
    }
}

// A result of -1 stands for no topic, as for the track points, and Ayuda then opens nothing.
int Tema_Ayuda(int tipo)
{
    switch (tipo) {
    case Lista_Balizas: return 710;
    case Lista_Cartas: return 510;
    case Lista_Tracks: return 310;
    case Lista_Rutas: return 7;
    case Lista_Relieves: return 610;
    default: return -1;
    }
}

// Takes out the first ampersand, so that "&Tracks" gives "Tracks" and the mnemonic mark of a menu
// text does not show in titles and buttons. A null text gives an empty string.
QString Sin_Ampersand(const char* texto)
{
    QString t = QString::fromUtf8(texto ? texto : "");
    const qsizetype i = t.indexOf('&');
    if (i >= 0) t.remove(i, 1);
    return t;
}

} // namespace

TFrame_Listas::TFrame_Listas(QWidget* parent)
    : TFrameAlojado(parent), ui_(std::make_unique<Ui::TFrame_Listas>()), popup_(std::make_unique<QMenu>())
{
    ui_->setupUi(this);
    Recolorea(false);
    QTableWidget& grid = Lista().Grid();
    // With this policy Qt emits customContextMenuRequested instead of handling the menu in the
    // grid.
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection is applied first because Comandas_Menu looks at the viewer's selection and not
    // at the grid's. The point arrives in viewport coordinates, hence the mapping through the
    // viewport.
    connect(&grid, &QTableWidget::customContextMenuRequested, this, [this, &grid](const QPoint& p) {
        Aplica_Seleccion();
        Menu_Contextual(grid.viewport()->mapToGlobal(p));
    });
    connect(&grid, &QTableWidget::cellClicked, this, [this] {
        Aplica_Seleccion();
        Notifica_Uso();
    });
}

TFrame_Listas::~TFrame_Listas() = default;

TFrame_Lista_Elementos& TFrame_Listas::Lista() const
{
    return *ui_->Frame_Lista_Mapas->Frame_Lista_ElemMapas;
}

// Tipo has to be set before the other steps, which all branch on it, and the columns have to exist
// before Rellena puts values in them. A null element gives -1, which leads to an empty title and
// the help button alone.
void TFrame_Listas::Inicializa(TElementoGPS* elemento, TVisor_ZarvoGPS* visor, void* ventana)
{
    Elemento = elemento;
    Visor = visor;
    Ventana = ventana;
    Tipo = elemento ? elemento->Tipo() : -1;
    QTableWidget& grid = Lista().Grid();
    const bool puntos = Tipo == Lista_Track || Tipo == Lista_Balizas;
    grid.verticalHeader()->setDefaultSectionSize(puntos ? Alto_Fila_Puntos : Alto_Fila);
    if (!puntos) grid.horizontalHeader()->setFixedHeight(Alto_Cabecera);
    Pon_Columnas();
    Rellena(nullptr);
    Pon_Botones();
    Pon_Titulo();
}

// Null for the kinds whose columns are fixed in Pon_Columnas. Elige_Columnas writes through this
// pointer without a test, so it must be called for the three kinds with a setting only, as
// Ejecuta_Comanda ensures.
TstringConfig* TFrame_Listas::Setting_Columnas() const
{
    switch (Tipo) {
    case Lista_Track: return &ConfigGPS->Lista_Puntos;
    case Lista_Balizas: return &ConfigGPS->Campos_Lista_Waypoints;
    case Lista_Tracks: return &ConfigGPS->Campos_Lista_Tracks;
    default: return nullptr;
    }
}

void TFrame_Listas::Pon_Columnas()
{
    TCampos& campos = Lista().Campos;
    campos.Vacia();
    if (TstringConfig* setting = Setting_Columnas()) campos.Lee_Texto(setting->Valor().c_str());
    // A waypoint setting that yields no fields falls back to the full waypoint list, so the table
    // is not left without columns.
    if (Tipo == Lista_Balizas && campos.Num() == 0) Campos_Lista_Balizas(campos);
    if (Tipo == Lista_Rutas)
        for (const int id : {1201, 1202, 119, 124}) campos.Anyadir_Campo(id);
    if (Tipo == Lista_Relieves)
        for (const int id : {1601, 1602}) campos.Anyadir_Campo(id);
    if (Tipo == Lista_Cartas) Campos_Lista_Mapas(campos);
    // The cells hold bare numbers: the headers carry their units.
    Lista().Unidades_Cabecera = true;
    Lista().Inicializa();
    Lista().Pon_Columnas();
}

void TFrame_Listas::Rellena(TElementoGPS* seleccionar)
{
    TRelojTierra espera;
    TFrame_Lista_Elementos& lista = Lista();
    lista.Elementos.Vacia();
    // Cleared on each fill, since the callback belongs to the kinds that can be reordered; the
    // charts and the reliefs set it again below.
    lista.Filas_Intercambiadas = nullptr;
    if (!Visor) return;
    if (Tipo == Lista_Cartas) {
        TCampos campos;
        Campos_Lista_Mapas(campos);
        // The up and down buttons change the order in which the charts are drawn.
        ui_->Frame_Lista_Mapas->Rellena(*Visor->Cjto_Charts, campos, true, 0);
        lista.Filas_Intercambiadas = [this](TFrame_Lista_Elementos* l, int desde, int hasta) {
            // The list has already moved the element when this runs, so it is found at the new
            // index. Moving it from row 3 to row 2 passes a shift of -1 to the set, which keeps
            // the drawing order in step with the table.
            Visor->Cjto_Charts->Mueve_Hijo(&l->Elementos.Elem(hasta), hasta - desde);
            Visor->Repinta_Todo(&Modo_Repintado_Total);
        };
        // The fill above made row 0 current; this second one moves to the element asked for.
        if (seleccionar) lista.Rellena(seleccionar);
    } else {
        // The addresses of the track's own points go into the list, so the table has to be
        // refilled after points are added or removed.
        if (auto* track = dynamic_cast<TVolGPS*>(Elemento); track && Tipo == Lista_Track)
            for (int i = 0; i < track->Num(); i++) lista.Elementos.Inserta(&track->Punto(i));
        if (Tipo == Lista_Tracks)
            for (int i = 0; i < Visor->Vuelos.Vuelos.Num(); i++)
                lista.Elementos.Inserta(&Visor->Vuelos.Vuelo(Visor->Vuelos.Vuelos.Primero() + i));
        if (auto* balizas = dynamic_cast<TBalizas*>(Elemento); balizas && Tipo == Lista_Balizas)
            for (int i = balizas->Primera_Baliza(); i < balizas->Num_Balizas(); i++)
                if (balizas->Existe_Baliza(i)) lista.Elementos.Inserta(&balizas->Retorna_Baliza(i));
        if (Tipo == Lista_Rutas)
            for (int i = 0; i < Visor->Rutas.Num(); i++) lista.Elementos.Inserta(&Visor->Rutas.Ruta(i));
        if (Tipo == Lista_Relieves) {
            for (int i = 0; i < Visor->Relieves->Num(); i++)
                if (TInterfazRelieve* r = Visor->Relieves->Relieve(i)) lista.Elementos.Inserta(r);
            lista.Muestra_Botones();
            lista.Filas_Intercambiadas = [this](TFrame_Lista_Elementos* l, int desde, int hasta) {
                Visor->Relieves->Mueve_Hijo(&l->Elementos.Elem(hasta), hasta - desde);
                Visor->Repinta_Todo(&Modo_Repintado_Total);
            };
        }
        lista.Rellena(seleccionar);
    }
    ui_->StatusBarListas->setText(QString::number(lista.Elementos.Num()) + " " +
                                  QString::fromUtf8(IdiomaGPS.Texto(Linea_Filas)));
}

void TFrame_Listas::Selecciona_Elemento(TElementoGPS* elemento)
{
    // Indice counts from Primero while Pon_Fila wants a row from zero, hence the subtraction. An
    // element that is not listed leaves the current row as it is.
    const int i = Lista().Elementos.Indice(elemento);
    if (i >= 0) Lista().Pon_Fila(i - Lista().Elementos.Primero());
}

void TFrame_Listas::Pon_Titulo()
{
    const char* texto = "";
    switch (Tipo) {
    case Lista_Track: texto = IdiomaVuelos.Texto(4); break;
    case Lista_Balizas: texto = IdiomaMenu.Texto(17); break;
    case Lista_Cartas: texto = IdiomaMenu.Texto(97); break;
    case Lista_Tracks: texto = IdiomaMenu.Texto(7); break;
    case Lista_Rutas: texto = IdiomaMenu.Texto(19); break;
    case Lista_Relieves: texto = IdiomaMenu.Texto(63); break;
    default: break;
    }
    QString titulo = Sin_Ampersand(texto);
    // These two kinds show the contents of one element, so its file name follows the text after a
    // colon; the other kinds list what the viewer holds.
    if ((Tipo == Lista_Track || Tipo == Lista_Balizas) && Elemento)
        titulo += ": " + QString::fromUtf8(Elemento->fichero.Nombre().c_str());
    ui_->Panel1->setText(titulo);
}

void TFrame_Listas::Pon_Botones()
{
    // The old buttons are deleted at once and not later, so Botones cannot report them next to the
    // new ones. The loop runs over the list that findChildren returned, which the deletions do not
    // change.
    for (TButtonGlobs* b : ui_->PanelBots->findChildren<TButtonGlobs*>()) delete b;
    // The track points have no visible side panel; their commands come from the context menu.
    ui_->PanelBots->setVisible(Tipo != Lista_Track);
    const TCondicionesVisor condiciones(Visor);
    // The panel is as wide as its widest caption needs, never narrower than its design.
    std::vector<TButtonGlobs*> botones;
    int ancho = Ancho_Panel_Botones;
    // Two passes are needed: the width is known only after every caption has been measured. A
    // caption that asks for 150 makes the panel 160 wide, and then all the buttons take 150, with
    // a margin of 5 on both sides.
    for (const int id : Comandas_Botones(Tipo)) {
        auto* boton = new TButtonGlobs(id, ui_->PanelBots);
        DString texto;
        Nombre_Comanda(id, texto);
        boton->setText(Sin_Ampersand(texto.c_str()));
        ancho = std::max(ancho, boton->sizeHint().width() + 10);
        botones.push_back(boton);
    }
    ui_->PanelBots->setFixedWidth(ancho);
    int y = 5;
    for (TButtonGlobs* boton : botones) {
        const int id = boton->Comanda;
        boton->setGeometry(5, y, ancho - 10, 20);
        int estilo = 0;
        bool marcado = false, visible = false, habilitado = false;
        // The state is taken once, while the panel is being built, and later changes in the viewer
        // do not reach the buttons until the next Pon_Botones. A command that is not visible keeps
        // its place as a disabled button.
        Estado_Comanda(id, estilo, marcado, visible, habilitado, condiciones);
        boton->setEnabled(visible && habilitado && !Comanda_Pendiente_Form(id, Visor));
        connect(boton, &QPushButton::clicked, this, [this, id] {
            Notifica_Uso();
            Click_Boton(id);
        });
        boton->show();
        // Buttons 20 high with gaps of 5: their tops fall at 5, 30, 55 and so on.
        y += 25;
    }
}

QString TFrame_Listas::Titulo() const
{
    return ui_->Panel1->text();
}

QString TFrame_Listas::Status() const
{
    return ui_->StatusBarListas->text();
}

std::vector<int> TFrame_Listas::Botones() const
{
    std::vector<int> ids;
    for (TButtonGlobs* b : ui_->PanelBots->findChildren<TButtonGlobs*>()) ids.push_back(b->Comanda);
    return ids;
}

void TFrame_Listas::Recolorea(bool)
{
    for (QWidget* w : {static_cast<QWidget*>(ui_->PanelBots), static_cast<QWidget*>(ui_->Panel1)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, Qt::white);
        w->setPalette(p);
    }
}

bool TFrame_Listas::Rueda_Raton(Qt::KeyboardModifiers, int delta, const QPoint&)
{
    QTableWidget& grid = Lista().Grid();
    // No current row, as in an empty grid, counts as not handled. The test must come before the
    // clamp, whose upper limit would be -1 with no rows.
    if (grid.currentRow() < 0) return false;
    // One row per call whatever the size of the delta: from row 4, 120 goes to row 5 and -120 to
    // row 3. At the first and last rows the clamp keeps the position.
    const int fila = std::clamp(grid.currentRow() + (delta > 0 ? 1 : -1), 0, grid.rowCount() - 1);
    grid.setCurrentCell(fila, std::max(0, grid.currentColumn()));
    return true;
}

// The result follows the order of the list and not the order of the clicks; Une_Tracks and
// Edita_Balizas depend on this for their first element.
std::vector<TElementoGPS*> TFrame_Listas::Seleccionados() const
{
    std::vector<TElementoGPS*> elementos;
    const TFrame_Lista_Elementos& lista = Lista();
    for (int i = 0; i < lista.Elementos.Num(); i++) {
        TElementoGPS* e = &lista.Elementos.Elem(lista.Elementos.Primero() + i);
        if (lista.Esta_Seleccionado(e)) elementos.push_back(e);
    }
    return elementos;
}

// Leaves the viewer in one of two states: a single selected object with an empty Seleccion, or
// several objects in Seleccion and no selected object. Comandas_Menu tells them apart by this.
void TFrame_Listas::Aplica_Seleccion()
{
    if (!Visor) return;
    const std::vector<TElementoGPS*> elegidos = Seleccionados();
    // With nothing selected in the grid the viewer keeps the selection it had.
    if (elegidos.empty()) return;
    Visor->Seleccion.Vacia();
    if (elegidos.size() == 1) {
        // The current element is preferred; the selected one stands in when no row is current.
        Visor->Pon_Objeto_Seleccionado(Lista().Elemento_Actual() ? Lista().Elemento_Actual() : elegidos[0]);
        return;
    }
    for (TElementoGPS* e : elegidos) Visor->Seleccion.Inserta(e);
    Visor->Pon_Objeto_Seleccionado(nullptr);
    Visor->Repinta(nullptr);
}

// Needs a viewer, which Menu_Contextual has checked.
void TFrame_Listas::Comandas_Menu(TVectorComandas& lista)
{
    // False just for a multi-selection: no selected object while Seleccion holds some. An empty
    // selection still takes the viewer's own menu, with a null object.
    const bool propio = Visor->Seleccionado || Visor->Seleccion.Num() == 0;
    // The element's own commands: the map's entries (new waypoint here...) have no
    // place in a list.
    if (propio)
        Visor->Popup_Comandas(lista, false, true, Visor->Seleccionado);
    else
        for (const int id : Comandas_Seleccion(Tipo)) lista.Anyadir_Comanda(id);
    // Joining needs at least two tracks, so the entry is left out for one.
    if (Tipo == Lista_Tracks && Lista().Num_Seleccionados() > 1) lista.Anyadir_Comanda(Cmd_Unir);
    if (Tipo == Lista_Track) {
        if (propio) lista.Anyadir_Comanda(760);
        lista.Anyadir_Comanda(798);
        lista.Anyadir_Comanda(Cmd_HTML);
    }
    if (Tipo == Lista_Balizas)
        for (const int id : {Cmd_Importar, Cmd_Exportar, Cmd_HTML}) lista.Anyadir_Comanda(id);
    // These are the kinds for which Setting_Columnas gives a setting to store the choice in.
    if (Tipo == Lista_Track || Tipo == Lista_Balizas || Tipo == Lista_Tracks) {
        lista.Anyadir_Comanda(Cmd_Separador);
        lista.Anyadir_Comanda(Cmd_Columnas);
    }
}

void TFrame_Listas::Click_Menu(void* datos, TMenuItemZarvo* item)
{
    // The data pointer is the panel that Menu_Contextual hands over with this callback; the cast
    // holds as long as both name the same class.
    static_cast<TFrame_Listas*>(datos)->Ejecuta_Comanda(item->Comanda);
}

void TFrame_Listas::Menu_Contextual(const QPoint& pantalla)
{
    if (!Visor) return;
    TVectorComandas lista;
    Comandas_Menu(lista);
    if (lista.Num() == 0) return;
    // The menu is a member because popup returns at once, while the menu is still open. Clearing
    // it drops the entries of the previous use.
    popup_->clear();
    Crea_Menu_Comandas(lista, Visor, Click_Menu, this, popup_.get(), popup_.get(), false, true);
    popup_->popup(pantalla);
}

void TFrame_Listas::Click_Boton(int id)
{
    // A button works on the current row, so that element becomes the viewer's object before the
    // command runs. With no current row the viewer's object stays as it was.
    if (Visor && Lista().Elemento_Actual()) Visor->Pon_Objeto_Seleccionado(Lista().Elemento_Actual());
    Ejecuta_Comanda(id);
}

void TFrame_Listas::Ejecuta_Comanda(int id)
{
    if (!Visor) return;
    // A multi-selection has the first say: when the viewer reports the command as done, the cases
    // below are not reached, even for ids that the panel handles.
    if (Visor->Seleccion.Num() > 0 && Visor->Ejecuta_Comanda_Seleccion(id)) return;
    // A case whose condition fails breaks out and goes to the window like any other command.
    // Editing with one waypoint selected, for example, is posted, while with several it opens
    // Edita_Balizas.
    switch (id) {
    case Cmd_Columnas:
        if (Setting_Columnas()) return Elige_Columnas();
        break;
    case Cmd_Editar:
        if (Tipo == Lista_Balizas && Seleccionados().size() > 1) return Edita_Balizas();
        break;
    case Cmd_Importar:
        if (Tipo == Lista_Balizas) return Importa_Balizas();
        break;
    case Cmd_Exportar:
        if (Tipo == Lista_Balizas) return Exporta_Balizas();
        break;
    case Cmd_HTML: Lista().Exporta_HTML(); return;
    case Cmd_Unir: return Une_Tracks();
    case Cmd_Ayuda: return Ayuda();
    default: break;
    }
    pentaloc::Posta_Mensaje(Ventana, pentaloc::Msg_Comanda, id, 0);
}

void TFrame_Listas::Elige_Columnas()
{
    TCampos ofrecidos;
    if (Tipo == Lista_Track) Campos_Puntos_Track(ofrecidos);
    if (Tipo == Lista_Balizas) Campos_Lista_Balizas(ofrecidos);
    // A track without a parent, built just to ask which fields tracks offer.
    if (Tipo == Lista_Tracks) TVolGPS(nullptr).Retorna_Campos(ofrecidos);
    TCampos columnas;
    // The form works on a copy, so cancelling leaves the columns of the table untouched.
    columnas.Copia(Lista().Campos);
    if (!Crea_Form_Seleccion_Campos().Ejecuta(columnas, ofrecidos, true)) return;
    DString texto;
    columnas.Retorna_Texto(texto);
    *Setting_Columnas() = texto;
    // Pon_Columnas reads the columns back from the setting, so the new text has to be stored
    // before this call. The refill then puts values in the new columns.
    Pon_Columnas();
    Rellena(nullptr);
}

void TFrame_Listas::Edita_Balizas()
{
    auto* fichero = dynamic_cast<TBalizas*>(Elemento);
    if (!fichero) return;
    std::vector<TBaliza*> balizas;
    // These pointers are used until the end of the edit, so the refill waits until the settings
    // have been copied.
    for (TElementoGPS* e : Seleccionados())
        if (auto* b = dynamic_cast<TBaliza*>(e)) balizas.push_back(b);
    if (balizas.empty()) return;
    // One copy stands for all of them: its name lists theirs, its settings go to each.
    TBalizas temporal(nullptr);
    auto* copia = new TBaliza(&temporal);
    copia->Copia(*balizas[0]);
    DString nombres;
    // Three waypoints A, B and C give the name "A,B,C", with no comma before the first.
    for (size_t i = 0; i < balizas.size(); i++) {
        if (i > 0) nombres += ",";
        nombres += balizas[i]->nombre;
    }
    copia->nombre = nombres;
    temporal.Anyadir_Baliza(copia, -1, false);
    Visor->Baliza_En_Edicion = copia;
    const bool ok = Visor->Edita_Baliza(copia, 0);
    // Reset before the result is looked at, so a cancelled edit does not leave the viewer pointing
    // at the temporary copy.
    Visor->Baliza_En_Edicion = nullptr;
    if (!ok) return;
    for (TBaliza* b : balizas) b->Copia_Presentacion(*copia);
    // Reached only after an accepted edit; a cancelled one does not mark the file as modified.
    fichero->Marca_Modificado();
    Rellena(nullptr);
    Visor->Repinta_Todo(&Modo_Repintado_Total);
}

void TFrame_Listas::Importa_Balizas()
{
    auto* fichero = dynamic_cast<TBalizas*>(Elemento);
    DString nombre;
    if (!fichero || !Pregunta_Nombre_Archivo(Tipo_Dialogo_Balizas, nombre, Modo_Abrir, "")) return;
    TBalizas temporal(nullptr);
    DString error;
    // A failed opening ends the import only if it brought no waypoints: a file that fails after 20
    // of them still adds those 20, without a message. When nothing was read, the message appears
    // if there is an error text.
    if (!Abre_Elemento(temporal, nombre.c_str(), error) && temporal.Num_Balizas() == 0) {
        if (!error.Es_Vacia()) Mensaje_Estilo(error.c_str(), Titulo_Mensajes(), Estilo_Error);
        return;
    }
    for (int i = temporal.Primera_Baliza(); i < temporal.Num_Balizas(); i++) {
        if (!temporal.Existe_Baliza(i)) continue;
        // New waypoints are made for the destination file, because the temporary set ends with
        // this method.
        auto* b = new TBaliza(fichero);
        b->Copia(temporal.Retorna_Baliza(i));
        fichero->Anyadir_Baliza(b, -1, true);
    }
    Visor->Repinta_Todo(&Modo_Repintado_Total);
    Rellena(nullptr);
}

// Saves copies of the selected waypoints through a temporary set, so the list's own file is
// neither changed nor renamed.
void TFrame_Listas::Exporta_Balizas()
{
    TBalizas temporal(nullptr);
    for (TElementoGPS* e : Seleccionados())
        if (auto* b = dynamic_cast<TBaliza*>(e)) {
            auto* copia = new TBaliza(&temporal);
            copia->Copia(*b);
            temporal.Anyadir_Baliza(copia, -1, false);
        }
    // With no waypoint selected the method ends before any file is asked for.
    if (temporal.Num_Balizas() == 0) return;
    temporal.Pon_Flag(Flag_Nuevo, true);
    Guarda_Elemento_Como(temporal, Tipo_Dialogo_Balizas);
}

void TFrame_Listas::Une_Tracks()
{
    VectorP<TVolGPS> tracks(10, 10, false);
    for (TElementoGPS* e : Seleccionados())
        if (auto* t = dynamic_cast<TVolGPS*>(e)) tracks.Inserta(t);
    DString error;
    // The leading colons reach the free function; without them the name would mean this method.
    // The tracks go in list order, so the topmost selected one comes first.
    if (!::Une_Tracks(tracks, error)) {
        Mensaje_Estilo(error.c_str(), Titulo_Mensajes(), Estilo_Error);
        return;
    }
    TVolGPS* primero = &tracks.Elem(0);
    // The remaining tracks are closed from the last to the second, and the first one stays. The
    // loop stops at the first question that returns false: with three tracks, a refusal at the
    // second leaves it open although the third is already closed.
    for (int i = tracks.Num() - 1; i >= 1; i--) {
        TVolGPS& t = tracks.Elem(i);
        if (!Pregunta_Guardar_Elemento(t, true)) break;
        Visor->Cierra_Elemento(&t);
    }
    // The table still points to the closed tracks until this refill, which also makes the first
    // track current.
    Rellena(primero);
}

void TFrame_Listas::Ayuda()
{
    const int tema = Tema_Ayuda(Tipo);
    DString error;
    if (tema >= 0 && !Abre_Ayuda(Ventana, tema, error)) Mensaje_Estilo(error.c_str(), Titulo_Mensajes(), Estilo_Error);
}
