// Tracks, waypoint files, vector maps, GPS devices and the joystick through map
// plug-ins.

#include "maps/raster/Lista_plugins.h"

#include "base/Monitor_proc.h"
#include "data/Baliza.h"
#include "data/Dibujo_vectorial.h"
#include "data/Lector_plugins.h"

#include <algorithm>
#include <vector>

namespace {

// Reads and writes tracks, waypoints and vector maps, and talks to GPS devices and a joystick, by
// handing the work to plug-in entry points. File calls look up the plug-in by kind and file name,
// while the GPS calls get theirs from the caller. Vector work runs on a handle that Abre_Vectorial
// fills, the read, add and delete calls use, and Cierra_Vectorial empties. Plug-ins give data back
// through callback records or text records, and a failure reaches the caller as false, often with
// the plug-in's text in error.
constexpr const char* Sin_PlugIn_Vectorial = "There is No plugIn for this...";

// Reads a file of a kind through the callback entry point when the plug-in has it,
// else through the text one.
template <class Lector, class F2, class F1>
bool Lee_Fichero(const TPlugInMapa& p, TEntradaPlugIn e2, TEntradaPlugIn e1, const char* falta,
                 const char* nombre, DString& texto, DString& error, Lector* lector)
{
    if (!p) {
        error = TListaMapasPlugIn::Sin_PlugIn;
        return false;
    }
    TStringPlugInPriv t, texto_error;
    bool ok;
    // The callback way needs both the entry point and a lector; without a lector the text way is
    // tried even when the plug-in has the newer function. After a callback read texto is left
    // untouched, because the data has already gone to the lector.
    if (const auto f2 = p->Funcion<F2>(e2); f2 && lector)
        ok = f2(nombre, lector, &texto_error) != 0;
    else if (const auto f1 = p->Funcion<F1>(e1)) {
        ok = f1(nombre, &t, &texto_error) != 0;
        // Only the text way fills texto, and then the lector was never called, so the caller has
        // to parse the text itself.
        if (ok) texto = t.texto;
    } else {
        error = falta;
        return false;
    }
    if (!ok) error = texto_error.texto;
    return ok;
}

// The extent reader: every layer and polyline taken, every point widens the box.
struct TLectorExtremos : TReadVectorMapPlugIn {
    // The base is a plain record filled in field order: its size, a null, this object as context,
    // the three callbacks and two nulls. The order must follow the declaration of
    // TReadVectorMapPlugIn.
    TLectorExtremos()
        : TReadVectorMapPlugIn{int32_t(sizeof(TReadVectorMapPlugIn)),
                               nullptr,
                               this,
                               Acepta,
                               Polilinea_,
                               Punto_,
                               nullptr,
                               nullptr}
    {
    }
    static int32_t Acepta(TReadVectorMapPlugIn*, const TPolilineaPlugIn*) { return 1; }
    static int32_t Polilinea_(TReadVectorMapPlugIn*, const TPolilineaPlugIn*) { return 1; }
    static int32_t Punto_(TReadVectorMapPlugIn* self, int32_t, const TPuntoPlugIn* p, uint8_t)
    {
        // The downcast holds because the record handed to the plug-in is the base part of a
        // TLectorExtremos; the plug-in must pass that same pointer back, not a copy of the record.
        auto* yo = static_cast<TLectorExtremos*>(self);
        // The first point sets all four limits. Starting from the zeros would pull the origin into
        // the box: points (3, 40) and (5, 38) give x 3 to 5 and y 38 to 40, where a zero start
        // would give minimums of 0.
        if (!yo->hay) {
            yo->min_x = yo->max_x = p->x;
            yo->min_y = yo->max_y = p->y;
            yo->hay = true;
        } else {
            yo->min_x = std::min(yo->min_x, p->x);
            yo->max_x = std::max(yo->max_x, p->x);
            yo->min_y = std::min(yo->min_y, p->y);
            yo->max_y = std::max(yo->max_y, p->y);
        }
        return 1;
    }
    // Stays false when no point arrives, which tells an empty map from one whose box really is at
    // zero.
    bool hay = false;
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

// The plug-in track and waypoint readers as the tracks and waypoint sets see them.
class TLectorPlugIns : public TLectorFicherosPlugIn {
public:
    bool Es_Track(const TStringNomFitx& nombre) override
    {
        return ListaMapasPlugIn().Es_Formato_Track(nombre);
    }
    bool Es_Waypoints(const TStringNomFitx& nombre) override
    {
        return ListaMapasPlugIn().Es_Formato_Waypoints(nombre);
    }
    bool Lee_Track(const char* nombre, DString& texto, DString& error, TDestinoTrack& destino) override
    {
        // The record lives on the stack for this one call and points at destino, so a plug-in must
        // not keep it after its read function returns.
        TLector<TCallbackTrackPlugIn, TDestinoTrack> lector(destino, Punto);
        return ListaMapasPlugIn().Lee_Track(nombre, texto, error, &lector);
    }
    bool Lee_Waypoints(const char* nombre, DString& texto, DString& error,
                       TDestinoWaypoints& destino) override
    {
        TLector<TCallbackWptsPlugIn, TDestinoWaypoints> lector(destino, Waypoint);
        return ListaMapasPlugIn().Lee_Waypoints(nombre, texto, error, &lector);
    }

private:
    // Fills a callback record C with its size, the destination as context and the static function
    // to call. D is named explicitly so that the context holds exactly a D pointer, the type the
    // callbacks cast it back to.
    template <class C, class D> struct TLector : C {
        template <class F> TLector(D& d, F f) : C{int32_t(sizeof(C)), &d, f} {}
    };
    // Plug-ins may leave text fields null; the destinations get an empty string instead.
    static const char* Texto(const char* t) { return t ? t : ""; }
    static void Punto(TCallbackTrackPlugIn* self, const TTrackPlugIn* t, const TPuntoTrackPlugIn* p)
    {
        auto& d = *static_cast<TDestinoTrack*>(self->contexto);
        // One callback carries header and points, and either pointer may be null. When both come
        // in the same call the header is delivered first.
        if (t) d.Cabecera(t->num_puntos, Texto(t->texto1), Texto(t->texto2), Texto(t->texto3));
        if (!p) return;
        TPuntoTrackPlugInLeido r;
        r.longitud = p->lon;
        r.latitud = p->lat;
        r.altitud_baro = p->altitud_baro;
        r.altitud_gps = p->altitud_gps;
        r.tiempo = p->tiempo;
        d.Punto(r);
    }
    // A null record is skipped without ending the read. The symbol comes from texto3 of the
    // plug-in's record.
    static void Waypoint(TCallbackWptsPlugIn* self, const TWptPlugIn* w)
    {
        if (!w) return;
        TRegistroPlugInBaliza r;
        r.longitud = w->lon;
        r.latitud = w->lat;
        r.nombre = Texto(w->nombre);
        r.descripcion = Texto(w->descripcion);
        r.simbolo = Texto(w->texto3);
        static_cast<TDestinoWaypoints*>(self->contexto)->Waypoint(r);
    }
};

} // namespace

TLectorFicherosPlugIn& Lector_Ficheros_PlugIn()
{
    // Built on the first call and shared by all callers; the class holds no data of its own, since
    // each read builds its own callback record.
    static TLectorPlugIns lector;
    return lector;
}

bool TListaMapasPlugIn::Lee_Track(const char* nombre, DString& texto, DString& error,
                                  TCallbackTrackPlugIn* lector)
{
    return Lee_Fichero<TCallbackTrackPlugIn, ZPI_Read_Track2, ZPI_Read_Track>(
        PlugIn_Tipo(ZPI_TIPO_TRACK, nombre), TEntradaPlugIn::Read_Track2, TEntradaPlugIn::Read_Track,
        "ZarvoPlugIn_Read_Track not present", nombre, texto, error, lector);
}

bool TListaMapasPlugIn::Lee_Waypoints(const char* nombre, DString& texto, DString& error,
                                      TCallbackWptsPlugIn* lector)
{
    return Lee_Fichero<TCallbackWptsPlugIn, ZPI_Read_Wpts2, ZPI_Read_Wpts>(
        PlugIn_Tipo(ZPI_TIPO_WAYPOINTS, nombre), TEntradaPlugIn::Read_Wpts2, TEntradaPlugIn::Read_Wpts,
        "ZarvoPlugIn_Read_Wpts not present", nombre, texto, error, lector);
}

// --- Vector maps ---

bool TListaMapasPlugIn::Abre_Vectorial(const char* nombre, TManejadorVectorialPlugIn& h, DString& error)
{
    // The index is looked up first because the handle keeps both the index and the plug-in; the
    // index goes into the data the plug-in sees.
    const int indice = Indice_Vectorial(nombre);
    const TPlugInMapa p = PlugIn(indice);
    if (!p) {
        error = Sin_PlugIn_Vectorial;
        return false;
    }
    const auto abre = p->Funcion<ZPI_Open_Vector_Map>(TEntradaPlugIn::Open_Vector_Map);
    // Closing is required before anything is opened, so that a map is never opened by a plug-in
    // that has no way to release it.
    if (!abre || !p->Tiene(TEntradaPlugIn::Close_Vector_Map)) {
        error = "The plugin has no vector map open functions.";
        return false;
    }
    // Static because the handle's data keep the raw pointer after this method returns, and later
    // calls pass those data to the plug-in again.
    static const DString carpeta = Retorna_Directorio_Exe();
    h.datos.carpeta_programa = carpeta.c_str();
    TStringPlugInPriv texto_error;
    bool ok = false;
    // The lambda returns true whatever the plug-in answers, so a refusal is not mistaken for a
    // failure of the call itself. The answer travels in ok and is tested afterwards, with the
    // plug-in's own text as the error.
    if (!Llama_PlugIn("Exception in ZarvoPlugIn_Open_Vector_Map", error, [&] {
            ok = abre(nombre, &h.datos, &texto_error) != 0;
            return true;
        }))
        return false;
    if (!ok) {
        error = texto_error.texto;
        return false;
    }
    // The handle gets its plug-in only after a successful open. A fresh handle whose open failed
    // therefore has none, and the other vector calls refuse it.
    h.datos.indice = indice;
    h.plugin = p;
    return true;
}

// Runs the whole read in one call: the plug-in calls the functions in lector for what it finds.
// The handle stays open whatever the result, so the caller must still close it.
bool TListaMapasPlugIn::Lee_Vectorial(TManejadorVectorialPlugIn& h, TReadVectorMapPlugIn* lector,
                                      DString& error, TMonitorProc* monitor)
{
    const auto f =
        h.plugin ? h.plugin->Funcion<ZPI_Read_Vector_Map3>(TEntradaPlugIn::Read_Vector_Map3) : nullptr;
    if (!f) {
        error = "The plugin has no vector map reading functions v3.";
        return false;
    }
    TStringPlugInPriv texto_error;
    TMonitorProcPlugInPriv monitor_p(monitor);
    return Llama_PlugIn("Exception in ZarvoPlugIn_Read_Vector_Map3", error, [&] {
        if (f(&h.datos, lector, &texto_error, &monitor_p)) return true;
        error = texto_error.texto;
        return false;
    });
}

// Closing empties the handle even when the plug-in reports an error, so a second close returns
// false without calling it again. With no plug-in or no close function the result is false and
// error is left as it was.
bool TListaMapasPlugIn::Cierra_Vectorial(TManejadorVectorialPlugIn& h, DString& error)
{
    const auto f =
        h.plugin ? h.plugin->Funcion<ZPI_Close_Vector_Map>(TEntradaPlugIn::Close_Vector_Map) : nullptr;
    if (!f) return false;
    TStringPlugInPriv texto_error;
    const bool ok = Llama_PlugIn("Exception in ZarvoPlugIn_Close_Vector_Map", error, [&] {
        if (f(&h.datos, &texto_error)) return true;
        error = texto_error.texto;
        return false;
    });
    h.plugin.reset();
    h.datos.indice = -1;
    return ok;
}

bool TListaMapasPlugIn::Anyade_Capa(TManejadorVectorialPlugIn& h, TPolilineaPlugIn& capa, DString& error)
{
    if (!h.plugin) return false;
    const auto f = h.plugin->Funcion<ZPI_Add_Layer>(TEntradaPlugIn::Add_Layer);
    // Layers are optional for a plug-in: without this entry point the layer is skipped and that
    // counts as success.
    if (!f) return true;
    TStringPlugInPriv texto_error;
    return Llama_PlugIn("Exception in ZarvoPlugIn_Add_Layer", error, [&] {
        if (f(&h.datos, &capa, &texto_error)) return true;
        error = texto_error.texto;
        return false;
    });
}

// The points are passed as a pointer and a count n, so puntos must hold at least n elements for
// the length of the call.
bool TListaMapasPlugIn::Anyade_Polilinea(TManejadorVectorialPlugIn& h, TPolilineaPlugIn& polilinea, int32_t n,
                                         TPuntoPlugIn* puntos, DString& error)
{
    const auto f =
        h.plugin ? h.plugin->Funcion<ZPI_Add_Poliline_Vector_Map>(TEntradaPlugIn::Add_Poliline_Vector_Map)
                 : nullptr;
    if (!f) {
        error = "The plugin has no vector map saving functions.";
        return false;
    }
    TStringPlugInPriv texto_error;
    return Llama_PlugIn("Exception in ZarvoPlugIn_Add_Poliline_Vector_Map", error, [&] {
        if (f(&h.datos, &polilinea, n, puntos, &texto_error)) return true;
        error = texto_error.texto;
        return false;
    });
}

bool TListaMapasPlugIn::Borra_Polilinea(TManejadorVectorialPlugIn& h, int32_t identificador, DString& error)
{
    const auto f =
        h.plugin
            ? h.plugin->Funcion<ZPI_Delete_Poliline_Vector_Map>(TEntradaPlugIn::Delete_Poliline_Vector_Map)
            : nullptr;
    if (!f) {
        error = "The plugin has no vector map deleting functions.";
        return false;
    }
    TStringPlugInPriv texto_error;
    return Llama_PlugIn("Exception in ZarvoPlugIn_Delete_Poliline_Vector_Map", error, [&] {
        if (f(&h.datos, identificador, &texto_error)) return true;
        error = texto_error.texto;
        return false;
    });
}

bool TListaMapasPlugIn::Extremos_Vectorial(const char* nombre, double& min_x, double& min_y, double& max_x,
                                           double& max_y, DString& error, TMonitorProc* monitor)
{
    const TPlugInMapa p = PlugIn_Tipo(ZPI_TIPO_VECTORIAL, nombre);
    if (!p) {
        error = Sin_PlugIn_Vectorial;
        return false;
    }
    // Checked before opening, so that a plug-in unable to read does not open the map for nothing.
    if (!p->Tiene(TEntradaPlugIn::Read_Vector_Map3)) {
        error = "The plugin has no vector map reading functions.";
        return false;
    }
    TManejadorVectorialPlugIn h;
    // Must be set before Abre_Vectorial, which hands these data to the plug-in's open function.
    h.datos.lectura = 1;
    if (!Abre_Vectorial(nombre, h, error)) return false;
    TLectorExtremos lector;
    const bool leido = Lee_Vectorial(h, &lector, error, monitor);
    // The close has its own error text, and it runs before the read result is tested. A failed
    // read thus still closes the map and keeps its own message.
    DString error_cierre;
    const bool cerrado = Cierra_Vectorial(h, error_cierre);
    if (!leido) return false;
    if (!cerrado) {
        error = error_cierre;
        return false;
    }
    // A map without points succeeds and leaves the four limits as the caller had them, so the
    // caller should give them a starting value.
    if (lector.hay) {
        min_x = lector.min_x;
        min_y = lector.min_y;
        max_x = lector.max_x;
        max_y = lector.max_y;
    }
    return true;
}

TPolilineaPlugIn Registro_Polilinea_PlugIn()
{
    // Zeroes the whole record first, so nombre is null and tipo and capa are 0, then puts the
    // non-zero defaults over it. Callers change only the fields they know; a layer record keeps
    // num_puntos at -1, while a polyline record gets its real count.
    TPolilineaPlugIn r{};
    r.size = int32_t(sizeof r);
    r.color_linea = r.color_relleno = -1;
    r.ancho = 1.0f;
    r.num_puntos = -1;
    r.atributo_real1 = r.atributo_real2 = -1.0f;
    r.atributo16 = r.atributo8 = r.byte_extra = -1;
    r.flags_capa = 1;
    r.rango_min = r.rango_max = -9999.0f;
    return r;
}

bool TListaMapasPlugIn::Guarda_Dibujo_Vectorial(const char* nombre, const TDibujoVectorial& dibujo,
                                                DString& error, TMonitorProc* monitor)
{
    const TPlugInMapa p = PlugIn_Tipo(ZPI_TIPO_VECTORIAL, nombre);
    if (!p) {
        error = Sin_PlugIn_Vectorial;
        return false;
    }
    if (!p->Tiene(TEntradaPlugIn::Open_Vector_Map) || !p->Tiene(TEntradaPlugIn::Add_Poliline_Vector_Map) ||
        !p->Tiene(TEntradaPlugIn::Close_Vector_Map)) {
        error = "The plugin has no vector map saving functions.";
        return false;
    }
    try {
        TManejadorVectorialPlugIn h;
        // Both write marks go in before the open, since that is when the plug-in first sees them.
        h.datos.escritura = h.datos.escritura2 = 1;
        if (!Abre_Vectorial(nombre, h, error)) return false;
        bool ok = true;
        if (p->Tiene(TEntradaPlugIn::Add_Layer))
            for (int i = dibujo.capas.Primero(); ok && i < dibujo.capas.Num(); i++) {
                // The indexes can have gaps, so each one is tested before it is used; the polyline
                // loop does the same.
                if (!dibujo.capas.Existe(i)) continue;
                const TCapa9& c = dibujo.capas[i];
                TPolilineaPlugIn r = Registro_Polilinea_PlugIn();
                r.color_linea = r.color_relleno = c.color;
                r.tipo = 0;
                r.capa = c.id;
                // A borrowed pointer into the drawing, which must stay unchanged until the call
                // returns.
                r.nombre = c.nombre.c_str();
                r.ancho = float(c.valor);
                ok = Anyade_Capa(h, r, error);
            }
        TMonitorProcPlugInPriv m(monitor);
        m.tabla->Inicia(&m, dibujo.polilineas.Num());
        for (int i = dibujo.polilineas.Primero(); ok && i < dibujo.polilineas.Num(); i++) {
            if (!dibujo.polilineas.Existe(i)) continue;
            const TPolilinea9& l = dibujo.polilineas[i];
            std::vector<TPuntoPlugIn> puntos;
            for (const vector3D& v : l.puntos)
                puntos.push_back(TPuntoPlugIn{int32_t(sizeof(TPuntoPlugIn)), v.x, v.y, v.z, -1.0});
            TPolilineaPlugIn r = Registro_Polilinea_PlugIn();
            r.color_linea = l.color;
            r.color_relleno = l.color_relleno;
            // A shape with a single vertex is written as a point whatever its own type says; with
            // two or more, or none, the stored type is kept.
            r.tipo = puntos.size() == 1 ? int32_t(TPolilinea9::Punto) : int32_t(l.tipo);
            r.capa = l.capa;
            // Widths below 1 are raised to 1: 0 becomes 1, while 2.5 stays 2.5.
            r.ancho = float(std::max(l.ancho, 1.0));
            r.nombre = l.nombre ? l.nombre->c_str() : nullptr;
            r.num_puntos = int32_t(puntos.size());
            ok = Anyade_Polilinea(h, r, int32_t(puntos.size()), puntos.data(), error);
            m.tabla->Avanza(&m, 1);
            // Cancellation is looked at only after a successful add, so that "STOP" never replaces
            // an error from the plug-in.
            if (ok && m.tabla->Cancelado(&m)) {
                error = "STOP";
                ok = false;
            }
        }
        DString error_cierre;
        // The first error wins. If the close works, or an error is already there, ok is returned
        // as it stands; only a failed close after clean writing reports its own text. This relies
        // on error being empty on entry.
        if (Cierra_Vectorial(h, error_cierre) || !error.Es_Vacia()) return ok;
        error = error_cierre;
        return false;
    } catch (...) {
        error = "Exception in Guarda_Vectorial_Import";
        return false;
    }
}

// --- GPS devices ---

bool TListaMapasPlugIn::GPS_Abre(const TPlugInMapa& p, const char* clave, TGPSPlugIn* gps, DString& error)
{
    // An empty plug-in pointer and a missing entry point are treated alike: false, with error
    // untouched. The other GPS calls that return a result do the same, so a false may come without
    // a text.
    const auto f = p ? p->Funcion<ZPI_GPS_Open>(TEntradaPlugIn::GPS_Open) : nullptr;
    if (!f) return false;
    TStringPlugInPriv texto_error;
    const bool ok = f(clave, gps, &texto_error) != 0;
    if (!ok) error = texto_error.texto;
    return ok;
}

void TListaMapasPlugIn::GPS_Cierra(const TPlugInMapa& p, TGPSPlugIn* gps)
{
    if (const auto f = p ? p->Funcion<ZPI_GPS_Close>(TEntradaPlugIn::GPS_Close) : nullptr) f(gps);
}

bool TListaMapasPlugIn::GPS_Version(const TPlugInMapa& p, TGPSPlugIn* gps, DString& version, DString& error)
{
    const auto f = p ? p->Funcion<ZPI_GPS_GetVersion>(TEntradaPlugIn::GPS_GetVersion) : nullptr;
    if (!f) return false;
    TStringPlugInPriv texto, texto_error;
    const bool ok = f(gps, &texto, &texto_error) != 0;
    if (ok)
        version = texto.texto;
    else
        error = texto_error.texto;
    return ok;
}

// The list is not returned but delivered through lector while the call runs. In the GPS entry
// points the monitor comes before the error text, the reverse of the order in Lee_Vectorial.
bool TListaMapasPlugIn::GPS_Lista_Tracks(const TPlugInMapa& p, TGPSPlugIn* gps, TCallbackTrackPlugIn* lector,
                                         TMonitorProc* monitor, DString& error)
{
    const auto f = p ? p->Funcion<ZPI_GPS_GetTrackList>(TEntradaPlugIn::GPS_GetTrackList) : nullptr;
    if (!f) return false;
    TStringPlugInPriv texto_error;
    TMonitorProcPlugInPriv monitor_p(monitor);
    const bool ok = f(gps, lector, &monitor_p, &texto_error) != 0;
    if (!ok) error = texto_error.texto;
    return ok;
}

bool TListaMapasPlugIn::GPS_Descarga_Track(const TPlugInMapa& p, TGPSPlugIn* gps, int32_t numero,
                                           TCallbackTrackPlugIn* lector, TMonitorProc* monitor,
                                           DString& error)
{
    const auto f = p ? p->Funcion<ZPI_GPS_DownloadTrack>(TEntradaPlugIn::GPS_DownloadTrack) : nullptr;
    if (!f) return false;
    TStringPlugInPriv texto_error;
    TMonitorProcPlugInPriv monitor_p(monitor);
    // numero goes to the plug-in unchecked, so its valid range is whatever that plug-in accepts.
    const bool ok = f(gps, numero, lector, &monitor_p, &texto_error) != 0;
    if (!ok) error = texto_error.texto;
    return ok;
}

bool TListaMapasPlugIn::GPS_Descarga_Waypoints(const TPlugInMapa& p, TGPSPlugIn* gps,
                                               TCallbackWptsPlugIn* lector, TMonitorProc* monitor,
                                               DString& error)
{
    const auto f = p ? p->Funcion<ZPI_GPS_DownloadWpts>(TEntradaPlugIn::GPS_DownloadWpts) : nullptr;
    if (!f) return false;
    TStringPlugInPriv texto_error;
    TMonitorProcPlugInPriv monitor_p(monitor);
    const bool ok = f(gps, lector, &monitor_p, &texto_error) != 0;
    if (!ok) error = texto_error.texto;
    return ok;
}

// --- Joystick ---

bool TListaMapasPlugIn::Estado_Joystick(TJoystickPlugIn& joystick, DString& error)
{
    TPlugInMapa p;
    {
        // The lock covers only the search and the copy of the pointer. The plug-in is called after
        // it is released, so a slow device does not block the list, and p still refers to the
        // chosen plug-in.
        std::lock_guard l(bloqueo_);
        // The search runs only for request 1 and only until a plug-in is remembered; other
        // requests before that end in the error below. The loop does not stop at the first match,
        // so the last capable plug-in in the list is taken.
        if (!joystick_ && joystick.peticion == 1)
            for (const TPlugInMapa& q : lista_)
                if (q->Tiene(TEntradaPlugIn::GetJoystickState)) joystick_ = q;
        p = joystick_;
    }
    if (!p) {
        error = "No Joystick PlugIn found";
        return false;
    }
    TStringPlugInPriv texto_error;
    joystick.size = int32_t(sizeof joystick);
    // The function is called without a null test because joystick_ is set here only to a plug-in
    // for which Tiene found this entry point.
    const bool ok =
        p->Funcion<ZPI_GetJoystickState>(TEntradaPlugIn::GetJoystickState)(&joystick, &texto_error) != 0;
    // Copied on success too, so a message left from an earlier poll is overwritten.
    error = texto_error.texto;
    return ok;
}
