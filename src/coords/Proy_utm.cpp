/*
 * Projects positions into one UTM zone, held as a number, a band letter and a north flag. Degrees
 * are converted through Grados_a_TM and TM_a_Grados with the zone code, while a point already in
 * UTM can skip the degrees. Zone 0 means that none is chosen, and the degree conversions refuse
 * it. Code that changes norte must run Calcula afterwards, since the conversions read banda and
 * not the flag. The automatic variant shares all of this and differs in how it is read, listed and
 * offered.
 */
#include "coords/Proy_utm.h"

#include "base/Idioma_zarvogps.h"
#include "base/Matrix3.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"
#include "coords/Punto_utm.h"
#include "coords/Utm_tm.h"

#include <cctype>
#include <cstdlib>

namespace {

DString Sin_Ampersand(const char* t)
{
    DString d(t);
    d.Borra_Caracteres('&');
    return d;
}

} // namespace

TProyeccionUTM::TProyeccionUTM(int zona, bool norte)
    : TProyeccionVirtual(0), zona(uint8_t(zona)), banda(norte ? 'T' : 'D'), norte(norte)
{
}

void TProyeccionUTM::Escribe_Params(DString& texto) const
{
    texto << int(zona);
    texto += norte ? ",N," : ",S,";
}

bool TProyeccionUTM::Lee_Params(const Vector<DString>& tokens)
{
    if (tokens.Num() < 2) return false;
    long z = tokens.Elem(1).A_Entero();
    // Zero or less does not clear a zone already set: with zona 31, a 0 succeeds and leaves zone
    // and hemisphere as they were. With no zone yet, 0 passes the next test and the zone stays
    // unchosen.
    if (z <= 0 && zona >= 1) return true;
    if (z < 0 || z > 60) return false;
    zona = uint8_t(z);
    if (tokens.Num() > 2) {
        char c = tokens.Elem(2).Caracter(0);
        norte = !(c == 'S' || c == 's');
    }
    Calcula();
    return true;
}

bool TProyeccionUTM::Lee_Nombre_Zona(const char* texto)
{
    DString t(texto);
    t.Mayusculas(true);
    t.Reemplaza("ZONE", "", false);
    t.Borra_Caracteres_De(" _\t");
    int numero = 0;
    char letra = 0;
    for (const char* p = t.c_str(); *p; p++) {
        if (std::isdigit((unsigned char)*p)) {
            numero = numero * 10 + (*p - '0');
            // More digits than a zone has: not a zone name.
            if (numero > 60) return false;
        } else
            letra = *p;
    }
    if (numero == 0) return false;
    zona = uint8_t(numero);
    // N and S are hemispheres; any other letter is a latitude band, southern from A
    // to M; without a letter the zone is southern.
    norte = letra == 'N' || (letra != 'S' && letra > 'M' && letra <= 'Z');
    banda = norte ? 'T' : 'G';
    Calcula();
    return true;
}

bool TProyeccionUTM::Grados_a_Proyeccion(const TPuntoGrados& g, vector3D& p, int datum)
{
    if (zona == 0) return false;
    char codigo[2];
    Codigo_Zona(codigo);
    TPuntoUTM u;
    DString error;
    if (!Grados_a_TM(g, u, datum, datum, error, codigo)) return false;
    p.x = u.x;
    p.y = u.y;
    return true;
}

bool TProyeccionUTM::Proyeccion_a_Grados(const vector3D& p, TPuntoGrados& g, int datum)
{
    if (zona == 0) return false;
    TPuntoUTM u(p.x, p.y, zona, banda);
    u.altitud = float(p.z);
    DString error;
    return TM_a_Grados(u, g, datum, datum, error);
}

TProyeccionVirtual* TProyeccionUTM::Clona() const
{
    return Copia_Base(new TProyeccionUTM(zona, norte));
}

DString TProyeccionUTM::Nombre() const
{
    return DString(IdiomaMapas.Texto(19));
}

DString TProyeccionUTM::Nombre_Display() const
{
    DString n = Nombre();
    n << ' ' << Sin_Ampersand(IdiomaGPS.Texto(12)) << ' ' << int(zona);
    if (!norte) n += " South";
    return n;
}

void TProyeccionUTM::Lista_Params(TParamsProy& params, bool)
{
    params.Anyade_Entero(&zona, Sin_Ampersand(IdiomaGPS.Texto(12)), 1, 60);
    params.Anyade_SiNo(&norte, IdiomaGPS.Texto(230));
}

