/*
 * Holds the application's language texts: the global section objects, a fixed table of their
 * addresses, and the one TIdiomaDefGPS that loads them. IdiomaDefGPS() creates that object on its
 * first call; Inicializa then sets the language, registers the table's sections and calls Carga.
 * Carga loads through TIdiomaDef, then writes the product name and refreshes the altitude label.
 * Texts are read straight from the globals, so Inicializa has to run before they are used. Table
 * order matters, because Seccion_Idioma_GPS works out an index from a letter.
 */
#include "base/Idioma_zarvogps.h"

#include "base/Config_base.h"
#include "base/Formato_seguro.h"
#include "base/Nom_fitx.h"

#include <array>
#include <memory>

TIdiomaWindows IdiomaWindows;
TIdiomaPrinter IdiomaPrinter;
// Uses the base class directly, so its name and letter are given here; 'D' agrees with its third
// place in the table, which starts at 'B'.
TIdiomaSeccion IdiomaMacros("Macros", 'D');
TIdiomaGPS IdiomaGPS;
TIdiomaConcurso IdiomaConcurso;
TIdiomaOpciones IdiomaOpciones;
TIdiomaMenu IdiomaMenu;
TIdiomaVuelos IdiomaVuelos;
TIdiomaRutas IdiomaRutas;
TIdiomaMapas IdiomaMapas;
TIdiomaBalizas IdiomaBalizas;
TIdiomaComm IdiomaComm;
TIdiomaRelieves IdiomaRelieves;
TIdiomaVelta IdiomaVelta;
TIdiomaOLC IdiomaOLC;
TIdiomaTrazium IdiomaTrazium;
TIdiomaMovingmap IdiomaMovingmap;
TIdiomaGraficas IdiomaGraficas;
TIdiomaPocketZarvoComm IdiomaPocketZarvoComm;
TIdiomaCapas IdiomaCapas;
TIdioma3D Idioma3D;
TIdiomaFotos IdiomaFotos;
TIdiomaVideo IdiomaVideo;

namespace {
// Line numbers inside the section of IdiomaGPS; they have to agree with the language file, or
// another text is shown.
constexpr int Linea_Producto = 1;
constexpr int Linea_Altitud = 20;
constexpr int Linea_No_Abre = 50;
constexpr int Linea_No_Crea = 51;
} // namespace

DString TIdiomaGPS::Error_Abrir(const char* ruta) const
{
    return Formatea_Seguro(Texto(Linea_No_Abre), {ruta});
}

DString TIdiomaGPS::Error_Crear(const char* ruta) const
{
    return Formatea_Seguro(Texto(Linea_No_Crea), {ruta});
}

DString TIdiomaGPS::Error_Crear(const char* ruta, const DString& motivo) const
{
    DString texto = Error_Crear(ruta);
    // An empty reason adds no colon, so the text then equals that of the one-argument form.
    if (!motivo.Es_Vacia()) texto << ": " << motivo;
    return texto;
}

TIdiomaDefGPS::TIdiomaDefGPS(const char* nombre_fichero) : TIdiomaDef(nombre_fichero) {}

TIdiomaDefGPS& IdiomaDefGPS()
{
    // A function-local static is built once, even with several threads calling, and the path is
    // worked out only then.
    static const std::unique_ptr<TIdiomaDefGPS> unico =
        std::make_unique<TIdiomaDefGPS>((Retorna_Directorio_Exe() + "/Idioma.DEF").c_str());
    return *unico;
}

namespace {

// The application's sections in their order in the file, from section B on.
const std::array<TIdiomaSeccion*, 23>& Secciones_Aplicacion()
{
    // An entry's position decides its letter, so inserting one in the middle shifts the letters of
    // all that follow.
    static const std::array<TIdiomaSeccion*, 23> orden = {&IdiomaWindows,
                                                          &IdiomaPrinter,
                                                          &IdiomaMacros,
                                                          &IdiomaGPS,
                                                          &IdiomaConcurso,
                                                          &IdiomaOpciones,
                                                          &IdiomaMenu,
                                                          &IdiomaVuelos,
                                                          &IdiomaRutas,
                                                          &IdiomaMapas,
                                                          &IdiomaBalizas,
                                                          &IdiomaComm,
                                                          &IdiomaRelieves,
                                                          &IdiomaVelta,
                                                          &IdiomaOLC,
                                                          &IdiomaTrazium,
                                                          &IdiomaMovingmap,
                                                          &IdiomaGraficas,
                                                          &IdiomaPocketZarvoComm,
                                                          &IdiomaCapas,
                                                          &Idioma3D,
                                                          &IdiomaFotos,
                                                          &IdiomaVideo};
    return orden;
}

} // namespace

const TIdiomaSeccion* Seccion_Idioma_GPS(char letra)
{
    // 'E' gives 3, IdiomaGPS; 'X' gives 22, IdiomaVideo; 'A' gives -1 and 'Y' gives 23, both null.
    const int i = letra - 'B';
    return i >= 0 && i < int(Secciones_Aplicacion().size()) ? Secciones_Aplicacion()[i] : nullptr;
}

bool TIdiomaDefGPS::Inicializa(int idioma, DString& error, int)
{
    idioma_ = idioma;
    variante_ = 1;
    // A later call, for instance to change language, loads again without registering the sections
    // twice.
    if (!registradas_) {
        registradas_ = true;
        for (TIdiomaSeccion* s : Secciones_Aplicacion()) Registra_Seccion(s);
    }
    return Carga(error, true);
}

bool TIdiomaDefGPS::Carga(DString& error, bool)
{
    const bool ok = TIdiomaDef::Carga(error, true);
    IdiomaGPS.Cambia_Texto(Linea_Producto, "ZarvoGPS");
    if (ok) IdiomaGPS.altitud = IdiomaGPS.Texto(Linea_Altitud);
    return ok;
}

DString TIdiomaDefGPS::Codigo_Idioma() const
{
    // Reads the configured language, not idioma_; a number without a case, such as 5, gives "en".
    switch (Config_Base().num_idioma.Valor()) {
    case 1:
        return DString("es");
    case 2:
        return DString("fr");
    case 3:
        return DString("it");
    case 4:
        return DString("de");
    case 8:
        return DString("ca");
    default:
        return DString("en");
    }
}

void TIdiomaDefGPS::Macros_Aplicacion(TMacrosIdiomaDef& macros)
{
    macros.Pon("%VUELO%", "track");
    macros.Pon("%VUELOS%", "tracks");
}
