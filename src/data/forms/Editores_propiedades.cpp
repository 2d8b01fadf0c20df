/*
 * Opens the editor that suits a field over its value cell, or as a dialog, and writes the finished
 * choice back to the element. Edita_Campo reads the value, lets Editor_Campo choose the kind and
 * branches to one of five reused controls or to a dialog method. The handlers pack the result in a
 * TValCampo for the frame's Guarda_Valor and refresh the grid and the viewer. fila_editada and
 * campo_editado carry the target from opening to storing, so they are set before an editor shows.
 * cerrando_ marks a hide made by the code, so that the focus loss it causes is not taken for the
 * user leaving.
 */
#include "data/forms/Editores_propiedades.h"

#include "app/view/Datos_ruvarovevov.h"
#include "app/mainwindow/Comun_paginas.h"
#include "app/mainwindow/Pide_coordenada.h"
#include "app/mainwindow/Pide_proyeccion.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Unit_form_edit_memo.h"
#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "data/Catalogo_campos.h"
#include "data/Elemento_gps.h"
#include "data/forms/Listas_propiedades.h"
#include "data/forms/Modelo_propiedades.h"
#include "data/forms/Pinta_propiedades.h"
#include "data/forms/Unit_frame_propiedades.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Escalas_normalizadas.h"
#include "drawing/Idc_coord.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Interfaz_grafico.h"
#include "drawing/Objetos_idc.h"
#include "platform/ui/Mensajes_ventana.h"
#include "tracks/Servicio_despegues.h"
#include "tracks/Vol_gps.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableView>

#include <memory>

