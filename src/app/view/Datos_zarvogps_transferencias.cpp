// The document's transfers: waypoints, routes and tracks to the GPS device and its
// identity through the device facade, files to the handheld PC, and the bodies of
// the sub-map and map-conversion slow tasks.
#include "app/view/Datos_zarvogps.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "drawing/Dibig_format.h"
#include "tracks/Vol_gps.h"

#include <cstdlib>

namespace {

// Sends waypoints, routes and tracks to the GPS device, and files to the handheld PC, each through
// a facade that answers success plus an error text. The methods here check that there is something
// to send, ask what the user must decide and show the error. The last two methods are bodies for
// slow tasks: they receive their data as an untyped pointer, check the parts they need and report
// through the error text instead of opening a dialog.
enum : int { Linea_Titulo = 1, Linea_Identidad = 4 };
enum : int { Linea_Sin_Balizas = 1 };
enum : int { Linea_Titulo_Enviar_Rutas = 4, Linea_Numero_Ruta = 8, Linea_Numero_Fuera = 31 };
enum : int { Linea_Varias_Rutas = 14, Linea_Rutas_No = 15, Linea_Varios_Tracks = 45, Linea_Tracks_No = 46 };
constexpr int Numero_Ruta_Maximo = 20;
// Handheld-PC transfer kinds.
enum : int { PDA_Con_Texto = 0, PDA_Defecto = 1, PDA_Mapa = 2, PDA_Polar = 4, PDA_Carpeta = 5 };

const char* Titulo()
{
    return IdiomaGPS.Texto(Linea_Titulo);
}

// The facade's own wait dialog reports its progress; a failure it explains is shown
// here, so that a device link that is not there never fails without a word.
void Muestra_Fallo(TDatos_ZarvoGPS& documento, bool ok, const DString& error)
{
    if (!ok && !error.Es_Vacia()) documento.Mensaje(error.c_str(), Titulo(), Estilo_Error, 0);
}

// The three-way question before sending several elements: true to send them all.
bool Envia_Todos(TDatos_ZarvoGPS& documento, int linea_pregunta, int linea_no)
{
    const int r =
        documento.Mensaje(IdiomaComm.Texto(linea_pregunta), Titulo(), Estilo_Si_No_Cancelar | Estilo_Pregunta, 0);
    if (r == Respuesta_No) documento.Mensaje(IdiomaComm.Texto(linea_no), Titulo(), Estilo_Informacion, 0);
    // No and cancel both give false; only No brings the explanatory message first.
    return r == Respuesta_Si;
}

// A whole number of 1 to 20 (blanks around it allowed); 0 otherwise.
int Numero_Ruta(const DString& texto)
{
    const char* p = texto.c_str();
    char* fin = nullptr;
    const long n = std::strtol(p, &fin, 10);
    // No digits were read, as with empty text.
    if (fin == p) return 0;
    while (*fin == ' ' || *fin == '\t') fin++;
    // The whole text must be used up: "7 " gives 7, while "3a", "0" and "21" give 0. A number too
    // big for long is clamped by strtol and so fails the range test as well.
    return *fin == 0 && n >= 1 && n <= Numero_Ruta_Maximo ? static_cast<int>(n) : 0;
}

} // namespace

void TDatos_ZarvoGPS::Envia_Balizas_GPS()
{
    TBalizas* balizas = Balizas_Activas();
    if (!balizas || balizas->Num_Balizas() == 0) {
        Mensaje(IdiomaBalizas.Texto(Linea_Sin_Balizas), Titulo(), Estilo_Error, 0);
        return;
    }
    DString error;
    // The error is taken by reference, so Muestra_Fallo sees the text the transfer wrote, whatever
    // the order in which the arguments are evaluated.
    Muestra_Fallo(*this, Protocolos_GPS().Envia_Balizas(*balizas, false, error), error);
}

void TDatos_ZarvoGPS::Envia_Rutas_GPS()
{
    if (Rutas.Num() == 0) return;
    if (Rutas.Num() == 1) {
        Envia_Ruta_GPS(&Rutas.Ruta(0));
        return;
    }
    if (!Envia_Todos(*this, Linea_Varias_Rutas, Linea_Rutas_No)) return;
    // Each route is a transfer of its own: a failure or a cancelled number dialog ends that route
    // only, and the loop goes on with the next.
    for (int i = 0; i < Rutas.Num(); i++) Envia_Ruta_GPS(&Rutas.Ruta(i));
}

