/*
 * Turns joystick readings into function values: a configuration finds the axis that carries a
 * function code, and the device supplies axis values and button bits by polling. Settings come
 * from ConfigGPS on the first Lee or Activado and go back with Graba. Abre has to succeed before a
 * read; it asks the plug-ins first and then up to two system controllers, and De_PlugIn records
 * which of the two ways Lee_Ejes takes. The configurations and the device are statics shared by
 * all callers, without a lock here.
 */
#include "navigation/Joystick.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "maps/raster/Lista_plugins.h"
#include "maps/raster/plugins/ZarvoPlugIn.h"
#include "platform/media/Joystick_sdl.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// A stored code as a number; empty or not a number reads 0.
int32_t Codigo(const DString& texto)
{
    char* fin = nullptr;
    const long v = std::strtol(texto.c_str(), &fin, 10);
    // Text after the digits is ignored: "7x" reads 7, while "x7" leaves fin at the start and reads
    // 0.
    return fin == texto.c_str() ? 0 : int32_t(v);
}

// False without a configuration too, so Lee then keeps its defaults.
bool Lee_Clave(const DString& seccion, const char* clave, DString& valor)
{
    return ConfigGPS && ConfigGPS->Lee_Valor(valor, seccion.c_str(), clave);
}

void Escribe_Clave(const DString& seccion, const char* clave, const DString& valor)
{
    if (ConfigGPS) ConfigGPS->Escribe_Valor(seccion.c_str(), clave, valor.c_str());
}

DString Clave(const char* base, int i)
{
    DString c(base);
    c << i;
    return c;
}

DString Decimal(int32_t v)
{
    DString t;
    t << int(v);
    return t;
}

// The record is a wire format shared with the plug-ins.
static_assert(sizeof(TJoystickPlugIn) == 320 && offsetof(TJoystickPlugIn, botones) == 48 &&
              offsetof(TJoystickPlugIn, ejes) == 52 && offsetof(TJoystickPlugIn, bits_botones) == 56 &&
              offsetof(TJoystickPlugIn, posicion_ejes) == 60 && offsetof(TJoystickPlugIn, cero) == 188);

// The record is cleared so that no field carries over from an earlier call. Request 1 opens, from
// Abre, and request 2 polls, from Lee_Ejes.
bool Plugin(TJoystickPlugIn& r, int peticion)
{
    std::memset(&r, 0, sizeof r);
    r.size = int32_t(sizeof r);
    r.peticion = peticion;
    DString error;
    return ListaMapasPlugIn().Estado_Joystick(r, error);
}

} // namespace

DString TConfigJoystick::Seccion() const
{
    DString s("Joystick");
    if (Numero != 0) s << int(Numero);
    return s;
}

// A code changes only when its key is found, so missing keys leave the defaults of the class. Keys
// count from 1: Ejes[0] is "Axis1".
void TConfigJoystick::Lee()
{
    if (Cargado) return;
    const DString seccion = Seccion();
    auto lee = [&](const char* base, int i, int32_t& codigo) {
        DString v;
        if (Lee_Clave(seccion, Clave(base, i).c_str(), v)) codigo = Codigo(v);
    };
    for (int i = 0; i < Num_Ejes; i++) lee("Axis", i + 1, Ejes[i]);
    for (int i = 0; i < Num_Botones; i++) lee("Button", i + 1, Botones[i]);
    DString v;
    // Only "no", in upper or lower case, and "0" switch it off; other stored text, even empty,
    // leaves it on.
    if (Lee_Clave(seccion, "Activated", v)) Activo = v.Compara_Sin_Mayusculas("no") != 0 && v.Compara("0") != 0;
    Cargado = true;
}

// Writes what is in memory, so Lee has to come first or the defaults replace the stored codes.
void TConfigJoystick::Graba()
{
    const DString seccion = Seccion();
    for (int i = 0; i < Num_Ejes; i++) Escribe_Clave(seccion, Clave("Axis", i + 1).c_str(), Decimal(Ejes[i]));
    for (int i = 0; i < Num_Botones; i++) Escribe_Clave(seccion, Clave("Button", i + 1).c_str(), Decimal(Botones[i]));
    Escribe_Clave(seccion, "Activated", Activo ? "yes" : "no");
}

bool TConfigJoystick::Activado()
{
    Lee();
    return Activo;
}

int TConfigJoystick::Eje_de_Funcion(int codigo) const
{
    // With the default codes 1, 4, 2, 0, 0, 0, code 2 gives axis 2, and code 0 gives axis 3, the
    // first one without a function.
    for (int i = 0; i < Num_Ejes; i++)
        if (Ejes[i] == codigo) return i;
    return -1;
}

