/*
 * Lets the user edit one waypoint through a tabbed dialog that outlives its runs. The launchers
 * put the waypoint and its context into public fields and call exec; showing the dialog makes
 * FormActivate copy the waypoint into the controls, and OK copies the controls back. FormActivate
 * reads most values straight from the waypoint's members, while OK writes most of them by field
 * id, so a new control needs a line on both sides. The waypoint pointer must be set before the
 * dialog shows, since a null one leaves the controls as they were and turns OK into a cancel.
 */
#include "data/forms/Unit_form_edit_baliza.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punto_proy.h"
#include "coords/Unidades.h"
#include "coords/forms/Unit_frame_coordenadas.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Cjto_balizas.h"
#include "platform/ui/Registro_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int Tema_Ayuda = 710;
// Serves both as the field id under which OK stores the radius and as the key to the unit it is
// shown in. Both uses must keep the same id, or the number and its unit label would stop matching.
constexpr int Campo_Radio = 1401;

// A null text becomes an empty string, so callers can pass on what a lookup gives without testing
// it.
QString Texto(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

// A field name of the language file in its long form ("long|short").
DString Nombre_Campo_Largo(const char* texto)
{
    DString t(texto ? texto : "");
    Forma_Nombre_Campo(t, false);
    return t;
}

// For language lines written as "long|short": the controls take the long half. Lines without that
// form go through Texto or fromUtf8 directly.
QString Etiqueta(const char* texto)
{
    return Texto(Nombre_Campo_Largo(texto).c_str());
}

// The object name is set along with the widget because findChild and style sheets locate controls
// by it.
QCheckBox* Check(QWidget* padre, const char* nombre, const char* texto)
{
    auto* c = new QCheckBox(Texto(texto), padre);
    c->setObjectName(nombre);
    return c;
}

QLineEdit* Edit(QWidget* padre, const char* nombre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    return e;
}

// The field's value text as the waypoint answers it (no unit).
QString Valor(TBaliza& b, int id)
{
    TValCampo v;
    return b.Retorna_Val_Campo_Global(id, v, false, false) ? Texto(v.texto.c_str()) : QString();
}

// The one path by which OK writes a field by id. Text fields pass their text and leave the number
// at 0; numeric fields pass an empty text and their number.
void Asigna(TBaliza& b, int id, const char* texto, double valor = 0)
{
    TValCampo v(valor, texto, nullptr);
    DString error;
    b.Asigna_Val_Campo(id, v, error);
}

// On/off fields travel as numbers, 1 for on and 0 for off, with an empty text.
void Asigna_Bit(TBaliza& b, int id, bool activo)
{
    Asigna(b, id, "", activo ? 1 : 0);
}

} // namespace

