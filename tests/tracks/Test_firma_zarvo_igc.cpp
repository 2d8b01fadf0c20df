#include "tracks/Firma_zarvo_igc.h"

#include "base/Config_test_home.h"
#include "base/Dstring.h"
#include "base/Warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A flight body as the program writes one: CR LF line ends, the last one included.
const std::string Cuerpo = "AXQM001\r\nHFDTE040506\r\nHFPLTPilot:Ana\r\nB0708094130000N00215000EA0012300130\r\n"
                           "B0708104130010N00215010EA0012400131\r\nLXQM     VERSION:1.0\r\n";

std::string Texto_Fichero(const char* path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::vector<std::string> Lineas(const std::string& texto)
{
    std::vector<std::string> lineas;
    for (size_t inicio = 0;;) {
        const size_t fin = texto.find("\r\n", inicio);
        lineas.push_back(texto.substr(inicio, fin - inicio));
        if (fin == std::string::npos) return lineas;
        inicio = fin + 2;
    }
}

// The record as the reader hands it over: the G lines joined without their line ends.
std::string Unido(const std::string& registro)
{
    std::string unido;
    for (const std::string& l : Lineas(registro)) unido += l;
    return unido;
}

class FirmaIGC : public Config_Base_Test_Home {
protected:
    std::string Registro(const std::string& cuerpo, const char* clave = nullptr)
    {
        TFirmaZarvoIGC firma(clave);
        DString texto, error;
        EXPECT_TRUE(firma.Crea_Registro_G(cuerpo.data(), cuerpo.size(), texto, error)) << error.c_str();
        return texto.Std();
    }
    bool Acepta(const std::string& cuerpo, const std::string& registro, const char* clave = nullptr)
    {
        return TFirmaZarvoIGC(clave).Verifica_Registro_G(cuerpo.data(), cuerpo.size(), registro);
    }
    TEstadoFirmaIGC Estado(const std::string& texto, const char* clave = nullptr)
    {
        return TFirmaZarvoIGC(clave).Estado_Texto_IGC(texto);
    }
};

TEST_F(FirmaIGC, RecordIsFourLinesOfTheTagAndTheSignatureText)
{
    const std::string registro = Registro(Cuerpo);
    const std::vector<std::string> lineas = Lineas(registro);
    ASSERT_EQ(lineas.size(), 4u);
    EXPECT_EQ(lineas[0].size(), 70u);
    EXPECT_EQ(lineas[1].size(), 68u);
    EXPECT_EQ(lineas[2].size(), 68u);
    EXPECT_EQ(lineas[3].size(), 62u);
    EXPECT_TRUE(registro.starts_with("GAA23DE95"));
    for (size_t i = 1; i < 4; i++) EXPECT_EQ(lineas[i][0], 'G');
    const std::string unido = Unido(registro);
    std::string firma;
    for (size_t i = 9; i < unido.size(); i++)
        if (unido[i] != 'G') firma += unido[i];
    EXPECT_EQ(firma.size(), 256u);
    EXPECT_EQ(firma.find_first_not_of("0123456789ABCDEF"), std::string::npos) << firma;
}

TEST_F(FirmaIGC, RecordChecksOnlyAgainstTheBytesItWasMadeFor)
{
    std::string tri = Texto_Fichero(ZARVO_TESTDATA "/flights/tri.igc");
    tri.resize(TFirmaZarvoIGC::Inicio_Registro_G(tri));
    ASSERT_GT(tri.size(), 100000u);
    for (const std::string& cuerpo : {Cuerpo, tri, std::string()}) {
        const std::string registro = Registro(cuerpo);
        EXPECT_TRUE(Acepta(cuerpo, registro));
        EXPECT_TRUE(Acepta(cuerpo, Unido(registro))) << "joined lines check as the broken text";
        if (cuerpo.empty()) continue;
        // One changed byte anywhere, a line end included, fails.
        for (size_t pos : {size_t(0), cuerpo.find('\r'), cuerpo.find('\n'), cuerpo.size() / 2, cuerpo.size() - 1}) {
            std::string cambiado = cuerpo;
            cambiado[pos] ^= 0x01;
            EXPECT_FALSE(Acepta(cambiado, registro)) << pos;
        }
        EXPECT_FALSE(Acepta(cuerpo + "\r\n", registro));
        EXPECT_FALSE(Acepta(cuerpo.substr(0, cuerpo.size() - 1), registro));
    }
}

TEST_F(FirmaIGC, BlanksInTheRecordAreIgnoredOtherTextFails)
{
    const std::string registro = Unido(Registro(Cuerpo));
    std::string con_blancos = registro;
    con_blancos.insert(70, " \t ");
    con_blancos += "  \t";
    EXPECT_TRUE(Acepta(Cuerpo, con_blancos));

    std::string minusculas = registro;
    for (size_t i = 9; i < minusculas.size(); i++)
        if (minusculas[i] >= 'A' && minusculas[i] <= 'F') minusculas[i] = char(minusculas[i] - 'A' + 'a');
    ASSERT_NE(minusculas, registro);
    EXPECT_FALSE(Acepta(Cuerpo, minusculas));

    for (const std::string& roto : {registro.substr(0, registro.size() - 2), registro + "00", registro + "X0",
                                    registro.substr(0, 100) + "Z" + registro.substr(101), std::string("GAA23DE95"),
                                    "gAA23DE95" + registro.substr(9)})
        EXPECT_FALSE(Acepta(Cuerpo, roto)) << roto;
    // An odd last character is not part of the signature text and is not looked at.
    EXPECT_TRUE(Acepta(Cuerpo, registro + "0"));
    EXPECT_TRUE(Acepta(Cuerpo, registro + "X"));
}

TEST_F(FirmaIGC, OlderRecordIsOwnButNeverAccepted)
{
    // The older form held an MD5 digest that anyone can compute; no text of it checks.
    const std::string registro = Unido(Registro(Cuerpo));
    for (const std::string& antiguo : {"GAA23DE96" + registro.substr(9), std::string("GAA23DE96") + std::string(32, '0'),
                                       std::string("GAA23DE96")}) {
        EXPECT_TRUE(TFirmaZarvoIGC::Es_Registro_Propio(antiguo));
        EXPECT_FALSE(Acepta(Cuerpo, antiguo));
        EXPECT_EQ(Estado(Cuerpo + antiguo), TEstadoFirmaIGC::Modificada);
    }
    for (const char* ajeno : {"G___", "GAA23DE9", "GAA23DE97", "G1D6F39E408EC69BC", "", "AXQM"})
        EXPECT_FALSE(TFirmaZarvoIGC::Es_Registro_Propio(ajeno)) << ajeno;
}

TEST_F(FirmaIGC, StateOfAWholeFile)
{
    const std::string registro = Registro(Cuerpo);
    std::string lf = Cuerpo;
    for (size_t p; (p = lf.find('\r')) != std::string::npos;) lf.erase(p, 1);
    const std::string registro_lf = Registro(lf);
    struct Caso {
        std::string texto;
        TEstadoFirmaIGC estado;
    } casos[] = {
        {Cuerpo, TEstadoFirmaIGC::Sin_Firma},
        {"", TEstadoFirmaIGC::Sin_Firma},
        {registro, TEstadoFirmaIGC::Sin_Firma}, // nothing before the record
        {Cuerpo + registro, TEstadoFirmaIGC::Propia},
        {Cuerpo + registro + "\r\n\r\n", TEstadoFirmaIGC::Propia},
        {lf + registro_lf, TEstadoFirmaIGC::Propia},
        {Cuerpo + registro + "\r\nB0708114130020N00215020EA0012500132\r\n", TEstadoFirmaIGC::Modificada},
        {Cuerpo + registro.substr(0, 70) + "\r\nLXQM extra\r\n" + registro.substr(72), TEstadoFirmaIGC::Modificada},
        {"B" + Cuerpo.substr(1) + registro, TEstadoFirmaIGC::Modificada},
        {Cuerpo + "G1D6F39E408EC69BC7B21C6054E3F81\r\nG08BDA07FC5497CDE\r\n", TEstadoFirmaIGC::Ajena},
        {Cuerpo + "G___", TEstadoFirmaIGC::Ajena},
    };
    for (const Caso& c : casos) EXPECT_EQ(Estado(c.texto), c.estado) << c.texto;
}

TEST_F(FirmaIGC, SignedUnderAnotherKeyReadsModified)
{
    const std::string registro = Registro(Cuerpo, "other.pem");
    EXPECT_EQ(Estado(Cuerpo + registro, "other.pem"), TEstadoFirmaIGC::Propia);
    EXPECT_EQ(Estado(Cuerpo + registro), TEstadoFirmaIGC::Modificada);
    EXPECT_FALSE(std::filesystem::exists(Path("igc_key.pem"))) << "checking makes no key";
    EXPECT_EQ(Estado(Cuerpo + Registro(Cuerpo)), TEstadoFirmaIGC::Propia);
    EXPECT_EQ(Estado(Cuerpo + registro), TEstadoFirmaIGC::Modificada);
}

TEST_F(FirmaIGC, FreshKeyIsAPrivatePemFileInTheSettingsFolder)
{
    Registro(Cuerpo);
    struct stat st;
    ASSERT_EQ(::stat(Path("igc_key.pem").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    const std::string pem = Get("igc_key.pem");
    EXPECT_TRUE(pem.starts_with("-----BEGIN PRIVATE KEY-----\n")) << pem;
    EXPECT_TRUE(pem.ends_with("-----END PRIVATE KEY-----\n")) << pem;
    // The setting names another file, absolute or in the settings folder.
    config_->IGC_Key_File = Path("keys.pem").c_str();
    EXPECT_STREQ(TClausZarvo_IGC::Fichero_Config().c_str(), Path("keys.pem").c_str());
    config_->IGC_Key_File = "mine.pem";
    EXPECT_STREQ(TClausZarvo_IGC::Fichero_Config().c_str(), Path("mine.pem").c_str());
    Registro(Cuerpo);
    EXPECT_TRUE(std::filesystem::exists(Path("mine.pem")));
}

struct Avisos {
    std::vector<std::pair<int, std::string>> lista;
    static void Recibe(void* self, int32_t code, const char* text, int32_t)
    {
        static_cast<Avisos*>(self)->lista.emplace_back(code, text);
    }
    // A clock that moves past the sink's repeat window at every report.
    static double Reloj()
    {
        static double t = 0;
        return t += 11;
    }
};

TEST_F(FirmaIGC, UnusableKeyFileSignsNothingAndIsReported)
{
    const std::string registro = Registro(Cuerpo);
    const std::string pem = Get("igc_key.pem");
    struct Caso {
        std::string texto;
        mode_t modo;
        const char* motivo;
    } casos[] = {
        {pem, 0640, "may be read by its group or by others (mode 0640)"},
        {pem, 0604, "may be read by its group or by others (mode 0604)"},
        {"not a key\n", 0600, "holds no PEM RSA private key"},
        {pem.substr(0, 100) + "\n-----END PRIVATE KEY-----\n", 0600, "damaged"},
        {pem.substr(0, 110) + "AAAA" + pem.substr(114), 0600, "not consistent"},
        {"-----BEGIN ENCRYPTED PRIVATE KEY-----\nMII=\n-----END ENCRYPTED PRIVATE KEY-----\n", 0600, "passphrase"},
    };
    CallbackWarnings().Pon_Reloj(Avisos::Reloj);
    for (const Caso& c : casos) {
        Put("igc_key.pem", c.texto);
        ::chmod(Path("igc_key.pem").c_str(), c.modo);
        Avisos avisos;
        CallbackWarnings().Pon_Callback(Avisos::Recibe, &avisos);
        TFirmaZarvoIGC firma;
        DString texto = "old", error;
        EXPECT_FALSE(firma.Crea_Registro_G(Cuerpo.data(), Cuerpo.size(), texto, error));
        EXPECT_FALSE(firma.Verifica_Registro_G(Cuerpo.data(), Cuerpo.size(), registro));
        CallbackWarnings().Pon_Callback(nullptr, nullptr);
        EXPECT_TRUE(texto.Es_Vacia());
        EXPECT_NE(error.Vista().find(c.motivo), std::string::npos) << error.c_str();
        EXPECT_NE(error.Vista().find(Path("igc_key.pem")), std::string::npos) << error.c_str();
        ASSERT_EQ(avisos.lista.size(), 1u);
        EXPECT_EQ(avisos.lista[0].first, Aviso_Clave_IGC);
        EXPECT_EQ(Get("igc_key.pem"), c.texto) << "the file is left alone";
    }
    CallbackWarnings().Pon_Reloj(nullptr);
}

TEST_F(FirmaIGC, RawAndTextFormsOfTheSigner)
{
    TClausZarvo sin_claves;
    TCriptoHash sin_firmador(sin_claves);
    std::string out = "x";
    DString error;
    EXPECT_FALSE(sin_firmador.Firma("abc", 3, out, TCriptoHash::Forma_Texto, error));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(sin_firmador.Verifica("abc", 3, std::string(128, '\0'), TCriptoHash::Forma_Bruta));

    TClausZarvo_IGC claves;
    ASSERT_TRUE(claves.Prepara_Firma(error)) << error.c_str();
    TCriptoHash hash(claves);
    std::string bruta, texto;
    ASSERT_TRUE(hash.Firma("abc", 3, bruta, TCriptoHash::Forma_Bruta, error));
    ASSERT_TRUE(hash.Firma("abc", 3, texto, 7, error));
    ASSERT_EQ(bruta.size(), 128u);
    EXPECT_EQ(texto, TCriptoHash::Texto_Firma(bruta));
    EXPECT_TRUE(hash.Verifica("abc", 3, bruta, TCriptoHash::Forma_Bruta));
    EXPECT_TRUE(hash.Verifica("abc", 3, bruta + "tail", TCriptoHash::Forma_Bruta));
    EXPECT_FALSE(hash.Verifica("abc", 3, bruta.substr(1), TCriptoHash::Forma_Bruta));
    EXPECT_FALSE(hash.Verifica("abd", 3, bruta, TCriptoHash::Forma_Bruta));
    EXPECT_TRUE(hash.Verifica("abc", 3, texto, TCriptoHash::Forma_Texto));

    // The low four bits of each byte come first.
    EXPECT_EQ(TCriptoHash::Texto_Firma(std::string("\x1F\xA0\x00", 3)), "F10A00");
    std::string decodificada;
    EXPECT_TRUE(TCriptoHash::Decodifica_Texto_Firma("F10A007", decodificada));
    EXPECT_EQ(decodificada, std::string("\x1F\xA0\x00", 3));
    EXPECT_FALSE(TCriptoHash::Decodifica_Texto_Firma("F10a", decodificada));
}

} // namespace
