// The stored forms of a layer tree: the ".vlay" text file and the binary block of
// map files and element streams; the loading of the program-wide default layers.

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Punt_coords.h"
#include "data/Avisos_lectura.h"
#include "drawing/Cache_bmp.h"
#include "maps/vector/Capas.h"

#include <algorithm>
#include <climits>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The newest layout, written when the caller asks for no particular version and the highest that
// Lee_Binario accepts. A new field needs a higher number here and the same "v >=" test at the same
// place in the writer and the reader, because the block holds no field marks and one unmatched
// field shifts everything after it.
constexpr int Version_Binario = 15;
// Escape of "," inside a layer name of the text form.
constexpr char Coma_Escapada = '\xAC';
constexpr const char* Nombre_Global = "global_layers";

// A name as one field of a layer line: line breaks and the comment mark become
// blanks, and "," its escape (a name) or a blank (an icon name, which has none).
std::string Campo_Texto(const DString& texto, bool escapa_coma)
{
    std::string s(texto.Vista());
    for (char& c : s) {
        // A bare comma would split the field in two when Lee_Linea_Texto separates the line. The
        // name "A,B" travels with the escape between A and B and gets its comma back after the
        // split.
        if (c == ',') c = escapa_coma ? Coma_Escapada : ' ';
        if (c == '\r' || c == '\n' || c == ';') c = ' ';
    }
    return s;
}

std::string Decimal4(double v)
{
    // Four decimals are all that the text form keeps: 2.5 becomes "2.5000", and 0.00004 becomes
    // "0.0000".
    char b[64];
    std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}

// A decimal field with 32-bit wrap-around; false when the field is empty.
bool Entero(const DString& t, int32_t& v)
{
    if (t.Es_Vacia()) return false;
    // Colours are unsigned 32-bit numbers in the text, so they can exceed the int32_t range:
    // 4278190335 becomes -16776961 here, and the caller's cast to uint32_t brings back the same
    // bits. A text without leading digits counts as 0 and still returns true.
    v = static_cast<int32_t>(static_cast<uint32_t>(std::strtoll(t.c_str(), nullptr, 10)));
    return true;
}

// The largest magnitude of a layer's real field (scales in metres per pixel, widths,
// speeds); the opacity goes from -1 (none) to 100.
constexpr double Real_Maximo = 1e9;

// A real field into v (an empty one is 0); false for one that is no number or out of
// range.
bool Real(const DString& t, double& v, double maximo = Real_Maximo)
{
    if (t.Es_Vacia()) {
        v = 0;
        return true;
    }
    return Lee_Valor_En_Rango(t.Vista(), -maximo, maximo, v);
}

// The binary record has one byte for values that are 32-bit in memory, so a width of 300 is stored
// as 255 and -5 as 0. The text form writes the same values in full.
uint8_t Byte_Acotado(int32_t v)
{
    return static_cast<uint8_t>(std::clamp<int32_t>(v, 0, 255));
}

void Escribe_Linea(TFicheroULX& f, const std::string& linea)
{
    const std::string l = linea + "\r\n";
    f.Escribe(l.data(), static_cast<int64_t>(l.size()));
}

// Both Abre and Guarda_Como ask this before opening anything, so a refused name neither creates
// nor truncates a file.
bool Es_Extension_Capas(const TStringNomFitx& fichero, DString& error)
{
    if (fichero.Es_Extension("vlay")) return true;
    error = DString(IdiomaMapas.Texto(24)) + " " + fichero;
    return false;
}

} // namespace

// --- Text form ---

