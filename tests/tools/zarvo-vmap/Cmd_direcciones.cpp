// zarvo-vmap on addresses: geoindex builds a fast map with its address index from a
// street table, geocode searches it as the address frame does, revgeo names the
// address at a point, geotext reads and prints an address record.

#include "Entorno_vmap.h"

#include "maps/production/Mapa_direcciones_fast.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The columns of a street table, quotes around a field dropped.
std::vector<std::string> Campos_Csv(const std::string& linea)
{
    // Fields are split at every comma before quotes are looked at, so a field may not hold a comma
    // even when it is quoted.
    std::vector<std::string> campos;
    std::stringstream s(linea);
    std::string c;
    while (std::getline(s, c, ',')) {
        // The carriage return of a CRLF file sits at the end of the last field. It has to go
        // before the quote test, or the closing quote would not be the last character.
        if (!c.empty() && c.back() == '\r') c.pop_back();
        // The length test keeps a field that is a single quote character from counting as both its
        // own opening and closing quote; such a field stays as it is.
        if (c.size() >= 2 && c.front() == '"' && c.back() == '"') c = c.substr(1, c.size() - 2);
        campos.push_back(c);
    }
    // getline yields nothing after a final comma, so the empty last column is added by hand:
    // "a,b," gives a and b from the loop and the third, empty field here.
    if (!linea.empty() && linea.back() == ',') campos.emplace_back();
    return campos;
}

// Appends one stretch of street per row to tramos and stops at the first bad row, naming its line
// counted from 1. Rows read before the error stay in tramos, so a caller must drop the list when
// this returns false.
bool Lee_Tabla(const std::string& fichero, std::vector<TTramoDireccion>& tramos, std::string& error)
{
    std::ifstream in(fichero);
    if (!in) {
        error = "cannot read " + fichero;
        return false;
    }
    std::string linea;
    for (int n = 1; std::getline(in, linea); n++) {
        const std::vector<std::string> c = Campos_Csv(linea);
        if (linea.empty() || (n == 1 && !c.empty() && c[0] == "country")) continue;
        double v[6];
        // A row is seven texts followed by six numbers. The count is tested first and ok guards
        // the loop, so a short row is never indexed past its end, and v is used below only when
        // all six values were read.
        bool ok = c.size() == 13;
        for (int k = 0; ok && k < 6; k++) ok = runner::Lee_Numero(c[size_t(7 + k)], v[k]);
        // City and street are the two texts a row must have; country, region, province, prefix and
        // suffix may be empty.
        if (!ok || c[3].empty() || c[5].empty()) {
            error = fichero + ":" + std::to_string(n) +
                    ": expected country,region,province,city,prefix,street,"
                    "suffix,from,to,lon1,lat1,lon2,lat2";
            return false;
        }
        TTramoDireccion t;
        // The order of these pointers is the column order of the table, so column k goes to
        // textos[k]; moving one without the other would swap fields silently.
        DString* textos[7] = {&t.pais, &t.region, &t.provincia, &t.ciudad, &t.prefijo, &t.calle, &t.sufijo};
        for (int k = 0; k < 7; k++) *textos[k] = DString(c[size_t(k)]);
        // House numbers are read as doubles and cut to whole numbers, so 12.9 becomes 12.
        t.desde = int(v[0]);
        t.hasta = int(v[1]);
        t.a = TPuntoCoord(float(v[2]), float(v[3]));
        t.b = TPuntoCoord(float(v[4]), float(v[5]));
        tramos.push_back(t);
    }
    return true;
}

int Cmd_Geoindex(const runner::Args& args)
{
    if (args.size() != 3 || args[0] != "build")
        return runner::Fail("usage: geoindex build STREETS.csv OUT.mpvf");
    std::string error;
    std::vector<TTramoDireccion> tramos;
    // Both steps leave their reason in error, and the table is not read if the installation fails.
    if (!vmap_runner::Instala(error) || !Lee_Tabla(args[1], tramos, error)) return runner::Fail(error);
    TMapaVectorialFastCreator mapa(nullptr);
    DString e;
    if (!Escribe_Mapa_Direcciones(mapa, tramos, args[2].c_str(), e)) return runner::Fail(e.Std());
    // The index is reached through the creator only after the write has succeeded; its counts are
    // what the command reports.
    const TIndiceGeoCodesMPVF& i = *mapa.indice_geocodes;
    std::printf("areas %d streets %d groups %d\n", int(i.num_areas), int(i.num_calles), int(i.num_grupos));
    return 0;
}

