#pragma once
// The table model of the point table: one row per listed point, one column per
// field (the position takes two or three). Cells are computed when the view asks
// for them, so a track of any size lists at once. In the roadbook layout only
// points with attachments are listed, and every row keeps the index of its point.

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <vector>

class TCampos;
class TVolGPS;

// Field ids the table treats apart.
constexpr int Campo_Posicion = 24;
constexpr int Campo_Nota = 97;
constexpr int Campo_Icono_1 = 331;
constexpr int Campo_Icono_2 = 332;

class TModeloListaPuntos : public QAbstractTableModel {
public:
    // Role of the icon of fields 331 and 332 (a TDibIGyMask pointer, not owned).
    static constexpr int Rol_Icono = Qt::UserRole + 1;

    struct TColumna {
        int campo = 0;
        // The part of the position text this column shows (-1: not the position).
        int parte = -1;
        // The entry of the field list the column comes from.
        int entrada = -1;
        QString titulo;
        int ancho = 64;
    };

    // The columns of a field list: stored widths, else the field's default width
    // (then kept in the entry's parameter); the position as zone (when the
    // coordinate system has zones), then two coordinates.
    static std::vector<TColumna> Columnas_De(TCampos& campos, bool& columna_zona, bool& hay_posicion);

    void Pon_Columnas(std::vector<TColumna> columnas);
    // Whether the listed track still exists (a closed track lists no rows).
    void Pon_Vigencia(std::function<bool(const TVolGPS*)> vigente) { vigente_ = std::move(vigente); }
    void Pon_Track(TVolGPS* track, bool roadbook);
    const std::vector<TColumna>& Columnas() const { return columnas_; }

    // The point of a row, -1 outside; the row of a point, -1 when not listed.
    int Punto_De_Fila(int fila) const;
    int Fila_De_Punto(int punto) const;
    QString Texto_Celda(int fila, int columna) const;

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;

private:
    TVolGPS* track_ = nullptr;
    std::function<bool(const TVolGPS*)> vigente_;
    bool roadbook_ = false;
    std::vector<int> puntos_; // roadbook rows
    std::vector<TColumna> columnas_;
    // The parts of the last position text asked for: three columns ask for one point.
    mutable int punto_posicion_ = -1;
    mutable QStringList partes_posicion_;
};
