/*
 * Turns the columns of a DBF table into registered data fields, lets single records answer for
 * them, and writes sets of elements as new tables. A record object holds only a reader pointer and
 * a record number, and goes back to the reader for column, text and description on each access, so
 * the reader must outlive the records bound to it. Reads use the current table, while edits first
 * ask for the writable one, which replaces the opened file by a temporary copy. Table pointers
 * must therefore not be kept across an edit.
 */
#include "maps/vector/Shapes_dbf.h"

#include "base/Archivos_temporales.h"
#include "base/Formato_seguro.h"
#include "base/Formulas_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Nom_fitx.h"
#include "base/Temps.h"
#include "base/Vector_comandas.h"
#include "data/Catalogo_campos.h"
#include "data/Datos_extra_campos.h"
#include "drawing/Icono_sistema.h"
#include "maps/vector/Descripcion_capas.h"
#include "maps/vector/Parser_dbf.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int Tipo_Texto = 0;
constexpr int Tipo_Lista = 20;
constexpr int Tipo_Numero = 21;

DString Fecha_Hoy()
{
    TTempsUTC t;
    t.Ahora();
    DString s;
    s.Formatea("%d-%02d-%02d", t.Anyo, t.Mes, t.Dia);
    return s;
}

// Fields whose columns are fixed when a set of elements is written as a table.
struct TColumnaFija {
    int id;
    const char* nombre;
    char tipo;
    uint8_t longitud;
};
// A field id found here takes this name, type and width in place of the defaults that Guarda_DBF
// gives a column.
constexpr TColumnaFija Columnas_Fijas[] = {{100, "TRACKNAME", 'C', 120}, {109, "DATE", 'C', 20},
                                           {701, "NAME", 'C', 20},       {702, "LONGNAME", 'C', 50},
                                           {704, "ICON", 'C', 20},       {707, "ELEVATION", 'N', 15}};

// Digits after the point of a number's text.
int Decimales_Texto(const DString& t)
{
    // 12.50 gives 2, 7 gives 0 and "3.25 m" gives 2, since counting stops at the first character
    // that is not a digit.
    const int punto = t.Busca_Caracter('.');
    if (punto < 0) return 0;
    int n = 0;
    while (t.Caracter(punto + 1 + n) >= '0' && t.Caracter(punto + 1 + n) <= '9') n++;
    return n;
}

// The table's description in lower case, as files made on systems that ignore case
// name it.
DString Con_Extension_Prt(const DString& tabla)
{
    TStringNomFitx prt(tabla.c_str());
    prt.Cambia_Extension("prt");
    return DString(prt.c_str());
}

} // namespace

// --- TShapesDBFParser ---

TShapesDBFParser::TShapesDBFParser(TElementoGPS* padre) : TElementoGPS(Tipo_Shape_DBF, padre) {}

TShapesDBFParser::~TShapesDBFParser()
{
    Cierra();
}

bool TShapesDBFParser::Abre(const DString& nombre, DString& error, TMonitorProc* monitor, const char* dada)
{
    if (!tabla_) tabla_ = std::make_unique<TParserDBF>();
    if (!tabla_->Abre(nombre, error)) {
        tabla_.reset();
        return false;
    }
    fichero = nombre.c_str();
    fichero_tabla_ = nombre.c_str();
    descripcion_ = std::make_unique<TDatosAuxDBF>();
    TStringNomFitx prt(nombre.c_str());
    prt.Cambia_Extension("PRT");
    // A description given by the caller has no fallback: if it cannot be read, the table opens
    // without one. Otherwise the table's own name is tried with both spellings of the extension,
    // and then the default beside it.
    if (dada) {
        if (!descripcion_->Lee_PRT(dada)) descripcion_.reset();
    } else if (!descripcion_->Lee_PRT(prt) && !descripcion_->Lee_PRT(Con_Extension_Prt(nombre))) {
        prt.Cambia_Nombre_Sin_Ext("default");
        if (!descripcion_->Lee_PRT(prt)) descripcion_.reset();
    }
    // Must follow the loading of the description, which is consulted for list columns and receives
    // the id of each field.
    Registra_Campos();
    if (descripcion_ && descripcion_->cache) tabla_->Cache_To_Ram(monitor, 0);
    return true;
}

