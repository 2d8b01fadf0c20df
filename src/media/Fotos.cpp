/*
 * Loads JPEG photos into a tree of document elements and draws, searches, copies and removes them
 * there. TCjtoFotos holds the top groups and hands requests down; a TFotos answers for its own
 * photos and then recurses into its sub-groups. Opening goes through Abre_Ex, which picks the
 * source by the kind of name, and whichever way is taken the files end in Anyade_Foto. A hidden
 * group also hides what lies below it when drawing, listing for 3D or looking for a photo under a
 * point.
 */
#include "media/Fotos.h"

#include "app/settings/Config.h"
#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "drawing/Idc_coord.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Rect4_ig.h"
#include "media/Foto.h"
#include "media/Jpeg_exif.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int Linea_Nombre = 27;
constexpr int Linea_No_Abre = 50;
constexpr int Icono_Grupo = 9;
constexpr int Icono_Cjto = 10;
// Half the side of the square that selects a photo drawn as an icon.
constexpr int Medio_Icono = 16;
constexpr const char* Sin_Fotos = "No hay fotos en la carpeta indicada";

// The entries of a folder sorted by name, so that a group lists its photos in the
// same order on every machine.
std::vector<std::filesystem::directory_entry> Entradas(const TStringNomFitx& carpeta)
{
    // The error_code forms of the constructor and of increment keep a missing or unreadable folder
    // from throwing: the loop ends and the entries gathered so far, perhaps none, are returned.
    std::vector<std::filesystem::directory_entry> v;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(carpeta.Ruta_Sistema().c_str(), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        v.push_back(*it);
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
    return v;
}

bool Es_Jpg(const std::filesystem::path& p)
{
    // The suffix is lowered first, so IMG.JPG and img.Jpeg both pass. The lambda takes unsigned
    // char because std::tolower is undefined for negative values, which a plain char can give for
    // accented letters.
    std::string e = p.extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return e == ".jpg" || e == ".jpeg";
}

} // namespace

TFotos::TFotos(TElementoGPS* padre) : TElementoGPS(Tipo_Fotos, padre)
{
    // A group that has not opened anything yet takes its name from this text, since Retorna_Nombre
    // derives the name from fichero; Abre_Ex replaces it with the opened path.
    fichero = IdiomaFotos.Texto(Linea_Nombre);
}

TFotos::~TFotos()
{
    subgrupos.Vacia();
    fotos.Vacia();
}

void TFotos::Retorna_Nombre(DString& texto)
{
    texto = fichero.Nombre();
}

void TFotos::Pinta(IDC& dc, int, int64_t, int64_t, void*)
{
    Pinta_Fotos(dc);
}

void TFotos::Vacia()
{
    fotos.Vacia();
}

bool TFotos::Gravate(DString& error, TMonitorProc*)
{
    error = "!!! TFotos::Gravate";
    return false;
}

bool TFotos::Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    return Abre_Ex(nombre, error, monitor, 0, nullptr);
}

// The order of the tests matters: a group file comes first, then a single JPEG, and only for other
// names does a non-empty elegidas count. Success means at least one photo directly in this group;
// photos that failed beside it are not reported, and error is then left alone.
bool TFotos::Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc*, int, const char* elegidas)
{
    // The old contents go before the new ones are read, so after a failed opening the group is
    // empty and already carries the new name.
    fichero = nombre;
    fotos.Vacia();
    subgrupos.Vacia();
    DString ultimo_error;
    if (nombre.Es_Extension("FGRP")) {
        if (!Abre_Grupo(nombre, ultimo_error)) {
            error = ultimo_error;
            return false;
        }
    } else if (Es_Jpg(nombre.Ruta_Sistema().c_str())) {
        Anyade_Foto(nombre, ultimo_error);
    } else if (elegidas && *elegidas) {
        Abre_Elegidas(elegidas, ultimo_error);
    } else {
        Abre_Carpeta(nombre, ultimo_error);
    }
    // If no photo was tried, ultimo_error is still empty and Sin_Fotos is given instead.
    if (fotos.Num() == 0) {
        error = ultimo_error.Es_Vacia() ? DString(Sin_Fotos) : ultimo_error;
        return false;
    }
    Marca_Guardado();
    return true;
}

