/*
 * Moves tracks, waypoints and routes between the program and a Magellan receiver along one of two
 * paths, chosen at each connection. ConectaP clears the folder strings and, for the USB
 * pseudo-port, has Busca_Disco fill them; a non-empty `unidad_` is what the transfer methods later
 * test through Modo_Disco. In disk mode they open and save whole files in those folders; otherwise
 * they exchange PMGN sentences, sent through Envia_Orden or Envia and read back through Lee until
 * an END command. Transfers throw on failure, while ConectaP and Busca_Disco return false with an
 * error filled in. Lista_Tracks has to run before Recibe_Tracks can fetch one disk track by its
 * index.
 */
#include "devices/protocols/Protocolo_magellan.h"

#include "base/Diccionario_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Iconos_garmin.h"
#include "data/Comanda_nmea.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "devices/protocols/Comun_protocolos.h"
#include "tracks/Comanda_nmea_gps.h"
#include "tracks/Vol_gps.h"

#include <QStorageInfo>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <strings.h>

using namespace protocolos;
namespace fs = std::filesystem;

namespace {

// Lee_Linea receives this less one, so 7; Identifica passes 1 instead when the connection is not
// persistent.
constexpr int Intentos_Lectura = 8;
// These three limits count sentences of other kinds. The test is `++otras > Max`, so 20 are let
// through here and the 21st fails. Tracks start the count again at each PMGNTRK, while waypoints
// and routes count over the whole transfer.
constexpr int Max_Sin_Tracks = 20;
constexpr int Max_Sin_Balizas = 18;
constexpr int Max_Sin_Rutas = 8;
// Longest time in seconds between two consecutive points of one segment: 600 still joins them, 601
// starts a new segment.
constexpr double Hueco_Segmento_s = 600;

const char* const Sin_Disco = "ZarvoGPS did not detect a Magellan GPS connected as a USB disk.";
const char* const Modo_Nmea = "You must swich your GPS to nmea mode to make this operation";

// Guards the list below, which is shared by all the protocol objects of the process.
std::mutex mutex_volumenes;
std::vector<std::string> volumenes_fijos;

std::vector<std::string> Volumenes()
{
    {
        // Returns a copy taken under the lock. The inner block ends the lock before the system is
        // asked for its volumes, so that query never holds up Pon_Volumenes.
        std::lock_guard<std::mutex> l(mutex_volumenes);
        if (!volumenes_fijos.empty()) return volumenes_fijos;
    }
    std::vector<std::string> r;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) r.push_back(v.rootPath().toStdString());
    return r;
}

// The entry of the folder whose name equals the name but for case; empty when none.
std::string Entrada(const std::string& carpeta, const std::string& nombre)
{
    // With an error code the iterator over a missing or unreadable folder starts at its end
    // instead of throwing, so such a folder gives the same empty result as a name not found.
    std::error_code e;
    for (const fs::directory_entry& d : fs::directory_iterator(carpeta, e))
        if (::strcasecmp(d.path().filename().string().c_str(), nombre.c_str()) == 0) return d.path().string();
    return {};
}

// "usbtrans/FILE" of the disk root, names matched without case.
std::string Fichero_Usbtrans(const std::string& raiz, const char* fichero)
{
    // The folder is looked up first and the file inside it second; without the folder the second
    // search is skipped.
    const std::string usbtrans = Entrada(raiz, "usbtrans");
    return usbtrans.empty() ? std::string() : Entrada(usbtrans, fichero);
}

// The files of the folder with the extension (without case), in directory order.
std::vector<std::string> Ficheros(const std::string& carpeta, const char* extension)
{
    std::vector<std::string> r;
    std::error_code e;
    // The extension is compared with its dot, so ".log" takes "A.LOG". Directory order is not
    // sorted and may differ between two calls, so an index into this list holds only for the list
    // it came from.
    for (const fs::directory_entry& d : fs::directory_iterator(carpeta, e))
        if (d.is_regular_file() && ::strcasecmp(d.path().extension().string().c_str(), extension) == 0)
            r.push_back(d.path().string());
    return r;
}

