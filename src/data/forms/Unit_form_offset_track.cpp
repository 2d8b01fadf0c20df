/*
 * Asks for a track's offsets in x, y, altitude, time and barometric altitude. Prepara fills the
 * edits and hides the rows not wanted, BotOkClick parses the five edits into valores_, and Ejecuta
 * copies those to the caller's variables after an accepted run. The Fila_ values index all the
 * arrays, so a new row has to be added at the same place in each.
 */
#include "data/forms/Unit_form_offset_track.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Matrix3.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The rows in reading order.
enum { Fila_X, Fila_Y, Fila_Alt, Fila_Temps, Fila_Baro };
// Indexed by the Fila_ values, as are the labels below; barometric altitude comes last here
// although it is shown above time.
constexpr const char* Nombres_Edit[] = {"EditX", "EditY", "EditAlt", "EditTemps", "EditAltBaro"};
constexpr const char* Nombres_Label[] = {"LabelX", "LabelY", "LabelAltura", "LabelTemps", "LabelAlturaBaro"};
constexpr int Linea_Altura = 89;
constexpr int Linea_Altura_Baro = 90;
constexpr int Linea_Temps = 79;

// Twelve significant digits keep large offsets readable: 1234567.891 stays as it is, where Qt's
// default of six would give 1.23457e+06.
QString Numero(double v)
{
    return QString::number(v, 'g', 12);
}

} // namespace

TForm_Offset_Track::TForm_Offset_Track(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Form_Offset_Track");
    const char* unidades[] = {"m", "m", "m", "s", "m"};
    // Shown top to bottom as x, y, altitude, barometric altitude, time.
    const int orden[] = {0, 1, 2, 4, 3};
    for (int i = 0; i < 5; i++) {
        // Rows are 32 pixels apart from 8 down. Time (i = 3) has place 4 and lands at 136;
        // barometric altitude (i = 4) has place 3 and lands at 104.
        const int y = 8 + 32 * orden[i];
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(Nombres_Label[i]);
        labels_[i]->setGeometry(8, y + 3, 150, 20);
        edits_[i] = new QLineEdit(this);
        edits_[i]->setObjectName(Nombres_Edit[i]);
        edits_[i]->setGeometry(162, y, 100, 24);
        unidades_[i] = new QLabel(unidades[i], this);
        unidades_[i]->setGeometry(268, y + 3, 30, 20);
    }
    labels_[Fila_X]->setText("x");
    labels_[Fila_Y]->setText("y");
    bot_ok_ = new QPushButton(this);
    bot_ok_->setObjectName("BotOk");
    bot_ok_->setDefault(true);
    bot_ok_->setGeometry(130, 172, 80, 28);
    bot_cancel_ = new QPushButton(this);
    bot_cancel_->setObjectName("BotCancel");
    bot_cancel_->setGeometry(218, 172, 80, 28);
    // QRect's right and bottom are the last pixels inside, so the buttons end at 297 and 199 and
    // the dialog measures 305 by 207.
    setFixedSize(bot_cancel_->geometry().right() + 8, bot_cancel_->geometry().bottom() + 8);
    Prepara_Form(this);
    connect(bot_ok_, &QPushButton::clicked, this, &TForm_Offset_Track::BotOkClick);
    connect(bot_cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_Offset_Track::Prepara(const vector2D& xy, double altitud, double altitud_baro, double segundos,
                                 const char* titulo, bool muestra_altitud, bool muestra_baro, bool muestra_tiempo,
                                 bool muestra_valores)
{
    setWindowTitle(QString::fromUtf8(titulo ? titulo : ""));
    // Follows the Fila_ order and not that of the parameters: seconds come before barometric
    // altitude. Swapping them would compile and mix up the two values.
    const double dados[] = {xy.x, xy.y, altitud, segundos, altitud_baro};
    // Hidden rows are filled too, because OK reads all five edits and refuses an empty one.
    for (int i = 0; i < 5; i++) Edit(i)->setText(muestra_valores ? Numero(dados[i]) : "0");
    labels_[Fila_Alt]->setText(QString::fromUtf8(IdiomaGPS.Texto(Linea_Altura)));
    labels_[Fila_Baro]->setText(QString::fromUtf8(IdiomaGPS.Texto(Linea_Altura_Baro)));
    labels_[Fila_Temps]->setText(QString::fromUtf8(IdiomaVuelos.Texto(Linea_Temps)));
    bot_ok_->setText(Texto_Aceptar());
    bot_cancel_->setText(Texto_Cancelar());
    // Hiding a row leaves its gap, as the positions are fixed. Its edit still counts on OK, which
    // hands back the value set above, or 0 when the values aren't shown.
    const bool visibles[] = {true, true, muestra_altitud, muestra_tiempo, muestra_baro};
    for (int i = 0; i < 5; i++) {
        Edit(i)->setVisible(visibles[i]);
        labels_[i]->setVisible(visibles[i]);
        unidades_[i]->setVisible(visibles[i]);
    }
}

bool TForm_Offset_Track::Ejecuta(vector2D& xy, double& altitud, double& altitud_baro, double& segundos,
                                 const char* titulo, bool muestra_altitud, bool muestra_baro, bool muestra_tiempo,
                                 bool muestra_valores)
{
    Prepara(xy, altitud, altitud_baro, segundos, titulo, muestra_altitud, muestra_baro, muestra_tiempo,
            muestra_valores);
    // On cancel the caller's variables are left untouched.
    if (exec() != QDialog::Accepted) return false;
    xy.x = valores_[Fila_X];
    xy.y = valores_[Fila_Y];
    altitud = valores_[Fila_Alt];
    segundos = valores_[Fila_Temps];
    altitud_baro = valores_[Fila_Baro];
    return true;
}

// Every edit must hold a number; the values are kept only once all five read, so
// an empty edit leaves the caller's values untouched.
void TForm_Offset_Track::BotOkClick()
{
    double leidos[5];
    for (int i = 0; i < 5; i++) {
        const DString texto(Edit(i)->text().trimmed().toUtf8().constData());
        // Stops at the first empty edit in Fila_ order, puts the cursor there and keeps the dialog
        // open.
        if (texto.Es_Vacia()) {
            Edit(i)->setFocus();
            return;
        }
        leidos[i] = texto.A_Double(true);
    }
    // Copied in a separate loop, so a stop halfway through the reading leaves the previous values
    // whole.
    for (int i = 0; i < 5; i++) valores_[i] = leidos[i];
    accept();
}
