// The claim query string of the online contest, the claim file and its reader, and
// the lists of claim servers and regions of the program folder.

#include "flight/Olc.h"

#include "app/settings/Config.h"
#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Transforma_datum.h"
#include "data/Avisos_lectura.h"
#include "data/Baliza.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Line of the general section for a file that cannot be created or opened.
constexpr int Linea_No_Crea = 51;
// This index is the target datum when a claim is written and the source datum when one is read, so
// both directions must use the same one.
constexpr int Datum_WGS84 = 0;
// Program-folder files of the claim servers and regions.
constexpr const char* Fichero_Servidores = "olcservers.dat";

// One "key=value&" pair, the value percent-encoded.
void Item(DString& texto, const char* clave, const DString& valor)
{
    // Codifica_URL rewrites its argument in place, so the caller's constant value is copied first.
    DString v = valor;
    Codifica_URL(v);
    texto << clave << "=" << v << "&";
}

// Numbers go through the text overload, so every pair gets the same encoding and the same closing
// "&".
void Item(DString& texto, const char* clave, int valor)
{
    DString v;
    v.Formatea("%d", valor);
    Item(texto, clave, v);
}

// Hemisphere, whole degrees, whole minutes and thousandths of a minute of an angle,
// rounded to the nearest thousandth with the carry into minutes and degrees.
void Anyade_Angulo(DString& texto, int baliza, char eje, double angulo, char positivo, char negativo)
{
    // A degree holds 60 * 1000 thousandths of a minute. Rounding once, before the split, lets the
    // carry reach every part: 12.9999999 degrees gives 780000, so 13 degrees, 00 minutes and 000,
    // not 12 degrees with 60 minutes.
    const long milesimas_total = std::lround(std::fabs(angulo) * 60000);
    const long grados = milesimas_total / 60000;
    // The division runs before the remainder. 754321 thousandths are 754 whole minutes, which
    // leave 34 beside the 12 degrees, and the last three digits, 321, are the thousandths.
    const long minutos = milesimas_total / 1000 % 60;
    const long milesimas = milesimas_total % 1000;
    DString clave, valor;
    // Builds keys such as "w0bg": waypoint number, axis letter, then the part. Lee_Fichero_OLC
    // picks these keys apart by character position, so the two must change together.
    auto par = [&](const char* sufijo, const DString& v) {
        clave.Formatea("w%d%c%s", baliza, eje, sufijo);
        Item(texto, clave.c_str(), v);
    };
    // Zero counts as positive, so the equator gets 'N'. The view has an explicit length of 1
    // because a lone char has no terminator.
    valor = DString(angulo >= 0 ? std::string_view(&positivo, 1) : std::string_view(&negativo, 1));
    par("h", valor);
    valor.Formatea("%ld", grados);
    par("g", valor);
    valor.Formatea("%02ld", minutos);
    par("m", valor);
    valor.Formatea("%03ld", milesimas);
    par("md", valor);
}

// Trims blanks and tabs at both ends; text made up of nothing else comes back empty.
std::string Recorta(std::string_view s)
{
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(" \t") - a + 1));
}

// Splits at any one of the separator characters and drops empty pieces, so "a&&b" gives "a" and
// "b". Callers can rely on each piece having at least one character.
std::vector<std::string> Parte(std::string_view s, std::string_view separadores)
{
    std::vector<std::string> partes;
    size_t a = 0;
    // After a trailing separator the start equals the size. That is still a valid position for
    // substr, which yields an empty piece, and the search then ends the loop.
    while (a <= s.size()) {
        const size_t b = s.find_first_of(separadores, a);
        const std::string_view p = s.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a);
        if (!p.empty()) partes.emplace_back(p);
        if (b == std::string_view::npos) break;
        a = b + 1;
    }
    return partes;
}

TStringNomFitx Fichero_Programa(const char* nombre)
{
    TStringNomFitx f(nombre);
    f.Pon_Dir_Programa();
    return f;
}

} // namespace

// Rewrites the text byte by byte, so a blank becomes "%20" and a multibyte character becomes one
// "%XX" per byte. Going through unsigned char keeps negative values out of isalnum, and the 0x80
// limit keeps out letters that a locale might add.
void Codifica_URL(DString& texto)
{
    DString salida;
    for (const unsigned char c : std::string_view(texto.c_str())) {
        if ((std::isalnum(c) && c < 0x80) || c == '-' || c == '.' || c == '_' || c == '~')
            salida << char(c);
        else {
            DString hex;
            hex.Formatea("%%%02X", c);
            salida << hex;
        }
    }
    texto = salida;
}