// Lines "foto=PATH" (the key compared exactly), paths relative to the file's folder.
bool TFotos::Abre_Grupo(const TStringNomFitx& nombre, DString& error)
{
    TFicheroULX f;
    DString texto;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) || !f.Lee_Todo(texto)) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_No_Abre), {nombre.c_str()});
        return false;
    }
    const std::string todo(texto.Vista());
    size_t inicio = 0;
    while (inicio < todo.size()) {
        // Splitting at either character handles both line endings: with \r\n an empty piece is
        // left between the two, and it is dropped below for having no '='.
        size_t fin = todo.find_first_of("\r\n", inicio);
        if (fin == std::string::npos) fin = todo.size();
        const std::string linea = todo.substr(inicio, fin - inicio);
        inicio = fin + 1;
        const size_t igual = linea.find('=');
        // The whole key before '=' is compared, so "foto2=a.jpg" and "foto =a.jpg" are skipped,
        // while a path may contain further '=' signs because only the first one splits the line.
        if (igual == std::string::npos || linea.compare(0, igual, "foto") != 0) continue;
        TStringNomFitx ruta(linea.substr(igual + 1).c_str());
        if (!ruta.Es_Ruta_Completa()) ruta.Hace_Absoluto(nombre.c_str());
        Anyade_Foto(ruta, error);
    }
    return true;
}

bool TFotos::Abre_Carpeta(const TStringNomFitx& carpeta, DString& error)
{
    const auto entradas = Entradas(carpeta);
    for (const auto& e : entradas)
        if (!e.is_directory() && Es_Jpg(e.path())) Anyade_Foto(TStringNomFitx(e.path().c_str()), error);
    // Sub-folders are looked at only when the folder has a photo of its own and the setting asks
    // for them.
    if (fotos.Num() == 0 || !ConfigGPS->Abre_Subdirectorios_Fotos) return true;
    for (const auto& e : entradas) {
        if (!e.is_directory()) continue;
        // Abre on the sub-group comes back to this method, so deeper folders follow the same
        // rules. A sub-group that ends without photos is deleted, and its error is dropped so that
        // it does not replace the one of this folder.
        auto* sub = new TFotos(this);
        DString ignorado;
        if (sub->Abre(TStringNomFitx(e.path().c_str()), ignorado, nullptr))
            subgrupos.Inserta(sub);
        else
            delete sub;
    }
    return true;
}

void TFotos::Abre_Elegidas(const char* elegidas, DString& error)
{
    const std::string todas(elegidas);
    for (size_t inicio = 0; inicio < todas.size();) {
        size_t fin = todas.find('\n', inicio);
        if (fin == std::string::npos) fin = todas.size();
        if (fin > inicio) Anyade_Foto(TStringNomFitx(todas.substr(inicio, fin - inicio).c_str()), error);
        inicio = fin + 1;
    }
}

// The photo is made with this group as parent before it is opened; fotos takes it over only when
// the opening works, otherwise it is deleted here.
void TFotos::Anyade_Foto(const TStringNomFitx& nombre, DString& ultimo_error)
{
    auto* foto = new TFoto(this);
    if (foto->Abre(nombre, ultimo_error, nullptr))
        fotos.Inserta(foto);
    else
        delete foto;
}

bool TFotos::Calcula_Extension(TRectCoord& rect)
{
    for (int i = 0; i < fotos.Num(); i++) fotos.Elem(i).Calcula_Extension(rect);
    for (int i = 0; i < subgrupos.Num(); i++) subgrupos.Elem(i).Calcula_Extension(rect);
    return true;
}