double TConfigJoystick::Valor_Funcion(int codigo, const double* valores, int n) const
{
    const int i = Eje_de_Funcion(codigo);
    return i >= 0 && i < n ? valores[i] : 0.0;
}

void TConfigJoystick::Lista_Funciones_Ejes(std::vector<DString>& lista)
{
    // The place in the list is the function code: entries 7, 8 and 9 match Pan_Horizontal,
    // Pan_Vertical and Zoom, so the order must not change.
    lista = {IdiomaOpciones.Texto(20),      Idioma3D.Texto(2),        Idioma3D.Texto(42),
             Idioma3D.Texto(43),         Idioma3D.Texto(3),        "Left  paraglider break",
             "Right paraglider break",   "Joy_Pan_horiz_screen",   "Joy_Pan_updown_screen",
             "Joy_Zoom_inout_screen",    "Joy_Pan_altitide"};
}

void TConfigJoystick::Lista_Funciones_Botones(std::vector<DString>& lista)
{
    lista = {IdiomaOpciones.Texto(20), IdiomaBalizas.Texto(4), Idioma3D.Texto(44), Idioma3D.Texto(45),
             Idioma3D.Texto(43),    Idioma3D.Texto(46),     Idioma3D.Texto(47)};
}

TConfigJoystick& Config_Joystick(int numero)
{
    static TConfigJoystick configs[4] = {TConfigJoystick(0), TConfigJoystick(1), TConfigJoystick(2),
                                         TConfigJoystick(3)};
    // The mask keeps the index within the four entries: 5 gives 1 and -1 gives 3.
    return configs[numero & 3];
}

TJoystick::TJoystick() = default;
// Defined here, where media::Joystick is complete, because the unique_ptr must be able to delete
// it.
TJoystick::~TJoystick() = default;

bool TJoystick::Abre()
{
    if (Disponible) return true;
    TJoystickPlugIn r;
    if (Plugin(r, 1)) {
        De_PlugIn = true;
        Num_Ejes = r.ejes;
        Num_Botones = r.botones;
        Disponible = true;
        return true;
    }
    De_PlugIn = false;
    // The first of the first two system devices that answers a read.
    const int n = media::Num_Joysticks();
    for (int i = 0; i < n && i < 2; i++) {
        auto j = media::Abre_Joystick(i);
        uint32_t ejes[3], botones;
        // A controller that opens but does not answer a read is closed again as j goes out of
        // scope, and the next one is tried.
        if (!j || !j->Lee(ejes, 3, botones)) continue;
        Num_Ejes = j->Num_Ejes();
        Num_Botones = j->Num_Botones();
        Dispositivo = i;
        sistema_ = std::move(j);
        Disponible = true;
        return true;
    }
    return false;
}

// A plug-in fills all six axes with its own values; a system device fills three and leaves the
// others as the caller had them. On false nothing is changed. Comparing botones with anteriores
// shows new presses: 5 after 1 means bit 2 has just gone down.
bool TJoystick::Lee_Ejes(double ejes[6], int32_t& botones, int32_t& anteriores)
{
    if (De_PlugIn) {
        TJoystickPlugIn r;
        if (!Plugin(r, 2)) return false;
        for (int i = 0; i < 6; i++) ejes[i] = r.posicion_ejes[i];
        anteriores = Ultimos_Botones;
        botones = Ultimos_Botones = int32_t(r.bits_botones);
        return true;
    }
    uint32_t bruto[3], mascara = 0;
    if (!Disponible || !sistema_ || !sistema_->Lee(bruto, 3, mascara)) return false;
    anteriores = Ultimos_Botones;
    botones = Ultimos_Botones = int32_t(mascara);
    // Raw 0 gives about -0.99997, 32767 gives 0 and 65535 gives 1.
    for (int i = 0; i < 3; i++) ejes[i] = Normaliza(bruto[i]);
    return true;
}

bool TJoystick::Lee_Estado(double& e1, double& e2, double& e3, double& e4, double& e5, double& e6,
                           int32_t& botones, int32_t& anteriores)
{
    // Loaded with the caller's values, so axes the device does not supply come back unchanged.
    double ejes[6] = {e1, e2, e3, e4, e5, e6};
    if (!Lee_Ejes(ejes, botones, anteriores)) return false;
    e1 = ejes[0], e2 = ejes[1], e3 = ejes[2], e4 = ejes[3], e5 = ejes[4], e6 = ejes[5];
    return true;
}

TJoystick& Joystick()
{
    static TJoystick j;
    return j;
}
