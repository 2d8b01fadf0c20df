#pragma once
// The rows of the property grid as its table view reads them: per row the name text
// (indentation and group marker included) with its field id, the value text and
// what the value carries (object, image, style number).
#include <QAbstractTableModel>

#include <vector>

class TDibIGyMask;

struct TFilaPropiedad {
    QString nombre;
    int id = 0;
    QString valor;
    // The value's own object, else its image, else (style fields) its number.
    void* dato = nullptr;
    TDibIGyMask* imagen = nullptr;
    int entero = 0;
};

class TModeloPropiedades : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : int(filas_.size()); }
    int columnCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& indice, int rol) const override;

    void Pon_Filas(std::vector<TFilaPropiedad> filas);
    const TFilaPropiedad* Fila(int fila) const;
    // Changes a name text (the group marker) and repaints its cell.
    void Pon_Nombre(int fila, const QString& nombre);

private:
    std::vector<TFilaPropiedad> filas_;
};
