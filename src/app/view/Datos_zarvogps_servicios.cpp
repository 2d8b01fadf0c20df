// Small services of the document: the point-of-interest and speed-camera files
// loaded at start, the waypoint requests of the automation interface, waypoint
// altitudes from the elevation models, sending a file by mail and the addresses of
// the open maps.

#include "app/view/Datos_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Servicio_relieves.h"
#include "base/Email_ulx.h"
#include "base/Ficheros_sistema.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "base/Warnings.h"
#include "data/Avisos_lectura.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Loads waypoint files from two program folders into the point-of-interest set, dressing camera
// files with a symbol, a radius and sounds. It also carries out text requests that add, delete or
// move waypoints of the active set, checking positions before anything is changed. The remaining
// methods fill waypoint altitudes from the elevation models, send a file by mail and pass address
// lookups to the charts. Failures are mostly met by skipping the item or answering false, with a
// message only for mail.
constexpr float Escala_Radar = 5000.0f;
constexpr uint8_t Bits_Ocultos_Radar = Presenta_Nombre | Presenta_Radio;
constexpr double Sin_Altura_Dem = -9999.0;

// Attaches a file to the whole set by its attachment line.
void Anyade_Linea_Adjunto(TBalizas& balizas, const char* linea)
{
    // The container is made on the first attachment and belongs to the set from then on.
    if (!balizas.contenedor) balizas.contenedor = std::make_unique<TContenedor>(&balizas);
    balizas.contenedor->Lee_Linea_a(linea);
}

// Every entry of a folder that is a file, in listing order.
std::vector<TStringNomFitx> Ficheros_Carpeta(const char* carpeta)
{
    TStringNomFitx mascara;
    mascara.Pon_Dir_Nombre(carpeta, "*");
    std::vector<TStringNomFitx> ficheros;
    TIteradorFitx it(mascara.c_str());
    while (it.Siguiente())
        if (!it.Es_Directorio()) ficheros.push_back(it.Ruta());
    return ficheros;
}

// The symbol and the alert sound of a camera file: a bitmap of the same name names
// the symbol; else the last of the speed limits 30 to 130 its name holds, else
// "radar1". Sound files of the same name become attachment lines of the set.
DString Simbolo_Y_Sonidos(const TStringNomFitx& camara, const std::vector<TStringNomFitx>& carpeta,
                          TBalizas& balizas, bool& sonido)
{
    const DString base = camara.Nombre_Sin_Ext();
    DString simbolo("radar1");
    bool bitmap = false;
    sonido = false;
    // The camera file itself is in this listing too, but only bitmaps and sounds of the same base
    // name have an effect.
    for (const TStringNomFitx& f : carpeta) {
        if (!(f.Nombre_Sin_Ext() == base)) continue;
        if (f.Es_Extension("bmp")) {
            simbolo = base;
            bitmap = true;
        } else if (f.Es_Extension("wav") || f.Es_Extension("ogg") || f.Es_Extension("mp3")) {
            DString linea("a ");
            linea << f.Nombre() << ",0";
            Anyade_Linea_Adjunto(balizas, linea.c_str());
            sonido = true;
        }
    }
    if (!bitmap)
        for (int v = 30; v <= 130; v += 10) {
            const std::string limite = std::to_string(v);
            if (std::string(base.c_str()).find(limite) != std::string::npos) simbolo = limite.c_str();
        }
    return simbolo;
}

void Prepara_Radares(TBalizas& balizas, const DString& simbolo)
{
    for (int i = balizas.Primera_Baliza(); i < balizas.Num_Balizas(); i++) {
        if (!balizas.Existe_Baliza(i)) continue;
        TBaliza& b = balizas.Retorna_Baliza(i);
        // The configured radius replaces whatever the file gave for each waypoint.
        b.radio = float(ConfigGPS->DefaultRADAR_radius.Valor());
        b.nivel_zoom = Escala_Radar;
        // Clears only these two bits; the other presentation bits of the waypoint stay. The cast
        // is needed because ~ works on int.
        b.presentacion &= uint8_t(~Bits_Ocultos_Radar);
        b.simbolo = simbolo;
    }
}