// Writes the latitude under 'b' and the longitude under 'l', both converted to WGS84 first. Ruta
// must be set, and the index becomes the zero-based number in the keys.
void TDatosOLC::Anyade_Coordenadas(int baliza, DString& texto) const
{
    TPuntoGrados g;
    Ruta->Retorna_Baliza(baliza).coord.Get_Grados(g);
    DString error;
    Transforma_Grados_Datum(g, -1, Datum_WGS84, error);
    Anyade_Angulo(texto, baliza, 'b', g.y, 'N', 'S');
    Anyade_Angulo(texto, baliza, 'l', g.x, 'E', 'W');
}

bool TDatosOLC::Compone_String_OLC(DString& texto) const
{
    texto = "";
    DString nacimiento;
    Fecha_Nacimiento.Texto_Fecha_Corta(nacimiento, ".");
    Item(texto, "OLCvnolc", Nombre);
    Item(texto, "na", Apellido);
    Item(texto, "geb", nacimiento);
    Item(texto, "gty", Tipo_Ala);
    Item(texto, "igcfn", Fichero_IGC.Nombre_Sin_Ext());
    Item(texto, "sta", Despegue);
    Item(texto, "region", Region);
    Item(texto, "ft", Dia_Vuelo);
    Item(texto, "gid", Id_Competicion);
    Item(texto, "ind", Indice);
    Item(texto, "flugzeug", Planeador_Puro);
    Item(texto, "klasse", Codigo_Clase(Clase.c_str()));
    Item(texto, "t0", Hora_Olc(Hora_Despegue));
    Item(texto, "s0", Hora_Olc(Hora_Inicio));
    Item(texto, "fstart", Hora_Olc(Hora_Inicio));
    Item(texto, "ffinish", Hora_Olc(Hora_Fin));
    // A claim without a route still gives a string, just without waypoint keys.
    for (int k = 0; Ruta && k < Ruta->Num_Balizas(); k++) Anyade_Coordenadas(k, texto);
    Item(texto, "s4", Hora_Olc(Hora_Aterrizaje));
    // The file's name only: its folder is nothing the server may know.
    DString igc = Fichero_IGC.Nombre();
    Codifica_URL(igc);
    texto << "&ligcfn=" << igc;
    return true;
}

// Puts the claim string on the first line, where Lee_Fichero_OLC looks for it, and the flight
// after a line break. Without a track the file holds the claim string alone.
bool TDatosOLC::Obten_String_OLC(const TStringNomFitx& nombre, DString& error) const
{
    DString texto;
    if (!Compone_String_OLC(texto)) {
        error = "Internal Error in Obten_String_OLC";
        return false;
    }
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_No_Crea), {nombre.c_str()});
        return false;
    }
    f.Escribe(texto.c_str(), texto.Longitud());
    bool ok = true;
    if (Track) {
        f.Escribe("\r\n", 2);
        ok = Track->Guarda_IGC(f, error, true, nullptr);
    }
    // Cierra comes first in the condition so that the file is closed even after a failed flight
    // export, whose own message is then kept.
    if (!f.Cierra() && ok) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_No_Crea), {nombre.c_str()});
        ok = false;
    }
    return ok;
}

// Borrows the claim reader through a temporary claim that points at the caller's route. The claim
// does not own the route, so the waypoints outlive it.
bool Lee_Ruta_OLC(TRuta& ruta, const TStringNomFitx& nombre, DString& error)
{
    TDatosOLC claim;
    claim.Ruta = &ruta;
    return claim.Lee_Fichero_OLC(nombre, error);
}