TForm_Edit_Baliza::TForm_Edit_Baliza(QWidget* padre) : QDialog(padre)
{
    setObjectName("Form_Edit_Baliza");
    resize(420, 330);
    PageControlBaliza = new QTabWidget(this);
    PageControlBaliza->setObjectName("PageControlBaliza");

    // Made without a parent because addTab below hands the page to the tab widget, which then owns
    // it. The other two pages follow the same pattern.
    auto* nombre = new QWidget;
    nombre->setObjectName("TabSheetNombre");
    auto* f = new QFormLayout(nombre);
    EditNomCurt = Edit(nombre, "EditNomCurt");
    EditNomLlarg = Edit(nombre, "EditNomLlarg");
    const char* en_mapa = IdiomaMenu.Texto(365);
    CheckBoxVerNombre = Check(nombre, "CheckBoxVerNombre", en_mapa);
    CheckBoxVerDescrip = Check(nombre, "CheckBoxVerDescrip", en_mapa);
    f->addRow(new QLabel(QString::fromUtf8(IdiomaMenu.Texto(371))), EditNomCurt);
    f->addRow(QString(), CheckBoxVerNombre);
    f->addRow(new QLabel(QString::fromUtf8(IdiomaMenu.Texto(372))), EditNomLlarg);
    f->addRow(QString(), CheckBoxVerDescrip);
    auto* forma = new QWidget(nombre);
    forma->setObjectName("Panel_FormaWaypoint");
    auto* g = new QFormLayout(forma);
    g->setContentsMargins(0, 0, 0, 0);
    ComboBoxIcono = new QComboBox(forma);
    ComboBoxIcono->setObjectName("ComboBoxIcono");
    // Editable because FormActivate lists just the waypoint's present symbol; another one is
    // chosen by typing its name, and OK reads the text and not the index.
    ComboBoxIcono->setEditable(true);
    Frame_Boton_Color_Letras = new TFrame_Boton_Color(forma);
    Frame_Boton_Color_Letras->setObjectName("Frame_Boton_Color_Letras");
    Frame_Boton_Color_Fondo = new TFrame_Boton_Color(forma);
    Frame_Boton_Color_Fondo->setObjectName("Frame_Boton_Color_Fondo");
    for (TFrame_Boton_Color* b : {Frame_Boton_Color_Letras, Frame_Boton_Color_Fondo}) b->setMinimumSize(300, 30);
    ComboBoxPosTexto = new QComboBox(forma);
    ComboBoxPosTexto->setObjectName("ComboBoxPosTexto");
    g->addRow(new QLabel(Etiqueta(IdiomaBalizas.Texto(403))), ComboBoxIcono);
    g->addRow(Frame_Boton_Color_Letras);
    g->addRow(Frame_Boton_Color_Fondo);
    g->addRow(new QLabel(Etiqueta(IdiomaBalizas.Texto(411))), ComboBoxPosTexto);
    f->addRow(forma);
    // Created empty and labelled on the next line, because Check takes a plain C string while
    // Etiqueta gives a QString.
    CheckBoxVerAltura = Check(nombre, "CheckBoxVerAltura", "");
    CheckBoxVerAltura->setText(Etiqueta(IdiomaBalizas.Texto(421)));
    f->addRow(QString(), CheckBoxVerAltura);
    PageControlBaliza->addTab(nombre, Etiqueta(IdiomaBalizas.Texto(401)));

    auto* coordenadas = new QWidget;
    coordenadas->setObjectName("TabSheetCoordenadas");
    auto* c = new QVBoxLayout(coordenadas);
    Frame_Coordenadas1 = new TFrame_Coordenadas(coordenadas);
    Frame_Coordenadas1->setObjectName("Frame_Coordenadas1");
    c->addWidget(Frame_Coordenadas1);
    c->addStretch();
    PageControlBaliza->addTab(coordenadas, Etiqueta(IdiomaBalizas.Texto(405)));

    auto* avanzado = new QWidget;
    avanzado->setObjectName("TabSheetAvanzado");
    auto* a = new QFormLayout(avanzado);
    EditNivelZoom = Edit(avanzado, "EditNivelZoom");
    EditRadio = Edit(avanzado, "EditRadio");
    auto* radio = new QWidget(avanzado);
    auto* r = new QHBoxLayout(radio);
    r->setContentsMargins(0, 0, 0, 0);
    // Adding the edit to this layout moves it from the page to the inner widget, so edit and unit
    // label share one row of the form.
    r->addWidget(EditRadio);
    auto* unidad = new QLabel(radio);
    // FormActivate finds this label by its object name, as no member points to it. Renaming it
    // here alone would leave the unit blank with no error.
    unidad->setObjectName("LabelUnitRadio");
    r->addWidget(unidad);
    a->addRow(new QLabel(Etiqueta(IdiomaBalizas.Texto(406))), EditNivelZoom);
    a->addRow(new QLabel(Etiqueta(IdiomaBalizas.Texto(501))), radio);
    PageControlBaliza->addTab(avanzado, QString::fromUtf8(IdiomaMenu.Texto(373)));

    auto* inferior = new QWidget(this);
    inferior->setObjectName("Panel_Inferior");
    auto* botones = new QHBoxLayout(inferior);
    auto* ok = new QPushButton(Texto(IdiomaWindows.Texto(0)), inferior);
    ok->setObjectName("BotonOk");
    ok->setDefault(true);
    auto* cancelar = new QPushButton(Texto(IdiomaWindows.Texto(1)), inferior);
    cancelar->setObjectName("BotonCancel");
    auto* ayuda = new QPushButton("?", inferior);
    ayuda->setObjectName("BotHelp");
    botones->addWidget(ayuda);
    botones->addStretch();
    botones->addWidget(ok);
    botones->addWidget(cancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(PageControlBaliza, 1);
    todo->addWidget(inferior);
    connect(ok, &QPushButton::clicked, this, &TForm_Edit_Baliza::BotonOkClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ayuda, &QPushButton::clicked, this, &TForm_Edit_Baliza::BotHelpClick);
}

void TForm_Edit_Baliza::showEvent(QShowEvent* evento)
{
    // Loading hangs on the show event, so a dialog object used again for another waypoint
    // refreshes its controls without the launchers calling FormActivate.
    QDialog::showEvent(evento);
    FormActivate();
}

void TForm_Edit_Baliza::FormActivate()
{
    // Goes back to the first page on each load, as the reused dialog would otherwise open on the
    // page last visited.
    PageControlBaliza->setCurrentIndex(0);
    if (!Baliza) return;
    TBaliza& b = *Baliza;
    setWindowTitle(Texto(b.nombre.c_str()));
    EditNomCurt->setText(Texto(b.nombre.c_str()));
    EditNomLlarg->setText(Texto(b.descripcion.c_str()));
    // The presentation member packs several display flags in one value; each check box tests its
    // own bit. OK stores them one by one through separate field ids and doesn't rebuild the mask.
    CheckBoxVerNombre->setChecked(b.presentacion & Presenta_Nombre);
    CheckBoxVerDescrip->setChecked(b.presentacion & Presenta_Descripcion);
    CheckBoxVerAltura->setChecked(b.presentacion & Presenta_Altitud);
    ComboBoxIcono->clear();
    ComboBoxIcono->addItem(Texto(b.simbolo.c_str()));
    ComboBoxIcono->setCurrentIndex(0);
    Frame_Boton_Color_Letras->Inicializa(b.color_texto, false, Nombre_Campo_Largo(IdiomaBalizas.Texto(408)).c_str(),
                                         false);
    Frame_Boton_Color_Fondo->Inicializa(b.color_fondo, b.texto_transparente,
                                        Nombre_Campo_Largo(IdiomaBalizas.Texto(409)).c_str(), true);
    ComboBoxPosTexto->clear();
    VectorP<TValCampo> modos(5, 5, true);
    // Asks the waypoint itself for the label places it accepts, so the list can't drift from what
    // it will take back as text on OK.
    b.Retorna_Valores_Campo(nullptr, 711, modos);
    for (int i = 0; i < modos.Num(); i++) ComboBoxPosTexto->addItem(Texto(modos.Elem(i).texto.c_str()));
    // The label mode is used directly as a position in the list just filled, so the order of those
    // values must match the mode numbers.
    ComboBoxPosTexto->setCurrentIndex(b.modo_etiqueta);
    Frame_Coordenadas1->Inicializa(TPuntoProy(b.coord), -1, false, -1, 0);
    EditNivelZoom->setText(Valor(b, 706));
    DString radio;
    // The member is converted to the user's unit before display, and the label after the edit
    // names that same unit.
    radio << TUnidades::Convierte_a_Usuario(b.radio, Retorna_Tipo_Unidad_Campo(Campo_Radio));
    EditRadio->setText(Texto(radio.c_str()));
    if (auto* u = findChild<QLabel*>("LabelUnitRadio"))
        u->setText(Texto(TUnidades::Retorna_Nombre_Usuario(Retorna_Tipo_Unidad_Campo(Campo_Radio))));
}

void TForm_Edit_Baliza::BotonOkClick()
{
    // Without a waypoint there is nothing to store, so the dialog closes as cancelled and the
    // launcher sees false.
    if (!Baliza) return reject();
    TPuntoCoord posicion;
    // The position is read before anything is written. If it fails, the waypoint still has all its
    // old values and the dialog stays open; reading it later would leave a half-stored waypoint.
    if (!Frame_Coordenadas1->Lee_Coord(posicion, true)) {
        // Page 1 is the coordinates page, brought forward so that the user sees what has to be
        // corrected.
        PageControlBaliza->setCurrentIndex(1);
        return;
    }
    TBaliza& b = *Baliza;
    Asigna(b, 701, EditNomCurt->text().toUtf8().constData());
    Asigna(b, 702, EditNomLlarg->text().toUtf8().constData());
    Asigna_Bit(b, 718, CheckBoxVerNombre->isChecked());
    Asigna_Bit(b, 719, CheckBoxVerDescrip->isChecked());
    Asigna_Bit(b, 721, CheckBoxVerAltura->isChecked());
    Asigna(b, 703, ComboBoxIcono->currentText().toUtf8().constData());
    Asigna(b, 708, "", Frame_Boton_Color_Letras->Retorna_Color());
    // Transparency is a separate flag and not a colour, so it is set on the member directly. That
    // bypasses the set-value call, hence the explicit mark as modified; the old background colour
    // stays stored.
    if (Frame_Boton_Color_Fondo->Transparente()) {
        b.texto_transparente = true;
        b.Marca_Modificado();
    } else {
        Asigna(b, 709, "", Frame_Boton_Color_Fondo->Retorna_Color());
    }
    Asigna(b, 711, ComboBoxPosTexto->currentText().toUtf8().constData());
    Asigna(b, 706, EditNivelZoom->text().toUtf8().constData());
    // The number goes in as typed, in the unit shown beside the edit; no conversion back is made
    // here.
    Asigna(b, Campo_Radio, "", DString::Texto_a_Double(EditRadio->text().toUtf8().constData(), true));
    b.Mueve_a(posicion, 0);
    accept();
}

void TForm_Edit_Baliza::BotHelpClick()
{
    Abre_Ayuda_Pagina(this, Tema_Ayuda);
}

bool Edita_Baliza(TForm_Edit_Baliza& d, TBaliza* baliza, bool edicion, TVisor_ZarvoGPS* visor, bool flag2,
                  TDatos_ZarvoGPS* datos, TElementoGPS* elemento)
{
    // The fields are all assigned before exec, since showing the dialog already reads the
    // waypoint, and the same dialog object may still hold those of an earlier run.
    d.Baliza = baliza;
    d.Edicion = edicion;
    d.Visor = visor;
    d.Flag2 = flag2;
    d.Datos = datos;
    d.Elemento = elemento;
    d.Modo = 0;
    return d.exec() == QDialog::Accepted;
}

bool Nueva_Baliza(TForm_Edit_Baliza& d, TBalizas* balizas, const TPuntoCoord& posicion, int modo,
                  TVisor_ZarvoGPS* visor, TDatos_ZarvoGPS* datos)
{
    // The waypoint receives the set at construction but is added to it only after OK, so a
    // cancelled dialog has nothing to remove from the set.
    auto* b = new TBaliza(balizas);
    b->coord = posicion;
    // The default name must be given before exec, so that the name edit shows it and the user can
    // change it.
    if (modo == 2) balizas->Nombre_Baliza_Defecto(*b, Config_Base().Default_Wpt_Name.Valor().c_str());
    d.Baliza = b;
    d.Elemento = balizas;
    d.Visor = visor;
    d.Datos = datos;
    d.Edicion = false;
    d.Modo = modo;
    if (d.exec() != QDialog::Accepted) {
        // The dialog outlives this call, so its pointer is cleared before the waypoint is
        // destroyed; otherwise it would keep an address that no longer holds a waypoint.
        d.Baliza = nullptr;
        delete b;
        return false;
    }
    balizas->Anyadir_Baliza(b, -1, true);
    // Sorting comes after OK has stored the final name and the waypoint is in the set, so it lands
    // in its alphabetical place.
    balizas->Ordena_Por_Nombre();
    if (visor) visor->Pon_Objeto_Seleccionado(b);
    return true;
}

TForm_Edit_Baliza& Form_Edit_Baliza()
{
    // The main window owns the dialog and destroys it with its other children. QPointer then turns
    // null, and a later call makes a new dialog where a plain pointer would dangle.
    static QPointer<TForm_Edit_Baliza> form;
    if (!form) form = new TForm_Edit_Baliza(AForm_Pentaloc());
    return *form;
}

namespace {

// A namespace-level object whose construction registers the factory under the dialog's name,
// before any code asks for it by that name.
const ui::TRegistro_Form registro("TForm_Edit_Baliza", [](const ui::TContexto_Form& c, std::string&) {
    auto* d = new TForm_Edit_Baliza;
    // A waypoint of the run's own, at the position given or nowhere.
    static TBaliza baliza(nullptr);
    baliza.nombre = "WPT001";
    if (c.tiene_pos) baliza.coord = TPuntoCoord(float(c.lon), float(c.lat));
    // The dialog keeps just the address, and it is shown after this lambda has returned; that is
    // why the waypoint is static and not local.
    d->Baliza = &baliza;
    return std::make_unique<ui::TForm_Creado>(d);
});

} // namespace