// The fields of a request, split at ",".
std::vector<std::string> Campos(const char* texto)
{
    // There is always at least one field: empty or null text gives one empty field, and "a,,b"
    // gives three. There is no quoting, so a comma inside a name would shift the fields after it.
    std::vector<std::string> campos;
    std::string resto = texto ? texto : "";
    for (size_t inicio = 0;;) {
        const size_t coma = resto.find(',', inicio);
        campos.push_back(resto.substr(inicio, coma == std::string::npos ? std::string::npos : coma - inicio));
        if (coma == std::string::npos) break;
        inicio = coma + 1;
    }
    return campos;
}

// A waypoint position of a request with its altitude; false as Lee_Posicion_Peticion.
bool Posicion_WGS84(const std::string& lon, const std::string& lat, const std::string& alt, TPuntoCoord& c)
{
    const double altitud = std::atof(alt.c_str());
    // atof reads text without a number as 0, so such an altitude passes as 0; "nan" and "inf" are
    // what the finite test turns away.
    if (!std::isfinite(altitud) || !Lee_Posicion_Peticion(lon.c_str(), lat.c_str(), c)) {
        CallbackWarnings().Aviso(0, "Automation request refused: wrong position or altitude", Aviso_Registro);
        return false;
    }
    // The altitude must come last, since Lee_Posicion_Peticion replaces the whole coordinate.
    c.Pon_Altitud(altitud);
    return true;
}

} // namespace

bool Lee_Posicion_Peticion(const char* lon, const char* lat, TPuntoCoord& c)
{
    // Null is read like empty text, which atof turns into 0. The coordinate is written only after
    // the range check, so a refusal leaves the caller's value alone.
    const double x = std::atof(lon ? lon : ""), y = std::atof(lat ? lat : "");
    if (!Grados_En_Globo(x, y)) return false;
    c = TPuntoCoord(float(x), float(y));
    c.Cambia_Datum(0, -1);
    return true;
}

void TDatos_ZarvoGPS::Carga_Radares()
{
    for (const char* carpeta : {"POI", "SpeedCameras"}) {
        TStringNomFitx dir(carpeta);
        dir.Pon_Dir_Programa();
        // The first letter picks the camera treatment: true for "SpeedCameras", false for "POI".
        Carga_Carpeta_POI(dir.c_str(), carpeta[0] == 'S');
    }
}

void TDatos_ZarvoGPS::Carga_Carpeta_POI(const char* carpeta, bool camaras)
{
    // The folder is listed once, as the same list also serves to find the symbol and sounds of
    // each camera file.
    const std::vector<TStringNomFitx> ficheros = Ficheros_Carpeta(carpeta);
    for (const TStringNomFitx& f : ficheros) {
        // This method owns the set until Anyade_Elemento accepts it; both failure paths therefore
        // delete it. A file that does not open is skipped and the rest still load.
        auto* balizas = new TBalizas(&Balizas_POI);
        DString error;
        if (!Abre_Elemento(*balizas, f.c_str(), error)) {
            delete balizas;
            continue;
        }
        if (camaras) {
            bool sonido = false;
            const DString simbolo = Simbolo_Y_Sonidos(f, ficheros, *balizas, sonido);
            Prepara_Radares(*balizas, simbolo);
            // The standard sound is attached only when the camera has none of its own, while the
            // picture below goes to every camera set.
            if (!sonido) Anyade_Linea_Adjunto(*balizas, "a red_alert.wav,0");
            Anyade_Linea_Adjunto(*balizas, "a radar3.png,0");
        }
        balizas->Marca_Modificado();
        if (!Balizas_POI.Anyade_Elemento(balizas, 0, error)) delete balizas;
    }
}