// Saves the element as the file (its extension chooses the format); the element
// keeps its own file name.
void Guarda_En_Disco(TElementoGPS& elemento, const std::string& fichero)
{
    const TStringNomFitx anterior = elemento.fichero;
    DString error;
    const bool ok = elemento.Guarda_Como(TStringNomFitx(fichero.c_str()), error, nullptr);
    // Put back before the result is tested, so the element has its own name again even when the
    // save failed.
    elemento.fichero = anterior;
    if (!ok) Lanza_Error(1, error.c_str(), fichero.c_str());
}

bool Lee_Diccionario(const std::string& fichero, TDiccionarioULX& d, DString& error)
{
    return d.Lee_Fichero(fichero.c_str(), error);
}

} // namespace

TProtocoloMagellan::TProtocoloMagellan() : TProtocolo_Terminal("Magellan", '$', 500, "MAG") {}

void TProtocoloMagellan::Pon_Volumenes(const std::vector<std::string>& raices)
{
    std::lock_guard<std::mutex> l(mutex_volumenes);
    volumenes_fijos = raices;
}

std::string TProtocoloMagellan::Carpeta_Disco(const std::string& raiz, const DString& nombre)
{
    std::string n = nombre.c_str();
    // Backslashes become slashes so that fs::path splits the name on every platform: "GPS\Tracks"
    // gives the two parts "GPS" and "Tracks".
    std::replace(n.begin(), n.end(), '\\', '/');
    // An empty name stands for the disk root itself, so an empty result is left to mean a refused
    // name.
    if (n.empty()) return raiz;
    // Joining an absolute path with fs::path's `/` would throw the root away, so a leading slash
    // is refused, and so is a drive name such as "C:x", whose second character is the colon.
    if (n[0] == '/' || (n.size() > 1 && n[1] == ':')) return {};
    // A ".." is refused in whatever position, since "a/../../b" would climb above the root.
    for (const fs::path& parte : fs::path(n))
        if (parte == "..") return {};
    // An existing folder of that name but for case is the one the disk holds.
    fs::path r(raiz);
    // Each part is searched in the folder reached so far. One that is not found is appended as
    // written, so the result may name a folder that does not exist: with "ROUTES" on the disk,
    // "routes/new" gives ROUTES/new under the root.
    for (const fs::path& parte : fs::path(n)) {
        const std::string e = Entrada(r.string(), parte.string());
        r = e.empty() ? r / parte : fs::path(e);
    }
    return r.string();
}

// Takes as the GPS the first volume, from the end of the list, that holds usbtrans/unit_id.dat.
// Once one is found the search is over: a language.dat that can't be read, or names a refused
// folder, makes the call fail without trying the other volumes.
bool TProtocoloMagellan::Busca_Disco(DString& error)
{
    const std::vector<std::string> volumenes = Volumenes();
    for (auto v = volumenes.rbegin(); v != volumenes.rend(); ++v) {
        if (Fichero_Usbtrans(*v, "unit_id.dat").empty()) continue;
        unidad_ = *v;
        // Default folder names, used as they are when the disk has no language.dat; otherwise the
        // values of its three keys replace them.
        DString routes("Routes"), tracks("Track Logs"), puntos("My POIs");
        const std::string idioma = Fichero_Usbtrans(*v, "language.dat");
        if (!idioma.empty()) {
            TDiccionarioULX d;
            if (!Lee_Diccionario(idioma, d, error)) return false;
            routes = d.Valor("Routes");
            tracks = d.Valor("TrackLogs");
            puntos = d.Valor("MyPOIs");
        }
        rutas_ = Carpeta_Disco(unidad_, routes);
        tracks_ = Carpeta_Disco(unidad_, tracks);
        puntos_ = Carpeta_Disco(unidad_, puntos);
        // The root is not empty here, so an empty folder can only mean that Carpeta_Disco refused
        // its name.
        if (rutas_.empty() || tracks_.empty() || puntos_.empty()) {
            error = "The folders named in usbtrans/language.dat lie outside the GPS disk";
            return false;
        }
        return true;
    }
    error = Sin_Disco;
    return false;
}

