/*
 * Scores one flight and keeps its widgets, the claim and the route on the map in step. Inicia
 * fills the lists and runs the first scoring; afterwards a change in either list writes rule and
 * kind into Claim, searches again behind the wait window and refreshes the text and the map. The
 * document owns the route and the user may delete it there, so the list and button handlers go
 * through Comprueba_Ruta before they touch it. Closing takes the route out of the document and
 * then tells the owner of the frame.
 */
#include "flight/forms/Unit_frame_optimizacion.h"

#include "app/mainwindow/Comun_paginas.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "base/Reloj_tierra.h"
#include "data/Ruta.h"
#include "platform/shell/Escritorio.h"
#include "tracks/Vol_gps.h"
#include "ui_Unit_frame_optimizacion.h"

#include <QResizeEvent>

namespace {

enum : int { Linea_Tipo_Ruta = 14, Linea_Guardar = 44, Linea_Enviar = 45, Linea_Tipo = 46 };
constexpr int Linea_Titulo_Aplicacion = 1;
constexpr const char* Texto_Optimizacion = "Optimization...";
constexpr const char* Ruta_Cfd = "/Competition/Parapente/Cfd_PP/cfd/cfd.php";

// The route kinds a rule lists, and the one selected after filling.
struct TTiposRegla {
    // elegido is a position in tipos, not a route kind, and must stay below its length. In the
    // default rule 2 selects Ruta_Olc_Libre_5, the third entry.
    std::vector<int> tipos;
    int elegido;
};
TTiposRegla Tipos_Regla(int regla)
{
    switch (regla) {
    case Regla_Olc_Veleros: return {{Ruta_Olc_Libre_6}, 0};
    case Regla_Cfd:
        return {{Ruta_Olc_Libre_2, Ruta_Olc_Libre_3, Ruta_Olc_Libre_4, Ruta_Olc_Ida_Vuelta, Ruta_Olc_Triangulo,
                 Ruta_Olc_Cuadrilatero, Ruta_Olc_Triangulo_FAI},
                0};
    default: return {{Ruta_Olc_Triangulo, Ruta_Olc_Triangulo_FAI, Ruta_Olc_Libre_5}, 2};
    }
}

// A free function, so it can be handed over as the callback for late browser errors without
// depending on a frame that may be closed by then.
void Error_Envio(const std::string& texto)
{
    Mensaje_Estilo(texto.c_str(), IdiomaGPS.Texto(Linea_Titulo_Aplicacion), Estilo_Error);
}

struct TBusqueda {
    TDatosOLC* claim;
    bool automatico;
};

bool Busca(void* datos, DString&, TMonitorProc* monitor)
{
    auto* b = static_cast<TBusqueda*>(datos);
    if (b->automatico)
        b->claim->Optimiza_Automatico(b->claim->Regla, monitor);
    else
        b->claim->Optimiza(b->claim->Tipo_Ruta, monitor);
    // Cancelling is the only failure reported from here, and it leaves the error text empty, which
    // Ejecuta takes as a reason to show no message.
    return !(monitor && monitor->Cancelado());
}

} // namespace

TFrame_Optimizacion::TFrame_Optimizacion(QWidget* padre)
    : TFrameAlojado(padre), ui(std::make_unique<Ui::TFrame_Optimizacion>())
{
    ui->setupUi(this);
    // A browser that refuses the address afterwards is reported as well.
    Abre_Direccion = [](const std::string& url, std::string& error) {
        return platform::Entrega_Direccion_Web(url, error, &Error_Envio);
    };
    // activated fires only when the user picks an entry, unlike currentIndexChanged, so filling
    // the lists and selecting in code start no search.
    connect(ui->ComboBoxCompetitionType, &QComboBox::activated, this, [this] { ComboBoxCompetitionTypeChange(); });
    connect(ui->ComboBoxTipoRuta, &QComboBox::activated, this, [this] { ComboBoxTipoRutaChange(); });
    connect(ui->BotEnviarOLCServer, &QPushButton::clicked, this, [this] { BotEnviarOLCServerClick(); });
    connect(ui->BotGuardarEnTrack, &QPushButton::clicked, this, [this] { BotGuardarEnTrackClick(); });
    connect(ui->BotCerrar1, &QToolButton::clicked, this, [this] { Cierra(); });
}

