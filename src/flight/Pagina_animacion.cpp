/*
 * Writes a web page that replays flights as icons moving over a map image, with buttons, a
 * progress bar and a clock. Escribe_Pagina_Vuelos turns the track points into image pixels and
 * hands the flights to a TPaginaAnimacion, whose Escribe does the rest: it writes the icons,
 * samples the flights, composes the text and copies the player's images. Muestrea fixes the first
 * time, the step and the number of samples that all flights share, so it must run before Texto.
 * Texto writes the positions as script arrays, which the player reads by flight and sample number.
 * Icons, page elements and arrays are matched by the flight's place in Vuelos.
 */
#include "flight/Pagina_animacion.h"

#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Dibig_format.h"
#include "drawing/Gif.h"
#include "platform/system/Codepage.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

#include "app/settings/Config.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Line of the language file for a page that cannot be opened or written; it takes the page's name.
constexpr int Linea_No_Crea = 51;
// Being one of the images that Copia_Simbolos copies, this fallback needs no file of its own.
constexpr const char* Sprite_Defecto = "p1.gif";
constexpr const char* Fin = "\r\n";
// The player's fixed images, copied in this order.
constexpr const char* Simbolos[] = {"p1.gif",        "nod.gif",       "att.gif",      "ico_ff.gif",
                                    "ico_first.gif", "ico_last.gif",  "ico_pause.gif", "ico_play.gif",
                                    "ico_rew.gif",   "ico_stop.gif",  "ico_toggleloop.gif"};

// Times are compared and subtracted as seconds on one scale, both for sampling and for
// interpolation.
double Segundos(const TTemps& t)
{
    return t.A_Segundos_1970();
}

void Linea(std::string& s, const char* texto)
{
    s += texto;
    s += Fin;
}

// The class names tie three places together: these rules, the elements written by Texto and Boton,
// and the player, which sets some of them on the buttons. A rename must reach them all. The image,
// the buttons and the credit start hidden, and doInit shows them once the page has loaded.
const char* const Estilos[] = {
    "body {background-color:#ffffff; font-family:arial; font-size:12px;margin-top:15px; margin-left:10px; "
    "padding:0px;}",
    ".splash {position:absolute;left:0px;top:0px;width:100%;height:100%;z-index:10;background-color:white; "
    "text-align:center; font-weight:bold; font-family:arial; font-size:12px;}",
    ".buttons {position:absolute;left:10px;top:15px;width:700px;height:26px; background-color:white; "
    "filter:progid:DXImageTransform.Microsoft.Alpha(opacity=90); display:none; cursor:default;}",
    ".button {width:20px;height:20px;margin:3px; float:left;}",
    ".buttonHover {width:20px;height:20px;margin:3px; cursor:pointer; float:left; "
    "filter:progid:DXImageTransform.Microsoft.Alpha(opacity=70);}",
    ".buttonDisabled {width:20px;height:20px;margin:4px; margin-right:2px; cursor:pointer; float:left; "
    "filter:progid:DXImageTransform.Microsoft.BasicImage(grayScale=1); }",
    ".buttonPressed {width:20px;height:20px;margin:4px; margin-right:2px;cursor:pointer; float:left; "
    "filter:progid:DXImageTransform.Microsoft.BasicImage(grayScale=1);}",
    ".progressBar {width:150px;height:19px; margin-top:3px; float:left; border:1px #84BD4A solid;}",
    ".progressBarGrip {position:relative; left:2px; height:13px; width:7px; margin-top:2px; "
    "background-color:#84BD4A; border:1px white outset; z-index:1px; cursor:pointer; font-size:0px;}",
    ".speed {margin-top:3px;padding:0px;width:60px;height:18px;border:1px #84BD4A solid; font-size:10px; "
    "color:#84BD4A; margin-left:3px;}",
    ".loop {color:#84BD4A;}",
    ".time {border:1px #84BD4A solid; margin-top:3px; height:18px; width:180px; color:#066609; font-size:10px; "
    "margin-left:3px;}",
    ".cite {position:absolute;bottom:0px;right:0px;font-size:12px; display:none;}",
    ".cite A {text-decoration:none; color:#066609;}",
    ".cite A:hover {text-decoration:underline; color:#066609;}",
    ".imagen {z-index:0; display:none;}",
    ".tooltip {position:absolute; border:1px black solid; font-size:10px; font-family:arial; "
    "background-color:#FFFFE1; color:black; height:12px; margin-top:5px; z-index:3; cursor:default; "
    "padding-left:2px; filter:progid:DXImageTransform.Microsoft.Shadow(color=gray,direction=135,strength=2);}",
    ".sprite {position:absolute; left:0px; top:0px; display:none; z-index:2;}",
    ".nodesp {position:absolute; left:0px; top:0px; display:none; z-index:1;}",
    ".aterr {position:absolute; left:0px; top:0px; display:none; z-index:1;}",
};

