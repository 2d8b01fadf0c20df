#pragma once
// What the zarvo-3d subcommands share: the options --size WxH (default 800x600),
// --camera LON,LAT,DIST,HEADING,PITCH (degrees, metres), --set SECTION/KEY=VALUE,
// --mode 0..5 (terrain render mode), --single-grid, --map FILE (a chart) and --wait
// (regenerations run until the terrain settles), --time UTC and --follow N (replay
// time and followed track), a document of the files named, and the viewer drawing
// into a headless context.

#include "Runner.h"
#include "../../common/Documento_sin_vista.h"
#include "../../view3d/Visor_sin_ventana_3d.h"
#include "platform/gl/Contexto_gl.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace v3d_runner {

struct TOpciones {
    int ancho = 800, alto = 600;
    // The drawing surface, when a run resizes the view beyond its first size.
    int ancho_superficie = 0, alto_superficie = 0;
    bool con_camara = false;
    double lon = 0, lat = 0, distancia = 0, rumbo = 0, cabeceo = 0;
    int modo = -1;
    bool rejilla_unica = false, espera = false;
    std::string mapa;
    // --map-3d: the map's vector part is shown in the 3-D view too.
    bool mapa_3d = false;
    // A photo folder or group file shown in the scene.
    std::string fotos;
    // --time UTC (ISO 8601 or seconds since 1970): the replay time; --follow N: the
    // camera's reference on track N (from 0) at that time.
    bool con_tiempo = false;
    double tiempo = 0;
    int sigue = -1;
    // --track-colour 0xBBGGRR: every track in that colour (-1: their own).
    long color_track = -1;
};

// Takes a flag out of the arguments; whether it was there.
bool Saca_Bandera(runner::Args& args, const std::string& nombre);
bool Lee_Camara(const std::string& t, TOpciones& o);

// Takes the options out of the arguments and prepares the run (settings folder,
// program data, the font system); false with the error.
bool Prepara(runner::Args& args, TOpciones& o, std::string& error);

// The viewer of a run: repaint requests paint at once; the terrain's notices
// (window message 19491) wait in a queue until the run takes them.
class TVisorRunner : public TVisor3D_Sin_Ventana {
public:
    TVisorRunner() { repinta_al_pedir = true; }
    ~TVisorRunner() override { Para_Thread_Terreno(); }
    void Notifica_Capa_Regenerada(int codigo, int) override;
    // Answers the notices queued so far; how many.
    int Procesa_Avisos();
    // Notices and regenerations until the terrain settles (at most `segundos`).
    bool Espera_Asentado(double segundos);
    // The layer of the chain (1 the head), 0 when it is not in it.
    int Nivel_Capa(const void* capa);
    // Called after each notice was answered, with its code.
    std::function<void(int)> tras_aviso;

private:
    std::mutex bloqueo_;
    std::deque<int> avisos_;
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

// Waits while the document's charts load (at most 10 s).
void Espera_Charts(TDatos_ZarvoGPS& documento);
// The camera of the options (reference point at the terrain, distance, heading, pitch).
void Coloca_Camara(TVisor3D_ZarvoGPS& visor, const TOpciones& o);
// "layers N" and "triangles N" of the viewer's terrain.
void Imprime_Terreno(TVisor3D_ZarvoGPS& v);
// "camera LON LAT DIST HEADING PITCH" of the viewer's camera.
void Imprime_Camara_Corta(const TVisor3D_ZarvoGPS& v);
// eye, target, up (world, z up), fovy, near and far, and the world's projection.
void Imprime_Camara(TVisor3D_ZarvoGPS& v);
bool Guarda_Png(IDCOpenGL& dc, const std::string& fichero, std::string& error);

} // namespace v3d_runner
