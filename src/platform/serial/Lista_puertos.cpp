/*
 * Scans the device folder for serial nodes, sorts them and gives each a code equal to its
 * position, adding a by-id link and a udev description where found. A refill does its slow work on
 * local data and takes the mutex just to put the new list in place, so lookups from other threads
 * see the old list or the new one. Since codes are positions, a refill may give a code to another
 * device.
 */
#include "platform/serial/Lista_puertos.h"

#include <dirent.h>
#include <fcntl.h>
#include <libudev.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// The order here is the sort order of the list, and index 0 marks the ports whose type Actualiza
// probes.
constexpr const char* Familias[] = {"ttyS", "ttyUSB", "ttyACM"};

// The family index and number of a node name like "ttyUSB3"; false for others.
bool Familia_Numero(const char* nombre, int& familia, long& numero)
{
    for (int f = 0; f < 3; f++) {
        const size_t n = std::strlen(Familias[f]);
        if (std::strncmp(nombre, Familias[f], n) != 0) continue;
        const char* resto = nombre + n;
        // Digits must fill the rest of the name: "ttyUSB3" gives family 1, number 3, while "ttyS"
        // and "ttySAC0" are refused. No family name starts another, so the first match decides.
        if (!*resto || std::strspn(resto, "0123456789") != std::strlen(resto)) return false;
        familia = f;
        numero = std::strtol(resto, nullptr, 10);
        return true;
    }
    return false;
}

// A built-in UART answers its type; a port the driver does not know is PORT_UNKNOWN.
bool Tipo_Serie_Conocido(const std::string& ruta)
{
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the port from
    // becoming the controlling terminal.
    const int fd = ::open(ruta.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    serial_struct s{};
    const bool conocido = ::ioctl(fd, TIOCGSERIAL, &s) == 0 && s.type != PORT_UNKNOWN;
    ::close(fd);
    return conocido;
}

// Follows symbolic links to an absolute path; empty when the path cannot be resolved.
std::string Real(const std::string& ruta)
{
    char* r = ::realpath(ruta.c_str(), nullptr);
    if (!r) return {};
    std::string s(r);
    std::free(r);
    return s;
}

// The by-id links by the real node they point at.
std::map<std::string, std::string> Enlaces_Por_Id(const std::string& carpeta)
{
    std::map<std::string, std::string> enlaces;
    const std::string dir = carpeta + "/serial/by-id";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return enlaces;
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.') continue;
        const std::string enlace = dir + "/" + e->d_name;
        const std::string destino = Real(enlace);
        // Dropping unresolved links keeps an empty key out of the map, so a node that Real cannot
        // resolve finds no link. When two links lead to one node, the first one read stays.
        if (!destino.empty() && !enlaces.count(destino)) enlaces[destino] = enlace;
    }
    ::closedir(d);
    return enlaces;
}

