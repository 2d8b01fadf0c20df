/*
 * Edits a whole position in a chosen coordinate system and datum: two coordinate rows, a zone, a
 * hemisphere and an altitude. The point is held in punto_ on the caller's datum, while the fields
 * show it on datum_display_; Muestra converts one way and Lee the other. Inicializa must run
 * first, since it sets the datums and flags that both rely on. When the system, degree format or
 * datum changes, the handlers read the fields under the old choice, store the point and draw it
 * again under the new one. actualizando_ silences the handlers during a redraw, and editado_
 * records whether the fields still stand for punto_ unchanged.
 */
#include "coords/forms/Unit_frame_coordenadas.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proyecciones.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "coords/Unidades.h"
#include "coords/forms/Listas_combo.h"
#include "coords/forms/Unit_frame_coordenada_angular.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>
#include <cstring>

namespace {

constexpr int Unidad_Altura = 2;
// Means no altitude. It lies below the -1000 limit of Muestra_Altura, so showing it leaves the
// field empty.
constexpr double Sin_Altura = -9999;

QString Texto(const TIdiomaSeccion& s, int n)
{
    return QString::fromUtf8(s.Texto(n));
}

// The text of a number with one decimal, as the program writes it.
QString Una_Decimal(double v)
{
    DString t;
    t.Formatea("%.1f", v);
    return QString::fromUtf8(t.c_str());
}

} // namespace

TFrame_Coordenadas::TFrame_Coordenadas(QWidget* padre)
    : QFrame(padre), fila_x_(new TFrame_Coordenada_Angular(this)), fila_y_(new TFrame_Coordenada_Angular(this)),
      label_altura_(new QLabel(this)), edit_altura_(new QLineEdit(this)), label_metros_z_(new QLabel(this)),
      button_alts_(new QPushButton(this)), st_zona_(new QLabel(this)), edit_zona_(new QLineEdit(this)),
      ns_utm_(new QComboBox(this)), label_datum_(new QLabel(this)), datums_(new QComboBox(this)),
      label_sistema_(new QLabel("Coordinates Type:", this)), sistemas_(new QComboBox(this)),
      ggmmss_(new QComboBox(this))
{
    resize(430, 177);
    fila_x_->setObjectName("Frame_Coordenada_X_o_lat");
    fila_y_->setObjectName("Frame_Coordenada_Y_o_lon");
    label_altura_->setObjectName("LabelAltura");
    edit_altura_->setObjectName("EditAltura");
    label_metros_z_->setObjectName("LabelMetrosZ");
    button_alts_->setObjectName("ButtonAlts");
    st_zona_->setObjectName("StZona");
    edit_zona_->setObjectName("EditZona");
    ns_utm_->setObjectName("ComboBoxNS_UTM");
    label_datum_->setObjectName("LabelDatum");
    datums_->setObjectName("ComboBoxDatums");
    label_sistema_->setObjectName("LabelSistema");
    sistemas_->setObjectName("ComboBoxSistema");
    ggmmss_->setObjectName("ComboBoxGGMMSS");

    fila_x_->move(0, 4);
    fila_y_->move(0, 36);
    st_zona_->setGeometry(0, 94, 40, 17);
    st_zona_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit_zona_->setGeometry(44, 90, 40, 24);
    edit_zona_->setMaxLength(4);
    ns_utm_->setGeometry(90, 90, 110, 24);
    label_altura_->setGeometry(210, 94, 60, 17);
    label_altura_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit_altura_->setGeometry(274, 90, 70, 24);
    label_metros_z_->setGeometry(348, 94, 30, 17);
    button_alts_->setGeometry(274, 64, 150, 24);
    label_datum_->setGeometry(0, 122, 40, 17);
    label_datum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    datums_->setGeometry(44, 118, 250, 24);
    label_sistema_->setGeometry(0, 152, 130, 17);
    sistemas_->setGeometry(134, 148, 170, 24);
    ggmmss_->setGeometry(308, 148, 120, 24);
    st_zona_->setBuddy(edit_zona_);
    button_alts_->hide();

    connect(edit_zona_, &QLineEdit::textChanged, this, &TFrame_Coordenadas::EditZonaChange);
    // Connected to activated, which Qt emits only for a choice by the user. EditZonaChange can
    // therefore set the hemisphere from the zone without starting ComboBoxNS_UTMChange, which
    // would write the zone again.
    connect(ns_utm_, &QComboBox::activated, this, &TFrame_Coordenadas::ComboBoxNS_UTMChange);
    connect(button_alts_, &QPushButton::clicked, this, &TFrame_Coordenadas::ButtonAltsClick);
    connect(sistemas_, &QComboBox::currentIndexChanged, this, &TFrame_Coordenadas::ComboBoxSistemaChange);
    connect(ggmmss_, &QComboBox::currentIndexChanged, this, &TFrame_Coordenadas::ComboBoxGGMMSSChange);
    connect(datums_, &QComboBox::currentIndexChanged, this, &TFrame_Coordenadas::ComboBoxDatumsChange);
}