bool TProtocoloMagellan::ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela,
                                  int32_t& producto, int codigo, DString& texto2, DString& texto3, DString& extra,
                                  bool persistente, TErrorPr& error)
{
    // Forgets the disk of an earlier connection; without this a serial connection made after a USB
    // one would still be in disk mode.
    unidad_.clear();
    rutas_.clear();
    tracks_.clear();
    puntos_.clear();
    if (puerto.Num_Puerto != Puerto_USB) {
        const bool ok = TProtocolo::ConectaP(evento, puerto, modelo, cancela, producto, codigo, texto2, texto3, extra,
                                             persistente, error);
        // The DTR line is raised whether or not the base class managed to connect, and `ok` keeps
        // that outcome for the caller.
        puerto.Funcion_Escape(TRscombase::Set_DTR);
        return ok;
    }
    DString texto;
    if (!Busca_Disco(texto)) {
        // Busca_Disco sets `unidad_` before it reads language.dat, so a failure there leaves it
        // filled; clearing it keeps Modo_Disco false.
        unidad_.clear();
        error = TErrorPr(0, texto.c_str(), "Magellan");
        return false;
    }
    try {
        // Identifica reports failure by throwing; here that turns into the false result and
        // `error` that callers of ConectaP expect.
        Identifica(evento, modelo, puerto, producto, cancela, persistente, texto2, texto3, extra, codigo);
    } catch (const TErrorPr& e) {
        error = e;
        return false;
    }
    return true;
}

// Builds one PMGNCMD sentence; a null argument adds no field. "TRACK" with "2" gives the fields
// PMGNCMD, TRACK, 2, while "STOP" alone gives two fields.
void TProtocoloMagellan::Envia_Orden(TPuertoCom& puerto, const char* orden, const char* argumento)
{
    TComandaNMEA s;
    s.Campos.Anyadir(DString("PMGNCMD"));
    s.Campos.Anyadir(DString(orden));
    if (argumento) s.Campos.Anyadir(DString(argumento));
    Envia(puerto, s);
}

// Sends back the checksum text of the received sentence, which ties the acknowledgement to that
// one sentence. `recibida` must therefore have been parsed by Lee_Comanda first.
void TProtocoloMagellan::Confirma(TPuertoCom& puerto, const TComandaNMEA& recibida)
{
    TComandaNMEA s;
    s.Campos.Anyadir(DString("PMGNCSM"));
    s.Campos.Anyadir(recibida.Texto_Checksum);
    Envia(puerto, s);
}

void TProtocoloMagellan::Lee(TPuertoCom& puerto, TComandaNMEA& s, DString& linea, int registro)
{
    // The checksum is tested before anything else, so callers of Lee only ever handle sentences
    // whose checksum matched.
    Lee_Linea(puerto, linea, true, true, Intentos_Lectura - 1);
    Lee_Comanda(s, linea);
    if (!s.Checksum_Ok) Lanza_Danyado(registro, "a sentence with a wrong or no checksum", linea.Std());
    // Line ends are trimmed from both ends of this view so that the noise test sees the sentence
    // alone; `linea` stays whole for the error texts.
    std::string_view texto = linea.Vista();
    while (!texto.empty() && (texto.back() == '\r' || texto.back() == '\n')) texto.remove_suffix(1);
    while (!texto.empty() && (texto.front() == '\r' || texto.front() == '\n')) texto.remove_prefix(1);
    if (Bytes_De_Ruido(texto)) Lanza_Danyado(registro, "a sentence with bytes of no text", linea.Std());
}

