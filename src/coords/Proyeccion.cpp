/*
 * Holds one projection object and carries positions to and from its plane. On the way out, Prepara
 * makes degrees and a scaled altitude, the projection gives metres, and Saliente turns these into
 * the plane's units and takes off the shift; on the way in, Entrante undoes that before the
 * projection runs backwards. The holder owns the object: it is deleted on replacement, and others
 * are taken in as clones. Most queries accept an empty holder and answer with a neutral value,
 * while conversions return false.
 */
#include "coords/Proyeccion.h"

#include "base/Fichero_ulx.h"
#include "base/Rect_double.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proy_ecef.h"
#include "coords/Proy_lambert.h"
#include "coords/Proy_latlon.h"
#include "coords/Proy_polyconic.h"
#include "coords/Proy_suiza.h"
#include "coords/Proy_tm.h"
#include "coords/Proy_utm.h"
#include "coords/Proyecciones.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"
#include "coords/Unidades.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

TProyeccion ProyeccionExport;
int DatumExport = -1;

namespace {

constexpr int Unidad_Metros = 10;
constexpr int Tipo_Distancia = 1;

TProyeccionVirtual* Nueva_Proyeccion(int tipo)
{
    switch (tipo) {
    case 0:
        return new TProyeccionUTM(0, true);
    case 1:
        return new TProyeccionLatLon;
    case 2:
        return new TProyeccionMercator;
    case 3:
        return new TProyeccionTransversalMercator;
    case 4:
        return new TProyeccionLambert_2SP;
    case 5:
        return new TProyeccionLambert_1SP;
    case 6:
        return new TProyeccion_TM_BNG;
    case 7:
        return new TProyeccion_TM_Irish;
    case 8:
        return new TProyeccionLambert_I;
    case 9:
        return new TProyeccionLambert_II;
    case 10:
        return new TProyeccionLambert_III;
    case 11:
        return new TProyeccionLambert_IV;
    case 12:
        return new TProyeccionLambert_II_etendu;
    case 14:
        return new TProyeccionSuiza;
    case 15:
        return new TProyeccionSuecia;
    case 17:
        return new TProyeccionLatLonGrados;
    case 18:
        return new TProyeccionPolyconic;
    case 19:
        return new TProyeccionDefault;
    case 23:
    case 24:
        return new TProyeccionECEF(tipo);
    default: {
        // Ids without a case above, such as 13 or 16, are looked up in the registry. The registry
        // keeps its object and the holder gets a clone, which it may delete; an unknown id gives
        // null.
        TProyeccionVirtual* p = ListaProyecciones.Busca_Tipo(tipo);
        return p ? p->Clona() : nullptr;
    }
    }
}

bool Cerca(double a, double b)
{
    // The tolerance is absolute and serves degrees, metres and scale factors alike: 0.99960001
    // passes for 0.9996, as they differ by 1e-8.
    return std::fabs(a - b) <= 1e-7;
}

} // namespace

TProyeccion::~TProyeccion()
{
    delete proyeccion;
}

void TProyeccion::Vacia()
{
    delete proyeccion;
    proyeccion = nullptr;
}

int TProyeccion::Retorna_Tipo() const
{
    return proyeccion ? proyeccion->tipo : -1;
}

DString TProyeccion::Nombre() const
{
    return proyeccion ? proyeccion->Nombre_Display() : DString();
}

int TProyeccion::Datum_Preferido() const
{
    return proyeccion ? proyeccion->datum_preferido : -1;
}

bool TProyeccion::Es_Metrica() const
{
    // Not metric only for type 1 with metrica off; an empty holder counts as metric.
    return !proyeccion || proyeccion->tipo != 1 || proyeccion->metrica;
}

bool TProyeccion::Set_Tipo(int tipo)
{
    // Asking for the current type keeps the object with its parameters as they are. For any other
    // type the old object is gone before the new one is made, so a failure leaves the holder
    // empty.
    if (proyeccion && proyeccion->tipo == tipo) return true;
    Vacia();
    proyeccion = Nueva_Proyeccion(tipo);
    return proyeccion != nullptr;
}

void TProyeccion::Set_Proyeccion(const TProyeccionVirtual* p)
{
    // The old object is deleted before p is cloned, so p must not be the one this holder owns.
    Vacia();
    if (p) proyeccion = p->Clona();
}

void TProyeccion::Set_Zona_UTM(const char* zona)
{
    if (auto* utm = dynamic_cast<TProyeccionUTM*>(proyeccion)) {
        utm->zona = uint8_t(zona[0]);
        utm->banda = zona[1];
    }
}

void TProyeccion::Get_Zona(char* zona) const
{
    if (proyeccion)
        proyeccion->Get_Zona(zona);
    else
        zona[0] = 0;
}