bool TFrame_Coordenadas::Punto_Puesto(const TPuntoProy& p)
{
    // In degrees 0, 0 is a real place, so a point counts as unset only when it lies well outside
    // the valid range, such as x = 200. In other systems 0, 0 itself means unset, and one
    // coordinate beyond 0.001 is enough for a set point.
    if (p.sistema == Sistema_Grados) return std::fabs(p.x) < 190 && std::fabs(p.y) < 100;
    return std::fabs(p.x) > 0.001 || std::fabs(p.y) > 0.001;
}

void TFrame_Coordenadas::Inicializa(const TPuntoProy& punto, int sistema, bool foco_altura, int datum, int flags,
                                    const char* zona, char letra_lat, char letra_lon)
{
    foco_altura_ = foco_altura;
    // The caller's datum stays fixed until the next Inicializa. What the user picks in the combo
    // box goes to datum_display_ and never changes the datum that Lee delivers.
    datum_caller_ = datum < 0 ? ConfigGPS->Datum.Valor() : datum;
    flags_ = flags;
    // Two characters of the zone are copied, so the caller's buffer need not outlive the call.
    // Muestra falls back on them when a UTM point has no zone of its own.
    zona_defecto_[0] = zona ? zona[0] : 0;
    zona_defecto_[1] = zona ? zona[1] : 0;
    letra_lat_ = letra_lat;
    letra_lon_ = letra_lon;
    button_alts_->setText(Texto(IdiomaGPS, 57));
    // Set_Relieves applies the same condition, so the altitude source can be given before or after
    // Inicializa.
    button_alts_->setVisible(bool(relieves_) && !(flags_ & Compacto));
    Llena_Combo_Datums(*datums_, datum_caller_);
    datums_->setEnabled(true);
    label_datum_->setEnabled(true);
    Muestra(punto, sistema, datum_caller_);
}