void TCapaPolilineas::Escribe_Linea_Texto(DString& linea) const
{
    // The locator goes out as two zero-padded halves, 16 digits in all, because the reader cuts
    // the field after the eighth digit. Without the padding the cut would fall in the wrong place.
    const uint32_t alto = static_cast<uint32_t>(localizador >> 32), bajo = static_cast<uint32_t>(localizador);
    char hex[20];
    std::snprintf(hex, sizeof hex, "%08" PRIX32 "%08" PRIX32, alto, bajo);
    // The position in this list is the format: Lee_Linea_Texto takes the fields by index, from
    // c[0] to c[20], with no names to go by. A new field can only go at the end, with its own
    // count test in the reader.
    const std::vector<std::string> campos = {std::to_string(id),
                                             Campo_Texto(nombre, true),
                                             std::to_string(atributos.color_linea),
                                             std::to_string(atributos.color_relleno),
                                             Tiene_Flag(Flag_Visible) ? "1" : "0",
                                             Decimal4(escala_max),
                                             Decimal4(atributos.opacidad),
                                             std::to_string(atributos.estilo_relleno),
                                             std::to_string(atributos.ancho_pixels),
                                             Decimal4(atributos.ancho_metros),
                                             Decimal4(escala_min),
                                             Campo_Texto(nombre_icono, false),
                                             std::to_string(atributos.estilo_linea),
                                             std::to_string(clase_routing),
                                             Decimal4(velocidad),
                                             std::to_string(tipo_global),
                                             std::to_string(mostrar_nombres),
                                             std::to_string(num_elementos),
                                             ocultar_subcapas ? "1" : "0",
                                             hex,
                                             std::to_string(relleno_poligono)};
    std::string s;
    for (size_t i = 0; i < campos.size(); i++) s += (i ? "," : "") + campos[i];
    linea = s.c_str();
}

// Works on what follows the "=", or on the whole line if there is none, and takes as many groups
// of fields as the line has. Fields beyond the end of a short line keep the values the layer
// already had. False means a refused line, and then the layer has not been changed.
bool TCapaPolilineas::Lee_Linea_Texto(const DString& linea, const DString& carpeta)
{
    const int igual = linea.Busca("=");
    const DString valor(igual >= 0 ? linea.c_str() + igual + 1 : linea.c_str());
    Vector<DString> c;
    valor.Separa(",", c, -1, true);
    // The splitter drops an empty last field.
    if (!valor.Es_Vacia() && valor.c_str()[valor.Longitud() - 1] == ',') c.Nuevo();
    const int n = c.Num();
    // An id and a name are the least that makes a layer.
    if (n < 2) return false;
    // The real fields first: a line with one that is no number or out of range is
    // refused whole.
    double maximo = 0, opacidad = 0, ancho = 0, metros = 0, minimo = 0, v_velocidad = 0;
    // Values go into locals until all of them have passed, since an assignment made before a later
    // refusal would leave the layer half read. The count tests are the same as those of the
    // assignments below, so that no index goes past the last field.
    if ((n >= 10 && (!Real(c[5], maximo) || !Real(c[6], opacidad, 100) || !Real(c[8], ancho, INT32_MAX) ||
                     !Real(c[9], metros))) ||
        (n >= 12 && !Real(c[10], minimo)) || (n >= 15 && !Real(c[14], v_velocidad)))
        return false;
    int32_t v = 0;
    // An empty whole-number field leaves the member as it was, unlike an empty real field, which
    // sets it to 0.
    if (Entero(c[0], v)) id = v;
    nombre = c[1];
    // The escape is undone only after the split; done earlier, a comma in the name would become a
    // separator and move all later fields by one.
    nombre.Reemplaza_Caracter(Coma_Escapada, ',');
    nombre.Quita_Espacios_Tabs();
    if (n >= 10) {
        if (Entero(c[2], v)) atributos.color_linea = static_cast<uint32_t>(v);
        if (Entero(c[3], v)) atributos.color_relleno = static_cast<uint32_t>(v);
        if (Entero(c[4], v)) Pon_Flag(Flag_Visible, v != 0);
        escala_max = maximo;
        atributos.opacidad = float(opacidad);
        if (Entero(c[7], v)) atributos.estilo_relleno = static_cast<int8_t>(v);
        // The width is parsed as a real, so "2.7" is accepted and cut to 2. The INT32_MAX limit
        // given above keeps this conversion within the range of the type.
        atributos.ancho_pixels = static_cast<int32_t>(ancho);
        atributos.ancho_metros = float(metros);
    }
    if (n >= 12) {
        escala_min = minimo;
        nombre_icono = c[11];
        Carga_Icono(carpeta);
    }
    if (n >= 15) {
        if (Entero(c[12], v)) atributos.estilo_linea = static_cast<int16_t>(v);
        if (Entero(c[13], v)) clase_routing = static_cast<int8_t>(v);
        velocidad = float(v_velocidad);
    }
    if (n >= 16 && Entero(c[15], v)) tipo_global = v;
    if (n >= 17 && Entero(c[16], v)) mostrar_nombres = static_cast<uint8_t>(v);
    if (n >= 18 && Entero(c[17], v)) num_elementos = v;
    if (n >= 19 && Entero(c[18], v)) ocultar_subcapas = v != 0;
    // At least 8 characters are needed, because substr(8) throws on a shorter string. With exactly
    // 8 the low half is empty and reads as 0. For example "0000000100000002" gives halves 1 and 2,
    // joined as 0x100000002.
    if (n >= 20 && c[19].Longitud() >= 8) {
        const std::string h(c[19].Vista());
        const uint64_t alto = std::strtoull(h.substr(0, 8).c_str(), nullptr, 16);
        const uint64_t bajo = std::strtoull(h.substr(8).c_str(), nullptr, 16);
        localizador = (alto << 32) | (bajo & 0xFFFFFFFFu);
    }
    if (n >= 21 && Entero(c[20], v)) relleno_poligono = v;
    return true;
}