void TProyeccion::Set_TM(double meridiano_central)
{
    Vacia();
    auto* tm = new TProyeccionTransversalMercator;
    tm->params.meridiano_central = meridiano_central;
    proyeccion = tm;
}

void TProyeccion::Set_Metros_LatLon(bool metros)
{
    if (proyeccion && proyeccion->tipo == 1) proyeccion->Set_Metros(metros);
}

void TProyeccion::Set_Meridiano_Plano(double longitud)
{
    if (proyeccion && (proyeccion->tipo == 1 || proyeccion->tipo == 2)) proyeccion->meridiano_plano = longitud;
}

void TProyeccion::Lista_Params(TParamsProy& params)
{
    if (proyeccion) proyeccion->Lista_Params(params, true);
}

bool TProyeccion::Calcula()
{
    return proyeccion && proyeccion->Calcula();
}

bool TProyeccion::Es_Sistema_Display() const
{
    return proyeccion && proyeccion->Es_Sistema_Display();
}

bool TProyeccion::Admite_Uso(bool explicito) const
{
    return proyeccion && proyeccion->Admite_Uso(explicito);
}

void TProyeccion::Factores_Escala(const TPuntoCoord& c, double& fx, double& fy) const
{
    if (proyeccion)
        proyeccion->Factores_Escala(c, fx, fy);
    else
        fx = fy = 1.0;
}

void TProyeccion::Limita_Rectangulo(TRectCoord& r) const
{
    if (proyeccion) proyeccion->Limita_Rectangulo(r);
}

void TProyeccion::Saliente(double& x, double& y) const
{
    // Projections work in metres. The conversion comes before the shift, so desplazamiento is in
    // the plane's units: in metres, with a shift of 1000, an x of 5000 leaves as 4000.
    if (unidades_h != Unidad_Metros) {
        x = TUnidades::Convierte(x, Tipo_Distancia, Unidad_Metros, unidades_h);
        y = TUnidades::Convierte(y, Tipo_Distancia, Unidad_Metros, unidades_h);
    }
    x -= desplazamiento.x;
    y -= desplazamiento.y;
}

bool TProyeccion::Grados_Tal_Cual() const
{
    const auto* p = dynamic_cast<const TProyeccionLatLon*>(proyeccion);
    // A NaN meridiano_plano means the plane has not been centred on a longitude. The shift is not
    // tested, because it only adds a constant and callers can apply it themselves.
    return p && !p->metrica && std::isnan(p->meridiano_plano) && !(p->datum_fijo && p->datum_preferido >= 0) &&
           unidades_h == Unidad_Metros;
}

void TProyeccion::Entrante(double& x, double& y) const
{
    // The steps of Saliente in reverse order: the shift is added while the values are still in the
    // plane's units, so 4000 with a shift of 1000 is 5000 again before any conversion to metres.
    x += desplazamiento.x;
    y += desplazamiento.y;
    if (unidades_h != Unidad_Metros) {
        x = TUnidades::Convierte(x, Tipo_Distancia, unidades_h, Unidad_Metros);
        y = TUnidades::Convierte(y, Tipo_Distancia, unidades_h, Unidad_Metros);
    }
}

void TProyeccion::Prepara(const TPuntoCoord& c, TPuntoGrados& g, vector3D& p) const
{
    // The scaled altitude goes both into the plane point and into the degrees, so the projection
    // sees the same height in either.
    p = vector3D(0, 0, c.Altitud() * factor_vertical);
    c.Get_Grados(g);
    g.altitud *= factor_vertical;
}

bool TProyeccion::Coord_a_Proy(const TPuntoCoord& c, vector3D& p, int datum) const
{
    if (!proyeccion) return false;
    TPuntoGrados g;
    Prepara(c, g, p);
    bool ok = proyeccion->Proyecta(g, p, datum);
    Saliente(p.x, p.y);
    return ok;
}

bool TProyeccion::Coord_a_XY(const TPuntoCoord& c, vector2D& p, int datum) const
{
    vector3D r(0, 0, 0);
    bool ok = Coord_a_Proy(c, r, datum);
    p = vector2D(r.x, r.y);
    return ok;
}