// The texts go into HTML attributes unescaped, so they must hold no double quotes. A null estilo
// means that the class alone styles the button.
struct TBoton {
    const char* id;
    const char* accion;
    const char* imagen;
    const char* texto;
    const char* estilo;
};

// The buttons are split into two tables because the progress bar stands between them on the page.
const TBoton Botones_Antes[] = {{"btnFirst", "doFirst();", "ico_first.gif", "Move to start", nullptr},
                                {"btnRev", "doRev();", "ico_rew.gif", "Rewind", nullptr}};
const TBoton Botones_Despues[] = {
    {"btnFf", "doFf();", "ico_ff.gif", "Forward", nullptr},
    {"btnLast", "doLast();", "ico_last.gif", "Move to end", nullptr},
    {"btnPlay", "doPlay();", "ico_play.gif", "Start animation", nullptr},
    {"btnPause", "doPause();", "ico_pause.gif", "Pause animation", "margin:4px;margin-right:2px;"},
    {"btnStop", "doStop();", "ico_stop.gif", "Stop animation", nullptr},
    {"btnToggleLoop", "doToggleLoop();", "ico_toggleloop.gif", "Set loop mode", nullptr},
};

// The mouse handlers swap just "button" and "buttonHover". A button that the player has marked as
// pressed or disabled therefore keeps its class when the mouse passes over it.
void Boton(std::string& s, const TBoton& b)
{
    s += "<img id=\"";
    s += b.id;
    s += "\" class=\"button\" onclick=\"";
    s += b.accion;
    s += "\" onmouseover=\"if (this.className!='button') return; this.className='buttonHover';\" "
         "onmouseout=\"if (this.className!='buttonHover') return; this.className='button';\" src=\"";
    s += b.imagen;
    s += "\" alt=\"";
    s += b.texto;
    s += "\"";
    if (b.estilo) {
        s += " style=\"";
        s += b.estilo;
        s += "\"";
    }
    s += ">";
    s += Fin;
}

// Texto declares a global variable set to null for each of these names, and doInit assigns them by
// the same ids. A new element needs an entry here and a line in doInit.
const char* const Elementos[] = {"divSplash", "divButtons", "divCite",   "cmbSpeed",      "chkLoop",
                                 "txtTime",   "imgImagen",  "btnFirst",  "btnRev",        "btnFf",
                                 "btnLast",   "btnPlay",    "btnPause",  "btnStop",       "btnToggleLoop",
                                 "divProgressBar", "divProgressBarGrip"};

