/*
 * Edits the program's command lists: the left box offers the commands for the chosen type, the
 * right one shows the list being edited. The buttons, the popup menu and drag and drop all work on
 * lista_, the list that belongs to tipo_, and a mouse press leaves the picked command in
 * id_elegido_. Edits go straight into the list, mostly through Cambio, which marks it changed and
 * fills the box again. Guarda_Lista writes a changed list and must run before lista_ moves to
 * another type. Carga_Pagina has to run before the page is used; Edita_Submenu points the same
 * page at an item's submenu.
 */
#include "app/settings/forms/Frame_opciones_teclas.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "app/settings/forms/Unit_form_edit_submenu.h"
#include "app/settings/forms/Unit_form_seleccionar_tecla.h"
#include "app/view/Servicio_gps.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "base/Xml_ulx.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Registro_forms.h"
#include "platform/ui/Selecciona_directorio.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr int Alto_Fila = 22;
constexpr int Estilo_Error = 16, Estilo_Si_No = 4;

// The list chooser's rows: a line of "Opciones" (or a fixed text) and the type.
struct TEntradaTipo {
    int linea; // -1: the fixed text
    const char* texto;
    int tipo;
};

// The type travels as data of the chooser's row, so the order here is free except for the first
// row: it is the one shown when a chosen list fails to load.
constexpr TEntradaTipo Tipos_Lista[] = {
    {82, nullptr, 1},   {81, nullptr, 0},   {118, nullptr, 16}, {83, nullptr, 2},   {84, nullptr, 3},
    {85, nullptr, 4},   {86, nullptr, 5},   {87, nullptr, 6},   {-1, "ZarvoPocket Menu", 7},
    {-1, "ZarvoPocket Butons 1", 8},        {-1, "ZarvoPocket Butons 2", 9},        {-1, "ZarvoPocket Butons 3", 10},
    {-1, "ZarvoPocket Icon Menu", 11},      {-1, "ZarvoPocket Keys", 12},           {-1, "Map Popup Menu", 13},
    {-1, "Track Popup Menu", 14},           {-1, "Wpt Popup Menu", 15},             {-1, "Edit Buttons", 17},
};

const char* Titulo_Mensajes()
{
    return IdiomaGPS.Texto(1);
}

// The bytes of a DString are taken as UTF-8; Ds converts back the same way, so a text survives the
// round trip.
QString Qs(const DString& t)
{
    return QString::fromUtf8(t.c_str());
}

DString Ds(const QString& t)
{
    return DString(t.toUtf8().constData());
}

// A list item that is a submenu (its caption cannot be emptied).
bool Es_Submenu(const TItemComanda& item)
{
    // The id -1 is enough by itself, since an item can still lack its vector; Edita_Submenu
    // creates it when needed.
    return item.Submenu || item.Comanda == -1;
}

void Pon_Alto_Filas(QListWidget* lista)
{
    // The height belongs to the items and not to the list, so it has to be set again after every
    // fill.
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setSizeHint(QSize(0, Alto_Fila));
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    return b;
}

QWidget* Panel(QWidget* padre, const char* nombre)
{
    auto* p = new QWidget(padre);
    p->setObjectName(nombre);
    // A plain child widget does not paint its palette's Window colour unless it fills its
    // background. The text colour is fixed together with it, so a dark desktop theme cannot put
    // light text on white.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    p->setPalette(pal);
    return p;
}

// One half of the page: a control over the list, and two buttons beside it.
void Coloca_Mitad(QWidget* panel, QWidget* arriba, QListWidget* lista, QPushButton* a, QPushButton* b)
{
    auto* botones = new QVBoxLayout;
    // Equal stretches above and below keep the two buttons in the middle of the list's height.
    botones->addStretch(1);
    for (QPushButton* boton : {a, b}) {
        boton->setFixedWidth(28);
        botones->addWidget(boton);
    }
    botones->addStretch(1);
    auto* rejilla = new QGridLayout(panel);
    rejilla->setContentsMargins(4, 4, 4, 4);
    rejilla->addWidget(arriba, 0, 0);
    rejilla->addWidget(lista, 1, 0);
    rejilla->addLayout(botones, 1, 1);
}

} // namespace

// The text of a key code in the list. Codes 0xC1 to 0xC6 are named by their distance from 192, so
// 0xC1 (193) gives "VK_APP1" and 0xC6 gives "VK_APP6"; the others take the desktop's own name for
// the key.
QString Texto_Tecla_Lista(int codigo)
{
    if (codigo >= 0xC1 && codigo <= 0xC6) return QStringLiteral("VK_APP%1").arg(codigo - 192);
    return Secuencia_Tecla(codigo).toString(QKeySequence::NativeText);
}

// The types for which the popup offers submenus, the news export and the default mark. A double
// click opens a submenu only in 5, 7 and 11 of them.
bool TFrame_Opciones_Teclas::Es_Lista_Menu(int tipo)
{
    return tipo == 5 || tipo == 7 || tipo == 11 || tipo == 13 || tipo == 14 || tipo == 15;
}

