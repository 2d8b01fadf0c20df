// zarvo-3d events SCRIPT [options] FILE... [OUT.png]: mouse, wheel, key and command
// lines run on the viewer as the frame passes them, the camera printed after each:
//   press X Y [left|right|middle] [shift|ctrl|alt]...   move X Y   release X Y
//   wheel X Y N (N the wheel delta, 120 a notch)   key NAME   cmd ID
//   size W H: the view resized to W x H pixels, as docking the frame resizes it
//   (the drawing surface is made as large as the script's largest size).

#include "Entorno_3d.h"

#include "app/settings/Listas_comandas.h"
#include "base/Vector_comandas.h"
#include "drawing/Rect4_ig.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Virtual keys by name.
const std::map<std::string, int> Teclas = {{"Up", 38},     {"Down", 40},  {"Left", 37},   {"Right", 39},
                                           {"PageUp", 33}, {"Prior", 33}, {"PageDown", 34}, {"Next", 34},
                                           {"Plus", 107},  {"Minus", 109}, {"Space", 32}};

bool Linea(v3d_runner::TVisorRunner& v, const std::string& linea, TBotonesRaton& botones, std::string& error)
{
    std::istringstream in(linea);
    std::string orden;
    if (!(in >> orden) || orden[0] == '#') return true;
    if (orden == "press" || orden == "move" || orden == "release" || orden == "wheel") {
        int x = 0, y = 0;
        if (!(in >> x >> y)) {
            error = "bad line: " + linea;
            return false;
        }
        if (orden == "press") {
            botones = TBotonesRaton();
            std::string palabra;
            bool boton = false;
            while (in >> palabra) {
                if (palabra == "right") boton = botones.derecho = true;
                else if (palabra == "middle") boton = botones.medio = true;
                else if (palabra == "left") boton = botones.izquierdo = true;
                else if (palabra == "shift") botones.shift = true;
                else if (palabra == "ctrl") botones.ctrl = true;
                else if (palabra == "alt") botones.alt = true;
            }
            if (!boton) botones.izquierdo = true;
            v.Raton_Pulsado({x, y}, botones);
        } else if (orden == "move") {
            v.Raton_Movido({x, y}, botones);
        } else if (orden == "release") {
            v.Raton_Soltado({x, y});
            botones = TBotonesRaton();
        } else {
            int n = 0;
            in >> n;
            // As the frame passes it: minus the delta, at least -130.
            int d = -n;
            if (d < -130) d = -130;
            v.Rueda_Raton(d, botones);
        }
        return true;
    }
    if (orden == "key") {
        std::string nombre;
        in >> nombre;
        const auto t = Teclas.find(nombre);
        if (t == Teclas.end()) {
            error = "unknown key " + nombre;
            return false;
        }
        const int id = Comanda_Tecla_3D(t->second);
        if (id >= 0) v.Ejecuta_Comanda(id, false);
        return true;
    }
    if (orden == "cmd") {
        int id = 0;
        in >> id;
        v.Ejecuta_Comanda(id, false);
        return true;
    }
    error = "unknown line: " + linea;
    return false;
}

int Events(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    v3d_runner::TOpciones o;
    if (!v3d_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (args.empty()) return runner::Fail("usage: events SCRIPT [options] FILE... [OUT.png]");
    std::ifstream guion(args[0]);
    if (!guion) return runner::Fail("cannot read " + args[0]);
    args.erase(args.begin());
    std::vector<std::string> lineas;
    for (std::string linea; std::getline(guion, linea);) {
        int ancho = 0, alto = 0;
        if (std::sscanf(linea.c_str(), "size %d %d", &ancho, &alto) == 2) {
            o.ancho_superficie = std::max(o.ancho_superficie, ancho);
            o.alto_superficie = std::max(o.alto_superficie, alto);
        }
        lineas.push_back(linea);
    }
    std::string salida;
    if (!args.empty() && args.back().size() > 4 && args.back().substr(args.back().size() - 4) == ".png") {
        salida = args.back();
        args.pop_back();
    }
    DString texto;
    if (TVectorComandas* teclas = Lista_Comandas_Tipo(4)) teclas->Carga(texto);
    v3d_runner::TEscena escena;
    if (!escena.Abre(args, o, error)) return runner::Fail(error);
    escena.visor.Repintate(false, false);
    v3d_runner::Imprime_Camara_Corta(escena.visor);
    TBotonesRaton botones;
    for (const std::string& linea : lineas) {
        int ancho = 0, alto = 0;
        if (std::sscanf(linea.c_str(), "size %d %d", &ancho, &alto) == 2) {
            escena.visor.Redimensiona(TRect(0, 0, ancho, alto));
            escena.visor.Repintate(false, false);
        } else if (!Linea(escena.visor, linea, botones, error)) {
            return runner::Fail(error);
        }
        std::istringstream in(linea);
        std::string orden;
        if (in >> orden && orden[0] != '#') v3d_runner::Imprime_Camara_Corta(escena.visor);
    }
    if (!salida.empty() && !v3d_runner::Guarda_Png(escena.visor.Camara(), salida, error)) return runner::Fail(error);
    return 0;
}

runner::Runner_Command events("events", "SCRIPT [--size WxH] [--camera ...] [--set S/K=V] FILE... [OUT.png]", Events);

} // namespace