void TFrame_Coordenadas::Muestra(const TPuntoProy& punto, int sistema, int datum_display)
{
    actualizando_ = true;
    punto_ = punto;
    // From here the fields show punto_ itself, and until an edit Lee can return it without reading
    // the rounded texts.
    editado_ = false;
    sistema_ = sistema < 0 ? ConfigGPS->Sistema.Valor() : sistema;
    datum_display_ = datum_display;
    TProyeccionVirtual* proy = ListaProyecciones.Busca_Tipo(sistema_);
    // An unknown system gives a null proy. Both flags are then false, so the zone fields are
    // hidden and the last branch below shows empty rows.
    usa_zona_ = proy && proy->Usa_Zona();
    usa_hemisferio_ = proy && proy->Usa_Hemisferio();

    Llena_Combo_Datums(*datums_, datum_display_);
    Llena_Combo_Sistemas(*sistemas_, sistema_);
    label_sistema_->setEnabled(true);
    sistemas_->setEnabled(true);
    {
        const QSignalBlocker bloqueo(ggmmss_);
        const QString d = Texto(IdiomaGPS, 97);
        ggmmss_->clear();
        ggmmss_->addItems({"dd.dddddd" + d, "dd" + d + " mm.mmm'", "dd" + d + " mm'ss.s\"", "gr (Decimal Degrees)"});
        ggmmss_->setCurrentIndex(ConfigGPS->Modo_Grados_Min_Seg.Valor());
        ggmmss_->setVisible(sistema_ == Sistema_Grados);
    }
    for (TFrame_Coordenada_Angular* f : {fila_x_, fila_y_}) {
        f->Al_Cambiar = [this] { Cambiado(); };
        f->Al_Pegar = [this](const std::string& t) { return Pega_Coord(t); };
    }
    st_zona_->setVisible(usa_zona_);
    edit_zona_->setVisible(usa_zona_);
    ns_utm_->setVisible(usa_zona_ && usa_hemisferio_);
    if (usa_hemisferio_) {
        const QSignalBlocker bloqueo(ns_utm_);
        ns_utm_->clear();
        ns_utm_->addItems({"N (" + Texto(IdiomaGPS, 130) + ")", "S (" + Texto(IdiomaGPS, 131) + ")"});
        // No hemisphere is selected until a zone is known; Lee completes a two-character zone only
        // when there is a selection here.
        ns_utm_->setCurrentIndex(-1);
    }

    const bool puesto = Punto_Puesto(punto_);
    // In this mode the raw x and y are shown with one decimal, with no change of datum or system.
    if (flags_ & Solo_XY) {
        fila_x_->Set_Texto(false, puesto ? Una_Decimal(punto_.x).toUtf8().constData() : "", sistema_);
        fila_y_->Set_Texto(true, puesto ? Una_Decimal(punto_.y).toUtf8().constData() : "", sistema_);
        edit_zona_->clear();
    } else {
        // The change of datum is made on a copy, because punto_ has to stay on the caller's datum.
        TPuntoProy p(punto_);
        if (puesto) p.Cambia_Datum(datum_caller_, datum_display_);
        if (sistema_ == Sistema_UTM) {
            TPuntoUTM u;
            const bool hay = puesto && p.A_UTM(u, datum_display_) && u.x > 1 && u.zona > 0;
            DString tx, ty;
            if (hay) {
                u.Texto_X(tx);
                u.Texto_Y(ty);
            }
            fila_x_->Set_Texto(false, tx.c_str(), sistema_);
            fila_y_->Set_Texto(true, ty.c_str(), sistema_);
            // The default zone is used only when the point gave none, so an empty form can still
            // open with a zone filled in.
            if (u.zona < 1 && zona_defecto_[0]) u.Pon_Codigo_Zona(zona_defecto_);
            DString zona;
            if (u.zona > 0) u.Texto_Zona(zona);
            // With its signals blocked, the zone field does not run EditZonaChange, so the
            // hemisphere is set explicitly in each branch.
            const QSignalBlocker bloqueo(edit_zona_);
            if (zona.Longitud() < 3) {
                ns_utm_->setCurrentIndex(-1);
                edit_zona_->clear();
            } else {
                edit_zona_->setText(QString::fromUtf8(zona.c_str()));
                ns_utm_->setCurrentIndex(u.Banda_Sur() ? 1 : 0);
            }
        } else if (sistema_ == Sistema_Grados) {
            TPuntoGrados g;
            const bool hay = puesto && p.A_Grados(g, datum_display_);
            // In degrees the first row is the latitude, g.y, and the second the longitude, g.x;
            // the other systems put x first. Lee undoes the same swap, so the two must change
            // together.
            fila_x_->Set_Valor(true, g.y, hay, sistema_);
            fila_y_->Set_Valor(false, g.x, hay, sistema_);
            if (!hay) {
                // The default letters matter only while there is no position, since a real value
                // has already set its own sign. A letter other than 'S' or 'W' selects N or E.
                if (letra_lat_) fila_x_->Signo()->setCurrentIndex(letra_lat_ == 'S' ? 1 : 0);
                if (letra_lon_) fila_y_->Signo()->setCurrentIndex(letra_lon_ == 'W' ? 1 : 0);
            }
        } else {
            vector3D v(0, 0, 0);
            TPuntoProyZona z;
            // The conversion takes two steps, from the point to plane coordinates and then to x, y
            // and zone. The && chain stops at the first failure, which leaves hay false and the
            // rows empty.
            const bool hay = puesto && proy && proy->Grados_a_Proyeccion_Zona(p, v, datum_display_) &&
                             proy->A_Punto_Zona(v, z);
            fila_x_->Set_Valor(false, z.x, hay, sistema_);
            fila_y_->Set_Valor(true, z.y, hay, sistema_);
            const QSignalBlocker bloqueo(edit_zona_);
            edit_zona_->setText(usa_zona_ && hay ? QString::fromUtf8(z.zona.c_str()) : QString());
        }
    }
    st_zona_->setText(Texto(IdiomaGPS, 12));
    label_datum_->setText(Texto(IdiomaOpciones, 15));
    label_altura_->setText(QString::fromUtf8(IdiomaGPS.altitud));
    label_sistema_->setText(Texto(IdiomaOpciones, 8));
    Muestra_Altura(punto_.Altitud());
    label_metros_z_->setText(QString::fromUtf8(TUnidades::Retorna_Nombre_Usuario(Unidad_Altura)));
    if (foco_altura_) {
        edit_altura_->setFocus();
        edit_altura_->selectAll();
    }
    // The rows change width with system and format, so the frame takes the wider of the first row
    // and the format combo box.
    resize(std::max(fila_x_->width(), ggmmss_->geometry().right() + 1), height());
    if (flags_ & Compacto) {
        for (QWidget* w : {static_cast<QWidget*>(label_altura_), static_cast<QWidget*>(edit_altura_),
                           static_cast<QWidget*>(label_metros_z_), static_cast<QWidget*>(button_alts_),
                           static_cast<QWidget*>(label_datum_), static_cast<QWidget*>(datums_)})
            w->hide();
        // Compact positions are fixed heights, not offsets, so repeated calls do not push the
        // fields further down.
        fila_x_->move(fila_x_->x(), 28);
        fila_y_->move(fila_y_->x(), 56);
        sistemas_->move(sistemas_->x(), 2);
        label_sistema_->move(label_sistema_->x(), 6);
        ggmmss_->move(ggmmss_->x(), 2);
        st_zona_->move(st_zona_->x(), 90);
        edit_zona_->move(edit_zona_->x(), 86);
        ns_utm_->move(ns_utm_->x(), 86);
        resize(width(), 115);
    }
    // Owners that lay the frame out give it at least the room of its own placement.
    setMinimumSize(size());
    actualizando_ = false;
}

