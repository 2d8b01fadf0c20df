/*
 * Gives each operation of an element a working default: most do nothing, refuse, or answer none,
 * and a few forward to a related virtual, so that overriding one changes both. Saving, field
 * values and field painting are built from other virtuals of the same object, and modified marks,
 * polyline changes and the symbol file lookup travel up the parent chain. The only state kept
 * between calls outside the elements is the atomic counter for numbered names. The parent is a
 * plain pointer, so it must stay valid, or be replaced with Pon_Padre, for as long as those upward
 * calls can happen.
 */
#include "data/Elemento_gps.h"

#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Colores_idc.h"
#include "drawing/Escalas_normalizadas.h"
#include "drawing/Idc.h"
#include "drawing/Idc_coord.h"

#include <atomic>
#include <cmath>
#include <string>
#include <string_view>
#include <strings.h>
#include <vector>

namespace {

// What the default save operations leave in the error text while one calls the
// other; control characters keep any real message from equal it.
constexpr const char* Marca_Guardado_Defecto = "\x01\x02save-default\x03";
// "Vuelos": the name of a logbook flight, with its id and the logbook's file name.
constexpr int Linea_Vuelo_Libro = 709;
// Shown when neither save operation is overridden, and also when an override fails without leaving
// a text of its own.
constexpr const char* Guardar_No_Implementado = "Save: Command not implemented";

bool Es_Marca(const DString& texto)
{
    return texto == Marca_Guardado_Defecto;
}

// Shared by every call, so that no two calls hand out the same number.
std::atomic<int> contador_nombres{1};

constexpr int Intentos_Nombre_Libre = 101;

// The number of a colour value, 0 for a value no colour can be.
uint32_t Color_De_Valor(double v)
{
    // The finite test must come first, because NaN fails both comparisons and would reach the
    // cast. The range accepts a 32-bit colour held either as signed or as unsigned.
    if (!std::isfinite(v) || v < INT32_MIN || v > UINT32_MAX) return 0;
    // A negative double may not be converted straight to an unsigned type, so it goes through
    // int32_t and keeps its bits: -1 gives 0xFFFFFFFF, the same as 4294967295.
    return v < 0 ? uint32_t(int32_t(v)) : uint32_t(v);
}

} // namespace

// Storing the parent does not enter the element in the parent's list of children; that is left to
// the caller. A new element starts visible, and neither new nor modified.
TElementoGPS::TElementoGPS(uint8_t tipo, TElementoGPS* padre) : padre_(padre), tipo_(tipo) {}

TElementoGPS::~TElementoGPS() = default;

void TElementoGPS::Pinta(IDC&, int, int64_t, int64_t, void*) {}

void TElementoGPS::Texto_Info(DString& texto, int, int, int)
{
    texto = "";
}

void TElementoGPS::Retorna_Nombre(DString& texto)
{
    texto = fichero.Nombre();
    // A logbook flight's file name is the logbook's reference to it, "FBK:" + the
    // logbook's path + "|" + the flight id: the user is shown the flight and the book.
    const std::string_view nombre = fichero.Vista();
    // The last bar is taken, so a path that itself contains one still splits correctly.
    // "FBK:libro.x|12" has it at 11, which gives the 7 characters "libro.x" from position 4 and
    // the id "12".
    const size_t barra = nombre.rfind('|');
    // Any name that fails a test keeps the plain file name set above. The empty id needs its own
    // test, since a search for a non-digit starting at the end finds nothing and would accept it.
    // Once "FBK:" has matched, the bar lies at 4 or later, so barra - 4 cannot wrap.
    if (nombre.size() < 4 || strncasecmp(nombre.data(), "FBK:", 4) != 0 || barra == std::string_view::npos ||
        barra + 1 == nombre.size() ||
        nombre.find_first_not_of("0123456789", barra + 1) != std::string_view::npos)
        return;
    const TStringNomFitx libro(std::string(nombre.substr(4, barra - 4)).c_str());
    const std::string id(nombre.substr(barra + 1));
    texto = Formatea_Seguro(IdiomaVuelos.Texto(Linea_Vuelo_Libro), {id.c_str(), libro.Nombre().c_str()});
}

