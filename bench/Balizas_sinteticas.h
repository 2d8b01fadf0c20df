#pragma once
// A GPX file of n waypoints scattered over the globe, each with an elevation, a name
// and a comment (with an entity), and with a symbol when asked.
#include <cstdio>
#include <random>

inline void Escribe_Balizas_GPX(const char* ruta, int n, bool con_simbolo)
{
    std::FILE* f = std::fopen(ruta, "w");
    std::fprintf(
        f, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n");
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180), ele(0, 4000);
    for (int i = 0; i < n; i++) {
        std::fprintf(f,
                     "<wpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.2f</ele><name>WPT%06d</name><cmt>waypoint %d "
                     "&amp; more</cmt>",
                     lat(rng), lon(rng), ele(rng), i, i);
        std::fprintf(f, con_simbolo ? "<sym>Flag</sym></wpt>\n" : "</wpt>\n");
    }
    std::fprintf(f, "</gpx>\n");
    std::fclose(f);
}
