// Methods of maps and elevation-model layers: the editable vector data of a map (its
// polylines and layers), coverage tests, sub-models and hole filling.
#include "script/Zarvoscript.h"

#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Visor_zarvogps.h"
#include "coords/Punto_proy.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Polilineas.h"
#include "maps/vector/Zonas_mapa.h"

namespace {

// The editable vector data of a map, or null (a raster or fast vector map).
TZonaMapa* Parte_Editable(TInterfazMapa& mapa) { return dynamic_cast<TZonaMapa*>(mapa.Retorna_Mapa_Vectorial()); }

TZonaMapa& Vectorial(TInterfazMapa& mapa)
{
    TZonaMapa* zona = Parte_Editable(mapa);
    Comprueba(zona != nullptr, "Vector Map required for this command");
    return *zona;
}

// The rectangle of two corners in degrees on WGS 84, on the working datum.
TRectCoord Rect_Grados(const TTokenCS& args)
{
    using S = TZarvoScript;
    TRectCoord r;
    r.Set_Grados(S::Param_Real(args, 0), S::Param_Real(args, 1), S::Param_Real(args, 2), S::Param_Real(args, 3));
    return r;
}

} // namespace

void TZarvoScript::Ejecuta_Metodo_Mapa(TElementoGPS& e, const DString& nombre, TTokenCS& args, TTokenCS& resultado)
{
    auto* mapa = dynamic_cast<TInterfazMapa*>(&e);
    Comprueba(mapa != nullptr, "Internal ZarvoScript Error");
    const char* n = nombre.c_str();
    auto exacto = [&](int k) { Comprueba_Num_Params(args, k, n); };
    if (nombre == "Reproject") {
        exacto(2);
        const DString proyeccion = Param_Texto(args, 0);
        Param_Texto(args, 1);
        Comprueba(mapa->Reproyecta(proyeccion.c_str()), "Reproject no implementado!!!");
    } else if (nombre == "Clear") {
        exacto(0);
        Vectorial(*mapa).Vacia();
    } else if (nombre == "Contains") {
        exacto(1);
        resultado.Pon_Numero(mapa->Contiene_Coord(Param_Coord(args, 0), nullptr) ? 1 : 0);
    } else if (nombre == "PolygonCount") {
        exacto(0);
        resultado.Pon_Numero(Vectorial(*mapa).polilineas.Num_Polilineas());
    } else if (nombre == "Polygon") {
        exacto(1);
        const int i = Param_Entero(args, 0);
        TCjtoPolilineasCoords& lineas = Vectorial(*mapa).polilineas;
        Comprueba(i >= 0 && lineas.Existe(i), "Interger out of range");
        Resultado_Objeto(resultado, &lineas.Polilinea(i));
    } else if (nombre == "CreateSubMap") {
        exacto(4);
        const TRectCoord zona = Rect_Grados(args);
        std::shared_ptr<TElementoGPS> nuevo(Fabrica_Mapas_Raster().Crea_Mapa(nullptr));
        DString error;
        Comprueba(nuevo && mapa->Recorta_Submapa(static_cast<TInterfazMapa&>(*nuevo), zona, &monitor, error),
                  "Error in CreateSubMap");
        Resultado_Nuevo(resultado, std::move(nuevo));
    } else if (nombre == "GeoCode_To_Coord") {
        exacto(1);
        TGeoCode consulta;
        consulta.Lee_Texto(Param_Texto(args, 0).c_str());
        VectorP<TGeoCode> encontrados;
        DString mensaje;
        Comprueba(mapa->Busca_Geocode(consulta, encontrados, 0, 1, mensaje) > 0 && encontrados.Num() > 0,
                  "GeoCode Not found!");
        Pon_Coord_Token(resultado, encontrados[0].position);
    } else if (nombre == "CreateVectorLayer") {
        exacto(2);
        const int id = Param_Entero(args, 0);
        const DString capa = Param_Texto(args, 1);
        TCapasPolilineas& capas = Vectorial(*mapa).Capas();
        if (!capas.Busca_Capa(id)) capas.Anyade_Capa_Nombre(capa, true, 0, nullptr, nullptr, 1.0f, id);
    } else if (nombre == "SetLayerFile") {
        exacto(1);
        const TStringNomFitx fichero(Param_Texto(args, 0).c_str());
        DString error;
        if (!Vectorial(*mapa).Capas().Abre(fichero, error, &monitor)) throw TXErrorScript(error);
    } else if (nombre == "AppendMap") {
        exacto(2);
        const TStringNomFitx fichero(Param_Texto(args, 0).c_str());
        const DString nombre_capa = Param_Texto(args, 1);
        TZonaMapa& zona = Vectorial(*mapa);
        const int indice = zona.Capas().Busca_Capa_Nombre(nombre_capa);
        Comprueba(indice >= 0, "Layer not found.");
        const int id = zona.Capas().Capa(indice).id;
        TMapaVectorial temporal(nullptr);
        DString error;
        Comprueba(temporal.Abre(fichero, error, &monitor), "Error opening map");
        for (int i = 0; i < temporal.polilineas.Num_Polilineas(); i++) {
            if (!temporal.polilineas.Existe(i)) continue;
            TPolilineaCoords& p = temporal.polilineas.Polilinea(i);
            p.id_capa = id;
            p.capa = nullptr;
        }
        zona.polilineas.Anyade_Copia(temporal.polilineas);
    } else {
        Funcion_Desconocida(n);
    }
}

void TZarvoScript::Ejecuta_Metodo_Relieve(TElementoGPS& e, const DString& nombre, TTokenCS& args,
                                          TTokenCS& resultado)
{
    auto* relieve = dynamic_cast<TInterfazRelieve*>(&e);
    Comprueba(relieve != nullptr, "Internal ZarvoScript Error");
    const char* n = nombre.c_str();
    auto exacto = [&](int k) { Comprueba_Num_Params(args, k, n); };
    if (nombre == "ExportCotours") {
        exacto(2);
        auto* mapa = dynamic_cast<TInterfazMapa*>(&Param_Objeto(args, 0));
        TZonaMapa* zona = mapa ? Parte_Editable(*mapa) : nullptr;
        Comprueba(zona != nullptr, "First Parameter should be a vector map");
        const int paso = Param_Entero(args, 1);
        DString error;
        if (!relieve->Curvas_Nivel(*zona, paso, &monitor, error)) throw TXErrorScript(error);
        if (visor) visor->Actualiza_Vista(0, nullptr);
    } else if (nombre == "CreateSubDem") {
        exacto(4);
        const TRectCoord zona = Rect_Grados(args);
        DString error;
        std::shared_ptr<TElementoGPS> nuevo(relieve->Crea_SubDem(zona, 0, &monitor, error));
        if (!nuevo) throw TXErrorScript(DString("Error in CreateSubDem") + (error.Es_Vacia() ? "" : ": ") + error);
        Resultado_Nuevo(resultado, std::move(nuevo));
    } else if (nombre == "FixDemHoles") {
        exacto(0);
        DString error;
        if (!relieve->Arregla_Agujeros(nullptr, &monitor, error)) throw TXErrorScript(error);
        if (visor) visor->Actualiza_Vista(0, nullptr);
    } else if (nombre == "ImportBatimetric") {
        exacto(1);
    } else {
        Funcion_Desconocida(n);
    }
}