namespace {

// "Add the take-off %s to the take-off sites?"
constexpr int Linea_Anyadir_Despegue = 163;

QString Q(const DString& t)
{
    // The bytes are read as UTF-8, the same encoding the handlers use when they store a text, so
    // accents survive the round trip.
    return QString::fromUtf8(t.c_str());
}

bool Es_Tecla_Caracter(int k)
{
    // Qt gives letters one key code whether or not Shift is down. Only A to Z and 0 to 9 count, so
    // an accented letter does not start a search in the symbol list.
    return (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
}

// A folder named by a setting: absolute as it is, else under the symbols folder.
QString Carpeta_Ajuste(const char* valor)
{
    const QString v = QString::fromUtf8(valor);
    if (v.startsWith(QLatin1Char('/'))) return v;
    return QString::fromUtf8(TCacheBMP::Carpeta_Simbolos().c_str()) + "/" + v;
}

} // namespace

// The order of the tests is the rule, and the first match wins. Unit kinds 14, 18, 19 and 22 are
// settled by the switch, so the id tests below do not see them; kind 19 with an id not listed gets
// no editor. A kind 20 field without allowed values passes on and, if no later id matches, ends in
// the edit box.
TEditorCampo Editor_Campo(int id, int tipo, bool tecleado, bool con_posicion, bool con_valores)
{
    using E = TEditorCampo;
    // For editors that cannot start from a typed character: a key press opens nothing. Field 109
    // gives Fecha on a click but Ninguno on a key, while 2305 gives Rellenos both ways.
    const auto si_no_tecleado = [tecleado](E e) { return tecleado ? E::Ninguno : e; };
    switch (tipo) {
    case 14: return si_no_tecleado(E::Colores);
    // Edita_Posicion dereferences the value's object without testing it, so the editor must not be
    // chosen when there is no position.
    case 18: return con_posicion ? si_no_tecleado(E::Posicion) : E::Ninguno;
    case 19:
        switch (id) {
        case 703:
        case 2319: return si_no_tecleado(E::Simbolos);
        case 903: return si_no_tecleado(E::Iconos_Moviles);
        case 149: return si_no_tecleado(E::Iconos_Tracks);
        case 170: return si_no_tecleado(E::Modelo_3D);
        default: return E::Ninguno;
        }
    case 22: return si_no_tecleado(E::Si_No);
    default: break;
    }
    if (id == 140) return E::Fichero_34;
    if (id == 1805) return E::Fichero_52;
    if (tipo == 13) return si_no_tecleado(E::Escalas);
    // A key starts a free text with that character; any other opening offers the list of sites.
    if (id == 102) return tecleado ? E::Edicion : E::Despegues;
    if (id == 109 || id == 34 || id == 1) return si_no_tecleado(E::Fecha);
    if (id == 716) return si_no_tecleado(E::Fuente);
    if (id == 2305 || id == 1110) return E::Rellenos;
    if (id == 1111 || id == 2317 || id == 175) return E::Estilos;
    if (id == 2306 || id == 1109) return E::Deslizador;
    if (id == 717) return E::Adjuntos;
    if (tipo == 20 && con_valores) return E::Valores;
    if (id == 113) return E::Memo;
    if (id == 812) return E::Proyeccion;
    return E::Edicion;
}

// The five controls are made once, as children of the frame, which deletes them. Each opening
// refills the same control, so nothing of the previous field may be relied on in them.
TEditoresPropiedades::TEditoresPropiedades(TFrame_Propiedades& f) : f_(f)
{
    f_.edit_ = new QLineEdit(&f_);
    f_.edit_->setObjectName("EditProp");
    f_.combo_texto_ = new QComboBox(&f_);
    f_.combo_texto_->setObjectName("ComboBoxText");
    f_.combo_iconos_ = new QComboBox(&f_);
    f_.combo_iconos_->setObjectName("ComboBoxIcons");
    f_.combo_iconos_->setMaxVisibleItems(22);
    // The delegate asks for the field through a lambda because campo_editado changes at each
    // opening; a copy taken here would stay at its first value.
    auto* delegado = new TDelegadoIconos([this] { return campo_editado; }, f_.combo_iconos_);
    f_.combo_iconos_->setItemDelegate(delegado);
    f_.fecha_ = new QDateEdit(&f_);
    f_.fecha_->setObjectName("DateTimePicker");
    f_.fecha_->setCalendarPopup(true);
    f_.deslizador_ = new QSlider(Qt::Horizontal, &f_);
    f_.deslizador_->setObjectName("TrackBarProp");
    for (QWidget* w : std::initializer_list<QWidget*>{f_.edit_, f_.combo_texto_, f_.combo_iconos_, f_.fecha_, f_.deslizador_}) {
        // Abierto takes any control that is not hidden for the open editor, so all of them have to
        // start hidden.
        w->hide();
        w->installEventFilter(this);
    }
    // activated comes only from a choice of the user, but dateChanged and valueChanged also follow
    // changes made by code. That is why Abre_Fecha and Abre_Deslizador block signals while they
    // load the value.
    connect(f_.combo_texto_, &QComboBox::activated, this, [this] { ComboBoxTextChange(); });
    connect(f_.combo_iconos_, &QComboBox::activated, this, [this] { ComboBoxIconsChange(); });
    connect(f_.fecha_, &QDateEdit::dateChanged, this, [this] { DateTimePickerChange(); });
    connect(f_.deslizador_, &QSlider::valueChanged, this, [this] { TrackBarPropChange(); });
}

TEditoresPropiedades::~TEditoresPropiedades() = default;

// isHidden tells whether the control itself was hidden, so an open editor still counts as open
// while the whole frame is out of sight. Oculta runs before each opening, which keeps it to one
// editor at a time; null means none.
QWidget* TEditoresPropiedades::Abierto() const
{
    for (QWidget* w : std::initializer_list<QWidget*>{f_.edit_, f_.combo_texto_, f_.combo_iconos_, f_.fecha_, f_.deslizador_})
        if (!w->isHidden()) return w;
    return nullptr;
}

void TEditoresPropiedades::Oculta()
{
    // Hiding moves the focus: the exit handlers must not store anything meanwhile.
    cerrando_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{f_.edit_, f_.combo_texto_, f_.combo_iconos_, f_.fecha_, f_.deslizador_})
        w->hide();
    // ComboBoxTextChange reads a filled list as "these are the items on show", so values of the
    // last field must not survive into the next one.
    valores_permitidos.Vacia();
    cerrando_ = false;
}

