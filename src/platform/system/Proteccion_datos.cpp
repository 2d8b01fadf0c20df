/*
 * Seals text with AES-256 in GCM mode under a key kept in a file, and opens it again. Both
 * directions first get the key from Clave_Usuario, which creates the file on first use. The sealed
 * bytes are nonce, ciphertext and tag in that order, written as hexadecimal digits after the
 * prefix; opening cuts them apart by the same fixed sizes, so a change to the sizes or the order
 * makes stored texts unreadable.
 */
#include "platform/system/Proteccion_datos.h"

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>
#include <cryptopp/hex.h>
#include <cryptopp/osrng.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::string_view Prefijo = "PROT1:";
constexpr size_t Tam_Clave = 32, Tam_Nonce = 12, Tam_Etiqueta = 16;

// Succeeds when the file holds exactly key.size() bytes: the extra read must meet the end of the
// file, so 31 or 33 bytes are both refused for a key of 32.
bool Lee_Clave(int fd, CryptoPP::SecByteBlock& key)
{
    size_t done = 0;
    while (done < key.size()) {
        ssize_t n = ::read(fd, key.data() + done, key.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    char extra;
    return done == key.size() && ::read(fd, &extra, 1) == 0;
}

// The user's key: read from key_file, or made and stored there (mode 0600) when the
// file does not exist yet.
bool Clave_Usuario(const std::string& key_file, CryptoPP::SecByteBlock& key, std::string& error)
{
    key.resize(Tam_Clave);
    // Each pass reads the key or makes one and loops back to read it, so the key returned is the
    // one in the file, even when another process stored its own first. A file of the wrong length
    // is read again every 2 ms, for about 100 ms in all.
    for (int attempt = 0; attempt < 50; attempt++) {
        // With O_NOFOLLOW a symbolic link at this name fails with an error other than ENOENT,
        // which ends the loop instead of making a key.
        int fd = ::open(key_file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            struct stat st;
            // No permission bit for group or others may be set: 0600 passes, 0640 leaves 040 and
            // fails.
            bool private_file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                                (st.st_mode & 077) == 0;
            bool ok = private_file && Lee_Clave(fd, key);
            ::close(fd);
            if (ok) return true;
            if (!private_file) {
                error = "the key file " + key_file + " is not a private file of this user";
                return false;
            }
            // A key being written by another process: read it again shortly.
            ::usleep(2000);
            continue;
        }
        if (errno != ENOENT) break;
        // The key is written and synced under a name of this process and linked to key_file only
        // then, so key_file never appears half written.
        std::string tmp = key_file + ".new" + std::to_string(::getpid());
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) break;
        CryptoPP::AutoSeededRandomPool rng;
        rng.GenerateBlock(key.data(), key.size());
        bool ok = ::write(fd, key.data(), key.size()) == ssize_t(key.size()) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        // link fails when another process made the key first; then that key is read.
        ok = ok && (::link(tmp.c_str(), key_file.c_str()) == 0 || errno == EEXIST);
        ::unlink(tmp.c_str());
        if (!ok) break;
    }
    error = "cannot use the key file " + key_file + ": " + std::strerror(errno);
    return false;
}

} // namespace

bool Es_Texto_Protegido(std::string_view text)
{
    return text.starts_with(Prefijo);
}

bool Protege_Datos(const std::string& key_file, std::string_view plain, std::string& out, std::string& error)
{
    CryptoPP::SecByteBlock key;
    if (!Clave_Usuario(key_file, key, error)) return false;
    CryptoPP::AutoSeededRandomPool rng;
    CryptoPP::byte nonce[Tam_Nonce];
    // GCM must not use a nonce twice with one key, so each call draws a new one; equal texts
    // therefore seal to different results.
    rng.GenerateBlock(nonce, sizeof nonce);
    CryptoPP::GCM<CryptoPP::AES>::Encryption cipher;
    cipher.SetKeyWithIV(key, key.size(), nonce, sizeof nonce);
    std::string sealed(reinterpret_cast<const char*>(nonce), sizeof nonce);
    // The source pumps its whole input in the constructor and owns the filters attached to it, so
    // nothing here needs a delete. The filter appends ciphertext and tag after the nonce.
    CryptoPP::StringSource(std::string(plain), true,
                           new CryptoPP::AuthenticatedEncryptionFilter(
                               cipher, new CryptoPP::StringSink(sealed), false, Tam_Etiqueta));
    // Five bytes of text make 12 + 5 + 16 = 33 sealed bytes, hence 6 + 66 = 72 characters.
    out = Prefijo;
    CryptoPP::StringSource(sealed, true, new CryptoPP::HexEncoder(new CryptoPP::StringSink(out)));
    return true;
}

bool Desprotege_Datos(const std::string& key_file, std::string_view text, std::string& plain,
                      std::string& error)
{
    std::string sealed;
    if (Es_Texto_Protegido(text))
        CryptoPP::StringSource(std::string(text.substr(Prefijo.size())), true,
                               new CryptoPP::HexDecoder(new CryptoPP::StringSink(sealed)));
    // An empty text seals to exactly 28 bytes, so fewer cannot be valid. A text without the prefix
    // leaves sealed empty and ends here too.
    if (sealed.size() < Tam_Nonce + Tam_Etiqueta) {
        error = "the protected text is damaged";
        return false;
    }
    CryptoPP::SecByteBlock key;
    if (!Clave_Usuario(key_file, key, error)) return false;
    try {
        CryptoPP::GCM<CryptoPP::AES>::Decryption cipher;
        cipher.SetKeyWithIV(key, key.size(), reinterpret_cast<const CryptoPP::byte*>(sealed.data()),
                            Tam_Nonce);
        // The filter throws when the tag does not match. Decrypted bytes collect in this local, so
        // plain stays untouched unless the check passes.
        std::string out;
        CryptoPP::StringSource(sealed.substr(Tam_Nonce), true,
                               new CryptoPP::AuthenticatedDecryptionFilter(
                                   cipher, new CryptoPP::StringSink(out),
                                   CryptoPP::AuthenticatedDecryptionFilter::DEFAULT_FLAGS, Tam_Etiqueta));
        plain = std::move(out);
        return true;
    } catch (const CryptoPP::Exception&) {
        error = "the protected text was made with another key or was changed";
        return false;
    }
}

} // namespace platform