void TDatos_ZarvoGPS::Envia_Ruta_GPS(TRuta* ruta)
{
    if (!ruta) return;
    TInterfazProtocolos& protocolos = Protocolos_GPS();
    if (protocolos.Necesita_Numero_Ruta()) {
        DString titulo = IdiomaRutas.Texto(Linea_Titulo_Enviar_Rutas);
        // Removes the & marks, which menu texts use for access keys, before the text serves as a
        // dialog title.
        titulo.Reemplaza("&", "", false);
        DString respuesta;
        // The field starts empty unless the route already has a positive number to propose.
        if (ruta->num_ruta > 0) respuesta.Formatea("%d", ruta->num_ruta);
        if (!Pregunta_Texto(IdiomaRutas.Texto(Linea_Numero_Ruta), titulo.c_str(), respuesta)) return;
        const int numero = Numero_Ruta(respuesta);
        if (numero == 0) {
            Mensaje(IdiomaRutas.Texto(Linea_Numero_Fuera), Titulo(), Estilo_Error, 0);
            return;
        }
        // Kept in the route before sending, so the number is proposed again even if the transfer
        // fails.
        ruta->num_ruta = numero;
    }
    DString error;
    Muestra_Fallo(*this, protocolos.Envia_Ruta(*ruta, error), error);
}

void TDatos_ZarvoGPS::Envia_Vuelos_GPS()
{
    if (Vuelos.Vuelos.Num() == 0) return;
    // A single track goes without a question. Unlike the routes, the whole set is then handed over
    // in one call.
    if (Vuelos.Vuelos.Num() > 1 && !Envia_Todos(*this, Linea_Varios_Tracks, Linea_Tracks_No)) return;
    DString error;
    Muestra_Fallo(*this, Protocolos_GPS().Envia_Tracks(Vuelos, error), error);
}

void TDatos_ZarvoGPS::Muestra_Identidad_GPS()
{
    DString t1, t2, t3, t4, error;
    if (!Protocolos_GPS().Identidad(t1, t2, t3, t4, error)) {
        Muestra_Fallo(*this, false, error);
        return;
    }
    DString texto = t1;
    texto << "\r\n SN:" << t3 << "\r\n" << t2 << "\r\n" << t4;
    Mensaje(texto.c_str(), IdiomaGPS.Texto(Linea_Identidad), Estilo_OK, 0);
}

bool TDatos_ZarvoGPS::Envia_Fichero_PDA(const char* fichero, int, DString* texto_tipo)
{
    int tipo = PDA_Con_Texto;
    // A caller that supplies a type text gets kind 0 whatever the file; otherwise the extension
    // decides, with the default kind for anything but maps and polars.
    if (!texto_tipo) {
        const int elemento = Tipo_Elemento_Extension(fichero);
        tipo = elemento == Tipo_Mapa ? PDA_Mapa : elemento == Tipo_Polar ? PDA_Polar : PDA_Defecto;
    }
    Vector<DString> ficheros;
    ficheros.Anyadir(DString(fichero ? fichero : ""));
    DString error;
    const bool ok = Comm_PDA().Envia_Fichero(ficheros, tipo, texto_tipo, error);
    if (!ok) Mensaje(error.c_str(), Titulo(), Estilo_OK, 0);
    return ok;
}

void TDatos_ZarvoGPS::Envia_Relieve_PDA(TInterfazRelieve* relieve)
{
    if (!relieve) return;
    Vector<DString> ficheros;
    ficheros.Anyadir(relieve->fichero);
    DString error;
    // A failure without a text stays silent.
    if (!Comm_PDA().Envia_Fichero(ficheros, PDA_Carpeta, nullptr, error) && !error.Es_Vacia())
        Mensaje(error.c_str(), Titulo(), Estilo_Error, 0);
}

bool TDatos_ZarvoGPS::Convierte_Mapa_Tarea(void* datos, DString& error, TMonitorProc* monitor)
{
    // The cast is unchecked, so the task must have been started with a TDatosTareaMapa.
    auto* t = static_cast<TDatosTareaMapa*>(datos);
    if (!t || !t->origen || !t->destino || !t->imagen || !t->area) {
        error = "Error creating submap, (no dib)";
        return false;
    }
    return t->origen->Crea_Submapa(*t->destino, *t->imagen, *t->area, monitor, error);
}

bool TDatos_ZarvoGPS::Guarda_Imagen_Tarea(void* datos, DString& error, TMonitorProc* monitor)
{
    auto* t = static_cast<TDatosTareaMapa*>(datos);
    if (!t || !t->imagen) {
        error = "Error saving image: no image";
        return false;
    }
    const TStringNomFitx fichero(t->fichero);
    if (fichero.Es_Extension("ecw")) {
        if (!t->destino) {
            error = "Error saving image: no map";
            return false;
        }
        // The destination map takes the new file name before writing, and keeps it even if the
        // write fails.
        t->destino->fichero = fichero;
        return t->destino->Guarda_ECW(fichero.c_str(), error, monitor, t->compresion);
    }
    // The image writer by extension, which also says that the own tiled raster format
    // has no writer in this build.
    TDibIGformat escritor;
    // The image is lent to the writer by a swap, and the second swap hands it back whether or not
    // the save worked. Without it the task's image would be left with the writer's initial
    // contents.
    escritor.Intercambia(*t->imagen);
    const bool ok = escritor.Guarda(fichero.c_str(), error, monitor);
    escritor.Intercambia(*t->imagen);
    return ok;
}
