#include "app/settings/Peticion_zarvo_api.h"

#include "base/Window_ulx.h"

#include <atomic>
#include <charconv>
#include <string_view>

namespace {

std::atomic<TConsultaFlotaAPI> consulta_flota{nullptr};
std::atomic<TScriptAPI> script_api{nullptr};

constexpr const char* Respuesta_Aceptada = "A|\n";
constexpr const char* Respuesta_No_Disponible = "B|11";
constexpr const char* Respuesta_Campo_Erroneo = "B|12";

// A whole decimal integer; false for anything else.
bool Lee_Entero(std::string_view texto, long& valor)
{
    const char* fin = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fin, valor);
    return r.ec == std::errc() && r.ptr == fin;
}

// Posts the relay; the window owns a heap text from the moment the post succeeds.
bool Envia(void* ventana, int codigo, intptr_t parametro)
{
    TWindowULX* w = Busca_Ventana(ventana);
    return w && w->Envia_Mensaje(Mensaje_API, codigo, parametro);
}

const char* Relaya_Numero(void* ventana, int codigo, long numero)
{
    return Envia(ventana, codigo, intptr_t(numero)) ? Respuesta_Aceptada : Respuesta_No_Disponible;
}

const char* Relaya_Texto(void* ventana, int codigo, std::string_view datos)
{
    DString* texto = new DString(datos);
    if (Envia(ventana, codigo, reinterpret_cast<intptr_t>(texto))) return Respuesta_Aceptada;
    delete texto;
    return Respuesta_No_Disponible;
}

// K: width and height of the map area, each 1..32767, sent as a + b × 65536; any
// other number of fields posts nothing.
const char* Relaya_Tamanyo(void* ventana, std::string_view datos)
{
    const size_t coma = datos.find(',');
    if (coma == std::string_view::npos || datos.find(',', coma + 1) != std::string_view::npos)
        return Respuesta_Aceptada;
    long ancho, alto;
    if (!Lee_Entero(datos.substr(0, coma), ancho) || !Lee_Entero(datos.substr(coma + 1), alto) || ancho < 1 ||
        ancho > 32767 || alto < 1 || alto > 32767)
        return Respuesta_Campo_Erroneo;
    return Relaya_Numero(ventana, API_Tamanyo_Mapa, ancho + alto * 65536);
}

// T: the window actions that the client functions ask for by code.
const char* Relaya_Ventana(void* ventana, std::string_view datos)
{
    long codigo;
    if (!Lee_Entero(datos, codigo) ||
        (codigo != API_Muestra && codigo != API_Minimiza && codigo != API_Moving_Map))
        return Respuesta_Campo_Erroneo;
    return Relaya_Numero(ventana, int(codigo), 0);
}

void Responde_F(std::string_view datos, void* documento, DString& respuesta)
{
    // The selector is the text before the first ","; a payload that begins with ","
    // is compared whole.
    const size_t coma = datos.find(',');
    const std::string_view selector = coma == std::string_view::npos || coma == 0 ? datos : datos.substr(0, coma);
    respuesta = "G|";
    if (selector == "0") {
        respuesta += "hello world!";
    } else if (selector == "2" || selector == "3") {
        const DString peticion(datos);
        DString texto;
        if (TConsultaFlotaAPI consulta = consulta_flota.load())
            consulta(documento, peticion, texto);
        else
            Responde_Consulta_Flota(peticion, {}, texto);
        respuesta += texto;
    }
}

// Letters relayed with their payload as a heap text, and the code each posts.
struct TRelevoTexto {
    char letra;
    int codigo;
};
constexpr TRelevoTexto Relevos_Texto[] = {
    {'D', API_Abre_Ficheros},     {'E', API_NMEA},          {'H', API_Borra_Movil},
    {'J', API_Exporta_Vista},     {'L', API_Centra_Waypoint}, {'M', API_Nuevo_Waypoint},
    {'N', API_Borra_Waypoint},    {'O', API_Centra_Coordenada}, {'P', API_Mueve_Waypoint},
    {'S', API_Ir_A},
};

} // namespace

bool Codigo_API_Lleva_Texto(int codigo)
{
    for (const TRelevoTexto& r : Relevos_Texto)
        if (r.codigo == codigo) return true;
    return false;
}

void Instala_Consulta_Flota_API(TConsultaFlotaAPI consulta)
{
    consulta_flota = consulta;
}

void Instala_Script_API(TScriptAPI script)
{
    script_api = script;
}

void Responde_Consulta_Flota(const char* peticion, const std::vector<TMovilAPI>& moviles, DString& respuesta)
{
    const std::string_view p(peticion ? peticion : "");
    respuesta.Vacia();
    if (p == "2") {
        respuesta << int(moviles.size());
    } else if (p.substr(0, 2) == "3,") {
        long i;
        if (!Lee_Entero(p.substr(2), i) || i < 0 || i >= long(moviles.size())) {
            respuesta = "Error:No existe el movil";
            return;
        }
        const TMovilAPI& m = moviles[size_t(i)];
        respuesta.Formatea("%.8f,%.8f,%.1f,%s,%s", m.longitud, m.latitud, m.altitud, m.nombre.c_str(),
                           m.texto.c_str());
    } else {
        respuesta = "Error: command unknown:";
        respuesta += p;
    }
}

bool Atiende_Peticion_API(const char* mensaje, size_t n, bool truncado, void* ventana, void* documento,
                          DString& respuesta)
{
    respuesta.Vacia();
    // A cut message is never acted on.
    if (truncado) {
        respuesta = Respuesta_Campo_Erroneo;
        return true;
    }
    // The message is 8-bit text: it ends at its first NUL, and everything from the
    // first "\n" on is dropped.
    std::string_view texto(mensaje, n);
    texto = texto.substr(0, texto.find('\0'));
    texto = texto.substr(0, texto.find('\n'));
    const size_t barra = texto.find('|');
    if (barra == std::string_view::npos || barra + 1 == texto.size()) return false;
    const std::string_view letra = texto.substr(0, barra);
    const std::string_view datos = texto.substr(barra + 1);
    if (letra.size() != 1) return false;

    for (const TRelevoTexto& r : Relevos_Texto)
        if (letra[0] == r.letra) {
            respuesta = Relaya_Texto(ventana, r.codigo, datos);
            return true;
        }
    switch (letra[0]) {
    case 'F':
        Responde_F(datos, documento, respuesta);
        return true;
    case 'I': {
        long comanda;
        if (!Lee_Entero(datos, comanda) || comanda < INT32_MIN || comanda > INT32_MAX) comanda = 0;
        respuesta = Relaya_Numero(ventana, API_Comanda, comanda);
        return true;
    }
    case 'X':
        if (TScriptAPI script = script_api.load()) {
            DString salida;
            script(ventana, DString(datos).c_str(), salida);
            respuesta = "G|";
            respuesta += salida;
        } else {
            respuesta = Respuesta_No_Disponible;
        }
        return true;
    case 'K':
        respuesta = Relaya_Tamanyo(ventana, datos);
        return true;
    case 'T':
        respuesta = Relaya_Ventana(ventana, datos);
        return true;
    default:
        // V, W, Q and R are not served here, and a stop request never comes this way.
        return false;
    }
}
