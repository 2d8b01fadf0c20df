/*
 * Reads a photo's tags, position and reduced image, paints it on the map and writes the position
 * back to the file. Abre fills fichero, exif, posicion and reducida, and the painting, field and
 * 3-D methods work from those without opening the photo again. Changes of position made through
 * Pon_Posicion mark the photo modified; the file gets them when Guarda_Como runs.
 */
#include "media/Foto.h"

#include "app/settings/Config.h"
#include "base/Archivos_temporales.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "coords/Punto_proy.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Datos_extra_campos.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Idc_coord.h"
#include "drawing/Imagen_reducida.h"
#include "drawing/Rect4_ig.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>

namespace {

constexpr int Linea_Nombre = 27;
constexpr int Icono_Con_Posicion = 23;
constexpr int Icono_Sin_Posicion = 8;
constexpr const char* Prefijo_Exif = "Exif::";
// Colours are stored as 0x00BBGGRR, hence red in the lowest byte.
constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF, Rojo = 0x0000FF, Azul = 0xFF0000;

// The width a thumbnail is painted at for the size step of the settings.
int Ancho_Pintado(int ancho, int paso)
{
    // Any step other than 2 and 3 keeps the full width.
    const int maximo = paso == 2 ? 64 : paso == 3 ? 32 : 0;
    // Shrinks by a tenth or so each time, rounding down, until it fits; the result can be below
    // the maximum: 80 goes to 72, 65 and 59 for a maximum of 64.
    if (maximo)
        while (ancho > maximo) ancho = int(ancho * 0.9090909090909091);
    return ancho;
}

// A frame of lines only: the picture inside stays visible.
void Marco(IDC& dc, const TRect& r, uint32_t color, int ancho)
{
    dc.SetPen(color, ancho, 0);
    dc.Marco_Rect(r);
}

} // namespace

TFoto::TFoto(TElementoGPS* padre) : TElementoGPS(Tipo_Foto, padre)
{
    fichero = IdiomaFotos.Texto(Linea_Nombre);
}

void TFoto::Retorna_Nombre(DString& texto)
{
    texto = fichero.Nombre();
}

