// The platform layer for POSIX systems: the terminal and the file names speak UTF-8
// (or plain bytes), so text passes through as it is, on the file descriptors of
// standard input, output and error.
#include "kodovani.h"
#include "platforma.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace platforma {

namespace {

// How much text waits at the most before it is written, and how much one read of
// standard input takes.
constexpr std::size_t velikostKusu = 4096;

// Writes all of the text to a file descriptor; returns false when a write fails.
bool zapisVse(int deskriptor, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t zapsano = write(deskriptor, text.data(), text.size());
        if (zapsano < 0 && errno == EINTR) {
            continue;
        }
        if (zapsano <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(zapsano));
    }
    return true;
}

// Opens each of the standard descriptors 0, 1 and 2 that the run started without on
// /dev/null, as gnulib's stdopen does, so that no file the run opens takes its number:
// in the mode that makes every use of it fail (input for writing, output and error
// for reading). Where even /dev/null cannot be opened, the descriptor stays closed,
// as it came. Returns whether standard output was closed.
bool otevriChybejici()
{
    bool vystupChybel = false;
    for (int deskriptor = STDIN_FILENO; deskriptor <= STDERR_FILENO; ++deskriptor) {
        if (fcntl(deskriptor, F_GETFD) == -1 && errno == EBADF) {
            vystupChybel = vystupChybel || deskriptor == STDOUT_FILENO;
            static_cast<void>(open("/dev/null", deskriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY));
        }
    }
    return vystupChybel;
}

} // namespace

// Standard input, output and error are read and written on their file descriptors,
// with a buffer of their own: nothing of the C library's stdio stands between, so
// every failure is seen where it happens.
struct Konzole::Stav {
    // Standard output: text written and not yet sent, and whether everything
    // written so far got there; it has been closed.
    std::string cekajici;
    bool zapsano = true;
    bool zavreno = false;

    // Standard input: what a read gave and is not handed on yet; nothing has been
    // read yet; it has ended; a read of it failed.
    std::string prectene;
    bool zacatek = true;
    bool dosel = false;
    bool selhalo = false;
};

Konzole::Konzole() : stav(std::make_unique<Stav>())
{
    // A closed standard output has failed, even where nothing is written to it.
    stav->zapsano = !otevriChybejici();
    // A reader that goes away (head, less) makes a write fail like a full disk does,
    // instead of ending the run before the table file is complete; so does a file
    // that reaches the size limit (ulimit -f), which then fails with EFBIG.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
}

Konzole::~Konzole()
{
    odesli();
}

void Konzole::pis(std::string_view text)
{
    if (stav->zavreno) {
        return;
    }
    stav->cekajici.append(text);
    if (stav->cekajici.size() >= velikostKusu) {
        odesli();
    }
}

bool Konzole::odesli()
{
    if (!stav->cekajici.empty()) {
        stav->zapsano = zapisVse(STDOUT_FILENO, stav->cekajici) && stav->zapsano;
        stav->cekajici.clear();
    }
    return stav->zapsano;
}

void Konzole::pisChybu(std::string_view text)
{
    odesli();
    static_cast<void>(zapisVse(STDERR_FILENO, text));
}

bool Konzole::ctiKus(std::string& kus)
{
    Stav& s = *stav;
    while (s.prectene.empty() && !s.dosel) {
        std::array<char, velikostKusu> buffer{};
        const ssize_t precteno = read(STDIN_FILENO, buffer.data(), buffer.size());
        if (precteno < 0 && errno == EINTR) {
            continue;
        }
        s.selhalo = precteno < 0;
        s.dosel = precteno <= 0;
        s.prectene.append(buffer.data(), static_cast<std::size_t>(std::max<ssize_t>(precteno, 0)));
        if (s.zacatek && !s.dosel) {
            // A byte order mark is read whole before it is judged.
            if (kodovani::muzeBytZnacka(s.prectene)) {
                continue;
            }
            const kodovani::Znacka znacka = kodovani::ctiZnacku(s.prectene);
            if (znacka.ulozeni == kodovani::Ulozeni::utf8) {
                s.prectene.erase(0, znacka.delka);
            }
            s.zacatek = false;
        }
    }
    // One line at a time, as a terminal gives them.
    const std::size_t konecRadky = s.prectene.find('\n');
    const std::size_t delka = std::min(
        konecRadky == std::string::npos ? s.prectene.size() : konecRadky + 1, velikostKusu);
    kus.assign(s.prectene, 0, delka);
    s.prectene.erase(0, delka);
    return !kus.empty();
}

bool Konzole::vstupSelhal() const
{
    return stav->selhalo;
}

bool Konzole::pockejNaEnter()
{
    return true;
}

bool Konzole::zavri()
{
    if (!stav->zavreno) {
        // Closing the file descriptor reports a write that the system had put off
        // and then failed.
        stav->zapsano = odesli() && close(STDOUT_FILENO) == 0;
        stav->zavreno = true;
    }
    return stav->zapsano;
}

void Konzole::vratNeprevzate()
{
    // A pipe or a terminal cannot seek (ESPIPE); what it gave is gone, as for any reader.
    if (!stav->prectene.empty()) {
        static_cast<void>(
            lseek(STDIN_FILENO, -static_cast<off_t>(stav->prectene.size()), SEEK_CUR));
    }
}

PrikazovyRadek prikazovyRadek()
{
    PrikazovyRadek radek;
    radek.program = "tabulka";
    radek.zacatkyVoleb = "-";
    // No /? here: a shell may take it for a file name to expand.
    radek.napoveda = {"-h", "--help"};
    radek.verze = {"-V", "--version"};
    radek.odkaz = "--help";
    radek.kody = "Po uplnem behu skonci s kodem 0, po chybe s kodem -1 (255).\n";
    return radek;
}

std::vector<std::string> argumenty(int argc, char** argv)
{
    return {argv + std::min(argc, 1), argv + argc};
}

std::optional<std::filesystem::path> slozkaProgramu()
{
    // Linux names the program's file, its links resolved, in /proc.
    std::error_code chyba;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", chyba);
    if (chyba || program.empty()) {
        return std::nullopt;
    }
    return program.parent_path();
}

std::optional<std::filesystem::path> cesta(const std::string& jmeno)
{
    return std::filesystem::path(jmeno);
}

} // namespace platforma