// Turns the icon name into the image, and so has to run after nombre_icono is read; both the text
// and the binary reader call it. Without a folder the name is looked up among the symbols of the
// cache, and with one it stands for the file "<folder>/<name>.bmp". An empty name leaves the
// current icon alone.
void TCapaPolilineas::Carga_Icono(const DString& carpeta)
{
    nombre_icono.Quita_Espacios_Tabs();
    if (nombre_icono.Es_Vacia()) return;
    if (carpeta.Es_Vacia()) {
        atributos.icono = CacheBMP().Busca_Simbolo(nombre_icono.c_str());
        return;
    }
    TStringNomFitx ruta(carpeta);
    ruta += "/";
    ruta += nombre_icono;
    ruta += ".bmp";
    atributos.icono = CacheBMP().Busca_o_Carga(ruta);
}

// Writes the tree depth first: a layer's line, then at once the block of its sublayers. That order
// is the only link between the two, since the reader gives a nested block to the layer read just
// before it. Each level is indented by four more blanks, as sangria grows by 2 and counts double.
void TCapasPolilineas::Escribe_Texto(TFicheroULX& f, int sangria) const
{
    const std::string prefijo(2 * std::max(sangria, 0), ' ');
    Escribe_Linea(f, prefijo + "<Layers>");
    for (int j = 0; j < Num(); j++) {
        DString linea;
        Capa(j).Escribe_Linea_Texto(linea);
        Escribe_Linea(f, prefijo + "  Layer" + std::to_string(j) + "=" + linea.c_str());
        if (Capa(j).Tiene_Subcapas()) Capa(j).subcapas->Escribe_Texto(f, sangria + 2);
    }
    Escribe_Linea(f, prefijo + "</Layers>");
}

// Starts a reading with a fresh line counter, layer count and list of warnings, which all nested
// levels then share. Refused lines do not stop the reading; the warnings settle the result at the
// end, knowing whether at least one layer was read.
bool TCapasPolilineas::Lee_Texto(TFicheroULX& f, const DString& carpeta, DString& error)
{
    TLecturaTextoCapas lectura;
    if (!Lee_Texto(f, carpeta, error, lectura, 0)) return false;
    return lectura.avisos.Termina(lectura.leidas > 0, error);
}