// Makes new TFoto objects with otro as their parent and has each source photo copy itself into its
// twin, so the two groups share no photo object. The photos of destino are dropped first, so it
// must be a different group from this one.
bool TFotos::Copia_En(int tipo, TElementoGPS* destino)
{
    auto* otro = dynamic_cast<TFotos*>(destino);
    if (tipo != Tipo_Fotos || !otro) return false;
    otro->fotos.Vacia();
    for (int i = 0; i < fotos.Num(); i++) {
        auto* f = new TFoto(otro);
        fotos.Elem(i).Copia_En(Tipo_Foto, f);
        otro->fotos.Inserta(f);
    }
    return true;
}

void TFotos::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    for (int i = 0; i < fotos.Num(); i++) hijos.Inserta(&fotos.Elem(i));
    for (int i = 0; i < subgrupos.Num(); i++) hijos.Inserta(&subgrupos.Elem(i));
}

TDibIGyMask* TFotos::Retorna_Icono(int& indice, TStringNomFitx&)
{
    indice = Icono_Grupo;
    return nullptr;
}

bool TFotos::Contiene(TElementoGPS* e)
{
    // Elements are matched by address. A group does not report itself; the loop below and
    // TCjtoFotos compare a group's address before asking it.
    if (auto* f = dynamic_cast<TFoto*>(e); f && fotos.Indice(f) >= 0) return true;
    for (int i = 0; i < subgrupos.Num(); i++)
        if (&subgrupos.Elem(i) == e || subgrupos.Elem(i).Contiene(e)) return true;
    return false;
}

void TFotos::Retorna_Ficheros(Vector<DString>& ficheros)
{
    ficheros.Anyadir(fichero);
    for (int i = 0; i < fotos.Num(); i++) ficheros.Anyadir(fotos.Elem(i).fichero);
    for (int i = 0; i < subgrupos.Num(); i++) subgrupos.Elem(i).Retorna_Ficheros(ficheros);
}

bool TFotos::Esta_Modificado()
{
    for (int i = 0; i < fotos.Num(); i++)
        if (fotos.Elem(i).Esta_Modificado()) return true;
    for (int i = 0; i < subgrupos.Num(); i++)
        if (subgrupos.Elem(i).Esta_Modificado()) return true;
    return false;
}

bool TFotos::Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo)
{
    return convirtiendo && arrastrado && arrastrado->Tipo() == Tipo_Track;
}

bool TFotos::Quita_Hijo(TElementoGPS* hijo)
{
    if (hijo && hijo->Tipo() == Tipo_Foto) {
        // The type test makes the static_cast valid. A photo not found here may still sit deeper,
        // so the search goes on through the sub-groups.
        const int i = fotos.Indice(static_cast<TFoto*>(hijo));
        if (i >= 0) {
            fotos.Quita(i);
            return true;
        }
    }
    for (int i = 0; i < subgrupos.Num(); i++) {
        if (&subgrupos.Elem(i) == hijo) {
            subgrupos.Quita(i);
            return true;
        }
        if (subgrupos.Elem(i).Quita_Hijo(hijo)) return true;
    }
    return false;
}

bool TFotos::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    for (int id : {2351, 2302, 2355}) comandas.Anyadir_Comanda(id);
    return true;
}

void TFotos::Pinta_Fotos(IDC& dc)
{
    if (!Tiene_Flag(Flag_Visible)) return;
    for (int i = 0; i < fotos.Num(); i++) fotos.Elem(i).Pinta_Foto(dc, 0);
    for (int i = 0; i < subgrupos.Num(); i++) subgrupos.Elem(i).Pinta_Fotos(dc);
}

