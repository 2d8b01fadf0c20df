/*
 * Serves symbol images from a list searched by path, loading on a miss from the plain file, then
 * from a zip, then from an unpacked pack. Bare names go through an index of the zip archives,
 * built at the first need, which yields a path for that same loader. Images inside archives are
 * keyed by one form of path, archive then file name, so that preloaded, indexed and listed symbols
 * meet in the list. The public methods that touch the list or the index take the lock, which is
 * recursive because they call one another.
 */
#include "drawing/Cache_bmp.h"

#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Ficheros_sistema.h"
#include "base/Ziper.h"

#include <climits>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The path an archive and a name inside it stand for.
TStringNomFitx Ruta_Interna(const char* zip, const char* nombre)
{
    // Folders inside the archive are dropped: "a/b.bmp" in "x.zip" becomes "x.zip/b.bmp".
    TStringNomFitx r;
    r.Pon_Dir_Nombre(zip, TStringNomFitx(nombre).Nombre().c_str());
    return r;
}

DString Mayusculas(const DString& t)
{
    DString m = t;
    m.Mayusculas(true);
    return m;
}

// Whether the file lies inside the folder, once both are resolved (".." and links).
bool Dentro_De(const char* carpeta, const char* fichero)
{
    std::error_code ec;
    const fs::path c = fs::weakly_canonical(fs::path(TStringNomFitx(carpeta).Ruta_Sistema().c_str()), ec);
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(fs::path(TStringNomFitx(fichero).Ruta_Sistema().c_str()), ec);
    if (ec) return false;
    // Compared component by component, so "symbols2" does not count as inside "symbols"; the
    // folder itself does not either, as something must remain after it.
    auto i = c.begin();
    auto j = f.begin();
    for (; i != c.end(); ++i, ++j)
        if (j == f.end() || *i != *j) return false;
    return j != f.end();
}

} // namespace

TCacheBMP& CacheBMP()
{
    static TCacheBMP cache;
    return cache;
}

DString TCacheBMP::Carpeta_Simbolos()
{
    return Retorna_Directorio_Exe() + "/symbols";
}

TStringNomFitx TCacheBMP::Nombre_Zip_Simbolos(const char* valor)
{
    // Only the file name of the setting is kept: "x/Icons.bmp" gives "Icons.zip" in the symbols
    // folder.
    TStringNomFitx zip(valor ? valor : "");
    zip.Cambia_Extension("zip");
    TStringNomFitx r;
    r.Pon_Dir_Nombre(Carpeta_Simbolos().c_str(), zip.Nombre().c_str());
    return r;
}

TDibIGyMask* TCacheBMP::Busca(const TStringNomFitx& p)
{
    // Takes no lock of its own: the caller must hold it.
    for (int i = 0; i < entradas_.Num(); i++)
        if (entradas_[i].path == p) return &entradas_[i].imagen;
    return nullptr;
}

DString TCacheBMP::Nombre_Imagen(const TDibIGyMask* imagen)
{
    std::lock_guard<std::recursive_mutex> guarda(bloqueo_);
    for (int i = 0; i < entradas_.Num(); i++)
        if (&entradas_[i].imagen == imagen) return entradas_[i].path.Nombre_Sin_Ext();
    return DString();
}

TDibIGyMask* TCacheBMP::Busca_o_Carga(const TStringNomFitx& p)
{
    std::lock_guard<std::recursive_mutex> guarda(bloqueo_);
    if (TDibIGyMask* d = Busca(p)) return d;
    auto e = std::make_unique<TElemDibCache>();
    DString error;
    bool ok = e->imagen.Lee_Fichero(p.c_str(), error);
    if (!ok) {
        TZiperReaderT zip(p.c_str(), true);
        if (zip.extraido && e->imagen.Lee_Fichero(zip.temporal.c_str(), error)) {
            // The pixels came from a temporary file, so the image is given the name of its entry.
            e->imagen.nombre = zip.interno;
            ok = true;
        }
    }
    if (!ok) {
        // For "symbols/x/a.bmp" this is "symbols/x.tar.gz", which unpacks into "symbols/x", where
        // the image is then read again under its own path.
        TStringNomFitx tgz(p.Directorio());
        tgz += ".tar.gz";
        ok = tgz.Existe() && Descomprime_TarGz(tgz) && e->imagen.Lee_Fichero(p.c_str(), error);
    }
    // A failure is not remembered, so the next request tries the disk again.
    if (!ok) return nullptr;
    // The key is the path asked for, wherever the image was found; the same request then hits the
    // list.
    e->path = p;
    TDibIGyMask* d = &e->imagen;
    // The list holds pointers, so d stays valid while it grows.
    entradas_.Inserta(e.release());
    return d;
}

bool TCacheBMP::Descomprime_TarGz(const TStringNomFitx& t)
{
    if (tgz_desactivado_) return false;
    // Packs are unpacked only where the program keeps its symbols.
    if (!Dentro_De(Carpeta_Simbolos().c_str(), t.c_str())) return false;
    TStringNomFitx carpeta(t);
    // Two extensions to remove: "x.tar.gz" becomes "x.tar", then "x".
    carpeta.Quita_Extension();
    carpeta.Quita_Extension();
    std::error_code ec;
    const fs::path destino(carpeta.Ruta_Sistema().c_str());
    // A folder that exists is never unpacked over. This case and a failed unpacking turn packs off
    // for the whole run, not just for this one.
    if (fs::exists(destino, ec) || !fs::create_directory(destino, ec)) {
        tgz_desactivado_ = true;
        return false;
    }
    if (!Descomprime_TGZ(t.c_str(), carpeta.c_str())) {
        tgz_desactivado_ = true;
        return false;
    }
    return true;
}