TContenedor* TElementoGPS::Retorna_Contenedor(int)
{
    return nullptr;
}

bool TElementoGPS::Crea_Contenedor()
{
    return false;
}

void TElementoGPS::Vacia()
{
    // An emptied element has nothing to save yet and no longer stands for its old file, so the
    // next save asks for a name.
    Pon_Flag(Flag_Modificado, false);
    Pon_Flag(Flag_Nuevo, true);
}

// Gravate and Guarda_Como call each other so that a subclass may override either;
// the marker tells the inner call that it runs inside the other default.
// A successful save gives the caller's text back, so that the marker never stays.
bool TElementoGPS::Gravate(DString& error, TMonitorProc* monitor)
{
    // With neither operation overridden, the first call leaves the marker and calls the other,
    // which finds it, writes the "not implemented" text and returns false. Without the marker the
    // two would call each other without end.
    if (!Es_Marca(error)) {
        const DString antes(error);
        error = Marca_Guardado_Defecto;
        if (Guarda_Como(fichero, error, monitor)) {
            error = antes;
            return true;
        }
        // A text other than the marker is the real reason of the failure and goes to the caller as
        // it is. If the marker is still there, the override gave no reason, and the general text
        // replaces it.
        if (!Es_Marca(error)) return false;
    }
    error = Guardar_No_Implementado;
    return false;
}

bool TElementoGPS::Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    if (!Es_Marca(error)) {
        const DString antes(error);
        error = Marca_Guardado_Defecto;
        // Gravate takes no name and saves to fichero, so the new name must be in place before the
        // call.
        fichero = nombre;
        if (Gravate(error, monitor)) {
            error = antes;
            return true;
        }
        if (!Es_Marca(error)) return false;
    }
    error = Guardar_No_Implementado;
    return false;
}

bool TElementoGPS::Abre(const TStringNomFitx&, DString& error, TMonitorProc*)
{
    error = "Load: Command not implemented";
    return false;
}

bool TElementoGPS::Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int,
                           const char*)
{
    return Abre(nombre, error, monitor);
}

bool TElementoGPS::GravaStream(TFicheroULX&, const char*, DString&, TMonitorProc*, int)
{
    return false;
}

bool TElementoGPS::LeeStream(TFicheroULX&, const char*, DString&, TMonitorProc*)
{
    return false;
}

bool TElementoGPS::Es_Vacio()
{
    return false;
}

bool TElementoGPS::Valida(DString&)
{
    return true;
}

TStringNomFitx TElementoGPS::Retorna_Nombre_Guardar()
{
    return fichero;
}

void TElementoGPS::Cambia_Datum(int, int) {}

bool TElementoGPS::Retorna_Val_Campo_Global(int, TValCampo&, bool, bool)
{
    return false;
}

bool TElementoGPS::Retorna_Val_Campo_Punto(int, int, TValCampo&, bool, bool)
{
    return false;
}

int TElementoGPS::Reservado_19()
{
    return 0;
}

int TElementoGPS::Reservado_20()
{
    return 0;
}

bool TElementoGPS::Calcula_Extension(TRectCoord&)
{
    return false;
}

bool TElementoGPS::Calcula_Extension_Proyectada(TExtensionProyectada& extension)
{
    // Only the geographic rectangle is filled here; rect_proyectado and proyeccion stay as the
    // caller set them. Without a rect the answer is false.
    return extension.rect && Calcula_Extension(*extension.rect);
}

int TElementoGPS::Indice_Punto(TElementoGPS*)
{
    return -1;
}

bool TElementoGPS::Copia_En(int, TElementoGPS*)
{
    return false;
}

void TElementoGPS::Retorna_Hijos(VectorP<TElementoGPS>&) {}

void TElementoGPS::Retorna_Subelementos(VectorP<TElementoGPS>& elementos)
{
    Retorna_Hijos(elementos);
}

int TElementoGPS::Num_Hijos()
{
    return 0;
}

TDibIGyMask* TElementoGPS::Retorna_Icono(int& indice, TStringNomFitx& fichero_icono)
{
    indice = -1;
    fichero_icono = "";
    return nullptr;
}

