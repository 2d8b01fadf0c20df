// Track logs of position reports: raw NMEA logs (read) and GGA logs (written),
// Magellan track logs (both ways), APRS logs of received packets (read); the
// dispatch of these and of the instrument, heart-rate and text formats by
// extension; the merge of two fixes of one time; plug-in track files; GIS exports,
// which are not available yet.

#include "tracks/Vol_gps.h"

#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Temps.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"
#include "data/Avisos_lectura.h"
#include "data/Comanda_nmea.h"
#include "data/Lector_plugins.h"
#include "data/Lineas_fichero.h"
#include "tracks/Comanda_nmea_gps.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Decodifica_aprs.h"
#include "tracks/Interprete_nmea.h"
#include "tracks/Lineas_texto.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr const char* Error_Magellan = "Error reading Magellan log file.";
constexpr const char* Sin_Puntos = "No track points in the file";
constexpr const char* GIS_No_Disponible = "Exporting tracks to GIS formats is not available";
constexpr const char* Sin_PlugIn = "There is No plugIn for this extension";
// Positions of the logs are on WGS 84, as receivers give them.
constexpr int Datum_Logs = 0;
constexpr double Segundos_Dia = 86400;
// Fix quality of the GGA log: fixes of the track's points, and the once-a-second
// positions interpolated between them.
constexpr int Calidad_Punto = 1;
constexpr int Calidad_Interpolada = 4;

bool Extension_En(const TStringNomFitx& nombre, std::initializer_list<const char*> extensiones)
{
    return std::any_of(extensiones.begin(), extensiones.end(), [&](const char* e) { return nombre.Es_Extension(e); });
}

bool Es_GIS(const TStringNomFitx& nombre)
{
    return Extension_En(nombre, {"E00", "SHP", "DGN", "DXF", "DWG"});
}

void Escribe_Sentencia(TFicheroULX& f, const TComandaNMEA_Base& s)
{
    DString texto;
    s.Compone(texto);
    f << texto;
}

void Pon_Fix(TPuntVol& p, bool fix)
{
    p.Flags_Validez = fix ? (p.Flags_Validez | Validez_Posicion) : (p.Flags_Validez & ~Validez_Posicion);
}

// A point of the current-data record: position, GPS altitude, time and satellites.
void Punto_De_Registro(const TDatosGPSActual& r, TPuntVol& p)
{
    p.Posicion = r.Coord;
    if (r.Hay_Altitud_GPS) p.Altitud_GPS = Float_Acotado(r.Altitud_GPS);
    p.Hora = r.Hora;
    p.Satelites = int8_t(std::clamp(r.Num_Satelites, -1, 127));
}

// The altitude a GGA sentence carries: the GPS altitude, the barometric one only
// where the point has no GPS altitude.
void Pon_Altitud_GGA(const TPuntVol& p, TDatosGPSActual& r)
{
    r.Hay_Altitud_GPS = p.Tiene_Altitudes();
    r.Altitud_GPS = p.Altitud_GPS > Altitud_Ausente ? p.Altitud_GPS : p.Retorna_Altitud();
}

// The position and altitude of the track at a time.
void Estado_En(TVolGPS& v, const TTempsUTC& t, TDatosGPSActual& r)
{
    TDatosPosTrack d;
    d.Mascara = TDatosPosTrack::Pide_Posicion | TDatosPosTrack::Pide_Altitud_GPS | TDatosPosTrack::Pide_Altitud_Baro;
    v.Interpola_Punto_Tiempo(t, d);
    TPuntVol p;
    p.Altitud_GPS = Float_Acotado(d.Altitud_GPS);
    p.Altitud_Baro = Float_Acotado(d.Altitud_Baro);
    r.Coord = d.Posicion;
    Pon_Altitud_GGA(p, r);
}

} // namespace

// --- Dispatch ---

bool TVolGPS::Es_Formato_Registro(const TStringNomFitx& nombre, bool guardar)
{
    if (guardar) return Extension_En(nombre, {"NMEA", "LOG"}) || Es_GIS(nombre);
    return Extension_En(nombre, {"NMEA", "LOG", "APRS", "CMP", "HRM", "CSV", "TXT"});
}