void TCacheBMP::Construye_Indice()
{
    indice_.Vacia();
    TIteradorFitx it((Carpeta_Simbolos() + "/*.*").c_str());
    while (it.Siguiente()) {
        if (it.Es_Directorio() || !it.Ruta().Es_Extension("zip")) continue;
        Vector<DString> nombres;
        if (!Lista_Archivos_Zip(it.Ruta().c_str(), nombres)) continue;
        const DString zip = Mayusculas(it.Nombre());
        for (int i = 0; i < nombres.Num(); i++) {
            auto e = new TIndexBMP;
            e->nombre = Mayusculas(TStringNomFitx(nombres[i]).Nombre_Sin_Ext());
            e->path = Ruta_Interna(it.Ruta().c_str(), nombres[i].c_str());
            e->zip = zip;
            indice_.Inserta(e);
        }
    }
    // Set even when no archive was found, so the folder is scanned once; archives added later are
    // not seen.
    indice_hecho_ = true;
}

TDibIGyMask* TCacheBMP::Busca_Simbolo(const TStringNomFitx& p)
{
    std::lock_guard<std::recursive_mutex> guarda(bloqueo_);
    // A full path that does not load goes on to the index, by its name alone.
    if (p.Es_Ruta_Completa())
        if (TDibIGyMask* d = Busca_o_Carga(p)) return d;
    if (!indice_hecho_) Construye_Indice();
    const DString n = Mayusculas(p.Nombre_Sin_Ext());
    // The setting is read at each call, so a change of icon set needs no new index.
    const DString z = Mayusculas(Nombre_Zip_Simbolos(Config_Base().IconosBalizas_Combo_2.c_str()).Nombre());
    const TIndexBMP* primero = nullptr;
    for (int i = 0; i < indice_.Num(); i++) {
        const TIndexBMP& e = indice_[i];
        if (!(e.nombre == n.c_str())) continue;
        // A match in the chosen set ends the search, even if its image fails to load; another
        // archive's symbol serves only when the set lacks the name.
        if (e.zip == z.c_str()) return Busca_o_Carga(e.path);
        if (!primero) primero = &e;
    }
    return primero ? Busca_o_Carga(primero->path) : nullptr;
}

TDibIGyMask* TCacheBMP::Carga_Acceso_Directo()
{
    return Busca_o_Carga(TStringNomFitx(Carpeta_Simbolos() + "/internal/shortcut.bmp"));
}

int TCacheBMP::Lista_Simbolos_Zip(const char* valor, Vector<DString>& lista, bool completos)
{
    const TStringNomFitx zip = Nombre_Zip_Simbolos(valor);
    Vector<DString> nombres;
    if (!Lista_Archivos_Zip(zip.c_str(), nombres)) return 0;
    for (int i = 0; i < nombres.Num(); i++) {
        const TStringNomFitx n(nombres[i]);
        lista.Anyadir(completos ? DString(Ruta_Interna(zip.c_str(), n.c_str())) : n.Nombre_Sin_Ext());
    }
    return nombres.Num();
}

int TCacheBMP::Lista_Iconos_MovingMap(Vector<DString>& lista, bool completos)
{
    return Lista_Simbolos_Zip(Config_Base().dir_icons_movingmap_3.c_str(), lista, completos);
}

int TCacheBMP::Lista_Iconos_Course(Vector<DString>& lista, bool completos)
{
    return Lista_Simbolos_Zip(Config_Base().CouseTrackIcons_3.c_str(), lista, completos);
}

namespace {

void Precarga_Entrada(void* contexto, const char* zip, const char* nombre, int64_t tamano,
                      const uint8_t* datos)
{
    // The size is narrowed to 32 bits just below.
    if (tamano > INT32_MAX) return;
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_BINARIO, datos, int32_t(tamano));
    auto e = std::make_unique<TElemDibCache>();
    // Entries that are not BMP images are passed over and the walk goes on.
    if (!e->imagen.Lee_BMP(f)) return;
    // The same form of path as in the index, so Busca_Simbolo finds the preloaded image.
    e->path = Ruta_Interna(zip, nombre);
    e->imagen.nombre = e->path;
    static_cast<VectorP<TElemDibCache>*>(contexto)->Inserta(e.release());
}

} // namespace

void TCacheBMP::Precarga_Zip(const char* fichero)
{
    std::lock_guard<std::recursive_mutex> guarda(bloqueo_);
    TStringNomFitx zip(fichero ? fichero : "");
    zip.Cambia_Extension("zip");
    const TStringNomFitx k(zip.Nombre());
    // The parent of "symbols/Icons.zip/a.bmp" is named "Icons.zip", which is compared with the
    // archive's name. A single cached image is enough to skip the whole archive.
    for (int i = 0; i < entradas_.Num(); i++)
        if (TStringNomFitx(TStringNomFitx(entradas_[i].path.Directorio()).Nombre()) == k) return;
    Recorre_Archivos_Zip(zip.c_str(), &entradas_, Precarga_Entrada);
}

int TCacheBMP::Num_Entradas()
{
    std::lock_guard<std::recursive_mutex> guarda(bloqueo_);
    return entradas_.Num();
}

bool TCacheBMP::TarGz_Desactivado()
{
    std::lock_guard<std::recursive_mutex> guarda(bloqueo_);
    return tgz_desactivado_;
}
