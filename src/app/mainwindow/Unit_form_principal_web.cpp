// The web panel: command 556 shows the page of its text in the docked web frame; with
// no text it closes the panel when it is open, and otherwise asks for the address
// (the start page offered). The downloads of maps and elevation data: command 338
// opens the map catalogue over the view, 310, 311 and 332 the elevation download
// window for the view's area; message 5402 opens what that window downloaded.
// The tracking commands: 251 shares the positions with friends on the third port
// (the wizard first while the service is not set up), 253 the friends wizard, 258
// the live broadcast of a channel ("channel,page"), 705 a logbook published on the
// track-upload service, 764 the upload of the selected flight.
#include "app/mainwindow/Unit_form_principal_web.h"

#include "app/mainwindow/Formularios_libro.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_internet.h"
#include "app/view/Visor_zarvogps.h"
#include "app/view/Servicio_tiempo_real.h"
#include "tracks/Vol_gps.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punto_proy.h"

#include <algorithm>

namespace {

constexpr int Comanda_Web = 556, Comanda_Catalogo = 338;
constexpr int Comanda_DCW = 310, Comanda_DTED = 311, Comanda_SRTM = 332;
constexpr int Texto_Sin_Host_Web = 5; // Trazium section
constexpr int Comanda_Amigos = 251, Comanda_Asistente = 253, Comanda_Difusion = 258, Comanda_Libro_Web = 705,
              Comanda_Publica = 764;
// The tracking protocols run on the third GPS port.
constexpr int Puerto_Seguimiento = 2;

// The area of the view: the marked rectangle when there is one, else the whole view.
bool Area_Vista(TAForm_Pentaloc& f, TRectCoord& area, bool marcada)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v) return false;
    if (marcada && v->Rect_Seleccion.Es_Valido()) {
        area = v->Rect_Seleccion;
        return true;
    }
    return v->Extension_Vista(area, 1.0);
}

// The downloaded map goes into the map index and opens.
void Abre_Descargado(TAForm_Pentaloc& f, const DString& nombre)
{
    if (nombre.Es_Vacia()) return;
    if (f.Visor()) f.Visor()->Anyadir_Indice_Mapas(nombre.c_str());
    f.Abre_Archivo_o_URL(nombre.c_str());
}

void Catalogo(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TRectCoord vista;
    Area_Vista(f, vista, false);
    const int ancho = f.Visor() ? std::max(1, f.width()) : 1;
    const double resolucion = vista.Es_Valido() ? vista.Ancho_Metros() / ancho : 0;
    Abre_Descargado(f, Servicio_Internet().Descarga_Mapas(c.Parametro, vista, resolucion));
}

void Datos_Elevacion(TAForm_Pentaloc& f, const TComandaComun& c)
{
    const int tipo = c.Id == Comanda_DCW ? 1 : c.Id == Comanda_DTED ? 2 : 3;
    TRectCoord zona;
    if (tipo != 1 && !Area_Vista(f, zona, true)) {
        Mensaje_Estilo(IdiomaGPS.Texto(68), IdiomaGPS.Texto(1), 16);
        return;
    }
    Servicio_Internet().Descarga_Datos(tipo, zona, false);
}

void Muestra_Web(TAForm_Pentaloc& f, const TComandaComun& c)
{
    if (c.Parametro && *c.Parametro) {
        Servicio_Internet().Muestra_Pagina(c.Parametro);
        return;
    }
    if (f.Frames_Laterales[TAForm_Pentaloc::Frame_Web]) {
        Servicio_Internet().Muestra_Pagina(nullptr);
        return;
    }
    DString direccion = ConfigGPS && !ConfigGPS->AutoOpen_Web.Valor().Es_Vacia()
                            ? ConfigGPS->AutoOpen_Web.Valor()
                            : Config_Base().Maker_Web_Address.Valor();
    if (Pregunta_Texto("Address of the web page:", IdiomaGPS.Texto(1), direccion, nullptr, false, false, false) &&
        !direccion.Es_Vacia())
        Servicio_Internet().Muestra_Pagina(direccion.c_str());
}

} // namespace