// Opens the editor of the row's value. tecleado says that a key opened it, with that key in
// caracter. Without an element, a field on the row or permission to edit, it returns before
// Oculta, and an editor already open stays as it is.
void TEditoresPropiedades::Edita_Campo(int fila, bool tecleado, QChar caracter, bool foco)
{
    TElementoGPS* e = f_.elemento_;
    const int id = f_.Campo_Fila(fila);
    if (!e || id < 0 || !f_.Permiso_Edicion(id)) return;
    Oculta();
    const int tipo = Retorna_Tipo_Unidad_Campo(id);
    TValCampo valor;
    e->Retorna_Val_Campo_Global(id, valor, false, false);
    IDCcoord* vista = f_.visor_ ? f_.visor_->IDC_Vista : nullptr;
    // This has to come after Oculta, which empties the list. Only unit kind 20 asks for its
    // values.
    if (tipo == 20) e->Retorna_Valores_Campo(vista, id, valores_permitidos);
    const TEditorCampo editor = Editor_Campo(id, tipo, tecleado, valor.dato != nullptr, valores_permitidos.Num() > 0);
    // A kind 20 field can still be given another editor by its id. Its values are dropped then, or
    // the text combo box would take its own items for them.
    if (editor != TEditorCampo::Valores) valores_permitidos.Vacia();
    // Set before the branches: the dialogs read campo_editado to store and fila_editada to refresh
    // the row, and Coloca needs the row to find the cell.
    fila_editada = fila;
    campo_editado = id;
    const int alto = f_.grid_->rowHeight(fila);
    const QString texto = Q(valor.texto);
    switch (editor) {
    // A row of -1 makes Coloca do nothing, as no cell is under edit.
    case TEditorCampo::Ninguno: fila_editada = -1; return;
    case TEditorCampo::Adjuntos: {
        // The attachments window is a function registered from outside. When it is not set, or
        // returns false, the element is neither marked as modified nor refreshed.
        const auto& edita = Ventanas_Visor().Edita_Adjuntos;
        if (edita && edita(e)) {
            e->Marca_Modificado();
            Tras_Cambio(true);
        }
        fila_editada = -1;
        return;
    }
    case TEditorCampo::Proyeccion: Edita_Proyeccion(valor); return;
    case TEditorCampo::Edicion: Abre_Edicion(valor, tecleado, caracter, foco); return;
    case TEditorCampo::Colores: {
        // Items are drawn a little lower than the row: a row of 22 pixels gives items of 20.
        // Abre_Iconos raises anything below 8 to 8.
        Abre_Iconos(Lista_Colores(id, texto, Lee_Colores_Basicos()), alto - 2);
        return;
    }
    case TEditorCampo::Simbolos: {
        // The element's own symbol file goes before the set named in the settings. This is the one
        // icon list that also receives the recent symbols.
        const DString propia = e->Retorna_Fichero_Simbolos();
        const QString carpeta = propia.Es_Vacia()
                                    ? Q(TCacheBMP::Nombre_Zip_Simbolos(ConfigGPS->IconosBalizas_Combo_2.c_str()))
                                    : Q(propia);
        std::vector<QString> recientes;
        for (int i = 0; i < ConfigGPS->Recent_Symbols.Num_Entradas(); i++)
            recientes.push_back(Q(ConfigGPS->Recent_Symbols.Entrada(i)));
        Abre_Iconos(Lista_Iconos(carpeta, texto, true, recientes), alto - 2);
        return;
    }
    case TEditorCampo::Iconos_Moviles:
        Abre_Iconos(Lista_Iconos(Q(TCacheBMP::Nombre_Zip_Simbolos(ConfigGPS->dir_icons_movingmap_3.c_str())), texto,
                                 false, {}),
                    alto - 2);
        return;
    case TEditorCampo::Iconos_Tracks:
        Abre_Iconos(Lista_Iconos(Carpeta_Ajuste(ConfigGPS->IconsPlay.c_str()), texto, false, {}), alto - 2);
        return;
    case TEditorCampo::Modelo_3D: Edita_Fichero(10, valor); return;
    case TEditorCampo::Fichero_34: Edita_Fichero(34, valor); return;
    case TEditorCampo::Fichero_52: Edita_Fichero(52, valor); return;
    case TEditorCampo::Si_No: {
        // Both entries are read by index, so the list must bring two items.
        const TListaCombo l = Lista_Si_No(valor.valor);
        Abre_Texto({l.items[0].texto, l.items[1].texto}, l.seleccion, false, QString());
        return;
    }
    case TEditorCampo::Escalas: {
        std::vector<TEscalaNormalizada> escalas;
        // -1 is Qt's "no item selected", which the combo box shows if no scale is picked out.
        int indice = -1;
        Lista_Escalas_Normalizadas(vista, escalas, indice, valor.valor, id == 833);
        std::vector<QString> items;
        for (const TEscalaNormalizada& s : escalas) items.push_back(Q(s.texto));
        Abre_Texto(items, indice, false, QString());
        return;
    }
    case TEditorCampo::Valores: {
        std::vector<QString> items;
        int seleccion = -1;
        for (int i = 0; i < valores_permitidos.Num(); i++) {
            items.push_back(Q(valores_permitidos.Elem(i).texto));
            // The current value is found by its number, not by its text. With no equal value the
            // selection stays at -1; among equal ones the last wins.
            if (valores_permitidos.Elem(i).valor == valor.valor) seleccion = i;
        }
        Abre_Texto(items, seleccion, false, QString());
        return;
    }
    case TEditorCampo::Despegues: {
        // The sites nearest the track's take-off first, as "distance unit   name".
        std::vector<DString> nombres, textos;
        TPuntoCoord posicion;
        auto* track = dynamic_cast<TVolGPS*>(e);
        // An element that is no track, or a track without a valid position, asks for the list with
        // a default position instead of being refused.
        if (!track || !Primera_Posicion_Valida(*track, posicion)) posicion = TPuntoCoord();
        const auto& lista = Servicio_Despegues().Lista;
        if (lista) lista(nombres, textos, posicion);
        std::vector<QString> items;
        for (const DString& t : textos) items.push_back(Q(t));
        // No item is selected: the edit field opens with the current name, which may be a site
        // that is not in the list.
        Abre_Texto(items, -1, true, texto);
        return;
    }
    case TEditorCampo::Fecha: Abre_Fecha(valor.valor); return;
    case TEditorCampo::Fuente: Edita_Fuente(valor); return;
    case TEditorCampo::Rellenos: Abre_Iconos(Lista_Rellenos(valor.valor, id == 2305), alto - 2); return;
    case TEditorCampo::Estilos: Abre_Iconos(Lista_Estilos(valor.valor, id == 2317), alto - 2); return;
    case TEditorCampo::Deslizador: Abre_Deslizador(valor.valor); return;
    case TEditorCampo::Memo: Edita_Memo(valor); return;
    case TEditorCampo::Posicion: Edita_Posicion(valor); return;
    }
}

