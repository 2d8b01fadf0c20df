/*
 * Decides whether a local file falls under a list of folder and file entries by comparing resolved
 * paths, not the text as given. Ruta_Real brings both sides into one form, while Entradas_Lista
 * and Anyade_Carpeta_Lista split and extend a ";" text of such entries. Pages noted by
 * Anota_Pagina_Propia go into a list shared by the whole process, read and written under one
 * mutex.
 */
#include "app/settings/Carpetas_confiables.h"

#include <climits>
#include <cstdlib>
#include <mutex>

namespace {

std::string Real(const std::string& ruta)
{
    // With a null buffer realpath allocates the result, so it must be freed here; a path that does
    // not exist yields null.
    char* r = ::realpath(ruta.c_str(), nullptr);
    if (!r) return std::string();
    std::string s = r;
    std::free(r);
    return s;
}

std::mutex& Bloqueo_Paginas()
{
    static std::mutex m;
    return m;
}

std::vector<std::string>& Lista_Paginas()
{
    static std::vector<std::string> paginas;
    return paginas;
}

} // namespace

std::string Ruta_Real(const char* fichero)
{
    const std::string f = fichero ? fichero : "";
    if (f.empty()) return std::string();
    if (const std::string entero = Real(f); !entero.empty()) return entero;
    // A file still to be written: its folder resolved.
    const size_t barra = f.find_last_of('/');
    // For "/a.htm" the text before the slash is empty, so the root is named outright; a bare
    // "a.htm" takes the current folder.
    const std::string carpeta = Real(barra == std::string::npos ? "."
                                     : barra == 0               ? "/"
                                                                : f.substr(0, barra));
    if (carpeta.empty()) return std::string();
    const std::string nombre = barra == std::string::npos ? f : f.substr(barra + 1);
    if (nombre.empty() || nombre == "." || nombre == "..") return std::string();
    return (carpeta == "/" ? "" : carpeta) + "/" + nombre;
}

bool En_Carpetas_Confiables(const char* fichero, const std::vector<std::string>& entradas)
{
    const std::string real = Ruta_Real(fichero);
    if (real.empty()) return false;
    for (const std::string& e : entradas) {
        if (e.empty()) continue;
        if (e.back() == '/') {
            std::string carpeta = Real(e);
            // Without this skip an unresolved folder would become "/" below and match every
            // absolute path.
            if (carpeta.empty()) continue;
            // The closing slash keeps "/x/maps" from matching "/x/maps2/a.htm".
            if (carpeta != "/") carpeta += '/';
            if (real.compare(0, carpeta.size(), carpeta) == 0) return true;
        } else if (Ruta_Real(e.c_str()) == real) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> Entradas_Lista(const char* texto)
{
    std::vector<std::string> entradas;
    const std::string t = texto ? texto : "";
    size_t inicio = 0;
    while (inicio < t.size()) {
        size_t fin = t.find(';', inicio);
        if (fin == std::string::npos) fin = t.size();
        if (fin > inicio) entradas.push_back(t.substr(inicio, fin - inicio));
        inicio = fin + 1;
    }
    return entradas;
}

DString Anyade_Carpeta_Lista(const char* lista, const char* fichero)
{
    const std::string real = Ruta_Real(fichero);
    const size_t barra = real.find_last_of('/');
    DString resultado(lista ? lista : "");
    // A resolved path holds at least one slash, so none means the file did not resolve.
    if (barra == std::string::npos) return resultado;
    const std::string carpeta = real.substr(0, barra + 1);
    for (const std::string& e : Entradas_Lista(lista))
        if (e == carpeta) return resultado;
    if (!resultado.Es_Vacia() && resultado.Ultimo_Caracter() != ';') resultado << ";";
    resultado << carpeta.c_str();
    return resultado;
}

void Anota_Pagina_Propia(const char* fichero)
{
    const std::string real = Ruta_Real(fichero);
    if (real.empty()) return;
    std::lock_guard<std::mutex> g(Bloqueo_Paginas());
    for (const std::string& p : Lista_Paginas())
        if (p == real) return;
    Lista_Paginas().push_back(real);
}

std::vector<std::string> Paginas_Propias()
{
    std::lock_guard<std::mutex> g(Bloqueo_Paginas());
    // The copy is made while the lock is held, so callers can walk it without the mutex.
    return Lista_Paginas();
}
