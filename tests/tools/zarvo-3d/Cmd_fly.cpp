// zarvo-3d fly PATH.csv [options] FILE... OUT.png: the camera flies along the rows
// "LON,LAT,DIST,HEADING,PITCH" of the file, one frame a row, the terrain regenerating
// in its thread as the view moves; prints "order L" when a layer is ordered and
// "adopted L MS" when the paint adopted it (milliseconds after the order), then lets
// the terrain settle and saves the last frame.

#include "Entorno_3d.h"

#include "view3d/Modelo_montanyas_3d.h"
#include "view3d/Quads_capa_total.h"
#include "view3d/Thread_modelo3d.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

using Reloj = std::chrono::steady_clock;

struct TSeguimiento {
    int ordenes = 0;
    int nivel = 0;
    Reloj::time_point inicio;
    bool pendiente = false;
};

// Prints the orders given since the last look; after a notice of code 1 (the paint
// that answered it adopted the copy) the adoption of the pending order.
void Mira(v3d_runner::TVisorRunner& v, TSeguimiento& s, int aviso)
{
    if (aviso == 1 && s.pendiente) {
        const double ms = std::chrono::duration<double, std::milli>(Reloj::now() - s.inicio).count();
        std::printf("adopted %d %.0f\n", s.nivel, ms);
        s.pendiente = false;
    }
    TThreadModelo3D* hilo = v.Modelo().Cadena().Thread();
    if (!hilo || hilo->Ordenes() == s.ordenes) return;
    s.ordenes = hilo->Ordenes();
    if (hilo->Orden_Texturas()) return;
    s.nivel = v.Nivel_Capa(hilo->Capa());
    s.inicio = Reloj::now();
    s.pendiente = true;
    std::printf("order %d\n", s.nivel);
}

int Fly(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    v3d_runner::TOpciones o;
    if (!v3d_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (args.size() < 2) return runner::Fail("usage: fly PATH.csv [options] FILE... OUT.png");
    const std::string ruta = args.front(), salida = args.back();
    args.erase(args.begin());
    args.pop_back();
    std::ifstream f(ruta);
    if (!f) return runner::Fail("cannot read " + ruta);
    std::vector<v3d_runner::TOpciones> camaras;
    std::string linea;
    while (std::getline(f, linea)) {
        v3d_runner::TOpciones c = o;
        if (!linea.empty() && v3d_runner::Lee_Camara(linea, c)) camaras.push_back(c);
    }
    if (camaras.empty()) return runner::Fail("no camera rows in " + ruta);
    o.espera = true;
    v3d_runner::TEscena escena;
    if (!escena.Abre(args, o, error)) return runner::Fail(error);
    v3d_runner::TVisorRunner& v = escena.visor;
    TSeguimiento s;
    if (TThreadModelo3D* hilo = v.Modelo().Cadena().Thread()) s.ordenes = hilo->Ordenes();
    v.tras_aviso = [&](int codigo) { Mira(v, s, codigo); };
    for (const v3d_runner::TOpciones& c : camaras) {
        v3d_runner::Coloca_Camara(v, c);
        v.Repintate(false, false);
        v.Procesa_Avisos();
        v.Pide_Regeneracion();
        Mira(v, s, 0);
    }
    for (int i = 0; i < 6000 && !v.Espera_Asentado(0.05); ++i) Mira(v, s, 0);
    v.Repintate(false, false);
    v3d_runner::Imprime_Camara_Corta(v);
    v3d_runner::Imprime_Terreno(v);
    if (!v3d_runner::Guarda_Png(v.Camara(), salida, error)) return runner::Fail(error);
    return 0;
}

runner::Runner_Command fly("fly", "PATH.csv [options] FILE... OUT.png", Fly);

} // namespace
