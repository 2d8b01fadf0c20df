#pragma once
// The values of a list of data fields for one or several elements side by side: a
// row per field with its long name, a column per element (numbered in a header row
// when there are several), and the same table as an HTML page.

#include <QWidget>
#include <memory>
#include <vector>

class QTableWidget;
class TCampos;
class TElementoGPS;

namespace Ui {
class TFrame_Lista_Propiedades;
}

class TFrame_Lista_Propiedades : public QWidget {
public:
    static constexpr int Ancho_Nombres = 200;
    static constexpr int Alto_Fila = 18;
    static constexpr int Ancho_Valores = 100;

    explicit TFrame_Lista_Propiedades(QWidget* parent = nullptr);
    ~TFrame_Lista_Propiedades() override;

    // Neither list is owned; both must outlive the next Rellena.
    void Asigna(const std::vector<TElementoGPS*>& elementos, const TCampos* campos);
    void Rellena();
    // True when the page was written.
    bool Exporta_HTML(const char* fichero);
    QTableWidget& Grid();

protected:
    // With one element its column fills the width left by the names.
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Ajusta_Columna_Unica();
    // The display text of an element's field, with its unit.
    static QString Texto_Valor(TElementoGPS& elemento, int id);

    std::unique_ptr<Ui::TFrame_Lista_Propiedades> ui_;
    std::vector<TElementoGPS*> elementos_;
    const TCampos* campos_ = nullptr;
    bool cabecera_ = false;
};
