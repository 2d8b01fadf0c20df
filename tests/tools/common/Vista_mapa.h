#pragma once
// What the runners that draw a map view into a PNG share: the options --proj TEXT
// --center LON,LAT --mpp M --size WxH [--dump] OUT.png (and a runner's own options
// with a value), a settings folder of the run only, and the view itself over a
// picture, centred on the position at the scale asked for.

#include "Runner.h"
#include "coords/Proyeccion.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"

#include <functional>
#include <string>

namespace runner {

struct Opciones_Vista {
    std::string proyeccion, centro, salida;
    double lon = 0, lat = 0, metros_pixel = 0;
    int ancho = 0, alto = 0;
    bool dump = false;
};

// A runner's own option with a value: false for a name it does not know or a bad value.
using Opcion_Extra = std::function<bool(const std::string& nombre, const std::string& valor)>;

// The arguments after the file (if any) of the subcommand; `extras` names the own
// options that take a value.
bool Lee_Opciones_Vista(const Args& args, size_t desde, Opciones_Vista& o, std::string& error,
                        const char* uso, const std::vector<std::string>& extras = {},
                        const Opcion_Extra& extra = {});

// A settings folder of this run only (ZARVOGPS_HOME), removed at the end, so that no
// user's settings change the picture and none are written.
class TCarpetaPropia {
public:
    TCarpetaPropia();
    ~TCarpetaPropia();
    TCarpetaPropia(const TCarpetaPropia&) = delete;
    TCarpetaPropia& operator=(const TCarpetaPropia&) = delete;
    bool Valida() const { return !carpeta_.empty(); }

private:
    std::string carpeta_;
};

// Writes one SECTION/KEY=VALUE (the runners' --set) into the settings; false with
// the error for a malformed text or an unknown setting.
bool Asigna_Ajuste(const std::string& texto, std::string& error);

// The datum list, the language texts and the projection list of the program folder.
bool Prepara_Datos_Programa(std::string& error);

// The map view over a white picture with the fixed font of the pictures.
class TVistaMapa {
public:
    bool Prepara(const Opciones_Vista& o, std::string& error);
    // Ends drawing and writes the PNG.
    bool Guarda(const std::string& fichero);

    TProyeccion proyeccion;
    TImagenIG imagen;
    IDC_ZarvoGPS dc;
};

} // namespace runner