bool TDatosOLC::Lee_Fichero_OLC(const TStringNomFitx& nombre, DString& error)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_No_Crea), {nombre.c_str()});
        return false;
    }
    // The route is emptied once the file is open, so a file that cannot be opened leaves the old
    // waypoints in place.
    Ruta->Vacia();
    DString linea;
    // Blank lines at the top are skipped and the first line with text is taken as the claim; what
    // follows it is not read.
    while (linea.Es_Vacia() && f.Lee_Linea(linea, 0, false) >= 0 && !f.Hay_Fallo())
        if (f.Fin_Fichero()) break;
    int actual = 0;
    double lat = 0, lon = 0;
    char h_lat = 0, h_lon = 0;
    bool leida = false, danyada = false;
    TAvisosLectura avisos("waypoint");
    // Closes the waypoint gathered so far and resets the state for the next one.
    auto anyade = [&]() {
        // A waypoint is added only when some key of it was read; one whose parts are
        // no numbers or whose position is off the globe is refused by its number.
        if (!leida) return;
        TPuntoGrados g(h_lon == 'W' ? -lon : lon, h_lat == 'S' ? -lat : lat);
        if (danyada || !Grados_En_Globo(g.x, g.y)) {
            avisos.Anyade(actual, Motivo_Aviso::Posicion);
        } else {
            DString e;
            Transforma_Grados_Datum(g, Datum_WGS84, -1, e);
            auto b = std::make_unique<TBaliza>(Ruta);
            b->coord.Set_Grados(g);
            Ruta->Anyadir_Baliza(b.release(), -1, true);
        }
        lat = lon = 0;
        h_lat = h_lon = 0;
        leida = danyada = false;
    };
    // Pairs are gathered until the waypoint number changes, so the keys of one waypoint must stand
    // together.
    for (const std::string& parte : Parte(linea.c_str(), "&")) {
        const size_t igual = parte.find('=');
        if (igual == std::string::npos || igual == 0 || parte[0] != 'w' || parte.size() < 4) continue;
        const std::string clave = parte.substr(0, igual), valor = parte.substr(igual + 1);
        if (clave.size() < 4) continue;
        const int numero = clave[1] - '0';
        if (numero != actual) {
            anyade();
            actual = numero;
        }
        double& acumulado = clave[2] == 'b' ? lat : lon;
        char& hemisferio = clave[2] == 'b' ? h_lat : h_lon;
        if (clave[2] != 'b' && clave[2] != 'l') continue;
        leida = true;
        // Degrees, minutes or thousandths of minutes, each within what it can hold.
        const bool milesimas = clave.size() > 4 && clave[4] == 'd';
        // Example: "g" 12, "m" 34 and "md" 321 add up to 12 + 34/60 + 321/60000 = 12.572017
        // degrees, in whatever order the three keys come.
        const double maximo = clave[3] == 'g' ? 180 : milesimas ? 59999 : 59;
        double v = 0;
        if (clave[3] == 'h') {
            hemisferio = valor.empty() ? 0 : valor[0];
        } else if ((clave[3] == 'g' || clave[3] == 'm') && !Lee_Valor_En_Rango(valor, 0, maximo, v)) {
            // One bad part marks the waypoint, and the flag lasts until the next reset, so later
            // good parts cannot bring it back.
            danyada = true;
        } else if (clave[3] == 'g') {
            acumulado += std::trunc(v);
        } else if (clave[3] == 'm') {
            acumulado += milesimas ? std::trunc(v) / 60000 : std::trunc(v) / 60;
        }
    }
    // No later key closes the last waypoint, so it is added here.
    anyade();
    // A claim is its waypoints: a file without any is none.
    if (Ruta->Num_Balizas() == 0 && !avisos.Hay()) {
        error = Error_Fichero_Danyado(nombre.c_str());
        return false;
    }
    return avisos.Termina(Ruta->Num_Balizas() > 0, error);
}

// Rule 0 replaces the list with its one built-in entry. For the other rules the list is cleared
// after the file opens, so a missing file leaves the entries as they were.
void TListaServidoresOLC::Carga(const TDatosOLC& claim, const char* fichero)
{
    if (claim.Regla == Regla_Olc_Parapente) {
        clear();
        push_back({"HG/PG International Flightclaim", DString(), 1});
        back().Direccion << ConfigGPS->Olc_Claim_Host.c_str() << "/olc-cgi/2006/holc-i/olc?";
        return;
    }
    TFicheroULX f;
    const TStringNomFitx nombre = fichero ? TStringNomFitx(fichero) : Fichero_Programa(Fichero_Servidores);
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) return;
    clear();
    DString linea;
    bool primera = true;
    while (!f.Fin_Fichero()) {
        f.Lee_Linea(linea);
        const std::string l = Recorta(linea.c_str());
        if (l.empty()) continue;
        // The first line with text is skipped and gives no server.
        if (primera) {
            primera = false;
            continue;
        }
        std::vector<std::string> partes;
        size_t a = 0;
        // Cuts at the first two bars, so the third part keeps the rest of the line. "A|b|3" gives
        // name "A", address "b" and flag 3; a line with fewer than two bars is dropped.
        for (int k = 0; k < 2; k++) {
            const size_t b = l.find('|', a);
            if (b == std::string::npos) break;
            partes.push_back(l.substr(a, b - a));
            a = b + 1;
        }
        if (partes.size() != 2) continue;
        partes.push_back(l.substr(a));
        push_back({DString(partes[0]), DString(Recorta(partes[1])), std::atoi(partes[2].c_str())});
    }
}

// Appends to the list without clearing it, and leaves it untouched when the file does not open.
bool Lee_Regiones_OLC(const TStringNomFitx& fichero, std::vector<DString>& regiones)
{
    std::ifstream f(fichero.c_str(), std::ios::binary);
    if (!f) return false;
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::vector<std::string> partes = Parte(texto, "<>=\r\n");
    // The pieces are taken in threes: a tag, a code and a name. For example, <option
    // value="AT">Austria splits into 'option value', '"AT"' and 'Austria', which gives "AT -
    // Austria".
    for (size_t i = 1; i + 1 < partes.size(); i += 3) {
        std::string codigo = Recorta(partes[i]);
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (codigo.size() >= 2 && codigo.front() == '"' && codigo.back() == '"') codigo = codigo.substr(1, codigo.size() - 2);
        regiones.emplace_back(DString(Recorta(codigo)) << " - " << DString(Recorta(partes[i + 1])));
    }
    return true;
}
