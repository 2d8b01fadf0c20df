// The functions of the object "ZarvoScript": version checks, random numbers, the
// script's projection, pauses, elements by address, the end of the run, the output
// text and file tests.
#include "script/Zarvoscript.h"

#include "app/settings/Version_zarvogps.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Proyeccion.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

// A random integer from 0 to n - 1; 0 when n is 0 or below.
int32_t Aleatorio(int64_t n)
{
    static std::mt19937 generador{std::random_device{}()};
    if (n <= 0) return 0;
    return int32_t(std::uniform_int_distribution<int64_t>(0, n - 1)(generador));
}

} // namespace

void TZarvoScript::Ejecuta_Funcion(const DString& nombre, TTokenCS& args, TTokenCS& resultado)
{
    const char* n = nombre.c_str();
    auto exacto = [&](int k) { Comprueba_Num_Params(args, k, n); };
    if (nombre == "RequiredVersion") {
        exacto(1);
        const int necesaria = int((Param_Real(args, 0) + 0.0001) * 100);
        Comprueba(necesaria <= Version_Numero(), "This ZarvoScript is designed for a newer version or ZarvoGPS");
    } else if (nombre == "GetVersion") {
        exacto(0);
        resultado.Pon_Numero(Version_Numero());
    } else if (nombre == "CreateRandom") {
        exacto(2);
        const int32_t a = Param_Entero(args, 0), b = Param_Entero(args, 1);
        // b below a answers a.
        resultado.Pon_Numero(double(a) + Aleatorio(int64_t(b) - a + 1));
    } else if (nombre == "SetProjection") {
        exacto(2);
        const DString texto = Param_Texto(args, 0);
        Param_Texto(args, 1);
        if (!proyeccion) proyeccion = std::make_unique<TProyeccion>();
        DString error;
        if (!proyeccion->Lee_IMP(texto.c_str(), error)) {
            proyeccion.reset();
            throw TXErrorScript(error.Es_Vacia() ? DString("Projection Not defined!") : error);
        }
    } else if (nombre == "Sleep") {
        exacto(1);
        const int32_t ms = Param_Entero(args, 0);
        // In slices, so that a cancel of the run ends the wait, and the run with it.
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms > 0 ? ms : 0);
        while (!monitor.Cancelado() && std::chrono::steady_clock::now() < fin) {
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                std::chrono::milliseconds(10), fin - std::chrono::steady_clock::now()));
            Mira_Reloj();
        }
        Comprueba_Parada();
    } else if (nombre == "ObjectAtPtr") {
        exacto(1);
        const auto direccion = uintptr_t(uint32_t(Param_Entero(args, 0)));
        const DString& texto = args.Hijo(0).texto;
        // Addresses above 32 bits arrive in hexadecimal texts.
        const uintptr_t completa =
            texto.Longitud() > 2 && texto.Caracter(1) == 'x' ? uintptr_t(std::strtoull(texto.c_str() + 2, nullptr, 16))
                                                             : direccion;
        const auto* e = reinterpret_cast<const TElementoGPS*>(completa);
        const bool conocido =
            completa && visor && (e == &visor->Elemento_Raiz || visor->Contiene_Elemento(e));
        Comprueba(conocido, "Error, wrong ptr at ObjectAtPtr");
        resultado.Pon_Objeto(completa);
    } else if (nombre == "Exit") {
        exacto(0);
        throw TXExitScript();
    } else if (nombre == "Echo") {
        exacto(1);
        DString t = Param_Texto(args, 0);
        IdiomaDefGPS().Resuelve_Referencia(t);
        salida << t;
    } else if (nombre == "FileExists") {
        exacto(1);
        const TStringNomFitx f(Param_Texto(args, 0).c_str());
        resultado.Pon_Numero(f.Existe() ? 1 : 0);
    } else {
        Funcion_Desconocida(n);
    }
}
