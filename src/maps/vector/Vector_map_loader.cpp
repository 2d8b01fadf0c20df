#include "maps/vector/Vector_map_loader.h"

#include "base/Monitor_proc.h"
#include "coords/Datums.h"
#include "maps/vector/Polilineas.h"
#include "platform/gdal/Gdal_vector.h"

namespace {

int8_t Tipo_Leido(gdal::Elemento_Vector::Clase clase)
{
    switch (clase) {
    case gdal::Elemento_Vector::Poligono: return Polilinea_Poligono;
    case gdal::Elemento_Vector::Punto: return Polilinea_Punto;
    default: return Polilinea_Linea;
    }
}

gdal::Elemento_Vector::Clase Clase_Elemento(const TPolilineaCoords& p)
{
    if (p.tipo == Polilinea_Poligono || p.tipo == 7) return gdal::Elemento_Vector::Poligono;
    if (p.tipo == Polilinea_Punto || p.puntos.Num() == 1) return gdal::Elemento_Vector::Punto;
    return gdal::Elemento_Vector::Linea;
}

} // namespace

bool TGdalVectorMapLoader::Lee_Formato(const TStringNomFitx& nombre)
{
    return gdal::Lee_Formato_Vectorial(nombre.c_str());
}

bool TGdalVectorMapLoader::Escribe_Formato(const TStringNomFitx& nombre)
{
    return gdal::Escribe_Formato_Vectorial(nombre.c_str());
}

bool TGdalVectorMapLoader::Abre(const DString& nombre, const TProyeccion& proy, int datum_fichero, DString& error,
                                TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, int)
{
    proyeccion.Copia(&proy);
    datum = datum_fichero;
    fichero = nombre.c_str();
    if (monitor) monitor->Texto = "Reading vectors..";
    const int actual = Lista_Datums().Indice_Actual();
    std::string e;
    bool bien = true;
    const bool ok = gdal::Lee_Vectorial(nombre.c_str(), [&](const gdal::Elemento_Vector& el) {
        auto p = std::make_unique<TPolilineaCoords>();
        p->Pon_Padre(&cjto);
        p->tipo = Tipo_Leido(el.clase);
        p->nombre = el.texto.c_str();
        if (!el.capa.empty()) {
            p->id_capa = cjto.capas.Busca_Capa_Nombre(el.capa.c_str());
            if (p->id_capa < 0) p->id_capa = cjto.capas.Anyade_Capa_Nombre(el.capa.c_str(), true, 0, nullptr, nullptr, 1.0f, -1);
        }
        p->puntos.Reserva(int(el.puntos.size()), true);
        for (const gdal::Punto_Vector& v : el.puntos) {
            TPuntoCoord c;
            if (!proyeccion.Proy_a_Coord(vector3D(v.x, v.y, v.z), c, datum)) {
                e = nombre.Std() + ": a point outside the file's projection";
                bien = false;
                return false;
            }
            c.Cambia_Datum(datum, actual);
            p->puntos.Nuevo() = c;
        }
        if (el.partes.size() > 1) {
            p->partes = std::make_unique<TPolyCounts>();
            p->partes->tamanos = el.partes;
            p->partes->explicita = 1;
        }
        p->Calcula_Extremos();
        cjto.polilineas.Inserta(p.release());
        if (monitor) monitor->Avanza();
        return !(monitor && monitor->Cancelado());
    }, e);
    if (!ok || !bien) {
        error = e.c_str();
        return false;
    }
    const uint32_t negro = 0, blanco = 0xFFFFFF;
    if (cjto.capas.Num() == 0) cjto.capas.Anyade_Capa_Nombre("0", true, 0, &negro, &blanco, 1.0f, -1);
    if (cjto.capas.Num() == 1)
        for (int i = 0; i < cjto.Num_Polilineas(); i++)
            if (cjto.Existe(i)) cjto.Polilinea(i).id_capa = cjto.capas.Capa(0).id;
    return true;
}

bool TGdalVectorMapLoader::Crea_Fichero(const DString& nombre, DString& error, TMonitorProc* monitor,
                                        TCjtoPolilineasCoords& cjto)
{
    const int actual = Lista_Datums().Indice_Actual();
    std::vector<gdal::Elemento_Vector> elementos;
    if (monitor) monitor->Texto = "Creating File..";
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        if (!cjto.Existe(i)) continue;
        const TPolilineaCoords& p = cjto.Polilinea(i);
        gdal::Elemento_Vector& e = elementos.emplace_back();
        e.clase = Clase_Elemento(p);
        if (const TCapaPolilineas* capa = cjto.capas.Busca_Capa(p.id_capa)) e.capa = capa->nombre.Std();
        e.texto = p.nombre.Std();
        for (int k = 0; k < p.puntos.Num(); k++) {
            TPuntoCoord c = p.puntos.Elem(k);
            c.Cambia_Datum(actual, datum);
            vector3D v;
            if (!proyeccion.Coord_a_Proy(c, v, datum)) {
                error.Formatea("%s: polyline %d lies outside the export projection", nombre.c_str(), i);
                return false;
            }
            e.puntos.push_back({v.x, v.y, 0});
        }
        if (p.partes && p.partes->Num() > 1) e.partes = p.partes->tamanos;
    }
    std::string e;
    if (gdal::Escribe_Vectorial(nombre.c_str(), elementos, e)) return true;
    error = e.c_str();
    return false;
}
