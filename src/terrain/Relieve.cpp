/*
 * Presents two kinds of terrain as one element: an elevation grid in dem_ or a landscape of lines
 * and triangles in tin_. The landscape object exists from construction on, so a null dem_ is what
 * sends most calls to it. The file extension decides which one is opened, and Pon_Dem installs a
 * grid and ties it to the chart that carries its image. Replacing, emptying and regenerating take
 * the element's write lock, since drawing may run on another thread. The undo step at the end
 * writes saved heights back into the grid and recolours it.
 */
#include "terrain/Relieve.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "data/Campos.h"
#include "data/Polilinea_coords.h"
#include "data/Thread_block_elem.h"
#include "data/Undo.h"
#include "drawing/Dibig_format.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Mapa.h"
#include "terrain/Dem.h"
#include "terrain/Luz.h"
#include "terrain/Malla.h"
#include "terrain/Tin.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Linea_Tipo_Desconocido = 24;
// The fields a grid layer offers, in the order of the property grid.
constexpr int Campos_Rejilla[] = {1601, 1602, 812, 816, 1603, 1604, 807};

bool Es_Extension_Rejilla(const TStringNomFitx& nombre)
{
    for (const char* ext : {"HDR", "AUX", "PRJ", "GZ", "DAT", "FIL", "TIF", "TIFF", "USGS", "VDEM", "HGT"})
        if (nombre.Es_Extension(ext)) return true;
    return false;
}

} // namespace

TRelieve::TRelieve(TElementoGPS* padre)
    : TInterfazRelieve(padre), chart_(std::make_unique<TMapa>(this)), tin_(std::make_unique<Ttin>())
{
}

TRelieve::~TRelieve()
{
    TThreadBlockElem escritor(this, true);
    // The grid goes before the chart because it holds a plain pointer to it.
    dem_.reset();
    tin_.reset();
    chart_.reset();
}

// As its chart: a highlight draws the frame, the image only when asked for (a
// highlighted model drawn whole went over the tracks and the scale bar).
void TRelieve::Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones)
{
    if (dem_ && chart_->imagen) chart_->Pinta(dc, modo, sub1, sub2, opciones);
}

void TRelieve::Texto_Info(DString& texto, int, int, int)
{
    texto.Vacia();
    DString nombre;
    Retorna_Nombre(nombre);
    texto += nombre;
}

void TRelieve::Retorna_Nombre(DString& texto)
{
    TElementoGPS::Retorna_Nombre(texto);
    const int barra = texto.Busca("|");
    // Keeps what follows the first bar: in "x|Hills" the bar is at 1, two characters go and
    // "Hills" remains. A name that starts with a bar is left whole.
    if (barra > 0) texto.Quita_Inicio(barra + 1);
}

void TRelieve::Vacia()
{
    TThreadBlockElem escritor(this, true);
    dem_.reset();
    // The landscape is emptied, not freed, because other methods use tin_ without testing it.
    tin_->Vacia();
    chart_->Cierra_Bitmap();
}

bool TRelieve::Es_Vacio()
{
    return !dem_ && tin_->Es_Vacio();
}

bool TRelieve::Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    // 3DR holds the landscape only; any other extension needs a grid. The file name and the saved
    // mark change only after the write succeeds.
    if (nombre.Es_Extension("3DR")) {
        if (dem_) {
            error = "This landscape cannot be saved as 3DR";
            return false;
        }
        if (!tin_->Graba_3DR(nombre, error)) return false;
        fichero = nombre;
        Marca_Guardado();
        return true;
    }
    if (!dem_) {
        error = "This is a void DEM";
        return false;
    }
    if (!dem_->Guarda_Como(nombre, error, monitor)) return false;
    fichero = nombre;
    Marca_Guardado();
    return true;
}

bool TRelieve::Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    return Abre_Ex(nombre, error, monitor, 0, nullptr);
}

bool TRelieve::Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion,
                       const char* parametro)
{
    if (nombre.Es_Extension("3DR")) {
        if (!tin_->Lee_3DR(nombre, error)) return false;
        fichero = nombre;
        Pon_Flag(Flag_Nuevo, false);
        return true;
    }
    if (Es_Extension_Rejilla(nombre)) return Abre_Dem(nombre, error, monitor, opcion, parametro);
    error = IdiomaMapas.Texto(Linea_Tipo_Desconocido);
    error += " ";
    error += nombre;
    return false;
}