void TShapesDBFParser::Registra_Campos()
{
    // Entries go in table order, because the position of an id in campos_ serves as the column
    // number for reads and writes.
    campos_.Vacia();
    for (int i = 0; i < tabla_->campos.Num(); i++) {
        const TCampoDBF& c = tabla_->campos[i];
        int tipo = c.tipo == 'N' ? Tipo_Numero : Tipo_Texto;
        if (descripcion_) descripcion_->Es_Lista(c.nombre.c_str(), tipo);
        // The prefix keeps a column apart from other registered fields: NAME is registered as
        // ShapesDBF::NAME. Columns of the same name in different tables register under the same
        // name.
        const int id =
            CamposRegistrados().Registra_Campo((Prefijo_Campo + c.nombre).c_str(), c.nombre.c_str(), tipo);
        campos_.Anyadir_Campo(id);
        if (descripcion_) descripcion_->Asigna_Id_Campo(c.nombre.c_str(), id);
    }
}

bool TShapesDBFParser::Guarda_DBF(const DString& nombre, const TCampos& lista,
                                  const VectorP<TElementoGPS>& elementos, DString& error,
                                  TMonitorProc* monitor)
{
    tabla_ = std::make_unique<TParserDBF>();
    campos_.Copia(lista);
    // The texts first: a numeric column takes the decimals its values need.
    const int n = elementos.Num();
    // One flat array with the fields of an element together: with 4 fields, field 1 of element 2
    // is at 2 * 4 + 1 = 9. A missing element leaves empty texts, so record numbers still follow
    // element positions.
    std::vector<DString> textos(size_t(n) * size_t(lista.Num()));
    for (int i = 0; i < n; i++)
        for (int j = 0; j < lista.Num(); j++) {
            TValCampo v;
            if (elementos.Existe(i + elementos.Primero()) &&
                elementos[i + elementos.Primero()].Retorna_Val_Campo_Global(lista[j].id, v, true, false))
                textos[size_t(i) * size_t(lista.Num()) + size_t(j)] = v.texto;
        }
    for (int j = 0; j < lista.Num(); j++) {
        const TDatosCampo& entrada = lista[j];
        TCampoDBF& c = tabla_->campos.Nuevo();
        c.tipo = 'C';
        c.longitud = 120;
        // An entry's own text wins over the registered field name, and a fixed column below
        // overrides both.
        if (!entrada.texto.Es_Vacia())
            c.nombre = entrada.texto;
        else
            Retorna_Nombre_Campo(entrada.id, c.nombre);
        for (const TColumnaFija& f : Columnas_Fijas)
            if (f.id == entrada.id) {
                c.nombre = f.nombre;
                c.tipo = f.tipo;
                c.longitud = f.longitud;
            }
        // The lower bound of the clamp is the value reached so far, so the count only grows: 12.5
        // and 3.125 give 3. The width less 2 caps it, 13 for a width of 15, which leaves room for
        // the point and a digit before it. It must be settled before Crea makes the table.
        if (c.tipo == 'N')
            for (int i = 0; i < n; i++)
                c.decimales =
                    uint8_t(std::clamp(Decimales_Texto(textos[size_t(i) * size_t(lista.Num()) + size_t(j)]),
                                       int(c.decimales), c.longitud - 2));
    }
    if (!tabla_->Crea(nombre, error)) {
        tabla_.reset();
        return false;
    }
    fichero = nombre.c_str();
    fichero_tabla_ = nombre.c_str();
    if (monitor) monitor->Pon_Total(n);
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < lista.Num(); j++) {
            const DString& t = textos[size_t(i) * size_t(lista.Num()) + size_t(j)];
            if (!tabla_->Escribe_Valor(i, j, t)) {
                error = Formatea_Seguro(IdiomaGPS.Texto(51), {nombre.c_str()});
                return false;
            }
        }
        if (monitor) monitor->Avanza();
    }
    return true;
}

void TShapesDBFParser::Cierra()
{
    // The table is dropped before its working file is deleted. campos_ stays filled, which is why
    // Indice_Campo tests for a table first.
    tabla_.reset();
    descripcion_.reset();
    if (!copia_.Es_Vacia()) GestorTemporales.Borra_Archivo(copia_.c_str());
    copia_ = "";
}

