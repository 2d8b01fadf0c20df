#pragma once
// What the zarvo-3d subcommands share: the options --size WxH (default 800x600),
// --camera LON,LAT,DIST,HEADING,PITCH (degrees, metres) and --set SECTION/KEY=VALUE,
// a document of the files named, and the viewer drawing into a headless context.

#include "Runner.h"
#include "../../common/Documento_sin_vista.h"
#include "../../view3d/Visor_sin_ventana_3d.h"
#include "platform/gl/Contexto_gl.h"

#include <memory>
#include <string>

namespace v3d_runner {

struct TOpciones {
    int ancho = 800, alto = 600;
    bool con_camara = false;
    double lon = 0, lat = 0, distancia = 0, rumbo = 0, cabeceo = 0;
};

// Takes the options out of the arguments and prepares the run (settings folder,
// program data, the font system); false with the error.
bool Prepara(runner::Args& args, TOpciones& o, std::string& error);

// The viewer of a run: repaint requests paint at once.
class TVisorRunner : public TVisor3D_Sin_Ventana {
public:
    TVisorRunner() { repinta_al_pedir = true; }
};

struct TEscena {
    TDocumentoSinVista documento{true};
    TVisorRunner visor;
    std::unique_ptr<gl::TContextoGL> contexto;
    // Opens the files (tracks and elevation models), starts the viewer on a headless
    // context over the data's extent and puts the camera where the options say.
    bool Abre(const runner::Args& ficheros, const TOpciones& o, std::string& error);
    ~TEscena();
};

// "camera LON LAT DIST HEADING PITCH" of the viewer's camera.
void Imprime_Camara_Corta(const TVisor3D_ZarvoGPS& v);
// eye, target, up (world, z up), fovy, near and far, and the world's projection.
void Imprime_Camara(TVisor3D_ZarvoGPS& v);
bool Guarda_Png(IDCOpenGL& dc, const std::string& fichero, std::string& error);

} // namespace v3d_runner