bool TRelieve::Abre_Dem(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion,
                        const char* parametro)
{
    // The new grid is read apart from dem_, so a failed read returns with the previous grid still
    // installed.
    auto dem = std::make_unique<Tdem>(this, chart_.get());
    Pon_Flag(Flag_Nuevo, false);
    if (!dem->Abre_Ex(nombre, error, monitor, opcion, parametro)) return false;
    const DString opciones(parametro ? parametro : "");
    Pon_Dem(std::move(dem));
    fichero = nombre;
    // Colouring comes after Pon_Dem, which closes the chart's bitmap. With "/nofilter" in the
    // parameter it is skipped here, and Carga can do it later.
    if (opciones.Busca("/nofilter") < 0) dem_->Crea_Colores(true, monitor);
    return true;
}

// Takes ownership of the grid; null just removes the current one. The old bitmap is closed under
// the same lock, so no reader that takes the lock sees the new grid with the old image. Parent and
// chart are set here because the grid may have been built without them.
void TRelieve::Pon_Dem(std::unique_ptr<Tdem> dem)
{
    TThreadBlockElem escritor(this, true);
    chart_->Cierra_Bitmap();
    dem_ = std::move(dem);
    if (!dem_) return;
    dem_->Pon_Padre(this);
    dem_->chart = chart_.get();
}

void TRelieve::Cambia_Datum(int anterior, int nuevo)
{
    if (dem_)
        dem_->Cambia_Datum(anterior, nuevo);
    else
        tin_->Cambia_Datum(anterior, nuevo);
}

bool TRelieve::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad)
{
    valor.texto.Vacia();
    valor.valor = 0;
    if (!dem_) return false;
    try {
        // The file name is answered here, as the element knows it; other fields are left to the
        // grid. An exception becomes a text in the value and a false result.
        if (id == 1601) {
            valor.texto = fichero.Nombre();
            return true;
        }
        return dem_->Retorna_Val_Campo_Global(id, valor, unidades_base, con_unidad);
    } catch (...) {
        valor.texto = "Undef. error in TRelieve::Retorna_Val_Campo_Global";
        return false;
    }
}

bool TRelieve::Calcula_Extension(TRectCoord& rect)
{
    if (dem_) return dem_->Calcula_Extension(rect);
    return tin_->Calcula_Extension(rect) && rect.Es_Valido();
}

bool TRelieve::Calcula_Extension_Proyectada(TExtensionProyectada& extension)
{
    return dem_ && dem_->Calcula_Extension_Proyectada(extension);
}

void TRelieve::Retorna_Campos(TCampos& campos)
{
    if (!dem_) return;
    for (int id : Campos_Rejilla) campos.Anyadir_Campo(id);
}

bool TRelieve::Esta_Modificado()
{
    return TElementoGPS::Esta_Modificado() || tin_->Esta_Modificado() || (dem_ && dem_->Esta_Modificado());
}

void TRelieve::Marca_Modificado()
{
    TInterfazRelieve::Marca_Modificado();
    // Set whether or not a grid is present, so the landscape also learns that its lines may have
    // changed.
    tin_->lineas_cambiadas = true;
}

bool TRelieve::Carga(TMonitorProc*)
{
    if (dem_) dem_->Crea_Colores(true, nullptr);
    return true;
}

bool TRelieve::Arregla_Agujeros(const TRectCoord* zona, TMonitorProc* monitor, DString& error)
{
    // Samples below the bound are holes: -9999 and the usual void values.
    constexpr double Umbral_Agujeros = -9998.0;
    // Without a grid there is nothing to fill, and that counts as success.
    return !dem_ || dem_->Arregla_Agujeros(monitor, Umbral_Agujeros, error, zona);
}

TElementoGPS* TRelieve::Crea_SubDem(const TRectCoord& zona, int64_t maximo, TMonitorProc* monitor, DString& error)
{
    if (!dem_) return nullptr;
    // The cut has no parent and no chart; the caller owns the returned element. On failure the
    // partial cut is freed here.
    auto sub = std::make_unique<Tdem>(nullptr, nullptr);
    if (!dem_->Crea_SubDem(zona, *sub, maximo, monitor, error)) return nullptr;
    return sub.release();
}

bool TRelieve::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    constexpr int Separador = TItemComanda::Separador;
    for (int id : {653, 650, 654, Separador, 652, 655, Separador}) comandas.Anyadir_Comanda(id);
    auto* bolsillo = new TVectorComandas();
    bolsillo->Anyadir_Comanda(656);
    comandas.Anyadir_Submenu(IdiomaGPS.Texto(96), bolsillo);
    auto* herramientas = new TVectorComandas();
    for (int id : {657, 658, 659, 661}) herramientas->Anyadir_Comanda(id);
    comandas.Anyadir_Submenu(IdiomaMenu.Texto(150), herramientas);
    // The ordering commands appear only when the configuration exists and has grids treated as
    // maps.
    if (ConfigGPS && ConfigGPS->Dems_as_Maps) {
        auto* orden = new TVectorComandas();
        for (int id : {358, 357}) orden->Anyadir_Comanda(id);
        comandas.Anyadir_Submenu(IdiomaMapas.Texto(91), orden);
    }
    return true;
}

