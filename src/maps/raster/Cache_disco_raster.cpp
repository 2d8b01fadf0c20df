/*
 * Finds tile images on disk and keeps their folder within a size limit. Each tile has an image
 * file and a small .extt index that names the image's extension: Busca_Disco reads the index to
 * find the image, and Guarda_Disco writes it once the image exists. Guarda_Disco also adds up the
 * sizes and deletes the oldest files when the total passes the limit. The total and the list of
 * old files come from a folder scan and are shared under lock_, which Busca_Disco does not take.
 */
#include "maps/raster/Cache_disco_raster.h"

#include "app/settings/Config.h"
#include "base/Monitor_proc.h"
#include "drawing/Dibig_format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* Extensiones_Imagen[] = {"png", "jpg", "jpeg", "bmp", "gif", "tif", "tiff"};

// The result is part of the file names, so any change here makes the tiles already on disk
// impossible to find.
uint64_t Hash_FNV(const char* s)
{
    uint64_t h = 1469598103934665603ull;
    for (; *s; s++) h = (h ^ uint8_t(*s)) * 1099511628211ull;
    return h;
}

int64_t Fecha(const fs::directory_entry& e)
{
    // On an error the library returns the earliest possible time, so a file whose date cannot be
    // read counts as the oldest.
    std::error_code ec;
    return int64_t(e.last_write_time(ec).time_since_epoch().count());
}

} // namespace

bool TDiskCacheRaster::Activa()
{
    return ConfigGPS && ConfigGPS->use_cache_webmaps.Valor();
}

// The hash of the whole origin keeps apart maps of the same name in different folders; the cleaned
// name follows it. "C:/mapas/a..b c.map" loses folder and extension, then ".." and the space each
// become "_", giving "a_b_c". A name whose only dot comes first is kept whole.
std::string TDiskCacheRaster::Base_Nombre(const char* origen)
{
    std::string nombre = origen;
    const size_t barra = nombre.find_last_of("/\\");
    if (barra != std::string::npos) nombre.erase(0, barra + 1);
    const size_t punto = nombre.rfind('.');
    if (punto != std::string::npos && punto > 0) nombre.erase(punto);
    std::string limpio;
    for (char c : nombre) {
        if (c == '.' && !limpio.empty() && limpio.back() == '.')
            limpio.back() = '_'; // ".." becomes "_"
        else
            limpio += std::isalnum(uint8_t(c)) || c == '_' || c == '-' || c == '.' ? c : '_';
    }
    char hash[20];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Hash_FNV(origen)));
    return std::string(hash) + "_" + limpio;
}

// Takes the text before the first semicolon in lower case, so "PNG;" gives "png". Anything not in
// the list gives an empty string, so an index file can lead only to the listed kinds of image.
std::string TDiskCacheRaster::Extension_Indice(const std::string& texto)
{
    std::string ext = texto.substr(0, texto.find(';'));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return char(std::tolower(uint8_t(c))); });
    for (const char* e : Extensiones_Imagen)
        if (ext == e) return ext;
    return {};
}

std::string TDiskCacheRaster::Carpeta() const
{
    if (!carpeta_.empty()) return carpeta_;
    return ConfigGPS ? ConfigGPS->CacheWebMaps.Valor().Std() : std::string(".");
}

bool TDiskCacheRaster::Busca_Disco(const char* origen, int32_t nivel, int32_t columna, int32_t fila,
                                   TDibIGformat& imagen, TStringNomFitx& ruta, bool abajo_arriba)
{
    // Level 12, column 5, row 7 give a base ending in "-12-5-7"; an index holding "png;" then
    // leads to that base with ".png".
    const std::string base = Carpeta() + "/" + Base_Nombre(origen) + "-" + std::to_string(nivel) + "-" +
                             std::to_string(columna) + "-" + std::to_string(fila);
    std::string texto;
    {
        std::ifstream f(base + ".extt");
        if (f) f >> texto;
    }
    const std::string ext = Extension_Indice(texto);
    if (!ext.empty()) {
        ruta = (base + "." + ext).c_str();
        DString error;
        if (imagen.Abre(ruta.c_str(), error) && !imagen.Vacio()) {
            imagen.Pon_Ydown(abajo_arriba);
            return true;
        }
        // The caller goes on to use the same image for a read from the source, so nothing of the
        // failed attempt may stay in it.
        imagen.Libera();
    }
    ruta = (base + ".xxxx").c_str();
    return false;
}

