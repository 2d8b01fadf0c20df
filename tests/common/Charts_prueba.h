/*
 * Answers map and address queries from values a test sets, with no map file read. Charts passed to
 * Anyade_Chart belong to the set, whose destructor deletes them, so they must come from new and be
 * added once. Position searches go through the set to each chart's Contiene_Coord in the order of
 * charts, while Retorna_Hijos follows orden once that is filled. Address searches on a chart
 * ignore its longitude limit.
 */
#pragma once
// Stand-in charts for tests: a chart over the positions east of a longitude that
// answers an address, in a country when given (or throws when asked), and a set that
// keeps its charts in load order, finds the first that shows a point and answers
// every address search with one address of the query's city.

#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "coords/Punt_coords.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

class TChartPrueba : public TInterfazMapa {
public:
    TChartPrueba(double lon_minima, const char* calle, bool lanza = false)
        : TInterfazMapa(nullptr), lon_minima_(lon_minima), calle_(calle), lanza_(lanza)
    {
    }
    bool Calibra_Rectangulo(const TRectCoord&, double, double, TProyeccion*) override { return false; }
    double Retorna_Pixels_Metro() override { return 1.0; }
    bool Coord_a_Pixel(const TPuntoCoord&, vector2D&) override { return false; }
    bool Pixel_a_Coord(const vector2D&, TPuntoCoord&) override { return false; }
    bool Es_Nuevo() override { return false; }
    // The limit itself is inside: with a minimum of 2.0, longitude 2.0 matches and 1.99 does not,
    // at any latitude.
    bool Contiene_Coord(const TPuntoCoord& c, TProyeccion*) override { return c.longitud >= lon_minima_; }
    bool Carga(int, DString&, bool&, int, TMonitorProc*) override { return true; }
    void Borra_Datos() override {}
    int64_t Memoria_Usada() override { return 0; }
    bool Coords_a_Geocode(const TPuntoCoord&, double tolerancia, TProyeccion*, TGeoCode& direccion) override
    {
        // Tested before the street, so a throwing chart throws even when it has no street.
        if (lanza_) throw std::runtime_error("broken index");
        if (!calle_) return false;
        direccion.street = calle_;
        if (pais) direccion.country = pais;
        // The distance found is the tolerance asked for: a search within 50 reports 50.
        direccion.distance = tolerancia;
        return true;
    }

    const char* pais = nullptr; // the country of the addresses; none while null

private:
    double lon_minima_;
    // The pointer is kept, not the text, so the string must outlive the chart; null means no
    // address is found.
    const char* calle_;
    bool lanza_;
};

class TCjtoChartsPrueba : public TInterfazCjtoCharts {
public:
    TCjtoChartsPrueba() : TInterfazCjtoCharts(nullptr) {}
    ~TCjtoChartsPrueba() override
    {
        for (TInterfazMapa* c : charts) delete c;
    }
    bool Anyade_Chart(TInterfazMapa* c, int, DString&, bool&, TMonitorProc*) override
    {
        charts.push_back(c);
        return true;
    }
    int Num() override { return int(charts.size()); }
    bool Hay_Charts() override { return !charts.empty(); }
    TInterfazMapa* Retorna_Ultimo_Chart() override { return charts.empty() ? nullptr : charts.back(); }
    bool Solo_Chart_Nuevo() override { return charts.empty(); }
    double Retorna_Pixels_Metro_Ultimo() override { return 1.0; }
    void Cierra_Todos() override {}
    bool Cierra_Chart(TInterfazMapa*) override { return false; }
    // A negative index becomes a huge size_t, so at() throws for it as it does past the end.
    TInterfazMapa* Chart(int i) override { return charts.at(size_t(i)); }
    // The drawing order, front first; the load order while empty.
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override
    {
        // A filled orden replaces the whole list: a chart left out of it is not returned, though
        // Num() still counts it.
        for (TInterfazMapa* c : orden.empty() ? charts : orden) hijos.Inserta(c);
    }
    TInterfazMapa* Chart_En_Coord(const TPuntoCoord& c, TProyeccion* p) override
    {
        // Where charts overlap the earlier one wins: with minima 0 and 2 loaded in that order,
        // longitude 3 gives the first.
        for (TInterfazMapa* m : charts)
            if (m->Contiene_Coord(c, p)) return m;
        return nullptr;
    }
    void Pinta(IDC_ZarvoGPS&, bool, bool, TMonitorProc*, bool, bool, bool, int, TParamsSubTDib*) override {}
    int64_t Memoria_Usada() override { return 0; }
    void Pon_Relieves(TInterfazRelieves*) override {}
    bool Geocode_a_Coords(const TGeoCode& consulta, VectorP<TGeoCode>& resultados, int maximo, DString&) override
    {
        if (maximo < 1) return false;
        auto* g = new TGeoCode;
        g->city = consulta.city;
        resultados.Inserta(g);
        return true;
    }
    bool Mueve_Hijo(TElementoGPS* hijo, int desplazamiento) override
    {
        const auto it = std::find(charts.begin(), charts.end(), hijo);
        if (it == charts.end()) return false;
        const long j = (it - charts.begin()) + desplazamiento;
        if (j < 0 || j >= long(charts.size())) return false;
        // Swaps two places without shifting those between: moving the third of three charts by -2
        // gives third, second, first. orden stays as it was.
        std::swap(*it, charts[size_t(j)]);
        return true;
    }
    std::vector<TInterfazMapa*> charts;
    // Borrowed pointers; the destructor frees only those in charts.
    std::vector<TInterfazMapa*> orden;
};
