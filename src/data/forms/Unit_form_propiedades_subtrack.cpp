/*
 * Shows the statistics of track parts in a property list and writes that list to an HTML file.
 * Muestra binds a viewer and calls Recalcula, which cuts the viewer's selection out of its tracks
 * into temporary subtracks; Ejecuta_Lista gathers the caller's tracks instead. Both paths end in
 * Rellena, which rebuilds the field list and hands tracks and fields to the list frame. The tracks
 * shown are plain pointers, into temporales_ or into the caller's list, so they must stay alive
 * while they are shown. Escribe leaves the chosen path in fichero_, and the two file buttons open
 * it from there.
 */
#include "data/forms/Unit_form_propiedades_subtrack.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Unit_frame_lista_propiedades.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "platform/shell/Escritorio.h"
#include "tracks/Vol_gps.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int Linea_Titulo = 88;
constexpr int Linea_Imprimir = 6;
constexpr int Linea_Exportar = 51;
constexpr int Linea_Cerrar = 4;
constexpr int Tipo_Dialogo_HTML = 11;
constexpr int Campo_Nombre_Track = 133;
// Rellena adds these to campos_ in the order written here, after the track name when there is one.
constexpr int Campos_Estadistica[] = {109, 108, 104, 105, 200, 123, 201, 202, 203, 110, 111, 107, 112, 153, 119,
                                      121, 122, 124, 186, 125, 126, 127, 209, 208, 214, 158, 159, 213, 164};

// Does not own the window. The destructor sets it back to null, so Crea_Global can make a new
// window after the parent has deleted the old one.
TForm_Propiedades_Subtrack* global = nullptr;

// Only the first ampersand goes: "E&xport" gives "Export" and "A && B" gives "A & B". A null text
// gives an empty string.
QString Sin_Ampersand(const char* t)
{
    QString s = QString::fromUtf8(t ? t : "");
    if (const qsizetype i = s.indexOf('&'); i >= 0) s.remove(i, 1);
    return s;
}

} // namespace

TForm_Propiedades_Subtrack::TForm_Propiedades_Subtrack(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Form_Propiedades_Subtrack");
    lista_ = new TFrame_Lista_Propiedades(this);
    lista_->setObjectName("Frame_Lista_Propiedades1");
    lista_->setGeometry(4, 4, 392, 400);
    bot_imprimir_ = new QPushButton(this);
    bot_imprimir_->setObjectName("BotImprimir");
    bot_imprimir_->setGeometry(4, 410, 100, 28);
    bot_exportar_ = new QPushButton(this);
    bot_exportar_->setObjectName("BotExportar");
    bot_exportar_->setGeometry(296, 410, 100, 28);
    bot_cerrar_ = new QPushButton(this);
    bot_cerrar_->setObjectName("BotCerrar");
    bot_cerrar_->setGeometry(150, 410, 100, 28);
    resize(bot_exportar_->geometry().right() + 4, 444);
    Prepara_Form(this);
    Pon_Textos();
    connect(bot_imprimir_, &QPushButton::clicked, this, &TForm_Propiedades_Subtrack::BotImprimirClick);
    connect(bot_exportar_, &QPushButton::clicked, this, &TForm_Propiedades_Subtrack::BotExportarClick);
    connect(bot_cerrar_, &QPushButton::clicked, this, &QDialog::reject);
}

TForm_Propiedades_Subtrack::~TForm_Propiedades_Subtrack()
{
    // The class can also be built directly, so an instance that is not the shared one must leave
    // the pointer alone.
    if (global == this) global = nullptr;
}

TForm_Propiedades_Subtrack* TForm_Propiedades_Subtrack::Global()
{
    return global;
}

TForm_Propiedades_Subtrack& TForm_Propiedades_Subtrack::Crea_Global(QWidget* padre)
{
    // While the window exists the parent passed here is ignored; the one from the call that made
    // it stays the owner.
    if (!global) {
        global = new TForm_Propiedades_Subtrack(padre);
        // Without a window to own it, it goes when the application ends.
        if (!padre) QObject::connect(qApp, &QCoreApplication::aboutToQuit, global, &QObject::deleteLater);
    }
    return *global;
}