// Builds the widgets with provisional captions and connects them; the translated texts and the
// lists come with Carga_Pagina. barras_cambiadas stays the caller's: it may be null, and otherwise
// must outlive the page, which sets it to true and never back to false.
TFrame_Opciones_Teclas::TFrame_Opciones_Teclas(bool* barras_cambiadas, int tipo_inicial, QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Teclas", parent), barras_cambiadas_(barras_cambiadas),
      tipo_inicial_(tipo_inicial)
{
    QFont fuente("Tahoma");
    fuente.setPixelSize(11);
    setFont(fuente);

    PanelIzquierda = Panel(this, "PanelIzquierda");
    PanelDerecha = Panel(this, "PanelDerecha");
    PanelInferior = Panel(this, "PanelInferior");
    PanelInferior->setFixedHeight(109);

    LabelTodos = new QLabel(PanelIzquierda);
    LabelTodos->setObjectName("LabelTodos");
    ListBoxDisponibles = new QListWidget(PanelIzquierda);
    ListBoxDisponibles->setObjectName("ListBoxDisponibles");
    BotDeseleccionar = Boton(PanelIzquierda, "BotDeseleccionar", "<");
    BotSeleccionar = Boton(PanelIzquierda, "BotSeleccionar", ">");
    // The buttons are stacked in argument order, so ">" stands above "<".
    Coloca_Mitad(PanelIzquierda, LabelTodos, ListBoxDisponibles, BotSeleccionar, BotDeseleccionar);

    ComboBoxBotones = new QComboBox(PanelDerecha);
    ComboBoxBotones->setObjectName("ComboBoxBotones");
    ComboBoxBotones->setMaxVisibleItems(20);
    ListBoxBotones = new QListWidget(PanelDerecha);
    ListBoxBotones->setObjectName("ListBoxBotones");
    ListBoxBotones->setContextMenuPolicy(Qt::CustomContextMenu);
    BotSubir = Boton(PanelDerecha, "BotSubir", QString(QChar(0x25B2)));
    BotBajar = Boton(PanelDerecha, "BotBajar", QString(QChar(0x25BC)));
    Coloca_Mitad(PanelDerecha, ComboBoxBotones, ListBoxBotones, BotSubir, BotBajar);

    LabelDescripcion = new QLabel(PanelInferior);
    LabelDescripcion->setObjectName("LabelDescripcion");
    LabelDescripcion->setWordWrap(true);
    LabelDescripcion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BotLoadDefault = Boton(PanelInferior, "BotLoadDefault", "BotLoadDefault");
    BotSetThisAsDefault = Boton(PanelInferior, "BotSetThisAsDefault", "Set this as default");
    ButtonExportar = Boton(PanelInferior, "ButtonExportar", "ButtonExportarWEB");
    ButtonExportar16 = Boton(PanelInferior, "ButtonExportar16", "ButtonExportar16");
    // A developer's button with no action: carried, never shown.
    BotTestIconMenu = Boton(PanelInferior, "BotTestIconMenu", QString());
    BotTestIconMenu->hide();
    auto* abajo = new QGridLayout(PanelInferior);
    abajo->setContentsMargins(6, 4, 6, 4);
    abajo->addWidget(LabelDescripcion, 0, 0, 1, 3);
    abajo->addWidget(BotLoadDefault, 1, 0);
    abajo->addWidget(BotSetThisAsDefault, 1, 1);
    abajo->addWidget(BotTestIconMenu, 1, 2);
    abajo->addWidget(ButtonExportar, 2, 0);
    abajo->addWidget(ButtonExportar16, 2, 1);
    abajo->setRowStretch(0, 1);

    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(0);
    arriba->addWidget(PanelIzquierda, 1);
    arriba->addWidget(PanelDerecha, 1);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    todo->addLayout(arriba, 1);
    todo->addWidget(PanelInferior);

    PopupMenuConfig = new QMenu(this);
    PopupMenuConfig->setObjectName("PopupMenuConfig");
    // Adds a popup entry that calls a member function. Its object name serves as the first
    // caption, until Carga_Pagina or Actualiza_Menu_Config puts in the translated one.
    const auto entrada = [this](const char* nombre, void (TFrame_Opciones_Teclas::*accion)()) {
        QAction* a = PopupMenuConfig->addAction(nombre);
        a->setObjectName(nombre);
        connect(a, &QAction::triggered, this, [this, accion] { (this->*accion)(); });
        return a;
    };
    MenuCrearSubmenu = entrada("MenuCrearSubmenu", &TFrame_Opciones_Teclas::MenuCrearSubmenuClick);
    MenuEditarSubmenu = entrada("MenuEditarSubmenu", &TFrame_Opciones_Teclas::MenuEditarSubmenuClick);
    MenuCambiarNombre = entrada("MenuCambiarNombre", &TFrame_Opciones_Teclas::MenuCambiarNombreClick);
    MenuExportar_ZVN = entrada("MenuExportar_ZVN", &TFrame_Opciones_Teclas::MenuExportar_ZVNClick);
    MenuDefault = entrada("MenuDefault", &TFrame_Opciones_Teclas::MenuDefaultClick);
    MenuDefault->setCheckable(true);
    MenuSetNovedadVersion = entrada("MenuSetNovedadVersion", &TFrame_Opciones_Teclas::MenuSetNovedadVersionClick);
    MenuParams = entrada("MenuParams", &TFrame_Opciones_Teclas::MenuParamsClick);
    MenuIcono = entrada("MenuIcono", &TFrame_Opciones_Teclas::MenuIconoClick);
    MenuExportXML = entrada("MenuExportXML", &TFrame_Opciones_Teclas::MenuExportXMLClick);
    MenuImportXML = entrada("MenuImportXML", &TFrame_Opciones_Teclas::MenuImportXMLClick);
    MenuCambiarId = entrada("MenuCambiarId", &TFrame_Opciones_Teclas::MenuCambiarIdClick);
    MenuCopiar = entrada("MenuCopiar", &TFrame_Opciones_Teclas::MenuCopiarClick);
    MenuPegar = entrada("MenuPegar", &TFrame_Opciones_Teclas::MenuPegarClick);

    // -1 as the position means the end of the list; a drop passes the row under the pointer
    // instead.
    connect(BotSeleccionar, &QPushButton::clicked, this, [this] { Anyade_Comanda(-1); });
    connect(BotDeseleccionar, &QPushButton::clicked, this, [this] { Quita_Seleccionada(); });
    connect(BotSubir, &QPushButton::clicked, this, [this] { Mueve_Seleccionada(-1); });
    connect(BotBajar, &QPushButton::clicked, this, [this] { Mueve_Seleccionada(1); });
    connect(BotLoadDefault, &QPushButton::clicked, this, [this] { BotLoadDefaultClick(); });
    connect(BotSetThisAsDefault, &QPushButton::clicked, this, [this] { BotSetThisAsDefaultClick(); });
    connect(ButtonExportar, &QPushButton::clicked, this, [this] { ButtonExportarClick(); });
    connect(ButtonExportar16, &QPushButton::clicked, this, [this] { ButtonExportar16Click(); });
    // Only the user's choice: the page's own settings of the chooser block it.
    connect(ComboBoxBotones, &QComboBox::currentIndexChanged, this, [this](int i) { ComboBoxBotonesChange(i); });
    connect(ListBoxBotones, &QListWidget::itemDoubleClicked, this, [this] { ListBoxBotonesDblClick(); });
    connect(ListBoxBotones, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        ListBoxBotonesContextPopup();
        PopupMenuConfig->popup(ListBoxBotones->viewport()->mapToGlobal(p));
    });
    // A list view gets its mouse events on the viewport but its key events on the list itself, so
    // the right list is watched in both places.
    for (QListWidget* l : {ListBoxDisponibles, ListBoxBotones})
        l->viewport()->installEventFilter(this);
    ListBoxBotones->installEventFilter(this);
}

