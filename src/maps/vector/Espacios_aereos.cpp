// OpenAir airspace files read into a zone: the records of each airspace, from AC to
// the next AC, build one polyline.

#include "maps/vector/Espacios_aereos.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "coords/Unidades.h"
#include "data/Avisos_lectura.h"
#include "maps/vector/Zonas_mapa.h"
#include "maps/vector/Zonas_mapa_texto.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Turns the text of an airspace file into polylines and fills a map zone with them.
// Lee_Fichero_OpenAir feeds each line to TLectorOpenAir, which keeps the open airspace as the last
// element of the caller's vector, and also the arc centre, the direction and the current line
// number. An AC record closes the previous airspace and opens the next, so the last one needs a
// closing call after the loop. Records that do not read become warnings with their line number.
// TZonaMapa::Lee_Espacios_Aereos then takes over the polylines and builds their layers.
constexpr int Unidad_Metros = 10;
constexpr int Unidad_Millas_Nauticas = 13;
constexpr int Unidad_Pies = 14;

double Pies_a_Metros(double pies)
{
    return TUnidades::Convierte(pies, 1, Unidad_Pies, Unidad_Metros);
}

double Millas_a_Metros(double millas)
{
    return TUnidades::Convierte(millas, 1, Unidad_Millas_Nauticas, Unidad_Metros);
}

bool Empieza(std::string_view t, std::string_view prefijo)
{
    return t.substr(0, prefijo.size()) == prefijo;
}

// The largest magnitude of a number of a record (a radius in nautical miles, an arc's
// angle in degrees is held to a turn either way).
constexpr double Numero_Maximo = 1e6;
constexpr double Radio_Maximo = 10800;
constexpr double Angulo_Maximo = 360;

// The number at the start, from minimo to maximo, and the text after it; false when
// there is none.
bool Numero_Y_Resto(std::string_view t, double& valor, std::string_view& resto, double minimo = -Numero_Maximo,
                    double maximo = Numero_Maximo)
{
    if (!Lee_Valor_En_Rango(t, minimo, maximo, valor, &resto)) return false;
    resto = Recorta(resto);
    return true;
}

// Degrees, minutes below 60 and optional seconds below 60 joined by ":".
bool Lee_Angulo(std::string_view t, double& grados)
{
    // At least degrees and minutes are required, so "45.5" alone is refused. The degrees start at
    // 0 because the sign comes from the hemisphere letter, in Lee_Coordenada_OpenAir.
    const auto partes = Corta(Recorta(t), ':', 3);
    if (partes.size() < 2) return false;
    double g = 0, m = 0, s = 0;
    std::string_view resto;
    // The range passed in includes 60, so the separate test on m is what refuses "45:60". Text
    // left after a number refuses the whole angle.
    if (!Numero_Y_Resto(partes[0], g, resto, 0, 180) || !resto.empty() ||
        !Numero_Y_Resto(partes[1], m, resto, 0, 60) || !resto.empty() || m >= 60)
        return false;
    if (partes.size() == 3 && (!Numero_Y_Resto(partes[2], s, resto, 0, 60) || !resto.empty() || s >= 60))
        return false;
    // "006:15:30" gives 6 + 15/60 + 30/3600 = 6.2583. A fraction in the degrees field is dropped,
    // as the minutes carry it.
    grados = std::trunc(g) + m / 60 + s / 3600;
    return true;
}

// One row links the text of an AC record, compared exactly and with its case, to the words that
// start the polyline's name and to the layer it goes to.
struct TClaseEspacio {
    const char* clase;
    const char* nombre;
    int32_t capa;
};

// Classes A to D take the consecutive layers 10031 to 10034, and Altitud tests them as one range.
// A new class placed inside that range would also be moved to Capa_Baja when its floor is low.
constexpr TClaseEspacio Clases[] = {
    {"R", "restricted", Capa_Restringido},
    {"Q", "danger", Capa_Peligro},
    {"P", "prohibited", Capa_Prohibido},
    {"A", "Class A", Capa_Clase_A},
    {"B", "Class B", Capa_Clase_A + 1},
    {"C", "Class C", Capa_Clase_A + 2},
    {"D", "Class D", Capa_Clase_D},
    {"GP", "glider prohibited", 0},
    {"CTR", "CTR", Capa_CTR},
    {"W", "Wave Window", 0},
};