TParserDBF* TShapesDBFParser::Tabla_Escritura()
{
    // A filled copia_ means the table already is the working copy, so the file is copied once;
    // without a table this returns null.
    if (!tabla_ || !copia_.Es_Vacia()) return tabla_.get();
    const TStringNomFitx copia = GestorTemporales.Nuevo_Archivo("dbf");
    std::error_code ec;
    std::filesystem::copy_file(tabla_->Nombre().c_str(), copia.c_str(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    DString error;
    auto nueva = std::make_unique<TParserDBF>();
    // The copy must open and be writable before it replaces the current table. On failure it is
    // deleted, the old table stays in place for reading and the edit is refused.
    if (ec || !nueva->Abre(DString(copia.c_str()), error) || nueva->Solo_Lectura()) {
        GestorTemporales.Borra_Archivo(copia.c_str());
        return nullptr;
    }
    if (tabla_->Hay_Cache()) nueva->Cache_To_Ram(nullptr, 0);
    // The old table is destroyed here: a pointer taken from Tabla() before this call no longer
    // holds.
    tabla_ = std::move(nueva);
    copia_ = copia;
    return tabla_.get();
}

int TShapesDBFParser::Num_Registros() const
{
    return tabla_ ? tabla_->Num_Registros() : -1;
}

int TShapesDBFParser::Indice_Campo(int id) const
{
    return tabla_ ? campos_.Busca_Campo(id) : -1;
}

bool TShapesDBFParser::Vincula_Registro(int registro, TDatosShapeDBF& shape)
{
    if (!tabla_) return false;
    shape.lector = this;
    shape.registro = registro;
    return true;
}

int TShapesDBFParser::Asigna_Registro(TDatosShapeDBF& shape, int registro)
{
    if (!tabla_ || registro < 0) return -1;
    // Only a record past the end needs an edit. The writable table is asked for first so that the
    // new record goes into the copy, and tabla_ is read again afterwards because the call may have
    // replaced it.
    if (registro >= tabla_->Num_Registros() && (!Tabla_Escritura() || tabla_->Anyade_Registro() < 0)) return -1;
    Vincula_Registro(registro, shape);
    return registro;
}

bool TShapesDBFParser::Borra_Registro(int registro)
{
    return Tabla_Escritura() && tabla_->Borra_Registro(registro);
}

bool TShapesDBFParser::Tiene_Estilos() const
{
    return descripcion_ && descripcion_->Tiene_Estilos();
}

void TShapesDBFParser::Cache_To_Ram(TMonitorProc* monitor, int64_t limite)
{
    if (tabla_) tabla_->Cache_To_Ram(monitor, limite);
}

void TShapesDBFParser::Libera_Cache()
{
    if (tabla_) tabla_->Libera_Cache();
}

void TShapesDBFParser::Ordena_Por_Campo(int id, TMonitorProc*)
{
    if (tabla_) tabla_->Ordena_Cache(Indice_Campo(id));
}

bool TShapesDBFParser::Busca_Registros(int id, const DString& texto, VectorP<TDatosShapeDBF>& resultado)
{
    resultado.Vacia();
    const int columna = Indice_Campo(id);
    // A negative column also covers a closed reader, so tabla_ can be used below without another
    // test.
    if (columna < 0) return false;
    auto anyade = [&](int r) {
        auto* d = new TDatosShapeDBF(nullptr);
        Vincula_Registro(r, *d);
        resultado.Inserta(d);
    };
    // With a cache sorted by this very column, equal texts lie together and a range search is
    // enough; otherwise each record is read and compared. A negative first record ends the loop
    // before it adds one.
    if (tabla_->Campo_Ordenado() == columna && tabla_->Hay_Cache()) {
        int primero, ultimo;
        tabla_->Busca_Rango(texto, primero, ultimo);
        for (int r = primero; r >= 0 && r <= ultimo; r++) anyade(r);
    } else {
        DString t;
        for (int r = 0; r < tabla_->Num_Registros(); r++)
            if (tabla_->Lee_Valor(r, columna, t) && t == texto) anyade(r);
    }
    return resultado.Num() > 0;
}

bool TShapesDBFParser::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool, bool)
{
    if (!tabla_) return false;
    const int columnas = tabla_->campos.Num(), registros = tabla_->Num_Registros();
    switch (id) {
    case 2701:
        valor.texto = fichero_tabla_;
        return true;
    case 2703:
    case 2704:
        valor.valor = id == 2703 ? columnas : registros;
        valor.texto.Vacia();
        valor.texto << int(valor.valor);
        return true;
    case 2705:
        valor.texto.Vacia();
        for (int i = 0; i < columnas; i++) {
            DString largo;
            Retorna_Nombre_Campo(campos_[i].id, largo);
            valor.texto << largo << ", ";
        }
        return true;
    default:
        return false;
    }
}

TDibIGyMask* TShapesDBFParser::Retorna_Icono(int& indice, TStringNomFitx& fichero_icono)
{
    indice = -1;
    TStringNomFitx bmp(fichero.Nombre());
    bmp.Cambia_Extension("bmp");
    fichero_icono = GestorTemporales.Nombre_Temporal(bmp.c_str());
    Pinta_Icono_Sistema_Fichero(fichero.c_str(), fichero_icono.c_str());
    return nullptr;
}

void TShapesDBFParser::Retorna_Campos(TCampos& campos)
{
    for (int id : {2701, 2703, 2704, 2705}) campos.Anyadir_Campo(id);
}

bool TShapesDBFParser::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    // 594 (a query on the table) has no action yet.
    for (int id : {151, 2000, 594}) comandas.Anyadir_Comanda(id);
    return true;
}