void OnDownloadMap(TAForm_Pentaloc& f, const char* texto)
{
    TRectCoord vista;
    Area_Vista(f, vista, false);
    Abre_Descargado(f, Servicio_Internet().Descarga_Directa(texto, vista));
}

// Stops the tracking port when it runs (true), else nothing.
bool Para_Seguimiento(TAForm_Pentaloc& f)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v || !v->Flota->Tiempo_Real_En_Puerto(Puerto_Seguimiento)) return false;
    v->Activa_Tiempo_Real(false, Puerto_Seguimiento);
    return true;
}

void Arranca_Seguimiento(TAForm_Pentaloc& f, const char* protocolo)
{
    if (!f.Visor()) return;
    ConfigGPS->Puertos.Pon_Puerto(Puerto_Seguimiento, "", protocolo, -1);
    f.Visor()->Activa_Tiempo_Real(true, Puerto_Seguimiento);
}

void Asistente(TAForm_Pentaloc& f)
{
    if (!f.Visor() || f.Visor()->Flota->Tiempo_Real_En_Puerto(Puerto_Seguimiento)) return;
    if (!Servicio_Internet().Asistente_Amigos()) return;
    ConfigGPS->GPRS_Sending_Config_Ok = true;
    Arranca_Seguimiento(f, "Zarvo-Friends");
}

void Seguimiento(TAForm_Pentaloc& f, const TComandaComun& c)
{
    if (c.Id == Comanda_Asistente) {
        Asistente(f);
        return;
    }
    if (Para_Seguimiento(f)) return;
    if (c.Id == Comanda_Amigos) {
        if (ConfigGPS->GPRS_Sending_Config_Ok.Valor())
            Arranca_Seguimiento(f, "Zarvo-Friends");
        else
            Asistente(f);
        return;
    }
    // The broadcast reads its positions from the web host: without one it would
    // run and show nothing.
    if (ConfigGPS->GPRS_Web_Host.Valor().Es_Vacia()) {
        Mensaje_Estilo(IdiomaTrazium.Texto(Texto_Sin_Host_Web), IdiomaGPS.Texto(1), 16);
        return;
    }
    const std::string texto = c.Parametro ? c.Parametro : "";
    const size_t coma = texto.find(',');
    Servicio_Internet().Pon_Canal_Difusion(texto.substr(0, coma).c_str());
    Arranca_Seguimiento(f, "Zarvo-Broadcast");
    if (coma != std::string::npos && coma + 1 < texto.size()) Servicio_Internet().Muestra_Pagina(texto.c_str() + coma + 1);
}

// 705: the downloaded logbook opens as the program's logbook.
void Libro_Publicado(TAForm_Pentaloc& f, const TComandaComun&)
{
    const DString fichero = Servicio_Internet().Descarga_Libro_Publicado();
    if (!fichero.Es_Vacia()) Abre_Libro_Vuelos(f, TStringNomFitx(fichero.c_str()));
}

void Publica_Vuelo(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    auto* vuelo = v ? dynamic_cast<TVolGPS*>(v->Seleccionado) : nullptr;
    if (vuelo) Servicio_Internet().Publica_Vuelo(vuelo);
}

void Registra_Comandas_Web(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {Comanda_Amigos, Comanda_Asistente, Comanda_Difusion}, Seguimiento);
    Registra<TAForm_Pentaloc>(t, {Comanda_Libro_Web}, Libro_Publicado);
    Registra<TAForm_Pentaloc>(t, {Comanda_Publica}, Publica_Vuelo);
    Registra<TAForm_Pentaloc>(t, {Comanda_Web}, Muestra_Web);
    Registra<TAForm_Pentaloc>(t, {Comanda_Catalogo}, Catalogo);
    Registra<TAForm_Pentaloc>(t, {Comanda_DCW, Comanda_DTED, Comanda_SRTM}, Datos_Elevacion);
}

void Registra_Mensajes_Web(TTablaMensajesForm& t)
{
    Registra(t, {pentaloc::Msg_Mapa_Descargado}, [](TAForm_Pentaloc& f, ui::TMensajeVentana&) {
        Abre_Descargado(f, Servicio_Internet().Fichero_Descargado());
    });
}