bool TCapasPolilineas::Lee_Texto(TFicheroULX& f, const DString& carpeta_, DString& error, TLecturaTextoCapas& lectura,
                                 int profundidad)
{
    // Each nested block is one more recursive call, so the depth of the file would otherwise
    // decide how much stack is used.
    if (profundidad > Profundidad_Maxima_Capas) {
        error = "Layers nested too deeply";
        return false;
    }
    // The next line; false at the end of the file. The last line is read even
    // without the closing "</Layers>", so that no layer of a cut file is lost.
    auto siguiente = [&f, &lectura](DString& linea) {
        if (f.Retorna_Posicion() >= f.Longitud64()) return false;
        f.Lee_Linea(linea);
        lectura.linea++;
        return true;
    };
    DString linea;
    bool hay = siguiente(linea);
    capas.Vacia();
    // An empty argument keeps the folder the object already has. The nested calls below receive
    // this folder, so icons at every depth come from the same place.
    if (!carpeta_.Es_Vacia()) carpeta = carpeta_;
    TCapaPolilineas* ultima = nullptr;
    while (hay && !(linea == "</Layers>")) {
        DString clave, valor;
        if (linea == "<Layers>") {
            // The outermost opening tag also arrives here, with no layer before it, and is simply
            // passed over. The tag of a nested block is consumed by this call, so the recursive
            // one starts at the first line inside and stops at its own closing tag.
            if (ultima) {
                ultima->subcapas = std::make_unique<TCapasPolilineas>(ultima, false);
                if (!ultima->subcapas->Lee_Texto(f, carpeta, error, lectura, profundidad + 1)) return false;
            }
        } else if (linea.Separa_Clave_Valor(clave, valor) && clave.c_str()[0] == 'L') {
            // Only the first letter of the key is tested and its number is not used: the order of
            // the lines gives the order of the layers.
            auto capa = std::make_unique<TCapaPolilineas>(this, false);
            if (capa->Lee_Linea_Texto(linea, carpeta)) {
                // The pointer is taken before release(), which empties the unique_ptr as it hands
                // the layer over to the list.
                ultima = capa.get();
                capas.Inserta(capa.release());
                lectura.leidas++;
            } else {
                lectura.avisos.Anyade(lectura.linea, Motivo_Aviso::Valor);
            }
        }
        hay = siguiente(linea);
    }
    return true;
}