// --- TDatosShapeDBF ---

TDatosShapeDBF::TDatosShapeDBF(TElementoGPS* padre) : TRegistroAtributos(Tipo_Shape_DBF, padre) {}

TDatosShapeDBF::~TDatosShapeDBF() = default;

int TDatosShapeDBF::Indice_Campo(int id) const
{
    return lector ? lector->Indice_Campo(id) : -1;
}

DString TDatosShapeDBF::Texto(int columna) const
{
    DString t;
    // An unbound record, a closed reader and a missing column all give an empty text, so the role
    // lookups need not test for them.
    if (lector && lector->Tabla() && columna >= 0) lector->Tabla()->Lee_Valor(registro, columna, t);
    return t;
}

DString TDatosShapeDBF::Texto_Rol(int32_t id) const
{
    return Texto(Indice_Campo(id));
}

void TDatosShapeDBF::Escribe_Id(int32_t id, const DString& texto)
{
    // The shape must be bound: lector is used without a test, and the callers get here only after
    // checking it. Tabla_Escritura must run before Tabla is read, since it may replace the table.
    const TCampos& campos = lector->Campos();
    for (int i = 0; i < campos.Num(); i++)
        if (campos[i].id == id && lector->Tabla_Escritura()) lector->Tabla()->Escribe_Valor(registro, i, texto);
}

void TDatosShapeDBF::Copia_Valores(TElementoGPS& otro)
{
    TCampos campos;
    otro.Retorna_Campos(campos);
    DString error;
    for (int i = 0; i < campos.Num(); i++) {
        TValCampo v;
        if (otro.Retorna_Val_Campo_Global(campos[i].id, v, true, false))
            Asigna_Val_Campo(campos[i].id, v, error);
    }
}

bool TDatosShapeDBF::Retorna_Color(int32_t& color, bool segundo) const
{
    const TDatosAuxDBF* d = lector ? lector->Descripcion() : nullptr;
    const int32_t id = d ? (segundo ? d->id_color_b : d->id_color) : -1;
    return id >= 0 && d->Busca_Color(Texto_Rol(id), color, segundo);
}

bool TDatosShapeDBF::Retorna_Simbolo(DString& simbolo) const
{
    const TDatosAuxDBF* d = lector ? lector->Descripcion() : nullptr;
    return d && d->id_icono >= 0 && d->Busca_Icono(Texto_Rol(d->id_icono), simbolo);
}

bool TDatosShapeDBF::Retorna_Nombre_DBF(DString& nombre) const
{
    const TDatosAuxDBF* d = lector ? lector->Descripcion() : nullptr;
    if (!d) return false;
    // A bound name wins when it is not empty, then the route number. With only an empty name bound
    // the answer is true with an empty text; with neither bound it is false.
    if (d->nombre.Ligada()) {
        nombre = Texto_Rol(d->nombre.id);
        if (!nombre.Es_Vacia()) return true;
    }
    if (!d->num_ruta.Ligada()) return d->nombre.Ligada();
    nombre = Texto_Rol(d->num_ruta.id);
    return true;
}

bool TDatosShapeDBF::Retorna_Capa(int& capa) const
{
    const TDatosAuxDBF* d = lector ? lector->Descripcion() : nullptr;
    if (!d || !d->capa.Ligada()) return false;
    capa = int(Texto_Rol(d->capa.id).A_Entero());
    return true;
}

bool TDatosShapeDBF::Retorna_Sentido(int& sentido) const
{
    const TDatosAuxDBF* d = lector ? lector->Descripcion() : nullptr;
    if (!d || !d->sentido.Ligada()) return false;
    DString t = Texto_Rol(d->sentido.id);
    // The text is translated in place before it is read as a number, so the order of these steps
    // matters.
    d->sentido.Traduce(t);
    sentido = int(t.A_Entero());
    return true;
}