TFrame_Opciones_Teclas::~TFrame_Opciones_Teclas() = default;

QString TFrame_Opciones_Teclas::Titulo()
{
    return Texto_Seccion(IdiomaOpciones, 77);
}

void TFrame_Opciones_Teclas::resizeEvent(QResizeEvent* evento)
{
    TFrame_Opciones::resizeEvent(evento);
    // Held to half the page, so that long texts on one side do not squeeze the other: 640 pixels
    // give 320.
    PanelIzquierda->setFixedWidth(width() / 2);
}

// --- Loading and the two lists ---

void TFrame_Opciones_Teclas::Carga_Pagina()
{
    TForm_Recursos& recursos = Form_Recursos();
    // The icons are loaded before the two boxes are filled further down, since both draw from this
    // image list.
    recursos.Carga_Botones();
    iconos_disponibles_.Asigna(ListBoxDisponibles, &recursos.ImageListGPS2020);
    iconos_lista_.Asigna(ListBoxBotones, &recursos.ImageListGPS2020);
    LabelTodos->setText(Texto_Seccion(IdiomaOpciones, 78));
    LabelDescripcion->setText(Texto_Seccion(IdiomaOpciones, 79));
    BotLoadDefault->setText(Texto_Seccion(IdiomaGPS, 53));
    ButtonExportar->setText(Texto_Seccion(IdiomaMenu, 358));
    ButtonExportar16->setText(Texto_Seccion(IdiomaMenu, 359));
    const std::pair<QAction*, int> entradas[] = {
        {MenuExportar_ZVN, 348}, {MenuDefault, 349}, {MenuSetNovedadVersion, 350}, {MenuParams, 351},
        {MenuIcono, 352},        {MenuExportXML, 353}, {MenuImportXML, 354},       {MenuCambiarId, 355},
        {MenuCopiar, 356},       {MenuPegar, 357}};
    for (const auto& [entrada, linea] : entradas) entrada->setText(Texto_Seccion(IdiomaMenu, linea));
    // lista_ is already set when the page is loaded again or shows a submenu; the chooser and the
    // chosen list then stay as they are.
    if (!lista_) {
        // Without the blocker, filling the chooser would fire its change signal, and
        // ComboBoxBotonesChange would save and switch lists in the middle of the load.
        const QSignalBlocker bloqueo(ComboBoxBotones);
        ComboBoxBotones->clear();
        for (const TEntradaTipo& e : Tipos_Lista) {
            const QString texto = e.linea >= 0 ? Texto_Seccion(IdiomaOpciones, e.linea) : QString(e.texto);
            ComboBoxBotones->addItem(texto, e.tipo);
        }
        ComboBoxBotones->setCurrentIndex(std::max(0, ComboBoxBotones->findData(tipo_inicial_)));
        Selecciona_Lista(tipo_inicial_);
    }
    Llena_Disponibles();
    Llena_Lista(-1);
    Actualiza_Menu_Config();
    Verifica_Teclas();
    Habilita();
}

void TFrame_Opciones_Teclas::Selecciona_Lista(int tipo)
{
    // Type and list change together, because the rest of the page decides by tipo_ what it may do
    // with lista_. The page only points to the list and never deletes it; a null result is
    // possible, hence the tests of lista_ elsewhere.
    tipo_ = tipo;
    lista_ = Lista_Comandas_Tipo(tipo);
}

void TFrame_Opciones_Teclas::Llena_Disponibles()
{
    iconos_disponibles_.Vacia();
    // The offer depends on the type, so this has to run again after tipo_ changes.
    comandas_.Llena(tipo_);
    for (int i = 0; i < comandas_.Num(); ++i) {
        const int id = comandas_.Elem(i);
        DString texto;
        Nombre_Comanda(id, texto);
        // The id goes along as the row's value; eventFilter reads it back when the row is pressed.
        iconos_disponibles_.Anyadir(-1, texto.c_str(), Icono_Comanda(id, true), id);
    }
    Pon_Alto_Filas(ListBoxDisponibles);
}

void TFrame_Opciones_Teclas::Llena_Lista(int seleccion)
{
    // Emptied even when there is no list, so that no rows of an earlier one remain.
    iconos_lista_.Vacia();
    if (!lista_) return;
    // The list's file helps to find the items' own icons; a list without a file, such as a
    // submenu, passes null.
    const char* referencia = lista_->Nombre_Archivo.Es_Vacia() ? nullptr : lista_->Nombre_Archivo.c_str();
    for (int i = 0; i < lista_->Num(); ++i) {
        const TItemComanda& item = lista_->Elem(i);
        DString texto = item.Retorna_Nombre();
        IdiomaDefGPS().Resuelve_Referencia(texto);
        int icono = Icono_Comanda(item.Comanda, true);
        // An item's own icon replaces the command's only if it is found; a negative index keeps
        // the command's icon.
        if (!item.Archivo_Icono.Es_Vacia()) {
            const int propio = Form_Recursos().Indice_Icono_Comanda(item.Archivo_Icono.c_str(), referencia);
            if (propio >= 0) icono = propio;
        }
        QString linea = Qs(texto);
        // Each prefix goes in front of what is there, so the version comes first: an item with key
        // F5 and version 652 reads "(v652) F5", a tab and the name.
        if (Es_Lista_Teclas(tipo_)) linea = Texto_Tecla_Lista(item.Tecla) + u'\t' + linea;
        if (item.Version_Novedad > 0) linea = QStringLiteral("(v%1) ").arg(item.Version_Novedad) + linea;
        iconos_lista_.Anyadir(-1, linea.toUtf8().constData(), icono, item.Comanda);
    }
    Pon_Alto_Filas(ListBoxBotones);
    const int n = ListBoxBotones->count();
    // After the last row is deleted the wanted row lies one past the end, and min moves it to the
    // new last one: with three rows left, 3 becomes 2. A negative seleccion selects nothing.
    if (seleccion >= 0 && n > 0) ListBoxBotones->setCurrentRow(std::min(seleccion, n - 1));
    else ListBoxBotones->setCurrentRow(-1);
}

