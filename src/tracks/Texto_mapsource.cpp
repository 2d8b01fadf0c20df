#include "tracks/Texto_mapsource.h"

#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "coords/Unidades.h"
#include "data/Avisos_lectura.h"
#include "tracks/Lineas_texto.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr const char* Grid_No_Admitido = "ZarvoGPS will only import UTM or Lat/Lon Garmin TXT files";
constexpr double Sin_Altitud_Txt = -9999;
constexpr int Tipo_Altitud = 2;
constexpr int Metros = 10;

// The pattern with its degree sign as the Windows Western byte or as UTF-8.
bool Tiene_Patron(const DString& campo, const char* antes, const char* despues)
{
    for (const char* grado : {"\xB0", "\xC2\xB0"})
        if (campo.Busca((std::string(antes) + grado + despues).c_str()) >= 0) return true;
    return false;
}

bool Formato_Grid(const DString& campo, Formato_MapSource& formato)
{
    if (Tiene_Patron(campo, "hddd", "mm.mmm'"))
        formato = Formato_MapSource::Grados_Minutos;
    else if (campo.Busca("hddd.ddddd") >= 0)
        formato = Formato_MapSource::Grados;
    else if (Tiene_Patron(campo, "hddd", "mm'ss.s"))
        formato = Formato_MapSource::Grados_Minutos_Segundos;
    else if (campo == "UTM")
        formato = Formato_MapSource::UTM;
    else
        return false;
    return true;
}

double Numero(const char* texto)
{
    const double v = std::strtod(texto, nullptr);
    return std::isfinite(v) ? v : 0;
}

// Degrees, minutes and seconds from part `i` on (the degrees after the hemisphere
// letter), `n` numbers; negative for the hemispheres "S" and "W".
double Coordenada(const Vector<DString>& p, int i, int n)
{
    double v = std::fabs(Numero(p.Elem(i).c_str() + 1));
    for (int k = 1; k < n; k++) v += std::fabs(Numero(p.Elem(i + k).c_str())) / std::pow(60.0, k);
    const char h = p.Elem(i).Caracter(0);
    return (h == 'S' || h == 's' || h == 'W' || h == 'w') ? -v : v;
}

// A number and a unit name: metres; an empty field gives none.
double Lee_Altitud(const DString& campo)
{
    if (campo.Es_Vacia()) return Sin_Altitud_Txt;
    const char* t = campo.c_str();
    const size_t n = std::strspn(t, "0123456789.-");
    const double v = Numero(std::string(t, n).c_str());
    DString unidad(t + n);
    unidad.Borra_Caracteres_De(" \t");
    // Only a unit of altitudes converts; any other name leaves the number as it is.
    const int u = TUnidades::Unidad_De_Nombre(unidad.Vista());
    Vector<TEnumUnidades> altitudes;
    TUnidades::Lista_Unidades(Tipo_Altitud, altitudes);
    for (int i = 0; i < altitudes.Num(); i++)
        if (altitudes.Elem(i) == u) return TUnidades::Convierte(v, Tipo_Altitud, u, Metros);
    return v;
}

} // namespace