bool TDatosShapeDBF::Retorna_Marca(bool&) const
{
    return false;
}

void TDatosShapeDBF::Guarda_Cambios(double area)
{
    const TDatosAuxDBF* d = lector ? lector->Descripcion() : nullptr;
    if (!d || !lector->Tabla()) return;
    if (d->id_fecha >= 0) Escribe_Id(d->id_fecha, Fecha_Hoy());
    if (d->id_area >= 0) {
        DString t;
        // An area of 25000 m² is written as 2.500.
        t.Formatea("%.3f", area * 0.0001);
        Escribe_Id(d->id_area, t);
    }
}

double TDatosShapeDBF::Evalua_Formula(TLectorFormulas& formula) const
{
    // The formula itself carries the values, so each evaluation overwrites those of the previous
    // record. Its variables hold column numbers, not field ids.
    for (int i = formula.Primero(); i < formula.Primero() + formula.Num(); i++)
        formula[i].valor = Texto(formula[i].columna).A_Double(false);
    return formula.Evalua();
}

void TDatosShapeDBF::Vacia()
{
    TElementoGPS::Vacia();
    if (!lector) return;
    DString error;
    for (int i = 0; i < lector->Campos().Num(); i++)
        Asigna_Val_Campo(lector->Campos()[i].id, TValCampo(), error);
}

bool TDatosShapeDBF::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad)
{
    const int columna = Indice_Campo(id);
    if (columna < 0) return false;
    const int tipo = Retorna_Tipo_Campo(id);
    valor.texto = Texto(columna);
    if (tipo == Tipo_Numero) valor.valor = valor.texto.A_Double(false);
    const TDatosAuxDBF* d = lector->Descripcion();
    // A list column stores a number as text, which the description turns into its entry. If that
    // fails, the raw text goes on to the ordinary formatting.
    if (tipo == Tipo_Lista && d) {
        valor.valor = double(valor.texto.A_Entero());
        if (d->Valor_Lista(id, valor)) return true;
    }
    if (tipo != Tipo_Numero) Formatea_Val_Campo(id, valor, unidades_base, con_unidad);
    return true;
}

void TDatosShapeDBF::Retorna_Campos(TCampos& campos)
{
    if (!lector) return;
    const TDatosAuxDBF* d = lector->Descripcion();
    for (int i = 0; i < lector->Campos().Num(); i++) {
        const int id = lector->Campos()[i].id;
        if (d) {
            int32_t condicion = -1;
            DString valor;
            if (!d->Retorna_Visibilidad(id, condicion, valor)) continue;
            const int columna = condicion >= 0 ? Indice_Campo(condicion) : -1;
            // The field is left out here only if its condition column exists and holds another
            // text, ignoring case; a condition whose column the table lacks leaves it visible.
            if (columna >= 0 && Texto(columna).Compara_Sin_Mayusculas(valor.c_str()) != 0) continue;
        }
        campos.Anyadir_Campo(id);
    }
}

bool TDatosShapeDBF::Campo_Editable(int id)
{
    const TDatosAuxDBF* d = lector ? lector->Descripcion() : nullptr;
    return !d || d->Es_Modificable(id);
}

bool TDatosShapeDBF::Retorna_Valores_Campo(IDCcoord*, int id, VectorP<TValCampo>& valores)
{
    const TDatosAuxDBF* d = lector ? lector->Descripcion() : nullptr;
    return d && d->Retorna_Valores(id, valores);
}

void TDatosShapeDBF::Asigna_Val_Campo_Texto(int id, const char* texto, double numero)
{
    const int columna = Indice_Campo(id);
    if (columna < 0) return;
    const TDatosAuxDBF* d = lector->Descripcion();
    DString t(texto);
    if (d && d->Tiene_Lista(id)) {
        // The 0.001 makes up for a number just under a whole one: 2.9995 becomes 3.0005 and is cut
        // to 3, where a plain cut would give 2.
        const int n = int(numero + 0.001);
        t.Vacia();
        t << n;
        d->Codigo_Lista(id, n, t);
    }
    if (lector->Tabla_Escritura()) lector->Tabla()->Escribe_Valor(registro, columna, t);
    // The date is written by Escribe_Id directly, so stamping it does not come back through this
    // method.
    if (d && d->Campo_Fecha() >= 0) Escribe_Id(d->Campo_Fecha(), Fecha_Hoy());
}