// --- Placing ---

void TEditoresPropiedades::Muestra(QWidget* editor, int alto_extra)
{
    // The extra height is kept on the control itself, so Coloca can be called again later without
    // knowing which editor is open.
    editor->setProperty("alto_extra", alto_extra);
    editor->show();
    editor->raise();
    // Coloca finds the editor through Abierto, so it must run after show; before it, the control
    // would still count as hidden and keep its old place.
    Coloca();
    editor->setFocus();
}

void TEditoresPropiedades::Coloca()
{
    QWidget* editor = Abierto();
    if (!editor || fila_editada < 0) return;
    QTableView* g = f_.grid_;
    const QRect celda = g->visualRect(f_.modelo_->index(fila_editada, 1));
    // The cell is given in the coordinates of the table's viewport, but the editors are children
    // of the frame, so the corner has to be translated.
    const QPoint esquina = g->viewport()->mapTo(&f_, celda.topLeft());
    const int extra = editor->property("alto_extra").toInt();
    // For a cell 80 wide and 20 high, the edit box (extra 2) becomes 81 by 22 and the track bar
    // (extra -10) 81 by 10. In a cell 16 high the track bar would get 6, and the minimum of 8
    // applies.
    editor->setGeometry(esquina.x() + 1, esquina.y() + 1, celda.width() + 1, std::max(8, celda.height() + extra));
}

void TEditoresPropiedades::Cierra(QWidget* editor)
{
    // Hiding a focused control sends FocusOut through eventFilter at once. With the flag up the
    // exit handlers return, so a value is not stored a second time.
    cerrando_ = true;
    editor->hide();
    f_.grid_->setFocus();
    cerrando_ = false;
}

// Reads the row again, so the cell shows what the element really kept, which may differ from what
// was entered. repinta asks for a full redraw of the map and is false only for the plain edit box.
// Without a viewer just the grid is refreshed.
void TEditoresPropiedades::Tras_Cambio(bool repinta)
{
    f_.Rellena(fila_editada);
    if (!f_.visor_ || !f_.elemento_) return;
    if (repinta) f_.visor_->Repinta(&Modo_Repintado_Total);
    f_.visor_->Actualiza_Vista(0, f_.elemento_);
}

// --- Edit box ---

void TEditoresPropiedades::Abre_Edicion(const TValCampo& valor, bool tecleado, QChar caracter, bool foco)
{
    QLineEdit* e = f_.edit_;
    e->setText(tecleado ? QString(caracter) : Q(valor.texto));
    // Remembered so that EditPropExit can tell whether the frame still shows the element this text
    // was meant for.
    elemento_editando = f_.elemento_;
    Muestra(e, 2);
    // The key that opened the box is already its first character, so the cursor goes behind it and
    // nothing is selected: typing "12" opens with "1" and the "2" follows it instead of replacing
    // it.
    if (tecleado) {
        e->deselect();
        e->setCursorPosition(1);
    } else if (foco) {
        e->selectAll();
    } else {
        e->setSelection(0, int(e->text().size()));
    }
}

void TEditoresPropiedades::EditPropExit()
{
    QLineEdit* e = f_.edit_;
    // Enter and the loss of focus both end here. Whichever comes second finds the box hidden and
    // stores nothing.
    if (cerrando_ || e->isHidden()) return;
    // If another element has come into the frame meanwhile, the text is dropped; stored, it would
    // land in the same field of the wrong element.
    if (f_.elemento_ && f_.elemento_ == elemento_editando) {
        TValCampo v(Lee_Numero_Coma(e->text()), e->text().toUtf8().constData(), nullptr);
        f_.Guarda_Valor(campo_editado, v);
        Tras_Cambio(false);
    }
    elemento_editando = nullptr;
    Cierra(e);
}

// --- Text combo box ---

