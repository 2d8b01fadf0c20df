#pragma once
// TFotos: a photo group (type code 35), the photos of a folder (with one sub-group
// per sub-folder when the settings ask for it), those listed by a group file (FGRP),
// one photo file, or the photos chosen in a folder. TCjtoFotos: the document's set
// of photo groups (type code 34).

#include "app/view/Servicio_fotos.h"
#include "base/Vectores_dg.h"
#include "data/Elemento_gps.h"
#include "media/Foto.h"

class IDCcoord;
class TBalizas;

class TPointIG;

class TFotos : public TElementoGPS {
public:
    explicit TFotos(TElementoGPS* padre);
    ~TFotos() override;

    void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones) override;
    void Vacia() override;
    bool Gravate(DString& error, TMonitorProc* monitor) override;
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    // A folder, group file or photo file; with elegidas (the paths of photos chosen in
    // the folder nombre, one a line) only those.
    bool Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion,
                 const char* elegidas) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    bool Copia_En(int tipo, TElementoGPS* destino) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override { return fotos.Num(); }
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    bool Admite_Visible() override { return true; }
    bool Contiene(TElementoGPS* elemento) override;
    void Retorna_Ficheros(Vector<DString>& ficheros) override;
    bool Esta_Modificado() override;
    int Modos_Arrastre(int) override { return 1; }
    bool Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo) override;
    bool Quita_Hijo(TElementoGPS* hijo) override;
    void Retorna_Nombre(DString& texto) override;
    // Close, photo list, reload.
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

    // Each photo plainly, then each sub-group; nothing while hidden.
    void Pinta_Fotos(IDC& dc);
    // The visible photos with a position, here and in visible sub-groups.
    void Fotos_3D(std::vector<TFoto3D>& lista);
    // The first photo under the screen point, here or in a visible sub-group.
    TFoto* Busca_Foto_Pixel(IDCcoord& vista, const TPointIG& punto);
    // Appends the modified photos, depth first, photos before sub-groups.
    void Lista_Modificados(VectorP<TElementoGPS>& lista);
    TFoto& Foto(int i) const { return fotos.Elem(i); }

    VectorP<TFoto> fotos{100, 100, true};
    VectorP<TFotos> subgrupos{10, 10, true};

private:
    bool Abre_Grupo(const TStringNomFitx& nombre, DString& error);
    bool Abre_Carpeta(const TStringNomFitx& carpeta, DString& error);
    void Abre_Elegidas(const char* elegidas, DString& error);
    // Opens one photo into the group; a failure keeps its text as the last error.
    void Anyade_Foto(const TStringNomFitx& nombre, DString& ultimo_error);
};

class TCjtoFotos : public TInterfazCjtoFotos {
public:
    explicit TCjtoFotos(TElementoGPS* padre);
    ~TCjtoFotos() override;

    void Vacia() override;
    bool Calcula_Extension(TRectCoord& rect) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override { return grupos.Num(); }
    TDibIGyMask* Retorna_Icono(int& indice, TStringNomFitx& fichero_icono) override;
    bool Contiene(TElementoGPS* elemento) override;
    bool Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo) override;
    // A photo group joins the set, which then owns it.
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    bool Quita_Hijo(TElementoGPS* hijo) override;
    void Retorna_Nombre(DString& texto) override { texto = "Fotos"; }
    // Open a photo folder.
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;

    void Anyade_Modificados(VectorP<TElementoGPS>& lista) override;
    void Pinta(IDC_ZarvoGPS& dc) override;
    TElementoGPS* Foto_En_Punto(const TPointIG& punto, IDC_ZarvoGPS& dc, double radio) override;
    void Fotos_3D(std::vector<TFoto3D>& lista) override;
    bool Anyade_Grupo(TElementoGPS* grupo) override;
    bool Quita_Grupo(TElementoGPS* grupo) override;

    TFoto* Busca_Foto_Pixel(IDCcoord& vista, const TPointIG& punto);

    VectorP<TFotos> grupos{10, 10, true};
};

// One waypoint per photo of the folder (not of its sub-folders) whose EXIF block
// gives a GPS position: named after the file without extension, at that position,
// with the photo as its attached file (kind 0). Returns how many were appended.
int Balizas_De_Fotos(const char* carpeta, TBalizas& destino);

// Installs the photo set and the makers of groups and photos in the document.
void Instala_Fotos();