bool TElementoGPS::Admite_Guardar()
{
    return true;
}

bool TElementoGPS::Es_Formato_Exportacion(const TStringNomFitx&)
{
    return false;
}

void TElementoGPS::Retorna_Campos(TCampos&) {}

void TElementoGPS::Retorna_Campos_Resumen(TCampos& campos)
{
    Retorna_Campos(campos);
}

bool TElementoGPS::Campo_Editable(int)
{
    return false;
}

bool TElementoGPS::Asigna_Val_Campo(int id, const TValCampo& valor, DString&)
{
    // The text setter returns nothing, so the result is true whatever it did and the error text is
    // not touched. A subclass that can reject a value has to override this operation itself.
    Asigna_Val_Campo_Texto(id, valor.texto, valor.valor);
    return true;
}

int TElementoGPS::Estado_Seguridad()
{
    return 0;
}

bool TElementoGPS::Anula_Seguridad(int)
{
    return true;
}

bool TElementoGPS::Mueve_Hijo(TElementoGPS*, int)
{
    return false;
}

bool TElementoGPS::Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores)
{
    // The kind comes from a virtual call, so a subclass that reports 13 or 14 for one of its
    // fields gets the matching list without further code.
    switch (Retorna_Tipo_Campo(id)) {
    case 13: {
        // The current value is read in base units and without a unit text, because the scale list
        // takes it as a plain number. If the field has no value, the default of TValCampo is used.
        TValCampo actual;
        Retorna_Val_Campo_Global(id, actual, true, false);
        std::vector<TEscalaNormalizada> escalas;
        int indice = -1;
        Lista_Escalas_Normalizadas(vista, escalas, indice, actual.valor, false);
        for (const TEscalaNormalizada& e : escalas) valores.Inserta(new TValCampo(e.valor, e.texto, nullptr));
        return true;
    }
    case 14: {
        DString texto;
        Retorna_Colores_Basicos(texto);
        Vector<DString> partes;
        texto.Separa(",", partes, -1, false);
        // Each part is read as a hexadecimal colour and kept as the number, with no text;
        // Pinta_Val_Campo turns such a number back into the colour of the cell.
        for (int i = 0; i < partes.Num(); i++)
            valores.Inserta(new TValCampo(partes[i].Lee_Hex(), "", nullptr));
        return true;
    }
    default:
        return false;
    }
}

bool TElementoGPS::Tiene_Valores_Campo(int id)
{
    // The whole list is built and dropped just to learn the answer, with a null view, so every
    // override of Retorna_Valores_Campo must accept null. True means that the field kind is
    // handled, even if the list came out empty.
    VectorP<TValCampo> valores(10, 10, true);
    return Retorna_Valores_Campo(nullptr, id, valores);
}

int TElementoGPS::Retorna_Tipo_Campo(int id)
{
    return Retorna_Tipo_Unidad_Campo(id);
}

int TElementoGPS::Reservado_41()
{
    return 1;
}

bool TElementoGPS::Carga_Inmediata(const TStringNomFitx&)
{
    return false;
}

bool TElementoGPS::Admite_Visible()
{
    return false;
}

void TElementoGPS::Nombre_Por_Defecto() {}

bool TElementoGPS::Contiene(TElementoGPS*)
{
    return false;
}

bool TElementoGPS::Polilinea_Modificada(TElementoGPS* polilinea)
{
    // The request climbs until an ancestor's override handles it; at the root, without a parent,
    // it ends as false.
    return padre_ && padre_->Polilinea_Modificada(polilinea);
}

bool TElementoGPS::Borra_Polilinea(TElementoGPS* polilinea)
{
    return padre_ && padre_->Borra_Polilinea(polilinea);
}

void TElementoGPS::Retorna_Ficheros(Vector<DString>& ficheros)
{
    // The name is added even when it is empty, so callers may receive an empty entry.
    ficheros.Anyadir(fichero);
}

void TElementoGPS::Marca_Modificado()
{
    // The mark climbs to the root, so a changed point also marks its track and whatever holds it.
    // Marca_Guardado does not climb: it clears this element alone and leaves its ancestors marked.
    Pon_Flag(Flag_Modificado, true);
    if (padre_) padre_->Marca_Modificado();
}