// The record loop: the open airspace, the arc centre and direction.
class TLectorOpenAir {
public:
    TLectorOpenAir(std::vector<TEspacioAereo>& espacios, TAvisosLectura& avisos) : espacios_(espacios), avisos_(avisos)
    {
    }

    // Dispatches one line by its first two characters. V records are accepted before any AC, since
    // they only set reader state; the records after the Actual() test write to the open airspace
    // and are passed over until there is one.
    void Linea(std::string_view linea, int numero)
    {
        if (linea.empty() || linea.front() == '*') return;
        // A "*" starts a comment anywhere in the line, so the text from it on is cut before the
        // record is read.
        linea = Recorta(linea.substr(0, linea.find('*')));
        numero_ = numero;
        linea_ = linea;
        const std::string_view registro = linea.substr(0, 2);
        // The argument starts after the code and its blank: at 2 for "V X=..." and at 3 for "AC
        // R". The min keeps substr within a line that holds only the code, which then has an empty
        // argument.
        const std::string_view arg = Recorta(linea.substr(std::min(linea.size(), size_t(registro == "V " ? 2 : 3))));
        if (registro == "AC")
            Abre(arg);
        else if (registro == "V ")
            Variable(arg);
        else if (!Actual())
            return;
        else if (registro == "AN")
            Anyade_Nombre(arg);
        else if (registro == "AL" || registro == "AH")
            Altitud(arg, registro == "AL");
        else if (registro == "SB")
            Relleno(arg);
        else if (registro == "DP" || registro == "DY")
            Punto(arg);
        else if (registro == "DA")
            Arco(arg);
        else if (registro == "DB")
            Arco_Puntos(arg);
        else if (registro == "DC")
            Circulo(arg);
    }

private:
    // The last element of the vector is the open airspace. Cierra may remove it, but within the
    // reader Abre adds a new one straight afterwards, so later records do not fall on an earlier
    // airspace.
    TPolilineaCoords* Actual() { return espacios_.empty() ? nullptr : espacios_.back().polilinea.get(); }

    void Avisa(Motivo_Aviso motivo) { avisos_.Anyade(numero_, motivo); }

    void Abre(std::string_view clase)
    {
        // Must come before linea_ac_ changes, because a refused airspace is reported by the line
        // of its own AC record.
        Cierra();
        linea_ac_ = numero_;
        cerrado_ = false;
        TEspacioAereo& e = espacios_.emplace_back();
        e.clase = DString(std::string(clase).c_str());
        e.polilinea = std::make_unique<TPolilineaCoords>();
        // An airspace is an area until its SB record says otherwise.
        e.polilinea->tipo = Polilinea_Poligono;
        // The arc direction returns to its default for each airspace, while the centre carries
        // over from the previous one.
        horario_ = true;
        for (const TClaseEspacio& c : Clases)
            if (clase == c.clase) {
                e.polilinea->nombre = c.nombre;
                e.polilinea->id_capa = c.capa;
            }
    }

    // Further AN records are joined with a blank. The polyline's name already holds the class
    // words, so class "R" with "Lake" becomes "restricted Lake" there and plain "Lake" in
    // e.nombre.
    void Anyade_Nombre(std::string_view nombre)
    {
        TEspacioAereo& e = espacios_.back();
        const DString texto(std::string(nombre).c_str());
        e.nombre += e.nombre.Es_Vacia() ? "" : " ";
        e.nombre += texto;
        DString& n = e.polilinea->nombre;
        if (!n.Es_Vacia()) n += " ";
        n += texto;
    }