// Records an image that is already on disk; it does not write one. False means only that the path
// lies outside the cache folder: a missing or empty file gives true and is not recorded.
bool TDiskCacheRaster::Guarda_Disco(const TStringNomFitx& ruta, TMonitorProc* monitor)
{
    std::lock_guard<std::mutex> g(lock_);
    // Only files the cache itself named are taken.
    std::error_code ec;
    fs::path p = fs::weakly_canonical(ruta.c_str(), ec);
    // The .xxxx ending stands for an extension not known when the name was made, so the listed
    // ones are tried in order until a file is found.
    if (p.extension() == ".xxxx")
        for (const char* e : Extensiones_Imagen) {
            fs::path q = p;
            if (fs::exists(q.replace_extension(e), ec)) {
                p = q;
                break;
            }
        }
    const fs::path carpeta = fs::weakly_canonical(Carpeta(), ec);
    if (p.parent_path() != carpeta) return false;
    if (explorar_) Explora_Sin_Lock(monitor);
    const auto bytes = fs::file_size(p, ec);
    if (ec || bytes == 0) return true;
    // Whole kilobytes per file, rounded down: 1500 bytes count as 1. The deletion below rounds the
    // same way.
    total_kb_ += int64_t(bytes / 1024);
    const std::string ext = p.extension().string();
    fs::path indice = p;
    indice.replace_extension(".extt");
    if (std::ofstream f(indice); f) f << (ext.empty() ? "" : ext.substr(1)) << ";";
    const int64_t limite =
        limite_mb_ >= 0 ? limite_mb_ : (ConfigGPS ? ConfigGPS->MaxCacheWebMaps.Valor() : 100);
    // Compares whole megabytes: with a limit of 100, 102400 KB still fits and 103424 KB does not.
    // With ten listed files or fewer the folder is scanned again and nothing is deleted in this
    // call.
    if (limite < total_kb_ / 1024) {
        if (lista_.size() <= 10) {
            Explora_Sin_Lock(monitor);
        } else {
            for (size_t i = Borrados; i-- > 0;) {
                fs::remove(lista_[i].nombre.c_str(), ec);
                total_kb_ -= lista_[i].bytes / 1024;
            }
            lista_.erase(lista_.begin(), lista_.begin() + Borrados);
        }
    }
    return true;
}

// Keeps the list in order of date, oldest first, and holds only the oldest files. If 10, 20, 30
// filled it, 15 would push out 30 and give 10, 15, 20, while another 30 would be refused.
void TDiskCacheRaster::Inserta(TFileDateCacheRaster f)
{
    if (lista_.size() >= Maximo_Lista) {
        if (f.fecha >= lista_.back().fecha) return;
        lista_.pop_back();
    }
    const auto pos =
        std::find_if(lista_.begin(), lista_.end(), [&](const auto& e) { return e.fecha >= f.fecha; });
    lista_.insert(pos, std::move(f));
}

// The caller must hold lock_. The total covers each regular file met, while the list keeps just
// the oldest.
void TDiskCacheRaster::Explora_Sin_Lock(TMonitorProc* monitor)
{
    total_kb_ = 0;
    lista_.clear();
    std::error_code ec;
    for (fs::directory_iterator it(Carpeta(), ec), fin; !ec && it != fin; it.increment(ec)) {
        // Leaves explorar_ as it was, so a first scan cut short is made again by the next
        // Guarda_Disco.
        if (monitor && monitor->Cancelado()) return;
        if (!it->is_regular_file(ec)) continue;
        const int64_t bytes = int64_t(it->file_size(ec));
        total_kb_ += bytes / 1024;
        Inserta({TStringNomFitx(it->path().string().c_str()), Fecha(*it), bytes});
    }
    explorar_ = false;
}

void TDiskCacheRaster::Explora(TMonitorProc* monitor)
{
    std::lock_guard<std::mutex> g(lock_);
    Explora_Sin_Lock(monitor);
}

int64_t TDiskCacheRaster::Total_KB()
{
    std::lock_guard<std::mutex> g(lock_);
    return total_kb_;
}

std::vector<TFileDateCacheRaster> TDiskCacheRaster::Lista()
{
    std::lock_guard<std::mutex> g(lock_);
    // Returns a copy, so the caller can go through it without the lock.
    return lista_;
}

TDiskCacheRaster& Cache_Disco()
{
    static TDiskCacheRaster cache;
    return cache;
}