TElementoGPS* TRelieve::Crea_Mapa_Imagen(TMonitorProc* monitor)
{
    std::unique_ptr<TDibIGformat> imagen = dem_ ? dem_->Crea_Imagen_Sombreada(monitor) : nullptr;
    // An image can only come from a grid, so past this test dem_ is known to be set.
    if (!imagen) return nullptr;
    auto mapa = std::make_unique<TMapa>(nullptr);
    mapa->imagen = std::move(imagen);
    // Borrows the image owned by the map, so it must be set again if that image is replaced.
    mapa->imagen_dibujada = mapa->imagen.get();
    mapa->bits_pixel = 24;
    dem_->Calibra_Mapa(*mapa);
    return mapa.release();
}

bool TRelieve::Guarda_Mapa_BMP(TElementoGPS& elemento, DString& error)
{
    auto* mapa = dynamic_cast<TMapa*>(&elemento);
    // An element that is not a map, or has no image, gives false without an error text.
    if (!mapa || !mapa->imagen) return false;
    TStringNomFitx bmp = mapa->fichero;
    bmp.Cambia_Extension("BMP");
    // The calibration names the picture written next.
    mapa->nombre_imagen = bmp;
    if (!mapa->Guarda_Como(mapa->fichero, error, nullptr)) return false;
    // Set again so the map names the BMP whatever the save left there.
    mapa->nombre_imagen = bmp;
    if (mapa->imagen->Guarda_BMP(bmp.c_str(), nullptr)) return true;
    error = "Error saving the BMP file";
    return false;
}

void TRelieve::Desplaza(double dx, double dy, double dz)
{
    // The height shift dz reaches only the landscape; the grid moves horizontally.
    tin_->Desplaza(vector3D(dx, dy, dz));
    if (dem_) dem_->Desplaza(dx, dy);
    Marca_Modificado();
}

bool TRelieve::Retorna_Proyeccion(TProyeccion& proyeccion)
{
    if (!dem_) return false;
    proyeccion.Copia(&dem_->proyeccion);
    return true;
}

// The heights given for the two ends are ignored: the profile comes from Perfil alone, with a
// minimum step of 0.
void TRelieve::Perfil_Linea(const TPuntoCoord& a, double, const TPuntoCoord& b, double, TPolilineaCoords& perfil,
                            bool no_inferior)
{
    Perfil(a, b, perfil, 0, no_inferior);
}

TElementoGPS* TRelieve::Chart()
{
    // The chart exists even for a landscape, but it is offered only when a grid can fill it.
    return dem_ ? chart_.get() : nullptr;
}

double TRelieve::Altura(const TPuntoCoord& c, double defecto) const
{
    return dem_ ? dem_->Altura(c, 0, defecto) : tin_->Altura(c, defecto);
}

bool TRelieve::Contiene_Coord(const TPuntoCoord& c, bool con_margen, bool varios) const
{
    if (dem_) return dem_->Contiene_Coord(c, con_margen, varios);
    TRectCoord rect;
    // A landscape is tested by its bounding rectangle, so a point outside its triangles may still
    // count as inside; the margin and multiple options act only on a grid.
    return tin_->Calcula_Extension(rect) && rect.Es_Valido() && rect.Contiene(c);
}

bool TRelieve::Copia_Linea_Seleccionada(TRelieve& destino) const
{
    return tin_->Copia_Linea_Seleccionada(*destino.tin_);
}

bool TRelieve::Es_Paisaje() const
{
    // Gates both Lineas_Edicion and Regenera: once a grid is present the lines can be neither
    // edited nor regenerated through this class.
    return !dem_ && tin_->Admite_Regeneracion();
}

int TRelieve::Linea_Seleccionada()
{
    return dem_ ? -1 : tin_->lineas.linea_sel;
}

TCjtoPolilineasCoords* TRelieve::Lineas_Edicion()
{
    // The lines still belong to the landscape; the caller must not delete them.
    return Es_Paisaje() ? &tin_->lineas : nullptr;
}