// The player; the data above it names the tracks, their samples and their elements.
constexpr const char* Reproductor = R"JS(function doInit() {
    divSplash = document.getElementById("divSplash");
    divButtons = document.getElementById("divButtons");
    divCite = document.getElementById("divCite");
    cmbSpeed = document.getElementById("cmbSpeed");
    chkLoop = document.getElementById("chkLoop");
    txtTime = document.getElementById("txtTime");
    imgImagen = document.getElementById("imgImagen");
    btnFirst = document.getElementById("btnFirst");
    btnRev = document.getElementById("btnRev");
    btnFf = document.getElementById("btnFf");
    btnLast = document.getElementById("btnLast");
    btnPlay = document.getElementById("btnPlay");
    btnPause = document.getElementById("btnPause");
    btnStop = document.getElementById("btnStop");
    btnToggleLoop = document.getElementById("btnToggleLoop");
    divProgressBar = document.getElementById("divProgressBar");
    divProgressBarGrip = document.getElementById("divProgressBarGrip");
    cmbSpeed.remove(0);
    for (var v = 50; v >= -50; v--) {
        var o = document.createElement("option");
        o.value = v;
        o.text = v;
        if (v == iSpeed) o.selected = true;
        cmbSpeed.options.add(o);
    }
    divSplash.style.display = "none";
    divButtons.style.display = "inline";
    divCite.style.display = "inline";
    imgImagen.style.display = "inline";
    bPageLoaded = true;
    cmbSpeed.focus();
    doPlay();
}
function doChangeSpeed(value) {
    iSpeed = parseInt(value);
}
function doFirst() {
    if (!bPageLoaded) return;
    iCurrentSample = 0;
    doShowSprites(false);
}
function doRev() {
    if (!bPageLoaded) return;
    iCurrentSample -= 10;
    doShowSprites(false);
}
function doFf() {
    if (!bPageLoaded) return;
    iCurrentSample += 10;
    doShowSprites(false);
}
function doLast() {
    if (!bPageLoaded) return;
    iCurrentSample = iSamplesPerTrack - 1;
    doShowSprites(false);
}
function setStarted(bStarted, stopClass) {
    bAnimationStarted = bStarted;
    btnPlay.style.display = bStarted ? "none" : "inline";
    btnPause.style.display = bStarted ? "inline" : "none";
    if (stopClass) btnStop.className = stopClass;
}
function doPlay() {
    if (!bPageLoaded) return;
    if (iCurrentSample == iSamplesPerTrack) iCurrentSample = 0;
    setStarted(true, "button");
    doShowSprites(bAnimationStarted);
}
function doStop() {
    if (!bPageLoaded) return;
    iCurrentSample = 0;
    setStarted(false, "buttonDisabled");
    doShowSprites(bAnimationStarted);
}
function doPause() {
    if (!bPageLoaded) return;
    setStarted(false, null);
    doShowSprites(bAnimationStarted);
}
function doToggleLoop() {
    bLoop = !bLoop;
    btnToggleLoop.className = bLoop ? "buttonPressed" : "button";
    btnToggleLoop.alt = bLoop ? "Set normal mode" : "Set loop mode";
}
function doProgressBarGripMouseDown(event) {
    if (!bPageLoaded) return;
    if (event) bProgressBarGridMove = true;
}
function doProgressBarSeek(event) {
    var xInit = getAbsoluteLeft(divProgressBar) + 2;
    var xEnd = xInit + divProgressBar.scrollWidth - 15;
    iCurrentSample = parseInt(iSamplesPerTrack * (event.clientX - xInit) / (xEnd - xInit)) - 30;
    doShowSprites(false);
}
function doProgressBarClick(event) {
    if (!bPageLoaded) return;
    if (event) doProgressBarSeek(event);
}
function doProgressBarMouseMove(event) {
    if (!bPageLoaded) return;
    if (event && bProgressBarGridMove) doProgressBarSeek(event);
}
function doProgressBarMouseUp() {
    if (!bPageLoaded) return;
    bProgressBarGridMove = false;
}
function doShowSprites(bSetTimeout) {
    if (!bPageLoaded) return;
    if (iCurrentSample < 0) {
        if (bProgressBarGridMove) return;
        if (bLoop) iCurrentSample = iSamplesPerTrack - 1;
        else { doStop(); return; }
    }
    if (iCurrentSample >= iSamplesPerTrack) {
        if (bProgressBarGridMove) return;
        if (bLoop) iCurrentSample = 0;
        else {
            setStarted(false, "buttonDisabled");
            return;
        }
    }
    for (var i = 0; i < iTracks; i++) {
        var px = x[i][iCurrentSample], py = y[i][iCurrentSample];
        sp[i].style.display = px < 0 ? "none" : "inline";
        sp[i].style.left = (px - despX[i]) + "px";
        sp[i].style.top = (py - despY[i]) + "px";
        tooltipArray[i].style.display = "inline";
        tooltipArray[i].style.left = (px + sp[i].scrollWidth / 2 - despX[i] / 2 - tooltipArray[i].scrollWidth / 2) + "px";
        tooltipArray[i].style.top = (py + sp[i].scrollHeight - despY[i]) + "px";
        tooltipArray[i].style.display = sp[i].style.display;
    }
    doShowProgressBar();
    if (bSetTimeout) setTimeout("doShowNextSprites()", getDelayBetweenSamples());
}
function doShowNextSprites() {
    if (!bPageLoaded) return;
    if (iSpeed > 0) iCurrentSample++;
    else if (iSpeed < 0) iCurrentSample--;
    doShowSprites(bAnimationStarted);
}
function doShowProgressBar() {
    if (!bPageLoaded) return;
    var width = divProgressBar.scrollWidth - 15;
    divProgressBarGrip.style.left = (2 + parseInt(width * iCurrentSample / iSamplesPerTrack)) + "px";
    var d = new Date(iMillisecondsFirstSample + iCurrentSample * iMillisecondsBetweenSamples);
    txtTime.value = d.toUTCString().replace(/UTC/g, "").replace(/GMT/g, "");
}
function getDelayBetweenSamples() {
    if (iSpeed == 0) return 0;
    return Math.abs(iMillisecondsBetweenSamples / iSpeed);
}
function getAbsoluteLeft(refObj) {
    var x = 0;
    for (var o = refObj; o; o = o.offsetParent) x += o.offsetLeft;
    return x;
}
function getAbsoluteTop(refObj) {
    var y = 0;
    for (var o = refObj; o; o = o.offsetParent) y += o.offsetTop;
    return y;
}
)JS";

