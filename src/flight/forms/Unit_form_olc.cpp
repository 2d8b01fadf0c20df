/*
 * Fills a dialog from a contest claim, searches for the scored route when asked, then reads the
 * controls back and either opens a web address or saves files. Muestra calls Prepara, which stores
 * the viewer, track and claim and ends in FormActivate; exec then runs the form. Both buttons go
 * through Lee_Datos, so the claim holds the edited values before anything is sent or saved. The
 * three objects are borrowed and must outlive the open form, though the viewer may be null. A
 * route that the form adds to the viewer is taken out again on closing.
 */
#include "flight/forms/Unit_form_olc.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Comun_paginas.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Reloj_tierra.h"
#include "platform/shell/Escritorio.h"
#include "platform/ui/Fuente_interfaz.h"
#include "tracks/Vol_gps.h"
#include "ui_Unit_form_olc.h"

#include <QCloseEvent>
#include <QTimer>

#include <cctype>
#include <string>
#include <string_view>
#include <strings.h>

namespace {

// Line numbers in the IdiomaOLC text table. Linea_Nombre starts a run of seven lines, 3 to 9, that
// FormActivate reads as Linea_Nombre + k, so nothing may be put inside that run.
enum : int {
    Linea_Caption = 0, Linea_Pagina_Piloto = 1, Linea_Pagina_Ruta = 2, Linea_Nombre = 3, Linea_Puro = 10,
    Linea_Tipo_Ruta = 14, Linea_Fecha = 15, Linea_Enviar = 16, Linea_Modificar_Track = 30, Linea_Nuevo_Track = 31,
    Linea_Faltan_Datos = 32, Linea_Titulo_Fichero = 33, Linea_Nacimiento_Defecto = 37, Linea_Sin_Firma = 47,
};
// Lines of other tables than the enum above: this 10 is read from IdiomaGPS, while Linea_Puro,
// also 10, is read from IdiomaOLC.
constexpr int Linea_Guardar_Disco = 10;
constexpr int Linea_Titulo_Aplicacion = 1;
constexpr int Linea_Despegue = 57;
constexpr int Tipo_Dialogo_Claims = 36;
constexpr int Linea_Identificador_IGC = 242;

QString Q(const DString& s) { return QString::fromUtf8(s.c_str()); }
DString D(const QString& s) { return DString(s.toUtf8().constData()); }

void Error(const char* texto) { Mensaje_Estilo(texto, IdiomaGPS.Texto(Linea_Titulo_Aplicacion), Estilo_Error); }

// "Default_IGC_Name" unset (empty or "xYYY" in any case): asks the pilot's three
// letters until three come, and stores them after an "X"; false on cancel. Asked
// only when an IGC file is to be named with them.
bool Pide_Identificador_IGC()
{
    const DString id(ConfigGPS->Default_IGC_Name.Valor());
    // strcasecmp gives 0 on a match. Any other value that is not empty is accepted as it stands,
    // without checking its letters.
    if (!id.Es_Vacia() && strcasecmp(id.c_str(), "xYYY") != 0) return true;
    // Declared outside the loop, so a rejected answer is handed back to the next question.
    DString respuesta;
    for (;;) {
        if (!Pregunta_Texto(IdiomaVuelos.Texto(Linea_Identificador_IGC), IdiomaGPS.Texto(Linea_Titulo_Aplicacion),
                            respuesta))
            return false;
        std::string letras;
        // Reads at most three bytes and stops at the first that is no letter: "abcd" gives "ABC",
        // while "ab1" gives "AB", which is too short, and the question comes again.
        for (const char c : std::string_view(respuesta.c_str()).substr(0, 3)) {
            // The cast is needed because toupper is undefined for negative values, which the bytes
            // of an accented letter can be.
            const char m = char(std::toupper((unsigned char)c));
            if (m < 'A' || m > 'Z') break;
            letras += m;
        }
        if (letras.size() == 3) {
            ConfigGPS->Default_IGC_Name = ("X" + letras).c_str();
            return true;
        }
    }
}

QDate A_QDate(const TTemps& t) { return QDate(t.Anyo, t.Mes, t.Dia); }

} // namespace