bool TVolGPS::Abre_Registro(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    fichero = nombre;
    if (nombre.Es_Extension("NMEA")) return Abre_NMEA(nombre, error);
    if (nombre.Es_Extension("LOG")) return Abre_LOG_Magellan(error);
    if (nombre.Es_Extension("APRS")) return Abre_APRS(nombre, error);
    if (nombre.Es_Extension("CMP")) return Abre_CMP(nombre, error);
    if (nombre.Es_Extension("TXT")) return Abre_TXT(nombre, error);
    if (nombre.Es_Extension("HRM")) return Abre_HRM(nombre, error);
    if (nombre.Es_Extension("CSV")) return Abre_CSV(nombre, error);
    return Abre_PlugIn(nombre, error, monitor);
}

bool TVolGPS::Guarda_Registro(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    if (nombre.Es_Extension("LOG")) {
        fichero = nombre;
        return Guarda_LOG_Magellan(error);
    }
    if (nombre.Es_Extension("NMEA")) return Guarda_NMEA(nombre, error);
    return Exporta_GIS(nombre, error, monitor);
}

namespace {

// The points a plug-in delivers, appended to the track: the header fills an empty
// track's short name, comment and take-off site.
class TDestinoTrackVol : public TLectorFicherosPlugIn::TDestinoTrack {
public:
    explicit TDestinoTrackVol(TVolGPS& v) : v_(v) {}
    void Cabecera(int32_t n, const char* t1, const char* t2, const char* t3) override
    {
        if (v_.Puntos.Num() > 0) return;
        if (n > 0) v_.Puntos.Reserva(n, false);
        v_.Nombre_Corto = t1 ? t1 : "";
        v_.Comentario = t2 ? t2 : "";
        v_.Despegue = t3 ? t3 : "";
    }
    void Punto(const TPuntoTrackPlugInLeido& r) override
    {
        TPuntoGrados g(r.longitud, r.latitud);
        DString error;
        if (!Transforma_Grados_Datum(g, Datum_Logs, -1, error)) return;
        TPuntVol& p = v_.Puntos.Nuevo();
        p.Pon_Padre(&v_);
        p.Posicion.Set_Grados(g);
        p.Altitud_GPS = Float_Acotado(r.altitud_gps);
        p.Altitud_Baro = Float_Acotado(r.altitud_baro);
        p.Hora.Desde_Segundos_1970(double(r.tiempo));
    }

private:
    TVolGPS& v_;
};

} // namespace

bool TVolGPS::Es_Formato_PlugIn(const TStringNomFitx& nombre)
{
    TLectorFicherosPlugIn* l = Lector_PlugIns();
    return l && l->Es_Track(nombre);
}

bool TVolGPS::Abre_PlugIn(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    TLectorFicherosPlugIn* l = Lector_PlugIns();
    if (!l) {
        error = Sin_PlugIn;
        return false;
    }
    TDestinoTrackVol destino(*this);
    DString texto;
    if (!l->Lee_Track(nombre.c_str(), texto, error, destino)) return false;
    // The plug-in may hand back an IGC file's text instead of points.
    if (!texto.Es_Vacia()) return Lee_IGC_Texto(texto, error, monitor);
    if (Puntos.Num() == 0) {
        error = Sin_Puntos;
        return false;
    }
    return true;
}

bool TVolGPS::Exporta_GIS(const TStringNomFitx&, DString& error, TMonitorProc*)
{
    error = GIS_No_Disponible;
    return false;
}

// --- Merge of a repeated fix ---

bool TVolGPS::Funde_Punto_Igual_Hora(const TPuntVol& n)
{
    if (Puntos.Num() == 0 || n.Hora.Es_Nulo()) return false;
    TPuntVol& l = Puntos.Elem(Puntos.Num() - 1);
    if (n.Hora != l.Hora) {
        // A point without altitudes has none to give (its altitude reads as 0).
        if (l.Retorna_Altitud() < 1 && n.Tiene_Altitudes() && n.Retorna_Altitud() >= 0)
            l.Pon_Altitudes(n.Retorna_Altitud());
        return false;
    }
    if (!(l.Velocidad > 0) && n.Velocidad > 0) l.Velocidad = n.Velocidad;
    if (!(l.Rumbo > 0) && n.Rumbo > 0) l.Rumbo = n.Rumbo;
    if (l.Altitud_GPS < 1 && n.Altitud_GPS >= 1) l.Altitud_GPS = n.Altitud_GPS;
    if (l.Altitud_Baro < 1 && n.Altitud_Baro >= 1) l.Altitud_Baro = n.Altitud_Baro;
    if (l.Satelites < 1 && n.Satelites > 0) l.Satelites = n.Satelites;
    return true;
}

