#include "exchange/Importa_texto.h"

#include "base/Matrix3.h"
#include "base/Nom_fitx.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_grados.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr int Campo_Altitud_Baliza = 707;
constexpr double Minimo_Coordenada = 1e-8;

// A plain number; with coma a decimal comma reads as a point.
double Numero(std::string t, bool coma)
{
    if (coma)
        for (char& c : t)
            if (c == ',') c = '.';
    return std::atof(t.c_str());
}

// An angle with its hemisphere letter, else a plain number.
double Coordenada(const std::string& t, bool coma)
{
    bool latitud = false;
    double v = 0;
    DString error;
    if (Lee_Angulo(t, latitud, v, error)) return v;
    return Numero(t, coma);
}

std::vector<std::string> Lineas(const std::string& texto, bool vacias)
{
    std::vector<std::string> lineas;
    size_t inicio = 0;
    const char* cortes = vacias ? "\n" : "\r\n";
    for (size_t p = 0;; inicio = p + 1) {
        p = texto.find_first_of(cortes, inicio);
        std::string l = texto.substr(inicio, p == std::string::npos ? std::string::npos : p - inicio);
        if (vacias) {
            const size_t cr = l.find('\r');
            if (cr != std::string::npos) l.erase(cr, 1);
        }
        if (vacias || !l.empty()) lineas.push_back(l);
        if (p == std::string::npos) break;
    }
    if (vacias && !texto.empty() && texto.back() == '\n') lineas.pop_back();
    return lineas;
}

bool Posicion(const TOpcionesImportaTexto& o, double x, double y, double z, TPuntoCoord& c)
{
    if (!o.proyeccion || !o.proyeccion->Proy_a_Coord(vector3D(x, y, z), c, o.datum)) return false;
    c.Cambia_Datum(o.datum, -1);
    return true;
}

} // namespace

bool Lee_Texto_Importa(const char* fichero, std::string& texto)
{
    std::ifstream f(fichero, std::ios::binary);
    if (!f) return false;
    std::stringstream s;
    s << f.rdbuf();
    texto = s.str();
    return true;
}

void Separa_Campos_Linea(const char* linea, std::vector<std::string>& valores, const char* separadores,
                         const char* secundarios)
{
    valores.clear();
    const std::string l = linea ? linea : "";
    const std::string sep = separadores ? separadores : "";
    std::vector<std::string> primeros;
    size_t inicio = 0;
    for (size_t p; (p = l.find_first_of(sep, inicio)) != std::string::npos && !sep.empty(); inicio = p + 1)
        primeros.push_back(l.substr(inicio, p - inicio));
    primeros.push_back(l.substr(inicio));
    const std::string sec = secundarios ? secundarios : "";
    for (const std::string& v : primeros) {
        if (sec.empty() || v.empty()) {
            valores.push_back(v);
            continue;
        }
        size_t a = 0;
        for (size_t p;; a = p + 1) {
            p = v.find_first_of(sec, a);
            const std::string parte = v.substr(a, p == std::string::npos ? std::string::npos : p - a);
            if (!parte.empty()) valores.push_back(parte);
            if (p == std::string::npos) break;
        }
    }
}

void Importa_Track_Texto(const char* fichero, const std::string& texto, const TOpcionesImportaTexto& o,
                         TVolGPS& track)
{
    std::vector<std::string> valores;
    bool cortada = false;
    for (const std::string& linea : Lineas(texto, true)) {
        Separa_Campos_Linea(linea.c_str(), valores, o.separadores.c_str(), o.secundarios.c_str());
        auto punto = std::make_unique<TPuntVol>(&track);
        double x = 0, y = 0;
        const int n = std::min<int>(int(valores.size()), o.campos->Num());
        for (int i = 0; i < n; i++) {
            const int id = (*o.campos)[i].id;
            if (id == Campo_Importa_X) x = Coordenada(valores[i], false);
            else if (id == Campo_Importa_Y) y = Coordenada(valores[i], false);
            else if (id >= 0) {
                DString error;
                punto->Asigna_Val_Campo(id, TValCampo(std::atof(valores[i].c_str()), valores[i].c_str(), nullptr),
                                        error);
            }
        }
        if (std::fabs(x) > Minimo_Coordenada && std::fabs(y) > Minimo_Coordenada &&
            Posicion(o, x, y, 0, punto->Posicion)) {
            if (cortada && o.corta_tramos && track.Puntos.Num() > 0) punto->Tramo();
            cortada = false;
            track.Anyadir_Punto(punto.release(), -1, false);
        } else {
            cortada = o.corta_tramos;
        }
    }
    track.Recalculate();
    TStringNomFitx nombre(fichero);
    nombre.Cambia_Extension("trk");
    track.fichero = nombre;
    track.Marca_Modificado();
}

void Importa_Balizas_Texto(const std::string& texto, const TOpcionesImportaTexto& o, TBalizas& balizas)
{
    std::vector<std::string> valores;
    for (const std::string& linea : Lineas(texto, false)) {
        Separa_Campos_Linea(linea.c_str(), valores, o.separadores.c_str(), o.secundarios.c_str());
        auto b = std::make_unique<TBaliza>(&balizas);
        double x = 0, y = 0, z = 0;
        bool con_altitud = false;
        const int n = std::min<int>(int(valores.size()), o.campos->Num());
        for (int i = 0; i < n; i++) {
            const int id = (*o.campos)[i].id;
            DString t(valores[i].c_str());
            t.Quita_Espacios();
            t.Quita_Comillas();
            const std::string v = t.Std();
            if (id == Campo_Altitud_Baliza) {
                z = Numero(v, true);
                con_altitud = true;
            }
            else if (id == Campo_Importa_X) x = Coordenada(v, true);
            else if (id == Campo_Importa_Y) y = Coordenada(v, true);
            else if (id >= 0) {
                DString error;
                b->Asigna_Val_Campo(id, TValCampo(Numero(v, true), v.c_str(), nullptr), error);
            }
        }
        Posicion(o, x, y, z, b->coord);
        if (con_altitud) b->altitud = Altitud_Leida(z);
        balizas.balizas.Inserta(b.release());
    }
    balizas.Recalcula_Extension();
    balizas.Marca_Modificado();
}