void TFotos::Fotos_3D(std::vector<TFoto3D>& lista)
{
    if (!Tiene_Flag(Flag_Visible)) return;
    for (int i = 0; i < fotos.Num(); i++) {
        TFoto& f = fotos.Elem(i);
        // The entry keeps the address of the photo, so the list must not be used after the photo
        // has been removed or its group emptied.
        if (f.Tiene_Flag(Flag_Visible) && f.posicion.Es_Valido())
            lista.push_back({f.posicion, DString(f.fichero.c_str()), f.Texto_Modelo_3D(), &f});
    }
    for (int i = 0; i < subgrupos.Num(); i++) subgrupos.Elem(i).Fotos_3D(lista);
}

// The group's own visible flag is not tested here: the callers do it before each call, the loop
// below for sub-groups and TCjtoFotos for the top ones. Photos of the group come before those of
// its sub-groups, and the first hit in list order wins.
TFoto* TFotos::Busca_Foto_Pixel(IDCcoord& vista, const TPointIG& punto)
{
    const bool miniaturas = ConfigGPS->Pinta_thumbnail;
    for (int i = 0; i < fotos.Num(); i++) {
        TFoto& f = fotos.Elem(i);
        TPointIG p;
        if (!f.posicion.Es_Valido() || !vista.Coord_a_Pixel(f.posicion, p)) continue;
        const int dx = std::abs(punto.x - p.x), dy = std::abs(punto.y - p.y);
        // Half sizes measured from the photo's point: the photo's own when thumbnails are on, else
        // the icon's 16. The comparison is strict, so for an icon a point 15 pixels away hits and
        // one 16 away misses.
        const int mx = miniaturas ? f.medio_ancho : Medio_Icono, my = miniaturas ? f.medio_alto : Medio_Icono;
        if (dx < mx && dy < my) return &f;
    }
    for (int i = 0; i < subgrupos.Num(); i++) {
        TFotos& g = subgrupos.Elem(i);
        if (!g.Tiene_Flag(Flag_Visible)) continue;
        if (TFoto* f = g.Busca_Foto_Pixel(vista, punto)) return f;
    }
    return nullptr;
}

void TFotos::Lista_Modificados(VectorP<TElementoGPS>& lista)
{
    for (int i = 0; i < fotos.Num(); i++)
        if (fotos.Elem(i).Esta_Modificado()) lista.Inserta(&fotos.Elem(i));
    for (int i = 0; i < subgrupos.Num(); i++) subgrupos.Elem(i).Lista_Modificados(lista);
}

TCjtoFotos::TCjtoFotos(TElementoGPS* padre) : TInterfazCjtoFotos(padre)
{
    fichero = "Fotos";
}

TCjtoFotos::~TCjtoFotos()
{
    grupos.Vacia();
}

void TCjtoFotos::Vacia()
{
    grupos.Vacia();
}

bool TCjtoFotos::Calcula_Extension(TRectCoord& rect)
{
    for (int i = 0; i < grupos.Num(); i++) grupos.Elem(i).Calcula_Extension(rect);
    return true;
}

void TCjtoFotos::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    for (int i = 0; i < grupos.Num(); i++) hijos.Inserta(&grupos.Elem(i));
}

TDibIGyMask* TCjtoFotos::Retorna_Icono(int& indice, TStringNomFitx&)
{
    indice = Icono_Cjto;
    return nullptr;
}

bool TCjtoFotos::Contiene(TElementoGPS* e)
{
    if (e == this) return true;
    for (int i = 0; i < grupos.Num(); i++)
        if (&grupos.Elem(i) == e || grupos.Elem(i).Contiene(e)) return true;
    return false;
}

bool TCjtoFotos::Admite_Soltar(TElementoGPS* arrastrado, bool)
{
    return arrastrado && arrastrado->Tipo() == Tipo_Fotos;
}

bool TCjtoFotos::Anyade_Elemento(TElementoGPS* elemento, int, DString&)
{
    return Anyade_Grupo(elemento);
}

// Takes over a TFotos and makes the set its parent; null or another type gives false and stays
// with the caller. The group is expected not to be in the set already.
bool TCjtoFotos::Anyade_Grupo(TElementoGPS* grupo)
{
    auto* g = dynamic_cast<TFotos*>(grupo);
    if (!g) return false;
    g->Pon_Padre(this);
    grupos.Inserta(g);
    return true;
}

