#include "base/Ficheros_sistema.h"

#include "base/Formato_seguro.h"
#include "base/Vectores_dg.h"
#include "platform/system/Codepage.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The name with its letters upper-cased, accented Latin-1 letters included.
std::string Pliega(const char* texto)
{
    DString d(texto ? texto : "");
    d.Mayusculas(true);
    return d.Std();
}

// Bytes of the letter at i: a valid UTF-8 sequence, or one stray byte.
size_t Longitud_Letra(const std::string& n, size_t i)
{
    char32_t cp;
    const int largo =
        platform::Secuencia_UTF8(reinterpret_cast<const unsigned char*>(n.data()) + i, n.size() - i, cp);
    return largo > 0 ? static_cast<size_t>(largo) : 1;
}

// Glob matching of folded texts; a '*' that fails is retried one letter further.
bool Coincide(const std::string& n, const std::string& p)
{
    size_t i = 0, j = 0;
    size_t estrella = std::string::npos, desde = 0;
    while (i < n.size()) {
        if (j < p.size() && p[j] == '*') {
            estrella = j++;
            desde = i;
        } else if (j < p.size() && p[j] == '?') {
            i += Longitud_Letra(n, i);
            j++;
        } else if (j < p.size() && p[j] == n[i]) {
            i++;
            j++;
        } else if (estrella != std::string::npos) {
            j = estrella + 1;
            desde += Longitud_Letra(n, desde);
            i = desde;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == '*') j++;
    return j == p.size();
}

// The folder of a mask as the system takes it ("." for a bare pattern).
std::string Carpeta_Sistema(const TStringNomFitx& mascara)
{
    TStringNomFitx dir(mascara.Directorio());
    return dir.Es_Vacia() ? std::string(".") : dir.Ruta_Sistema().Std();
}

using TIdCarpeta = std::pair<dev_t, ino_t>;

// Records the folder as visited; false when it was visited already or is not a
// folder that can be read.
bool Visita(const TStringNomFitx& carpeta, std::set<TIdCarpeta>& vistas)
{
    struct stat st;
    const std::string ruta = carpeta.Es_Vacia() ? std::string(".") : carpeta.Ruta_Sistema().Std();
    if (::stat(ruta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return vistas.insert({st.st_dev, st.st_ino}).second;
}

// Calls visita with every subfolder of carpeta whose name does not begin with ".".
template <class F> void Por_Subcarpetas(const TStringNomFitx& carpeta, F visita)
{
    TStringNomFitx mascara;
    mascara.Pon_Dir_Nombre(carpeta, "*");
    TIteradorFitx it(mascara);
    while (it.Siguiente())
        if (it.Es_Directorio() && it.Nombre().Caracter(0) != '.') visita(it.Ruta());
}

bool Busca_En(const TStringNomFitx& carpeta, const char* nombre, TStringNomFitx& ruta,
              std::set<TIdCarpeta>& vistas)
{
    if (!Visita(carpeta, vistas)) return false;
    TStringNomFitx mascara;
    mascara.Pon_Dir_Nombre(carpeta, nombre);
    // Among names that differ only in case, the one spelt as asked wins.
    bool hallado = false;
    TIteradorFitx it(mascara);
    while (it.Siguiente()) {
        if (it.Es_Directorio()) continue;
        if (it.Nombre() == nombre) {
            ruta = it.Ruta();
            return true;
        }
        if (!hallado && Igual_Sin_Mayusculas(it.Nombre(), nombre)) {
            ruta = it.Ruta();
            hallado = true;
        }
    }
    if (hallado) return true;
    bool encontrado = false;
    Por_Subcarpetas(carpeta, [&](const TStringNomFitx& sub) {
        if (!encontrado) encontrado = Busca_En(sub, nombre, ruta, vistas);
    });
    return encontrado;
}

void Lista_En(const TStringNomFitx& carpeta, const DString& patron, Vector<TStringNomFitx>& lista,
              std::set<TIdCarpeta>& vistas)
{
    if (!Visita(carpeta, vistas)) return;
    TStringNomFitx mascara;
    mascara.Pon_Dir_Nombre(carpeta, patron);
    TIteradorFitx it(mascara);
    while (it.Siguiente())
        if (!it.Es_Directorio()) lista.Anyadir(it.Ruta());
    Por_Subcarpetas(carpeta, [&](const TStringNomFitx& sub) { Lista_En(sub, patron, lista, vistas); });
}

} // namespace

bool Coincide_Mascara(const char* nombre, const char* patron)
{
    const std::string n = Pliega(nombre);
    const std::string p = Pliega(patron);
    if (Coincide(n, p)) return true;
    // "name.*" also stands for "name" without any extension.
    return p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 && n.find('.') == std::string::npos &&
           Coincide(n, p.substr(0, p.size() - 2));
}

bool Igual_Sin_Mayusculas(const char* a, const char* b)
{
    return Pliega(a) == Pliega(b);
}

TIteradorFitx::TIteradorFitx(const char* mascara) : mascara_(mascara) {}

bool TIteradorFitx::Lee_Directorio()
{
    const DString patron = mascara_.Nombre();
    if (patron.Es_Vacia()) return false;
    std::error_code ec;
    fs::directory_iterator dir(Carpeta_Sistema(mascara_), ec);
    if (ec) return false;
    // The system's listing leaves out the two folder entries.
    for (const char* punto : {".", ".."})
        if (Coincide_Mascara(punto, patron)) nombres_.emplace_back(punto);
    for (; !ec && dir != fs::directory_iterator(); dir.increment(ec)) {
        std::string nombre = dir->path().filename().string();
        if (Coincide_Mascara(nombre.c_str(), patron)) nombres_.push_back(std::move(nombre));
    }
    std::vector<std::pair<std::string, std::string>> orden;
    orden.reserve(nombres_.size());
    for (std::string& n : nombres_) orden.emplace_back(Pliega(n.c_str()), std::move(n));
    std::sort(orden.begin(), orden.end());
    for (size_t i = 0; i < orden.size(); i++) nombres_[i] = std::move(orden[i].second);
    return true;
}

bool TIteradorFitx::Siguiente()
{
    if (!abierto_) {
        abierto_ = true;
        if (!Lee_Directorio()) nombres_.clear();
    }
    if (siguiente_ >= nombres_.size()) {
        nombres_.clear();
        siguiente_ = 0;
        return false;
    }
    ruta_.Pon_Dir_Nombre(mascara_.Directorio(), nombres_[siguiente_++].c_str());
    struct stat st;
    const bool leido = ::stat(ruta_.Ruta_Sistema().c_str(), &st) == 0;
    directorio_ = leido && S_ISDIR(st.st_mode);
    tamanyo_ = leido && !directorio_ ? static_cast<uint32_t>(st.st_size) : 0;
    ruta_.Fecha_Modificacion(tiempo_);
    return true;
}

bool Busca_Fichero_Recursivo(const char* carpeta, const char* nombre, TStringNomFitx& ruta)
{
    std::set<TIdCarpeta> vistas;
    return nombre && *nombre && Busca_En(TStringNomFitx(carpeta), nombre, ruta, vistas);
}

bool Lista_Ficheros_Recursivo(const char* mascara, Vector<TStringNomFitx>& lista)
{
    const TStringNomFitx m(mascara);
    std::set<TIdCarpeta> vistas;
    Lista_En(TStringNomFitx(m.Directorio()), m.Nombre(), lista, vistas);
    return lista.Num() > 0;
}

bool Verifica_DLL(const char* nombre, const char* formato, DString& mensaje)
{
    TStringNomFitx ruta(nombre);
    ruta.Pon_Dir_Programa();
    if (ruta.Existe()) return true;
    mensaje = Formatea_Seguro(formato, {nombre});
    mensaje << "\n(" << ruta << ")\n";
    return false;
}
