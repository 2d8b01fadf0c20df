// A street table into a fast vector map with its address index: the areas named
// by the sections, one road line per section, one level of cells small enough
// that house numbers are placed within a metre.

#include "maps/production/Mapa_direcciones_fast.h"

#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "maps/production/Conversion_mapa_fast.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/Params_create_vect.h"
#include "maps/vector/Polilineas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

// Cells at most this wide in metres: 12-bit coordinates then step under 0.4 m.
constexpr double Ancho_Celda = 1500;
// The areas' rectangles reach this far (degrees) past their sections, so that a
// point beside a street lies inside its city.
constexpr float Margen_Area = 0.002f;
constexpr int Capa_Calles = 11000;

struct TAreaTabla {
    DString codigo;
    // Administrative level, and the place among country, region, province, city.
    int nivel, k;
    float rect[4] = {1000, 1000, -1000, -1000};
};

void Amplia(TAreaTabla& a, const TTramoDireccion& t)
{
    for (const TPuntoCoord& p : {t.a, t.b}) {
        a.rect[0] = std::min(a.rect[0], p.longitud - Margen_Area);
        a.rect[1] = std::min(a.rect[1], p.latitud - Margen_Area);
        a.rect[2] = std::max(a.rect[2], p.longitud + Margen_Area);
        a.rect[3] = std::max(a.rect[3], p.latitud + Margen_Area);
    }
}

// The areas of the table in the order they first come, keyed by their names
// down from the country; the parent path and the street path of each section.
class TArbolTabla {
public:
    using Clave = std::tuple<std::string, std::string, std::string, std::string>;

    void Anota(const TTramoDireccion& t)
    {
        const std::string nombres[4] = {t.pais.Std(), t.region.Std(), t.provincia.Std(), t.ciudad.Std()};
        static const int niveles[4] = {0, 1, 7, 8};
        for (int k = 0; k < 4; k++) {
            if (k > 0 && k < 3 && nombres[k].empty()) continue;
            const Clave c = Clave_De(nombres, k);
            auto [it, nueva] = areas.try_emplace(c, TAreaTabla{});
            if (nueva) {
                it->second.codigo.Formatea("%c%d", "PRVM"[k], int(areas.size()));
                it->second.nivel = niveles[k];
                it->second.k = k;
                orden.push_back(c);
            }
            Amplia(it->second, t);
        }
    }
    // Parent path ("P1\R2\V3") and the nine-field street path of the section's city.
    DString Ruta_Padre(const Clave& c) const
    {
        DString ruta;
        const std::string nombres[4] = {std::get<0>(c), std::get<1>(c), std::get<2>(c), std::get<3>(c)};
        const int k = areas.at(c).k;
        for (int i = 0; i < k; i++) {
            if (i > 0 && i < 3 && nombres[i].empty()) continue;
            if (!ruta.Es_Vacia()) ruta += "\\";
            ruta += areas.at(Clave_De(nombres, i)).codigo;
        }
        return ruta;
    }
    DString Ruta_Calle(const TTramoDireccion& t) const
    {
        const std::string nombres[4] = {t.pais.Std(), t.region.Std(), t.provincia.Std(), t.ciudad.Std()};
        const int lugar[4] = {0, 1, 7, 8};
        DString partes[9];
        for (int k = 0; k < 4; k++)
            if (k == 0 || k == 3 || !nombres[k].empty())
                partes[lugar[k]] = areas.at(Clave_De(nombres, k)).codigo;
        DString ruta = partes[0];
        for (int i = 1; i < 9; i++) ruta += DString("\\") + partes[i];
        return ruta;
    }

    std::map<Clave, TAreaTabla> areas;
    std::vector<Clave> orden;

private:
    static Clave Clave_De(const std::string n[4], int k)
    {
        return Clave(n[0], k >= 1 ? n[1] : "", k >= 2 ? n[2] : "", k >= 3 ? n[3] : "");
    }
};

} // namespace

bool Escribe_Mapa_Direcciones(TMapaVectorialFastCreator& mapa, const std::vector<TTramoDireccion>& tramos,
                              const char* fichero, DString& error)
{
    if (tramos.empty()) {
        error = "No street sections";
        return false;
    }
    TArbolTabla arbol;
    for (const TTramoDireccion& t : tramos) arbol.Anota(t);
    auto indice = std::make_unique<TIndiceGeoCodesMPVF>(nullptr, 0);
    for (const char* nivel : {"Pais", "Comunidad Autónoma", "Provincia", "Municipio"})
        indice->Define_Nivel(nivel, 0);
    for (const TArbolTabla::Clave& c : arbol.orden) {
        const TAreaTabla& a = arbol.areas.at(c);
        const std::string nombres[4] = {std::get<0>(c), std::get<1>(c), std::get<2>(c), std::get<3>(c)};
        const std::string& nombre = nombres[a.k];
        if (!indice->Anyade_Area(a.nivel, nombre.c_str(), a.codigo.c_str(), arbol.Ruta_Padre(c).c_str(),
                                 a.rect)) {
            error = DString("Cannot place the area ") + DString(nombre);
            return false;
        }
    }
    TCjtoPolilineasCoords cjto;
    // A road layer: its lines carry their element ids into the cells.
    cjto.capas.Anyade_Capa_Id(Capa_Calles).clase_routing = 1;
    TRectCoord extension;
    for (size_t i = 0; i < tramos.size(); i++) {
        const TTramoDireccion& t = tramos[i];
        const int32_t id = int32_t(i) + 1;
        if (!indice->Anyade_Calle(t.calle.c_str(), t.prefijo.c_str(), t.sufijo.c_str(),
                                  arbol.Ruta_Calle(t).c_str(), id, -1, t.desde, t.hasta)) {
            error.Formatea("Cannot place the street section %d", int(id));
            return false;
        }
        auto p = std::make_unique<TPolilineaCoords>();
        p->puntos.Nuevo() = t.a;
        p->puntos.Nuevo() = t.b;
        p->id_capa = Capa_Calles;
        p->id_externo = id;
        p->nombre = Texto_Calle(t.prefijo, t.calle, t.sufijo);
        p->Calcula_Extremos();
        extension.Anyadir_Punto(t.a, 0, false);
        extension.Anyadir_Punto(t.b, 0, false);
        cjto.Anyade_Polilinea(p.release());
    }
    if (!indice->Compila(error)) return false;
    extension.Amplia(200);
    TProyeccion proyeccion;
    if (!proyeccion.Lee_IMP("Mercator", error)) return false;
    TRectDouble r;
    extension.A_RectDouble_Proy(r, proyeccion);
    // The detailed level, and a coarse one of at most 10 x 10 cells drawn when the
    // view spans more than a hundred cells of the first.
    TParamsCreateVect params;
    const int columnas = int(std::ceil(std::abs(r.right - r.left) / Ancho_Celda));
    const int filas = int(std::ceil(std::abs(r.top - r.bottom) / Ancho_Celda));
    params.Anyade_Nivel(0, 0, columnas, filas, 12);
    if (columnas * filas > 1) params.Anyade_Nivel(0, 0, (columnas + 9) / 10, (filas + 9) / 10, 12);
    mapa.indice_geocodes = std::move(indice);
    return Escribe_Cjtos_Fast(mapa, {&cjto}, fichero, extension, proyeccion, params, 1, error, nullptr);
}