bool TElementoGPS::Esta_Modificado()
{
    return Tiene_Flag(Flag_Modificado);
}

void TElementoGPS::Marca_Guardado()
{
    Pon_Flag(Flag_Modificado | Flag_Nuevo, false);
}

void TElementoGPS::Deselecciona() {}

int TElementoGPS::Modos_Arrastre(int)
{
    return 0;
}

bool TElementoGPS::Admite_Soltar(TElementoGPS*, bool)
{
    return false;
}

void TElementoGPS::Mueve_a(const TPuntoCoord&, int) {}

void TElementoGPS::Pinta_Arrastre(IDC&, const TPointIG&, int) {}

bool TElementoGPS::Inserta_Punto(const TPuntoCoord&, int, int, TElementoGPS*, DString& error, int)
{
    error = "";
    return false;
}

bool TElementoGPS::Anyade_Elemento(TElementoGPS*, int, DString&)
{
    return false;
}

bool TElementoGPS::Quita_Hijo(TElementoGPS*)
{
    return false;
}

bool TElementoGPS::Busca_Punto_Pantalla(const TPointIG&, IDCcoord*, int&)
{
    return false;
}

bool TElementoGPS::Borra_Punto(int)
{
    return false;
}

int TElementoGPS::Tipo_Hijos()
{
    return -1;
}

int TElementoGPS::Comandas_Extra()
{
    return 0;
}

bool TElementoGPS::Admite_Predeterminado()
{
    return false;
}

void TElementoGPS::Guarda_Predeterminado() {}

bool TElementoGPS::Carga(TMonitorProc*)
{
    return true;
}

bool TElementoGPS::Retorna_Proyeccion(TProyeccion&)
{
    return false;
}

TPuntoCoord* TElementoGPS::Retorna_Coord(int)
{
    return nullptr;
}

bool TElementoGPS::Anyade_Comandas_Menu(TVectorComandas&, int)
{
    return false;
}

bool TElementoGPS::Colores_Lista(int, TColorIG&, TColorIG&)
{
    return false;
}

TElementoGPS* TElementoGPS::Crea_Elemento_Derivado(const char*)
{
    return nullptr;
}

int TElementoGPS::Indice_Hijo(TElementoGPS*)
{
    return -1;
}

DString TElementoGPS::Retorna_Fichero_Simbolos()
{
    return padre_ ? padre_->Retorna_Fichero_Simbolos() : DString();
}

// Colour cells are filled with the colour; icon cells with the background, the
// symbol (the value's own, else the one the symbol cache finds by the value's text)
// at the left and the symbol's name at the bottom.
bool TElementoGPS::Pinta_Val_Campo(IDC& dc, const TRect& celda, TColorIG fondo, int id, const TValCampo* dado)
{
    const int tipo = Retorna_Tipo_Campo(id);
    // This test is virtual and may accept more kinds than 14 and 19. Those are refused further
    // down, before anything is drawn, so false always means that the cell is untouched.
    if (!Campo_Con_Dibujo(id)) return false;
    TValCampo valor;
    if (dado)
        valor = *dado;
    else
        Retorna_Val_Campo_Global(id, valor, false, true);
    // Pen and brush share the colour, so the border of the rectangle does not show.
    auto rellena = [&](TColorIG color) {
        dc.SetPen(color, 1, 0);
        dc.SetBrush(color);
        dc.Rectangle(celda);
    };
    if (tipo == 14) {
        rellena(Color_De_Valor(valor.valor));
        return true;
    }
    if (tipo != 19) return false;
    rellena(fondo);
    TRect texto = celda;
    TDibIGyMask* simbolo = valor.icono ? valor.icono : CacheBMP().Busca_Simbolo(valor.texto.c_str());
    if (simbolo && !simbolo->Vacio()) {
        // The width is multiplied before dividing, to keep the proportion in integers: a 32 by 32
        // symbol in a cell 16 high becomes 32 * 16 / 32 = 16 wide. The name then starts 3 pixels
        // to its right, or at the cell's left edge when there is no symbol.
        const int w = simbolo->Retorna_Ancho(), h = simbolo->Retorna_Alto(), alto = celda.Height();
        // Scaled down to a lower cell, else at its size one pixel in.
        const TRect imagen = alto < h ? Crea_Rect(TPointIG(celda.left, celda.top), w * alto / h, alto)
                                      : Crea_Rect(TPointIG(celda.left + 1, celda.top + 1), w, h);
        dc.Pinta_DibYMask(imagen, TRect(0, 0, w, h), *simbolo);
        texto.left = imagen.right + 3;
    }
    texto.top += 1;
    texto.bottom -= 1;
    DString nombre = TStringNomFitx(valor.texto).Nombre_Sin_Ext();
    dc.SetBkMode(Fondo_Transparente);
    dc.DrawText(nombre, texto, Texto_Abajo | Texto_Una_Linea);
    return true;
}

