/*
 * Lets the user edit the route held in the viewer's Ruta_Editada, through a table of its points, a
 * column of buttons and an optional graph. Activa must run first: it stores the viewer and the
 * route, and the handlers then fetch the route again through Ruta(), doing nothing when it is
 * null. Handlers that add, remove or modify points end in Refresca_Ruta, which marks the route
 * modified, refills the table, repaints the map and sets the selection. In the other direction, a
 * new current row in the table is copied to the viewer's Indice_Seleccion. BotCerrarClick ends the
 * edit by clearing Ruta_Editada.
 */
#include "data/forms/Unit_frame_edit_ruta.h"

#include "app/mainwindow/Formularios_graficas.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_modal_frame.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/forms/Textos_rutas_balizas.h"
#include "data/forms/Unit_form_seleccion_baliza.h"
#include "data/forms/Unit_frame_tabla_rutas.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int Ancho_Panel_Derecho = 317;
constexpr int Ancho_Tabla = 345;
constexpr int Alto_Panel_Vertical = 200;
// The code that eventFilter passes to Tecla, so both routes for the key end in the same test.
constexpr int Tecla_Retroceso = 8;

// A null pointer becomes an empty string, and the bytes are read as UTF-8.
QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

} // namespace

// The widgets are created with a parent, so Qt deletes them along with the frame and the class
// needs no destructor of its own.
TFrame_Edit_Ruta::TFrame_Edit_Ruta(QWidget* padre) : TEditorRuta(padre)
{
    setObjectName("Frame_Edit_Ruta");
    resize(771, 188);
    izquierdo_ = new QWidget(this);
    izquierdo_->setObjectName("PanelIzquierda");
    tabla_ = new TFrame_Tabla_Rutas(izquierdo_);
    auto* l = new QHBoxLayout(izquierdo_);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(tabla_);
    // The route's profile beside the table, when the graphs are installed.
    Grafica_Ruta = Crea_Grafica_Ruta(izquierdo_);
    if (Grafica_Ruta) {
        Grafica_Ruta->setObjectName("Grafica_Ruta");
        // With a graph present the table keeps a fixed width and the graph, with stretch 1, takes
        // whatever is left; without one the table is free to fill the panel.
        tabla_->setFixedWidth(Ancho_Tabla);
        l->addWidget(Grafica_Ruta, 1);
    }
    derecho_ = new QWidget(this);
    derecho_->setObjectName("PanelDerecho");
    derecho_->setFixedWidth(Ancho_Panel_Derecho);
    auto* rejilla = new QGridLayout(derecho_);
    rejilla->setContentsMargins(4, 4, 4, 4);
    auto boton = [this](const char* nombre) {
        auto* b = new QPushButton(derecho_);
        b->setObjectName(nombre);
        return b;
    };
    lista_ = boton("BotonBalizaLista");
    nueva_ = boton("BotonBalizaNueva");
    modificar_ = boton("BotonModificar");
    sacar_ = boton("BotonSacarBaliza");
    guardar_ = boton("BotGuardar");
    guardar_como_ = boton("BotGuardarComo");
    color_ = new TFrame_Boton_Color(derecho_);
    color_->setObjectName("Frame_Boton_Color1");
    espesor_ = boton("BotEspesor");
    rejilla->addWidget(lista_, 0, 0);
    rejilla->addWidget(nueva_, 0, 1);
    rejilla->addWidget(modificar_, 1, 0);
    rejilla->addWidget(sacar_, 1, 1);
    rejilla->addWidget(guardar_, 2, 0);
    rejilla->addWidget(guardar_como_, 2, 1);
    rejilla->addWidget(color_, 3, 0);
    rejilla->addWidget(espesor_, 3, 1);
    rejilla->setRowStretch(4, 1);
    disposicion_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    disposicion_->setContentsMargins(0, 0, 0, 0);
    // The host sizes the frame: a narrow, tall one is laid out vertically.
    disposicion_->setSizeConstraint(QLayout::SetNoConstraint);
    // This starting order has to match Vertical being false, because Coloca_Paneles does nothing
    // until the orientation differs from that flag.
    disposicion_->addWidget(izquierdo_, 1);
    disposicion_->addWidget(derecho_);

    connect(lista_, &QPushButton::clicked, this, &TFrame_Edit_Ruta::BotonBalizaListaClick);
    connect(nueva_, &QPushButton::clicked, this, &TFrame_Edit_Ruta::BotonBalizaNuevaClick);
    connect(modificar_, &QPushButton::clicked, this, &TFrame_Edit_Ruta::BotonModificarClick);
    connect(sacar_, &QPushButton::clicked, this, &TFrame_Edit_Ruta::BotonSacarBalizaClick);
    connect(guardar_, &QPushButton::clicked, this, &TFrame_Edit_Ruta::BotGuardarClick);
    connect(guardar_como_, &QPushButton::clicked, this, &TFrame_Edit_Ruta::BotGuardarComoClick);
    connect(espesor_, &QPushButton::clicked, this, &TFrame_Edit_Ruta::BotEspesorClick);
    connect(tabla_->BotSubir(), &QPushButton::clicked, this, &TFrame_Edit_Ruta::Frame_Tabla_Rutas1BotSubirClick);
    connect(tabla_->BotBajar(), &QPushButton::clicked, this, &TFrame_Edit_Ruta::Frame_Tabla_Rutas1BotBajarClick);
    QTableWidget* grid = tabla_->StringGridRuta();
    // The filter sees key presses before the grid handles them, which is how Backspace is caught
    // while the table has the focus.
    grid->installEventFilter(this);
    // The cell's row and column are dropped; the handler asks the table for its selected point
    // instead.
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TFrame_Edit_Ruta::BotonModificarClick);
    // This signal also fires when code moves the current cell, not just the user, so the handler
    // needs its Rellenando and Seleccionando guards.
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this](int fila, int, int, int) { Frame_Tabla_Rutas1StringGridRutaSelectCell(fila); });
    // The colour button's own choice first, then the route takes the colour.
    color_->Cambiado = [this](TFrame_Boton_Color*) { Frame_Boton_Color1BotColorClick(); };
}