void TProtocoloMagellan::Identifica(TEventoGPS*, DString& modelo, TPuertoCom& puerto, int32_t&, TCancela* cancela,
                                    bool persistente, DString& texto2, DString&, DString&, int codigo)
{
    if (Modo_Disco()) {
        const std::string fichero = Fichero_Usbtrans(unidad_, "unit_id.dat");
        // The file is searched again, not remembered from Busca_Disco, so a disk removed in
        // between ends in an open error here.
        if (fichero.empty()) Lanza_Error(1, IdiomaGPS.Error_Abrir((unidad_ + "/usbtrans/unit_id.dat").c_str()).c_str(), "");
        TDiccionarioULX d;
        DString error;
        if (!Lee_Diccionario(fichero, d, error)) Lanza_Error(0, error.c_str(), fichero.c_str());
        modelo = d.Valor("Model");
        modelo << " " << d.Valor("SW Version") << " " << d.Valor("USB Device");
        texto2 = d.Valor("Serial Number");
        return;
    }
    // With this code nothing is sent to the receiver and the fixed model name is the whole answer.
    if (codigo == 14) {
        modelo = "Magellan";
        return;
    }
    // One round stops the receiver's output, turns acknowledgements on with HANDON and asks for
    // the version. With `persistente` rounds are repeated until an answer or a cancel; without it
    // there is one.
    do {
        Envia_Orden(puerto, "STOP");
        Pausa(100);
        Envia_Orden(puerto, "HANDON");
        Pausa(200);
        Envia_Orden(puerto, "VERSION");
        // Other sentences may still be on their way when VERSION is sent, so up to eight lines are
        // read in search of the answer.
        for (int i = 0; i < 8; i++) {
            DString linea;
            Lee_Linea(puerto, linea, true, true, persistente ? Intentos_Lectura - 1 : 1);
            TComandaNMEA s;
            Lee_Comanda(s, linea);
            // More than two after taking off one means at least four words, which is what makes
            // reading word 3 below valid.
            if (s.Id == "PMGNVER" && s.Num_Palabras() - 1 > 2) {
                modelo = s.Palabra(2);
                modelo << " " << s.Palabra(3);
                Confirma(puerto, s);
                return;
            }
        }
        Pausa(200);
    } while (persistente && !Cancelado(cancela));
    // Reached without a cancel only when `persistente` is false and no version came; `modelo` is
    // then as the caller passed it.
    if (Cancelado(cancela)) Lanza_Cancelado(1);
}

