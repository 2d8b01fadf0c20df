/*
 * Shows the road-route settings as two radio buttons and a column of check boxes, and copies them
 * from and to ConfigGPS. One table of boxes drives the constructor, Carga and Guarda, so a new box
 * needs a row there and a member in the class. The constructor leaves the radio buttons without
 * captions; Carga supplies these and the stored values, so it has to run before Guarda.
 */
#include "app/settings/forms/Frame_opciones_navegacion_onroad.h"

#include "app/settings/Config.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each box with the bit of "Params_Shortest_Route" it stands for.
struct TCasilla {
    // A pointer to member lets the same loop create, set and read each box.
    QCheckBox* TFrame_Opciones_Navegacion_OnRoad::*caja;
    const char* nombre;
    const char* texto;
    int bit;
    int y, ancho;
};

constexpr TCasilla Casillas[] = {
    {&TFrame_Opciones_Navegacion_OnRoad::CheckBoxPeajes, "CheckBoxPeajes", "Toll roads", 1, 112, 97},
    {&TFrame_Opciones_Navegacion_OnRoad::CheckBoxAutopistas, "CheckBoxAutopistas", "Motorways", 2, 135, 177},
    {&TFrame_Opciones_Navegacion_OnRoad::CheckBoxFerrys, "CheckBoxFerrys", "Ferries", 4, 158, 97},
    {&TFrame_Opciones_Navegacion_OnRoad::CheckBoxUnpaved, "CheckBoxUnpaved", "Unpaved roads", 16, 184, 161},
    {&TFrame_Opciones_Navegacion_OnRoad::CheckBoxWalking, "CheckBoxWalking", "Walking paths", 8, 224, 153},
    {&TFrame_Opciones_Navegacion_OnRoad::CheckBoxTruck, "CheckBoxTruck", "Truck restrictions", 64, 248, 153},
};

} // namespace

TFrame_Opciones_Navegacion_OnRoad::TFrame_Opciones_Navegacion_OnRoad(QWidget* parent)
    : TFrame_Opciones("TFrame_Opciones_Navegacion_OnRoad", parent)
{
    resize(351, 280);
    RadioGroupAlgoritmType = new QGroupBox(this);
    RadioGroupAlgoritmType->setObjectName("RadioGroupAlgoritmType");
    RadioGroupAlgoritmType->setGeometry(24, 24, 281, 73);
    auto* v = new QVBoxLayout(RadioGroupAlgoritmType);
    ItemsAlgoritmType = new QButtonGroup(RadioGroupAlgoritmType);
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(RadioGroupAlgoritmType);
        v->addWidget(r);
        // The id is the stored value: 0 for the distance, 1 for the time.
        ItemsAlgoritmType->addButton(r, i);
    }
    for (const TCasilla& c : Casillas) {
        auto* caja = new QCheckBox(QString::fromUtf8(c.texto), this);
        caja->setObjectName(c.nombre);
        // Room for the caption in the fonts of this system.
        caja->setGeometry(24, c.y, c.ancho + 60, 17);
        this->*c.caja = caja;
    }
}

void TFrame_Opciones_Navegacion_OnRoad::Carga()
{
    RadioGroupAlgoritmType->setTitle(QStringLiteral("Shortest Algorith by"));
    ItemsAlgoritmType->button(0)->setText(QStringLiteral("Shortest Distance"));
    ItemsAlgoritmType->button(1)->setText(QStringLiteral("Shortest Time"));
    // A stored value other than 0 or 1 has no button, hence the test.
    if (QAbstractButton* b = ItemsAlgoritmType->button(ConfigGPS->Algorithm_Shortest_Route.Valor())) b->setChecked(true);
    // A stored 5 ticks toll roads (1) and ferries (4).
    const int p = ConfigGPS->Params_Shortest_Route.Valor();
    for (const TCasilla& c : Casillas) (this->*c.caja)->setChecked(p & c.bit);
}

void TFrame_Opciones_Navegacion_OnRoad::Guarda()
{
    ConfigGPS->Algorithm_Shortest_Route = ItemsAlgoritmType->checkedId();
    // The bits are all different, so adding them equals joining them: toll roads and unpaved roads
    // give 1 + 16 = 17.
    int p = 0;
    for (const TCasilla& c : Casillas)
        if ((this->*c.caja)->isChecked()) p += c.bit;
    ConfigGPS->Params_Shortest_Route = p;
}

QString TFrame_Opciones_Navegacion_OnRoad::Titulo()
{
    return QStringLiteral("OnRoad Navigation");
}