bool TFoto::Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc*)
{
    try {
        fichero = nombre;
        posicion = TPuntoCoord();
        DString aviso;
        if (!exif.Lee(nombre, aviso)) {
            error = aviso;
            return false;
        }
        DString sin_gps;
        // Missing GPS data is no error: the photo opens without a position, and its message is
        // dropped.
        if (!exif.Lee_GPS(posicion, sin_gps)) posicion = TPuntoCoord();
        if (!Crea_Reducida(error)) return false;
        // Loading is not an edit, so the photo starts as saved.
        Marca_Guardado();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// The embedded thumbnail when it loads, else the photo decoded straight at the
// reduced height.
bool TFoto::Crea_Reducida(DString& error)
{
    std::vector<uint8_t> jpeg;
    DString ignorado;
    // A failure of the embedded thumbnail goes to a throwaway text, since the full picture is
    // still to be tried; only that second attempt reports to the caller.
    if (exif.Lee_Thumbnail(jpeg) && reducida.Lee_Imagen(jpeg.data(), jpeg.size(), fichero.c_str(), ignorado) &&
        reducida.Retorna_Ancho() > 0)
        return true;
    return Lee_Imagen_Reducida(reducida, fichero.c_str(), Alto_Reducida, error);
}

bool TFoto::Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc*)
{
    // A photo without a valid position keeps its GPS block as it was.
    if (posicion.Es_Valido()) exif.Graba_GPS(posicion);
    namespace fs = std::filesystem;
    const fs::path origen(fichero.Ruta_Sistema().c_str()), destino(nombre.Ruta_Sistema().c_str());
    std::error_code ec;
    // Saving onto the photo's own file, even by another path, skips the copy and only rewrites the
    // tags.
    if (!fs::equivalent(origen, destino, ec)) {
        // Another file that already exists is refused, not overwritten. Otherwise the whole
        // picture is copied first and Graba then writes the tags into the copy.
        if (fs::exists(destino, ec) || !fs::copy_file(origen, destino, fs::copy_options::none, ec)) {
            error = "Error saving file";
            return false;
        }
    }
    const TStringNomFitx propio = fichero;
    const bool ok = exif.Graba(nombre, error);
    // The tags stay those of the photo's own file.
    if (!(nombre == propio)) exif.Lee(propio, error);
    if (ok) Marca_Guardado();
    return ok;
}

bool TFoto::Gravate(DString& error, TMonitorProc* monitor)
{
    return Guarda_Como(fichero, error, monitor);
}

void TFoto::Pinta(IDC& dc, int modo, int64_t, int64_t, void*)
{
    // Mode 4 paints plainly; otherwise the two low bits are the highlight flags, so 3 shows both.
    Pinta_Foto(dc, modo == 4 ? 0 : modo & 3);
}

void TFoto::Pinta_Foto(IDC& dc, int flags)
{
    auto* vista = dynamic_cast<IDCcoord*>(&dc);
    TPointIG p;
    // Nothing is drawn on a context without coordinates, for an invalid position or when the point
    // gives no pixel.
    if (!vista || !posicion.Es_Valido() || !vista->Coord_a_Pixel(posicion, p)) return;
    if (ConfigGPS->Pinta_thumbnail && reducida.Retorna_Ancho() > 5) {
        const int w = Ancho_Pintado(reducida.Retorna_Ancho(), ConfigGPS->Thumbnail);
        // Keeps the proportions: an 80 x 60 image painted 59 wide becomes 44 high.
        const int h = int(reducida.Retorna_Alto() / (double(reducida.Retorna_Ancho()) / w));
        // The far edges are the near ones plus the full size, because halving an odd size loses a
        // pixel: 59 runs from -29 to +30.
        const TRect r(p.x - w / 2, p.y - h / 2, p.x - w / 2 + w, p.y - h / 2 + h);
        dc.SetStretchMode(true);
        dc.Pinta_Dib(r, TRect(0, 0, reducida.Retorna_Ancho(), reducida.Retorna_Alto()), reducida, 0xCC0020);
        Marco(dc, r, Negro, 2);
        // Set only when a thumbnail is painted; the icon below leaves the previous values.
        medio_ancho = w / 2;
        medio_alto = h / 2;
        if (ConfigGPS->Pinta_Nom_Fotos) Pinta_Etiqueta(dc, r);
        // Both frames share one rectangle, so with both flags the blue one is drawn over the red.
        if (flags & Pinta_Seleccion) Marco(dc, r, Rojo, 3);
        if (flags & Pinta_Senyalada) Marco(dc, r, Azul, 3);
        return;
    }
    // Without a thumbnail the highlight is a red disc, drawn first so that the icon lies on top;
    // both flags look the same here.
    if (flags) {
        dc.SetBrush(Rojo);
        dc.SetPen(Rojo, 1, 0);
        dc.Circulo(p, 12);
    }
    TStringNomFitx icono("symbols/internal/foto.bmp");
    icono.Pon_Dir_Programa();
    if (TDibIGyMask* dib = CacheBMP().Busca_o_Carga(icono)) {
        const int w = dib->Retorna_Ancho(), h = dib->Retorna_Alto();
        const TRect r(p.x - w / 2, p.y - h / 2, p.x - w / 2 + w, p.y - h / 2 + h);
        dc.Pinta_DibYMask(r, TRect(0, 0, w, h), *dib);
        if (ConfigGPS->Pinta_Nom_Fotos) Pinta_Etiqueta(dc, r);
    }
}

// The file name without folder and extension, centred under the rectangle.
void TFoto::Pinta_Etiqueta(IDC& dc, const TRect& debajo)
{
    const DString nombre = fichero.Nombre_Sin_Ext();
    dc.Set_Fuente_Estandar(1);
    dc.SetBkMode(Fondo_Opaco);
    dc.SetBkColor(Blanco);
    dc.SetTextColor(Negro);
    const TSizeIG t = dc.GetTextExtent(nombre.c_str());
    const int x = (debajo.left + debajo.right - t.cx) / 2;
    TRect r(x, debajo.bottom, x + t.cx, debajo.bottom + t.cy);
    dc.DrawText(nombre.c_str(), r, Alinea_Izquierda);
}

bool TFoto::Retorna_Val_Campo_Global(int id, TValCampo& v, bool, bool)
{
    // Cleared first because the tag texts below are appended, and so an unknown field leaves no
    // old value.
    v.texto = "";
    v.valor = 0;
    switch (id) {
    case Campo_Nombre: v.texto = fichero.Nombre(); return true;
    case Campo_Coordenadas:
        posicion.Texto(v.texto, false);
        // Points into this photo, so it is valid only while the photo lives.
        v.dato = &posicion;
        return true;
    case Campo_Imagen: v.dato = &reducida; return true;
    default: break;
    }
    const char* nombre = CamposRegistrados().Nombre_Campo(id);
    // Tag fields are known by their registered name: "Exif::271" passes the six-character prefix
    // and asks for tag 271.
    if (!nombre || std::string_view(nombre).substr(0, 6) != Prefijo_Exif) return false;
    const int clave = std::atoi(nombre + 6);
    bool hallado = false;
    // The same number can occur in several directories; the texts are joined in this order, with
    // nothing between them.
    for (int ifd : {Ifd_Principal, Ifd_Exif, Ifd_GPS})
        for (int i = 0; i < exif.Num_Tags(); i++) {
            const TTifTag& t = *exif.Tag(i);
            if (t.ifd != ifd || t.clave != clave) continue;
            v.texto += TTifTag::Texto_Valor(t);
            hallado = true;
        }
    return hallado;
}

void TFoto::Retorna_Campos(TCampos& campos)
{
    campos.Anyadir_Campo(Campo_Nombre);
    campos.Anyadir_Campo(Campo_Coordenadas);
    campos.Anyadir_Campo(Campo_Imagen);
    for (int i = 0; i < exif.Num_Tags(); i++) {
        const TTifTag& t = *exif.Tag(i);
        DString nombre;
        nombre.Formatea("%s%u", Prefijo_Exif, unsigned(t.clave));
        // The name built here is the one Retorna_Val_Campo_Global takes apart again, so both must
        // keep the same form.
        campos.Anyadir_Campo(CamposRegistrados().Registra_Campo(nombre.c_str(), TTifTag::Nombre(t).c_str(), 0));
    }
}

bool TFoto::Calcula_Extension(TRectCoord& rect)
{
    rect.Anyadir_Punto(posicion, 0, true);
    return true;
}

bool TFoto::Copia_En(int tipo, TElementoGPS* destino)
{
    auto* otra = dynamic_cast<TFoto*>(destino);
    if (tipo != Tipo_Foto || !otra) return false;
    // Only the file name and the position are copied; the target keeps its own tags and reduced
    // image.
    otra->fichero = fichero;
    otra->posicion = posicion;
    return true;
}

TDibIGyMask* TFoto::Retorna_Icono(int& indice, TStringNomFitx&)
{
    indice = posicion.Es_Valido() ? Icono_Con_Posicion : Icono_Sin_Posicion;
    return nullptr;
}

bool TFoto::Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo)
{
    return convirtiendo && arrastrado && (arrastrado->Tipo() == Tipo_Track || arrastrado->Tipo() == Tipo_Baliza);
}