TForm_OLC::TForm_OLC(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::TForm_OLC>())
{
    ui->setupUi(this);
    // Replaces the whole set of window flags, so a title bar button that is not listed here is not
    // asked for.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui::Ajusta_Fuentes_Form(this);
    // A browser that refuses the claim afterwards is reported as well.
    Abre_Direccion = [](const std::string& url, std::string& error) {
        // The inner function captures nothing of the form, so a report that comes after the dialog
        // has gone touches no dead object.
        return platform::Entrega_Direccion_Web(url, error, [](const std::string& motivo) { Error(motivo.c_str()); });
    };
    Pide_Fichero_Claim = [](TStringNomFitx& nombre) {
        return Pregunta_Nombre_Archivo(Tipo_Dialogo_Claims, nombre, Guardar_Aviso, IdiomaOLC.Texto(Linea_Titulo_Fichero));
    };
    Fichero_Servidores = TStringNomFitx("olcservers.dat");
    Fichero_Servidores.Pon_Dir_Programa();
    Fichero_Regiones = TStringNomFitx("olcregions.dat");
    Fichero_Regiones.Pon_Dir_Programa();
    connect(ui->BotEnviar, &QPushButton::clicked, this, [this] { BotEnviarClick(); });
    connect(ui->BotGuardarDisco, &QPushButton::clicked, this, [this] { BotGuardarDiscoClick(); });
    // reject ends in done, which also takes the route out of the viewer.
    connect(ui->BotCerrar, &QPushButton::clicked, this, [this] { reject(); });
    // The activated signal comes only from a choice by the user, so setting the index in code does
    // not start another search.
    connect(ui->ComboBoxTipoRura, &QComboBox::activated, this, [this] { ComboBoxTipoRuraChange(); });
}

TForm_OLC::~TForm_OLC() { Quita_Ruta(); }

void TForm_OLC::Prepara(TVisor_ZarvoGPS* visor, TVolGPS* track, TDatosOLC* claim, bool optimiza)
{
    visor_ = visor;
    track_ = track;
    claim_ = claim;
    optimiza_ = optimiza;
    Servidores.Carga(*claim, Fichero_Servidores.c_str());
    ui->ComboBoxServerOLC->clear();
    // The entries keep the order of Servidores, because BotEnviarClick uses the box index directly
    // as the list index.
    for (const TServidorOLC& s : Servidores) ui->ComboBoxServerOLC->addItem(Q(s.Nombre));
    ui->ComboBoxServerOLC->setEnabled(Servidores.size() != 1);
    if (!Servidores.empty()) ui->ComboBoxServerOLC->setCurrentIndex(0);
    FormActivate();
}

void TForm_OLC::Muestra(TVisor_ZarvoGPS* visor, TVolGPS* track, TDatosOLC* claim, bool optimiza)
{
    // A missing signature is only reported; the form opens all the same.
    if (!track->Tiene_Firma_IGC()) Error(IdiomaOLC.Texto(Linea_Sin_Firma));
    Prepara(visor, track, claim, optimiza);
    exec();
}