std::string Descripcion_Udev(udev* u, const std::string& ruta)
{
    struct stat st{};
    if (!u || ::stat(ruta.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return {};
    // The lookup goes by device number, not by name, so it also works for a node in another
    // folder.
    udev_device* dev = udev_device_new_from_devnum(u, 'c', st.st_rdev);
    if (!dev) return {};
    std::string texto;
    for (const char* clave : {"ID_MODEL", "ID_SERIAL"}) {
        const char* v = udev_device_get_property_value(dev, clave);
        if (v && *v) {
            texto = v;
            break;
        }
    }
    udev_device_unref(dev);
    std::replace(texto.begin(), texto.end(), '_', ' ');
    return texto;
}

} // namespace

std::string Carpeta_Dispositivos()
{
    const char* c = std::getenv("ZARVO_DISPOSITIVOS");
    return c && *c ? c : "/dev";
}

bool TListaPuertosCOMM::Actualiza()
{
    const std::string carpeta = Carpeta_Dispositivos();
    DIR* d = ::opendir(carpeta.c_str());
    if (!d) {
        Vacia();
        return false;
    }
    struct TNodo {
        int familia;
        long numero;
        std::string ruta;
    };
    std::vector<TNodo> nodos;
    while (dirent* e = ::readdir(d)) {
        TNodo n;
        if (!Familia_Numero(e->d_name, n.familia, n.numero)) continue;
        n.ruta = carpeta + "/" + e->d_name;
        if (n.familia == 0 && !Tipo_Serie_Conocido(n.ruta)) continue;
        nodos.push_back(std::move(n));
    }
    ::closedir(d);
    // Numbers compare as integers, so ttyUSB2 comes before ttyUSB10.
    std::sort(nodos.begin(), nodos.end(), [](const TNodo& a, const TNodo& b) {
        return a.familia != b.familia ? a.familia < b.familia : a.numero < b.numero;
    });
    const auto enlaces = Enlaces_Por_Id(carpeta);
    udev* u = udev_new();
    std::vector<TDescPuertoSerie> nuevos;
    for (const TNodo& n : nodos) {
        TDescPuertoSerie p;
        p.Numero = int32_t(nuevos.size());
        p.Nombre = n.ruta;
        const auto e = enlaces.find(Real(n.ruta));
        if (e != enlaces.end()) p.Nombre_Estable = e->second;
        p.Descripcion = Descripcion_Udev(u, n.ruta);
        nuevos.push_back(std::move(p));
    }
    if (u) udev_unref(u);
    std::lock_guard<std::mutex> g(bloqueo_);
    puertos_ = std::move(nuevos);
    return true;
}

// Appends with the next code in sequence; a later Actualiza replaces the whole list, added ports
// included.
void TListaPuertosCOMM::Anyade_Puerto(const std::string& nombre, const std::string& descripcion,
                                      const std::string& nombre_estable)
{
    std::lock_guard<std::mutex> g(bloqueo_);
    puertos_.push_back({int32_t(puertos_.size()), nombre, nombre_estable, descripcion});
}

void TListaPuertosCOMM::Vacia()
{
    std::lock_guard<std::mutex> g(bloqueo_);
    puertos_.clear();
}

int TListaPuertosCOMM::Puerto_Valido(int numero) const
{
    std::lock_guard<std::mutex> g(bloqueo_);
    if (puertos_.empty()) return -1;
    for (const auto& p : puertos_)
        if (numero >= 0 && p.Numero == numero) return numero;
    return puertos_.front().Numero;
}

int TListaPuertosCOMM::Siguiente_Puerto(int numero) const
{
    std::lock_guard<std::mutex> g(bloqueo_);
    if (puertos_.empty()) return -1;
    // With codes 0, 1 and 2, asking after 2 gives (2 + 1) % 3 = 0; a single port gives itself.
    for (size_t i = 0; i < puertos_.size(); i++)
        if (puertos_[i].Numero == numero) return puertos_[(i + 1) % puertos_.size()].Numero;
    return puertos_.front().Numero;
}

std::string TListaPuertosCOMM::Ruta(int numero) const
{
    std::lock_guard<std::mutex> g(bloqueo_);
    for (const auto& p : puertos_)
        if (p.Numero == numero) return p.Nombre;
    return {};
}

int TListaPuertosCOMM::Numero(const std::string& ruta) const
{
    std::lock_guard<std::mutex> g(bloqueo_);
    // An empty path is refused because it would match the first port that has no by-id link.
    for (const auto& p : puertos_)
        if (!ruta.empty() && (p.Nombre == ruta || p.Nombre_Estable == ruta)) return p.Numero;
    return -1;
}

// Returns a copy, so a caller can walk it while another thread refills the list.
std::vector<TDescPuertoSerie> TListaPuertosCOMM::Puertos() const
{
    std::lock_guard<std::mutex> g(bloqueo_);
    return puertos_;
}

int TListaPuertosCOMM::Num() const
{
    std::lock_guard<std::mutex> g(bloqueo_);
    return int(puertos_.size());
}

TListaPuertosCOMM& Lista_Puertos_COMM()
{
    static TListaPuertosCOMM lista;
    return lista;
}