void TFrame_Opciones_Teclas::Actualiza_Menu_Config()
{
    // The hidden entries make no sense for key and button lists; the renaming entry is there for
    // every type.
    const bool menu = Es_Lista_Menu(tipo_);
    for (QAction* a : {MenuCrearSubmenu, MenuEditarSubmenu, MenuExportar_ZVN, MenuDefault})
        a->setVisible(menu);
    MenuCambiarNombre->setText(Texto_Seccion(IdiomaOpciones, 93));
    if (menu) {
        MenuCrearSubmenu->setText(Texto_Seccion(IdiomaOpciones, 91));
        MenuEditarSubmenu->setText(Texto_Seccion(IdiomaOpciones, 92));
    }
}

void TFrame_Opciones_Teclas::Verifica_Teclas()
{
    DString mensaje;
    // The list checks its own keys and supplies the message; it is shown only if the user's
    // setting asks for this check.
    if (lista_ && !lista_->Verifica_Teclas(mensaje) && ConfigGPS->Verify_Keys_Config.Valor())
        Error(mensaje.c_str());
}

void TFrame_Opciones_Teclas::Habilita()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ListBoxDisponibles, ListBoxBotones, ComboBoxBotones,
                                                      BotSeleccionar, BotDeseleccionar, BotSubir, BotBajar}) {
        w->setEnabled(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        w->setPalette(p);
    }
}

void TFrame_Opciones_Teclas::Edita_Submenu(TItemComanda* item, int tipo)
{
    // An item without a vector gets an empty one, so that there is a list to add to.
    if (!item->Submenu) item->Submenu = new TVectorComandas;
    // These members must be set before Carga_Pagina: lista_ makes it leave the chooser alone, and
    // submenu_ keeps Guarda_Lista from writing a list that has no file of its own.
    submenu_ = true;
    tipo_ = tipo;
    lista_ = item->Submenu;
    ComboBoxBotones->hide();
    Carga_Pagina();
}

// --- Editing the right list ---

TItemComanda* TFrame_Opciones_Teclas::Item_Seleccionado() const
{
    // Row and element share the same index, because Llena_Lista adds one row for each element in
    // order. Gives null without a list or when the row is not in it.
    const int fila = ListBoxBotones->currentRow();
    return lista_ && lista_->Existe(fila) ? &lista_->Elem(fila) : nullptr;
}

void TFrame_Opciones_Teclas::Marca_Cambiada()
{
    // Expects a list: the callers have tested lista_ or hold an item taken from it. Changes to the
    // handheld's lists do not set the flag for the bars.
    lista_->Modificado = true;
    if (barras_cambiadas_ && !Es_Lista_PPC(tipo_)) *barras_cambiadas_ = true;
}

// Every edit that alters what a row shows ends here. The box is filled again from the list rather
// than patched, so their indexes cannot drift apart; seleccion is the row to select then, or -1
// for none.
void TFrame_Opciones_Teclas::Cambio(int seleccion)
{
    Marca_Cambiada();
    Llena_Lista(seleccion);
}

void TFrame_Opciones_Teclas::Error(const char* texto)
{
    ui::Caja_Mensaje(texto, Titulo_Mensajes(), Estilo_Error, this);
}

bool TFrame_Opciones_Teclas::Pregunta(const char* pregunta, DString& respuesta, bool acepta_vacio)
{
    return Pregunta_Texto(pregunta, Titulo_Mensajes(), respuesta, nullptr, false, false, acepta_vacio);
}

bool TFrame_Opciones_Teclas::Pide_Tecla(const char* caption, int& tecla, const TItemComanda* excepto)
{
    TForm_Seleccionar_Tecla& form = Form_Seleccionar_Tecla();
    // The form is shared, so the keys of an earlier use are cleared first. The item being edited
    // is left out, so its own key does not count as taken; a new item passes null and every key
    // counts.
    form.Teclas_Usadas.Vacia();
    for (int i = 0; i < lista_->Num(); ++i)
        if (&lista_->Elem(i) != excepto) form.Teclas_Usadas.Anyadir(lista_->Elem(i).Tecla);
    return form.Ejecuta(caption, tecla, tipo_ == 12, tipo_ == 4);
}

void TFrame_Opciones_Teclas::Anyade_Comanda(int indice)
{
    // id_elegido_ is 0 after a command was added and -1 after a press outside the rows; neither is
    // a command to add.
    if (!lista_ || id_elegido_ <= 0) return;
    const int id = id_elegido_;
    // Separators and these three ids may appear more than once in a list; the other commands are
    // refused when they are already there.
    const bool repetible = id == TItemComanda::Separador || id == 215 || id == 554 || id == 556;
    if (!repetible && lista_->Busca_Comanda(id) >= 0) {
        Error("This command was already selected.");
        return;
    }
    // Held by the unique_ptr until Inserta takes it over, so giving up in the key or file question
    // below frees the item and leaves the list unchanged.
    auto item = std::make_unique<TItemComanda>(id);
    if (Es_Lista_Teclas(tipo_)) {
        DString caption;
        Nombre_Comanda(id, caption);
        int tecla = 0;
        if (!Pide_Tecla(caption.c_str(), tecla, nullptr)) return;
        item->Tecla = tecla;
    }
    if (id == 215) {
        TStringNomFitx fichero;
        if (!Pregunta_Nombre_Archivo(3, fichero, Abrir_Uno, nullptr)) return;
        item->Parametro = fichero.Nombre_Sin_Ext();
    }
    // A negative row, as from a drop below the last item, or one past the end appends. In a list
    // of 5, index 2 inserts before the third item, while -1 and 7 both give 5.
    const int posicion = indice < 0 || indice >= lista_->Num() ? lista_->Num() : indice;
    lista_->Inserta(item.release(), posicion);
    // Used up: a second click on ">" adds nothing until another row is pressed.
    id_elegido_ = 0;
    Cambio(posicion);
}