void TRelieve::Regenera(TProyeccion& proyeccion, bool parcial)
{
    if (!Es_Paisaje()) return;
    // Held for the whole regeneration, so Pinta_Recuadro, which takes the read lock for a
    // landscape, waits until the cells are complete.
    TThreadBlockElem escritor(this, true);
    tin_->Regenera(proyeccion, nullptr, parcial);
}

std::atomic<bool>* TRelieve::Parada_Regeneracion()
{
    // This is the flag of the stopper that the line preparation steps poll too. It is reached
    // without naming a model, so it is not tied to this one.
    return &Stopper_Relieve().Bandera();
}

bool TRelieve::Paisaje_Pendiente() const
{
    return !dem_ && tin_->Triangulos_Pendientes();
}

void TRelieve::Pinta_Sombreado(IDC_ZarvoGPS& dc, int num_capas)
{
    if (Tiene_Flag(Flag_Visible) && dem_) dem_->Pinta(dc, num_capas);
}

void TRelieve::Pinta_Recuadro(IDC_ZarvoGPS& dc)
{
    if (!Tiene_Flag(Flag_Visible)) return;
    dc.SetPen(TColorIG(0), 1, 0);
    if (dem_) {
        dem_->Pinta_Recuadro(dc);
        return;
    }
    // A regeneration on a worker rewrites the landscape's cells meanwhile.
    TThreadBlockElem lector(this, false);
    tin_->Pinta(dc);
}

bool TRelieve::Crea_Malla_Zona(std::vector<std::unique_ptr<TQuadProy>>& quads, const TRectCoord& zona,
                               std::vector<TPartePared>& paredes, const TProyeccion& proyeccion, TColorIG color,
                               Tdem& sub, int64_t muestras)
{
    if (!dem_) return false;
    DString error;
    // The cut's error text is not shown: the caller only learns that there is no mesh.
    if (!dem_->Crea_SubDem(zona, sub, muestras, nullptr, error)) return false;
    // No decimation here, as the cut was already made with the sample limit, so each cell spans
    // one step of sub. The cells point to sub, and the caller must keep it alive as long as they
    // use it.
    return sub.Crea_Malla(zona, quads, paredes, proyeccion, color, false, muestras);
}

void TRelieve::Perfil(const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords& linea, double paso_minimo,
                      bool suelo_linea) const
{
    // Without a grid the line is left as it came.
    if (dem_) dem_->Perfil(a, b, linea, paso_minimo, suelo_linea);
}

void TRelieve::Pon_Alturas_Polilinea(TPolilineaCoords& linea) const
{
    if (dem_) dem_->Altura_Polilinea(linea, 0);
}

int64_t TRelieve::Memoria_Dem() const
{
    return dem_ ? int64_t(dem_->Memoria()) : 0;
}

double TRelieve::Tamano_Celda() const
{
    return dem_ ? dem_->tamano_celda : 0;
}

TRasterUndoDem::TRasterUndoDem(TRelieve& relieve, TPropietarioUndo* propietario)
    : TRasterUndo(&relieve), propietario_(propietario)
{
    constexpr int32_t Sin_Valor = 32767;
    // Marks the nodes with no saved height; Deshaz leaves those as they are in the grid.
    marca_vacia = Sin_Valor;
    if (const Tdem* dem = relieve.Dem()) {
        ancho = dem->columnas;
        alto = dem->filas;
    }
}

bool TRasterUndoDem::Deshaz()
{
    auto* relieve = static_cast<TRelieve*>(objetivo);
    // The owner is asked first, because the model may be gone by now: until it confirms, the
    // pointer is only passed along and not followed. With no owner this check is skipped, and the
    // model must then still exist.
    if ((propietario_ && !propietario_->Contiene_Elemento(relieve)) || !valores) return false;
    Tdem* dem = relieve->Dem();
    if (!dem) return false;
    bool alguno = false;
    // A grid that changed size since keeps only the nodes both share.
    const int32_t filas_comunes = std::min(filas, dem->filas), columnas_comunes = std::min(paso_fila, dem->columnas);
    for (int32_t r = 0; r < filas_comunes; r++)
        for (int32_t c = 0; c < columnas_comunes; c++) {
            // Saved heights lie row by row: with paso_fila 100, row 2 and column 5 read entry 205,
            // which goes to node (origen_x + 5, origen_y + 2).
            const int32_t v = valores[size_t(r) * size_t(paso_fila) + size_t(c)];
            if (v == marca_vacia) continue;
            dem->Pon_Valor(origen_x + c, origen_y + r, v);
            alguno = true;
        }
    // Colours are rebuilt once after all the nodes, and only if one was written; otherwise the
    // undo reports false.
    if (alguno) dem->Crea_Colores(true, nullptr);
    return alguno;
}