bool TCapasPolilineas::Abre(const TStringNomFitx& fichero, DString& error, TMonitorProc*)
{
    if (!Es_Extension_Capas(fichero, error)) return false;
    TFicheroULX f;
    if (!f.Abre(fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = IdiomaGPS.Error_Abrir(fichero.c_str());
        return false;
    }
    // A layer file begins with its tree; an empty file or one of another kind is none.
    DString primera;
    f.Lee_Linea(primera);
    primera.Quita_Espacios_Tabs();
    if (!(primera == "<Layers>")) {
        error = Error_Fichero_Danyado(fichero.c_str());
        return false;
    }
    // The tag was read only as a check. Going back to the start lets Lee_Texto count that line
    // too, so the line numbers in the warnings match the file.
    f.Seek(0);
    return Lee_Texto(f, DString(), error);
}

bool TCapasPolilineas::Guarda_Como(const TStringNomFitx& fichero, DString& error, TMonitorProc*)
{
    if (!Es_Extension_Capas(fichero, error)) return false;
    TFicheroULX f;
    if (!f.Abre(fichero.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO)) {
        error = IdiomaGPS.Error_Crear(fichero.c_str());
        return false;
    }
    Escribe_Texto(f, 0);
    // Escribe_Texto returns nothing, so the result of closing is the one place where a failed
    // write can come to light; success must not be reported before it.
    if (!f.Cierra()) {
        error = IdiomaGPS.Error_Crear(fichero.c_str(), f.Motivo());
        return false;
    }
    return true;
}

// --- Binary block ---

void TCapaPolilineas::Escribe_Binario(TFicheroULX& f, int v) const
{
    // These five fields have no version test and are in every record. They take 4 + 4 + 4 + 1 + 8
    // = 21 bytes, the minimum with which Lee_Binario bounds the layer count.
    f << id << atributos.color_linea << atributos.color_relleno << Tiene_Flag(Flag_Visible) << escala_max;
    if (v >= 2) f << nombre;
    if (v >= 3) f << double(atributos.opacidad);
    if (v >= 4) f << atributos.estilo_relleno;
    if (v >= 5) f << Byte_Acotado(atributos.ancho_pixels) << double(atributos.ancho_metros);
    if (v >= 6) f << atributos.estilo_linea;
    if (v >= 7) f << escala_min << nombre_icono;
    if (v >= 8) f << clase_routing;
    if (v >= 9) f << velocidad;
    if (v >= 11) f << tipo_global;
    if (v >= 12) {
        // The sublayers sit in the middle of the record, as a complete block with its own version
        // and count, and the fields of versions 13 to 15 follow it. The byte before tells the
        // reader whether there is a block at all.
        f << uint8_t(Tiene_Subcapas() ? 1 : 0);
        if (Tiene_Subcapas()) subcapas->Escribe_Binario(f, v);
    }
    if (v >= 13) f << mostrar_nombres;
    if (v >= 14) f << uint8_t(ocultar_subcapas ? 1 : 0);
    if (v >= 15) f << Byte_Acotado(relleno_poligono);
}

// Mirrors Escribe_Binario field by field, with v taken from the header of the enclosing block.
// Values stored in another width than the member's pass through a local of the stored type,
// because the type of the variable decides how many bytes are read.
bool TCapaPolilineas::Lee_Binario(TFicheroULX& f, int v, DString& error, const DString& carpeta,
                                  int profundidad)
{
    bool visible = true;
    f >> id >> atributos.color_linea >> atributos.color_relleno >> visible >> escala_max;
    Pon_Flag(Flag_Visible, visible);
    if (v >= 2) f >> nombre;
    if (v >= 3) {
        double opacidad = 0;
        f >> opacidad;
        atributos.opacidad = Float_Acotado(opacidad);
    }
    if (v >= 4) f >> atributos.estilo_relleno;
    if (v >= 5) {
        uint8_t ancho = 0;
        double metros = 0;
        f >> ancho >> metros;
        atributos.ancho_pixels = ancho;
        atributos.ancho_metros = Float_Acotado(metros);
    }
    if (v >= 6) f >> atributos.estilo_linea;
    if (v >= 7) {
        f >> escala_min >> nombre_icono;
        Carga_Icono(carpeta);
    }
    if (v >= 8) f >> clase_routing;
    if (v >= 9) f >> velocidad;
    if (v >= 11) f >> tipo_global;
    if (v >= 12) {
        uint8_t con_subcapas = 0;
        f >> con_subcapas;
        if (con_subcapas == 1) {
            subcapas = std::make_unique<TCapasPolilineas>(this, false);
            if (!subcapas->Lee_Binario(f, error, carpeta, profundidad + 1)) return false;
        }
    }
    if (v >= 13) f >> mostrar_nombres;
    if (v >= 14) {
        uint8_t ocultar = 0;
        f >> ocultar;
        ocultar_subcapas = ocultar != 0;
    }
    if (v >= 15) {
        uint8_t relleno = 0;
        f >> relleno;
        relleno_poligono = relleno;
    }
    // Single reads are not checked; one test at the end covers the whole record, and the caller
    // then drops the layer.
    return !f.Hay_Fallo();
}

void TCapasPolilineas::Escribe_Binario(TFicheroULX& f, int v) const
{
    // Zero or a negative version asks for the current one. The resolved number is passed on, so
    // nested blocks are written in the same version as the outer one.
    if (v <= 0) v = Version_Binario;
    f << int32_t(v) << int32_t(Num());
    for (int i = 0; i < Num(); i++) Capa(i).Escribe_Binario(f, v);
    if (v >= 10) f << int32_t(const_cast<TCapasPolilineas*>(this)->Capa_Activa(false, false));
}

// Reads version, count, layers and, from version 10, the active layer. A failure halfway leaves
// the layers read so far in the list, so a caller that goes on after false must empty it, as
// TCapasPolilineasGlobal::Carga does.
bool TCapasPolilineas::Lee_Binario(TFicheroULX& f, DString& error, const DString& carpeta_, int profundidad)
{
    if (profundidad > Profundidad_Maxima_Capas) {
        error = "Layers nested too deeply";
        return false;
    }
    if (!carpeta_.Es_Vacia()) carpeta = carpeta_;
    int32_t v = 0, n = 0;
    f >> v;
    // A newer block may hold fields of unknown size, so it is refused before the list is emptied.
    if (v > Version_Binario) {
        error = DString(" _c1 ") + IdiomaGPS.Texto(49);
        return false;
    }
    // The count is checked against the bytes left before any layer is created: with 100 bytes
    // left, 100 / 21 allows 4 layers, and a count of 5 is refused.
    f >> n;
    capas.Vacia();
    // Each record takes at least 21 bytes.
    if (f.Hay_Fallo() || n < 0 || n > 100000 || n > (f.Longitud64() - f.Retorna_Posicion()) / 21)
        return false;
    for (int i = 0; i < n; i++) {
        auto capa = std::make_unique<TCapaPolilineas>(this, fija);
        if (!capa->Lee_Binario(f, v, error, carpeta, profundidad)) return false;
        capas.Inserta(capa.release());
    }
    if (v >= 10) {
        int32_t activa = -1;
        f >> activa;
        if (f.Hay_Fallo()) return false;
        // An id that matches no layer is not an error; the active layer is then left as it is.
        if (TCapaPolilineas* c = Busca_Capa(activa)) Pon_Capa_Activa(c);
    }
    return true;
}

// --- Program-wide layers ---

bool TCapasPolilineasGlobal::Carga()
{
    // A successful or failed load is final, so later calls cost nothing. When neither folder has a
    // file no flag is set, and the next call looks again.
    if (cargada || fallida) return cargada;
    // The first folder with either file decides. If its files cannot be read the load fails there,
    // without going on to the second folder.
    for (const DString& carpeta_global : {Retorna_Directorio_Usuario(), Retorna_Directorio_Exe()}) {
        TStringNomFitx binario, texto;
        binario.Pon_Dir_Nombre(carpeta_global.c_str(), (std::string(Nombre_Global) + ".blay").c_str());
        texto.Pon_Dir_Nombre(carpeta_global.c_str(), (std::string(Nombre_Global) + ".vlay").c_str());
        const bool hay_binario = binario.Existe(), hay_texto = texto.Existe();
        if (!hay_binario && !hay_texto) continue;
        DString error;
        if (hay_binario) {
            TFicheroULX f;
            if (f.Abre(binario.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) &&
                Lee_Binario(f, error, DString()))
                return cargada = true;
            // A binary file that does not read leaves the text file to be tried.
            capas.Vacia();
        }
        if (hay_texto && Abre(texto, error, nullptr)) return cargada = true;
        fallida = true;
        return false;
    }
    return false;
}

// Saves the text form in the user folder and leaves the other folder that Carga looks in
// untouched.
bool TCapasPolilineasGlobal::Guarda(DString& error)
{
    TStringNomFitx texto;
    texto.Pon_Dir_Nombre(Retorna_Directorio_Usuario().c_str(),
                         (std::string(Nombre_Global) + ".vlay").c_str());
    return Guarda_Como(texto, error, nullptr);
}

TCapasPolilineasGlobal& Capas_Globales()
{
    // Built on the first call, and empty until someone calls Carga.
    static TCapasPolilineasGlobal capas;
    return capas;
}

bool TCapasPolilineas::Lee_Binario_Mapa(TFicheroULX& f, DString& error, const DString& carpeta_mapa)
{
    // The images have to be in the cache before the layers are read, since Carga_Icono looks for
    // them during the reading.
    if (!carpeta_mapa.Es_Vacia()) CacheBMP().Precarga_Zip(carpeta_mapa.c_str());
    if (!Lee_Binario(f, error, carpeta_mapa)) return false;
    // The result is ignored on purpose: a map opens even when there are no default layers.
    Capas_Globales().Carga();
    return true;
}

bool TCapasPolilineas::Lee_Texto_Mapa(TFicheroULX& f, const DString& carpeta_mapa, DString& error)
{
    if (!carpeta_mapa.Es_Vacia()) CacheBMP().Precarga_Zip(carpeta_mapa.c_str());
    if (!Lee_Texto(f, carpeta_mapa, error)) return false;
    Capas_Globales().Carga();
    return true;
}