void TFrame_Opciones_Teclas::Quita_Comanda(int id)
{
    // Works by command id, as the drag only carries that. An id below 1, such as the -1 of a
    // submenu, removes nothing here; Quita_Seleccionada goes by row and can remove those too.
    const int i = lista_ && id >= 1 ? lista_->Busca_Comanda(id) : -1;
    if (i < 0) return;
    lista_->Borra(i);
    Cambio(i);
}

void TFrame_Opciones_Teclas::Quita_Seleccionada()
{
    // Read before the deletion, since Cambio empties the box. The same row number then selects the
    // item that followed the deleted one.
    const int fila = ListBoxBotones->currentRow();
    if (!Item_Seleccionado()) return;
    lista_->Borra(fila);
    Cambio(fila);
}

void TFrame_Opciones_Teclas::Mueve_Seleccionada(int paso)
{
    const int fila = ListBoxBotones->currentRow(), destino = fila + paso;
    // The destination is tested as well, so moving the first item up or the last one down does
    // nothing.
    if (!Item_Seleccionado() || !lista_->Existe(destino)) return;
    lista_->Intercambia(fila, destino);
    Cambio(destino);
}

void TFrame_Opciones_Teclas::Cambia_Tecla()
{
    TItemComanda* item = Item_Seleccionado();
    if (!item) return;
    const int fila = ListBoxBotones->currentRow();
    // The form works on a copy, so the item keeps its key when the question is cancelled. The item
    // itself is passed as the exception, so that its present key can be chosen again.
    int tecla = item->Tecla;
    if (!Pide_Tecla(item->Retorna_Nombre().c_str(), tecla, item)) return;
    item->Tecla = tecla;
    Cambio(fila);
}

void TFrame_Opciones_Teclas::Soltar(QListWidget* origen, QListWidget* destino, const QPoint& punto)
{
    if (origen == destino) return;
    if (destino == ListBoxBotones) {
        // The row of an invalid index is -1, so a drop on the empty space below the items appends.
        const int fila = ListBoxBotones->indexAt(punto).row();
        Anyade_Comanda(fila);
    } else if (destino == ListBoxDisponibles) {
        // Dragging from the right list back to the left one removes the command that was pressed
        // when the drag began.
        Quita_Comanda(id_elegido_);
    }
}

bool TFrame_Opciones_Teclas::eventFilter(QObject* objeto, QEvent* evento)
{
    // Acts when the Delete key is released, and true keeps the event from going on to the list.
    if (objeto == ListBoxBotones && evento->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        Quita_Seleccionada();
        return true;
    }
    QListWidget* lista = objeto == ListBoxDisponibles->viewport() ? ListBoxDisponibles
                         : objeto == ListBoxBotones->viewport()   ? ListBoxBotones
                                                                  : nullptr;
    if (!lista) return TFrame_Opciones::eventFilter(objeto, evento);
    auto* raton = dynamic_cast<QMouseEvent*>(evento);
    // In a move button() is NoButton, so this turns away only right presses and releases, which
    // belong to the popup menu. Events that are not mouse events pass on to the list.
    if (!raton || raton->button() == Qt::RightButton) return false;
    const QPoint punto = raton->position().toPoint();
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        // A press picks the row's command, as the start of a drag.
        const int fila = lista->indexAt(punto).row();
        TListBoxIconos& iconos = lista == ListBoxDisponibles ? iconos_disponibles_ : iconos_lista_;
        const TItemListBoxIconos* item = iconos.Item(fila);
        // A press outside the rows gives -1, which also clears an earlier pick.
        id_elegido_ = item ? item->valor : -1;
        arrastre_ = lista;
        inicio_arrastre_ = punto;
        // A press only prepares the drag. The event still goes on to the list below, so the row is
        // selected as usual.
        arrastrando_ = false;
        break;
    }
    case QEvent::MouseMove:
        // A press turns into a drag only after the desktop's drag distance, so a click with a
        // slightly unsteady hand remains a click. The buttons held during a move come from
        // buttons().
        if (arrastre_ && (raton->buttons() & Qt::LeftButton) && !arrastrando_ &&
            (punto - inicio_arrastre_).manhattanLength() >= QApplication::startDragDistance()) {
            arrastrando_ = true;
            arrastre_->viewport()->setCursor(Qt::DragCopyCursor);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (arrastre_ && arrastrando_) {
            // The drag state is cleared before the drop is handled, because Anyade_Comanda may
            // open a key or file dialog and this filter can run again while that is open.
            QListWidget* origen = arrastre_;
            origen->viewport()->unsetCursor();
            arrastre_ = nullptr;
            arrastrando_ = false;
            // The release comes to the list where the drag began, unless it was sent
            // to the other one: the list under the pointer takes the drop.
            QListWidget* otra = origen == ListBoxBotones ? ListBoxDisponibles : ListBoxBotones;
            // punto is relative to the list that got the event. For a release that came to the
            // list of origin, the global position is converted to the other list's coordinates
            // before its row is looked up.
            const QPoint global = raton->globalPosition().toPoint();
            if (lista == otra) Soltar(origen, otra, punto);
            else if (otra->viewport()->rect().contains(otra->viewport()->mapFromGlobal(global)))
                Soltar(origen, otra, otra->viewport()->mapFromGlobal(global));
            // The release that ends a drag stops here, so the list does not treat it as the end of
            // a click.
            return true;
        }
        // A release without a drag forgets the origin but keeps id_elegido_, which the ">" button
        // needs.
        arrastre_ = nullptr;
        break;
    default:
        break;
    }
    return false;
}

