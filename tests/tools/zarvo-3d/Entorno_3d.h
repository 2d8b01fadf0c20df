#pragma once
// What the zarvo-3d subcommands share: the options --size WxH (default 800x600),
// --camera LON,LAT,DIST,HEADING,PITCH (degrees, metres) and --set SECTION/KEY=VALUE,
// a document of the files named, and the viewer drawing into a headless context.

#include "Runner.h"
#include "app/view/Datos_zarvogps.h"
#include "platform/gl/Contexto_gl.h"
#include "view3d/Visor3d.h"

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

class TDocumento3D : public TDatos_ZarvoGPS {
public:
    TDocumento3D() : TDatos_ZarvoGPS(nullptr) {}
    int Mensaje(const char* texto, const char*, int, int) override;
    void Actualiza_Vista(int, void*) override {}
    void Repinta_Todo(TModoRepintado*) override {}
    void Repinta(TModoRepintado*) override {}
};

// The viewer of a run: repaint requests paint at once, other host operations do nothing.
class TVisorRunner : public TVisor3D_ZarvoGPS {
public:
    void Inicia_Bucle() override {}
    void Actualiza_Botones() override {}
    void Pide_Repintado() override { Repintate(false, false); }
    void Reinicia_3D(int, bool) override {}
    void Recoloca() override {}
    void Caption_Cambiado() override {}
    void Estado_Cambiado() override {}
    void Pon_Texto_Estado(const char*) override {}
    void Notifica_Capa_Regenerada(int, int) override {}
};

struct TEscena {
    TDocumento3D documento;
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
