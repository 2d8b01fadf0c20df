#pragma once
// The replay as a web page: a picture of the view, one sprite image per flight and
// a JavaScript player that moves the sprites over the picture along pixel positions
// sampled in advance at a fixed time step. TPaginaAnimacion writes the page with
// its images into one folder; TVolAnimacioWeb and TPuntAnimacioWeb hold the
// flights and their points in picture pixels.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Temps.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IDC_ZarvoGPS;
class TVecVuelos;
class TVolGPS;

class TPuntAnimacioWeb {
public:
    explicit TPuntAnimacioWeb(const TTemps& tiempo) : Tiempo(tiempo) {}
    int32_t x = 0, y = 0;
    TTemps Tiempo; // the point's local time
};

class TVolAnimacioWeb {
public:
    explicit TVolAnimacioWeb(TVolGPS& vol);
    TVolAnimacioWeb(const char* nombre, const char* icono) : Nombre(nombre), Icono(icono) {}
    void Anyadir_Punto(const TPuntAnimacioWeb& punto) { Puntos.push_back(punto); }
    // The pixel position at the time t of a rising sequence of times (the search
    // goes on from the last point found); -1, -1 outside the flight.
    void Posicion(double t, int32_t& x, int32_t& y);

    std::vector<TPuntAnimacioWeb> Puntos;
    DString Nombre;
    TStringNomFitx Icono;

private:
    size_t siguiente_ = 1;
};

class TPaginaAnimacion {
public:
    static constexpr int Paso_Segundos = 10;
    static constexpr int Max_Muestras = 3000;

    void Pon_Imagen(const char* imagen);
    void Anyadir_Vuelo(std::unique_ptr<TVolAnimacioWeb> vuelo) { Vuelos.push_back(std::move(vuelo)); }
    // Writes the page, the flights' sprites and the fixed images of the player; false
    // with the error text. Existing fixed images are replaced only when the
    // question (asked once, when one exists) answers yes; without it they stay.
    bool Escribe(const TStringNomFitx& pagina, DString& error);
    // The page text alone, after the sampling (Escribe's sprites named by nombres).
    std::string Texto(const std::vector<std::string>& sprites);
    // Samples per flight, first sample time and step from the flights' times.
    void Muestrea();

    std::vector<std::unique_ptr<TVolAnimacioWeb>> Vuelos;
    int Num_Muestras = 0;
    TTemps Primera_Muestra;
    int Segundos_Muestras = Paso_Segundos;
    TStringNomFitx Imagen;
    // Where the fixed images are copied from (the program's "symbols/web").
    TStringNomFitx Origen_Simbolos;
    std::function<bool()> Pregunta_Reemplazar;

private:
    // The sprite file of flight i written beside the page, or "p1.gif".
    std::string Escribe_Sprite(TVolAnimacioWeb& vuelo, const TStringNomFitx& pagina);
    bool Copia_Simbolos(const TStringNomFitx& pagina, DString& error);
};

// The text in ISO 8859-1 for an HTML page: markup characters and the characters
// beyond Latin-1 as character references.
std::string Texto_HTML_Latin1(const char* texto);

// The page of every flight of the set, visible or not, at the pixels of the view:
// one point per track point with its local time.
bool Escribe_Pagina_Vuelos(TVecVuelos& vuelos, IDC_ZarvoGPS& dc, const char* imagen, const char* pagina,
                           std::function<bool()> reemplazar, DString& error);