    // The floor goes to nivel and the ceiling to altura, both in metres. The whole record line is
    // added to the name even when its value does not read, so the text stays visible to the user.
    void Altitud(std::string_view texto, bool suelo)
    {
        TPolilineaCoords& p = *Actual();
        double metros = 0;
        if (Lee_Altitud_OpenAir(texto, metros)) {
            p.Crea_Atributos();
            if (!suelo) {
                p.atributos->altura = float(metros);
            } else {
                // The limit is in feet, so the metres are converted back. "AL 500 ft" on a class D
                // airspace gives 500 < 555 and moves it from layer 10034 to 10040; "AL 1000 ft"
                // leaves it where it is.
                const double pies = TUnidades::Convierte(metros, 1, Unidad_Metros, Unidad_Pies);
                if (pies < Pies_Capa_Baja && p.id_capa >= Capa_Clase_A && p.id_capa <= Capa_Clase_D)
                    p.id_capa = Capa_Baja;
                p.atributos->nivel = float(metros);
            }
        } else {
            Avisa(Motivo_Aviso::Rango);
        }
        p.nombre += " ";
        p.nombre += DString(std::string(linea_).c_str());
    }

    void Relleno(std::string_view arg)
    {
        const auto partes = Corta(arg, ',');
        if (partes.size() != 3) return;
        int c[3];
        for (int i = 0; i < 3; i++) c[i] = std::atoi(std::string(Recorta(partes[size_t(i)])).c_str());
        TPolilineaCoords& p = *Actual();
        p.Crea_Atributos();
        p.atributos->color_relleno = Color_RGB(c[0], c[1], c[2]);
        p.atributos->color_linea = Color_RGB(0, 0, 0);
        // A negative red means no fill, so "SB -1,-1,-1" turns the area into an open line. This
        // also lowers the number of points Cierra asks for from 3 to 2.
        p.tipo = c[0] < 0 ? Polilinea_Linea : Polilinea_Poligono;
    }

    void Variable(std::string_view arg)
    {
        const auto partes = Corta(arg, '=', 2);
        if (partes.size() != 2) return;
        std::string clave(partes[0]);
        // Blanks are removed from the key so that "V X = ..." and "V X=..." read alike.
        std::erase(clave, ' ');
        const std::string_view valor = Recorta(partes[1]);
        if (clave == "X") {
            TPuntoGrados c;
            if (Lee_Coordenada_OpenAir(valor, c)) {
                centro_ = TPuntoCoord(float(c.x), float(c.y));
                con_centro_ = true;
            } else {
                Avisa(Motivo_Aviso::Posicion);
            }
        } else if (clave == "D") {
            // "+" is clockwise; another value, or none, is counterclockwise.
            horario_ = !valor.empty() && valor.front() == '+';
        }
    }

    void Punto(std::string_view arg)
    {
        TPuntoGrados c;
        if (Lee_Coordenada_OpenAir(arg, c))
            Actual()->puntos.Nuevo() = TPuntoCoord(float(c.x), float(c.y));
        else
            Avisa(Motivo_Aviso::Posicion);
    }

    // Reads a radius in nautical miles and gives metres: "5" becomes 9260. Zero and text after the
    // number are refused.
    bool Radio(std::string_view texto, double& metros)
    {
        double millas = 0;
        std::string_view resto;
        if (!Numero_Y_Resto(texto, millas, resto, 0, Radio_Maximo) || !resto.empty() || millas <= 0) return false;
        metros = Millas_a_Metros(millas);
        return true;
    }

    // Gives the warning itself, so the callers only have to skip their arc when it returns false.
    bool Con_Centro()
    {
        if (!con_centro_) Avisa(Motivo_Aviso::Posicion);
        return con_centro_;
    }

    // Takes radius, start angle and end angle. The numbers are checked before the centre, so a bad
    // record gives one warning and not two.
    void Arco(std::string_view arg)
    {
        const auto partes = Corta(arg, ',');
        if (partes.size() != 3) return;
        double radio = 0, a1 = 0, a2 = 0;
        std::string_view r1, r2;
        if (!Radio(partes[0], radio) || !Numero_Y_Resto(partes[1], a1, r1, -Angulo_Maximo, Angulo_Maximo) ||
            !Numero_Y_Resto(partes[2], a2, r2, -Angulo_Maximo, Angulo_Maximo) || !r1.empty() || !r2.empty()) {
            Avisa(Motivo_Aviso::Rango);
            return;
        }
        if (Con_Centro()) Actual()->Anyade_Arco(centro_, horario_, radio, a1, a2);
    }