void TFrame_Coordenadas::Muestra_Altura(double metros)
{
    // Values of -1000 m and below count as no altitude, so -9999 empties the field while -430 is
    // still shown.
    if (metros <= -1000) edit_altura_->clear();
    else edit_altura_->setText(Una_Decimal(TUnidades::Convierte_a_Usuario(metros, Unidad_Altura)));
}

bool TFrame_Coordenadas::Lee(TPuntoProy& punto, bool informa)
{
    // The altitude is read from its field in every case, also when the position is untouched. Its
    // field is not connected to Cambiado, so typing there does not set editado_ and the position
    // keeps its full precision.
    const std::string texto_altura = edit_altura_->text().trimmed().toStdString();
    const double altura = texto_altura.empty() ? Sin_Altura
                                               : TUnidades::Convierte_de_Usuario(
                                                     DString::Texto_a_Double(texto_altura.c_str(), true), Unidad_Altura);
    TPuntoProy p;
    // The fields show the point rounded: left alone, they stand for it as it came.
    const bool tal_cual = !editado_ && !(flags_ & Solo_XY) && Punto_Puesto(punto_);
    if (tal_cual) {
        p = punto_;
    } else if (sistema_ != Sistema_UTM) {
        double a = 0, b = 0;
        // The || stops at the first refused row, so the user sees one error box and not two.
        if (!fila_x_->Lee_Valor(a, informa) || !fila_y_->Lee_Valor(b, informa)) return false;
        if (sistema_ == Sistema_Grados) {
            // In degrees a holds the latitude and b the longitude; TPuntoGrados takes x first,
            // hence b, a.
            p.Set_Grados(TPuntoGrados(b, a));
        } else {
            TProyeccionVirtual* proy = ListaProyecciones.Busca_Tipo(sistema_);
            TPuntoProyZona z;
            z.x = a;
            z.y = b;
            z.zona = edit_zona_->text().toUtf8().constData();
            vector3D v(0, 0, 0);
            if (!proy || !proy->De_Punto_Zona(z, v) || !proy->Proyeccion_Zona_a_Grados(v, p, datum_display_)) {
                if (informa) TFrame_Coordenada_Angular::Muestra_Error(4);
                return false;
            }
        }
    } else {
        std::string tx, ty;
        if (!fila_x_->Lee_Texto(tx, informa) || !fila_y_->Lee_Texto(ty, informa)) return false;
        std::string zona = edit_zona_->text().toStdString();
        // Two digits are enough when a hemisphere is selected: "30" becomes "30T" for north or
        // "30E" for south, the letter just marking the side. The result must have three
        // characters, so "5" is refused and "05" is completed.
        if (zona.size() == 2 && ns_utm_->currentIndex() >= 0) zona += ns_utm_->currentIndex() == 0 ? "T" : "E";
        if (zona.size() != 3) {
            if (informa) TFrame_Coordenada_Angular::Muestra_Error(2);
            return false;
        }
        TPuntoUTM u;
        DString error;
        if (!u.Set_Textos_Comprobados(tx, ty, zona.c_str(), error)) {
            if (informa) {
                QApplication::beep();
                TFrame_Coordenada_Angular::Muestra_Error(3, error.c_str());
            }
            return false;
        }
        p.Set_UTM(u);
    }
    // Typed values are on the displayed datum and are moved to the caller's. An untouched punto_
    // is already there, and converting it would shift it.
    if (!tal_cual) p.Cambia_Datum(datum_display_, datum_caller_);
    p.Pon_Altitud(float(altura));
    // The field is written again with one decimal, so 100.26 turns into 100.3 on screen while the
    // returned point keeps what was typed.
    Muestra_Altura(altura);
    // The caller's point is written only here, so a failed read leaves it as it was.
    punto = p;
    return true;
}

