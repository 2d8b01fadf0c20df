/*
 * Runs the entry of one position around a coordinates frame. Prepara stores the request in members
 * and FormActivate shows it, so the same display step serves the start and a position found by the
 * address search. OK reads the frame into posicion_ and then accepts; Ejecuta copies the result
 * out after that. The end of the code registers the dialog and the bare frame with the form
 * registry, with an optional start position.
 */
#include "coords/forms/Unit_form_dialog_coords.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Formularios_mapas.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "coords/Punto_proy.h"
#include "coords/forms/Unit_frame_coordenadas.h"
#include "platform/ui/Registro_forms.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

TForm_Dialog_Coords::TForm_Dialog_Coords(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName("Form_Dialog_Coords");
    auto* panel2 = new QFrame(this);
    panel2->setObjectName("Panel2");
    panel2->setGeometry(0, 0, 453, 96);
    label_punto_ = new QLabel(panel2);
    label_punto_->setObjectName("LabelPunto");
    label_punto_->setWordWrap(true);
    label_punto_->setGeometry(8, 4, 437, 52);
    label_pk_ = new QLabel(panel2);
    label_pk_->setObjectName("LabelPk");
    label_pk_->setGeometry(8, 66, 120, 17);
    edit_pk_ = new QLineEdit(panel2);
    edit_pk_->setObjectName("EditPk");
    edit_pk_->setGeometry(132, 62, 100, 24);
    bot_geocode_ = new QPushButton("Address...", panel2);
    bot_geocode_->setObjectName("BotGeoCodeToCoords");
    bot_geocode_->setGeometry(340, 62, 105, 26);
    frame_ = new TFrame_Coordenadas(this);
    frame_->setObjectName("Frame_Coordenadas1");
    frame_->move(8, 100);
    auto* panel1 = new QFrame(this);
    panel1->setObjectName("Panel1");
    panel1->setGeometry(0, 290, 453, 45);
    bot_ok_ = new QPushButton(panel1);
    bot_ok_->setObjectName("BotOk");
    bot_ok_->setGeometry(278, 8, 80, 28);
    // As the default button, OK also answers the Enter key.
    bot_ok_->setDefault(true);
    bot_cancel_ = new QPushButton(panel1);
    bot_cancel_->setObjectName("BotCancel");
    bot_cancel_->setGeometry(365, 8, 80, 28);
    setFixedSize(453, 335);
    Prepara_Form(this);
    connect(bot_ok_, &QPushButton::clicked, this, &TForm_Dialog_Coords::BotOkClick);
    connect(bot_cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(bot_geocode_, &QPushButton::clicked, this, &TForm_Dialog_Coords::BotGeoCodeToCoordsClick);
}

// The texts are copied, but the viewer is kept as a pointer and used on a later click, so it must
// live as long as the dialog is in use. A null text shows as an empty one.
void TForm_Dialog_Coords::Prepara(const TPuntoCoord& posicion, const char* texto, int datum, bool foco_altura,
                                  const char* titulo_pk, const DString* pk, TVisor_ZarvoGPS* visor)
{
    posicion_ = posicion;
    visor_ = visor;
    texto_ = QString::fromUtf8(texto ? texto : "");
    datum_ = datum;
    foco_altura_ = foco_altura;
    // The title and the value are needed together; with one of them missing the field is hidden,
    // and Ejecuta tests the same pair before writing the value back.
    const bool con_pk = titulo_pk && pk;
    label_pk_->setVisible(con_pk);
    edit_pk_->setVisible(con_pk);
    if (con_pk) {
        label_pk_->setText(QString::fromUtf8(titulo_pk));
        edit_pk_->setText(QString::fromUtf8(pk->c_str()));
    }
    bot_geocode_->show();
    // The address search needs the maps of a viewer and the vector map forms.
    bot_geocode_->setEnabled(visor_ && Formularios_Mapas().Busca_Direccion);
    // Comes after the members are set, because it shows what they hold.
    FormActivate();
}

// Every output is written after the test for OK, so a cancelled run leaves both the position and
// the kilometre point as they came in.
bool TForm_Dialog_Coords::Ejecuta(TPuntoCoord& posicion, const char* texto, int datum, bool foco_altura,
                                  const char* titulo_pk, DString* pk, TVisor_ZarvoGPS* visor)
{
    Prepara(posicion, texto, datum, foco_altura, titulo_pk, pk, visor);
    if (exec() != QDialog::Accepted) return false;
    // BotOkClick stored the typed position here before it accepted.
    posicion = posicion_;
    if (titulo_pk && pk) *pk = edit_pk_->text().toUtf8().constData();
    return true;
}

QString TForm_Dialog_Coords::Pk() const
{
    return edit_pk_->text();
}

// Starts the frame again from posicion_ with the datum and focus first asked for, which replaces
// whatever was typed in it. The kilometre-point field is left alone, so its text survives an
// address search.
void TForm_Dialog_Coords::FormActivate()
{
    label_punto_->setText(texto_);
    TPuntoProy p;
    p.Set_Coord(posicion_);
    frame_->Inicializa(p, -1, foco_altura_, datum_, 0);
    setWindowTitle(QString());
    bot_ok_->setText(Texto_Aceptar());
    bot_cancel_->setText(Texto_Cancelar());
}

// Only a position that reads closes the dialog; the frame has shown the error.
void TForm_Dialog_Coords::BotOkClick()
{
    // Read into a separate point, so a refused entry leaves posicion_ with its last good value.
    TPuntoCoord leida;
    if (!frame_->Lee_Coord(leida, true)) return;
    posicion_ = leida;
    accept();
}

// The position of the address chosen in the search replaces the shown one.
void TForm_Dialog_Coords::BotGeoCodeToCoordsClick()
{
    const auto& busca = Formularios_Mapas().Busca_Direccion;
    TGeoCode direccion;
    // The order matters: the viewer and the hook are tested before the call that uses both, and
    // the found position is looked at after the search reported success. Any failure leaves the
    // typed text in the frame.
    if (!visor_ || !busca || !busca(this, *visor_, direccion) || !direccion.position.Es_Valido()) return;
    posicion_ = direccion.position;
    FormActivate();
}

namespace {

class TDialog_Coords_Creado : public ui::TForm_Creado {
public:
    explicit TDialog_Coords_Creado(TForm_Dialog_Coords* d) : ui::TForm_Creado(d), dialogo_(d) {}
    // Longitude comes first, with seven decimals: longitude 2.5 and latitude 41.25 give "position:
    // 2.5000000 41.2500000". Until OK is pressed this is the position given to Prepara.
    std::vector<std::string> Respuesta() const override
    {
        char linea[80];
        std::snprintf(linea, sizeof linea, "position: %.7f %.7f", double(dialogo_->Posicion().longitud),
                      double(dialogo_->Posicion().latitud));
        return {linea};
    }

private:
    TForm_Dialog_Coords* dialogo_;
};

const ui::TRegistro_Form registro("TForm_Dialog_Coords", [](const ui::TContexto_Form& c, std::string&) {
    auto* d = new TForm_Dialog_Coords;
    TPuntoCoord p;
    // The point takes longitude before latitude; without a given position it stays the default
    // one.
    if (c.tiene_pos) p = TPuntoCoord(float(c.lon), float(c.lat));
    d->Prepara(p, "Position?", -1, false);
    return std::unique_ptr<ui::TForm_Creado>(new TDialog_Coords_Creado(d));
});

// The frame on its own, without the dialog's buttons, so nothing reads a position back from it.
const ui::TRegistro_Form registro_frame("TFrame_Coordenadas", [](const ui::TContexto_Form& c, std::string&) {
    auto* f = new TFrame_Coordenadas;
    TPuntoProy p;
    if (c.tiene_pos) p.Set_Coord(TPuntoCoord(float(c.lon), float(c.lat)));
    f->Inicializa(p, -1, false, -1, 0);
    return std::make_unique<ui::TForm_Creado>(f);
});

} // namespace
