#pragma once
// Attached files of waypoints, track points and track segments: a picture, a sound
// for the moving map, a video, a document, a program, a 3-D object or the icon a
// device shows. TContenedor holds the attachments of one element; each attachment is
// a small element of its own, TFitxCont, with its fields and context menu. They are
// written as "a " lines of waypoint files, "a "/"A " lines of track files and
// "LXQM     TRA"/"TTA" records of IGC files, and read back from them.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "data/Elemento_gps.h"

#include <cstdint>

class TContenedor;
class TFicheroULX;

// Kinds of attachment (0: decided by the extension).
enum : int32_t {
    Fitx_Sonido = 1,
    Fitx_Imagen = 2,
    Fitx_Icono_Dispositivo = 3, // a bitmap named after the device's icon number
    Fitx_Programa = 4,
    Fitx_Objeto_3D = 5,
    Fitx_Documento = 6,
    Fitx_Video = 7,
    Fitx_Bitmap = 8, // search only: the first "bmp" attachment that is not of kind 3
};

class TFitxCont : public TElementoGPS {
public:
    TFitxCont(TContenedor* contenedor, TElementoGPS* propietario);

    // The kind its extension gives.
    int32_t Tipo_Por_Extension() const;
    // Whether it suits a use: 3 a sound to play, 10 a picture for an icon, 5 any.
    bool Es_Tipo_Uso(int uso) const;
    // The item text: the path, then ",0" or ",1,kind,usage,description".
    void Escribe_Item(DString& texto) const;

    void Retorna_Nombre(DString& texto) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override;
    bool Asigna_Val_Campo(int id, const TValCampo& valor, DString& error) override;
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

    int32_t uso = 0;  // 5: the file word of an OziExplorer waypoint line
    int32_t tipo = 0; // the kind, 0 = by extension
    DString descripcion;
    TContenedor* contenedor;
};

class TContenedor : public VectorP<TFitxCont> {
public:
    explicit TContenedor(TElementoGPS* propietario);

    // Appends an attachment (usage 0) with the path as given.
    TFitxCont& Anyadir_Fitx(const char* ruta, int32_t tipo, const char* descripcion);
    // Appends the attachment of an item text and resolves its path; an item without
    // a path still makes an entry.
    TFitxCont& Lee_Item(const char* item);
    // A line of a track file ("a ", "A ") or an IGC record ("LXQM     TRA", "LXQM
    // TTA", "ZEZAZUZIDOVE"); false, with nothing added, for any other line.
    bool Lee_Linea(const char* linea);
    // A line of a waypoint file beginning with "a".
    bool Lee_Linea_a(const char* linea);
    // For a waypoint line of an OziExplorer file split into words: words 23, 22 and
    // 21 become attachments when present; true when the container then has one.
    bool Anyade_Campos_OziExplorer(const Vector<DString>& palabras);

    // "a " + path + ",0" and CR LF per attachment: appended to a text, or written.
    void Lineas_Baliza(DString& texto) const;
    bool Escribe_Lineas_Baliza(TFicheroULX& fichero) const;
    // "a " (point) or "A " (segment) + item and CR LF per attachment, appended.
    void Escribe_Lineas_Texto(DString& texto, bool tramo) const;
    // "LXQM     TRA" (point) or "LXQM     TTA" (segment) + item per attachment,
    // joined by CR LF, appended; the last record is ended by the caller.
    void Escribe_Registros_IGC(DString& texto, bool tramo) const;

    // The attachment with that path (ignoring case), null when none.
    TFitxCont* Busca_Fitx(const char* ruta) const;
    // For each extension of a ";"-separated list in order, the first attachment
    // with it; null when none.
    TFitxCont* Busca_Por_Extensiones(const char* extensiones) const;
    TStringNomFitx Fichero_Por_Extensiones(const char* extensiones) const;
    TFitxCont* Busca_Fitx_Tipo(int32_t tipo) const;
    // The path found by the search list of kinds 1, 2, 4, 5, 6 and 7.
    TStringNomFitx Fichero_Tipo(int32_t tipo) const;
    TStringNomFitx Fichero_Tipo_Uso(int uso) const;
    // The name parts of every path joined by ", ".
    DString Texto_Nombres() const;
    // The first non-empty description, else the names.
    DString Texto_Descripcion() const;
    // The device icon of a course: an attachment of kind 3 from the "garmintrack"
    // symbols; its number is the integer of its name.
    bool Busca_Icono_Garmin(int& numero, DString& descripcion) const;

    // Replaces the attachments by copies that belong to this container's owner.
    void Copia(const TContenedor& otro);
    // Removes the leading numbers greater than x; true when it removed any.
    bool Quita_Superados(double x);
    // Finds an attachment whose path does not lead to a file: beside the owner's file,
    // then, for 3-D objects, in the folder of 3-D objects.
    void Resuelve_Ruta(TFitxCont& fitx) const;

    TElementoGPS* Propietario() const { return propietario_; }

    Vector<double> numeros{10, 10};

private:
    TElementoGPS* propietario_;
};