void TProtocoloMagellan::Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                       TCancela* cancela, uint8_t, int32_t k)
{
    if (Modo_Disco()) {
        auto abre = [](const std::string& f) {
            auto t = std::make_unique<TVolGPS>(nullptr);
            DString error;
            if (!t->Abre(TStringNomFitx(f.c_str()), error, nullptr)) Lanza_Error(1, error.c_str(), f.c_str());
            return t;
        };
        // `k` is the zero-based Numero given by Lista_Tracks. A negative or too large one, or a
        // list never asked for, falls through to reading every track file.
        if (k >= 0 && size_t(k) < ficheros_tracks_.size()) {
            // The file is opened before the list is emptied, so one that can't be read leaves the
            // caller's tracks untouched.
            auto t = abre(ficheros_tracks_[size_t(k)]);
            tracks.Vacia();
            tracks.Inserta(t.release());
            return;
        }
        for (const std::string& f : Ficheros(tracks_, ".log")) tracks.Inserta(abre(f).release());
        return;
    }
    // Over the serial line all points go into the first track, whose old points are dropped; the
    // segments are told apart only by Conectado.
    if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
    TVolGPS& track = tracks.Elem(0);
    Fase(evento, -1);
    track.Puntos.Vacia();
    track.Sin_Hora = 1;
    // Acknowledgements are turned off for the track, which is why this loop never calls Confirma
    // as the waypoint and route loops do.
    Envia_Orden(puerto, "HANDOFF");
    Envia_Orden(puerto, "TRACK", "2");
    DString anterior;
    for (int otras = 0; !Cancelado(cancela);) {
        TComandaNMEA_GPS s;
        DString linea;
        Lee(puerto, s, linea, track.Num() + 1);
        if (s.Id == "PMGNTRK" && s.Num_Palabras() - 1 > 2) {
            otras = 0;
            // Every point has a time of its own: the same sentence again is a repeated stretch.
            if (s.Cuerpo == anterior) Lanza_Danyado(track.Num() + 1, "the sentence came twice", linea.Std());
            anterior = s.Cuerpo;
            auto p = std::make_unique<TPuntVol>(&track);
            DString error;
            if (!s.Lee_TRK_Magellan(*p, error)) Lanza_Error(1, error.c_str(), linea.c_str());
            // Starts a new segment after a long gap. From 10:00:00 to 10:10:01 is 601 s, so the
            // point is not joined to the one before. The absolute value makes a jump backwards
            // count too, and the first point has nothing to compare with.
            if (track.Num() > 0 &&
                std::abs(TTemps::Diferencia(p->Hora, track.Punto(track.Num() - 1).Hora).Segundos) > Hueco_Segmento_s)
                p->Conectado = 0;
            // The time is checked only when the sentence carried a date. The point is still owned
            // by `p` here, so a rejected one is freed and never enters the track.
            Comprueba_Punto(track, *p, Punto_Posicion | (s.Fecha_TRK_Magellan() ? Punto_Hora : 0), linea.Std());
            track.Anyadir_Punto_Bloqueado(p.release(), false, false);
            Paso(evento, track.Num());
        } else if (s.Id == "PMGNCMD" && DString(s.Palabra(1)) == "END") {
            // The END command is the only normal way out. Points were added without recalculating,
            // so the derived data is worked out once, here.
            track.Recalcular = 1;
            track.Recalculate();
            return;
        } else if (++otras > Max_Sin_Tracks) {
            Lanza_Error(1, "Error reading tracks, there are no PMGNTRK messages", linea.c_str());
        }
    }
    Lanza_Cancelado(1);
}

// Opens every track file in full to name it by its start and length. Over the serial line the list
// comes back empty, with no error.
void TProtocoloMagellan::Lista_Tracks(TPuertoCom&, TVectorTracksDisp& lista)
{
    lista.Vacia();
    ficheros_tracks_.clear();
    if (!Modo_Disco()) return;
    for (const std::string& f : Ficheros(tracks_, ".log")) {
        TVolGPS t(nullptr);
        DString error;
        if (!t.Abre(TStringNomFitx(f.c_str()), error, nullptr)) Lanza_Error(1, error.c_str(), f.c_str());
        // Grows in step with `lista`, one file for each entry, so that Numero below is also the
        // index Recibe_Tracks uses.
        ficheros_tracks_.push_back(f);
        auto* e = new TTracksDisp;
        // A track without points gets no name but keeps its entry, so the numbers of the following
        // ones still fit.
        if (t.Num() > 0) {
            // The start is shown in local time, with the zone offset worked out for that very
            // date; the length is the last point's time less the first's.
            TTempsLocal inicio(t.Punto(0).Hora, Zona_Horaria_En_UTC(t.Punto(0).Hora));
            inicio.Fecha_Hora_A_Texto(e->Nombre);
            DString duracion;
            TTemps::Diferencia(t.Punto(t.Num() - 1).Hora, t.Punto(0).Hora).Texto_HMS(duracion, true, true, true);
            e->Nombre << "  " << duracion;
        }
        e->Numero = int32_t(lista.Num());
        lista.Inserta(e);
    }
}

