#pragma once
// TFoto: one geotagged photo as an element of the document (type code 36): its JPEG
// file with the EXIF tags, the position it was taken at and a reduced image for the
// map and the lists. Saving writes the position into the photo's GPS block.

#include "coords/Punt_coords.h"
#include "data/Elemento_gps.h"
#include "drawing/Dibig_format.h"
#include "media/Jpeg_exif.h"

class TFoto : public TElementoGPS {
public:
    // Height of a reduced image made from the whole picture.
    static constexpr int Alto_Reducida = 120;
    // Paint flags of the highlights.
    enum : int { Pinta_Seleccion = 1, Pinta_Senyalada = 2 };

    explicit TFoto(TElementoGPS* padre);

    void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones) override;
    // Mode 0 paints the photo plainly; the selection and pointer highlights as the
    // element's modes 1 and 2.
    void Pinta_Foto(IDC& dc, int flags);
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    bool Gravate(DString& error, TMonitorProc* monitor) override;
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    bool Copia_En(int tipo, TElementoGPS* destino) override;
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Campo_Editable(int id) override { return id == Campo_Coordenadas; }
    int Modos_Arrastre(int) override { return 1; }
    bool Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo) override;
    void Mueve_a(const TPuntoCoord& posicion, int sub) override;
    // A dropped waypoint gives the photo its position and is deleted, once it has
    // left the set that listed it.
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    TPuntoCoord* Retorna_Coord(int) override { return &posicion; }
    void Retorna_Nombre(DString& texto) override;
    // Show the photo (the default), then the element's common commands.
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

    // Takes the position and marks the photo modified.
    void Pon_Posicion(const TPuntoCoord& p);
    // The 3-D object text of the photo's billboard, a textured quad standing at the
    // photo's position; the 3-D view builds its model from it.
    DString Texto_Modelo_3D();
    // The billboard's picture: the reduced image stretched to a square of a power of
    // two (as textures need), written once to a temporary file; empty when none could be.
    const TStringNomFitx& Textura_3D();

    // The field ids the photo answers.
    static constexpr int Campo_Nombre = 2401;
    static constexpr int Campo_Coordenadas = 2402;
    static constexpr int Campo_Imagen = 2403;

    TPuntoCoord posicion;
    TJpegExif exif;
    TDibIGformat reducida;
    // Half the size of the thumbnail as last painted (0 until painted).
    int medio_ancho = 0;
    int medio_alto = 0;

private:
    bool Crea_Reducida(DString& error);
    TStringNomFitx textura_3d_;
    void Pinta_Etiqueta(IDC& dc, const TRect& debajo);
};