void TFrame_Opciones_Teclas::ListBoxBotonesDblClick()
{
    // A double click opens what matters most in the type: the key in a key list, the submenu in
    // three of the menu types.
    if (Es_Lista_Teclas(tipo_)) Cambia_Tecla();
    else if (tipo_ == 5 || tipo_ == 7 || tipo_ == 11) MenuEditarSubmenuClick();
}

void TFrame_Opciones_Teclas::ListBoxBotonesContextPopup()
{
    const TItemComanda* item = Item_Seleccionado();
    // Runs just before the popup opens, so the tick shows the state of the selected item; without
    // a selection there is none.
    MenuDefault->setChecked(item && item->Por_Defecto);
}

// --- Choosing, saving and the defaults ---

void TFrame_Opciones_Teclas::ComboBoxBotonesChange(int indice)
{
    // Must come first: once Selecciona_Lista has moved lista_, the edits of the old list would no
    // longer be reached for saving.
    Guarda_Lista();
    Selecciona_Lista(ComboBoxBotones->itemData(indice).toInt());
    // The handheld's lists are fetched from the device and read again on each choice; the others
    // are shown as they are in memory.
    if (lista_ && Es_Lista_PPC(tipo_)) {
        DString nombre = TStringNomFitx(lista_->Nombre_Archivo).Nombre();
        // Names that already begin with "V" are not asked about. On yes, "Va" goes in front, so
        // "menu" becomes "Vamenu", and the changed name is the one fetched and loaded below.
        if (!nombre.Es_Vacia() && nombre.c_str()[0] != 'V' &&
            ui::Caja_Mensaje("Edit Valdix buttons?", Titulo_Mensajes(), Estilo_Si_No, this) == ui::Resultado_Si) {
            nombre.Inserta_En(0, "Va");
            lista_->Nombre_Archivo.Cambia_Nombre(nombre.c_str());
        }
        DString error;
        Vector<DString> ficheros;
        ficheros.Anyadir(DString(TStringNomFitx(lista_->Nombre_Archivo).Nombre()));
        if (!Comm_PDA().Recibe_Fichero(ficheros, 3, error)) Error(error.c_str());
        // A failed copy shows its message but does not end the change: the load is still tried,
        // with the text emptied so that it cannot report the earlier failure.
        error = "";
        if (!lista_->Carga(error)) {
            Error(error.c_str());
            // The chooser goes back to its first row when the list cannot be loaded. The blocker
            // keeps this from calling the same method again from within itself.
            const QSignalBlocker bloqueo(ComboBoxBotones);
            ComboBoxBotones->setCurrentIndex(0);
            Selecciona_Lista(ComboBoxBotones->itemData(0).toInt());
        }
    }
    Habilita();
    Llena_Disponibles();
    Llena_Lista(-1);
    Actualiza_Menu_Config();
}

void TFrame_Opciones_Teclas::Guarda_Lista()
{
    // Only changed lists are written. A submenu lies inside an item of another list, so the page
    // that edits it does not save it.
    if (!lista_ || submenu_ || !lista_->Modificado) return;
    DString error;
    lista_->Guarda(error);
    if (!lista_->Es_PPC) return;
    // The handheld program is told to reload its menus only after a successful copy.
    Vector<DString> ficheros;
    ficheros.Anyadir(DString(lista_->Nombre_Archivo.c_str()));
    if (!Comm_PDA().Envia_Fichero(ficheros, 3, nullptr, error)) Error(error.c_str());
}

void TFrame_Opciones_Teclas::BotLoadDefaultClick()
{
    if (ui::Caja_Mensaje(Texto_Seccion(IdiomaOpciones, 80).toUtf8().constData(), Titulo_Mensajes(), Estilo_Si_No,
                         this) != ui::Resultado_Si)
        return;
    // Types 5 and 7 to 15 are not in this row, so the user menu, the handheld's lists and the map,
    // track and waypoint popups keep their contents.
    for (int tipo : {0, 16, 1, 2, 3, 4, 6, 17}) {
        DString error;
        if (TVectorComandas* l = Lista_Comandas_Tipo(tipo)) l->Carga_Defecto(error);
    }
    // Set directly rather than through Marca_Cambiada, as the reset reaches several lists and not
    // just the one on show.
    if (barras_cambiadas_) *barras_cambiadas_ = true;
    Llena_Lista(-1);
}

void TFrame_Opciones_Teclas::BotSetThisAsDefaultClick()
{
    DString error;
    if (lista_) lista_->Graba_Defecto(error);
}

// --- The popup's items ---

void TFrame_Opciones_Teclas::MenuCrearSubmenuClick()
{
    if (!lista_) return;
    DString nombre;
    if (!Pregunta(IdiomaOpciones.Texto(94), nombre, false)) return;
    // The order matters: Cambio selects the row of the new submenu, and the call after it opens
    // the editor on whatever row is selected.
    const int fila = lista_->Anyadir_Submenu(nombre.c_str(), new TVectorComandas);
    Cambio(fila);
    MenuEditarSubmenuClick();
}

void TFrame_Opciones_Teclas::MenuEditarSubmenuClick()
{
    TItemComanda* item = Item_Seleccionado();
    if (!item) return;
    const int fila = ListBoxBotones->currentRow();
    // Marked before the editor opens, whether or not something is then changed: the editor works
    // on the item itself, so this page would not notice its edits.
    lista_->Modificado = true;
    TForm_Edit_Submenu editor(barras_cambiadas_, Es_Lista_PPC(tipo_), this);
    editor.Ejecuta(item, tipo_);
    // The rows are filled again because the editor may have altered the item; Cambio is not
    // needed, as the list is already marked.
    Llena_Lista(fila);
}