// Null before the first Activa and after BotCerrarClick. A non-null result also proves that Visor
// is set, which several handlers rely on when they use Visor without testing it.
TRuta* TFrame_Edit_Ruta::Ruta() const
{
    return Visor ? Visor->Ruta_Editada : nullptr;
}

void TFrame_Edit_Ruta::Repinta()
{
    if (Visor) Visor->Repinta(&Modo_Repintado_Total);
}

void TFrame_Edit_Ruta::Activa(TRuta* ruta, TVisor_ZarvoGPS* visor, int indice)
{
    // An activation set off while another is running is dropped. The flag is static, so this holds
    // across all instances of the frame.
    if (Activando) return;
    Activando = true;
    try {
        Visor = visor;
        if (Visor) Visor->Ruta_Editada = ruta;
        // While this is set, row changes caused by filling the table are not written back to the
        // viewer's selection.
        tabla_->Rellenando = true;
        tabla_->Configura(ruta, false, width());
        tabla_->Selecciona_Punto(indice);
        lista_->setText(Texto(IdiomaRutas.Texto(Texto_Ruta_Lista)));
        nueva_->setText(Texto(IdiomaBalizas.Texto(Texto_Baliza_Nueva)));
        sacar_->setText(Texto(IdiomaRutas.Texto(11)));
        modificar_->setText(Texto(IdiomaRutas.Texto(12)));
        guardar_->setText(Texto(IdiomaGPS.Texto(Texto_Guardar)));
        guardar_como_->setText(Texto(IdiomaGPS.Texto(Texto_Guardar_Como)));
        color_->Inicializa(ruta ? ruta->Color_Ruta : 0, false, IdiomaVuelos.Texto(22), false);
        Coloca_Paneles();
        tabla_->Rellenando = false;
        Actualiza_Grafica();
        espesor_->setText(Texto(IdiomaGPS.Texto(108)));
    } catch (...) {
        // An exception can leave the fill half done, so the flag is cleared here too; otherwise
        // the table's selection handler would stay blocked. Activando is cleared after the try
        // block on both paths.
        tabla_->Rellenando = false;
        Mensaje_Estilo("Exception in TFrame_Edit_Ruta::Activa", IdiomaGPS.Texto(1), Estilo_Error);
    }
    Activando = false;
}

void TFrame_Edit_Ruta::Ejecuta_Comanda(int id)
{
    if (id == 1701) BotonSacarBalizaClick();
}

bool TFrame_Edit_Ruta::Tecla(int codigo)
{
    if (codigo != Tecla_Retroceso) return false;
    BotonSacarBalizaClick();
    return true;
}

// Only a Backspace without modifiers is taken. Tecla returns true for it even when no point is
// selected, so the grid never receives that key; other events go on to the base class.
bool TFrame_Edit_Ruta::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Backspace && tecla->modifiers() == Qt::NoModifier) return Tecla(Tecla_Retroceso);
    }
    return TEditorRuta::eventFilter(objeto, evento);
}