bool Lee_Posicion_MapSource(const char* texto, TPuntoCoord& posicion, int datum, DString& error,
                            Formato_MapSource formato)
{
    // Six numbers at most are read: the rest of a long text stays in a seventh part.
    Vector<DString> p;
    DString(texto).Separa(" ", p, 7, false);
    const int n = p.Num();
    if (n < 2) {
        error = "Error 3 reading Garmin TXT file";
        return false;
    }
    auto parte = [&](int i) { return i < n ? p.Elem(i) : DString(); };
    if (formato == Formato_MapSource::UTM) {
        TPuntoUTM utm;
        DString zona(parte(0));
        zona << parte(1);
        if (!utm.Set_Textos_Comprobados(parte(2).Vista(), parte(3).Vista(), zona.c_str(), error)) return false;
        if (!posicion.Set_UTM(utm)) {
            error = "Error 3 reading Garmin TXT file";
            return false;
        }
        if (datum >= 0) posicion.Cambia_Datum(datum, -1);
        return true;
    }
    // Numbers of each coordinate; the error texts of too few parts and of a short
    // first part.
    int numeros = 1;
    const char* pocas = nullptr;
    const char* corta = nullptr;
    if (formato == Formato_MapSource::Grados_Minutos) {
        numeros = 2;
        pocas = "Error 5 reading Garmin TXT file";
        corta = "Error 4 reading Garmin TXT file";
    } else if (formato == Formato_MapSource::Grados_Minutos_Segundos) {
        numeros = 3;
        pocas = "Error 6 reading Garmin TXT file";
        corta = "Error 7 reading Garmin TXT file";
    }
    if (n < 2 * numeros) {
        error = pocas;
        return false;
    }
    if (corta && (p.Elem(0).Longitud() < 2 || p.Elem(numeros).Longitud() < 2)) {
        error = corta;
        return false;
    }
    const double lat = Coordenada(p, 0, numeros), lon = Coordenada(p, numeros, numeros);
    if (!(std::fabs(lat) <= 90 && std::fabs(lon) <= 180)) {
        error = "Error 3 reading Garmin TXT file";
        return false;
    }
    posicion.Set_Grados(TPuntoGrados(lon, lat));
    if (datum >= 0) posicion.Cambia_Datum(datum, -1);
    return true;
}

void Lee_Fecha_Hora_MapSource(const char* texto, TTemps& hora)
{
    Vector<DString> p;
    DString(texto).Separa(" ", p, 3, false);
    if (p.Num() < 2) return;
    TTemps t;
    // A month above 12 is the day of a month-first date, 12/25/2005 too.
    if (t.Lee_Fecha(p.Elem(0).c_str()) && t.Mes > 12 && t.Dia == 12) std::swap(t.Dia, t.Mes);
    t.Lee_Hora(p.Elem(1).c_str());
    // A date or time off the calendar leaves the point without a time.
    if (t.Es_Valido()) hora = t;
}

bool Lee_Texto_MapSource(const TStringNomFitx& ruta, DString& error, TVolGPS& track)
{
    Vector<DString> lineas;
    if (!Lee_Lineas_Texto(ruta, lineas, error)) return false;
    Formato_MapSource formato = Formato_MapSource::UTM;
    int datum = -1;
    DString nombre_tramo;
    bool inicio_tramo = true;
    bool reconocida = false;
    TAvisosLectura avisos;
    for (int i = 0; i < lineas.Num(); i++) {
        const DString& linea = lineas.Elem(i);
        // Four fields are read: the rest of a long line stays in a fifth.
        Vector<DString> campos;
        linea.Separa("\t", campos, 5, true);
        if (campos.Num() < 2) continue;
        const DString& clave = campos.Elem(0);
        reconocida =
            reconocida || clave == "Grid" || clave == "Datum" || clave == "Track" || clave == "Trackpoint";
        if (clave == "Grid") {
            if (!Formato_Grid(campos.Elem(1), formato)) {
                error = Grid_No_Admitido;
                return false;
            }
        } else if (clave == "Datum") {
            DString nombre(campos.Elem(1));
            nombre.Quita_Espacios();
            datum = Lista_Datums().Busca_Datum(nombre.c_str());
        } else if (clave == "Track") {
            nombre_tramo = campos.Elem(1);
            inicio_tramo = true;
        } else if (clave == "Trackpoint") {
            TPuntVol p(&track);
            DString e;
            const bool ok = Lee_Posicion_MapSource(campos.Elem(1).c_str(), p.Posicion, datum, e, formato);
            if (ok) {
                if (campos.Num() > 2) Lee_Fecha_Hora_MapSource(campos.Elem(2).c_str(), p.Hora);
                if (campos.Num() > 3) p.Pon_Altitudes(Lee_Altitud(campos.Elem(3)));
                if (inicio_tramo) {
                    p.Conectado = 0;
                    p.Tramo().Nombre = nombre_tramo;
                }
                TPuntVol& nuevo = track.Puntos.Nuevo();
                nuevo.Copia(p);
                nuevo.Pon_Padre(&track);
            } else {
                avisos.Anyade(i + 1, Motivo_Aviso::Posicion);
            }
            inicio_tramo = false;
        }
    }
    if (!reconocida) {
        error = Error_Fichero_Danyado(ruta.c_str());
        return false;
    }
    return avisos.Termina(track.Num() > 0, error);
}
