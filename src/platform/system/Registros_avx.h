#pragma once
// Drawing routines of the libraries below (Qt's among them) may return with the
// upper halves of the AVX registers still in use. The program's own code is built
// for SSE, and every SSE instruction then pays for that state: floating point ran
// about twenty times slower after an image was filled. Clearing the upper halves
// (one instruction, no value of SSE code changes) ends that.

namespace platform {

// Clears the upper halves of the AVX registers; nothing on a processor without AVX.
void Limpia_Mitades_AVX();

// Clears them when the scope ends: around calls into such a library.
struct Limpia_AVX_Al_Salir {
    Limpia_AVX_Al_Salir() = default;
    Limpia_AVX_Al_Salir(const Limpia_AVX_Al_Salir&) = delete;
    Limpia_AVX_Al_Salir& operator=(const Limpia_AVX_Al_Salir&) = delete;
    ~Limpia_AVX_Al_Salir() { Limpia_Mitades_AVX(); }
};

} // namespace platform