bool TElementoGPS::Campo_Con_Dibujo(int id)
{
    const int tipo = Retorna_Tipo_Campo(id);
    return tipo == 14 || tipo == 19;
}

int TElementoGPS::Reservado_76()
{
    return 0;
}

bool TElementoGPS::Esta_Cargado()
{
    return true;
}

bool TElementoGPS::Recarga(DString&, int, const char*)
{
    return false;
}

void TElementoGPS::Libera_Datos() {}

void TElementoGPS::Asigna_Val_Campo_Texto(int, const char*, double) {}

// --- Plain members ---

TElementoGPS* TElementoGPS::Busca_Padre_Tipo(int tipo)
{
    // The search starts at the element itself and relies on a parent chain that ends in null; a
    // cycle would never finish. Type codes are unsigned bytes, so a negative tipo finds nothing.
    for (TElementoGPS* e = this; e; e = e->padre_)
        if (e->tipo_ == tipo) return e;
    return nullptr;
}

void TElementoGPS::Pon_Flag(uint8_t flag, bool activo)
{
    // Each change is one atomic step, so simultaneous changes to different bits are not lost.
    // Relaxed order means that a flag says nothing about whether other data written by that thread
    // is visible yet.
    if (activo)
        flags_.fetch_or(flag, std::memory_order_relaxed);
    else
        flags_.fetch_and(uint8_t(~flag), std::memory_order_relaxed);
}

bool TElementoGPS::Asigna_Nombre_Libre(TElementoGPS& elemento, const char* patron)
{
    std::string p(patron ? patron : "");
    const size_t marca = p.find("%d");
    // A null pattern counts as empty and ends here, before any number is used up.
    if (marca == std::string::npos) return false;
    // The number replaces "%d" as text, so any other "%" of a folder name stays.
    for (int intento = 0; intento < Intentos_Nombre_Libre; intento++) {
        std::string nombre = p;
        // Only the first "%d" is replaced: with the counter at 7, "Track%d.trk" becomes
        // "Track7.trk". A number is spent on each try, even when that file exists, so no later
        // call tries it again.
        nombre.replace(marca, 2, std::to_string(contador_nombres.fetch_add(1)));
        TStringNomFitx candidato(DString(nombre.c_str()));
        if (!candidato.Existe()) {
            elemento.fichero = candidato;
            return true;
        }
    }
    return false;
}

void TElementoGPS::Texto_Campos(TElementoGPS& elemento, DString& texto, const TCampos& campos, bool cortos)
{
    texto = "";
    DString nombre;
    // The list need not start at index 0 and may have gaps, which are skipped.
    for (int i = campos.Primero(); i < campos.Primero() + campos.Num(); i++) {
        if (!campos.Existe(i)) continue;
        const int id = campos.Elem(i).id;
        if (cortos)
            Retorna_Nombre_Corto_Campo(id, nombre);
        else
            Retorna_Nombre_Campo(id, nombre, false);
        // Made anew for each field, so that one without a value does not repeat the text of the
        // field before it.
        TValCampo valor;
        elemento.Retorna_Val_Campo_Global(id, valor, false, true);
        texto << nombre << ": " << valor.texto << "  ";
    }
}
