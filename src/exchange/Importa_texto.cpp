#include "exchange/Importa_texto.h"

#include "base/Matrix3.h"
#include "base/Nom_fitx.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_grados.h"
#include "data/Avisos_lectura.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

namespace {

constexpr int Campo_Altitud_Baliza = 707;
constexpr double Minimo_Coordenada = 1e-8;

// A plain number, blanks around it allowed; with coma a decimal comma reads as a
// point. False for a text that is no number ("Name", an empty value, "nan").
bool Numero(std::string t, bool coma, double& v)
{
    if (coma)
        for (char& c : t)
            if (c == ',') c = '.';
    std::string_view resto;
    return Lee_Valor_En_Rango(t, -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida, v, &resto) &&
           resto.find_first_not_of(" \t") == std::string_view::npos;
}

// An angle with its hemisphere letter, else a plain number.
bool Coordenada(const std::string& t, bool coma, double& v)
{
    bool latitud = false;
    DString error;
    return Lee_Angulo(t, latitud, v, error) || Numero(t, coma, v);
}

// Calls linea(text, number from 1) for each line of the text. Lines end at LF (a CR
// before it dropped); without vacias a lone CR ends a line too and empty lines are
// passed over.
template <class F> void Recorre_Lineas(const std::string& texto, bool vacias, F&& linea)
{
    const char* cortes = vacias ? "\n" : "\r\n";
    int64_t numero = 1;
    for (size_t inicio = 0; inicio < texto.size();) {
        size_t p = texto.find_first_of(cortes, inicio);
        if (p == std::string::npos) p = texto.size();
        std::string_view l(texto.data() + inicio, p - inicio);
        if (vacias && !l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (vacias || !l.empty()) linea(l, numero);
        // CR LF is one line end.
        if (p < texto.size() && texto[p] == '\r' && p + 1 < texto.size() && texto[p + 1] == '\n') p++;
        inicio = p + 1;
        numero++;
    }
}

// A line of nothing but blanks: no row at all.
bool Linea_Vacia(std::string_view l)
{
    return l.find_first_not_of(" \t\r") == std::string_view::npos;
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
                         TVolGPS& track, TAvisosLectura& avisos)
{
    std::vector<std::string> valores;
    bool cortada = false;
    Recorre_Lineas(texto, true, [&](std::string_view linea, int64_t numero) {
        Separa_Campos_Linea(std::string(linea).c_str(), valores, o.separadores.c_str(), o.secundarios.c_str());
        auto punto = std::make_unique<TPuntVol>(&track);
        double x = 0, y = 0;
        bool con_x = false, con_y = false;
        const int n = std::min<int>(int(valores.size()), o.campos->Num());
        for (int i = 0; i < n; i++) {
            const int id = (*o.campos)[i].id;
            if (id == Campo_Importa_X) con_x = Coordenada(valores[i], false, x);
            else if (id == Campo_Importa_Y) con_y = Coordenada(valores[i], false, y);
            else if (id >= 0) {
                DString error;
                punto->Asigna_Val_Campo(id, TValCampo(std::atof(valores[i].c_str()), valores[i].c_str(), nullptr),
                                        error);
            }
        }
        // Coordinates at 0 mark a missing fix in logs: the line breaks the track
        // like a blank one, unwarned.
        const bool en_cero = con_x && con_y && (std::fabs(x) <= Minimo_Coordenada || std::fabs(y) <= Minimo_Coordenada);
        if (con_x && con_y && !en_cero && Posicion(o, x, y, 0, punto->Posicion) &&
            Grados_En_Globo(punto->Posicion.longitud, punto->Posicion.latitud)) {
            if (cortada && o.corta_tramos && track.Puntos.Num() > 0) punto->Tramo();
            cortada = false;
            track.Anyadir_Punto(punto.release(), -1, false);
            return;
        }
        if (!en_cero && !Linea_Vacia(linea)) avisos.Anyade(numero, Motivo_Aviso::Posicion);
        cortada = o.corta_tramos;
    });
    track.Recalculate();
    TStringNomFitx nombre(fichero);
    nombre.Cambia_Extension("trk");
    track.fichero = nombre;
    track.Marca_Modificado();
}

void Importa_Balizas_Texto(const std::string& texto, const TOpcionesImportaTexto& o, TBalizas& balizas,
                           TAvisosLectura& avisos)
{
    std::vector<std::string> valores;
    Recorre_Lineas(texto, false, [&](std::string_view linea, int64_t numero) {
        if (Linea_Vacia(linea)) return;
        Separa_Campos_Linea(std::string(linea).c_str(), valores, o.separadores.c_str(), o.secundarios.c_str());
        // The waypoint joins the set once read: a value set on a member marks the
        // whole set changed and recomputes its extent, which for every row of a
        // large file would make the import quadratic.
        auto b = std::make_unique<TBaliza>(nullptr);
        double x = 0, y = 0, z = 0;
        bool con_x = false, con_y = false, con_altitud = false;
        const int n = std::min<int>(int(valores.size()), o.campos->Num());
        for (int i = 0; i < n; i++) {
            const int id = (*o.campos)[i].id;
            DString t(valores[i].c_str());
            t.Quita_Espacios();
            t.Quita_Comillas();
            const std::string v = t.Std();
            if (id == Campo_Altitud_Baliza) {
                con_altitud = Numero(v, true, z);
            }
            else if (id == Campo_Importa_X) con_x = Coordenada(v, true, x);
            else if (id == Campo_Importa_Y) con_y = Coordenada(v, true, y);
            else if (id >= 0) {
                std::string coma = v;
                std::replace(coma.begin(), coma.end(), ',', '.');
                DString error;
                b->Asigna_Val_Campo(id, TValCampo(std::atof(coma.c_str()), v.c_str(), nullptr), error);
            }
        }
        // A row whose coordinates do not read (a header line, a cut row) is no
        // waypoint at 0 N 0 E: it is left out and named in the warning.
        if (!con_x || !con_y || !Posicion(o, x, y, z, b->coord) ||
            !Grados_En_Globo(b->coord.longitud, b->coord.latitud)) {
            avisos.Anyade(numero, Motivo_Aviso::Posicion);
            return;
        }
        if (con_altitud) b->altitud = Altitud_Leida(z);
        b->Pon_Padre(&balizas);
        balizas.balizas.Inserta(b.release());
    });
    balizas.Recalcula_Extension();
    balizas.Marca_Modificado();
}
