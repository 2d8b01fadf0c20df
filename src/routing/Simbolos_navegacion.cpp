/*
 * Turns a manoeuvre code into the files that show and say it. One constant table gives a code its
 * symbol name and its spoken word; the lookups read it and build paths below the guidance folder.
 * Roundabout exits and distances take several voice files, appended to the caller's list in
 * speaking order. No function here looks whether a file exists: false or null means that the table
 * has no name for the code.
 */
#include "routing/Simbolos_navegacion.h"

#include "app/settings/Config.h"
#include "base/Nom_fitx.h"
#include "data/Baliza.h"

#include <string>

namespace {

// A null name leaves that form out: 600 has a word but no symbol, 401 a symbol but no word.
struct TManiobra {
    int32_t codigo;
    const char* simbolo;
    const char* palabra;
};

constexpr TManiobra Maniobras[] = {
    {0, "debug_null", nullptr},
    {1, "debug_porcalcular", nullptr},
    {100, "strait", "Straight"},
    {200, "right_light", "BearRight"},
    {201, "right", "TurnRight"},
    {202, "right_strong", "TurnRight"},
    {203, "right_lane", "LnRight"},
    {301, "left_light", "BearLeft"},
    {302, "left", "TurnLeft"},
    {303, "left_strong", "TurnLeft"},
    {304, "left_lane", "LnLeft"},
    {401, "start", nullptr},
    {402, "end", "Arrive"},
    {403, "debug_rotonda_pasa", nullptr},
    {501, "debug_rotonda_entra", nullptr},
    {502, "debug_rotonda_pasa", nullptr},
    {504, "debug_rotonda_Sale", nullptr},
    {505, "Roundpoint1", "Roundpoint1"},
    {506, "Roundpoint2", "Roundpoint2"},
    {507, "Roundpoint3", "Roundpoint3"},
    {508, "Roundpoint4", "Roundpoint4"},
    {509, "Roundpoint5", "Roundpoint5"},
    {510, "Roundpoint6", "Roundpoint6"},
    {511, "Roundpoint7", "Roundpoint7"},
    {512, "Roundpoint8", "Roundpoint8"},
    {600, nullptr, "then"},
    {700, "enter_hw_right", "MwEnter"},
    {701, "right_hw_exit", "MwExitRight"},
    {702, "left_hw_exit", "MwExitLeft"},
    {704, "follow_hw_right", "BearRight"},
    {705, "follow_hw_left", "BearLeft"},
    {801, "now_onroad", "Onroad"},
    {802, "now_offroad", "Offroad"},
    {1000, "continue_derecha", nullptr},
    {1001, "continue_izquierda", nullptr},
    {1100, "permanezca_carril_izquierdo", nullptr},
    {1101, "permanezca_carril_derecho", nullptr},
    {1200, "tome_primera_derecha", nullptr},
    {1201, "tome_segunda_derecha", nullptr},
    {1202, "tome_tercera_derecha", nullptr},
    {1303, "tome_primera_izquierda", nullptr},
    {1304, "tome_segunda_izquierda", nullptr},
    {1305, "tome_tercera_izquierda", nullptr},
    {1400, "tome_salida_izquierda", nullptr},
    {1401, "tome_salida_derecha", nullptr},
    {1500, "tome_coja_ferry", nullptr},
};

const TManiobra* Busca(int32_t codigo)
{
    for (const TManiobra& m : Maniobras)
        if (m.codigo == codigo) return &m;
    // Codes outside the table end here, so callers test for null before they read a name.
    return nullptr;
}

// The folder of the guidance files, ending with "/"; without settings the program
// folder's symbols, where the program's start points the setting.
std::string Carpeta()
{
    std::string c = ConfigGPS ? ConfigGPS->IconosBalizas_Tot_2.Valor().Std()
                              : Retorna_Directorio_Exe().Std() + "/symbols";
    // Either slash counts as an ending, so none is doubled; an empty setting becomes "/".
    if (c.empty() || (c.back() != '/' && c.back() != '\\')) c += '/';
    return c;
}

DString Sonido(const std::string& fichero)
{
    return DString((Carpeta() + "sounds/current/" + fichero).c_str());
}

} // namespace

const char* Nombre_Simbolo_Maniobra(int32_t codigo)
{
    const TManiobra* m = Busca(codigo);
    return m ? m->simbolo : nullptr;
}

const char* Palabra_Maniobra(int32_t codigo)
{
    const TManiobra* m = Busca(codigo);
    return m ? m->palabra : nullptr;
}

bool Simbolo_Navegacion(int32_t codigo, DString& ruta)
{
    const char* s = Nombre_Simbolo_Maniobra(codigo);
    if (!s) return false;
    ruta = DString((Carpeta() + "navigation.zip/" + s + ".bmp").c_str());
    return true;
}

bool Texto_Navegacion(int32_t codigo, DString& ruta)
{
    const char* p = Palabra_Maniobra(codigo);
    if (!p) return false;
    ruta = Sonido(std::string(p) + ".wav");
    return true;
}

bool Sonidos_Maniobra(int32_t codigo, Vector<DString>& sonidos)
{
    // Two files replace the table's word: 507 gives "RbCross.wav" and then "RbExit3.wav", not
    // "Roundpoint3.wav".
    if (codigo >= 505 && codigo <= 512) {
        sonidos.Anyadir(Sonido("RbCross.wav"));
        sonidos.Anyadir(Sonido("RbExit" + std::to_string(codigo - 504) + ".wav"));
        return true;
    }
    DString f;
    if (!Texto_Navegacion(codigo, f)) return false;
    sonidos.Anyadir(f);
    return true;
}

bool Sonidos_Distancia(double d, Vector<DString>& sonidos)
{
    sonidos.Anyadir(Sonido("after.wav"));
    // From 1000 m on, the kilometre file ends the phrase without "meters.wav": 1500 gives
    // "1Km.wav", 1501 gives "3Km.wav".
    if (d >= 1000) {
        sonidos.Anyadir(Sonido(d > 1500 ? "3Km.wav" : "1Km.wav"));
        return true;
    }
    // Whole hundreds, rounded down with one metre of grace: 199 gives 2, 198 gives 1, and 950
    // gives 9, held at 8.
    int n = int((d + 1) * 0.01);
    if (n > 8) n = 8;
    // Below 99 m n is 0 and two files are left: 70 gives "80.wav", 60 gives "50.wav".
    if (n >= 1) sonidos.Anyadir(Sonido(std::to_string(n) + "00.wav"));
    else sonidos.Anyadir(Sonido(d > 65 ? "80.wav" : "50.wav"));
    sonidos.Anyadir(Sonido("meters.wav"));
    return true;
}

void Asigna_Simbolo_Maniobra(TBaliza& b)
{
    DString ruta;
    if (!Simbolo_Navegacion(b.icono_garmin, ruta)) return;
    b.simbolo = ruta;
    // The pointer belongs to the previous symbol and would otherwise outlast the change of name.
    b.icono = nullptr;
}