// With optimiza_ the claim is first set up from the track, so that call must stay ahead of the
// lines that copy claim values into controls. The search itself is left to Optimiza_Al_Abrir.
void TForm_OLC::FormActivate()
{
    TDatosOLC& c = *claim_;
    setWindowTitle(Texto_Seccion(IdiomaOLC, Linea_Caption));
    ui->PageControlOLC->setTabText(0, Texto_Seccion(IdiomaOLC, Linea_Pagina_Ruta));
    ui->PageControlOLC->setTabText(1, Texto_Seccion(IdiomaOLC, Linea_Pagina_Piloto));
    QLabel* etiquetas[] = {ui->LabelNombre,     ui->LabelApellido, ui->LabelFechaNacimiento, ui->LabelGliderType,
                           ui->LabelCompetitionID, ui->LabelClass, ui->LabelIndex};
    for (int k = 0; k < 7; k++) etiquetas[k]->setText(Texto_Seccion(IdiomaOLC, Linea_Nombre + k));
    ui->CheckBoxPureGlider->setText(Texto_Seccion(IdiomaOLC, Linea_Puro));
    ui->LabelTipoRuta->setText(Texto_Seccion(IdiomaOLC, Linea_Tipo_Ruta));
    ui->LabelDespegue->setText(Texto_Seccion(IdiomaVuelos, Linea_Despegue));
    ui->LabelRegion->setText("Region");
    ui->BotEnviar->setText(Texto_Seccion(IdiomaOLC, Linea_Enviar));
    ui->BotGuardarDisco->setText(Texto_Seccion(IdiomaGPS, Linea_Guardar_Disco).remove(u'&'));
    ui->BotCerrar->setText(Texto_Idioma(IdiomaWindows.Cerrar).remove(u'&'));
    ui->PageControlOLC->setCurrentIndex(0);
    if (optimiza_) c.Inicializa(track_, &ruta_, track_);
    // The flag is set only when this form added the route, so Quita_Ruta leaves alone a route that
    // the viewer already had.
    if (visor_ && c.Ruta && !visor_->Contiene_Elemento(c.Ruta)) {
        visor_->Rutas.Anyadir_Ruta(c.Ruta, -1);
        ruta_en_documento_ = true;
    }
    ui->EditNombre->setText(Q(c.Nombre));
    ui->EditApellido->setText(Q(c.Apellido));
    ui->EditGliderType->setText(Q(c.Tipo_Ala));
    ui->EditCompetitionID->setText(Q(c.Id_Competicion));
    // There is always a number here, so the empty check in Lee_Datos also passes when the box is
    // hidden further down.
    ui->EditIndex->setText(QString::number(c.Indice));
    ui->DateTimePickerBirth->setDate(A_QDate(c.Fecha_Nacimiento));
    ui->CheckBoxPureGlider->setChecked(c.Planeador_Puro != 0);
    const bool hg_pg = c.Regla == Regla_Olc_Parapente;
    ui->ComboBoxClass->clear();
    for (const DString& n : Nombres_Clases(c.Regla)) ui->ComboBoxClass->addItem(Q(n));
    // The match ignores case. A class that is not in the list gives -1 and leaves nothing chosen,
    // and Lee_Datos then refuses the form until one is picked.
    ui->ComboBoxClass->setCurrentIndex(ui->ComboBoxClass->findText(Q(c.Clase), Qt::MatchFixedString));
    for (QWidget* w : {static_cast<QWidget*>(ui->EditIndex), static_cast<QWidget*>(ui->LabelIndex),
                       static_cast<QWidget*>(ui->CheckBoxPureGlider)})
        w->setVisible(!hg_pg);
    ui->ComboBoxTipoRura->clear();
    // The position in the box is the route kind itself, 0 to 2, as Optimiza and Tipo_Ruta use it.
    for (int tipo = 0; tipo < 3; tipo++) ui->ComboBoxTipoRura->addItem(QString::fromUtf8(Nombre_Tipo_Ruta_OLC(tipo)));
    ui->ComboBoxTipoRura->setEnabled(optimiza_);
    if (c.Ruta && c.Ruta->Num_Balizas() > 0) ui->ComboBoxTipoRura->setCurrentIndex(c.Tipo_Ruta);
    ui->LabelNomIGC->setText(Q(track_->fichero));
    ui->EditDespegue->setText(Q(c.Despegue));
    ui->LabelRegion->setVisible(hg_pg);
    ui->ComboBoxRegion->setVisible(hg_pg);
    if (hg_pg) Carga_Regiones();
    DString fecha;
    c.Hora_Despegue.Fecha_A_Texto(fecha);
    ui->LabelFecha->setText(Texto_Seccion(IdiomaOLC, Linea_Fecha) + " " + Q(fecha));
    Actualiza_Descripcion();
    ui->RadioButtonModificarTrack->setText(Texto_Seccion(IdiomaOLC, Linea_Modificar_Track));
    DString corto;
    // Built by the same calls as in Guarda_IGC_Nombre_Corto; keep the two alike, or the button
    // would announce another name than the one saved.
    track_->Nombre_Corto_IGC(corto, 1);
    corto << ".igc";
    ui->RadioButtonCrearnuevoTrack->setText(Texto_Seccion(IdiomaOLC, Linea_Nuevo_Track).replace("%s", Q(corto)));
    ui->BotEnviar->setEnabled(true);
    ui->RadioButtonCrearnuevoTrack->setChecked(true);
    // The search runs once the form is on screen.
    if (optimiza_) QTimer::singleShot(0, this, [this] { Optimiza_Al_Abrir(); });
}

