/*
 * Runs a two-step dialog that fetches a logbook index over the network, lets the user pick an
 * entry and leaves the extracted database in a temporary file. Ejecuta calls Prepara to go back to
 * the first panel and then blocks in exec; BotConectarClick loads the index and swaps the panels,
 * and ButtonDescargarClick hands the chosen name to Descarga_Libro. The dialog is accepted once
 * Descarga_Libro succeeds, and fichero_ and nombre_ carry the results back to Ejecuta. A failed
 * step leaves the dialog open for another try.
 */
#include "net/forms/Unit_form_conectar_trazium.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Unit_form_esperar_url.h"
#include "app/settings/Ayuda_zarvogps.h"
#include "app/settings/Config.h"
#include "base/Archivos_temporales.h"
#include "base/Idioma_zarvogps.h"
#include "base/Internet_ulx.h"
#include "base/Reloj_tierra.h"
#include "base/Ziper.h"
#include "net/Trazium.h"
#include "net/forms/Unit_frame_index_trazium.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Registro_forms.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int Estilo_Error = 16, Estilo_Info = 64;
constexpr int Texto_Panel1 = 137, Texto_Conectar = 138, Texto_Panel2 = 139, Texto_Descargar = 140,
              Texto_Indice = 141, Texto_Libro = 142;
constexpr int Tema_Ayuda = 9;

QString V(int linea)
{
    return Texto_Idioma(IdiomaVuelos.Linea(linea));
}

} // namespace

TForm_Conectar_Trazium::TForm_Conectar_Trazium(QWidget* padre) : QDialog(padre)
{
    setObjectName("TForm_Conectar_Trazium");
    // Both panels start at 0,0 and overlap, so just one may be visible at a time; Prepara and
    // BotConectarClick do the switching.
    Panel1 = new QWidget(this);
    Panel1->setGeometry(0, 0, 290, 90);
    LabelPanel1 = new QLabel(Panel1);
    LabelPanel1->setGeometry(8, 8, 274, 44);
    LabelPanel1->setWordWrap(true);
    BotConectar = new QPushButton(Panel1);
    BotConectar->setObjectName("BotConectar");
    BotConectar->setGeometry(8, 58, 120, 25);
    Panel2 = new QWidget(this);
    Panel2->setGeometry(0, 0, 290, 330);
    LabelPanel2 = new QLabel(Panel2);
    LabelPanel2->setGeometry(8, 8, 274, 30);
    LabelPanel2->setWordWrap(true);
    Frame_Index_Trazium = new TFrame_Index_Trazium(Panel2);
    Frame_Index_Trazium->setGeometry(8, 40, 274, 250);
    ButtonDescargar = new QPushButton(Panel2);
    ButtonDescargar->setObjectName("ButtonDescargar");
    ButtonDescargar->setGeometry(8, 296, 120, 25);
    BotCancelar = new QPushButton(this);
    BotCancelar->setObjectName("BotCancelar");
    BotHelp = new QPushButton("&Help", this);
    Prepara_Form(this);
    connect(BotConectar, &QPushButton::clicked, this, [this] { BotConectarClick(); });
    connect(ButtonDescargar, &QPushButton::clicked, this, [this] { ButtonDescargarClick(); });
    connect(Frame_Index_Trazium->TreeViewTrazium, &QTreeWidget::itemDoubleClicked, this,
            [this] { ButtonDescargarClick(); });
    connect(BotCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotHelp, &QPushButton::clicked, this, [] {
        DString e;
        Abre_Ayuda(nullptr, Tema_Ayuda, e);
    });
}

// Must run before the dialog is shown, since the constructor leaves the labels and the title
// without text. Panel1 is 90 high, so y is 92 and the dialog is fixed at 290 by 119.
void TForm_Conectar_Trazium::Prepara()
{
    Panel1->setVisible(true);
    Panel2->setVisible(false);
    LabelPanel1->setText(V(Texto_Panel1));
    BotConectar->setText(V(Texto_Conectar));
    LabelPanel2->setText(V(Texto_Panel2));
    ButtonDescargar->setText(V(Texto_Descargar));
    setWindowTitle(IdiomaGPS.Texto(1));
    BotCancelar->setText(Texto_Cancelar());
    // Below the visible panel, Cancel and Help.
    const int y = (Panel2->isVisible() ? Panel2 : Panel1)->height() + 2;
    BotCancelar->setGeometry(8, y, 120, 25);
    BotHelp->setGeometry(162, y, 120, 25);
    setFixedSize(290, y + 27);
}