    void Arco_Puntos(std::string_view arg)
    {
        const auto partes = Corta(arg, ',');
        if (partes.size() != 2) return;
        TPuntoGrados a, b;
        if (!Lee_Coordenada_OpenAir(Recorta(partes[0]), a) || !Lee_Coordenada_OpenAir(Recorta(partes[1]), b)) {
            Avisa(Motivo_Aviso::Posicion);
            return;
        }
        if (Con_Centro())
            Actual()->Anyade_Arco_Puntos(centro_, horario_, TPuntoCoord(float(a.x), float(a.y)),
                                         TPuntoCoord(float(b.x), float(b.y)));
    }

    void Circulo(std::string_view arg)
    {
        double radio = 0;
        if (!Radio(arg, radio)) {
            Avisa(Motivo_Aviso::Rango);
            return;
        }
        // A circle is an arc from 0 to 0, clockwise whatever the D variable says.
        if (Con_Centro()) Actual()->Anyade_Arco(centro_, true, radio, 0, 0);
    }

public:
    // The open airspace ends: without the points of an area (3) or a line (2) it is
    // refused, named by the line of its AC record.
    void Cierra()
    {
        // cerrado_ starts true and is set again here, so a call before the first AC or a second
        // call in a row does nothing.
        if (espacios_.empty() || cerrado_) return;
        cerrado_ = true;
        const TPolilineaCoords& p = *espacios_.back().polilinea;
        if (p.puntos.Num() >= (p.tipo == Polilinea_Poligono ? 3 : 2)) return;
        avisos_.Anyade(linea_ac_, Motivo_Aviso::Danyado);
        espacios_.pop_back();
    }

private:
    // The caller's vector is filled in place, so it must outlive the reader.
    std::vector<TEspacioAereo>& espacios_;
    TAvisosLectura& avisos_;
    int linea_ac_ = 0;
    bool cerrado_ = true;
    TPuntoCoord centro_;
    // Stays true once an X variable has been read, so one centre can serve several airspaces.
    bool con_centro_ = false;
    bool horario_ = true;
    int numero_ = 0;
    // A view of the caller's text, valid only during the call to Linea; Altitud uses it to add the
    // whole record to the name.
    std::string_view linea_;
};

} // namespace

// Splits at the first N or S, then at the first E or W after it; only blanks may follow. "45:30:00
// N 006:15:30 W" gives latitude 45.5 and longitude -6.2583. The point is written only on success.
bool Lee_Coordenada_OpenAir(std::string_view texto, TPuntoGrados& punto)
{
    const size_t ns = texto.find_first_of("NS");
    if (ns == std::string_view::npos) return false;
    const std::string_view resto = texto.substr(ns + 1);
    const size_t ew = resto.find_first_of("EW");
    if (ew == std::string_view::npos || !Recorta(resto.substr(ew + 1)).empty()) return false;
    double lat = 0, lon = 0;
    if (!Lee_Angulo(texto.substr(0, ns), lat) || !Lee_Angulo(resto.substr(0, ew), lon)) return false;
    if (texto[ns] == 'S') lat = -lat;
    if (resto[ew] == 'W') lon = -lon;
    // Lee_Angulo lets both angles reach 180, so a latitude such as "95:00 N" is refused here.
    if (std::fabs(lat) > 90 || std::fabs(lon) > 180) return false;
    // x is the longitude and y the latitude, the reverse of their order in the text.
    punto = TPuntoGrados(lon, lat);
    return true;
}