// The player's data arrays of one flight: the first known sample, then the samples.
void Lineas_Datos(std::string& s, int i, const char* nombre, const std::vector<int32_t>& valores)
{
    // Stays -1 when the flight has no known sample. Otherwise the leading entry gives the flight a
    // place from the start: samples -1, 40, 42 are written as (40,-1,40,42,-1).
    int32_t primero = -1;
    for (int32_t v : valores)
        if (v >= 0) {
            primero = v;
            break;
        }
    s += nombre;
    s += "[" + std::to_string(i) + "] = new Array (" + std::to_string(primero) + ",";
    for (int32_t v : valores) s += std::to_string(v) + ",";
    // The closing -1 follows the last comma, so the loop needs no special case for its final
    // value.
    s += "-1);";
    s += Fin;
}

// The overload with an error code does not throw, and it answers false when a file does not exist.
bool Iguales(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code e;
    return std::filesystem::equivalent(a, b, e);
}

} // namespace

// Gives text that fits the page's iso-8859-1 charset whatever its characters: those below 0x100
// are written as one byte, the rest as numeric references. Null gives empty text.
std::string Texto_HTML_Latin1(const char* texto)
{
    const std::u16string w = platform::Multibyte_a_Wide(texto ? texto : "", 0);
    std::string s;
    for (size_t i = 0; i < w.size(); i++) {
        char32_t c = w[i];
        // Joins the two halves of a UTF-16 pair and steps past the second. D83D DE00 gives 0x10000
        // + 0xF400 + 0x200 = 0x1F600, written as "&#128512;".
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < w.size()) c = 0x10000 + ((c - 0xD800) << 10) + (w[++i] - 0xDC00);
        // Quotes are escaped as well as the tag characters, because the results also go inside src
        // attributes.
        switch (c) {
        case '&': s += "&amp;"; break;
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '"': s += "&quot;"; break;
        case '\'': s += "&#39;"; break;
        default:
            // Control characters become blanks, so a line break inside a name cannot split the
            // line of the page.
            if (c < 0x20) s += ' ';
            else if (c < 0x100) s += char(c);
            else s += "&#" + std::to_string(uint32_t(c)) + ";";
        }
    }
    return s;
}

TVolAnimacioWeb::TVolAnimacioWeb(TVolGPS& vol) : Icono(vol.Icono)
{
    vol.Retorna_Nombre(Nombre);
}

// Finds the pixel at time t by linear interpolation between the two points around it. Times
// outside the flight, or a flight with fewer than two points, give -1, -1, which the player takes
// as hidden. The points must be in time order. The place found is kept in siguiente_ for the next
// call, so ascending times walk the track once instead of searching from the start each time.
void TVolAnimacioWeb::Posicion(double t, int32_t& x, int32_t& y)
{
    x = y = -1;
    if (Puntos.size() < 2) return;
    const double t0 = Segundos(Puntos.front().Tiempo);
    if (t < t0 || t > Segundos(Puntos.back().Tiempo)) return;
    if (t == t0) {
        x = Puntos.front().x;
        y = Puntos.front().y;
        return;
    }
    // The kept place serves if the point before it is still earlier than t; otherwise the search
    // restarts at 1. After the loop, t lies after point siguiente_ - 1 and not after point
    // siguiente_.
    if (siguiente_ < 1 || siguiente_ >= Puntos.size() || Segundos(Puntos[siguiente_ - 1].Tiempo) >= t) siguiente_ = 1;
    while (siguiente_ < Puntos.size() && Segundos(Puntos[siguiente_].Tiempo) < t) siguiente_++;
    if (siguiente_ >= Puntos.size()) return;
    const TPuntAnimacioWeb& a = Puntos[siguiente_ - 1];
    const TPuntAnimacioWeb& b = Puntos[siguiente_];
    const double ta = Segundos(a.Tiempo), tb = Segundos(b.Tiempo);
    // The subtraction is done in double because a float cannot hold seconds since 1970 exactly.
    // With ta 100, tb 110 and t 104, f is 0.4, so an x going from 20 to 30 gives 24. Two points
    // with the same time would divide by zero, so they use the first one.
    const float f = tb > ta ? float(t - ta) / float(tb - ta) : 0.0f;
    x = int32_t(a.x + (b.x - a.x) * f);
    y = int32_t(a.y + (b.y - a.y) * f);
}