void TFrame_Opciones_Teclas::MenuCambiarNombreClick()
{
    TItemComanda* item = Item_Seleccionado();
    if (!item) return;
    // Edited as a copy, so a cancelled or refused name leaves the item as it was.
    DString nombre = item->Nombre;
    const bool submenu = Es_Submenu(*item);
    if (!Pregunta(IdiomaOpciones.Texto(94), nombre, !submenu)) return;
    nombre.Quita_Espacios();
    // Blanks alone are no name for a submenu either.
    if (submenu && nombre.Es_Vacia()) return;
    item->Nombre = nombre;
    Cambio(ListBoxBotones->currentRow());
}

void TFrame_Opciones_Teclas::MenuExportar_ZVNClick()
{
    DString error;
    if (Item_Seleccionado()) lista_->Exporta_Novedad(ListBoxBotones->currentRow(), error);
}

void TFrame_Opciones_Teclas::MenuDefaultClick()
{
    TItemComanda* item = Item_Seleccionado();
    if (!item) return;
    item->Por_Defecto = !item->Por_Defecto;
    // The default mark does not show in the row's text, so marking the list is enough and the
    // selection stays.
    Marca_Cambiada();
}

// Asks for one whole number of the selected item. The pointer to member says which field is read
// and written, so the version and the id share this code; a cancelled question changes nothing.
void TFrame_Opciones_Teclas::Edita_Numero(const char* pregunta, int32_t TItemComanda::*campo)
{
    TItemComanda* item = Item_Seleccionado();
    if (!item) return;
    DString texto(QString::number(item->*campo).toUtf8().constData());
    if (!Pregunta(pregunta, texto, true)) return;
    item->*campo = int32_t(texto.A_Entero());
    Cambio(ListBoxBotones->currentRow());
}

void TFrame_Opciones_Teclas::MenuSetNovedadVersionClick()
{
    Edita_Numero("Select version for the item", &TItemComanda::Version_Novedad);
}

void TFrame_Opciones_Teclas::MenuParamsClick()
{
    TItemComanda* item = Item_Seleccionado();
    if (!item) return;
    DString parametro = item->Parametro;
    if (!Pregunta("Select Params for this command", parametro, true)) return;
    item->Parametro = parametro;
    Cambio(ListBoxBotones->currentRow());
}

void TFrame_Opciones_Teclas::MenuIconoClick()
{
    TItemComanda* item = Item_Seleccionado();
    if (!item) return;
    TStringNomFitx fichero(item->Archivo_Icono);
    // The present icon file is offered as the start, and the item changes only after a file was
    // chosen.
    if (!Pregunta_Nombre_Archivo(3, fichero, Abrir_Uno, "Seleccionar archivo BMP de iconos")) return;
    item->Archivo_Icono = fichero;
    Cambio(ListBoxBotones->currentRow());
}

void TFrame_Opciones_Teclas::MenuCambiarIdClick()
{
    Edita_Numero("Select ID for this command", &TItemComanda::Comanda);
}

TStringNomFitx TFrame_Opciones_Teclas::Nombre_XML() const
{
    // Needs a list with a file name; both XML entries test for that first. Export and import share
    // this name, so an import reads what the last export of the same list wrote.
    TStringNomFitx nombre(lista_->Nombre_Archivo);
    nombre += ".xml";
    return nombre;
}

void TFrame_Opciones_Teclas::MenuExportXMLClick()
{
    // A submenu has no file of its own to name the export after.
    if (!lista_ || lista_->Nombre_Archivo.Es_Vacia()) return;
    TFicheroULX fichero;
    if (!fichero.Abre(Nombre_XML().c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO)) return;
    lista_->Graba_XML(fichero);
    fichero.Cierra();
}

void TFrame_Opciones_Teclas::MenuImportXMLClick()
{
    if (!lista_ || lista_->Nombre_Archivo.Es_Vacia()) return;
    DString error;
    TFicheroULX fichero;
    // The number of items before and after decides on the refresh, not ok, because a read can fail
    // after it has already taken in some items.
    const int antes = lista_->Num();
    bool ok = fichero.Abre(Nombre_XML().c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO);
    // The text comes from the file when it did not open and from the reader otherwise, so the
    // message at the end fits either failure.
    if (!ok) error = fichero.Error();
    else ok = lista_->Lee_XML(fichero, error);
    // What was read is marked changed, so that apply writes it.
    if (lista_->Num() != antes) {
        Llena_Disponibles();
        Cambio(-1);
        Actualiza_Menu_Config();
    }
    if (!ok) Error(error.c_str());
}

void TFrame_Opciones_Teclas::MenuCopiarClick()
{
    const TItemComanda* item = Item_Seleccionado();
    if (!item) return;
    // The root name "Menu" is what MenuPegarClick asks for, so both have to change together.
    TItemXML raiz("Menu");
    raiz.Atributo = false;
    item->Graba_XML(raiz);
    // A file in memory lets the clipboard use the same XML writer as a file on disk.
    TFicheroULXdatos memoria(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    ::Graba_XML(memoria, raiz);
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(memoria.Datos(), qsizetype(memoria.Longitud64())));
}

void TFrame_Opciones_Teclas::MenuPegarClick()
{
    if (!lista_) return;
    const QByteArray texto = QGuiApplication::clipboard()->text().toUtf8();
    if (texto.isEmpty()) return;
    TFicheroULXdatos memoria(FITX_ULX_LECTURA | FITX_ULX_TEXTO, texto.constData(), int32_t(texto.size()));
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz;
    DString error;
    // A clipboard text that does not parse, or whose root is not "Menu", is passed over without a
    // message.
    if (!Lee_XML(estado, memoria, raiz, error, nullptr) || raiz.Nombre != "Menu") return;
    // Inserted only after a complete read; on failure the unique_ptr frees the half-filled item
    // and the list stays unchanged.
    auto item = std::make_unique<TItemComanda>();
    if (!item->Lee_XML(raiz, error)) return;
    lista_->Inserta(item.release());
    Cambio(-1);
}

// --- Icon exports ---