bool Lee_Altitud_OpenAir(std::string_view texto, double& metros)
{
    std::string t(Recorta(texto));
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    const std::string_view v(t);
    if (Empieza(v, "GND") || Empieza(v, "SFC")) {
        metros = 0;
        return true;
    }
    if (Empieza(v, "UNL")) {
        metros = Metros_Ilimitado;
        return true;
    }
    double valor = 0;
    std::string_view unidad;
    double leidos = 0;
    if (Empieza(v, "FL")) {
        if (!Numero_Y_Resto(v.substr(2), valor, unidad)) return false;
        leidos = Pies_a_Metros(valor * 100);
    } else {
        if (!Numero_Y_Resto(v, valor, unidad)) return false;
        // "300 M" is in metres, but "2500 MSL" also starts with M and is in feet (762 metres), so
        // MSL has to be excluded.
        const bool en_metros = Empieza(unidad, "M") && !Empieza(unidad, "MSL");
        leidos = en_metros ? valor : Pies_a_Metros(valor);
    }
    // Beyond the altitudes a file can carry the value is damage.
    if (!Altitud_En_Rango(leidos)) return false;
    metros = leidos;
    return true;
}

bool Lee_Fichero_OpenAir(const DString& nombre, std::vector<TEspacioAereo>& espacios, DString& error)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = IdiomaGPS.Error_Abrir(nombre.c_str());
        return false;
    }
    TAvisosLectura avisos;
    TLectorOpenAir lector(espacios, avisos);
    DString linea;
    for (int n = Lee_Linea_Mapa_Texto(f, linea); n > 0; n = Lee_Linea_Mapa_Texto(f, linea))
        lector.Linea(linea.Vista(), n);
    // No AC record follows the last airspace, so it is closed and checked here.
    lector.Cierra();
    // A file of no airspace is none: empty, or of another kind.
    if (espacios.empty() && !avisos.Hay()) {
        error = Error_Fichero_Danyado(nombre.c_str());
        return false;
    }
    return avisos.Termina(!espacios.empty(), error);
}

bool TZonaMapa::Lee_Espacios_Aereos(const DString& nombre, DString& error, bool leer, TMonitorProc* monitor)
{
    // Without leer nothing is read and the zone keeps its contents.
    if (!leer) return true;
    Vacia();
    fichero = nombre.c_str();
    datum = 0;
    std::vector<TEspacioAereo> espacios;
    if (!Lee_Fichero_OpenAir(nombre, espacios, error)) return false;
    // release hands each polyline over to the zone's set, leaving the local vector without
    // ownership.
    for (TEspacioAereo& e : espacios) polilineas.Anyade_Polilinea(e.polilinea.release());
    TCapasPolilineas& capas = polilineas.capas;
    const uint32_t rojo = Color_RGB(255, 0, 0), sin_color = TAttrLines::Color_Sin_Valor;
    // The layers must exist before the loop below, which looks them up by id to give them a fill.
    Anyade_Capas_Fijas(capas,
                       {{Capa_Baja, rojo, 0},
                        {Capa_Restringido, sin_color, 0},
                        {Capa_CTR, sin_color, 0},
                        {Capa_Clase_A, sin_color, 0},
                        {Capa_Clase_A + 1, sin_color, 0},
                        {Capa_Clase_A + 2, sin_color, 0},
                        {Capa_Clase_D, sin_color, 0},
                        {Capa_Peligro, sin_color, 0},
                        {Capa_Prohibido, sin_color, 0}},
                       0.5f);
    // A layer takes the fill of its first airspace that has one (black is no fill).
    for (int i = 0; i < polilineas.Num_Polilineas(); i++) {
        const TPolilineaCoords& p = polilineas.Polilinea(i);
        TCapaPolilineas* capa = p.atributos ? capas.Busca_Capa(p.id_capa) : nullptr;
        const uint32_t relleno = p.atributos ? p.atributos->color_relleno : 0;
        if (capa && !TAttrLines::Color_Definido(capa->atributos.color_relleno) &&
            TAttrLines::Color_Definido(relleno) && relleno != 0)
            capa->atributos.color_relleno = relleno;
    }
    polilineas.proyeccion.Set_Tipo(1);
    Termina_Lectura_Texto(monitor);
    escala_inversa = std::min(polilineas.Densidad(), 500.0);
    flag_llevado = true;
    return true;
}