TFrame_Optimizacion::~TFrame_Optimizacion() = default;

void TFrame_Optimizacion::Inicia(TVisor_ZarvoGPS* visor, TVolGPS* track, TElementoGPS* fuente)
{
    Visor = visor;
    Track = track;
    Claim.Track = track;
    fuente_ = fuente;
    ocupado_ = false;
    if (!Ruta) Ruta = new TRuta(nullptr);
    ui->LabelTipoRuta->setText(Texto_Seccion(IdiomaOLC, Linea_Tipo_Ruta));
    ui->LabelTipo->setText(Texto_Seccion(IdiomaOLC, Linea_Tipo));
    ui->BotGuardarEnTrack->setText(Texto_Seccion(IdiomaOLC, Linea_Guardar));
    ui->BotModificarPuntos->hide();
    ui->ComboBoxCompetitionType->clear();
    for (int r = 0; r < Num_Reglas_Concurso; r++) ui->ComboBoxCompetitionType->addItem(Nombre_Regla_Concurso(r));
    ui->ComboBoxCompetitionType->setCurrentIndex(Regla_Olc_Parapente);
    Texto_Enviar();
    ui->MemoDescripcionRuta->clear();
    // The kinds must be listed before the first scoring, which looks up the found kind among them
    // to select it.
    Rellena_Tipos_Ruta();
    Calcula_Inicial();
}

void TFrame_Optimizacion::Texto_Enviar()
{
    ui->BotEnviarOLCServer->setText(ui->ComboBoxCompetitionType->currentIndex() == Regla_Cfd
                                        ? QString("Send to CFD server")
                                        : Texto_Seccion(IdiomaOLC, Linea_Enviar));
}

void TFrame_Optimizacion::Rellena_Tipos_Ruta()
{
    const TTiposRegla t = Tipos_Regla(ui->ComboBoxCompetitionType->currentIndex());
    ui->ComboBoxTipoRuta->clear();
    // The kind travels as the item's data because its position differs from rule to rule; it is
    // read back with currentData and findData.
    for (int tipo : t.tipos) ui->ComboBoxTipoRuta->addItem(QString::fromUtf8(Nombre_Tipo_Ruta_OLC(tipo)), tipo);
    ui->ComboBoxTipoRuta->setCurrentIndex(t.elegido);
}

bool TFrame_Optimizacion::Ejecuta(bool automatico)
{
    // b and error live on this stack and the search works through a pointer to b, so the slow
    // process has to be over when the call returns.
    TBusqueda b{&Claim, automatico};
    DString error;
    if (Ejecuta_Proceso_Lento(&Busca, &b, error, Texto_Optimizacion, IdiomaGPS.Texto(Linea_Titulo_Aplicacion), true,
                              true, false))
        return true;
    if (!error.Es_Vacia()) Mensaje_Estilo(error.c_str(), IdiomaGPS.Texto(Linea_Titulo_Aplicacion), Estilo_Informacion);
    return false;
}

void TFrame_Optimizacion::Calcula_Inicial()
{
    if (ocupado_) return;
    {
        TRelojTierra reloj;
        Claim.Inicializa(Track, Ruta, fuente_);
    }
    // An attached route without a single point is dropped before the flight is scored.
    if (Track->Ruta && Track->Ruta->Num_Balizas() == 0) Track->Ruta.reset();
    // A declared task is not the flight's claim: the flight is scored.
    if (Claim.Tiene_Claim_Guardado() || Ejecuta(true)) Guarda_Claim_Track(*Track, Resumen_Claim(Claim));
    Visor->Rutas.Anyadir_Ruta(Ruta, -1);
    Visor->Repinta(nullptr);
    if (Ruta->Num_Balizas() > 0) {
        // The found kind may be absent from the list of the selected rule; the preselected entry
        // then stays.
        const int i = ui->ComboBoxTipoRuta->findData(Claim.Tipo_Ruta);
        if (i >= 0) ui->ComboBoxTipoRuta->setCurrentIndex(i);
    }
    Actualiza_Descripcion();
}

