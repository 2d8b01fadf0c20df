#pragma once
// TForm_Descargador_2005: the map catalogue dialog. An information page, the
// readme page of the download server and the catalogue list with icons,
// resolutions, descriptions, prices and addresses; the selected entry is
// downloaded (streams give their address, the others go through the download
// function of an installed map plug-in) or its web page is opened. The dialog
// returns the path or address to open.

#include "base/Dstring.h"
#include "coords/Punto_proy.h"
#include "net/Lista_mapas_descargar.h"

#include <QDialog>

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;
class QTextBrowser;

class TForm_Descargador_2005 : public QDialog {
public:
    explicit TForm_Descargador_2005(QWidget* padre = nullptr);

    bool Ejecuta(const TRectCoord& vista, double resolucion, DString& resultado, const char* inicio);
    bool Descarga_Directa(DString& resultado, const char* texto, const TRectCoord& vista);
    // Loads the server's catalogue for the view and shows its list.
    bool Abre_Catalogo(const char* servidor, const TRectCoord& vista, const TDescargaFichero& descarga,
                       DString& error);

    void BotSiguienteClick();
    void BotDescargarMapaClick();
    void PopupVerTodosClick();
    // The catalogue's upkeep, written back into the local copy: the selected
    // entry's extent from its stream, the user's own vector maps and a stream
    // address as new entries, and the check of every plug-in named.
    void BotCalcularExtremosMDBClick();
    void PopuAnyadirMapasPropiosClick();
    void PopupAnyadirMapasECWPClick();
    void PopupVerificarPlugInsClick();
    void Rellena_Tabla();
    bool Descarga_Mapa(TMapaDownload& m);
    void Abre_Web(const TMapaDownload& m);

    // The entry of the selected row, or null.
    TMapaDownload* Seleccionado();
    TListaMapaDownload& Catalogo() { return catalogo_; }
    QTableWidget* Tabla() const { return StringGridMapas; }
    QTextBrowser* Info() const { return RichEditInfo; }
    int Paso() const { return paso_; }
    const DString& Resultado() const { return resultado_; }
    // The folder of the cached icons and pages (per user: the program's is read-only).
    static DString Carpeta_Web();
    // The local copy of the catalogue that is edited.
    static DString Catalogo_Local();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Muestra_Info();
    bool Carga_Catalogo(DString& error);
    bool Prepara_Catalogo(bool ok, const TDescargaFichero& descarga);
    void Muestra_Lista();
    bool Descarga_Con_PlugIn(TMapaDownload& m);
    void Envia_Estadistica(const TMapaDownload& m);
    void Clic_Fila();
    void Menu_Contextual(const QPoint& p);
    // Writes the catalogue into the local copy; false after showing the reason.
    bool Guarda_Catalogo();

    QTextBrowser* RichEditInfo;
    QTableWidget* StringGridMapas;
    QPushButton* BotDescargarMapa;
    QPushButton* BotCerrar;
    QPushButton* BotSiguiente;
    QMenu* PopupMenuMapas;
    QAction* PopupDescargarMapa;
    QAction* PopupAbrirWEB;
    QAction* PopupVerTodos;
    QAction* PopupCalcularExtremosMDB;
    QAction* PopuAnyadirMapasPropios;
    QAction* PopupVerificarPlugIns;
    QAction* PopupAnyadirMapasECWP;

    TListaMapaDownload catalogo_;
    TRectCoord vista_;
    double resolucion_ = 0;
    int paso_ = 0;
    bool edicion_local_ = false;
    bool ver_todos_ = false;
    DString resultado_;
};
