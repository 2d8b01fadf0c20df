#pragma once
// TItemComanda, TVectorComandas: the command lists of menus, toolbars, key maps and
// context menus. An item names a command id of the command catalogue with what the
// user chose for it (key, caption, parameter, icon, default mark, submenu). A list
// may live in a command file of its own (".zvo"), beside its default copy (".zvd")
// and an additions file (".zvn"), and travels as XML.

#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"

#include <cstdint>

class TItemXML;
class TVectorComandas;

// What the command lists ask of the command catalogue and of the program: the
// settings library installs it at start. Without it captions are "!!!!", the
// vector-editing group is empty and the program version is 0.
class TCatalogoComandas {
public:
    virtual ~TCatalogoComandas() = default;
    // The catalogue caption of a command id.
    virtual DString Nombre(int32_t id) const = 0;
    // The ids of the vector-editing group, separators included.
    virtual void Grupo_EditPol(Vector<int32_t>& ids) const = 0;
    // The program version number written into command files.
    virtual int32_t Version_Programa() const = 0;
};
void Instala_Catalogo_Comandas(const TCatalogoComandas* catalogo);
const TCatalogoComandas* Catalogo_Comandas();

// The key rule of key lists: a key (virtual key + 0x2000 Shift, 0x4000 Ctrl,
// 0x8000 Alt) is refused when, without Shift, it is a digit, a letter, a keypad
// digit or F1; every other value, 0 included, is accepted.
bool Tecla_Rapida_Valida(int32_t key);

// The folder of the desktop command files named at start (relative to the settings
// folder, or absolute); empty: the settings folder itself.
void Pon_Carpeta_Comandas(const char* folder);

class TItemComanda {
public:
    // Command id of a separator item.
    static constexpr int32_t Separador = 10;

    TItemComanda() = default;
    explicit TItemComanda(int32_t id) : Comanda(id) {}
    virtual ~TItemComanda();
    TItemComanda(const TItemComanda&) = delete;
    TItemComanda& operator=(const TItemComanda&) = delete;

    // One item in the layout of a format version, submenu included; depth is the
    // nesting of the list that holds it.
    bool Lee(TFicheroULX& file, int32_t version, int depth = 0);
    void Graba(TFicheroULX& file) const;
    // The children of an XML element, in any order; false when the submenu fails.
    bool Lee_XML(const TItemXML& element, DString& error, int depth = 0);
    void Graba_XML(TItemXML& element) const;
    // Copies every field; the submenu deeply.
    void Copia(const TItemComanda& other);
    // Nombre when set, else the catalogue caption.
    DString Retorna_Nombre() const;

    int32_t Comanda = -1;
    int32_t Tecla = 0;
    DString Nombre;
    DString Parametro;
    bool Por_Defecto = false;
    int32_t Version_Novedad = 0;
    TVectorComandas* Submenu = nullptr;
    DString Archivo_Icono;
};

class TVectorComandas : public VectorP<TItemComanda> {
public:
    // The deepest submenu nesting that files and XML may hold.
    static constexpr int Max_Profundidad = 16;
    // The most items one list of a command file may hold.
    static constexpr int32_t Max_Items = 1000;
    // The format version written.
    static constexpr int32_t Version_Formato = 6;

    TVectorComandas() : VectorP<TItemComanda>(10, 10, true) {}
    // A list bound to a base name; a desktop list's file inserts "L" before the
    // extension ("buttons.zvo" gives "buttonsL.zvo").
    TVectorComandas(const char* base_name, bool ppc);

    // Appends an item; with the default flag set, every other item loses its mark.
    // Returns the index.
    int Anyadir_Comanda(int32_t id, bool por_defecto = false, const char* nombre = nullptr,
                        const char* parametro = nullptr, const char* icono = nullptr);
    // Appends a submenu item (id -1) that takes the given list.
    int Anyadir_Submenu(const char* nombre, TVectorComandas* submenu);
    int Busca_Comanda(int32_t id) const;
    int32_t Tecla_Comanda(int32_t id) const;
    int32_t Comanda_Defecto() const;
    void Anyade_Copias(const TVectorComandas& other);
    // For a new, empty list: file name, handheld flag, changed flag and version of
    // the other, and copies of its items.
    void Copia(const TVectorComandas& other);
    // The vector-editing toolbar's default: the catalogue's vector-editing group.
    void Llena_EditPol();
    // The key check: false with a message naming the last item whose key is refused.
    bool Verifica_Teclas(DString& message) const;

    // Command files (little-endian; format versions 1 to 6 read, 6 written).
    bool Lee(const char* file_name, DString& error);
    // A command file from its present position.
    bool Lee(TFicheroULX& file, DString& error);
    // The item count and the items of an open file in its format version
    // (TFicheroULX::Version, or the one given); empties the list first.
    bool Lee_Vector(TFicheroULX& file) { return Lee_Vector(file, file.Version(), 0); }
    bool Lee_Vector(TFicheroULX& file, int32_t version, int depth);
    // Writes through a safe write; false with the error text when it failed.
    bool Graba(const char* file_name, DString& error);
    void Graba_Vector(TFicheroULX& file) const;
    bool Guarda(DString& error) { return Graba(Nombre_Archivo, error); }
    // Loads the list: its file in the settings folder, else the default copy; then
    // merges the additions newer than the file. merged receives how many items came.
    bool Carga(DString& error, int* merged = nullptr);
    // The default copy: the user's own (beside the list) or the one shipped in the
    // program folder. A successful read is saved as the list.
    bool Carga_Defecto(DString& error);
    bool Graba_Defecto(DString& error);
    // Writes the item at the index as the list's additions file.
    bool Exporta_Novedad(int index, DString& error);

    // XML: one "Item" per item. Items read are appended to those present.
    bool Lee_XML(const TItemXML& element, DString& error, int depth = 0);
    bool Lee_XML(TFicheroULX& file, DString& error);
    void Graba_XML(TItemXML& element) const;
    bool Graba_XML(TFicheroULX& file);

    TStringNomFitx Nombre_Archivo;
    bool Es_PPC = false;
    bool Modificado = false;
    int32_t Version_Programa = 0;

private:
    // A bare file name goes into the settings folder (the command-files folder for a
    // desktop list).
    void Resuelve_Nombre();
    TStringNomFitx Nombre_Con_Extension(const char* ext) const;
    TStringNomFitx Defecto_Programa() const;
    bool Mezcla_Novedades(const TStringNomFitx& file, int32_t version, int& merged);
};