void TEditoresPropiedades::Abre_Texto(const std::vector<QString>& items, int seleccion, bool editable,
                                      const QString& texto)
{
    QComboBox* c = f_.combo_texto_;
    const QSignalBlocker bloqueo(c);
    c->clear();
    c->setEditable(editable);
    if (editable) {
        // The typed text goes to the element, never into the list.
        c->setInsertPolicy(QComboBox::NoInsert);
        // A combo box has an edit field only while it is editable, and loses it when it is made a
        // plain list, so the filter is installed at each editable opening. Qt keeps a single entry
        // if it is the same field again.
        c->lineEdit()->installEventFilter(this);
    }
    for (const QString& i : items) c->addItem(i);
    c->setCurrentIndex(seleccion);
    // Has to follow setCurrentIndex, which overwrites the edit field with the selected item, or
    // empties it for -1.
    if (editable) c->setEditText(texto);
    Muestra(c, 1);
}

void TEditoresPropiedades::ComboBoxTextChange()
{
    QComboBox* c = f_.combo_texto_;
    const int i = c->currentIndex();
    if (i < 0) return;
    // The item's index is the value unless a rule below replaces it: for a yes/no field that is 0
    // or 1.
    double numero = i;
    if (valores_permitidos.Num() > 0) {
        // Items stand in the same order as the allowed values, so one index serves both; an index
        // without a value behind it is not stored.
        if (i >= valores_permitidos.Num() || !valores_permitidos.Existe(i)) return;
        numero = valores_permitidos.Elem(i).valor;
    }
    QString texto = c->itemText(i);
    if (Retorna_Tipo_Unidad_Campo(campo_editado) == 13) {
        // Scales are stored by the number in their text: "2.5 m/pix" at index 3 is cut before the
        // unit and gives 2.5, not 3. A text without the unit keeps the index.
        const int corte = texto.indexOf(QLatin1String("m/pix"));
        if (corte > 0) numero = Lee_Numero_Punto(texto.left(corte));
    }
    if (campo_editado == 102) {
        // Nothing is stored yet for a take-off. The posted message takes the index to
        // Nombre_Despegue once this signal is over, and ComboBoxTextExit stores what the edit
        // field holds when the user leaves it.
        ui::Posta_Mensaje(&f_, Msg_Nombre_Despegue, i);
        return;
    }
    TValCampo v(numero, texto.toUtf8().constData(), nullptr);
    f_.Guarda_Valor(campo_editado, v);
    Tras_Cambio(true);
}

void TEditoresPropiedades::Nombre_Despegue(int indice)
{
    QComboBox* c = f_.combo_texto_;
    // The message arrives later than the choice, when the list may have been refilled, so the
    // index is checked again.
    if (indice < 0 || indice >= c->count()) return;
    // "12.3 km   Site name": the name follows the blanks after the unit.
    const QString t = c->itemText(indice);
    // In "12.3 km   Site name" the first blank is at 4, the unit starts at 5 and ends at 7, and
    // the name starts at 10. Blanks inside the name are kept, as everything from there on is
    // taken.
    int p = t.indexOf(QLatin1Char(' '));
    if (p < 0) return;
    while (p < t.size() && t[p] == QLatin1Char(' ')) p++;
    while (p < t.size() && t[p] != QLatin1Char(' ')) p++;
    while (p < t.size() && t[p] == QLatin1Char(' ')) p++;
    c->setEditText(t.mid(p));
}

// A take-off typed for a track with a position that the sites do not know is
// offered to them.
void TEditoresPropiedades::Pregunta_Anyadir_Despegue()
{
    auto* track = dynamic_cast<TVolGPS*>(f_.elemento_);
    const TServicioDespegues& s = Servicio_Despegues();
    TPuntoCoord posicion;
    // The order matters: both service functions are tested before Existe is called in the last
    // term, and the sites are asked only for a track with a name and a valid position.
    if (!track || !s.Existe || !s.Anyade || track->Despegue.Es_Vacia() || !Primera_Posicion_Valida(*track, posicion) ||
        s.Existe(track->Despegue))
        return;
    const DString pregunta = Formatea_Seguro(IdiomaVuelos.Texto(Linea_Anyadir_Despegue), {track->Despegue});
    // A refusal changes nothing on the track: the typed name was stored before the question.
    if (Mensaje_Estilo(pregunta.c_str(), IdiomaGPS.Texto(1), Estilo_Si_No) != Respuesta_Si) return;
    DString error;
    if (!s.Anyade(posicion, track->Despegue.c_str(), error))
        Mensaje_Estilo(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error);
}

void TEditoresPropiedades::ComboBoxTextExit()
{
    QComboBox* c = f_.combo_texto_;
    if (cerrando_ || c->isHidden()) return;
    // Only the editable list, used for take-offs, has something to store on leaving. In a plain
    // list ComboBoxTextChange has stored the choice already, and leaving just closes it.
    if (c->isEditable() && f_.elemento_) {
        TValCampo v(0, c->currentText().toUtf8().constData(), nullptr);
        f_.Guarda_Valor(campo_editado, v);
        Tras_Cambio(true);
        // Asked after storing, because the question takes the name from the track and not from the
        // combo box.
        if (campo_editado == 102) Pregunta_Anyadir_Despegue();
    }
    valores_permitidos.Vacia();
    Cierra(c);
}