void TFrame_Edit_Ruta::Refresca_Ruta(int i)
{
    TRuta* ruta = Ruta();
    if (!ruta) return;
    ruta->Marca_Modificado();
    tabla_->Rellena();
    Repinta();
    // Selecting comes after the refill so that it applies to the new rows. Callers pass -1 when
    // they set the selection themselves afterwards.
    tabla_->Selecciona_Punto(i);
}

// With five points and point 2 selected the result is 2; with nothing selected it is 5, the end.
// Ruta() is used unchecked, so callers must first make sure there is a route.
int TFrame_Edit_Ruta::Posicion_Insercion() const
{
    const int a = tabla_->Punto_Seleccionado();
    return a >= 0 ? a : Ruta()->Num_Balizas();
}

void TFrame_Edit_Ruta::BotonSacarBalizaClick()
{
    TRuta* ruta = Ruta();
    const int a = tabla_->Punto_Seleccionado();
    if (!ruta || a < 0) return;
    // The undo entry is registered before the point is deleted, while the route is still in its
    // earlier state.
    Visor->Undo_Elementos.Registra(ruta, TUnUndoEditElementoGPS::Cambiado);
    ruta->Borra_Baliza(a);
    // The selection falls back to the previous point: removing point 3 selects 2, and removing
    // point 0 gives -1, no selection.
    Visor->Indice_Seleccion[0] = a - 1;
    if (!ruta->Existe_Baliza(a - 1) && Visor->Alternativas_Ruta) Visor->Alternativas_Ruta->Vacia();
    Repinta();
    Refresca_Ruta(-1);
    tabla_->Selecciona_Punto(a - 1);
    // Written again because the table selection changes just above can run the select handler,
    // which sets this same index.
    Visor->Indice_Seleccion[0] = a - 1;
}

void TFrame_Edit_Ruta::BotonModificarClick()
{
    TRuta* ruta = Ruta();
    const int a = tabla_->Punto_Seleccionado();
    if (!ruta || a < 0) return;
    // The dialog works on the route's own point, not on a copy, and the refresh runs only when it
    // reports acceptance.
    if (Muestra_Propiedades_Modal(&ruta->Retorna_Baliza(a), Visor, true, IdiomaBalizas.Texto(7), -1)) Refresca_Ruta(a);
}

void TFrame_Edit_Ruta::BotonBalizaNuevaClick()
{
    TRuta* ruta = Ruta();
    if (!ruta) return;
    const int posicion = Posicion_Insercion();
    // Until the dialog is accepted this method owns the new point and deletes it on refusal; after
    // Anyadir_Baliza it no longer frees it.
    auto* baliza = new TBaliza(nullptr);
    if (!Muestra_Propiedades_Modal(baliza, Visor, true, IdiomaBalizas.Texto(Texto_Baliza_Nueva), -1)) {
        delete baliza;
        return;
    }
    ruta->Anyadir_Baliza(baliza, posicion, true);
    Refresca_Ruta(posicion);
}

void TFrame_Edit_Ruta::BotonBalizaListaClick()
{
    TRuta* ruta = Ruta();
    TBalizas* activas = Visor ? Visor->Balizas_Activas() : nullptr;
    if (!ruta || !activas) return;
    if (activas->Num_Balizas() == 0) {
        Visor->Mensaje(IdiomaBalizas.Texto(9), IdiomaGPS.Texto(1), Estilo_Error, 0);
        return;
    }
    int posicion = Posicion_Insercion();
    TBalizasBase elegidas(0, nullptr);
    if (!Form_Seleccion_Baliza().Ejecuta_Multiple(&elegidas, activas, false)) return;
    for (int i = 0; i < elegidas.Num_Balizas(); i++) {
        if (!elegidas.Existe_Baliza(i)) continue;
        // Each chosen point is cloned, so the route gets objects separate from the local selection
        // list. Advancing posicion keeps the chosen order: starting at 2, three points are added
        // at 2, 3 and 4.
        auto* copia = new TBaliza(nullptr);
        copia->Copia(elegidas.Retorna_Baliza(i));
        ruta->Anyadir_Baliza(copia, posicion++, true);
    }
    Refresca_Ruta(posicion);
}

void TFrame_Edit_Ruta::BotGuardarClick()
{
    if (TRuta* ruta = Ruta()) Guarda_Elemento(*ruta);
}

void TFrame_Edit_Ruta::BotGuardarComoClick()
{
    if (TRuta* ruta = Ruta()) Guarda_Elemento_Como(*ruta, -1);
}