void TFrame_Optimizacion::Actualiza_Descripcion()
{
    DString texto;
    Claim.Texto_Descripcion(texto);
    ui->MemoDescripcionRuta->setPlainText(QString::fromUtf8(texto.c_str()));
}

void TFrame_Optimizacion::ComboBoxTipoRutaChange()
{
    if (!Comprueba_Ruta()) return;
    const int regla = ui->ComboBoxCompetitionType->currentIndex();
    Claim.Tipo_Ruta = regla == Regla_Olc_Veleros ? Ruta_Olc_Libre_6 : ui->ComboBoxTipoRuta->currentData().toInt();
    Claim.Regla = regla;
    Texto_Enviar();
    // After a cancelled or failed search the old description stays on screen, although Claim
    // already carries the new rule and kind.
    if (!Ejecuta(false)) return;
    Actualiza_Descripcion();
    Visor->Repinta(nullptr);
}

void TFrame_Optimizacion::ComboBoxCompetitionTypeChange()
{
    Rellena_Tipos_Ruta();
    ComboBoxTipoRutaChange();
}

bool TFrame_Optimizacion::Comprueba_Ruta()
{
    if (Ruta && Visor->Contiene_Elemento(Ruta)) return true;
    // The user deleted the route: the document has destroyed it.
    Ruta = nullptr;
    // Ruta is already null here, so Libera_Ruta returns at once and the dead pointer is not
    // offered to the document again.
    Cierra();
    return false;
}

void TFrame_Optimizacion::BotEnviarOLCServerClick()
{
    if (!Comprueba_Ruta()) return;
    // This rule only opens a web page, while the others go to the claim form, if a handler has
    // been set.
    if (Claim.Regla == Regla_Cfd) {
        std::string error;
        const std::string url = std::string(ConfigGPS->Cfd_Claim_Host.c_str()) + Ruta_Cfd;
        if (!Abre_Direccion(url, error)) Error_Envio(error);
        return;
    }
    if (Muestra_Claim) Muestra_Claim(*this);
}

void TFrame_Optimizacion::BotGuardarEnTrackClick()
{
    if (Comprueba_Ruta()) Claim.Guarda_En_Track(*Track);
}

void TFrame_Optimizacion::Libera_Ruta()
{
    // Both Cierra and Al_Cerrar lead here. The second call finds a null pointer and does nothing.
    if (!Ruta) return;
    if (Visor && Visor->Contiene_Elemento(Ruta)) Visor->Rutas.rutas.Borra_Puntero(Ruta);
    Ruta = nullptr;
    Claim.Ruta = nullptr;
}

void TFrame_Optimizacion::Cierra()
{
    Libera_Ruta();
    // Nothing uses a member after this call, and the callers of Comprueba_Ruta return on false.
    // Keep it so, as the handler may dispose of the frame.
    if (Al_Cerrar_Frame) Al_Cerrar_Frame(this);
}

void TFrame_Optimizacion::resizeEvent(QResizeEvent* e)
{
    TFrameAlojado::resizeEvent(e);
    const int w = width(), h = height();
    // Three columns with gaps of 4 pixels, the middle one taking what is left: with w = 800 the
    // details run from 282 to 600 and the buttons from 604 to 796. A frame that is not wider than
    // high keeps the panels where they are, and only the memo is fitted below.
    if (w > h) {
        ui->PanelTipoRuta->setGeometry(4, 4, 274, h - 8);
        ui->PanelDetallesRuta->setGeometry(282, 4, w - 482, h - 8);
        ui->PanelBotones->setGeometry(w - 196, 4, 192, h - 8);
    }
    const QSize p = ui->PanelDetallesRuta->size();
    ui->MemoDescripcionRuta->setGeometry(4, 8, p.width() - 8, p.height() - 12);
}