// Keeps the name without its folder, so the page looks for the image beside itself.
void TPaginaAnimacion::Pon_Imagen(const char* imagen)
{
    Imagen = TStringNomFitx(imagen).Nombre();
}

// Sets the time grid for all flights, from the earliest start to the latest end. Flights that are
// not in the air at a sample get -1 there from Posicion.
void TPaginaAnimacion::Muestrea()
{
    bool hay = false;
    double inicio = 0, fin = 0;
    for (const auto& v : Vuelos) {
        // Flights with two points or fewer do not widen the span, though they still get their
        // elements and arrays on the page.
        if (v->Puntos.size() <= 2) continue;
        const double a = Segundos(v->Puntos.front().Tiempo), b = Segundos(v->Puntos.back().Tiempo);
        if (!hay || a < inicio) inicio = a;
        if (!hay || b > fin) fin = b;
        hay = true;
    }
    Segundos_Muestras = Paso_Segundos;
    Num_Muestras = 0;
    // Without a usable flight there are zero samples and Primera_Muestra is not set; Texto checks
    // the count before writing that time.
    if (!hay) return;
    Primera_Muestra.Desde_Segundos_1970(inicio);
    const double duracion = fin - inicio;
    // A last part shorter than a step is dropped: with a step of 10 seconds, 3605 seconds give 360
    // samples.
    Num_Muestras = int(duracion / Paso_Segundos);
    // Long spans keep the maximum count and stretch the step instead, which bounds the size of the
    // page. This branch needs a span longer than Max_Muestras steps, so the new step, rounded down
    // to whole seconds, is not below Paso_Segundos.
    if (Num_Muestras > Max_Muestras) {
        Num_Muestras = Max_Muestras;
        Segundos_Muestras = int(duracion / Max_Muestras);
    }
}

