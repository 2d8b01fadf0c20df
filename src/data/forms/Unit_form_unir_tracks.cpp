/*
 * Shifts a second track in time to match a first one and then merges its data into the first.
 * Prepara stores both tracks and the mode and enables the synchronised button only when the tracks
 * allow it; each of the four buttons calls Une, which runs Alinea and then the merge. The dialog
 * keeps plain pointers, so both tracks must outlive its use. The result travels in unido_, not in
 * the dialog's return code.
 */
#include "data/forms/Unit_form_unir_tracks.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/view/Mensaje_zarvo.h"
#include "base/Idioma_zarvogps.h"
#include "base/Matrix3.h"
#include "tracks/Vol_gps.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int Linea_Sincronizable = 181;
constexpr int Linea_No_Sincronizable = 112;
// Texts and object names are indexed by TAlineado, so both arrays must keep the order of that
// enum.
constexpr int Lineas_Botones[] = {177, 178, 179, 180};
constexpr const char* Nombres_Botones[] = {"BotonUnirSincronizado", "BotonUnirInicio", "BotonUnirFinal",
                                           "BotonUnirTalCual"};
constexpr int Linea_Titulo_Altitudes = 109;
constexpr int Linea_Titulo = 198;
constexpr int Linea_Pregunta_Altitudes = 118;
constexpr int Linea_Hecho = 94;
constexpr int Linea_Titulo_Mensajes = 1;

QString Qt_De(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

// The track trimmed of its stationary ends.
void Recortado(const TVolGPS& origen, TVolGPS& copia)
{
    // The trimming is done on a copy, so the track itself keeps its stationary points.
    origen.Copia_Tramo(copia, 0, -1);
    copia.Recorta_Parado(false);
}

} // namespace

TForm_Unir_Tracks::TForm_Unir_Tracks(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Form_Unir_Tracks");
    descripcion_ = new QLabel(this);
    descripcion_->setObjectName("LabelDescripcion");
    descripcion_->setWordWrap(true);
    descripcion_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descripcion_->setGeometry(8, 8, 304, 64);
    for (int i = 0; i < 4; i++) {
        botones_[i] = new QPushButton(this);
        botones_[i]->setObjectName(Nombres_Botones[i]);
        // The rows are 34 pixels apart: the fourth starts at 80 + 34 * 3 = 182 and ends at 210,
        // just above the cancel button at 220.
        botones_[i]->setGeometry(8, 80 + 34 * i, 304, 28);
        connect(botones_[i], &QPushButton::clicked, this, [this, i] {
            if (Une(TAlineado(i))) accept();
        });
    }
    bot_cancel_ = new QPushButton(this);
    bot_cancel_->setObjectName("BotCancel");
    bot_cancel_->setGeometry(232, 220, 80, 28);
    setFixedSize(320, 256);
    Prepara_Form(this);
    connect(bot_cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_Unir_Tracks::Prepara(TVolGPS& a, TVolGPS& b, int modo)
{
    a_ = &a;
    b_ = &b;
    modo_ = modo;
    // Cleared on each preparation, so a merge from an earlier run can't be reported again.
    unido_ = false;
    // The same call with true, in Alinea, does the synchronising; here only its answer is used.
    const bool sincronizable = TVolGPS::Sincroniza(a, b, false);
    descripcion_->setText(Qt_De(IdiomaVuelos.Texto(sincronizable ? Linea_Sincronizable : Linea_No_Sincronizable)));
    botones_[Sincronizado]->setEnabled(sincronizable);
    for (int i = 0; i < 4; i++) botones_[i]->setText(Qt_De(IdiomaVuelos.Texto(Lineas_Botones[i])));
    bot_cancel_->setText(Texto_Cancelar());
    setWindowTitle(Qt_De(IdiomaVuelos.Texto(modo == Modo_Altitudes ? Linea_Titulo_Altitudes : Linea_Titulo)));
}

bool TForm_Unir_Tracks::Ejecuta(TVolGPS& a, TVolGPS& b, int modo)
{
    Prepara(a, b, modo);
    exec();
    // Closing the window or cancelling leaves this false, since only a finished merge sets it.
    return unido_;
}

void TForm_Unir_Tracks::Alinea(TAlineado alineado)
{
    if (alineado == Sincronizado) {
        TVolGPS::Sincroniza(*a_, *b_, true);
        return;
    }
    if (alineado == Tal_Cual) return;
    // Start and end are taken from trimmed copies, so time spent standing still before or after
    // the movement doesn't spoil the match. The shift itself goes to the whole of B.
    TVolGPS a(nullptr), b(nullptr);
    Recortado(*a_, a);
    Recortado(*b_, b);
    const bool inicio = alineado == Inicio;
    const TTempsUTC ta = inicio ? a.Retorna_Hora_Inicio() : a.Retorna_Hora_Final();
    const TTempsUTC tb = inicio ? b.Retorna_Hora_Inicio() : b.Retorna_Hora_Final();
    b_->Transforma(vector3D(0, 0, 0), 0, 0, TTemps::Diferencia(ta, tb).Segundos);
}

bool TForm_Unir_Tracks::Une(TAlineado alineado)
{
    if (!a_ || !b_) return false;
    Alinea(alineado);
    bool altitudes = modo_ == Modo_Altitudes;
    // The question is put only when A already has altitudes that the merge could replace;
    // otherwise B's are taken without asking.
    if (altitudes && a_->Hay_Altitudes()) {
        const int r = Mensaje_Estilo(IdiomaVuelos.Texto(Linea_Pregunta_Altitudes), IdiomaGPS.Texto(Linea_Titulo_Mensajes),
                                     Estilo_Si_No_Cancelar + Estilo_Pregunta);
        if (r != Respuesta_Si && r != Respuesta_No) return false;
        // The question is answered the other way round from the flag: No passes altitudes = true
        // to the merge, Yes passes false.
        altitudes = r == Respuesta_No;
    }
    a_->Une_Datos_Hora(*b_, altitudes);
    unido_ = true;
    Mensaje_Estilo(IdiomaVuelos.Texto(Linea_Hecho), IdiomaGPS.Texto(Linea_Titulo_Mensajes), Estilo_OK);
    return true;
}