bool TProyeccion::Coords_a_XY(const TPuntoCoord* c, int n, vector2D* p, int datum) const
{
    // Kept from call to call: a fresh array of these polymorphic points would be
    // built and destroyed, element by element, at every call.
    constexpr int Tanda = 64;
    thread_local TPuntoGrados g[Tanda];
    thread_local vector3D r[Tanda];
    bool ok = true;
    for (int i = 0; i < n; i += Tanda) {
        // The last batch may be short: 150 points go as 64, 64 and 22.
        const int m = std::min(Tanda, n - i);
        if (!proyeccion) {
            // Without a projection the output is still written, as zeros, so the caller never
            // reads unset points.
            std::fill(p + i, p + i + m, vector2D(0, 0));
            ok = false;
            continue;
        }
        for (int k = 0; k < m; k++) Prepara(c[i + k], g[k], r[k]);
        // A failure in one batch is remembered but does not stop the run; later batches are still
        // projected.
        if (!proyeccion->Proyecta_Serie(g, m, r, datum)) ok = false;
        for (int k = 0; k < m; k++) {
            Saliente(r[k].x, r[k].y);
            p[i + k] = vector2D(r[k].x, r[k].y);
        }
    }
    return ok;
}

bool TProyeccion::PuntoProy_a_Proy(const TPuntoProy& punto, vector3D& p, int datum) const
{
    if (!proyeccion) return false;
    // Works on a copy, since the altitude is scaled and the caller's point must stay as it was.
    // The point keeps its own system instead of being turned into degrees here, which lets a UTM
    // projection take coordinates of its own zone directly.
    TPuntoProy copia;
    copia.Copia(punto);
    copia.altitud = float(copia.altitud * factor_vertical);
    p = vector3D(0, 0, copia.altitud);
    bool ok = proyeccion->Grados_a_Proyeccion_Zona(copia, p, datum);
    Saliente(p.x, p.y);
    return ok;
}

bool TProyeccion::Proy_a_Coord(const vector3D& p, TPuntoCoord& c, int datum) const
{
    vector3D copia = p;
    Entrante(copia.x, copia.y);
    if (!proyeccion) return false;
    TPuntoProy punto;
    if (!proyeccion->Proyeccion_Zona_a_Grados(copia, punto, datum)) {
        // A failed conversion resets c, whereas an empty holder, which returned earlier, leaves it
        // alone.
        c = TPuntoCoord();
        return false;
    }
    return c.Set_Proy(punto, datum);
}

bool TProyeccion::XY_a_Coord(const vector2D& p, TPuntoCoord& c, int datum) const
{
    return Proy_a_Coord(vector3D(p.x, p.y, 0), c, datum);
}

bool TProyeccion::Proy_a_PuntoProy(const vector3D& p, TPuntoProy& punto, int datum) const
{
    if (!proyeccion) return false;
    vector3D copia = p;
    Entrante(copia.x, copia.y);
    punto.altitud = float(copia.z);
    if (!proyeccion->Proyeccion_Zona_a_Grados(copia, punto, datum)) return false;
    // Takes back the factor PuntoProy_a_Proy multiplies by; a factor of 0 cannot be undone, so the
    // altitude is then left as it is.
    if (factor_vertical != 0) punto.altitud = float(punto.altitud / factor_vertical);
    return true;
}

bool TProyeccion::Zona_a_Coord(const TPuntoProyZona& z, TPuntoCoord& c, int datum) const
{
    if (!proyeccion) return false;
    vector3D p(0, 0, 0);
    TPuntoProy punto;
    // Zone coordinates are the projection's own, so neither the units nor the shift of the holder
    // is applied to them.
    if (!proyeccion->De_Punto_Zona(z, p) || !proyeccion->Proyeccion_Zona_a_Grados(p, punto, datum))
        return false;
    return c.Set_Proy(punto, datum);
}

bool TProyeccion::Rect_a_Proy(const TRectCoord& r, TRectDouble& plano) const
{
    TPuntoProy esquinas[4];
    // Corner i takes its x from xs[i] and its y from ys[i], which walks round the rectangle:
    // (p1.x, p2.y), (p2.x, p2.y), (p2.x, p1.y), (p1.x, p1.y). The whole point is copied from the x
    // corner first, and then its y is replaced.
    const TPuntoProy* xs[4] = {&r.p1, &r.p2, &r.p2, &r.p1};
    const TPuntoProy* ys[4] = {&r.p2, &r.p2, &r.p1, &r.p1};
    for (int i = 0; i < 4; i++) {
        esquinas[i].Copia(*xs[i]);
        esquinas[i].y = ys[i]->y;
        TPuntoCoord c;
        vector2D p;
        if (!esquinas[i].A_Coord(c, -1) || !Coord_a_XY(c, p, -1)) return false;
        // The first corner starts the extent, so nothing plano held before can widen it.
        if (i == 0)
            plano = TRectDouble(p.x, p.x, p.y, p.y);
        else
            plano.Anyadir_Punto(p.x, p.y);
    }
    return true;
}