// Code 12 adds a waypoint from name, description, longitude, latitude, altitude and an optional
// symbol, as in "A,Home,2.5,41.5,120". Code 13 deletes by name, and code 16 moves one given name,
// longitude, latitude and altitude. Unknown codes and refused requests return before the view is
// refreshed.
void TDatos_ZarvoGPS::Peticion_Balizas(int codigo, const char* texto)
{
    const std::vector<std::string> c = Campos(texto);
    TBalizas& balizas = *Balizas_Activas();
    if (codigo == 12) {
        if (c.size() <= 4) return;
        TPuntoCoord posicion;
        if (!Posicion_WGS84(c[2], c[3], c[4], posicion)) return;
        // Created only once the position is accepted, so no early return can leak it.
        auto* b = new TBaliza(&balizas);
        b->nombre = c[0].c_str();
        b->descripcion = c[1].c_str();
        b->coord = posicion;
        if (c.size() > 5) b->simbolo = c[5].c_str();
        balizas.Anyadir_Baliza(b, -1, true);
    } else if (codigo == 13) {
        // Takes the whole text rather than the first field, so a name with commas can still be
        // found.
        const int i = balizas.Busca_Baliza_Nombre(texto ? texto : "");
        if (i < 0) return;
        balizas.Borra(i);
        balizas.Marca_Modificado();
    } else if (codigo == 16) {
        // Exactly four fields here, whereas code 12 tolerates extra ones.
        if (c.size() != 4) return;
        const int i = balizas.Busca_Baliza_Nombre(c[0].c_str());
        TPuntoCoord posicion;
        if (i < 0 || !Posicion_WGS84(c[1], c[2], c[3], posicion)) return;
        balizas.Retorna_Baliza(i).Mueve_a(posicion, 0);
        balizas.Marca_Modificado();
    } else {
        return;
    }
    Actualiza_Vista(0, nullptr);
}

bool TDatos_ZarvoGPS::Altitudes_Balizas_Dem(TBalizas* balizas)
{
    int contadas = 0;
    for (int i = balizas->Primera_Baliza(); i < balizas->Num_Balizas(); i++) {
        if (!balizas->Existe_Baliza(i)) continue;
        TBaliza& b = balizas->Retorna_Baliza(i);
        const double h = Relieves ? Relieves->Altura(b.coord, Sin_Altura_Dem) : Sin_Altura_Dem;
        // Anything at or below -9998 counts as no height; the margin of 1 absorbs rounding of the
        // -9999 marker. Such waypoints keep the altitude they had, as do all of them when there is
        // no elevation service.
        if (h <= Sin_Altura_Dem + 1) continue;
        b.altitud = h;
        contadas++;
    }
    // The set is marked modified once, and only if a height was found; the result is true either
    // way.
    if (contadas > 0) balizas->Marca_Modificado();
    return true;
}

bool TDatos_ZarvoGPS::Envia_Email(const char* fichero)
{
    DString error;
    // The :: is required: without it the name would mean this method and not the mail function.
    if (::Envia_Email(nullptr, nullptr, nullptr, "ZarvoGPS Files", "", fichero, error)) return true;
    Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, 0);
    return false;
}

bool TDatos_ZarvoGPS::Coords_a_Geocode(const TPuntoCoord& c, double tolerancia, TProyeccion* proyeccion,
                                       TGeoCode& direccion)
{
    // An exception from a chart is logged and becomes false, the same answer as when no chart
    // covers the coordinate.
    try {
        TInterfazMapa* chart = Cjto_Charts ? Cjto_Charts->Chart_En_Coord(c, proyeccion) : nullptr;
        return chart && chart->Coords_a_Geocode(c, tolerancia, proyeccion, direccion);
    } catch (...) {
        CallbackWarnings().Aviso(12001, "TDatos_ZarvoGPS::Coords_a_Geocode", Aviso_Registro);
        return false;
    }
}

bool TDatos_ZarvoGPS::Geocode_a_Coords(const TGeoCode& consulta, VectorP<TGeoCode>& resultados, int maximo,
                                       DString& mensaje)
{
    // Without a chart service the answer is false, and results and message stay untouched.
    return Cjto_Charts && Cjto_Charts->Geocode_a_Coords(consulta, resultados, maximo, mensaje);
}