// --- Owner-drawn combo box ---

void TEditoresPropiedades::Abre_Iconos(const TListaCombo& lista, int altura_item)
{
    QComboBox* c = f_.combo_iconos_;
    const QSignalBlocker bloqueo(c);
    c->clear();
    // Each item carries its number as data; ComboBoxIconsChange reads it back for the fields whose
    // value is not the position in the list.
    for (const TItemCombo& i : lista.items) c->addItem(i.texto, i.objeto);
    c->setCurrentIndex(lista.seleccion);
    // The cast holds because the constructor gives this combo box a TDelegadoIconos and it is not
    // replaced here.
    static_cast<TDelegadoIconos*>(c->itemDelegate())->altura = std::max(8, altura_item);
    Muestra(c, 1);
}

void TEditoresPropiedades::ComboBoxIconsChange()
{
    QComboBox* c = f_.combo_iconos_;
    const int i = c->currentIndex();
    if (i < 0 || !f_.elemento_) return;
    const QString texto = c->itemText(i);
    const int id = campo_editado;
    if (Retorna_Tipo_Unidad_Campo(id) == 14) {
        double numero = 0;
        // An item without a colour number is the one that asks for another colour, so the choice
        // goes on in the colour dialog and is stored there.
        if (!Numero_Item_Color(texto, numero)) {
            Elige_Otro_Color();
            return;
        }
        // A colour item is stored as its number in text, the form Elige_Otro_Color reads back; the
        // other items keep their own caption.
        const QString guardado = Es_Item_Color(texto) ? QString::number(qlonglong(numero)) : texto;
        TValCampo v(numero, guardado.toUtf8().constData(), nullptr);
        f_.Guarda_Valor(id, v);
    } else {
        const bool simbolo = id == 703 || id == 2319;
        // A row that starts with "-" is not a symbol to store. The element keeps its value and the
        // list is not closed from here.
        if (simbolo && texto.startsWith(QLatin1Char('-'))) return;
        // Fields 2305 and 2317 store the number attached to the item, the rest its position: a
        // fifth row with data 12 gives 12 for 2305 and 4 for 1110.
        const double numero = id == 2305 || id == 2317 ? c->itemData(i).toInt() : i;
        TValCampo v(numero, texto.toUtf8().constData(), nullptr);
        f_.Guarda_Valor(id, v);
        // The recent list takes real symbol names only: not an empty text, nor the caption that
        // the language texts hold under 26.
        if (simbolo && !texto.isEmpty() && texto != QString::fromUtf8(IdiomaBalizas.Texto(26)))
            ConfigGPS->Recent_Symbols.Anyade_Reciente(texto.toUtf8().constData());
    }
    Tras_Cambio(true);
}

void TEditoresPropiedades::Elige_Otro_Color()
{
    // The list is closed before the dialog opens, so the dialog taking the focus does not run the
    // exit of an open combo box.
    Cierra(f_.combo_iconos_);
    TValCampo actual;
    f_.elemento_->Retorna_Val_Campo_Global(campo_editado, actual, false, false);
    // The current colour is the field's text read as a number; a text that is no number starts the
    // dialog at 0.
    uint32_t color = uint32_t(Q(actual.texto).trimmed().toLongLong());
    std::vector<uint32_t> paleta = Lee_Colores_Basicos();
    // The element is tested again because the frame may have changed while the dialog was open. On
    // cancel neither the field nor the basic colours are stored.
    if (!Pide_Color_Paleta(color, paleta, &f_) || !f_.elemento_) return;
    // With all 32 bits set the colour reads as -1 and is stored as 0; any other goes in as its
    // unsigned number, so 255 stays 255.
    const double numero = int32_t(color) == -1 ? 0 : double(color);
    TValCampo v(numero, QString::number(qlonglong(numero)).toUtf8().constData(), nullptr);
    f_.Guarda_Valor(campo_editado, v);
    Guarda_Colores_Basicos(paleta);
    Tras_Cambio(true);
}

void TEditoresPropiedades::ComboBoxIconsExit()
{
    if (cerrando_ || f_.combo_iconos_->isHidden()) return;
    Cierra(f_.combo_iconos_);
}