// Composes the whole page in memory. It needs Muestrea to have run, and `sprites` to hold one file
// name per flight in the order of Vuelos. In the script the data comes first, then the player,
// which is started by the body's onload.
std::string TPaginaAnimacion::Texto(const std::vector<std::string>& sprites)
{
    std::string s;
    Linea(s, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
             "\"http://www.w3.org/TR/html4/loose.dtd\">");
    Linea(s, "<html>");
    Linea(s, "<head>");
    Linea(s, "<title>Zarvo - GPS</title>");
    // The charset must agree with the bytes that Texto_HTML_Latin1 writes.
    Linea(s, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">");
    Linea(s, "<meta http-equiv=\"imagetoolbar\" content=\"no\" >");
    Linea(s, "<style type=\"text/css\">");
    for (const char* e : Estilos) Linea(s, e);
    Linea(s, "</style>");
    Linea(s, "</head>");
    // The handlers sit on the body so that a drag goes on when the mouse leaves the small grip.
    // The try blocks swallow the errors of mouse events that arrive before the script has defined
    // its functions.
    Linea(s, "<body onload=\"doInit();\" onmouseup=\"try{doProgressBarMouseUp(event)}catch(e){}\" "
             "onmousemove=\"try{doProgressBarMouseMove(event)}catch(E){}\">");
    // Covers the page while it loads; doInit hides it.
    Linea(s, "<div id=\"divSplash\" class=\"splash\"><br>Loading data, please wait ...</div>");
    Linea(s, "<div id=\"divButtons\" class=\"buttons\">");
    for (const TBoton& b : Botones_Antes) Boton(s, b);
    Linea(s, "<div id=\"divProgressBar\" class=\"progressBar\" onclick=\"doProgressBarClick(event)\">"
             "<div id=\"divProgressBarGrip\" class=\"progressBarGrip\" "
             "onmousedown=\"doProgressBarGripMouseDown(event)\"></div></div>");
    for (const TBoton& b : Botones_Despues) Boton(s, b);
    // The empty option is a placeholder: doInit removes it and fills the list with the speeds from
    // 50 down to -50, where negative ones play backwards.
    Linea(s, "&nbsp;Speed:<select id=\"cmbSpeed\" class=\"speed\" onchange=\"doChangeSpeed(this.value)\">"
             "<option value=\"\"></option></select>");
    Linea(s, "&nbsp;Time:<input id=\"txtTime\" class=\"time\" type=\"text\" readonly>");
    Linea(s, "</div>");
    // The credit names the program only: the page loads nothing from outside its folder.
    Linea(s, "<div id=\"divCite\" class=\"cite\"><cite>Powered by ZarvoGPS</cite></div>");
    Linea(s, "   <!-- //track specific map -->");
    // The joined string is a temporary that lives until the end of the statement, so its c_str()
    // is valid for the whole call to Linea.
    Linea(s, ("<img id=\"imgImagen\" class=\"imagen\" src=\"" + Texto_HTML_Latin1(Imagen.c_str()) +
              "\" border=\"0\" alt=\"\">")
                 .c_str());
    // The number at the end of each id is the flight's index. The loops written further down look
    // the elements up by prefix and number, so both must count from 0 in the same order.
    for (size_t i = 0; i < Vuelos.size(); i++) {
        const std::string n = std::to_string(i);
        Linea(s, ("   <!-- //track specific pilot " + n + " -->").c_str());
        Linea(s, ("<img id=\"sprite" + n + "\" class=\"sprite\" src=\"" + Texto_HTML_Latin1(sprites[i].c_str()) +
                  "\" width=\"37\" height=\"32\" alt=\"\">")
                     .c_str());
        Linea(s, ("<img id=\"nodesp" + n + "\" class=\"nodesp\" src=\"nod.gif\" width=\"37\" height=\"32\" alt=\"\">")
                     .c_str());
        Linea(s, ("<img id=\"aterr" + n + "\" class=\"aterr\" src=\"att.gif\" width=\"37\" height=\"32\" alt=\"\">")
                     .c_str());
        Linea(s, ("<div id=\"tooltip" + n + "\" class=\"tooltip\"> " + Texto_HTML_Latin1(Vuelos[i]->Nombre.c_str()) +
                  " </div>")
                     .c_str());
    }
    Linea(s, "<script language=\"javascript\" type=\"text/javascript\">");
    // The old HTML comment pair hides the script from browsers that do not run it. The closing
    // mark needs "//" before it so that it is no script code.
    Linea(s, "<!--");
    Linea(s, "");
    Linea(s, "    //track variables");
    // While bPageLoaded is false the playback functions return at once, so early clicks do
    // nothing; doInit sets it. The starting speed of 20 is also the option that doInit selects in
    // the list.
    for (const char* v : {"bPageLoaded = false", "bAnimationStarted = false", "bProgressBarGridMove = false",
                          "bLoop = false", "iCurrentSample = 0", "iSpeed = 20"})
        Linea(s, (std::string("   var ") + v + ";").c_str());
    char texto[80];
    // Script dates count milliseconds since 1970, and the fixed format keeps such a large number
    // out of exponent notation.
    std::snprintf(texto, sizeof texto, "%.1f", Segundos(Primera_Muestra) * 1000.0);
    const std::string marca = ";           // track specific";
    Linea(s, ("   var iMillisecondsFirstSample = " + std::string(Num_Muestras ? texto : "0.0") + marca).c_str());
    // The player divides this by the speed to get its delay: a step of 10 seconds at speed 20
    // gives 10000 / 20 = 500 milliseconds between samples.
    Linea(s, ("   var iMillisecondsBetweenSamples = " + std::to_string(Segundos_Muestras * 1000) + marca).c_str());
    Linea(s, ("   var iSamplesPerTrack = " + std::to_string(Num_Muestras) + marca).c_str());
    Linea(s, ("   var iTracks = " + std::to_string(Vuelos.size()) + marca).c_str());
    for (const char* a : {"x", "y", "despX", "despY", "sp", "spd", "spa", "tooltipArray"})
        Linea(s, (std::string("var ") + a + " = new Array ();").c_str());
    const double primera = Segundos(Primera_Muestra);
    for (size_t i = 0; i < Vuelos.size(); i++) {
        std::vector<int32_t> xs(static_cast<size_t>(Num_Muestras)), ys(static_cast<size_t>(Num_Muestras));
        // Times rise with k, which suits the place that Posicion keeps between calls.
        for (int k = 0; k < Num_Muestras; k++)
            Vuelos[i]->Posicion(primera + double(Segundos_Muestras) * k, xs[size_t(k)], ys[size_t(k)]);
        Lineas_Datos(s, int(i), "x", xs);
        Lineas_Datos(s, int(i), "y", ys);
    }
    // The player subtracts these offsets from the pixel to place the icon: a point at 100, 50 puts
    // the icon's corner at 92, 46.
    for (size_t i = 0; i < Vuelos.size(); i++) {
        const std::string n = std::to_string(i);
        Linea(s, ("despX[" + n + "] = 8;").c_str());
        Linea(s, ("despY[" + n + "] = 4;").c_str());
    }
    // Each pair names a script array and the id prefix of its elements. The loops run while the
    // page is still loading, which works because the elements stand above the script.
    for (const char* par : {"sp|sprite", "spd|nodesp", "spa|aterr", "tooltipArray|tooltip"}) {
        const std::string p(par);
        const std::string array = p.substr(0, p.find('|')), id = p.substr(p.find('|') + 1);
        Linea(s, ("for (var i = 0; i < iTracks; i++) " + array + "[i] = document.getElementById(\"" + id +
                  "\" + i);")
                     .c_str());
    }
    for (const char* e : Elementos) Linea(s, (std::string("var ") + e + " = null;").c_str());
    // The player's text just defines functions, so nothing in it runs before onload calls doInit.
    s += Reproductor;
    Linea(s, "// -->");
    Linea(s, "</script>");
    Linea(s, "</body>");
    Linea(s, "</html>");
    return s;
}