bool TProyeccion::Proy_a_Rect(const TRectDouble& plano, TRectCoord& r) const
{
    r.Vacia();
    const vector2D esquinas[4] = {{plano.left, plano.top},
                                  {plano.right, plano.top},
                                  {plano.right, plano.bottom},
                                  {plano.left, plano.bottom}};
    for (const vector2D& e : esquinas) {
        TPuntoCoord c;
        if (!XY_a_Coord(e, c, -1)) return false;
        r.Anyadir_Punto(c, 0, true);
    }
    return true;
}

bool TProyeccion::Transformacion_a(const TRectDouble& plano, int datum, const TProyeccion& otra,
                                   int datum_otra, TFilasTransformacion& filas) const
{
    const vector2D esquinas[4] = {{plano.left, plano.top},
                                  {plano.right, plano.top},
                                  {plano.left, plano.bottom},
                                  {plano.right, plano.bottom}};
    vector2D destino[4];
    for (int i = 0; i < 4; i++) {
        TPuntoCoord c;
        if (!XY_a_Coord(esquinas[i], c, datum)) return false;
        // The datum shift has to come between the two projections: c is on datum when it leaves
        // this plane, and the other holder expects it on datum_otra. All four corners must
        // convert, or there is no transform.
        c.Cambia_Datum(datum, datum_otra);
        if (!otra.Coord_a_XY(c, destino[i], datum_otra)) return false;
    }
    return Calcula_Transformacion_Puntos(3, esquinas, destino, false, filas);
}

bool TProyeccion::Igual(const TProyeccion& otra) const
{
    // Two empty holders are not equal: the pointers match, but both are null and the next test
    // returns false. Only the projections are compared, not the units, shift or vertical factor.
    if (proyeccion == otra.proyeccion && proyeccion) return true;
    if (!proyeccion || !otra.proyeccion || proyeccion->tipo != otra.proyeccion->tipo) return false;
    const double m = proyeccion->meridiano_plano, n = otra.proyeccion->meridiano_plano;
    // NaN differs from itself, so two unset meridians would never match by value; the test first
    // asks whether both are unset.
    if (std::isnan(m) != std::isnan(n) || (!std::isnan(m) && m != n)) return false;
    TParamsProy a, b;
    // The lists are asked for with editor off, so that parameters hidden from the editor take part
    // too.
    proyeccion->Lista_Params(a, false);
    otra.proyeccion->Lista_Params(b, false);
    if (a.Num() != b.Num()) return false;
    for (int i = 0; i < a.Num(); i++)
        if (a.Existe(i) && (!b.Existe(i) || !TParamProy::Igual(a.Elem(i), b.Elem(i)))) return false;
    return true;
}

void TProyeccion::Copia(const TProyeccion* origen)
{
    // Copying onto itself must stop here, as Vacia would delete the object about to be cloned. A
    // null source empties the holder but keeps its units and shift.
    if (origen == this) return;
    Vacia();
    if (!origen) return;
    if (origen->proyeccion) proyeccion = origen->proyeccion->Clona();
    unidades_h = origen->unidades_h;
    unidades_v = origen->unidades_v;
    desplazamiento = origen->desplazamiento;
}

void TProyeccion::Detecta_UTM()
{
    auto* tm = dynamic_cast<TProyeccionTransversalMercator*>(proyeccion);
    if (!tm) return;
    const TParamsTM& p = tm->params;
    // Inverts the central meridian formula to find the zone: 3 gives 6 / 6 + 30 = 31 and -177
    // gives 1. A meridian off the zone grid, such as 4, gives about 31.17, which is not close to
    // its rounded value and is rejected.
    double o = (p.meridiano_central + 3) / 6 + 30, r = std::floor(o + 0.5);
    // Southern zones carry a false northing of 10000000, northern ones 0; any other value is no
    // UTM zone.
    bool sur = Cerca(p.falso_norte, 10000000);
    if (std::fabs(p.latitud_origen) > 1e-7 || !(Cerca(p.falso_norte, 0) || sur) ||
        !Cerca(p.falso_este, 500000) || !Cerca(p.factor_escala, 0.9996) || !Cerca(o, r) || r < 1 || r > 60)
        return;
    // p refers into the object deleted here, so the zone and the hemisphere have to be worked out
    // before this point.
    Vacia();
    proyeccion = new TProyeccionUTM(int(r), !sur);
}

void TProyeccion::Graba_Tipo(TFicheroULX& f) const
{
    f << int32_t(Retorna_Tipo());
}

bool TProyeccion::Lee_Tipo(TFicheroULX& f)
{
    int32_t tipo = -1;
    f >> tipo;
    if (f.Hay_Fallo()) return false;
    // An id below 10 that Set_Tipo refuses also ends as type 1, so a successful read always leaves
    // a projection in the holder.
    if (tipo >= 10 || !Set_Tipo(tipo)) Set_Tipo(1);
    return true;
}
