#pragma once
// Helpers shared by the drawing runner's subcommands: numbers, pairs and colours
// read from arguments, and pictures written as PNG.

#include "Runner.h"
#include "drawing/Objetos_idc.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

class TDibIG;
class TImagenIG;

using runner::Lee_Numero;
using runner::Lee_Par;
// Six hexadecimal digits RRGGBB.
bool Lee_Color(const std::string& texto, TColorIG& c);
// The colour as RRGGBB.
std::string Texto_Color(TColorIG c);

// Failures give a text in error.
bool Guarda_Png(TImagenIG& imagen, const std::string& fichero, std::string& error);
// The bitmap drawn at its size into a picture and written.
bool Guarda_Png(const TDibIG& dib, const std::string& fichero, std::string& error);

// Arguments split into options with a value ("--name VALUE"), flags ("--name")
// and the rest, in order; numbers (also negative ones) are never taken for options.
struct TArgumentos {
    std::map<std::string, std::string> valores;
    // Every option with a value in order, repeated ones too.
    std::vector<std::pair<std::string, std::string>> todos;
    std::set<std::string> marcas;
    std::vector<std::string> sueltos;

    bool Tiene(const std::string& nombre) const { return valores.count(nombre) || marcas.count(nombre); }
    // The option's number; false (with a text) when it is given and not a number in
    // [lo, hi]; v stays when the option is absent.
    bool Numero(const std::string& nombre, double& v, double lo, double hi, std::string& error) const;
};
bool Separa_Argumentos(const std::vector<std::string>& args, std::initializer_list<const char*> con_valor,
                       std::initializer_list<const char*> marcas, TArgumentos& salida, std::string& error);
