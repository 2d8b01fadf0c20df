/*
 * Builds the headless 3-D view that the subcommands work on, and reports its camera, terrain and
 * picture. Prepara takes the options out of the arguments, applies the settings and installs the
 * map, terrain and photo makers, so it has to run before a TEscena is made. TEscena::Abre then
 * loads the document, creates the EGL context, starts the view on it and places the camera.
 * Notices of regenerated terrain layers wait in a locked queue until Procesa_Avisos handles them,
 * directly or through Espera_Asentado. The printing and PNG functions read the state the view has
 * at that moment.
 */
#include "Entorno_3d.h"

#include "Entorno_ajustes.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "drawing/Dib_ig.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Rect4_ig.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "media/Fotos.h"
#include "terrain/Relieves.h"
#include "tracks/Vol_gps.h"
#include "view3d/Modelo_montanyas_3d.h"
#include "view3d/Quads_capa_total.h"
#include "view3d/Thread_modelo3d.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace v3d_runner {

namespace {

constexpr double Grado = std::numbers::pi / 180;

// "640x480" gives 640 and 480. atoi returns 0 for text without a number, so "800x" fails the same
// range check as a zero or negative side; 8192 is the largest side accepted.
bool Lee_Tamanyo(const std::string& t, TOpciones& o)
{
    const size_t x = t.find('x');
    if (x == std::string::npos) return false;
    o.ancho = std::atoi(t.substr(0, x).c_str());
    o.alto = std::atoi(t.substr(x + 1).c_str());
    return o.ancho > 0 && o.alto > 0 && o.ancho <= 8192 && o.alto <= 8192;
}

// ISO 8601 UTC ("2012-07-14T12:00:00Z") or seconds since 1970.
bool Lee_Hora(const std::string& t, double& segundos)
{
    // A plain number is taken as seconds: 1342267200 is the same instant as 2012-07-14T12:00:00Z.
    if (runner::Lee_Numero(t, segundos)) return true;
    std::tm tm{};
    // All six fields are required; a date without a time is refused. The closing Z is not read.
    if (std::sscanf(t.c_str(), "%d-%d-%dT%d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                    &tm.tm_sec) != 6)
        return false;
    // tm counts years from 1900 and months from 0, so 2012-07 becomes 112 and 6. timegm reads the
    // fields as UTC, where mktime would apply the machine's time zone.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    segundos = double(timegm(&tm));
    return true;
}

// The track's position at a time: interpolated between its points, its first or
// last point outside them.
TPuntoCoord Posicion_En(TVolGPS& t, double segundos)
{
    // The track needs at least one point, since Punto(0) is read in any case. The search stops at
    // the first later point, so it relies on the times going up.
    int i = 0;
    while (i + 1 < t.Num() && t.Punto(i + 1).Hora.A_Segundos_1970() <= segundos) ++i;
    TPuntoCoord c = t.Punto(i).Posicion;
    // On the last point there is nothing to interpolate towards, and its position is the result.
    if (i + 1 < t.Num()) {
        const double t0 = t.Punto(i).Hora.A_Segundos_1970(), t1 = t.Punto(i + 1).Hora.A_Segundos_1970();
        // Between points at 100 s and 110 s, the time 104 gives f = 0.4. A time before the first
        // point gives a negative fraction, clamped to 0; two points with equal times would divide
        // by zero and take 0 too.
        const double f = t1 > t0 ? std::clamp((segundos - t0) / (t1 - t0), 0.0, 1.0) : 0.0;
        const TPuntoCoord& d = t.Punto(i + 1).Posicion;
        c = TPuntoCoord(float(c.longitud + f * (d.longitud - c.longitud)), float(c.latitud + f * (d.latitud - c.latitud)));
    }
    return c;
}

// A waypoint file (or a GPX file of waypoints) into the document's waypoint files.
bool Abre_Balizas(TDatos_ZarvoGPS& documento, const std::string& f)
{
    // The pointer owns the set until Adopta_Elemento accepts it; only then is it released to the
    // document. A file without waypoints returns false, which lets TEscena::Abre try it as a
    // track.
    auto balizas = std::make_unique<TBalizas>(&documento.Balizas);
    DString error;
    if (!balizas->Abre(TStringNomFitx(f.c_str()), error, nullptr) || balizas->Num_Balizas() == 0) return false;
    if (!documento.Adopta_Elemento(balizas.get())) return false;
    balizas.release();
    return true;
}

} // namespace

// The first four values end at a comma and the fifth runs to the end of the text. The options are
// written only after all five have been read, so a failure leaves them as they were.
bool Lee_Camara(const std::string& t, TOpciones& o)
{
    double v[5];
    size_t desde = 0;
    for (int i = 0; i < 5; ++i) {
        const size_t coma = i < 4 ? t.find(',', desde) : t.size();
        if (coma == std::string::npos) return false;
        if (!runner::Lee_Numero(t.substr(desde, coma - desde), v[i])) return false;
        desde = coma + 1;
    }
    o.lon = v[0];
    o.lat = v[1];
    o.distancia = v[2];
    o.rumbo = v[3];
    o.cabeceo = v[4];
    o.con_camara = true;
    return true;
}

// Removes the first match and returns at once, because erase invalidates the iterator.
bool Saca_Bandera(runner::Args& args, const std::string& nombre)
{
    for (auto i = args.begin(); i != args.end(); ++i)
        if (*i == nombre) {
            args.erase(i);
            return true;
        }
    return false;
}

// Only queues the code. The layer itself is handled later, in the thread that calls
// Procesa_Avisos.
void TVisorRunner::Notifica_Capa_Regenerada(int codigo, int)
{
    std::lock_guard<std::mutex> g(bloqueo_);
    avisos_.push_back(codigo);
}

// Returns how many notices were handled, which Espera_Asentado uses to see whether anything moved.
int TVisorRunner::Procesa_Avisos()
{
    // Only the notices already queued: each one asks for a regeneration whose notice
    // may come back before the queue is seen empty, and a busy machine would loop.
    size_t pendientes = 0;
    {
        std::lock_guard<std::mutex> g(bloqueo_);
        pendientes = avisos_.size();
    }
    int k = 0;
    for (; pendientes > 0; --pendientes) {
        int codigo = 0;
        {
            // The lock covers just the removal of one notice. Capa_Regenerada runs outside it
            // because it can lead to new notices, and Notifica_Capa_Regenerada needs the same
            // mutex.
            std::lock_guard<std::mutex> g(bloqueo_);
            if (avisos_.empty()) return k;
            codigo = avisos_.front();
            avisos_.pop_front();
        }
        Capa_Regenerada(codigo);
        if (tras_aviso) tras_aviso(codigo);
        k++;
    }
    return k;
}

// The terrain counts as settled when no notice is queued, the thread is idle, no copy is pending
// and a fresh request for regeneration gives the thread nothing to do. False means the time ran
// out first.
bool TVisorRunner::Espera_Asentado(double segundos)
{
    using namespace std::chrono;
    const auto fin = steady_clock::now() + duration<double>(segundos);
    TQuadsCapaTotal& cadena = Modelo().Cadena();
    while (steady_clock::now() < fin) {
        // Handling a notice may have started more work, so the state is examined again from the
        // top.
        if (Procesa_Avisos() > 0) continue;
        if (cadena.Thread_Ocupado() || cadena.Hay_Copia_Pendiente() || cadena.regenerada || Regenerando()) {
            std::this_thread::sleep_for(milliseconds(5));
            continue;
        }
        // With no valid layer at the head of the chain there is nothing to wait for.
        if (!cadena.valido) return true;
        // The orders are counted on both sides of the request: 7 before and 7 after, with the
        // thread idle, means the layers already suit the camera; 8 after sends the loop round
        // again. A missing thread counts as 0.
        const int antes = cadena.Thread() ? cadena.Thread()->Ordenes() : 0;
        Pide_Regeneracion();
        if (tras_aviso) tras_aviso(0);
        const int despues = cadena.Thread() ? cadena.Thread()->Ordenes() : 0;
        if (!cadena.Thread_Ocupado() && despues == antes) return true;
    }
    return false;
}

// Levels count from 1 at the head of the chain, and 0 means the layer is not in it. Layers are
// compared by address, so nothing is read through the pointer.
int TVisorRunner::Nivel_Capa(const void* capa)
{
    int nivel = 1;
    for (TQuadsCapa* c = &Modelo().Cadena(); c; c = c->hija, ++nivel)
        if (c == capa) return nivel;
    return 0;
}

// Each option found is removed, so that only file names remain for the caller. On false, error
// holds the text to print and args may already have lost some options.
bool Prepara(runner::Args& args, TOpciones& o, std::string& error)
{
    std::string valor;
    if (!runner::Saca_Opcion(args, "--size", valor, error)) return false;
    if (!valor.empty() && !Lee_Tamanyo(valor, o)) {
        error = "--size needs WxH";
        return false;
    }
    if (!runner::Saca_Opcion(args, "--camera", valor, error)) return false;
    if (!valor.empty() && !Lee_Camara(valor, o)) {
        error = "--camera needs LON,LAT,DIST,HEADING,PITCH";
        return false;
    }
    if (!runner::Saca_Opcion(args, "--mode", valor, error)) return false;
    if (!valor.empty()) {
        double m = -1;
        if (!runner::Lee_Numero(valor, m) || m < 0 || m > 5) {
            error = "--mode needs 0..5";
            return false;
        }
        o.modo = int(m);
    }
    if (!runner::Saca_Opcion(args, "--map", o.mapa, error)) return false;
    if (!runner::Saca_Opcion(args, "--photos", o.fotos, error)) return false;
    if (!runner::Saca_Opcion(args, "--time", valor, error)) return false;
    if (!valor.empty()) {
        if (!Lee_Hora(valor, o.tiempo)) {
            error = "--time needs YYYY-MM-DDTHH:MM:SS or seconds";
            return false;
        }
        o.con_tiempo = true;
    }
    if (!runner::Saca_Opcion(args, "--track-colour", valor, error)) return false;
    // Base 0 accepts both notations: "0x0000FF" and "255" are the same red in the 0xBBGGRR order.
    if (!valor.empty()) o.color_track = std::strtol(valor.c_str(), nullptr, 0);
    if (!runner::Saca_Opcion(args, "--follow", valor, error)) return false;
    if (!valor.empty()) {
        double n = -1;
        if (!runner::Lee_Numero(valor, n) || n < 0) {
            error = "--follow needs a track number";
            return false;
        }
        o.sigue = int(n);
    }
    o.rejilla_unica = Saca_Bandera(args, "--single-grid");
    o.mapa_3d = Saca_Bandera(args, "--map-3d");
    o.espera = Saca_Bandera(args, "--wait");
    if (!runner::Prepara_Ajustes(args, error)) return false;
    // Comes after Prepara_Ajustes, so that --mode has the last word on this setting. A negative
    // modo leaves the setting alone.
    if (o.modo >= 0) ConfigGPS->Modo_Render_3D = o.modo;
    Instala_Mapas_Raster();
    Instala_Mapas_Vectoriales();
    Instala_Terrenos();
    Instala_Fotos();
    // The glyphs of 3-D texts come from the font system of an application.
    if (!QGuiApplication::instance()) {
        // The offscreen platform needs no display. A platform already chosen in the environment is
        // kept.
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Qt keeps a reference to argc and uses argv for as long as the application lives, so they
        // must be static. The application is not deleted and lasts until the process ends.
        static int argc = 1;
        static char nombre[] = "zarvo-3d";
        static char* argv[] = {nombre, nullptr};
        new QGuiApplication(argc, argv);
    }
    return true;
}

TEscena::~TEscena()
{
    // The destructor body runs before the members are destroyed, so the view closes its 3-D side
    // while the context and the document still exist.
    visor.Finaliza_3D(false);
}

// The order matters: the data gives the area, the area and the context start the view, and only a
// started view can place a camera on the terrain.
bool TEscena::Abre(const runner::Args& ficheros, const TOpciones& o, std::string& error)
{
    for (const std::string& f : ficheros) {
        DString texto;
        // The first reader that accepts the file takes it: terrain, then waypoints, then track. A
        // file that Abre_Balizas accepts is therefore not tried as a track.
        if (documento.Abre_Relieve(f.c_str(), texto, false, nullptr)) continue;
        if (Abre_Balizas(documento, f)) continue;
        if (!documento.Busca_o_Abre_Vuelo(f.c_str())) {
            error = "cannot open " + f;
            return false;
        }
    }
    if (!o.mapa.empty()) {
        std::unique_ptr<TInterfazMapa> chart(Fabrica_Mapas_Raster().Crea_Mapa(documento.Cjto_Charts.get()));
        DString texto;
        bool falta = false;
        if (!chart || !chart->Abre(o.mapa.c_str(), texto, nullptr) ||
            !documento.Cjto_Charts->Anyade_Chart(chart.get(), 1, texto, falta, nullptr)) {
            error = "cannot open the map " + o.mapa + ": " + texto.c_str();
            return false;
        }
        // The chart may still be loading after it is added; this waits for it before its vector
        // part is asked for.
        Espera_Charts(documento);
        if (o.mapa_3d) {
            TElementoGPS* vectorial = chart->Retorna_Mapa_Vectorial();
            TValCampo si;
            si.valor = 1;
            if (!vectorial || !vectorial->Asigna_Val_Campo(819, si, texto)) {
                error = "--map-3d: the map has no vector part shown in 3-D";
                return false;
            }
        }
        chart.release();
    }
    if (!o.fotos.empty()) {
        std::unique_ptr<TElementoGPS> grupo(Fabrica_Fotos().Crea_Fotos(documento.Cjto_Fotos.get()));
        DString texto;
        if (!grupo || !grupo->Abre(TStringNomFitx(o.fotos.c_str()), texto, nullptr) ||
            !documento.Cjto_Fotos->Anyade_Grupo(grupo.get())) {
            error = "cannot open the photos " + o.fotos + ": " + texto.c_str();
            return false;
        }
        // The photo collection has accepted the group, so the local pointer must let go of it.
        grupo.release();
    }
    if (o.color_track >= 0)
        for (int i = 0; i < documento.Vuelos.Vuelos.Num(); ++i) documento.Vuelos.Vuelo(i).Color = uint32_t(o.color_track);
    TRectCoord area;
    documento.Calcula_Extension_Datos(&area, true);
    // Without data the view still needs an area, so it gets 0.01 degrees on each side of the
    // camera: a longitude of 6.5 gives 6.49 to 6.51.
    if (!area.Es_Valido() && o.con_camara) area.Set_Grados(o.lon - 0.01, o.lat - 0.01, o.lon + 0.01, o.lat + 0.01);
    // The surface may be larger than the picture but not smaller; the view below still uses only
    // ancho by alto.
    contexto = gl::Crea_Contexto_EGL(std::max(o.ancho, o.ancho_superficie), std::max(o.alto, o.alto_superficie), error);
    if (!contexto) return false;
    visor.Inicializa(&documento, area, false, 500);
    visor.fuerza_rejilla_unica = o.rejilla_unica;
    if (!visor.Inicia_3D(4, true, TRect(0, 0, o.ancho, o.alto), contexto.get())) {
        error = "the 3-D view did not start";
        return false;
    }
    if (o.con_camara) Coloca_Camara(visor, o);
    if (o.con_tiempo) {
        visor.reproduccion.activa = true;
        visor.reproduccion.tiempo = o.tiempo;
    }
    if (o.sigue >= 0) {
        // An empty track is refused along with a wrong number, because both the last-point lookup
        // and Posicion_En read a point.
        if (o.sigue >= documento.Vuelos.Vuelos.Num() || documento.Vuelos.Vuelo(o.sigue).Num() == 0) {
            error = "--follow: no such track";
            return false;
        }
        TVolGPS& t = documento.Vuelos.Vuelo(o.sigue);
        // Without --time the camera goes to the end of the track.
        const double s = o.con_tiempo ? o.tiempo : t.Punto(t.Num() - 1).Hora.A_Segundos_1970();
        IDC_3D_Coords& c = visor.Camara();
        // Only the reference point moves; distance, heading and pitch stay as they were set above.
        c.Coord_Referencia = Posicion_En(t, s);
        c.Altitud_Referencia = visor.Altura_Terreno(c.Coord_Referencia, 0);
    }
    // Done once the camera has its final place, since --follow may have moved it to other ground.
    visor.Corrige_Camara_Suelo();
    visor.Procesa_Avisos();
    if (o.espera && !visor.Espera_Asentado(300)) {
        error = "the terrain did not settle";
        return false;
    }
    return true;
}

// Polls up to 200 times, 50 ms apart, so it waits about 10 seconds at most besides the first
// pause. A chart still loading then is not reported as an error.
void Espera_Charts(TDatos_ZarvoGPS& documento)
{
    IDC_ZarvoGPS dc;
    double porcentaje = 0, porcentaje2 = 0;
    bool recarga = false;
    DString texto;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int i = 0; i < 200 && documento.Cjto_Charts->Estado_Carga(dc, porcentaje, texto, porcentaje2, recarga); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void Coloca_Camara(TVisor3D_ZarvoGPS& visor, const TOpciones& o)
{
    IDC_3D_Coords& c = visor.Camara();
    c.Coord_Referencia = TPuntoCoord(float(o.lon), float(o.lat));
    // The altitude is looked up at the reference just set, so these two lines cannot be swapped.
    c.Altitud_Referencia = visor.Altura_Terreno(c.Coord_Referencia, 0);
    c.Pon_Perspectiva();
    c.Pon_Distancia(o.distancia);
    c.Rumbo = o.rumbo * Grado;
    c.Cabeceo = o.cabeceo * Grado;
}

void Imprime_Terreno(TVisor3D_ZarvoGPS& v)
{
    TQuadsCapaTotal& cadena = v.Modelo().Cadena();
    // An invalid chain is reported as 0 layers without being asked for its count.
    std::printf("layers %d\n", cadena.valido ? cadena.Num_Capas() : 0);
    std::printf("triangles %d\n", v.Modelo().Num_Elementos());
}

void Imprime_Camara_Corta(const TVisor3D_ZarvoGPS& v)
{
    const IDC_3D_Coords& c = v.Camara();
    std::printf("camera %.7f %.7f %.3f %.4f %.4f\n", c.Coord_Referencia.longitud, c.Coord_Referencia.latitud,
                c.Distancia, c.Rumbo / Grado, c.Cabeceo / Grado);
}

// Unlike Imprime_Camara_Corta it changes the view: the clipping planes and matrices are brought up
// to date first, because the inverse matrix and the near and far values below depend on them.
void Imprime_Camara(TVisor3D_ZarvoGPS& v)
{
    IDC_3D_Coords& c = v.Camara();
    v.Ajusta_Planos_Corte();
    c.Actualiza();
    // The world of the view: the plane of the projection, the altitude times the
    // vertical exaggeration; the view matrix maps it by a rotation and a uniform
    // scale (the vertices go relative to the local origin).
    const double z = ConfigGPS->Proporcion_Z.Valor();
    TMatriz4 inversa;
    c.Matriz_Vista.Inversa(inversa);
    // The inverse view matrix gives a point relative to Origen_Local, so the origin is added back
    // before the altitude is exaggerated: a local height of 100 over an origin of 400, with a
    // factor of 2, gives 1000.
    auto mundo = [&](const vector3D& ojo) {
        const vector3D l = inversa.Transforma(ojo);
        return vector3D(l.x + c.Origen_Local.x, l.y + c.Origen_Local.y, z * (l.z + c.Origen_Local.z));
    };
    // In eye space the camera is at the origin, looks along -z and has y upwards. Subtracting ojo
    // turns the point above the camera into a direction.
    const vector3D ojo = mundo({0, 0, 0}), objetivo = mundo({0, 0, -1}), arriba = mundo({0, 1, 0}) - ojo;
    vector3D u = arriba;
    u.Normaliza();
    std::printf("eye %.4f %.4f %.4f\n", ojo.x, ojo.y, ojo.z);
    std::printf("target %.4f %.4f %.4f\n", objetivo.x, objetivo.y, objetivo.z);
    std::printf("up %.9f %.9f %.9f\n", u.x, u.y, u.z);
    // 0 tells the reader of the output that the projection is not a perspective.
    std::printf("fovy %.4f\n", c.Perspectiva ? c.Angulo_Vision : 0.0);
    std::printf("near %.6f far %.6f\n", c.Plano_Cercano, c.Plano_Lejano);
    std::printf("world %s\n", v.Texto_Proj().c_str());
}

bool Guarda_Png(IDCOpenGL& dc, const std::string& fichero, std::string& error)
{
    TDibIG dib;
    // The capture reads from the current context, so this one is made current first.
    if (!dc.MakeCurrent() || !dc.Captura(dib)) {
        error = "cannot read the frame";
        return false;
    }
    const int w = dib.Retorna_Ancho(), h = dib.Alto_Absoluto();
    QImage imagen(w, h, QImage::Format_RGB32);
    std::vector<uint32_t> fila(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        // The rows are taken in reverse order: with a height of 600, row 0 of the image comes from
        // row 599 of the capture.
        dib.Lee_Fila(h - 1 - y, fila.data());
        uint32_t* destino = reinterpret_cast<uint32_t*>(imagen.scanLine(y));
        // Format_RGB32 expects the top byte to be 0xFF, whatever the capture left there.
        for (int x = 0; x < w; ++x) destino[x] = fila[size_t(x)] | 0xFF000000u;
    }
    if (!imagen.save(QString::fromStdString(fichero), "PNG")) {
        error = "cannot write " + fichero;
        return false;
    }
    return true;
}

} // namespace v3d_runner