bool TFrame_Coordenadas::Lee_Coord(TPuntoCoord& c, bool informa)
{
    TPuntoProy p;
    if (!Lee(p, informa)) return false;
    // Lee has already moved the point to datum_caller_, so that is the datum to pass on.
    return c.Set_Proy(p, datum_caller_);
}

void TFrame_Coordenadas::Set_Relieves(TFuente_Altura relieves)
{
    relieves_ = std::move(relieves);
    button_alts_->setVisible(bool(relieves_) && !(flags_ & Compacto));
}

// A silent read: the position typed so far, or an unset one.
void TFrame_Coordenadas::Lee_Silencioso()
{
    // With raw x and y there is nothing to convert, so punto_ is kept as it is.
    if (flags_ & Solo_XY) return;
    TPuntoProy p;
    // The caller redraws from punto_ next. A text that cannot be read therefore leaves an unset
    // point, and the fields come back empty or with their defaults.
    if (Lee(p, false)) punto_ = p;
    else punto_ = TPuntoProy();
}

void TFrame_Coordenadas::EditZonaChange()
{
    const std::string zona = edit_zona_->text().toStdString();
    // Three characters are a zone number and a band letter, and the band tells the hemisphere.
    // With fewer the selector is left alone, so the user's choice stands while typing.
    if (zona.size() == 3) {
        TPuntoUTM u;
        Lee_Zona_UTM(zona.c_str(), u);
        if (u.Banda_Valida()) ns_utm_->setCurrentIndex(u.Banda_Sur() ? 1 : 0);
    }
    Cambiado();
}