// Serial download of all waypoints, used for waypoints and also by Recibe_Rutas, which needs them
// to resolve the names in its routes.
void TProtocoloMagellan::Recibe_Balizas_NMEA(TEventoGPS* evento, TBalizasBase& balizas, TPuertoCom& puerto,
                                             TCancela* cancela)
{
    Fase(evento, 100);
    Envia_Orden(puerto, "WAYPOINT");
    // The names of this transfer: one that comes again is a repeated stretch.
    std::set<std::string> nombres;
    for (int otras = 0; !Cancelado(cancela);) {
        TComandaNMEA s;
        DString linea;
        // Counts the accepted waypoints plus one: after four good ones a damaged sentence is
        // reported as record 5.
        const int registro = int(nombres.size()) + 1;
        Lee(puerto, s, linea, registro);
        if (s.Id == "PMGNWPL" && s.Num_Palabras() - 1 > 2) {
            auto b = std::make_unique<TBaliza>(&balizas);
            DString error;
            if (!s.Lee_WPL_Magellan(*b, error)) Lanza_Error(1, error.c_str(), linea.c_str());
            // Written as "not within" because comparisons with NaN are false, so a position that
            // is not a number is refused as well.
            if (!(std::fabs(b->coord.latitud) <= 90 && std::fabs(b->coord.longitud) <= 180))
                Lanza_Danyado(registro, "a position off the globe", linea.Std());
            if (!nombres.insert(b->nombre.Std()).second)
                Lanza_Danyado(registro, "the waypoint " + b->nombre.Std() + " came twice", linea.Std());
            balizas.Anyadir_Baliza(b.release(), -1, false);
            // Confirmed only once the waypoint is stored; a sentence that threw above is never
            // acknowledged.
            Confirma(puerto, s);
            Paso(evento);
        } else if (s.Id == "PMGNCMD" && DString(s.Palabra(1)) == "UNABLE") {
            Lanza_Error(1, "PMGNCMD,UNABLE", linea.c_str());
        } else if (s.Id == "PMGNCMD" && DString(s.Palabra(1)) == "END") {
            Confirma(puerto, s);
            return;
        } else {
            Estado(evento, linea.c_str());
            if (++otras > Max_Sin_Balizas)
                Lanza_Error(1, "Error reading waypoints, there are no messages of type PMGNWPL", linea.c_str());
        }
    }
    Lanza_Cancelado(1);
}

void TProtocoloMagellan::Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto,
                                          TCancela* cancela)
{
    if (!Modo_Disco()) return Recibe_Balizas_NMEA(evento, balizas, puerto, cancela);
    const std::vector<std::string> ficheros = Ficheros(puntos_, ".upt");
    // No point files is an error here, while Recibe_Tracks returns quietly when its folder holds
    // no logs.
    if (ficheros.empty()) Lanza_Error(1, "Threre are no waypoints in this GPS", puntos_.c_str());
    // Each file is read into a set of its own and then copied, so `balizas` gathers the waypoints
    // of all the files.
    for (const std::string& f : ficheros) {
        TBalizas leidas(nullptr);
        DString error;
        if (!leidas.Abre(TStringNomFitx(f.c_str()), error, nullptr)) Lanza_Error(1, error.c_str(), f.c_str());
        balizas.Copia_Balizas(leidas);
    }
}

