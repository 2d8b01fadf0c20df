#pragma once
// TForm_Recursos: the image lists that menus, toolbars, lists and trees share,
// made once for the run. The command-icon strip "buttons20.bmp" of the program's
// symbols/internal folder is loaded once; icon files named by command lists and
// by elements are added on demand, each file decoded once per run.
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <vector>

// A list of square images of one size, addressed by index.
class TListaImagenes {
public:
    explicit TListaImagenes(int lado) : Lado(lado) {}
    // Appends an image of the list's size; returns its index.
    int Anyade(const QImage& imagen);
    void Vacia() { imagenes_.clear(); }
    int Num() const { return int(imagenes_.size()); }
    // The image at the index; a null pixmap for an index out of range.
    QPixmap Imagen(int indice) const;
    const int Lado;

private:
    std::vector<QPixmap> imagenes_;
};

class TForm_Recursos {
public:
    // The transparent colour of the icon bitmaps.
    static constexpr QRgb Magenta = 0xFFFF00FF;

    TListaImagenes ImageListGPS2020{20};
    // The disabled look of every image of ImageListGPS2020, at the same index.
    TListaImagenes ImageListGPS2020disabled{20};
    TListaImagenes ImageListCampos16{16};
    TListaImagenes ImageList32{32};
    TListaImagenes ImageListElementos{16};
    TListaImagenes CheckBoxImageList{16};
    bool Botones_Cargados = false;

    // Loads the strip once; a strip that cannot be read leaves the list as it is
    // and is not tried again.
    void Carga_Botones();
    // The data-field icons from the strip "fields16.bmp" (image i = the i-th
    // 16-pixel column, the field catalogue's icon number); made with the form.
    void Carga_Iconos_Campos();
    // Index of a command icon in ImageListGPS2020, loading it when new: the file as
    // named, else its name in symbols/internal, else beside the reference file (the
    // command file that lists it; may be null). -1 while the strip is not loaded or
    // when the file cannot be read.
    int Indice_Icono_Comanda(const char* fichero, const char* referencia);
    // Index of an element icon in ImageListElementos, loading it when new; -1 when
    // the file cannot be read.
    int Indice_Icono_Elemento(const char* fichero);
    // The icon of a command-list index (the disabled look when asked); empty for -1.
    QIcon Icono(int indice, bool deshabilitado) const;

    // A 20-pixel command icon from an image of any size: larger ones stretched over
    // the square, smaller ones centred on magenta; then magenta made transparent.
    static QImage Icono_20(const QImage& imagen);
    // The disabled look: grey, lighter, the same transparency.
    static QImage Desaturada(const QImage& imagen);
};

// The one resources form, made on first use.
TForm_Recursos& Form_Recursos();