void TFrame_Coordenadas::ComboBoxNS_UTMChange()
{
    const std::string zona = edit_zona_->text().toStdString();
    std::string norte;
    // Set here because the method can return before it changes the zone text; otherwise Lee would
    // still return the old point after a change of hemisphere.
    editado_ = true;
    if (zona.size() < 2 || !fila_y_->Lee_Texto(norte, false)) return;
    TPuntoUTM u;
    // The band letter follows from the northing and the chosen hemisphere. It replaces the old
    // letter, while the first two characters of the zone are kept as its number.
    u.Banda_de_Norte(DString::Texto_a_Double(norte.c_str(), true), ns_utm_->currentIndex() == 0);
    DString t;
    t.Formatea("%02d%c", std::atoi(zona.substr(0, 2).c_str()), u.banda);
    // This raises EditZonaChange, which matches the selector to the new band and tells the owner
    // through Cambiado.
    edit_zona_->setText(QString::fromUtf8(t.c_str()));
}

void TFrame_Coordenadas::ButtonAltsClick()
{
    if (!relieves_) return;
    TPuntoCoord c;
    // The altitude source needs a valid position, so a wrong entry is reported and nothing is
    // looked up.
    if (!Lee_Coord(c, true)) return;
    const double altura = relieves_(c);
    // A result of -9998 or less means no altitude there, and the field is emptied.
    if (altura > -9998) Muestra_Altura(altura);
    else edit_altura_->clear();
}

void TFrame_Coordenadas::ComboBoxSistemaChange()
{
    // Filling the combo box in Muestra also emits this signal, and actualizando_ keeps that from
    // starting another redraw.
    if (actualizando_ || sistemas_->currentIndex() < 0) return;
    const int nuevo = sistemas_->currentData().toInt();
    ggmmss_->setVisible(nuevo == Sistema_Grados);
    if (nuevo == sistema_) return;
    // The fields still hold values of the old system, so they are read before Muestra changes
    // sistema_. The same holds for datum_display_, which is replaced only after this read.
    Lee_Silencioso();
    TProyeccionVirtual* proy = ListaProyecciones.Busca_Tipo(nuevo);
    if (proy && proy->datum_preferido >= 0) {
        // The point is kept on the caller's datum; only the shown datum changes.
        datum_display_ = proy->datum_preferido;
    }
    Muestra(punto_, nuevo, datum_display_);
    if (Al_Cambiar_Sistema) Al_Cambiar_Sistema();
}

void TFrame_Coordenadas::ComboBoxGGMMSSChange()
{
    if (actualizando_ || sistema_ != Sistema_Grados || ggmmss_->currentIndex() < 0) return;
    // Read before the setting changes: the row's Lee_Valor looks at the current format to decide
    // whether the selector gives the sign, and the fields are still laid out in the old one.
    Lee_Silencioso();
    ConfigGPS->Modo_Grados_Min_Seg.Pon(ggmmss_->currentIndex());
    Muestra(punto_, sistema_, datum_display_);
}

void TFrame_Coordenadas::ComboBoxDatumsChange()
{
    if (actualizando_) return;
    const int datum = Lee_Combo_Datums(*datums_);
    if (datum < 0) return;
    Lee_Silencioso();
    // Lee_Silencioso used the old datum_display_ to bring the typed values to the caller's datum.
    // Passing the new datum only now shows the same place in other figures.
    Muestra(punto_, sistema_, datum);
}

bool TFrame_Coordenadas::Pega_Coord(const std::string& texto)
{
    TPuntoGrados g;
    // Returning false lets the row paste the text into the clicked field alone.
    if (!g.Lee_Texto(texto)) return false;
    TPuntoProy p;
    p.Set_Grados(g);
    // Pasted degrees are taken to be on the displayed datum, like typed ones, so they are moved to
    // the caller's before Muestra stores them. Without this, Muestra would shift them on the way
    // back to the screen.
    p.Cambia_Datum(datum_display_, datum_caller_);
    Muestra(p, sistema_, datum_display_);
    return true;
}

void TFrame_Coordenadas::Cambiado()
{
    // Both rows and the zone field end here. During a redraw their signals must not set editado_,
    // or Lee would read the rounded texts in place of the exact point.
    if (actualizando_) return;
    editado_ = true;
    if (Al_Cambiar) Al_Cambiar();
}