void TForm_OLC::Optimiza_Al_Abrir()
{
    {
        // Both objects live only for the search; the block ends before the controls and the map
        // are refreshed.
        TRelojTierra reloj;
        TMonitorProc monitor;
        claim_->Optimiza_Automatico(Regla_Olc_Parapente, &monitor);
    }
    // The search may have settled on another route kind, so the box follows the claim.
    ui->ComboBoxTipoRura->setCurrentIndex(claim_->Tipo_Ruta);
    Actualiza_Descripcion();
    if (visor_) visor_->Repinta(nullptr);
}

void TForm_OLC::ComboBoxTipoRuraChange()
{
    {
        TRelojTierra reloj;
        TMonitorProc monitor;
        claim_->Optimiza(ui->ComboBoxTipoRura->currentIndex(), &monitor);
    }
    Actualiza_Descripcion();
    if (visor_) visor_->Repinta(nullptr);
}

void TForm_OLC::Actualiza_Descripcion()
{
    DString texto;
    claim_->Texto_Descripcion(texto);
    ui->LabelDescripcionRuta->setText(Q(texto).replace("\r\n", "\n"));
}

// When the region file cannot be read the box becomes editable, so that the region can still be
// typed. Lee_Datos keeps the first two characters either way, so list entries have to begin with
// the code.
void TForm_OLC::Carga_Regiones()
{
    ui->ComboBoxRegion->clear();
    ui->ComboBoxRegion->setEditable(false);
    std::vector<DString> regiones;
    if (!Lee_Regiones_OLC(Fichero_Regiones, regiones)) {
        ui->ComboBoxRegion->setEditable(true);
        return;
    }
    QStringList lista;
    for (const DString& r : regiones) lista << Q(r);
    lista.sort();
    ui->ComboBoxRegion->addItems(lista);
}

// Fields are written as they are checked. With an empty glider type, for example, the claim
// already has the new first name and surname when false is returned.
bool TForm_OLC::Lee_Datos()
{
    TDatosOLC& c = *claim_;
    const std::pair<QLineEdit*, DString*> textos[] = {{ui->EditNombre, &c.Nombre},
                                                      {ui->EditApellido, &c.Apellido},
                                                      {ui->EditGliderType, &c.Tipo_Ala},
                                                      {ui->EditCompetitionID, &c.Id_Competicion}};
    for (const auto& [edit, campo] : textos) {
        if (edit->text().isEmpty()) return false;
        *campo = D(edit->text());
    }
    if (ui->EditIndex->text().isEmpty()) return false;
    c.Indice = ui->EditIndex->text().toInt();
    const QDate d = ui->DateTimePickerBirth->date();
    c.Fecha_Nacimiento = TTemps(d.year(), d.month(), d.day(), 0, 0, 0);
    if (ui->EditDespegue->text().isEmpty()) return false;
    c.Despegue = D(ui->EditDespegue->text());
    // An empty region is let through, unlike the fields checked with isEmpty.
    c.Region = D(ui->ComboBoxRegion->currentText().left(2));
    c.Planeador_Puro = ui->CheckBoxPureGlider->isChecked() ? 1 : 0;
    if (ui->ComboBoxClass->currentText().isEmpty()) return false;
    c.Clase = D(ui->ComboBoxClass->currentText());
    return true;
}

bool TForm_OLC::Guarda_IGC_Nombre_Corto()
{
    if (!Pide_Identificador_IGC()) return false;
    // The track is renamed before it is saved, since saving goes by its own file name; this copy
    // restores the name if saving fails or is cancelled.
    const TStringNomFitx antes = track_->fichero;
    DString corto;
    track_->Nombre_Corto_IGC(corto, 1);
    corto << ".igc";
    track_->fichero.Cambia_Nombre(corto.c_str());
    claim_->Fichero_IGC = track_->fichero;
    if (Servicio_Intercambio().Guarda_Elemento_Como(*track_, -1)) return true;
    track_->fichero = antes;
    return false;
}

