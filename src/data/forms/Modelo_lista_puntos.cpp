/*
 * Maps the rows and columns of the point table onto the points and fields of a track. Columnas_De
 * turns a field list into columns, Pon_Columnas and Pon_Track install columns and track, and a
 * cell request then goes from row to point through Punto_De_Fila before the track is read. That
 * step is bounded by the current row count, so a track reported as closed gives empty cells.
 */
#include "data/forms/Modelo_lista_puntos.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Proyecciones.h"
#include "coords/Punto_proy.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "tracks/Vol_gps.h"

namespace {

constexpr int Linea_Zona = 12;
// Position columns take these fixed widths; the entry's parametro is neither read nor written for
// them.
constexpr int Ancho_Zona = 37;
constexpr int Ancho_Coordenada = 70;

QString Qt_De(const DString& t)
{
    return QString::fromUtf8(t.c_str());
}

bool Sistema_Con_Zona(int sistema)
{
    if (sistema == Sistema_UTM) return true;
    TProyeccionVirtual* proy = ListaProyecciones.Busca_Tipo(sistema);
    return proy && proy->Usa_Zona();
}

} // namespace

// Each column keeps the index k of its entry, because the position breaks the one-to-one match:
// with zones, a list of field, position, field gives five columns with entrada 0, 1, 1, 1, 2.
std::vector<TModeloListaPuntos::TColumna> TModeloListaPuntos::Columnas_De(TCampos& campos, bool& columna_zona,
                                                                          bool& hay_posicion)
{
    std::vector<TColumna> columnas;
    const int sistema = ConfigGPS->Sistema.Valor();
    columna_zona = Sistema_Con_Zona(sistema);
    hay_posicion = false;
    for (int k = 0; k < campos.Num(); k++) {
        TDatosCampo& entrada = campos.Elem(k);
        if (entrada.id == Campo_Posicion) {
            hay_posicion = true;
            int parte = 0;
            // parte indexes the tab-separated pieces of the position text: with a zone the columns
            // take 0, 1 and 2, without one the coordinates take 0 and 1.
            if (columna_zona) {
                QString zona = QString::fromUtf8(IdiomaGPS.Texto(Linea_Zona));
                // Drops the first '&' of the text; without one the count is 0 and nothing is
                // removed.
                zona.remove(zona.indexOf('&'), zona.contains('&') ? 1 : 0);
                columnas.push_back({Campo_Posicion, parte++, k, zona, Ancho_Zona});
            }
            const bool grados = sistema == Sistema_Grados;
            columnas.push_back({Campo_Posicion, parte++, k, grados ? "LAT" : "x", Ancho_Coordenada});
            columnas.push_back({Campo_Posicion, parte, k, grados ? "LON" : "y", Ancho_Coordenada});
            continue;
        }
        DString nombre, unidad;
        Retorna_Nombre_Campo(entrada.id, nombre);
        Retorna_Nombre_Unidad_Campo(entrada.id, unidad);
        QString titulo = Qt_De(nombre);
        if (Retorna_Tipo_Unidad_Campo(entrada.id) != 0 && !unidad.Es_Vacia()) titulo += "[" + Qt_De(unidad) + "]";
        if (entrada.parametro <= 0) entrada.parametro = Ancho_Columna_Campo(entrada.id);
        columnas.push_back({entrada.id, -1, k, titulo, entrada.parametro});
    }
    return columnas;
}

void TModeloListaPuntos::Pon_Columnas(std::vector<TColumna> columnas)
{
    beginResetModel();
    columnas_ = std::move(columnas);
    punto_posicion_ = -1;
    endResetModel();
}

// The roadbook list is a snapshot: points that gain or lose attachments later change no rows until
// this is called again. The track must be alive here, since its points are read without asking
// vigente_.
void TModeloListaPuntos::Pon_Track(TVolGPS* track, bool roadbook)
{
    beginResetModel();
    track_ = track;
    roadbook_ = roadbook;
    puntos_.clear();
    punto_posicion_ = -1;
    if (track_ && roadbook_)
        for (int i = 0; i < track_->Num(); i++)
            if (track_->Punto(i).Adjuntos) puntos_.push_back(i);
    endResetModel();
}

int TModeloListaPuntos::Punto_De_Fila(int fila) const
{
    if (fila < 0 || fila >= rowCount()) return -1;
    return roadbook_ ? puntos_[size_t(fila)] : fila;
}

// The binary search needs puntos_ ascending, which Pon_Track ensures by scanning in index order.
// With puntos_ {2, 5, 9}, point 5 is row 1 and point 4 gives -1.
int TModeloListaPuntos::Fila_De_Punto(int punto) const
{
    if (!roadbook_) return punto >= 0 && punto < rowCount() ? punto : -1;
    const auto it = std::lower_bound(puntos_.begin(), puntos_.end(), punto);
    return it != puntos_.end() && *it == punto ? int(it - puntos_.begin()) : -1;
}

QString TModeloListaPuntos::Texto_Celda(int fila, int columna) const
{
    const int punto = Punto_De_Fila(fila);
    if (punto < 0 || columna < 0 || columna >= columnCount()) return {};
    const TColumna& c = columnas_[size_t(columna)];
    if (c.parte >= 0) {
        // The kept text is keyed by point index alone, so both setters clear it: the same index
        // may mean another track or another column layout.
        if (punto != punto_posicion_) {
            DString texto;
            track_->Punto(punto).Posicion.Texto(texto, true);
            partes_posicion_ = Qt_De(texto).split('\t');
            punto_posicion_ = punto;
        }
        return c.parte < partes_posicion_.size() ? partes_posicion_[c.parte] : QString();
    }
    TValCampo v;
    track_->Retorna_Val_Campo_Punto(c.campo, punto, v, false, true);
    return Qt_De(v.texto).replace('\t', ' ');
}

int TModeloListaPuntos::rowCount(const QModelIndex& padre) const
{
    // The pointer goes to vigente_ before anything dereferences it; without that function a
    // non-null track counts as existing.
    if (padre.isValid() || !track_ || (vigente_ && !vigente_(track_))) return 0;
    return roadbook_ ? int(puntos_.size()) : track_->Num();
}

int TModeloListaPuntos::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(columnas_.size());
}

QVariant TModeloListaPuntos::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid()) return {};
    const TColumna& c = columnas_[size_t(indice.column())];
    const bool icono = c.campo == Campo_Icono_1 || c.campo == Campo_Icono_2;
    // Icon columns answer this role alone and show no text; the pointer travels as void*, so the
    // reader must take it out as void* and cast it.
    if (rol == Rol_Icono && icono) {
        const int punto = Punto_De_Fila(indice.row());
        if (punto < 0) return {};
        TValCampo v;
        track_->Retorna_Val_Campo_Punto(c.campo, punto, v, false, true);
        return QVariant::fromValue(static_cast<void*>(v.icono));
    }
    if (rol == Qt::DisplayRole && !icono) return Texto_Celda(indice.row(), indice.column());
    return {};
}

QVariant TModeloListaPuntos::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole || seccion < 0 || seccion >= columnCount())
        return {};
    return columnas_[size_t(seccion)].titulo;
}
