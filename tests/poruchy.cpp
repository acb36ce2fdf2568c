// Linked into tabulka_poruchy only, the build that the fault cases run: makes a
// failure happen that a test cannot otherwise cause, as TABULKA_PORUCHA says:
//   pamet          every allocation of a table row (three doubles) fails;
//   pamet=velka    every allocation of 1024 bytes or more fails, as for long answers;
//   chyba=velka    every such allocation throws std::logic_error instead, a failure
//                  that the program cannot foresee;
//   zavreni=NAME   closing the file whose last path component is NAME fails after
//                  really closing it (EOF with EIO, as a full or broken disk gives);
//   zavreni=vystup (POSIX) closing standard output fails so;
//   cteni=NAME     every read of the file whose last path component is NAME fails;
//   cteni=vstup    every read of standard input fails;
//   vystup         (Windows) every write to a console on standard output fails;
//   vystup=enter   (Windows) such writes fail from the one that asks for Enter on;
//   cteni=enter    (Windows) reading the keys of the console, for Enter, fails.
// The linker's --wrap sends the program's calls of fclose, close, read, ReadFile,
// ReadConsoleW, ReadConsoleInputW and WriteConsoleW here, also those of the C++
// library, which is linked statically; without TABULKA_PORUCHA everything works as
// usual.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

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

// Returns the last path component of the file that a file descriptor is open on,
// or "".
std::string jmenoSouboru(int deskriptor)
{
    std::string cesta;
#ifdef _WIN32
    // The C library keeps the handle as an integer.
    auto* const soubor = reinterpret_cast<HANDLE>( // NOLINT(performance-no-int-to-ptr)
        _get_osfhandle(deskriptor));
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
    static_cast<void>(std::snprintf(odkaz, sizeof odkaz, "/proc/self/fd/%d", deskriptor));
    const ssize_t delka = readlink(odkaz, cil, sizeof cil - 1);
    if (delka <= 0) {
        return {};
    }
    cesta.assign(cil, static_cast<std::size_t>(delka));
#endif
    return cesta.substr(cesta.find_last_of("/\\") + 1);
}

// Tells whether TABULKA_PORUCHA asks for reads of the file descriptor to fail.
bool cteniSelze(int deskriptor)
{
    const std::string jmeno = porucha();
    if (jmeno.rfind("cteni=", 0) != 0) {
        return false;
    }
    const std::string co = jmeno.substr(std::strlen("cteni="));
    return co == "vstup" ? deskriptor == 0 : jmenoSouboru(deskriptor) == co;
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
                       jmenoSouboru(fileno(proud)) == jmeno.substr(std::strlen("zavreni="));
    const int stav = __real_fclose(proud);
    if (selze) {
        errno = EIO;
        return EOF;
    }
    return stav;
}

#ifdef _WIN32
int __real_read(int deskriptor, void* data, unsigned int pocet);

int __wrap_read(int deskriptor, void* data, unsigned int pocet)
{
    if (cteniSelze(deskriptor)) {
        errno = EIO;
        return -1;
    }
    return __real_read(deskriptor, data, pocet);
}

// Standard input is read through the pointers of the import table.
extern decltype(&ReadFile) __real___imp_ReadFile;
extern decltype(&ReadConsoleW) __real___imp_ReadConsoleW;

// Tells whether a read of the handle is to fail, as TABULKA_PORUCHA asks.
static bool vstupSelze(HANDLE proud)
{
    if (porucha() == "cteni=vstup" && proud == GetStdHandle(STD_INPUT_HANDLE)) {
        SetLastError(ERROR_READ_FAULT);
        return true;
    }
    return false;
}

static BOOL WINAPI ctiSoubor(HANDLE proud, LPVOID data, DWORD pocet, LPDWORD precteno,
                             LPOVERLAPPED prekryti)
{
    return vstupSelze(proud) ? FALSE
                             : __real___imp_ReadFile(proud, data, pocet, precteno, prekryti);
}

static BOOL WINAPI ctiKonzoli(HANDLE proud, LPVOID data, DWORD pocet, LPDWORD precteno,
                              LPVOID rizeni)
{
    return vstupSelze(proud) ? FALSE
                             : __real___imp_ReadConsoleW(proud, data, pocet, precteno, rizeni);
}

decltype(&ReadFile) __wrap___imp_ReadFile = ctiSoubor;
decltype(&ReadConsoleW) __wrap___imp_ReadConsoleW = ctiKonzoli;

extern decltype(&ReadConsoleInputW) __real___imp_ReadConsoleInputW;

static BOOL WINAPI ctiKlavesy(HANDLE proud, PINPUT_RECORD udalosti, DWORD pocet, LPDWORD precteno)
{
    if (porucha() == "cteni=enter") {
        SetLastError(ERROR_READ_FAULT);
        return FALSE;
    }
    return __real___imp_ReadConsoleInputW(proud, udalosti, pocet, precteno);
}

decltype(&ReadConsoleInputW) __wrap___imp_ReadConsoleInputW = ctiKlavesy;

// The program calls WriteConsoleW through the pointer of its import table,
// __imp_WriteConsoleW; that is what --wrap replaces. (Redirected output is made to
// fail for real, on /dev/full.)
extern decltype(&WriteConsoleW) __real___imp_WriteConsoleW;

static BOOL WINAPI zapisKonzoli(HANDLE konzole, const VOID* data, DWORD pocet, LPDWORD zapsano,
                                LPVOID rezerva)
{
    // Once the request for Enter has come, vystup=enter fails every write after it.
    static bool poVyzve = false;
    const std::wstring_view text(static_cast<const wchar_t*>(data), pocet);
    poVyzve = poVyzve || text.find(L"Stiskni Enter") != std::wstring_view::npos;
    const bool selze = porucha() == "vystup" || (porucha() == "vystup=enter" && poVyzve);
    if (selze && konzole == GetStdHandle(STD_OUTPUT_HANDLE)) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return __real___imp_WriteConsoleW(konzole, data, pocet, zapsano, rezerva);
}

decltype(&WriteConsoleW) __wrap___imp_WriteConsoleW = zapisKonzoli;
#else
ssize_t __real_read(int deskriptor, void* data, std::size_t pocet);

ssize_t __wrap_read(int deskriptor, void* data, std::size_t pocet)
{
    if (cteniSelze(deskriptor)) {
        errno = EIO;
        return -1;
    }
    return __real_read(deskriptor, data, pocet);
}

int __real_close(int deskriptor);

int __wrap_close(int deskriptor)
{
    const bool selze = deskriptor == STDOUT_FILENO && porucha() == "zavreni=vystup";
    const int stav = __real_close(deskriptor);
    if (selze) {
        errno = EIO;
        return -1;
    }
    return stav;
}
#endif
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
