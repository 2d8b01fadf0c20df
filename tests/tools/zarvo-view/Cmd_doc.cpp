// zarvo-view doc FILE...: every file into the document's set of its kind; per element
// "SET TYPE COUNT NAME" (tracks, waypoints, routes in that order), then the extent of
// the data on WGS 84 with 7 decimals, or "extent none".

#include "Entorno_view.h"

#include "coords/Punto_proy.h"

#include <cstdio>

namespace {

void Linea(const char* set, TElementoGPS& e, int num)
{
    DString nombre;
    e.Retorna_Nombre(nombre);
    std::printf("%s %d %d %s\n", set, int(e.Tipo()), num, nombre.c_str());
}

int Doc(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    if (!view_runner::Prepara(args, error)) return runner::Fail(error);
    if (args.empty()) return runner::Fail("usage: doc [--set SECTION/KEY=VALUE] FILE...");
    view_runner::TDocumentoSinVista documento;
    for (const std::string& fichero : args)
        if (!view_runner::Abre_En_Documento(documento, fichero, error)) return runner::Fail(error);
    for (int i = documento.Vuelos.Vuelos.Primero(); documento.Vuelos.Vuelos.Existe(i); i++)
        Linea("tracks", documento.Vuelos.Vuelo(i), documento.Vuelos.Vuelo(i).Num());
    for (int i = documento.Balizas.Primero(); documento.Balizas.Existe(i); i++)
        Linea("waypoints", documento.Balizas.Balizas(i), documento.Balizas.Balizas(i).Num_Balizas());
    for (int i = documento.Rutas.Primero(); documento.Rutas.Existe(i); i++)
        Linea("routes", documento.Rutas.Ruta(i), documento.Rutas.Ruta(i).Num_Balizas());
    TRectCoord extension;
    documento.Calcula_Extension_Datos(&extension, true);
    if (!extension.Es_Valido()) {
        std::printf("extent none\n");
        return 0;
    }
    double lon1, lat1, lon2, lat2;
    extension.Limites_Grados(lon1, lat1, lon2, lat2);
    std::printf("extent %.7f %.7f %.7f %.7f\n", std::min(lon1, lon2), std::min(lat1, lat2), std::max(lon1, lon2),
                std::max(lat1, lat2));
    return 0;
}

runner::Runner_Command doc("doc", "[--set SECTION/KEY=VALUE] FILE...", Doc);

} // namespace
