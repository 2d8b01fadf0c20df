#pragma once
// TFrame_Libro_Vuelo: the logbook window: the flight list with its chosen columns
// (a header click sorts), the month calendar with one cell per day and the bar chart
// of a statistic per period. The main window docks it and routes the logbook
// commands to it.

#include "app/mainwindow/Formularios_libro.h"
#include "base/Temps.h"
#include "data/Campos.h"
#include "flight/Libro_de_vuelo.h"
#include "graphs/Graficas_barras.h"

#include <memory>
#include <vector>

class QCheckBox;
class QObject;
class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;
class TCabeceraVol;
class TFrame_Graficas_Old;
class TLibro_de_Vuelos;
class TTablaStringGrid;
class TVisor_ZarvoGPS;

// One day of the calendar: its number and one label per flight.
class TFrame_Dia_Calendario_Libro;

// A flight shown in a day cell.
struct TElemTrackDia {
    TCabeceraVol* Vuelo = nullptr;
    QLabel* Etiqueta = nullptr;
    DString Texto;
    bool Seleccionado = false;
};

class TFrame_Libro_Vuelo : public TFrameLibroBase {
public:
    explicit TFrame_Libro_Vuelo(QWidget* padre = nullptr);
    ~TFrame_Libro_Vuelo() override;

    // False with the error when the logbook does not open.
    bool Inicia(TVisor_ZarvoGPS* visor, DString& error);
    int Ancho_Preferido() override { return 250; }
    int Alto_Preferido() override { return 150; }

    void Ejecuta_Comanda(int id) override;
    void Abre_Vuelo(TElementoGPS* vuelo) override;
    void Elimina_Vuelo(TElementoGPS* vuelo) override;
    void Vuelo_Guardado(int id) override;
    void Elemento_Cambiado(TElementoGPS* elemento) override;
    void Sincroniza_Seleccion(TElementoGPS* elemento) override;

    void Pon_Columnas();
    void Rellena_Lista(int id);
    void Abre_Vuelo_Mapa(int indice);
    void Propiedades_Vuelo(int indice);
    // Writes the list as a web page to the file; false with the error.
    bool Imprime_Libro_En(const char* fichero, DString& error);
    // Sorts by the column's field; the sort field's column turns the direction.
    void Ordena_Por_Columna(int columna);
    void Pinta_Calendario(bool total, TCabeceraVol* vuelo);
    void Recalcula_Graficas();
    void Cambia_Mes(int meses);
    // A flight label of the calendar was clicked.
    void Vuelo_Seleccionado(TCabeceraVol* vuelo);

    TLibro_de_Vuelos& Libro;
    QLabel* LabelTitulo = nullptr;
    QCheckBox* CheckBoxVerTodos = nullptr;
    QTabWidget* PageControlLibro = nullptr;
    QTableWidget* StringGridVuelos = nullptr;
    QLabel* LabelNavegador = nullptr;
    // A month back and forward; a year back and forward.
    QToolButton *BotIzq = nullptr, *BotDer = nullptr, *BotIzqAnyo = nullptr, *BotDerAnyo = nullptr;
    // The weekday names above the day cells, Monday first.
    QLabel* Dias_Semana[7] = {};
    QComboBox* ComboBoxCampoCalendario = nullptr;
    QWidget* PanelCalendario = nullptr;
    QComboBox *ComboBoxCampoBarras = nullptr, *ComboBoxIntervalo = nullptr;
    QDateEdit *DateTimePickerStart = nullptr, *DateTimePickerEnd = nullptr;
    TFrame_Graficas_Old* Frame_Graficas = nullptr;

    TTempsLocal Mes_Mostrado;
    int Campo_Calendario = 112;
    std::vector<TFrame_Dia_Calendario_Libro*> Dias;
    TDatosGraficasBarras Peticion_Barras;
    std::unique_ptr<TGraficasBarras> Barras;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Crea_Lista(QWidget* pagina);
    void Crea_Calendario(QWidget* pagina);
    void Crea_Estadisticas(QWidget* pagina);
    void Coloca_Calendario();
    void Selecciona_Fila(int fila);
    void Menu_Lista(const QPoint& punto);
    void Anyadir_Vuelos();
    void Anyadir_Sin_Track();
    void Selecciona_Campos();
    void Imprime_Libro();
    void Ver_Todos(bool ver);
    int Indice(TElementoGPS* vuelo);

    TVisor_ZarvoGPS* visor_ = nullptr;
    std::unique_ptr<TTablaStringGrid> tabla_;
    bool resizing_ = false;
};

// Stores a track in the open logbook: a track read from it updates its flight
// without questions, any other is asked for (with `pregunta`) and refused when it
// overlaps a stored flight. Posts message 21825 with the flight's id to the main
// window. `mensajes` shows the outcome in message boxes, else only failures go
// into `error`.
bool Guarda_Vuelo_en_Libro(TVolGPS& track, bool mensajes, bool& pregunta, DString& error);
// Whether the logbook file of the settings exists; without it, with `pregunta` set,
// offers to create one and leaves `pregunta` true unless the answer was No.
bool Libro_Disponible(bool& pregunta);
// The main window that hears message 21825.
void Pon_Destino_Mensajes_Libro(QObject* destino);
// Posts message 21825 with the flight's id (-1: none stored): an open logbook window
// shows the logbook as it is now.
void Avisa_Vuelo_Guardado(int id);
// The width of a field's column in the list and the printed page.
int Ancho_Columna_Libro(int id);
