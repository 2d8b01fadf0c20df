// The polyline as an element: its level and list text, its copy into another
// element and the estimate of the memory it holds.

#include "base/Rect_double.h"
#include "coords/Proyeccion.h"
#include "coords/Unidades.h"
#include "data/Polilinea_coords.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int Magnitud_Altitud = 2;

// The level in the user's altitude unit, truncated, and the unit.
void Anyade_Nivel(DString& texto, double nivel)
{
    // The cast drops the decimals towards zero: 99.9 is shown as 99. Value and unit name are asked
    // for with the same magnitude so that they agree.
    texto << int(TUnidades::Convierte_a_Usuario(nivel, Magnitud_Altitud)) << " "
          << TUnidades::Retorna_Nombre_Usuario(Magnitud_Altitud);
}

} // namespace

// The line's own altitude list comes first, and the altitude stored in the point is the fallback.
// The point must exist.
double TPolilineaCoords::Altitud_Punto(int i) const
{
    const double h = Altitud(i);
    return h == Sin_Altitud_Polilinea ? puntos.Elem(i).Altitud() : h;
}

double TPolilineaCoords::Retorna_Nivel() const
{
    // The first point stands for the whole line here, so an edit of its altitude changes the level
    // reported. Other types, and empty lines, use the attributes, or 0 without them.
    if ((tipo == Polilinea_Nivel || tipo == Polilinea_Poligono) && puntos.Num() > 0) return Altitud_Punto(0);
    return atributos ? atributos->nivel : 0;
}

bool TPolilineaCoords::Texto_Nivel(DString& texto) const
{
    if (tipo != Polilinea_Nivel) return false;
    Anyade_Nivel(texto, Retorna_Nivel());
    return true;
}

void TPolilineaCoords::Texto_Info(DString& texto, int, int, int)
{
    texto = nombre;
    const double nivel = Retorna_Nivel();
    // Levels of -0.5 or less are not shown and leave just the name, while a level of 0 is.
    if (nivel <= -0.5) return;
    if (!nombre.Es_Vacia()) texto << "  ";
    Anyade_Nivel(texto, nivel);
}

bool TPolilineaCoords::Copia_En(int tipo_destino, TElementoGPS* destino)
{
    auto* otra = dynamic_cast<TPolilineaCoords*>(destino);
    if (tipo_destino != Tipo_Polilinea || !otra) return false;
    otra->Copia(*this);
    return true;
}

void TPolilineaCoords::Pon_Nivel(double nivel, double altura)
{
    // A level of -1 or less leaves the altitudes as they are and only altura is stored. Otherwise
    // the list is resized to one entry per point, even if it was empty before.
    if (nivel > -1) {
        altitudes.assign(size_t(puntos.Num()), float(nivel));
        if (atributos) atributos->nivel = float(nivel);
    }
    if (atributos) atributos->altura = float(altura);
}

bool TPolilineaCoords::Calcula_Extension_Proyectada(TExtensionProyectada& e)
{
    // The geographic extent is required, the projected one optional: without a projection or a
    // target rectangle the call still succeeds.
    if (!e.rect || !Calcula_Extension(*e.rect)) return false;
    if (!e.proyeccion || !e.rect_proyectado) return true;
    bool primero = true;
    for (int i = 0; i < puntos.Num(); i++) {
        vector3D p;
        if (!e.proyeccion->Coord_a_Proy(puntos.Elem(i), p, -1)) continue;
        // The first point that converts replaces the old contents of the rectangle, and later ones
        // widen it. If none converts, it is left untouched.
        if (primero)
            *e.rect_proyectado = TRectDouble(p.x, p.x, p.y, p.y);
        else
            e.rect_proyectado->Anyadir_Punto(p.x, p.y);
        primero = false;
    }
    return true;
}

int TPolilineaCoords::Memoria_Usada() const
{
    int64_t m = sizeof(*this) + int64_t(puntos.Num()) * sizeof(TPuntoCoord) +
                int64_t(proyectados.Num()) * sizeof(vector2D) + int64_t(altitudes.capacity()) * sizeof(float);
    // Vectors filled point by point hold one allocation and one slot per element.
    if (!puntos.En_Bloque()) m += int64_t(puntos.Num()) * sizeof(void*);
    if (!proyectados.En_Bloque()) m += int64_t(proyectados.Num()) * sizeof(void*);
    if (distancias) m += int64_t(std::min(distancias->Num(), distancias->Capacidad())) * sizeof(float);
    if (partes) m += sizeof(TPolyCounts) + int64_t(partes->tamanos.capacity()) * sizeof(int32_t);
    if (atributos) m += sizeof(TAttrLines);
    if (fuente) m += sizeof(TAttrFont);
    // The sum is kept in 64 bits and capped, so a huge line reports INT_MAX instead of a negative
    // size.
    return int(std::min<int64_t>(m, INT_MAX));
}
