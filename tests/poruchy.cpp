// Linked into tabulka_poruchy only, the build that the fault tests run, in place of
// volani.cpp: the same table of system calls, whose calls fail when the environment
// variable TABULKA_PORUCHA asks for it, and an operator new that fails the allocation
// it names. Victims are picked by what the program asks for: the file by the name it
// opened, the standard streams by the handles the system gives for them, the
// allocation by its place in the run.
//   pamet=N        the Nth allocation of the run fails, only it: operator new asks
//                  the new handler, as the C++ runtime's does when the heap has no
//                  memory, and throws std::bad_alloc when there is none;
//   pamet=NAME     the first allocation after the file NAME was closed fails so;
//   bez-pameti     the heap has no memory from the start, as under a tight ulimit
//                  -v: the memory that the run holds back first (Rezerva) cannot
//                  be had, nor any allocation after it; and the C++ runtime has no
//                  reserve of its own for exceptions, so an exception thrown by
//                  operator new ends the run with abort(), as the runtime's
//                  std::terminate would, unless memory was given back to the heap
//                  (free) before;
//   dosla=N        the same from the Nth allocation of the run on;
//   chyba=N        the Nth allocation throws std::logic_error instead, a failure
//                  that the program cannot foresee;
//   zavreni=NAME   closing the file whose last path component is NAME fails after
//                  really closing it (as a full or broken disk makes it fail);
//   zavreni=vystup (POSIX) closing standard output fails so;
//   cteni=NAME     every read of the file whose last path component is NAME fails;
//   cteni=vstup    every read of standard input fails;
//   zapis=NAME     (Windows) every write to the file whose last path component is
//                  NAME fails, as on a full disk;
//   zkraceni=NAME  cutting the file whose last path component is NAME to its length
//                  fails (ftruncate, SetEndOfFile), as a broken disk makes it fail;
//   preruseni      (POSIX) the first read of standard input and the first write to
//                  standard output are interrupted by a signal (EINTR);
//   po-bajtu       every write to a file or a redirected stream writes one byte at
//                  the most, as at a file-size limit;
//   cteni-po-bajtu every read of redirected standard input or of a file gives one
//                  byte at the most, as a slow pipe or a FIFO may;
//   cteni-nahodne=N  every such read gives as many bytes as a generator seeded
//                  with N draws: up to a random power of two from 1 to what was
//                  asked for, so that short reads come as often as long ones;
//   nula           every write to standard output writes nothing and says so (0
//                  bytes), as a device that takes no more may; on POSIX the first
//                  is interrupted by a signal before, so errno still holds EINTR;
//   vystup         (Windows) every write to a console on standard output fails;
//   vystup=enter   (Windows) such writes fail once the wait for Enter has begun
//                  (the program has asked for the console's process list);
//   cteni=enter    (Windows) reading the keys of the console, for Enter, fails;
//   cteni=enter2   (Windows) the same from the second key on;
//   prazdne        (Windows) the first read of the console gives nothing;
//   zpravy         (Windows) standard input comes as the messages of a message-mode
//                  pipe, 100 bytes each, every read of a longer one ending with
//                  ERROR_MORE_DATA;
//   dvojice        (Windows) a console write that splits a surrogate pair fails;
//   priznaky       (Windows) WideCharToMultiByte refuses WC_NO_BEST_FIT_CHARS, as
//                  it does for code pages 50220 or 54936; and MultiByteToWideChar
//                  refuses for UTF-8 every flag but MB_ERR_INVALID_CHARS, as Windows
//                  does and wine does not;
//   prevod=vystup  (Windows) WideCharToMultiByte fails;
//   prevod=vstup   (Windows) MultiByteToWideChar fails for every code page but UTF-8;
//   prevod=utf8    (Windows) MultiByteToWideChar fails for UTF-8, which only the
//                  output converts with it;
//   utf8           (Windows) the ANSI code page and the console's output page are
//                  UTF-8 (65001), as after chcp 65001 or with Windows' option of
//                  UTF-8 for the ANSI page;
//   modul          the program cannot learn the path of its own file: on Windows
//                  GetModuleFileNameW fails, on POSIX readlink does;
//   modul=useknuty (POSIX) readlink gives the program's path cut at the end of the
//                  buffer, as for a path longer than it: the program's folder, then
//                  separators up to the end, so the cut path still leads there.
// Without TABULKA_PORUCHA every call is the system's own.
#include "../volani.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#endif

