/*
 * Keeps a UTM position as plain numbers plus a zone number and band letter. The texts, the checked
 * entry and the record work on those fields directly, while differences and zone changes go
 * through UTM_Cambia_Zona and far distances through TM_a_Grados. The band letter also carries the
 * hemisphere: A to M means a southern northing, counted with a false 10,000,000 m. Code that
 * changes the northing convention therefore has to change the band with it, as A_Hemisferio_Norte
 * does.
 */
#include "coords/Punto_utm.h"

#include "base/Config_base.h"
#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "coords/Punto_grados.h"
#include "coords/Utm_tm.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Upper band edges on the central meridian (northing, northern hemisphere).
struct TBordeNorte {
    // In the northern table the letter applies to northings above this value; in the southern
    // table it applies to equator distances below it.
    double norte;
    char banda;
};
// Scanned from the top with a strict comparison, so the values must stay in descending order. A
// northing of 4,500,000 fails 5316405, passes 4427834 and gets T.
constexpr TBordeNorte Bordes_Norte[] = {{9328381, 'Z'}, {7989151, 'X'}, {7097190, 'W'}, {6206218, 'V'},
                                        {5316405, 'U'}, {4427834, 'T'}, {3540490, 'S'}, {2654263, 'R'},
                                        {1768957, 'Q'}, {884308, 'P'},  {0, 'N'}};
// Distances from the equator of the southern band edges.
constexpr TBordeNorte Bordes_Sur[] = {{884308, 'M'},  {1768957, 'L'}, {2654263, 'K'}, {3540490, 'J'},
                                      {4427834, 'H'}, {5316405, 'G'}, {6206218, 'F'}, {7097190, 'E'},
                                      {7989151, 'D'}, {8881849, 'C'}};

// With precision 2 the value keeps two decimals; otherwise adding 0.5 before the cut to int rounds
// it, so 431999.6 shows as 432000.
void Texto_Coordenada(double v, DString& texto)
{
    texto.Vacia();
    if (Config_Base().Precision_Display.Valor() == 2) {
        texto.Pon_Decimales(2);
        texto << v;
    } else {
        texto << int(v + 0.5);
    }
}

// The view need not end in a null character, hence the copy into a string before c_str().
double Lee_Numero(std::string_view t)
{
    return DString::Texto_a_Double(std::string(t).c_str(), false);
}

// A NaN difference fails both tests and gives 0, the same as equal values.
int Signo(double d)
{
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

} // namespace

void TPuntoUTM::Pon_XY(const vector2D& v)
{
    x = v.x;
    y = v.y;
    altitud = 0;
}

void TPuntoUTM::Texto_X(DString& texto) const
{
    Texto_Coordenada(x, texto);
}

void TPuntoUTM::Texto_Y(DString& texto) const
{
    Texto_Coordenada(y, texto);
}

// Stores the values without range checks. The hemisphere letter replaces the band with T or G, so
// a more exact band held before is lost.
bool TPuntoUTM::Set_Textos(std::string_view x_texto, std::string_view y_texto, int zona_numero,
                           char hemisferio)
{
    x = Lee_Numero(x_texto);
    y = Lee_Numero(y_texto);
    zona = int8_t(zona_numero);
    Pon_Hemisferio(hemisferio);
    return true;
}

// The fields are written before they are checked, so after a false return the point already holds
// the rejected values.
bool TPuntoUTM::Set_Textos_Comprobados(std::string_view x_texto, std::string_view y_texto,
                                       const char* zona_texto, DString& error)
{
    x = Lee_Numero(x_texto);
    y = Lee_Numero(y_texto);
    Lee_Zona_UTM(zona_texto, *this);
    if (!Banda_Valida()) {
        error = "Error in the UTM zome. It must be a value between 1 and 60";
        return false;
    }
    if (std::fabs(y) > Limite_Norte_UTM) {
        error = "Error in the Y Coordinate(";
        error << y;
        error += ")";
        return false;
    }
    // Written as a negated range so that a NaN easting is rejected too.
    if (!(x >= 100000 && x <= 900000)) {
        error = "Error in the X Coordinate: In UTM, the x value must be between 100 000 and 900 000";
        return false;
    }
    return true;
}

// Bands are 8 degrees high and an exact upper edge stays in the lower band: 41.4 / 8 rounds up to
// 6, index 5, T; latitude 8 gives N. The max keeps latitude 0 from indexing -1. In the south,
// -33.9 + 80 = 46.1 gives index 5, H.
void TPuntoUTM::Banda_de_Latitud(double latitud)
{
    // The equator belongs to the northern bands, so that UTM points on it have
    // northing 0 rather than the southern false northing.
    if (latitud > 84)
        banda = 'Z';
    else if (latitud > 72)
        banda = 'X';
    else if (latitud >= 0)
        banda = "NPQRSTUVW"[std::max(0, int(std::ceil(latitud / 8.0)) - 1)];
    else if (latitud <= -80)
        banda = 'A';
    else
        banda = "CDEFGHJKLM"[int(std::ceil((latitud + 80.0) / 8.0)) - 1];
}