void TProtocoloMagellan::Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela)
{
    if (Modo_Disco()) {
        rutas.Vacia();
        const std::vector<std::string> ficheros = Ficheros(rutas_, ".rte");
        if (ficheros.empty()) Lanza_Error(1, "Threre are no routes in this GPS", rutas_.c_str());
        for (const std::string& f : ficheros) {
            auto r = std::make_unique<TRuta>(nullptr);
            DString error;
            if (!r->Abre(TStringNomFitx(f.c_str()), error, nullptr)) Lanza_Error(1, error.c_str(), f.c_str());
            rutas.Anyadir_Ruta(r.release(), -1);
        }
        return;
    }
    // Route sentences only name their waypoints, so the whole waypoint list is downloaded first
    // for Lee_RTE_Magellan to look them up.
    TBalizas temporales(nullptr);
    Recibe_Balizas_NMEA(evento, temporales, puerto, cancela);
    Envia_Orden(puerto, "ROUTE");
    for (int otras = 0; !Cancelado(cancela);) {
        TComandaNMEA s;
        DString linea;
        Lee(puerto, s, linea, rutas.Num() + 1);
        if (s.Id == "PMGNRTE" && s.Num_Palabras() - 1 > 2) {
            auto r = std::make_unique<TRuta>(nullptr);
            int total = 0, numero = 0;
            DString error;
            if (!s.Lee_RTE_Magellan(*r, temporales, total, numero, false, error))
                Lanza_Error(s.Num_Palabras() - 1 < 6 ? 1 : 0, error.c_str(), linea.c_str());
            // A long route comes in several numbered sentences: number 1 opens a route and later
            // ones are added to the last route. Numbers 1, 2, 1 thus give two routes. A later part
            // that arrives with no route yet opens one as well.
            if (numero <= 1 || rutas.Num() == 0) rutas.Anyadir_Ruta(r.release(), -1);
            else rutas.Ruta(rutas.Num() - 1).Copia_Balizas(*r);
            Confirma(puerto, s);
            Paso(evento);
        } else if (s.Id == "PMGNCMD" && DString(s.Palabra(1)) == "END") {
            return;
        } else if (++otras > Max_Sin_Rutas) {
            Lanza_Error(1, "Error reading tracks, no PMGNRTE are arriving", linea.c_str());
        }
    }
    Lanza_Cancelado(1);
}

std::string TProtocoloMagellan::Fichero_Libre(const std::string& carpeta, const DString& nombre, const char* defecto,
                                              const char* extension)
{
    std::string base = nombre.Es_Vacia() ? defecto : nombre.c_str();
    // Only the name is kept: the file stays inside the device's folder.
    base = fs::path(base).filename().replace_extension().string();
    if (base.empty() || base == "..") base = defecto;
    std::string f = (fs::path(carpeta) / (base + extension)).string();
    // If Home.rte exists, Home1.rte is tried, then Home2.rte, so a send adds a file and leaves the
    // existing ones as they are.
    for (int n = 1; fs::exists(f); n++) f = (fs::path(carpeta) / (base + std::to_string(n) + extension)).string();
    return f;
}

void TProtocoloMagellan::Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto,
                                         TCancela* cancela)
{
    if (Modo_Disco()) {
        Guarda_En_Disco(balizas, Fichero_Libre(puntos_, balizas.fichero.Nombre_Sin_Ext(), "Waypoints", ".upt"));
        return;
    }
    Fase(evento, balizas.Num_Balizas());
    // The set may have empty slots, so Num_Balizas bounds the index and Existe_Baliza must be
    // asked before an element is taken.
    for (int i = balizas.Primera_Baliza(); i < balizas.Num_Balizas(); i++) {
        if (!balizas.Existe_Baliza(i)) continue;
        TComandaNMEA s;
        s.Escribe_WPL_Magellan(balizas.Retorna_Baliza(i));
        Envia(puerto, s);
        // No acknowledgement is read in this loop; the pause alone paces the sending. At 500 ms,
        // 100 waypoints take at least 50 seconds.
        Pausa(Pausa_Baliza_ms);
        Paso(evento);
        if (Cancelado(cancela)) Lanza_Cancelado(1);
    }
}