// --- Raw NMEA logs ---

bool TVolGPS::Abre_NMEA(const TStringNomFitx& nombre, DString& error)
{
    fichero = nombre;
    Pon_Flag(Flag_Nuevo, true);
    TFicheroULX f;
    if (!Abre_Lectura_Texto(f, nombre, error)) return false;
    TInterpreteNMEA interprete;
    TDatosGPSActual r;
    int contador = 0;
    DString anterior, linea, error_sentencia, e;
    int saltadas = 0;
    int64_t numero = 0;
    TAvisosLectura avisos;
    const bool checksum = Config_Base().Use_Checksum_NMEA;
    for (f.Lee_Linea(linea); !linea.Es_Vacia(); f.Lee_Linea(linea)) {
        numero++;
        // A line that is no sentence (cut, or with a wrong checksum) is skipped.
        TComandaNMEA_GPS s;
        e = "";
        if (!s.Lee(linea.c_str(), e) || (checksum && !s.Checksum_Ok)) {
            if (error_sentencia.Es_Vacia())
                error_sentencia = e.Es_Vacia() ? DString("Wrong NMEA checksum: ") + linea : e;
            saltadas++;
            continue;
        }
        if (s.Nombre == "GNTRK") {
            TPuntVol p(this);
            if (s.Lee_TRK_Magellan(p, e)) Puntos.Nuevo().Copia(p);
            continue;
        }
        if (!interprete.Interpreta(linea.c_str(), r, contador, anterior, Datum_Logs, e)) {
            if (interprete.Rechazada) avisos.Anyade(numero, interprete.Motivo_Rechazo);
            continue;
        }
        contador = 0;
        anterior = "";
        if (!r.Posicion_Valida && !r.Coord.Es_Valido()) continue;
        TPuntVol c(this);
        Punto_De_Registro(r, c);
        Pon_Fix(c, r.Posicion_Valida);
        if (Funde_Punto_Igual_Hora(c)) continue;
        Puntos.Nuevo().Copia(c);
    }
    f.Cierra();
    for (int i = 0; i < Puntos.Num(); i++) Puntos.Elem(i).Pon_Padre(this);
    // A first fix that came before any date.
    if (Puntos.Num() > 2 && Puntos.Elem(0).Hora.Anyo == 0 && Puntos.Elem(1).Hora.Anyo > 1989) Puntos.Borra(0);
    if (Puntos.Num() == 0) {
        if (avisos.Hay()) return avisos.Termina(false, error);
        error = error_sentencia.Es_Vacia() ? DString(Sin_Puntos) : error_sentencia;
        return false;
    }
    error = "";
    if (saltadas > 0)
        error << saltadas << (saltadas == 1 ? " line was" : " lines were")
              << " not a valid NMEA sentence and skipped; the first: " << error_sentencia;
    avisos.Escribe(error);
    return true;
}

