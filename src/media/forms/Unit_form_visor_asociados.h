#pragma once
// TForm_Visor_Asociados: the small stay-on-top window that shows the picture attached
// to an element, or a given picture file, stretched over its whole client area. One
// window is made on first use and reused for every later picture.

#include <QImage>
#include <QWidget>

#include <memory>

class TContenedor;

namespace Ui {
class TForm_Visor_Asociados;
}

class TForm_Visor_Asociados : public QWidget {
    Q_OBJECT

public:
    explicit TForm_Visor_Asociados(QWidget* padre = nullptr);
    ~TForm_Visor_Asociados() override;

    // The picture: the given file, else the first attached JPG, BMP, GIF or PNG
    // file. False, the window as it was, when there is none or it does not load;
    // otherwise the window takes the picture's size (shrunk by a whole factor above
    // 800 x 600), is centred on the main window and shown.
    bool Muestra(const TContenedor* adjuntos, const char* fichero, const QRect& principal);
    // The client size for a picture of that size.
    static QSize Tamanyo_Cliente(int ancho, int alto);
    const QImage& Imagen() const { return imagen_; }

    // The one window, made on first use.
    static TForm_Visor_Asociados& Unico();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<Ui::TForm_Visor_Asociados> ui_;
    QImage imagen_;
};
