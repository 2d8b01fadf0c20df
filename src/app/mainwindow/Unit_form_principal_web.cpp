// The web panel: command 556 shows the page of its text in the docked web frame; with
// no text it closes the panel when it is open, and otherwise asks for the address
// (the start page offered). The downloads of maps and elevation data: command 338
// opens the map catalogue over the view, 310, 311 and 332 the elevation download
// window for the view's area; message 5402 opens what that window downloaded.
// The tracking commands: 251 shares the positions with friends on the third port
// (the wizard first while the service is not set up), 253 the friends wizard, 252
// the live broadcast of the own positions ("user,page"; without a text its page),
// 258 the live broadcast of a channel ("channel,page"), 705 a logbook published on
// the track-upload service, 764 the upload of the selected flight. 341 shows the map
// server's page of the maps for the view.
#include "app/mainwindow/Unit_form_principal_web.h"

#include "app/mainwindow/Formularios_libro.h"
#include "app/mainwindow/Formularios_visor_campos.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_internet.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Url_servidor_mapas.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Modo_prototipo.h"
#include "coords/Punto_proy.h"
#include "tracks/Vol_gps.h"

#include <algorithm>

namespace {

constexpr int Comanda_Web = 556, Comanda_Catalogo = 338;
constexpr int Comanda_DCW = 310, Comanda_DTED = 311, Comanda_SRTM = 332;
constexpr int Texto_Sin_Host_Web = 5; // Trazium section
constexpr int Comanda_Amigos = 251, Comanda_Asistente = 253, Comanda_Difusion = 258, Comanda_Libro_Web = 705,
              Comanda_Publica = 764, Comanda_Difusion_Propia = 252, Comanda_Servidor_Mapas = 341;
constexpr int Texto_Sin_Vista = 68; // "Pentaloc": nothing in the view
// Seconds the live positions of a broadcast are shown behind.
constexpr double Retardo_Difusion = 120;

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
        Mensaje_Estilo(IdiomaGPS.Texto(Texto_Sin_Vista), IdiomaGPS.Texto(1), 16);
        return;
    }
    Servicio_Internet().Descarga_Datos(tipo, zona, false);
}

// 341: the map server's page of the maps for the visible area, in the wide web frame.
void Servidor_Mapas(TAForm_Pentaloc& f, const TComandaComun&)
{
    TRectCoord vista;
    if (!Area_Vista(f, vista, false)) {
        Mensaje_Estilo(IdiomaGPS.Texto(Texto_Sin_Vista), IdiomaGPS.Texto(1), 16);
        return;
    }
    Servicio_Internet().Muestra_Pagina(Url_Servidor_Mapas(vista).c_str());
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

// The tracking protocol reads on the third port's settings, made when there are none,
// over the Internet pseudo-port.
void Arranca_Seguimiento(TAForm_Pentaloc& f, const char* protocolo)
{
    if (!f.Visor()) return;
    TConfigPuertos& puertos = ConfigGPS->Puertos;
    if (!puertos.Existe(Puerto_Seguimiento))
        puertos.Inserta(new TConfigPuerto(ConfigGPS), Puerto_Seguimiento);
    TConfigPuerto& c = puertos.Puerto(Puerto_Seguimiento);
    c.Nombre_Protocolo = protocolo;
    c.Protocolo = 0;
    c.Puerto = Puerto_Internet;
    c.Ruta_Dispositivo = "";
    puertos.Guarda();
    f.Visor()->Activa_Tiempo_Real(true, Puerto_Seguimiento);
}

void Asistente(TAForm_Pentaloc& f)
{
    if (!f.Visor() || f.Visor()->Flota->Tiempo_Real_En_Puerto(Puerto_Seguimiento)) return;
    if (!Servicio_Internet().Asistente_Amigos()) return;
    ConfigGPS->GPRS_Sending_Config_Ok = true;
    Arranca_Seguimiento(f, "Zarvo-Friends");
}

namespace {

// The broadcast reads and shows its positions on the web host: without one it would
// run and show nothing, so it is not started and the message says why.
bool Hay_Host_Difusion()
{
    if (!ConfigGPS->GPRS_Web_Host.Valor().Es_Vacia()) return true;
    Mensaje_Estilo(IdiomaTrazium.Texto(Texto_Sin_Host_Web), IdiomaGPS.Texto(1), 16);
    return false;
}

// 252: the live broadcast of the own positions. Running, it stops. Without a text it
// shows the broadcast page of the web host in the wide web frame (in prototype mode
// with the access text asked first) and starts nothing: the page gives the command
// back with "user,page". With that text the live positions are shown 120 s behind, the
// map neither changes nor draws the heading line, the server is asked under the user
// ("Admin" is none), the page goes to the narrow web frame (none closes it) and the
// own positions are sent as the friends service does.
void Difusion_Propia(TAForm_Pentaloc& f, const TComandaComun& c)
{
    f.Termina_Herramienta();
    if (Para_Seguimiento(f)) {
        if (!f.Visor()->Flota->Tiempo_Real_Activo()) Cierra_Marcos_Tiempo_Real(f);
        f.Visor()->Actualiza_Estado_Comandas();
        return;
    }
    if (!Hay_Host_Difusion()) return;
    DString pagina("http://");
    pagina << ConfigGPS->GPRS_Web_Host.Valor() << "/broadcast?lang=" << int(Config_Base().num_idioma.Valor())
           << "&zarvo=1";
    const bool con_texto = c.Parametro && *c.Parametro;
    DString usuario;
    if (con_texto) {
        Vector<DString> partes(2, 2);
        DString(c.Parametro).Separa(",", partes, 2, true);
        if (partes.Num() - partes.Primero() < 1) return;
        usuario = partes.Elem(partes.Primero());
        if (usuario == "Admin") usuario = "";
        pagina = partes.Existe(partes.Primero() + 1) ? partes.Elem(partes.Primero() + 1) : DString();
    }
    f.Pon_Retardo(Retardo_Difusion);
    DString acceso;
    if (!con_texto && Modo_Prototipo() &&
        Pregunta_Texto("ZarvoGPS", IdiomaGPS.Texto(1), acceso, nullptr, false, true, false) &&
        !acceso.Es_Vacia())
        pagina << "&ap=" << acceso;
    if (pagina.Es_Vacia())
        Servicio_Internet().Muestra_Pagina(nullptr);
    else if (con_texto)
        Servicio_Internet().Muestra_Pagina_Estrecha(pagina.c_str());
    else
        Servicio_Internet().Muestra_Pagina(pagina.c_str());
    if (!con_texto) return;
    ConfigGPS->CambioMapa_MovingMap = 0;
    ConfigGPS->Usar_Linea_Proa = false;
    Servicio_Internet().Pon_Usuario_Difusion(usuario.c_str());
    Arranca_Seguimiento(f, "Zarvo-Friends");
    Abre_Marcos_Tiempo_Real(f, true);
    f.Visor()->Actualiza_Estado_Comandas();
}

} // namespace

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
    if (!Hay_Host_Difusion()) return;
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
    Registra<TAForm_Pentaloc>(t, {Comanda_Difusion_Propia}, Difusion_Propia);
    Registra<TAForm_Pentaloc>(t, {Comanda_Servidor_Mapas}, Servidor_Mapas);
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