// Takes a top group or an element below one: each group that is not hijo itself is asked to remove
// it from its own photos and sub-groups.
bool TCjtoFotos::Quita_Hijo(TElementoGPS* hijo)
{
    for (int i = 0; i < grupos.Num(); i++) {
        if (&grupos.Elem(i) == hijo) {
            grupos.Quita(i);
            return true;
        }
        if (grupos.Elem(i).Quita_Hijo(hijo)) return true;
    }
    return false;
}

bool TCjtoFotos::Quita_Grupo(TElementoGPS* grupo)
{
    return grupo && grupo->Tipo() == Tipo_Fotos && Quita_Hijo(grupo);
}

bool TCjtoFotos::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    comandas.Anyadir_Comanda(2301);
    return true;
}

void TCjtoFotos::Anyade_Modificados(VectorP<TElementoGPS>& lista)
{
    for (int i = 0; i < grupos.Num(); i++) grupos.Elem(i).Lista_Modificados(lista);
}

void TCjtoFotos::Pinta(IDC_ZarvoGPS& dc)
{
    for (int i = 0; i < grupos.Num(); i++) grupos.Elem(i).Pinta_Fotos(dc);
}

void TCjtoFotos::Fotos_3D(std::vector<TFoto3D>& lista)
{
    for (int i = 0; i < grupos.Num(); i++) grupos.Elem(i).Fotos_3D(lista);
}

TFoto* TCjtoFotos::Busca_Foto_Pixel(IDCcoord& vista, const TPointIG& punto)
{
    for (int i = 0; i < grupos.Num(); i++) {
        TFotos& g = grupos.Elem(i);
        if (!g.Tiene_Flag(Flag_Visible)) continue;
        if (TFoto* f = g.Busca_Foto_Pixel(vista, punto)) return f;
    }
    return nullptr;
}

TElementoGPS* TCjtoFotos::Foto_En_Punto(const TPointIG& punto, IDC_ZarvoGPS& dc, double)
{
    // The radius is ignored: the reach is the one Busca_Foto_Pixel works out for the icon or
    // thumbnail.
    return Busca_Foto_Pixel(dc, punto);
}

int Balizas_De_Fotos(const char* carpeta, TBalizas& destino)
{
    int anyadidas = 0;
    for (const auto& e : Entradas(TStringNomFitx(carpeta))) {
        if (e.is_directory() || !Es_Jpg(e.path())) continue;
        const TStringNomFitx foto(e.path().c_str());
        TJpegExif exif;
        TPuntoCoord posicion;
        DString error;
        // A photo without a readable EXIF block or position is passed over without a message, so
        // the count returned can be lower than the number of photos.
        if (!exif.Lee(foto, error) || !exif.Lee_GPS(posicion, error)) continue;
        auto* b = new TBaliza(&destino);
        b->nombre = foto.Nombre_Sin_Ext();
        b->coord = posicion;
        b->Crea_Contenedor();
        b->contenedor->Anyadir_Fitx(foto.c_str(), 0, "");
        destino.balizas.Inserta(b);
        anyadidas++;
    }
    return anyadidas;
}

namespace {

TInterfazCjtoFotos* Crea_Cjto(TElementoGPS* padre)
{
    return new TCjtoFotos(padre);
}

TElementoGPS* Crea_Grupo(TElementoGPS* padre)
{
    return new TFotos(padre);
}

TElementoGPS* Crea_Foto(TElementoGPS* padre)
{
    return new TFoto(padre);
}

} // namespace

void Instala_Fotos()
{
    // The makers go by position: set, group, photo, then the waypoint function.
    Instala_Fabrica_Fotos({Crea_Cjto, Crea_Grupo, Crea_Foto, Balizas_De_Fotos});
}