// Writes the flight's icon as a GIF in the page's folder and returns the file name that the page
// must use. Any failure returns the default icon's name, so a bad icon does not stop the page.
std::string TPaginaAnimacion::Escribe_Sprite(TVolAnimacioWeb& vuelo, const TStringNomFitx& pagina)
{
    const DString configurado = ConfigGPS ? ConfigGPS->Nom_Icono_Volando.Valor() : DString();
    // The flight's own icon goes first, then the one from the settings; with neither, the default
    // is used.
    TStringNomFitx origen = vuelo.Icono.Es_Vacia() ? TStringNomFitx(configurado) : vuelo.Icono;
    if (origen.Es_Vacia()) return Sprite_Defecto;
    // The file is named after the chosen icon even when the image has to be loaded from the
    // settings' icon instead. Flights with the same icon therefore share one file.
    TStringNomFitx destino = origen;
    destino.Cambia_Extension("gif");
    destino.Cambia_Directorio(pagina.Directorio().c_str());
    TDibIGformat imagen;
    DString error;
    try {
        // The second file is tried just when the first does not open.
        if (!imagen.Abre(origen.c_str(), error) && !imagen.Abre(configurado.c_str(), error)) return Sprite_Defecto;
        TDibIG* salida = &imagen;
        TDibIG paletizada;
        // A GIF holds at most 256 colours, so deeper images are reduced to a palette first. The
        // reduced image is declared outside this block because `salida` still points to it when
        // the GIF is written.
        if (imagen.Retorna_Bits_Pixel() > 8) {
            if (!TDibIG::Crea_Paletizado(imagen, paletizada)) return Sprite_Defecto;
            salida = &paletizada;
        }
        if (!Graba_GIF(destino.c_str(), *salida, error)) return Sprite_Defecto;
    } catch (...) {
        return Sprite_Defecto;
    }
    return destino.Nombre().Std();
}