bool TProyeccionUTM::Grados_a_Proyeccion_Zona(const TPuntoProy& punto, vector3D& p, int datum)
{
    if (punto.sistema != Sistema_UTM || datum != -1)
        return TProyeccionVirtual::Grados_a_Proyeccion_Zona(punto, p, datum);
    TPuntoUTM u;
    punto.A_UTM(u, -1);
    if (zona == 0) return false;
    p.x = u.x;
    p.y = u.y;
    // A point of the same zone keeps its own coordinates, with no rounding from a trip through
    // degrees; a point of another zone has to be moved into this one.
    if (u.zona != int8_t(zona)) {
        char codigo[2];
        Codigo_Zona(codigo);
        DString error;
        if (!UTM_Cambia_Zona(u, codigo, error)) return false;
        p.x = u.x;
        p.y = u.y;
    }
    return true;
}

bool TProyeccionUTM::Proyeccion_Zona_a_Grados(const vector3D& p, TPuntoProy& punto, int)
{
    TPuntoUTM u(p.x, p.y, zona, banda);
    u.altitud = float(p.z);
    // The band is worked out from the northing and the hemisphere, because after Calcula the
    // letter in banda tells the hemisphere alone.
    u.Banda_de_Norte(p.y, norte);
    punto.Set_UTM(u);
    return true;
}

bool TProyeccionUTM::Banda_Sur() const
{
    return TPuntoUTM::Es_Banda_Sur(banda);
}

bool TProyeccionUTM::Calcula()
{
    // One letter stands for a whole hemisphere, so a finer band given earlier by Set_Zona is
    // replaced.
    banda = norte ? 'T' : 'G';
    return true;
}

void TProyeccionUTM::Set_Zona(const char* codigo)
{
    // The first byte is the zone number itself, not a digit character: zone 31 is the value 31.
    // Here norte follows from the band, the reverse of Calcula.
    zona = uint8_t(codigo[0]);
    banda = codigo[1];
    norte = !Banda_Sur();
}

void TProyeccionUTM::Get_Zona(char* codigo) const
{
    codigo[0] = char(zona);
    codigo[1] = banda ? banda : (norte ? 'T' : 'D');
}

bool TProyeccionUTM::A_Punto_Zona(const vector3D& p, TPuntoProyZona& z)
{
    z.x = p.x;
    z.y = p.y;
    TPuntoUTM u(0, 0, zona, banda);
    u.Texto_Zona(z.zona);
    z.norte = norte;
    return true;
}

bool TProyeccionUTM::De_Punto_Zona(const TPuntoProyZona& z, vector3D& p)
{
    // In the same zone and hemisphere the coordinates pass unchanged. atoi stops at the first
    // letter, so "31T" compares as 31.
    if (bool(z.norte) == norte && std::atoi(z.zona.c_str()) == zona) {
        p = vector3D(z.x, z.y, z.z);
        return true;
    }
    TPuntoUTM u(z.x, z.y, 0, 0);
    Lee_Zona_UTM(z.zona.c_str(), u);
    // The hemisphere comes from z.norte whatever letter the text held, and must be in place before
    // the change of zone.
    u.banda = z.norte ? 'T' : 'G';
    char codigo[2];
    Codigo_Zona(codigo);
    bool ok = u.Cambia_Zona(codigo);
    p = vector3D(u.x, u.y, z.z);
    return ok;
}

void TProyeccionUTM::Limita_Rectangulo(TRectCoord& r) const
{
    // Central meridian of the zone: 31 gives 6 * 31 - 183 = 3, so the longitudes are limited to
    // -87.5 and 93.5.
    double c = 6.0 * zona - 183.0;
    r.Limita_Longitudes(c - 90.5, c + 90.5);
}

void TProyeccionUTM::Zona_de_Punto(const TPuntoCoord& c)
{
    TPuntoUTM u;
    // A point without a UTM form leaves the current zone untouched.
    if (!c.Get_UTM(u, -1)) return;
    zona = uint8_t(u.zona);
    banda = u.banda;
    norte = !u.Banda_Sur();
}

// ---- TProyeccionDefault ----

TProyeccionDefault::TProyeccionDefault(int zona) : TProyeccionUTM(zona, true)
{
    // Replaces the 0 given by the base constructor; Nueva_Proyeccion creates this class for 19.
    tipo = 19;
}

TProyeccionVirtual* TProyeccionDefault::Clona() const
{
    TProyeccionDefault* p = new TProyeccionDefault(zona);
    Copia_Base(p);
    return p;
}

DString TProyeccionDefault::Nombre() const
{
    return DString(IdiomaMapas.Texto(74));
}

void TProyeccionDefault::Lista_Params(TParamsProy& params, bool editor)
{
    // The editor gets no zone to change, but other callers still do: TProyeccion::Igual passes
    // false, so two automatic projections in different zones compare as different.
    if (!editor) TProyeccionUTM::Lista_Params(params, editor);
}