// Moves the selection by key and returns true when the key is used up. Signals are blocked and
// nothing is stored: the element changes only when Enter calls ComboBoxIconsChange.
bool TEditoresPropiedades::Tecla_Iconos(int tecla, const QString& texto)
{
    QComboBox* c = f_.combo_iconos_;
    const QSignalBlocker bloqueo(c);
    if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
        const int i = c->currentIndex() + (tecla == Qt::Key_Up ? -1 : 1);
        // At either end the selection stays put, without going round, and the key still counts as
        // used.
        if (i >= 0 && i < c->count()) c->setCurrentIndex(i);
        return true;
    }
    if (!Es_Tecla_Caracter(tecla) || texto.isEmpty()) return false;
    const QChar buscado = texto[0].toUpper();
    auto empieza = [&](int i) {
        const QString n = Nombre_Simbolo(c->itemText(i));
        return !n.isEmpty() && n[0].toUpper() == buscado;
    };
    // The search starts after the current item, so repeating a letter walks through its matches.
    // With Ball at 1, Bell at 2 and Car at 3, a B on Ball goes to Bell, and the next B finds
    // nothing further down and returns to Ball through the second loop. That loop leaves out item
    // 0.
    for (int i = c->currentIndex() + 1; i < c->count(); i++)
        if (empieza(i)) {
            c->setCurrentIndex(i);
            return true;
        }
    for (int i = 1; i < c->count(); i++)
        if (empieza(i)) {
            c->setCurrentIndex(i);
            return true;
        }
    // A letter with no match is used up too, so the combo box does not start its own search with
    // it.
    return true;
}

// --- Date picker and track bar ---

void TEditoresPropiedades::Abre_Fecha(double segundos)
{
    QDateEdit* d = f_.fecha_;
    // A value below 1 second counts as no date, and today is offered. The whole moment is kept
    // because the picker holds only the day and DateTimePickerChange needs the time.
    fecha_inicial_ = segundos >= 1 ? QDateTime::fromSecsSinceEpoch(qint64(segundos)) : QDateTime::currentDateTime();
    // Without this, loading the date would emit dateChanged and store a value just by opening the
    // picker.
    const QSignalBlocker bloqueo(d);
    d->setDate(fecha_inicial_.date());
    Muestra(d, 2);
}

void TEditoresPropiedades::DateTimePickerChange()
{
    if (!f_.elemento_) return;
    // The date changes; the time of day stays.
    const QDateTime nueva(f_.fecha_->date(), fecha_inicial_.time());
    // The day and the kept time are joined as local time and stored in seconds since 1970; the
    // text is left empty, as the number carries the value.
    TValCampo v(double(nueva.toSecsSinceEpoch()), "", nullptr);
    f_.Guarda_Valor(campo_editado, v);
    Tras_Cambio(true);
}

void TEditoresPropiedades::Abre_Deslizador(double valor)
{
    QSlider* s = f_.deslizador_;
    const QSignalBlocker bloqueo(s);
    s->setRange(0, 100);
    s->setTickInterval(10);
    s->setTickPosition(QSlider::TicksBelow);
    // The element holds a fraction and the bar a percentage: 0.5 puts it at 50. Qt limits a value
    // outside 0 to 100 to the nearer end.
    s->setValue(int(valor * 100));
    Muestra(s, -10);
}

void TEditoresPropiedades::TrackBarPropChange()
{
    if (!f_.elemento_) return;
    // Each step of the bar is stored and redrawn at once, so the map follows the drag and there is
    // nothing left to store on leaving.
    TValCampo v(Valor_Deslizador(f_.deslizador_->value()), "", nullptr);
    f_.Guarda_Valor(campo_editado, v);
    Tras_Cambio(true);
}

// --- Dialogs ---

void TEditoresPropiedades::Edita_Fuente(TValCampo& valor)
{
    std::unique_ptr<TFontIG> propia;
    auto* fuente = static_cast<TFontIG*>(valor.dato);
    // Without a font of its own the field starts from the default font of the settings, copied
    // into a temporary one. propia lives to the end of the method because v.dato points to it
    // while Guarda_Valor runs.
    if (!fuente) {
        propia = std::make_unique<TFontIG>();
        propia->lf = ConfigGPS->Balizas_Fuente.LogFont();
        fuente = propia.get();
    }
    bool ok = false;
    const QFont elegida = QFontDialog::getFont(&ok, Fuente_De(fuente->lf), &f_);
    // The chosen font is written into the font object only after this test, so a cancelled dialog
    // leaves it untouched.
    if (!ok || !f_.elemento_) return;
    Pon_Fuente(fuente->lf, elegida);
    TValCampo v(0, valor.texto.c_str(), nullptr);
    v.dato = fuente;
    f_.Guarda_Valor(campo_editado, v);
    Tras_Cambio(true);
}

void TEditoresPropiedades::Edita_Memo(TValCampo& valor)
{
    TForm_Edit_Memo memo(&f_);
    DString texto = valor.texto;
    if (memo.Edita(texto) && f_.elemento_) {
        TValCampo v(0, texto.c_str(), nullptr);
        f_.Guarda_Valor(campo_editado, v);
        if (f_.visor_) f_.visor_->Actualiza_Vista(0, f_.elemento_);
        f_.elemento_->Marca_Modificado();
    }
    // Runs after a cancel as well, so the row is read again in either case.
    f_.Rellena(fila_editada);
}