// Finds the band from the northing alone, using edges measured on the central meridian, so near a
// band edge it can differ from Banda_de_Latitud. A value that matches no entry leaves the band as
// it was.
void TPuntoUTM::Banda_de_Norte(double norte, bool norte_flag)
{
    if (norte_flag) {
        for (const TBordeNorte& b : Bordes_Norte)
            if (norte > b.norte) {
                banda = b.banda;
                return;
            }
        return;
    }
    // A negative northing is already counted from the equator, the form A_Hemisferio_Norte
    // produces, and takes the same T.
    if (norte < 0) {
        banda = 'T';
        return;
    }
    // Turns the southern northing into a distance from the equator: 6,250,000 gives 3,750,000,
    // first below 4427834, so H.
    double d = 10000000.0 - norte;
    if (d < 0) return;
    for (const TBordeNorte& b : Bordes_Sur)
        if (d < b.norte) {
            banda = b.banda;
            return;
        }
    if (d > 8881849) banda = 'A';
}

void TPuntoUTM::Texto_Zona(DString& texto) const
{
    texto.Vacia();
    // Zone 0 with band 0 stands for no zone and gives an empty text; zone 5 with band T gives 05T.
    if (zona == 0 && banda == 0) return;
    texto.Formatea("%02d", int(zona));
    if (banda) texto << banda;
}

// The zone outranks the easting: x 800,000 in zone 30 sorts before x 200,000 in zone 31. Zones 60
// and 1 are not treated as neighbours.
int TPuntoUTM::Compara_X(const TPuntoUTM& otro) const
{
    if (zona != otro.zona) return zona < otro.zona ? -1 : 1;
    return Signo(x - otro.x);
}

int TPuntoUTM::Compara_Y(const TPuntoUTM& otro) const
{
    return Signo(y - otro.y);
}

// Only x, zone and band can come from b; northing and altitude remain those of a. Since r is
// assigned before b is read, r must not be the same object as b.
void TPuntoUTM::Minimo_X(const TPuntoUTM& a, const TPuntoUTM& b, TPuntoUTM& r)
{
    r = a;
    if (b.Compara_X(a) < 0) {
        r.x = b.x;
        r.zona = b.zona;
        r.banda = b.banda;
    }
}

// Same rules as Minimo_X; on a tie a is kept.
void TPuntoUTM::Maximo_X(const TPuntoUTM& a, const TPuntoUTM& b, TPuntoUTM& r)
{
    r = a;
    if (b.Compara_X(a) > 0) {
        r.x = b.x;
        r.zona = b.zona;
        r.banda = b.banda;
    }
}

bool TPuntoUTM::Diferencia(const TPuntoUTM& otro, vector2D& d) const
{
    // The zone change rewrites its point, so it works on a copy and the argument stays untouched.
    TPuntoUTM b = otro;
    if (!Misma_Zona(b)) {
        char codigo[2];
        Codigo_Zona(codigo);
        DString error;
        if (!UTM_Cambia_Zona(b, codigo, error)) {
            d = vector2D(0, 0);
            return false;
        }
    }
    d = vector2D(b.x - x, b.y - y);
    return true;
}

// Up to two zones apart, the distance is measured on the grid of this zone. Farther apart, as with
// 31 and 34 or 60 and 1, both points are converted to degrees and measured there.
double TPuntoUTM::Distancia(const TPuntoUTM& otro) const
{
    int n = std::abs(zona - otro.zona);
    if (n <= 2) {
        vector2D d;
        if (!Diferencia(otro, d)) return -1;
        return std::hypot(d.x, d.y);
    }
    TPuntoGrados a, b;
    DString error;
    if (!TM_a_Grados(*this, a, -1, -1, error) || !TM_a_Grados(otro, b, -1, -1, error)) return -1;
    return a.Distancia(b, 2);
}

void TPuntoUTM::Suma(const vector3D& v)
{
    x += v.x;
    y += v.y;
    altitud = float(altitud + v.z);
}

bool TPuntoUTM::Cambia_Zona(const char* zona_codigo)
{
    // Only the zone number is compared; with an equal number the band in the code is ignored.
    if (zona == int8_t(zona_codigo[0])) return true;
    DString error;
    return UTM_Cambia_Zona(*this, zona_codigo, error);
}

// Makes northings continuous across the equator: 9,000,000 in the south becomes -1,000,000.
// Setting T also makes a second call do nothing.
void TPuntoUTM::A_Hemisferio_Norte()
{
    if (!Banda_Sur()) return;
    y -= 10000000.0;
    banda = 'T';
}

void TPuntoUTM::Graba(TFicheroULX& f) const
{
    // The field order and types are the record layout, and Lee must read them in the same
    // sequence.
    f << x << y << altitud << zona << banda;
}

bool TPuntoUTM::Lee(TFicheroULX& f)
{
    f >> x >> y >> altitud >> zona >> banda;
    return !f.Hay_Fallo();
}

// The first two characters are the number, so a single-digit zone needs a leading zero for its
// letter to be read, as in 05S. Without a letter, 31 gets band T.
void Lee_Zona_UTM(const char* texto, TPuntoUTM& punto)
{
    if (!texto) return;
    std::string t(texto);
    if (t.size() < 2) return;
    punto.zona = int8_t(std::atoi(t.substr(0, 2).c_str()));
    punto.banda = t.size() == 2 ? 'T' : char(std::toupper((unsigned char)t[2]));
}