void TFrame_Edit_Ruta::BotEspesorClick()
{
    TRuta* ruta = Ruta();
    if (!ruta) return;
    DString respuesta;
    respuesta << int(ruta->ancho_linea);
    if (!Pregunta_Texto(IdiomaGPS.Texto(108), IdiomaGPS.Texto(1), respuesta)) return;
    // Text that is not a number reads as 0 and is raised to 1, while 25 is lowered to 10 and 4
    // stays 4.
    const int ancho = std::clamp(std::atoi(respuesta.c_str()), 1, 10);
    // Entering the current width again leaves the route unmodified.
    if (ancho != ruta->ancho_linea) {
        ruta->ancho_linea = ancho;
        ruta->Aplica_Estilo_Tramos();
        // A new width is a change to save like any other.
        ruta->Marca_Modificado();
    }
    Repinta();
}

void TFrame_Edit_Ruta::Frame_Boton_Color1BotColorClick()
{
    TRuta* ruta = Ruta();
    if (!ruta) return;
    ruta->Asigna_Color(color_->Retorna_Color());
    ruta->Marca_Modificado();
    Repinta();
}

void TFrame_Edit_Ruta::Frame_Tabla_Rutas1StringGridRutaSelectCell(int fila)
{
    if (tabla_->Rellenando || Seleccionando) return;
    Seleccionando = true;
    TRuta* ruta = Ruta();
    // The viewer's index is changed only when this route is its selected element, since otherwise
    // the index would refer to something else. An unchanged row causes no repaint.
    if (ruta && fila >= 0 && fila < ruta->Num_Balizas() && Visor->Seleccionado == ruta &&
        Visor->Indice_Seleccion[0] != fila) {
        Visor->Indice_Seleccion[0] = fila;
        Repinta();
    }
    Seleccionando = false;
}

void TFrame_Edit_Ruta::Frame_Tabla_Rutas1BotSubirClick()
{
    tabla_->BotSubirClick();
    Repinta();
}

void TFrame_Edit_Ruta::Frame_Tabla_Rutas1BotBajarClick()
{
    tabla_->BotBajarClick();
    Repinta();
}

void TFrame_Edit_Ruta::BotCerrarClick()
{
    if (!Visor || !Visor->Ruta_Editada) return;
    TRuta* ruta = Visor->Ruta_Editada;
    // Cleared before the route may be closed, so that nothing reaches a closed route through
    // Ruta(). It also makes a second call return at once.
    Visor->Ruta_Editada = nullptr;
    if (ruta->Num_Balizas() == 0) Visor->Cierra_Elemento(ruta);
    if (TAForm_Pentaloc* form = AForm_Pentaloc()) pentaloc::Posta_Mensaje(form, pentaloc::Msg_Cierra_Edit_Ruta, 0, 0);
}

void TFrame_Edit_Ruta::Actualiza_Grafica()
{
    TRuta* ruta = Ruta();
    if (!Grafica_Ruta || !ruta || !Visor) return;
    // The altitudes are calculated first, so the graph is given a route whose profile is up to
    // date.
    Visor->Calcula_Altimetria_Ruta(ruta);
    Grafica_Ruta->Pon_Ruta(ruta, Visor);
    Grafica_Ruta->update();
}

void TFrame_Edit_Ruta::Coloca_Paneles()
{
    // A square frame counts as horizontal: 300 by 300 stays side by side, 200 by 400 is stacked.
    const bool vertical = width() < height();
    if (vertical == Vertical) return;
    Vertical = vertical;
    izquierdo_->hide();
    derecho_->hide();
    disposicion_->removeWidget(izquierdo_);
    disposicion_->removeWidget(derecho_);
    if (Vertical) {
        disposicion_->setDirection(QBoxLayout::TopToBottom);
        // The fixed width from the horizontal layout set both minimum and maximum, so both are
        // released here to let the panel span the frame; the other branch does the same for the
        // height.
        derecho_->setMinimumWidth(0);
        derecho_->setMaximumWidth(QWIDGETSIZE_MAX);
        derecho_->setFixedHeight(Alto_Panel_Vertical);
        // Stacked, the buttons go on top and the table below takes the spare height; side by side,
        // the table comes first and the buttons sit at the right.
        disposicion_->addWidget(derecho_);
        disposicion_->addWidget(izquierdo_, 1);
    } else {
        disposicion_->setDirection(QBoxLayout::LeftToRight);
        derecho_->setMinimumHeight(0);
        derecho_->setMaximumHeight(QWIDGETSIZE_MAX);
        derecho_->setFixedWidth(Ancho_Panel_Derecho);
        disposicion_->addWidget(izquierdo_, 1);
        disposicion_->addWidget(derecho_);
    }
    izquierdo_->show();
    derecho_->show();
}

void TFrame_Edit_Ruta::resizeEvent(QResizeEvent* evento)
{
    TEditorRuta::resizeEvent(evento);
    Coloca_Paneles();
}