namespace {

// What the fault has seen so far; nothing in it allocates.
struct Stav {
    // The allocations made so far.
    unsigned long alokaci = 0;
    // The state of the generator of read lengths, from its seed on.
    std::uint64_t nahoda = 0;
    bool nasazeno = false;
    // The next allocation fails.
    bool dalsiAlokaceSelze = false;
    // The heap has no memory (bez-pameti once the run has asked it for memory, dosla=N
    // from the Nth allocation on), and memory was given back to it since.
    bool bezPameti = false;
    bool vraceno = false;
    // The file named in the fault, once it is open.
#ifdef _WIN32
    HANDLE obet = INVALID_HANDLE_VALUE;
    // The wait for Enter has begun; the keys read so far.
    bool ceka = false;
    unsigned long klaves = 0;
    // The console has been read.
    bool cteno = false;
#else
    int obet = -1;
    // The first read of standard input and the first write to standard output have
    // been interrupted.
    bool prerusenoCteni = false;
    bool prerusenZapis = false;
#endif
};

// Returns what the fault has seen.
Stav& stav()
{
    static Stav jediny;
    return jediny;
}

// The fault that TABULKA_PORUCHA asks for, or "".
std::string_view porucha()
{
    static const char* const text = std::getenv("TABULKA_PORUCHA");
    return text == nullptr ? std::string_view() : std::string_view(text);
}

// Tells whether the fault is the word.
bool je(std::string_view slovo)
{
    return porucha() == slovo;
}

// Returns what follows "druh=" in the fault, or "" when it is of another kind.
std::string_view za(std::string_view druh)
{
    const std::string_view text = porucha();
    if (text.size() <= druh.size() || text.substr(0, druh.size()) != druh ||
        text[druh.size()] != '=') {
        return {};
    }
    return text.substr(druh.size() + 1);
}

// Returns the number that follows "druh=" in the fault, or 0.
unsigned long cisloZa(std::string_view druh)
{
    const std::string_view text = za(druh);
    unsigned long cislo = 0;
    const auto [konec, chyba] = std::from_chars(text.data(), text.data() + text.size(), cislo);
    return chyba == std::errc() && konec == text.data() + text.size() ? cislo : 0;
}

// Tells whether the last path component of a path is the name (ASCII).
template <typename Znak> bool jeSoubor(const Znak* cesta, std::string_view jmeno)
{
    if (jmeno.empty()) {
        return false;
    }
    std::basic_string_view<Znak> text(cesta);
    for (std::size_t i = text.size(); i > 0; --i) {
        if (text[i - 1] == Znak('/') || text[i - 1] == Znak('\\')) {
            text.remove_prefix(i);
            break;
        }
    }
    if (text.size() != jmeno.size()) {
        return false;
    }
    for (std::size_t i = 0; i < jmeno.size(); ++i) {
        if (text[i] != static_cast<Znak>(static_cast<unsigned char>(jmeno[i]))) {
            return false;
        }
    }
    return true;
}

// Returns how many bytes a read that asks for pocet may give under the fault.
std::size_t delkaCteni(std::size_t pocet)
{
    if (je("cteni-po-bajtu")) {
        return std::min<std::size_t>(pocet, 1);
    }
    if (za("cteni-nahodne").empty() || pocet == 0) {
        return pocet;
    }
    Stav& s = stav();
    if (!std::exchange(s.nasazeno, true)) {
        s.nahoda = cisloZa("cteni-nahodne");
    }
    // splitmix64: a fresh, well-mixed number from each step of the state.
    const auto dalsi = [&s]() {
        std::uint64_t z = s.nahoda += 0x9E3779B97F4A7C15U;
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
        return z ^ (z >> 31U);
    };
    const std::size_t nejvic = std::min<std::size_t>(pocet, std::size_t{1} << (dalsi() % 13));
    return 1 + static_cast<std::size_t>(dalsi() % nejvic);
}

// Tells whether a file is opened that the fault names, for reading, writing or closing.
template <typename Znak> bool jeObet(const Znak* cesta)
{
    return jeSoubor(cesta, za("cteni")) || jeSoubor(cesta, za("zavreni")) ||
           jeSoubor(cesta, za("pamet")) || jeSoubor(cesta, za("zapis")) ||
           jeSoubor(cesta, za("zkraceni"));
}

// The heap's malloc, which has no memory at all under bez-pameti.
void* rezervuj(std::size_t velikost)
{
    stav().bezPameti = je("bez-pameti");
    return stav().bezPameti ? nullptr : std::malloc(velikost);
}

// The heap's free, which gives an empty heap memory again.
void uvolni(void* blok)
{
    stav().vraceno = stav().vraceno || (blok != nullptr && stav().bezPameti);
    std::free(blok);
}

#ifdef _WIN32
// Fails a call as the system does, with the error.
BOOL selze(DWORD chyba)
{
    SetLastError(chyba);
    return FALSE;
}

// Tells whether the handle is the standard one, as the system gives it.
bool jeStandardni(HANDLE proud, DWORD ktery)
{
    return proud == GetStdHandle(ktery);
}

HANDLE WINAPI createFileW(LPCWSTR cesta, DWORD pristup, DWORD sdileni,
                          LPSECURITY_ATTRIBUTES ochrana, DWORD jak, DWORD priznaky, HANDLE vzor)
{
    const HANDLE soubor = CreateFileW(cesta, pristup, sdileni, ochrana, jak, priznaky, vzor);
    if (soubor != INVALID_HANDLE_VALUE && jeObet(cesta)) {
        stav().obet = soubor;
    }
    return soubor;
}

BOOL WINAPI closeHandle(HANDLE soubor)
{
    const bool obet = soubor == stav().obet;
    const BOOL zavreno = CloseHandle(soubor);
    if (obet) {
        stav().obet = INVALID_HANDLE_VALUE;
        stav().dalsiAlokaceSelze = !za("pamet").empty();
        if (!za("zavreni").empty()) {
            return selze(ERROR_WRITE_FAULT);
        }
    }
    return zavreno;
}

BOOL WINAPI readFile(HANDLE soubor, LPVOID data, DWORD pocet, LPDWORD precteno,
                     LPOVERLAPPED prekryti)
{
    const bool vstup = jeStandardni(soubor, STD_INPUT_HANDLE);
    if ((vstup && je("cteni=vstup")) || (soubor == stav().obet && !za("cteni").empty())) {
        return selze(ERROR_READ_FAULT);
    }
    if (vstup && je("zpravy")) {
        constexpr DWORD zprava = 100;
        const BOOL precetl = ReadFile(soubor, data, std::min(pocet, zprava), precteno, prekryti);
        return precetl != 0 && *precteno == zprava ? selze(ERROR_MORE_DATA) : precetl;
    }
    return ReadFile(soubor, data, static_cast<DWORD>(delkaCteni(pocet)), precteno, prekryti);
}

BOOL WINAPI readConsoleW(HANDLE konzole, LPVOID data, DWORD pocet, LPDWORD precteno, LPVOID rizeni)
{
    if (jeStandardni(konzole, STD_INPUT_HANDLE) && je("cteni=vstup")) {
        return selze(ERROR_READ_FAULT);
    }
    if (je("prazdne") && !std::exchange(stav().cteno, true)) {
        *precteno = 0;
        return TRUE;
    }
    return ReadConsoleW(konzole, data, pocet, precteno, rizeni);
}

BOOL WINAPI readConsoleInputW(HANDLE konzole, PINPUT_RECORD udalosti, DWORD pocet, LPDWORD precteno)
{
    ++stav().klaves;
    if (je("cteni=enter") || (je("cteni=enter2") && stav().klaves > 1)) {
        return selze(ERROR_READ_FAULT);
    }
    return ReadConsoleInputW(konzole, udalosti, pocet, precteno);
}

BOOL WINAPI writeConsoleW(HANDLE konzole, const VOID* data, DWORD pocet, LPDWORD zapsano,
                          LPVOID rezerva)
{
    const bool selhava = je("vystup") || (je("vystup=enter") && stav().ceka);
    if (selhava && jeStandardni(konzole, STD_OUTPUT_HANDLE)) {
        return selze(ERROR_WRITE_FAULT);
    }
    const auto* const text = static_cast<const wchar_t*>(data);
    if (je("dvojice") && pocet > 0 &&
        (IS_HIGH_SURROGATE(text[pocet - 1]) != 0 || IS_LOW_SURROGATE(text[0]) != 0)) {
        return selze(ERROR_INVALID_PARAMETER);
    }
    return WriteConsoleW(konzole, data, pocet, zapsano, rezerva);
}

DWORD WINAPI getConsoleProcessList(LPDWORD procesy, DWORD pocet)
{
    stav().ceka = true;
    return GetConsoleProcessList(procesy, pocet);
}

BOOL WINAPI writeFile(HANDLE soubor, LPCVOID data, DWORD pocet, LPDWORD zapsano,
                      LPOVERLAPPED prekryti)
{
    if (je("nula") && jeStandardni(soubor, STD_OUTPUT_HANDLE)) {
        *zapsano = 0;
        return TRUE;
    }
    if (soubor == stav().obet && !za("zapis").empty()) {
        return selze(ERROR_DISK_FULL);
    }
    return WriteFile(soubor, data, je("po-bajtu") ? std::min<DWORD>(pocet, 1) : pocet, zapsano,
                     prekryti);
}

int WINAPI wideCharToMultiByte(UINT stranka, DWORD priznaky, LPCWCH text, int delka, LPSTR bajty,
                               int velikost, LPCCH nahradni, LPBOOL nahrazeno)
{
    if (je("prevod=vystup") ||
        (je("priznaky") && (priznaky & static_cast<DWORD>(WC_NO_BEST_FIT_CHARS)) != 0)) {
        SetLastError(je("priznaky") ? ERROR_INVALID_FLAGS : ERROR_INVALID_PARAMETER);
        return 0;
    }
    return WideCharToMultiByte(stranka, priznaky, text, delka, bajty, velikost, nahradni,
                               nahrazeno);
}

int WINAPI multiByteToWideChar(UINT stranka, DWORD priznaky, LPCCH text, int delka, LPWSTR siroky,
                               int velikost)
{
    if ((je("prevod=vstup") && stranka != CP_UTF8) || (je("prevod=utf8") && stranka == CP_UTF8)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (je("priznaky") && stranka == CP_UTF8 &&
        (priznaky & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS)) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    return MultiByteToWideChar(stranka, priznaky, text, delka, siroky, velikost);
}

BOOL WINAPI setEndOfFile(HANDLE soubor)
{
    if (soubor == stav().obet && !za("zkraceni").empty()) {
        return selze(ERROR_WRITE_FAULT);
    }
    return SetEndOfFile(soubor);
}

UINT WINAPI getConsoleOutputCP()
{
    return je("utf8") ? CP_UTF8 : GetConsoleOutputCP();
}

UINT WINAPI getACP()
{
    return je("utf8") ? CP_UTF8 : GetACP();
}

DWORD WINAPI getModuleFileNameW(HMODULE modul, LPWSTR cesta, DWORD velikost)
{
    if (je("modul")) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    return GetModuleFileNameW(modul, cesta, velikost);
}
#else
int otevri(const char* cesta, int priznaky, mode_t prava)
{
    const int deskriptor =
        ::open(cesta, priznaky, prava); // NOLINT(cppcoreguidelines-pro-type-vararg)
    if (deskriptor >= 0 && jeObet(cesta)) {
        stav().obet = deskriptor;
    }
    return deskriptor;
}

// fcntl with a command that takes an int, as the program's table has it;
// the file named in the fault stays the victim when its descriptor is moved.
int ovladej(int deskriptor, int prikaz, int argument)
{
    const int vysledek =
        ::fcntl(deskriptor, prikaz, argument); // NOLINT(cppcoreguidelines-pro-type-vararg)
    if (deskriptor == stav().obet && prikaz == F_DUPFD_CLOEXEC && vysledek >= 0) {
        stav().obet = vysledek;
    }
    return vysledek;
}

int zkrat(int deskriptor, off_t delka)
{
    if (deskriptor == stav().obet && !za("zkraceni").empty()) {
        errno = EIO;
        return -1;
    }
    return ::ftruncate(deskriptor, delka);
}

ssize_t cti(int deskriptor, void* data, std::size_t pocet)
{
    if ((deskriptor == STDIN_FILENO && je("cteni=vstup")) ||
        (deskriptor == stav().obet && !za("cteni").empty())) {
        errno = EIO;
        return -1;
    }
    if (deskriptor == STDIN_FILENO && je("preruseni") &&
        !std::exchange(stav().prerusenoCteni, true)) {
        errno = EINTR;
        return -1;
    }
    return ::read(deskriptor, data, delkaCteni(pocet));
}

ssize_t zapis(int deskriptor, const void* data, std::size_t pocet)
{
    const bool prerusit = je("preruseni") || je("nula");
    if (deskriptor == STDOUT_FILENO && prerusit && !std::exchange(stav().prerusenZapis, true)) {
        errno = EINTR;
        return -1;
    }
    // errno stays as the interrupted write left it.
    if (deskriptor == STDOUT_FILENO && je("nula")) {
        return 0;
    }
    return ::write(deskriptor, data, je("po-bajtu") ? std::min<std::size_t>(pocet, 1) : pocet);
}

int zavri(int deskriptor)
{
    const bool obet = deskriptor == stav().obet;
    const int zavreno = ::close(deskriptor);
    if (obet) {
        stav().obet = -1;
        stav().dalsiAlokaceSelze = !za("pamet").empty();
    }
    if ((obet && !za("zavreni").empty()) || (deskriptor == STDOUT_FILENO && je("zavreni=vystup"))) {
        errno = EIO;
        return -1;
    }
    return zavreno;
}

// readlink, which the program asks for the path of its own file alone.
ssize_t odkaz(const char* cesta, char* cil, std::size_t velikost)
{
    if (je("modul")) {
        errno = ENOENT;
        return -1;
    }
    const ssize_t delka = ::readlink(cesta, cil, velikost);
    if (!je("modul=useknuty") || delka <= 0) {
        return delka;
    }
    char* const konec = cil + delka;
    char* const lomitko =
        std::find(std::make_reverse_iterator(konec), std::make_reverse_iterator(cil), '/').base();
    std::fill(lomitko, cil + velikost, '/');
    return static_cast<ssize_t>(velikost);
}
#endif

} // namespace

namespace platforma {

const Volani& volani()
{
    // Filled by name, as the program's table: each entry the system's call itself,
    // or the function above that fails it on demand.
    static const Volani tabulka = [] {
        Volani v{};
#ifdef _WIN32
        v.GetStdHandle = GetStdHandle;
        v.GetConsoleMode = GetConsoleMode;
        v.GetFileType = GetFileType;
        v.GetConsoleCP = GetConsoleCP;
        v.GetConsoleOutputCP = getConsoleOutputCP;
        v.GetACP = getACP;
        v.GetOEMCP = GetOEMCP;
        v.MultiByteToWideChar = multiByteToWideChar;
        v.WideCharToMultiByte = wideCharToMultiByte;
        v.WriteConsoleW = writeConsoleW;
        v.WriteFile = writeFile;
        v.ReadConsoleW = readConsoleW;
        v.ReadFile = readFile;
        v.GetConsoleProcessList = getConsoleProcessList;
        v.FlushConsoleInputBuffer = FlushConsoleInputBuffer;
        v.ReadConsoleInputW = readConsoleInputW;
        v.GetCommandLineW = GetCommandLineW;
        v.CommandLineToArgvW = CommandLineToArgvW;
        v.LocalFree = LocalFree;
        v.GetModuleFileNameW = getModuleFileNameW;
        v.CreateFileW = createFileW;
        v.CloseHandle = closeHandle;
        v.SetFilePointerEx = SetFilePointerEx;
        v.SetEndOfFile = setEndOfFile;
        v.GetFileInformationByHandleEx = GetFileInformationByHandleEx;
#else
        v.open = otevri;
        v.read = cti;
        v.write = zapis;
        v.close = zavri;
        v.recv = ::recv;
        v.getsockopt = ::getsockopt;
        v.readlink = odkaz;
        v.signal = ::signal;
        v.fcntl = ovladej;
        v.lseek = ::lseek;
        v.fstat = ::fstat;
        v.ftruncate = zkrat;
        v.flock = ::flock;
#endif
        v.malloc = rezervuj;
        v.free = uvolni;
        return v;
    }();
    return tabulka;
}

} // namespace platforma

void* operator new(std::size_t size)
{
    Stav& s = stav();
    ++s.alokaci;
    s.bezPameti = s.bezPameti || s.alokaci == cisloZa("dosla");
    bool selze = std::exchange(s.dalsiAlokaceSelze, false) || s.alokaci == cisloZa("pamet");
    if (!selze && s.alokaci == cisloZa("chyba")) {
        throw std::logic_error("chyba");
    }
    // As the C++ runtime's operator new: while the heap gives nothing, the new handler
    // may make room, else std::bad_alloc is thrown. A failure that pamet makes
    // happens once; an empty heap stays empty until memory is given back.
    for (;;) {
        const bool prazdna = s.bezPameti && !s.vraceno;
        if (void* blok = selze || prazdna ? nullptr : std::malloc(size == 0 ? 1 : size)) {
            return blok;
        }
        selze = false;
        const std::new_handler obsluha = std::get_new_handler();
        try {
            if (obsluha == nullptr) {
                throw std::bad_alloc();
            }
            obsluha();
        } catch (...) {
            // With an empty heap and no reserve of the runtime's, this exception could
            // not have been made.
            if (s.bezPameti && !s.vraceno) {
                std::abort();
            }
            throw;
        }
    }
}

void operator delete(void* blok) noexcept
{
    std::free(blok);
}

void operator delete(void* blok, std::size_t /*size*/) noexcept
{
    std::free(blok);
}
