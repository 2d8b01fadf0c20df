#include "coords/Proyecciones.h"

#include "base/Matrix3.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"
#include "coords/Transforma_datum.h"

#include <cmath>

// ---- TParamProy / TParamsProy ----

bool TParamProy::Igual(const TParamProy& a, const TParamProy& b)
{
    if (a.tipo != b.tipo) return false;
    switch (a.tipo) {
    case Angulo:
        if (a.es_latitud != b.es_latitud) return false;
        [[fallthrough]];
    case Real:
        return a.valor_real && b.valor_real && std::fabs(*a.valor_real - *b.valor_real) <= 1e-6;
    case Entero:
        return a.valor_entero && b.valor_entero && *a.valor_entero == *b.valor_entero;
    case SiNo:
        return a.valor_sino && b.valor_sino && *a.valor_sino == *b.valor_sino;
    case Entero_Corto:
        return a.valor_corto && b.valor_corto && *a.valor_corto == *b.valor_corto;
    default:
        return false;
    }
}

TParamProy& TParamsProy::Nuevo(int tipo, const char* etiqueta)
{
    TParamProy* p = new TParamProy;
    p->tipo = tipo;
    p->etiqueta = etiqueta;
    Inserta(p);
    return *p;
}

int TParamsProy::Anyade_Angulo(double* v, const char* etiqueta, bool es_latitud)
{
    TParamProy& p = Nuevo(TParamProy::Angulo, etiqueta);
    p.valor_real = v;
    p.es_latitud = es_latitud;
    return Num() - 1;
}

int TParamsProy::Anyade_Real(double* v, const char* etiqueta)
{
    Nuevo(TParamProy::Real, etiqueta).valor_real = v;
    return Num() - 1;
}

int TParamsProy::Anyade_Entero(uint8_t* v, const char* etiqueta, int minimo, int maximo)
{
    TParamProy& p = Nuevo(TParamProy::Entero_Corto, etiqueta);
    p.valor_corto = v;
    p.minimo = minimo;
    p.maximo = maximo;
    return Num() - 1;
}

int TParamsProy::Anyade_SiNo(bool* v, const char* etiqueta)
{
    Nuevo(TParamProy::SiNo, etiqueta).valor_sino = v;
    return Num() - 1;
}

// ---- TProyeccionVirtual ----

void TProyeccionVirtual::Escribe_Params(DString&) const {}

bool TProyeccionVirtual::Lee_Params(const Vector<DString>&)
{
    return true;
}

bool TProyeccionVirtual::Lee_Params_Completos(const Vector<DString>&)
{
    return true;
}

bool TProyeccionVirtual::Lee_Params_WKT(const TItemXML&, DString&)
{
    return false;
}

DString TProyeccionVirtual::Nombre_Display() const
{
    DString n = Nombre();
    n += metrica ? " meters" : " degrees";
    return n;
}

void TProyeccionVirtual::Lista_Params(TParamsProy&, bool) {}

bool TProyeccionVirtual::Grados_a_Proyeccion_Zona(const TPuntoProy& punto, vector3D& p, int datum)
{
    try {
        TPuntoGrados g;
        if (!punto.A_Grados(g, datum)) return false;
        p.z = punto.altitud;
        return Proyecta(g, p, datum);
    } catch (...) {
        return false;
    }
}

bool TProyeccionVirtual::Proyeccion_Zona_a_Grados(const vector3D& p, TPuntoProy& punto, int datum)
{
    if (!(std::fabs(p.x) <= 1e18) || !(std::fabs(p.y) <= 1e18)) return false;
    TPuntoGrados g(0, 0);
    g.altitud = p.z;
    if (!Desproyecta(p, g, datum)) return false;
    punto.Set_Grados(g);
    return true;
}

bool TProyeccionVirtual::A_Punto_Zona(const vector3D& p, TPuntoProyZona& z)
{
    z.x = p.x;
    z.y = p.y;
    return true;
}

bool TProyeccionVirtual::De_Punto_Zona(const TPuntoProyZona& z, vector3D& p)
{
    p = vector3D(z.x, z.y, z.z);
    return true;
}

void TProyeccionVirtual::Factores_Escala(const TPuntoCoord&, double& fx, double& fy) const
{
    fx = fy = 1.0;
}

bool TProyeccionVirtual::Test(DString& texto)
{
    VectorP<TPuntoGrados> grados;
    VectorP<vector3D> planos;
    int datum = -1;
    if (!Puntos_Test(grados, planos, datum) || grados.Num() == 0 || planos.Num() == 0) {
        texto = "Projection has no test points";
        return false;
    }
    for (int i = grados.Base(); i < grados.Base() + grados.Num(); i++) {
        if (!grados.Existe(i) || !planos.Existe(i)) continue;
        vector3D p(0, 0, 0);
        if (!Grados_a_Proyeccion(grados.Elem(i), p, datum)) {
            texto = "Error en Grados_a_Proyeccion ";
            return false;
        }
        TPuntoGrados g(0, 0);
        if (!Proyeccion_a_Grados(planos.Elem(i), g, datum)) {
            texto = "Error en Proyeccion_a_Grados";
            return false;
        }
    }
    texto = "!!!!";
    return true;
}

bool TProyeccionVirtual::Proyecta(const TPuntoGrados& g, vector3D& p, int datum)
{
    int propio = Datum_Calculo(datum);
    if (propio == datum) return Grados_a_Proyeccion(g, p, datum);
    TPuntoGrados h = g;
    DString error;
    if (!Transforma_Grados_Datum(h, datum, propio, error)) return false;
    return Grados_a_Proyeccion(h, p, propio);
}

bool TProyeccionVirtual::Proyecta_Serie(const TPuntoGrados* g, int n, vector3D* p, int datum)
{
    bool ok = true;
    for (int i = 0; i < n; i++)
        if (!Proyecta(g[i], p[i], datum)) ok = false;
    return ok;
}

bool TProyeccionVirtual::Desproyecta(const vector3D& p, TPuntoGrados& g, int datum)
{
    int propio = Datum_Calculo(datum);
    if (!Proyeccion_a_Grados(p, g, propio)) return false;
    if (propio == datum) return true;
    DString error;
    return Transforma_Grados_Datum(g, propio, datum, error);
}

TProyeccionVirtual* TProyeccionVirtual::Copia_Base(TProyeccionVirtual* clon) const
{
    clon->tipo = tipo;
    clon->metrica = metrica;
    clon->datum_preferido = datum_preferido;
    clon->datum_fijo = datum_fijo;
    clon->meridiano_plano = meridiano_plano;
    return clon;
}

void TProyeccionVirtual::Pon_Datum_Preferido(const char* nombre, bool fijo)
{
    datum_preferido = Lista_Datums().Busca_Datum(nombre);
    datum_fijo = fijo;
}