bool TVolGPS::Guarda_NMEA(const TStringNomFitx& nombre, DString& error)
{
    return Graba_Fichero_Seguro(nombre, error, [&](TFicheroULX& f) {
        f.Pon_Separador(0);
        const int n = Puntos.Num();
        if (n == 0) return true;
        const TTempsUTC inicio = Puntos.Elem(0).Hora, fin = Puntos.Elem(n - 1).Hora;
        const double duracion = TTemps::Diferencia(fin, inicio).Segundos;
        const double redondeada = duracion + (duracion < 0 ? -0.5 : 0.5);
        TDatosGPSActual r;
        r.Posicion_Valida = true;
        if (std::trunc(redondeada / Segundos_Dia) < 2 && !inicio.Es_Nulo()) {
            // Once a second from the start while before the end.
            for (TTempsUTC t = inicio; t < fin && !f.Hay_Fallo(); t = t + TDifTemps(1)) {
                Estado_En(*this, t, r);
                r.Hora = t;
                TComandaNMEA_GPS s;
                s.Escribe_GGA("GGA", r, Calidad_Interpolada);
                Escribe_Sentencia(f, s);
            }
        } else {
            for (int i = 0; i < n && !f.Hay_Fallo(); i++) {
                const TPuntVol& p = Puntos.Elem(i);
                r.Coord = p.Posicion;
                r.Hora = p.Hora;
                r.Num_Satelites = p.Satelites;
                Pon_Altitud_GGA(p, r);
                TComandaNMEA_GPS s;
                s.Escribe_GGA("GGA", r, Calidad_Punto);
                Escribe_Sentencia(f, s);
            }
        }
        return !f.Hay_Fallo();
    });
}

// --- Magellan track logs ---

bool TVolGPS::Abre_LOG_Magellan(DString& error)
{
    TFicheroULX f;
    if (!Abre_Lectura_Texto(f, fichero, error)) return false;
    DString linea;
    bool ok = true;
    for (f.Lee_Linea(linea); ok && !linea.Es_Vacia(); f.Lee_Linea(linea)) {
        if (linea.Compara_N("$PMGNTRK", 8) != 0) continue;
        TComandaNMEA_GPS s;
        DString e;
        if (!s.Lee(linea.c_str(), e)) {
            error = e;
            ok = false;
            break;
        }
        TPuntVol p(this);
        if (!s.Lee_TRK_Magellan(p, e)) {
            error = Error_Magellan;
            ok = false;
            break;
        }
        TPuntVol& nuevo = Puntos.Nuevo();
        nuevo.Copia(p);
        nuevo.Pon_Padre(this);
    }
    f.Cierra();
    if (!ok) return false;
    Recalcular = 1;
    Recalculate();
    if (Puntos.Num() > 0) return true;
    error = Error_Magellan;
    return false;
}

bool TVolGPS::Guarda_LOG_Magellan(DString& error)
{
    const bool ok = Graba_Fichero_Seguro(fichero, error, [&](TFicheroULX& f) {
        f.Pon_Separador(0);
        for (int i = 0; i < Puntos.Num() && !f.Hay_Fallo(); i++) {
            if (!Puntos.Existe(i)) continue;
            TComandaNMEA_GPS s;
            s.Escribe_TRK_Magellan(Puntos.Elem(i));
            Escribe_Sentencia(f, s);
        }
        f << Fin_Fichero_Magellan;
        return !f.Hay_Fallo();
    });
    if (ok) Marca_Guardado();
    return ok;
}

// --- APRS logs ---

bool TVolGPS::Abre_APRS(const TStringNomFitx& nombre, DString& error)
{
    fichero = nombre;
    Pon_Flag(Flag_Nuevo, true);
    // Packets hold ";" (objects) and may hold any byte: lines as they stand.
    Vector<DString> lineas;
    if (!Lee_Lineas_Texto(nombre, lineas, error)) return false;
    TAvisosLectura avisos;
    const int antes = Puntos.Num();
    for (int i = 0; i < lineas.Num(); i++) {
        TDatosGPSActual r;
        DString e;
        std::optional<Motivo_Aviso> rechazo;
        if (!TDecodificaAPRS::Decodifica_Linea(lineas.Elem(i).c_str(), r, Datum_Logs, e, &rechazo)) {
            // Lines of other packets (messages, status) hold no position; damaged ones
            // are named.
            if (rechazo || !e.Es_Vacia()) avisos.Anyade(i + 1, rechazo.value_or(Motivo_Aviso::Danyado));
            continue;
        }
        if (!r.Coord.Es_Valido()) continue;
        TPuntVol& p = Puntos.Nuevo();
        p.Pon_Padre(this);
        Punto_De_Registro(r, p);
    }
    // A log of no position at all is empty, of another kind or damaged.
    if (Puntos.Num() == antes && !avisos.Hay()) {
        error = Error_Fichero_Danyado(nombre.c_str());
        return false;
    }
    return avisos.Termina(Puntos.Num() > antes, error);
}