void TFoto::Mueve_a(const TPuntoCoord& p, int)
{
    Pon_Posicion(p);
}

bool TFoto::Anyade_Elemento(TElementoGPS* elemento, int, DString&)
{
    auto* baliza = dynamic_cast<TBaliza*>(elemento);
    // On false the element is untouched and still the caller's; on true it has been deleted and
    // must not be used again.
    if (!baliza || elemento->Tipo() != Tipo_Baliza) return false;
    // The position is taken while the waypoint still exists.
    Pon_Posicion(baliza->coord);
    if (TElementoGPS* padre = baliza->Retorna_Padre()) padre->Quita_Hijo(baliza);
    delete baliza;
    return true;
}

bool TFoto::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    comandas.Anyadir_Comanda(2350, true, IdiomaFotos.Texto(23));
    for (int id : {151, 123, 581, 582}) comandas.Anyadir_Comanda(id);
    return true;
}

void TFoto::Pon_Posicion(const TPuntoCoord& p)
{
    posicion = p;
    Marca_Modificado();
}

const TStringNomFitx& TFoto::Textura_3D()
{
    // A texture already written is reused. After a failure the name stays empty, so the next call
    // tries again.
    if (!textura_3d_.Es_Vacia() || reducida.Retorna_Ancho() < 1) return textura_3d_;
    // The smallest power of two not below n, held at 512: 160 gives 256 and 600 gives 512.
    auto Potencia = [](int n) {
        int p = 1;
        while (p < n && p < 512) p *= 2;
        return p;
    };
    // Square: the panel maps the texture's whole width on both of its sides.
    const int w = Potencia(std::max(reducida.Retorna_Ancho(), reducida.Alto_Absoluto())), h = w;
    TDibIGformat estirada;
    DString error;
    const TStringNomFitx fichero_textura = GestorTemporales.Nuevo_Archivo("bmp");
    // The name is kept only if creating, scaling and saving all succeed, so a half-made file is
    // never handed out.
    if (estirada.Crea(w, h, 24, 0, nullptr) &&
        estirada.Copia_Escalado(TRect(0, 0, w, h), TRect(0, 0, reducida.Retorna_Ancho(), reducida.Alto_Absoluto()),
                                reducida) &&
        estirada.Guarda(fichero_textura.c_str(), error))
        textura_3d_ = fichero_textura;
    return textura_3d_;
}

DString TFoto::Texto_Modelo_3D()
{
    DString t;
    t += "scale=10\r\nversion=1.0\r\nColor=(200,0,0)\r\nxorientationview=1\r\n;zorientationview=1\r\n";
    t += "textureT=";
    t += Textura_3D().c_str();
    // The quad is 40 wide and 40 high, square like the texture, and stands on height 0.
    t += ",0\r\nQuad=[20,0,40]:[-20,0,40]:[-20,0,-0]:[20,0,-0]:\r\n";
    return t;
}