// Opens a map for the address commands and returns null with error filled when that fails. A map
// whose index could not be used is still returned, and the note about it goes to stderr so that
// stdout carries only results.
std::unique_ptr<TMapaVectorialFast> Abre_Direcciones(const std::string& fichero, std::string& error)
{
    if (!vmap_runner::Instala(error)) return nullptr;
    auto mapa = std::make_unique<TMapaVectorialFast>(nullptr);
    if (!vmap_runner::Abre_Fast(fichero, *mapa, error)) return nullptr;
    // A damaged index leaves the map open without addresses: say so.
    if (!mapa->error_indice.Es_Vacia()) std::fprintf(stderr, "%s\n", mapa->error_indice.c_str());
    return mapa;
}

int Cmd_Geocode(const runner::Args& dados)
{
    // The options are taken out of a copy, so what is left can be checked to be the file name
    // alone.
    runner::Args args = dados;
    std::string ciudad, calle, numero, maximo, error;
    double n = 0, m = 20;
    const char* uso = "usage: geocode FILE --city TEXT [--street TEXT] [--num N] [--max N]";
    // Options left out keep the defaults set above: number 0 and at most 20 results.
    if (!runner::Saca_Opcion(args, "--city", ciudad, error) ||
        !runner::Saca_Opcion(args, "--street", calle, error) ||
        !runner::Saca_Opcion(args, "--num", numero, error) ||
        !runner::Saca_Opcion(args, "--max", maximo, error) || args.size() != 1 ||
        (!numero.empty() && !runner::Lee_Numero(numero, n)) ||
        (!maximo.empty() && !runner::Lee_Numero(maximo, m)))
        return runner::Fail(uso);
    auto mapa = Abre_Direcciones(args[0], error);
    if (!mapa) return runner::Fail(error);
    TGeoCode consulta;
    consulta.city = DString(ciudad);
    consulta.street = DString(calle);
    consulta.streetnum = int32_t(n);
    VectorP<TGeoCode> resultados{100, 100, true};
    DString letras;
    mapa->Busca_GeoCode(consulta, resultados, 0, int(m), letras);
    for (int i = 0; i < resultados.Num(); i++) {
        const TGeoCode& g = resultados.Elem(i);
        // A search without a street lists cities, so the city name is printed; with a street, the
        // street name is.
        std::printf("match %s\t%.7f\t%.7f\n", (calle.empty() ? g.city : g.street).c_str(),
                    double(g.position.longitud), double(g.position.latitud));
    }
    std::printf("letters %s\ncount %d\n", letras.c_str(), resultados.Num());
    return 0;
}

int Cmd_Revgeo(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string tolerancia, error;
    // A negative tolerance stands for no limit, which is what applies when the option is absent.
    double lon = 0, lat = 0, t = -1;
    if (!runner::Saca_Opcion(args, "--tolerance", tolerancia, error) || args.size() != 2 ||
        !runner::Lee_Par(args[1], ',', lon, lat) ||
        (!tolerancia.empty() && !runner::Lee_Numero(tolerancia, t)))
        return runner::Fail("usage: revgeo FILE LON,LAT [--tolerance M]");
    auto mapa = Abre_Direcciones(args[0], error);
    if (!mapa) return runner::Fail(error);
    TGeoCode g;
    DString linea;
    // The distance is compared here as well as being passed to the search: with --tolerance 50 an
    // address found 60 away prints "none". Finding nothing is an answer and not a failure, so the
    // exit code is 0 either way.
    if (mapa->Coordenada_a_GeoCode(TPuntoCoord(float(lon), float(lat)), t, g, 0, nullptr, 0) &&
        (t < 0 || g.distance <= t) && g.Retorna_Texto(linea))
        std::printf("%s\n", linea.c_str());
    else
        std::printf("none\n");
    return 0;
}

int Cmd_Geotext(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: geotext TEXT");
    TGeoCode g;
    // The text is parsed into a record and printed back from that record in both forms, so the
    // output shows what the parser kept. No map or installed data is involved.
    g.Lee_Texto(args[0].c_str());
    DString linea, pk;
    g.Retorna_Texto(linea);
    g.Retorna_Texto_PK(pk);
    std::printf("%s\npk %s\n", linea.c_str(), pk.c_str());
    return 0;
}

const runner::Runner_Command
    geoindex("geoindex",
             "geoindex build STREETS.csv OUT.mpvf: a fast map of the street table with its "
             "address index; areas N streets M groups G",
             Cmd_Geoindex);
const runner::Runner_Command
    geocode("geocode",
            "geocode FILE --city TEXT [--street TEXT] [--num N] [--max N]: match NAME LON LAT "
            "per result, letters CHARS, count N",
            Cmd_Geocode);
const runner::Runner_Command
    revgeo("revgeo", "revgeo FILE LON,LAT [--tolerance M]: the address line there, or none", Cmd_Revgeo);
const runner::Runner_Command geotext("geotext",
                                     "geotext TEXT: the address record read from the text, printed, "
                                     "then pk TEXT",
                                     Cmd_Geotext);

} // namespace