// Copies the player's images beside the page and stops at the first one that is missing or cannot
// be copied; those already copied stay.
bool TPaginaAnimacion::Copia_Simbolos(const TStringNomFitx& pagina, DString& error)
{
    namespace fs = std::filesystem;
    const fs::path carpeta = pagina.Directorio().Std();
    const fs::path origen = Origen_Simbolos.Std();
    // Looks for images that a copy would replace. When the page is written into the symbols folder
    // itself, source and target are the same file and do not count.
    bool existe = false;
    for (const char* s : Simbolos)
        if (fs::exists(carpeta / s) && !Iguales(origen / s, carpeta / s)) existe = true;
    // The question is asked at most once for all images, and not at all when nothing would be
    // replaced. Without a question function the existing files are kept.
    const bool reemplaza = !existe || (Pregunta_Reemplazar && Pregunta_Reemplazar());
    for (const char* s : Simbolos) {
        const fs::path de = origen / s, a = carpeta / s;
        if (!fs::exists(de)) {
            error = "";
            error << "No se encuentra el archivo " << de.string().c_str();
            return false;
        }
        // A file cannot be copied onto itself, so that case is passed over, as are existing images
        // that the user wants to keep. Images missing from the folder are copied whatever the
        // answer.
        if (Iguales(de, a) || (fs::exists(a) && !reemplaza)) continue;
        std::error_code e;
        // Without the overwrite option an existing target would be an error; line by line, the
        // test above has already settled whether it may be replaced.
        fs::copy_file(de, a, fs::copy_options::overwrite_existing, e);
        if (e) {
            error = "";
            error << "Error al copiar archivo: CopyFile(" << de.string().c_str() << " , " << a.string().c_str()
                  << ");   LastError()=" << e.value();
            return false;
        }
    }
    return true;
}

// Writes the page and then its images. When an image fails the result is false, but the page file
// has already been written.
bool TPaginaAnimacion::Escribe(const TStringNomFitx& pagina, DString& error)
{
    if (pagina.Directorio().Es_Vacia()) {
        error = "Error: path de destino nulo.";
        return false;
    }
    // Opening the page first means that a folder that cannot be written to fails before any icon
    // is made. It also empties an existing page.
    std::ofstream f(pagina.Ruta_Sistema().Std(), std::ios::binary | std::ios::trunc);
    if (!f) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_No_Crea), {pagina});
        return false;
    }
    std::vector<std::string> sprites;
    // Filled in the order of Vuelos, because Texto pairs icons and flights by index.
    for (auto& v : Vuelos) sprites.push_back(Escribe_Sprite(*v, pagina));
    Muestrea();
    const std::string texto = Texto(sprites);
    f.write(texto.data(), std::streamsize(texto.size()));
    // Closing writes out what is still buffered and sets the stream's error state if that fails,
    // so the test after it covers both the write and the close.
    f.close();
    if (!f) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_No_Crea), {pagina});
        return false;
    }
    // A folder set by the caller is kept; otherwise the images come from the program's own symbols
    // folder.
    if (Origen_Simbolos.Es_Vacia()) Origen_Simbolos.Pon_Dir_Nombre(Retorna_Directorio_Exe().c_str(), "symbols/web");
    return Copia_Simbolos(pagina, error);
}

// Builds the page's flights from the open ones: the pixels come from the map's drawing context, so
// they fit `imagen` just when it shows that same view.
bool Escribe_Pagina_Vuelos(TVecVuelos& vuelos, IDC_ZarvoGPS& dc, const char* imagen, const char* pagina,
                           std::function<bool()> reemplazar, DString& error)
{
    TPaginaAnimacion p;
    p.Pon_Imagen(imagen);
    p.Pregunta_Reemplazar = std::move(reemplazar);
    for (int i = 0; i < vuelos.Vuelos.Num(); i++) {
        // Empty slots are skipped, so a flight's number on the page can be lower than its index
        // here.
        if (!vuelos.Vuelos.Existe(i)) continue;
        TVolGPS& vol = vuelos.Vuelo(i);
        auto v = std::make_unique<TVolAnimacioWeb>(vol);
        v->Puntos.reserve(size_t(vol.Num_Puntos()));
        for (int k = 0; k < vol.Num_Puntos(); k++) {
            // The point carries local time. The player formats its clock as UTC and strips the
            // zone name, so the clock shows these local hours unchanged.
            TPuntAnimacioWeb punto(vol.Hora_Local_Punto(k));
            TPointIG pixel;
            // When the position gives no pixel, the point is still added with the x and y from its
            // constructor, which keeps its time in the track.
            if (dc.Coord_a_Pixel(vol.Punto(k).Posicion, pixel)) {
                punto.x = pixel.x;
                punto.y = pixel.y;
            }
            v->Anyadir_Punto(punto);
        }
        // The page takes ownership of the flight, so `v` must not be used after this.
        p.Anyadir_Vuelo(std::move(v));
    }
    return p.Escribe(TStringNomFitx(pagina), error);
}
