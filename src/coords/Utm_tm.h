#pragma once
// The ellipsoidal transverse Mercator series (Snyder, USGS Professional Paper 1395)
// on the ellipsoid of a datum of the datum list, and the UTM conversions built on
// them with the zone rules and datum changes. Angles in and out are degrees; a
// datum index of -1 is the working datum.

class DString;
class TPuntoGrados;
class TPuntoUTM;
class vector2D;

// The five parameters of one transverse Mercator.
struct TParamsTM {
    double meridiano_central = 3.0;
    double latitud_origen = 0.0;
    double falso_norte = 0.0;
    double falso_este = 500000.0;
    double factor_escala = 0.9996;
};

// Largest distance from the equator (metres) that a UTM northing may have.
constexpr double Limite_Norte_UTM = 9886785.0;

double Arco_Meridiano(double fi, int datum);
bool Radio_Vertical(double fi, int datum, double& n);
double Mu_de_Arco(double m, int datum);
double Latitud_Pie(double mu, int datum);

bool TM_Directa(const TPuntoGrados& posicion, vector2D& xy, int datum, const TParamsTM& params);
bool TM_Inversa(const vector2D& xy, TPuntoGrados& posicion, int datum, const TParamsTM& params);

// The parameters of the zone code (zone number as a number, band letter).
void Params_UTM(TParamsTM& params, const char* zona_codigo);
// The automatic zone number of a longitude (1..60 for longitudes in -180..180).
int Zona_de_Longitud(double longitud);

// On failure the output point is the default one.
bool Grados_a_TM(const TPuntoGrados& posicion, TPuntoUTM& utm, int datum_posicion, int datum_utm,
                 DString& error, const char* zona_codigo = nullptr);
// On failure the output position is 0, 0 (altitude kept from the UTM point).
bool TM_a_Grados(const TPuntoUTM& utm, TPuntoGrados& posicion, int datum_utm, int datum_posicion,
                 DString& error);
bool UTM_Cambia_Datum(TPuntoUTM& utm, int datum_origen, int datum_destino, DString& error);
bool UTM_Cambia_Zona(TPuntoUTM& utm, const char* zona_codigo, DString& error);