void TEditoresPropiedades::Edita_Posicion(TValCampo& valor)
{
    // The dialog works on a copy, so a cancel leaves the element's position as it was. The object
    // is not null here: Editor_Campo gives this editor only to a field with a position.
    TPuntoCoord punto = *static_cast<TPuntoCoord*>(valor.dato);
    DString titulo;
    Retorna_Nombre_Campo(campo_editado, titulo);
    // Guarda_Posicion runs only if the dialog was accepted, and when it refuses the point nothing
    // is refreshed.
    if (!Pide_Coordenada(punto, titulo.c_str(), false, false, 0, -1, nullptr, nullptr, f_.visor_) ||
        !f_.Guarda_Posicion(campo_editado, punto))
        return;
    Tras_Cambio(true);
}

void TEditoresPropiedades::Edita_Proyeccion(const TValCampo& valor)
{
    // The dialog works on a copy: the element takes the chosen projection as its text.
    const auto* actual = static_cast<const TProyeccion*>(valor.dato);
    // A field without a projection object has nothing to start from, and the dialog is not opened.
    if (!actual) return;
    TProyeccion elegida;
    elegida.Copia(actual);
    if (!Pide_Proyeccion(elegida) || !f_.elemento_) return;
    DString texto;
    elegida.Escribe_Texto(texto);
    TValCampo v(0, texto.c_str(), nullptr);
    f_.Guarda_Valor(campo_editado, v);
    Tras_Cambio(true);
}

// tipo is the file kind handed to the file dialog: 10, 34 or 52, according to the editor chosen.
// The field's current name is what the dialog starts with.
void TEditoresPropiedades::Edita_Fichero(int tipo, const TValCampo& valor)
{
    TStringNomFitx nombre(valor.texto.c_str());
    DString titulo;
    Retorna_Nombre_Campo(campo_editado, titulo);
    if (!Pregunta_Nombre_Archivo(tipo, nombre, Abrir_Uno, titulo.c_str()) || !f_.elemento_) return;
    TValCampo v(0, nombre.c_str(), nullptr);
    f_.Guarda_Valor(campo_editado, v);
    f_.Rellena(fila_editada);
}

// --- Keys and focus of the editors ---

bool TEditoresPropiedades::eventFilter(QObject* objeto, QEvent* e)
{
    // The edit field of the editable combo box speaks for it.
    if (f_.combo_texto_->lineEdit() && objeto == f_.combo_texto_->lineEdit()) objeto = f_.combo_texto_;
    const bool salida = e->type() == QEvent::FocusOut;
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (objeto == f_.edit_) {
            if (enter) {
                EditPropExit();
                // The key is used up here; passed on, Enter would reach a control that has just
                // been hidden.
                return true;
            }
            const QString t = k->text();
            // Only printing characters are checked against the field's unit kind, so Backspace,
            // the arrows and other control keys go through.
            if (!t.isEmpty() && t[0].isPrint() && !Caracter_Admitido(Retorna_Tipo_Unidad_Campo(campo_editado), t[0]))
                return true;
        } else if (objeto == f_.combo_texto_ && enter) {
            ComboBoxTextExit();
            return true;
        } else if (objeto == f_.combo_iconos_) {
            if (enter) {
                // The arrows move the selection without storing it, so Enter stores first and
                // closes afterwards.
                ComboBoxIconsChange();
                ComboBoxIconsExit();
                return true;
            }
            if (Tecla_Iconos(k->key(), k->text())) return true;
        }
    }
    if (salida) {
        auto* foco = static_cast<QFocusEvent*>(e);
        // A popup of the combo box or the calendar takes the focus without leaving.
        if (foco->reason() == Qt::PopupFocusReason) return false;
        if (objeto == f_.edit_) EditPropExit();
        else if (objeto == f_.combo_texto_) {
            // While the list is dropped down the focus is in its view, which still belongs to the
            // combo box, so that is not leaving it.
            if (!f_.combo_texto_->view()->isVisible()) ComboBoxTextExit();
        } else if (objeto == f_.combo_iconos_) {
            if (!f_.combo_iconos_->view()->isVisible()) ComboBoxIconsExit();
        } else if (objeto == f_.fecha_ || objeto == f_.deslizador_) {
            // Date and track bar have stored every change already, so leaving only closes them.
            // Focus on a part inside the editor does not count as leaving, and the flag stops a
            // second Cierra while the first is hiding the control.
            if (!cerrando_ && !static_cast<QWidget*>(objeto)->isAncestorOf(QApplication::focusWidget()))
                Cierra(static_cast<QWidget*>(objeto));
        }
    }
    return QObject::eventFilter(objeto, e);
}