namespace {

bool Elige_Carpeta(QWidget* padre, std::string& carpeta)
{
    // carpeta goes in as the folder to start from and comes back as the chosen one.
    carpeta = Retorna_Directorio_Usuario().Std();
    return ui::Selecciona_Directorio(padre, "Export folder", carpeta);
}

bool Escribe_Fichero(const std::string& ruta, const QByteArray& datos, DString& error)
{
    TFicheroULX f;
    // The chain stops at the first step that fails, and a failure on closing counts as a failed
    // write too. If the file object has no text for it, the message names the path instead.
    if (!f.Abre(ruta.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO) || !f.Escribe(datos.constData(), datos.size()) ||
        !f.Cierra()) {
        error = f.Error().Es_Vacia() ? DString(("Cannot write " + ruta).c_str()) : f.Error();
        return false;
    }
    return true;
}

} // namespace

bool TFrame_Opciones_Teclas::Exporta_Pagina_Iconos(const std::string& carpeta, DString& error)
{
    TForm_Recursos& recursos = Form_Recursos();
    recursos.Carga_Botones();
    QString pagina = QStringLiteral("<html><HEAD></HEAD><BODY>\r\n"
                                    "<table border=\"1\" cellspacing=\"1\" width=\"100%\" id=\"AutoNumber1\">\r\n");
    // The ids have gaps, so every number below 25000 is tried; those without a caption, or with
    // one that starts with "!", get no row.
    for (int id = 0; id < 25000; ++id) {
        DString caption;
        Nombre_Comanda(id, caption);
        if (caption.Es_Vacia() || caption.c_str()[0] == '!') continue;
        const QString texto = Qs(caption);
        const QString numero = QString::asprintf("%02d", id);
        pagina += QStringLiteral("<tr><td width=\"9%\">\r\n");
        const int icono = Icono_Comanda(id, true);
        // A command without an icon still gets its row, with the image cell left empty.
        if (icono >= 1) {
            QString nombre = numero + u'-' + texto;
            // "/" would be read as a folder, and ":" is not allowed in file names on some systems.
            // Id 7 with the caption "Open/Close" gives "07-OpenClose.png".
            nombre.remove(u'/').remove(u':');
            nombre += QStringLiteral(".png");
            const QString ruta = QString::fromStdString(carpeta) + u'/' + nombre;
            if (!recursos.ImageListGPS2020.Imagen(icono).save(ruta, "PNG")) {
                error = Ds(QStringLiteral("Cannot write ") + ruta);
                return false;
            }
            // Escaped only in the page: a caption may contain "&" or "<", while the file on disk
            // keeps the plain name.
            pagina += QStringLiteral("<img border=\"0\" src=\"") + nombre.toHtmlEscaped() +
                      QStringLiteral("\" width=\"20\" height=\"20\">");
        }
        pagina += QStringLiteral("</td><td width=\"13%\">") + numero + QStringLiteral(" - ") + texto.toHtmlEscaped() +
                  QStringLiteral("</td><td width=\"78%\">&nbsp;</td></tr>");
    }
    pagina += QStringLiteral("</table></BODY></html>");
    // Written last, so an image that cannot be saved ends the export before there is a page
    // pointing to it.
    return Escribe_Fichero(carpeta + "/botones.htm", pagina.toUtf8(), error);
}

bool TFrame_Opciones_Teclas::Exporta_Tira_16(const std::string& carpeta, DString& error)
{
    TForm_Recursos& recursos = Form_Recursos();
    recursos.Carga_Botones();
    const TListaImagenes& lista = recursos.ImageListGPS2020;
    // An image of width 0 would be null and could not be saved, so an empty icon list still gives
    // a strip one pixel wide.
    QImage tira(std::max(1, 16 * lista.Num()), 16, QImage::Format_RGB32);
    // The format has no transparency, so this grey shows wherever an icon is transparent.
    tira.fill(QColor(192, 192, 192));
    {
        // The inner block ends the painter before the image is saved, as an image should not be in
        // use by a painter by then.
        QPainter p(&tira);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < lista.Num() / 2; ++i)
            p.drawPixmap(QRect(16 * i, 0, 16, 16), lista.Imagen(i));
    }
    const QString ruta = QString::fromStdString(carpeta) + QStringLiteral("/Filename.BMP");
    if (!tira.save(ruta, "BMP")) {
        error = Ds(QStringLiteral("Cannot write ") + ruta);
        return false;
    }
    return true;
}

void TFrame_Opciones_Teclas::ButtonExportarClick()
{
    std::string carpeta;
    DString error;
    // Without a chosen folder the second half is not run, so cancelling gives neither files nor a
    // message.
    if (Elige_Carpeta(this, carpeta) && !Exporta_Pagina_Iconos(carpeta, error)) Error(error.c_str());
}

void TFrame_Opciones_Teclas::ButtonExportar16Click()
{
    std::string carpeta;
    DString error;
    if (Elige_Carpeta(this, carpeta) && !Exporta_Tira_16(carpeta, error)) Error(error.c_str());
}

// --- The runner's page ---

namespace {

// The page alone, after loading the lists as the main window does; --type T picks
// the list type shown first.
void Carga_Listas()
{
    DString error;
    // Each list is loaded on its own, so one that fails does not keep the next from loading.
    for (int i = 0; i < Num_Listas_Comandas; ++i)
        Lista_Comandas(i).Carga(error);
}

// The object registers the page while the program starts; the function given to it runs only when
// the form is asked for.
const ui::TRegistro_Form registro("TFrame_Opciones_Teclas", [](const ui::TContexto_Form& c, std::string&) {
    Carga_Listas();
    // Static because the page keeps the pointer after this function has returned.
    static bool cambiadas = false;
    const auto tipo = c.opciones.find("type");
    // Without the option the page opens on type 1; a text that is not a number gives 0 from atoi,
    // which is a type as well.
    auto* frame = new TFrame_Opciones_Teclas(&cambiadas, tipo == c.opciones.end() ? 1 : std::atoi(tipo->second.c_str()));
    frame->resize(640, 420);
    frame->Carga();
    return std::make_unique<ui::TForm_Creado>(frame);
});

} // namespace