bool TForm_Conectar_Trazium::Ejecuta(DString& fichero, DString& nombre)
{
    Prepara();
    // On cancel both output strings keep what the caller put in them.
    if (exec() != QDialog::Accepted) return false;
    fichero = fichero_;
    nombre = nombre_;
    return true;
}

void TForm_Conectar_Trazium::BotConectarClick()
{
    const int idioma = ConfigGPS->num_idioma.Valor();
    const TStringNomFitx destino = GestorTemporales.Nuevo_Archivo("DAT");
    TForm_Esperar_URL& descarga = Form_Esperar_URL();
    // The order of the two tests matters: the index is parsed after its file has arrived, and
    // either failure returns with Panel1 still showing, so Connect can be pressed again.
    if (!descarga.Descarga_Fichero(Url_Indice_Trazium(idioma).c_str(), destino.c_str(),
                                   Texto_Idioma(IdiomaVuelos.Linea(Texto_Indice)).toUtf8().constData()) ||
        !Frame_Index_Trazium->Carga_Indice(destino.c_str(), false))
        return;
    Panel1->setVisible(false);
    Panel2->setVisible(true);
    // Panel2 is 330 high, so the buttons drop to 332 and the dialog grows to 359.
    const int y = Panel2->height() + 2;
    BotCancelar->move(8, y);
    BotHelp->move(162, y);
    setFixedSize(290, y + 27);
    DString noticia;
    if (Frame_Index_Trazium->Texto_Noticia(idioma, noticia) && !noticia.Es_Vacia())
        ui::Caja_Mensaje(noticia.c_str(), IdiomaGPS.Texto(1), Estilo_Info, this);
}

void TForm_Conectar_Trazium::ButtonDescargarClick()
{
    DString nombre;
    if (Frame_Index_Trazium->Nombre_Elegido(nombre) && Descarga_Libro(nombre)) accept();
}

// The parameter works both ways: it enters as the logbook's name and, on success, leaves as the
// path of the extracted file. nombre_ keeps the name for Ejecuta.
bool TForm_Conectar_Trazium::Descarga_Libro(DString& nombre)
{
    nombre_ = nombre;
    DString base;
    const DString url = Url_Libro_Trazium(nombre.c_str(), ConfigGPS->num_idioma.Valor(), base);
    const TStringNomFitx zip = GestorTemporales.Nuevo_Archivo("ZIP");
    if (!Form_Esperar_URL().Descarga_Fichero(url.c_str(), zip.c_str(),
                                             Texto_Idioma(IdiomaVuelos.Linea(Texto_Libro)).toUtf8().constData()))
        return false;
    // A server can answer a request for a missing file with an error page that downloads normally,
    // so the content is checked before it is treated as an archive.
    if (TInternetULX::Es_Pagina_Error(zip.c_str())) {
        ui::Caja_Mensaje("Error 404 Downloading the logbook!", IdiomaGPS.Texto(1), Estilo_Error, this);
        return false;
    }
    TRelojTierra reloj;
    fichero_ = GestorTemporales.Nuevo_Archivo("MDB");
    // The member to extract is base plus .MDB, with base filled in by Url_Libro_Trazium above.
    if (!Descomprime_Archivo_Zip(zip.c_str(), (base + ".MDB").c_str(), fichero_.c_str())) {
        reloj.Acaba();
        ui::Caja_Mensaje("Error unziping the Logbook.", IdiomaGPS.Texto(1), Estilo_Error, this);
        return false;
    }
    nombre = fichero_;
    return true;
}

namespace {

const ui::TRegistro_Form registro("TForm_Conectar_Trazium", [](const ui::TContexto_Form& c, std::string&) {
    auto i = c.opciones.find("host");
    // The host option is written into ConfigGPS itself, so it reaches beyond this one form.
    if (i != c.opciones.end()) ConfigGPS->Trazium_Host = i->second.c_str();
    auto* f = new TForm_Conectar_Trazium(nullptr);
    f->Prepara();
    return std::make_unique<ui::TForm_Creado>(f);
});

} // namespace