void TProtocoloMagellan::Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela)
{
    if (Modo_Disco()) {
        const std::string f = Fichero_Libre(rutas_, ruta.Nombre_Ruta(), "Route", ".rte");
        DString error;
        if (!TRuta::Escribe_Magellan(ruta, TStringNomFitx(f.c_str()), error)) Lanza_Error(1, error.c_str(), f.c_str());
        return;
    }
    // The waypoints go out before the route that names them. They are copied because
    // Envia_Waypoints takes a TBalizas.
    TBalizas balizas(nullptr);
    balizas.Copia_Balizas(ruta);
    Envia_Waypoints(evento, balizas, puerto, cancela);
    // The route names its waypoints, each with its symbol code; a route without a
    // number given goes as route 1.
    TComandaNMEA s;
    // The whole route goes as sentence 1 of 1, followed by the type "c" and the route number.
    for (const DString& c : {DString("PMGNRTE"), DString("1"), DString("1"), DString("c"),
                             DString() << int(ruta.num_ruta > 0 ? ruta.num_ruta : 1)})
        s.Campos.Anyadir(c);
    for (int i = ruta.Primera_Baliza(); i < ruta.Num_Balizas(); i++) {
        if (!ruta.Existe_Baliza(i)) continue;
        const TBaliza& b = ruta.Retorna_Baliza(i);
        DString nombre = TComandaNMEA_Base::Campo_Texto(b.nombre);
        nombre.Mayusculas(true);
        s.Campos.Anyadir(nombre);
        s.Campos.Anyadir(TGarminIcons::Codigo_Magellan_Por_Nombre(b.simbolo.c_str()));
    }
    Envia(puerto, s);
    Pausa(Pausa_Baliza_ms);
}

void TProtocoloMagellan::Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                      TCancela* cancela)
{
    if (Modo_Disco()) {
        // On the disk the first track alone is saved, and an empty list does nothing; over the
        // serial line all the tracks are sent.
        if (tracks.Num() == 0) return;
        TVolGPS& t = tracks.Elem(0);
        Guarda_En_Disco(t, Fichero_Libre(tracks_, t.fichero.Nombre_Sin_Ext(), "Track", ".log"));
        return;
    }
    for (int k = 0; k < tracks.Num(); k++) {
        const TVolGPS& t = tracks.Elem(k);
        Fase(evento, t.Num());
        for (int i = 0; i < t.Num(); i++) {
            TComandaNMEA_GPS s;
            s.Escribe_TRK_Magellan(t.Punto(i));
            Envia(puerto, s);
            Pausa(Pausa_Punto_ms);
            Paso(evento);
            // A cancel stops between two points, so the points sent until then have already gone
            // to the receiver.
            if (Cancelado(cancela)) Lanza_Cancelado(1);
        }
    }
}

bool TProtocoloMagellan::Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                                               bool persistente, TErrorPr& error, TEventoGPS* evento)
{
    // A disk gives no live position, so this is thrown before the port is used, not returned in
    // `error`.
    if (Modo_Disco()) Lanza_Error(1, Modo_Nmea, "");
    return TProtocolo_Terminal::Pregunta_Datos_Actual(datos, puerto, monitor, persistente, error, evento);
}

// In disk mode this and the two deletions below do nothing and report no error; the files stay on
// the disk.
void TProtocoloMagellan::Borra_Track(TPuertoCom& puerto)
{
    if (!Modo_Disco()) Envia_Orden(puerto, "DELETE", "TRACK");
}

void TProtocoloMagellan::Borra_Waypoints(TPuertoCom& puerto)
{
    if (!Modo_Disco()) Envia_Orden(puerto, "DELETE", "WAYPOINT");
}

void TProtocoloMagellan::Borra_Rutas(TPuertoCom& puerto)
{
    if (!Modo_Disco()) Envia_Orden(puerto, "DELETE", "ROUTE");
}

void TProtocoloMagellan::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    baudios.Vacia();
    for (int32_t b : {1200, 4800, 9600, 19200, 57600, 115200}) baudios.Anyadir(b);
    // 4800 is the standard NMEA 0183 rate.
    defecto = 4800;
    comentario = "";
}
