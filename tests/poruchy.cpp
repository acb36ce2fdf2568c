// Linked into tabulka_poruchy only, the build that the fault cases run: makes a
// failure happen that a test cannot otherwise cause, as TABULKA_PORUCHA says:
//   pamet          every allocation of a table row (three doubles) fails;
//   pamet=velka    every allocation of 1024 bytes or more fails, as for long answers;
//   chyba=velka    every such allocation throws std::logic_error instead, a failure
//                  that the program cannot foresee;
//   zavreni=NAME   closing the file whose last path component is NAME fails after
//                  really closing it (EOF with EIO, as a full or broken disk gives);
//   vystup         (Windows) every write to a console on standard output fails.
// The linker's --wrap sends the program's calls of fclose and WriteConsoleW here;
// without TABULKA_PORUCHA everything works as usual.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <climits>
#include <unistd.h>
#endif

namespace {

// The fault that TABULKA_PORUCHA asks for, or "".
std::string porucha()
{
    const char* text = std::getenv("TABULKA_PORUCHA");
    return text == nullptr ? std::string() : std::string(text);
}

// Returns the last path component of the file that a stream is open on, or "".
std::string jmenoSouboru(std::FILE* proud)
{
    std::string cesta;
#ifdef _WIN32
    // The C library keeps the handle as an integer.
    auto* const soubor = reinterpret_cast<HANDLE>( // NOLINT(performance-no-int-to-ptr)
        _get_osfhandle(_fileno(proud)));
    wchar_t siroka[MAX_PATH + 1] = {};
    const DWORD delka = GetFinalPathNameByHandleW(soubor, siroka, MAX_PATH, 0);
    if (delka == 0 || delka > MAX_PATH) {
        return {};
    }
    char uzka[4 * MAX_PATH + 1] = {};
    WideCharToMultiByte(CP_UTF8, 0, siroka, -1, uzka, sizeof uzka, nullptr, nullptr);
    cesta = uzka;
#else
    char odkaz[64];
    char cil[PATH_MAX];
    static_cast<void>(std::snprintf(odkaz, sizeof odkaz, "/proc/self/fd/%d", fileno(proud)));
    const ssize_t delka = readlink(odkaz, cil, sizeof cil - 1);
    if (delka <= 0) {
        return {};
    }
    cesta.assign(cil, static_cast<std::size_t>(delka));
#endif
    return cesta.substr(cesta.find_last_of("/\\") + 1);
}

} // namespace

void* operator new(std::size_t size)
{
    // Read without allocating, since this is the allocation.
    static const char* const text = std::getenv("TABULKA_PORUCHA");
    static const bool radky = text != nullptr && std::strcmp(text, "pamet") == 0;
    static const bool velke = text != nullptr && std::strcmp(text, "pamet=velka") == 0;
    static const bool chyba = text != nullptr && std::strcmp(text, "chyba=velka") == 0;
    if ((radky && size == 3 * sizeof(double)) || (velke && size >= 1024)) {
        throw std::bad_alloc();
    }
    if (chyba && size >= 1024) {
        throw std::logic_error("chyba=velka");
    }
    if (void* blok = std::malloc(size == 0 ? 1 : size)) {
        return blok;
    }
    throw std::bad_alloc();
}

void operator delete(void* blok) noexcept
{
    std::free(blok);
}

void operator delete(void* blok, std::size_t /*size*/) noexcept
{
    std::free(blok);
}

// The names are the linker's: --wrap=X calls __wrap_X and calls __real_X the original.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {

int __real_fclose(std::FILE* proud);

int __wrap_fclose(std::FILE* proud)
{
    const std::string jmeno = porucha();
    const bool selze = jmeno.rfind("zavreni=", 0) == 0 && proud != nullptr &&
                       jmenoSouboru(proud) == jmeno.substr(std::strlen("zavreni="));
    const int stav = __real_fclose(proud);
    if (selze) {
        errno = EIO;
        return EOF;
    }
    return stav;
}

#ifdef _WIN32
// The program calls WriteConsoleW through the pointer of its import table,
// __imp_WriteConsoleW; that is what --wrap replaces. (Redirected output is made to
// fail for real, on /dev/full.)
extern decltype(&WriteConsoleW) __real___imp_WriteConsoleW;

static BOOL WINAPI zapisKonzoli(HANDLE konzole, const VOID* data, DWORD pocet, LPDWORD zapsano,
                                LPVOID rezerva)
{
    if (porucha() == "vystup" && konzole == GetStdHandle(STD_OUTPUT_HANDLE)) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return __real___imp_WriteConsoleW(konzole, data, pocet, zapsano, rezerva);
}

decltype(&WriteConsoleW) __wrap___imp_WriteConsoleW = zapisKonzoli;
#endif
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