void TForm_OLC::BotEnviarClick()
{
    // The number of the stage last begun, which the catch block reports; a new stage needs its own
    // number.
    int paso = 1;
    try {
        const int i = ui->ComboBoxServerOLC->currentIndex();
        // With no server in the list the index is -1 and the click does nothing.
        if (i < 0 || size_t(i) >= Servidores.size()) return;
        paso = 2;
        if (!Lee_Datos()) {
            paso = 3;
            Error(IdiomaOLC.Texto(Linea_Faltan_Datos));
            return;
        }
        paso = 4;
        if (!track_->Es_Nombre_Corto_IGC()) {
            paso = 5;
            if (!Guarda_IGC_Nombre_Corto()) return;
        }
        paso = 6;
        const TTemps defecto = ConfigGPS->Default_Birth_Date.Valor_Temps();
        // Without a stored birth date the form asks for it too.
        if (defecto.Es_Nulo() || !TTemps::Mismo_Dia(claim_->Fecha_Nacimiento, defecto)) {
            paso = 7;
            DString fecha, pregunta;
            claim_->Fecha_Nacimiento.Fecha_A_Texto(fecha);
            pregunta.Formatea(IdiomaOLC.Texto(Linea_Nacimiento_Defecto), fecha.c_str());
            // Cancel stops the sending, Yes stores the date as the default, and No sends without
            // storing it.
            const int r = Mensaje_Estilo(pregunta.c_str(), IdiomaGPS.Texto(Linea_Titulo_Aplicacion),
                                         Estilo_Si_No_Cancelar + Estilo_Pregunta);
            paso = 8;
            if (r == Respuesta_Cancelar) return;
            if (r == Respuesta_Si) ConfigGPS->Default_Birth_Date.Pon(claim_->Fecha_Nacimiento);
        }
        paso = 9;
        DString cadena;
        claim_->Compone_String_OLC(cadena);
        paso = 10;
        // The two parts are joined with nothing between them, so any separator has to be in one of
        // them already.
        const std::string url = std::string(Servidores[size_t(i)].Direccion.c_str()) + cadena.c_str();
        std::string error;
        paso = 11;
        if (!Abre_Direccion(url, error)) Error(error.c_str());
    } catch (...) {
        // Catches everything because an exception must not pass through Qt's event loop.
        DString texto;
        texto.Formatea("Exception Error in TForm_OLC::BotEnviarClick tr=%d", paso);
        Error(texto.c_str());
    }
}

void TForm_OLC::BotGuardarDiscoClick()
{
    if (!Lee_Datos()) {
        Error(IdiomaOLC.Texto(Linea_Faltan_Datos));
        return;
    }
    // Done before either kind of save, so that the saved track carries the claim. A signed track
    // whose signature is not our own is left unaltered.
    if (!track_->Firmado_IGC || track_->Es_Firma_Propia()) claim_->Guarda_En_Track(*track_);
    if (ui->RadioButtonCrearnuevoTrack->isChecked()) {
        if (!Guarda_IGC_Nombre_Corto()) return;
    } else {
        track_->fichero.Cambia_Extension("igc");
        if (!Servicio_Intercambio().Guarda_Elemento(*track_)) return;
    }
    // Taken after the save, so the claim file is offered under the track's final name: "a.igc"
    // suggests "a.olc". Cancelling here leaves the track saved and writes no claim.
    TStringNomFitx nombre = track_->fichero;
    nombre.Cambia_Extension("olc");
    if (!Pide_Fichero_Claim(nombre)) return;
    DString error;
    if (!claim_->Obten_String_OLC(nombre, error)) Error(error.c_str());
}

// Reached from closeEvent, done and the destructor. Clearing the flag first makes the later calls
// do nothing.
void TForm_OLC::Quita_Ruta()
{
    if (!ruta_en_documento_ || !visor_ || !claim_) return;
    ruta_en_documento_ = false;
    // Looked up afresh because the viewer's list may have changed while the form was open.
    const int i = visor_->Rutas.rutas.Indice(claim_->Ruta);
    if (i >= 0) visor_->Rutas.rutas.Quita(i);
}

void TForm_OLC::closeEvent(QCloseEvent* e)
{
    Quita_Ruta();
    QDialog::closeEvent(e);
}

void TForm_OLC::done(int r)
{
    Quita_Ruta();
    QDialog::done(r);
}