void TForm_Propiedades_Subtrack::Pon_Textos()
{
    setWindowTitle(Sin_Ampersand(IdiomaMenu.Texto(Linea_Titulo)));
    bot_imprimir_->setText(QString::fromUtf8(IdiomaPrinter.Texto(Linea_Imprimir)));
    bot_exportar_->setText(Sin_Ampersand(IdiomaMenu.Texto(Linea_Exportar)));
    bot_cerrar_->setText(QString::fromUtf8(IdiomaWindows.Texto(Linea_Cerrar)));
    // A caption wider than its button widens it to the left, keeping the right edge,
    // and Close stays centred between the other two.
    const int derecha = lista_->geometry().right();
    // With a hint of 130 the button starts at 395 - 130 + 1 = 266 and still ends at 395. The
    // centre is then (103 + 266) / 2 = 184, which puts Close at 134.
    const int ancho = std::max(100, bot_exportar_->sizeHint().width());
    bot_exportar_->setGeometry(derecha - ancho + 1, 410, ancho, 28);
    const int centro = (bot_imprimir_->geometry().right() + bot_exportar_->geometry().left()) / 2;
    bot_cerrar_->setGeometry(centro - 50, 410, 100, 28);
}

void TForm_Propiedades_Subtrack::Muestra(TVisor_ZarvoGPS& visor)
{
    visor_ = &visor;
    Pon_Textos();
    // Changing a window flag hides the widget in Qt, so show() has to come after it. Recalcula
    // comes last because it returns at once while the window is not visible.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    show();
    raise();
    Recalcula();
}

void TForm_Propiedades_Subtrack::Recalcula()
{
    if (!visor_ || !isVisible()) return;
    // The plain pointers are dropped before the container that owns the subtracks is emptied.
    mostrados_.clear();
    temporales_.Vacia();
    std::vector<TVolGPS*> tracks;
    for (int i = 0; i < visor_->Vuelos.Vuelos.Num(); i++) {
        if (!visor_->Vuelos.Vuelos.Existe(i)) continue;
        auto sub = std::make_unique<TVolGPS>(nullptr);
        // A track that yields no subtrack gets no column, and the unique_ptr frees the unused
        // object.
        if (!visor_->Vuelos.Vuelo(i).Crea_Subtrack(*sub, visor_->Seleccion_Track)) continue;
        tracks.push_back(sub.get());
        // Ownership moves to temporales_; the pointer just stored in tracks stays valid until the
        // next Recalcula.
        temporales_.Inserta(sub.release());
    }
    // Also called with no tracks at all, so that columns of an earlier selection do not stay in
    // the list.
    Rellena(tracks);
}

void TForm_Propiedades_Subtrack::Rellena(const std::vector<TVolGPS*>& tracks)
{
    mostrados_ = tracks;
    campos_.Vacia();
    // The name is needed only to tell several columns apart; a single track is shown without it.
    if (tracks.size() > 1) campos_.Anyadir_Campo(Campo_Nombre_Track);
    for (const int id : Campos_Estadistica) campos_.Anyadir_Campo(id);
    // The frame takes pointers to the base class, so a converted vector is built. It gets the
    // address of campos_, a member, and not of a local that would end with this call.
    lista_->Asigna(std::vector<TElementoGPS*>(mostrados_.begin(), mostrados_.end()), &campos_);
    lista_->Rellena();
}

void TForm_Propiedades_Subtrack::Ejecuta_Lista(VectorP<TVolGPS>& tracks)
{
    Pon_Textos();
    std::vector<TVolGPS*> lista;
    for (int i = 0; i < tracks.Num(); i++)
        if (tracks.Existe(i)) lista.push_back(&tracks.Elem(i));
    Rellena(lista);
    exec();
}

bool TForm_Propiedades_Subtrack::Escribe(const char* titulo)
{
    TStringNomFitx fichero;
    // Emptied first so that a cancelled question leaves no path, while a failed write leaves the
    // chosen one. BotImprimirClick tells the two cases apart by this.
    fichero_.Vacia();
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_HTML, fichero, Guardar_Aviso, titulo)) return false;
    fichero_ = fichero.c_str();
    return lista_->Exporta_HTML(fichero_.c_str());
}

// The page is opened whatever the writing answered.
void TForm_Propiedades_Subtrack::BotImprimirClick()
{
    if (!Escribe(IdiomaMenu.Texto(Linea_Exportar)) && fichero_.Es_Vacia()) return;
    std::string error;
    platform::Abre_Url(platform::Url_Fichero(fichero_.c_str()), error);
}

void TForm_Propiedades_Subtrack::BotExportarClick()
{
    // Stricter than printing: a failed write stops here too, even though a path was chosen.
    if (!Escribe("Export to file...")) return;
    std::string error;
    platform::Abre_Url(platform::Url_Fichero(fichero_.c_str()), error);
}
