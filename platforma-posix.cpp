// The platform layer for POSIX systems: the terminal and the file names speak UTF-8
// (or plain bytes), so text passes through as it is, on the file descriptors of
// standard input, output and error and of the program's files. Nothing of the C
// library's stdio stands between, so every failure is seen where it happens; every
// system call goes through the table of volani.h.
#include "kodovani.h"
#include "platforma.h"
#include "volani.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include <fcntl.h>

namespace platforma {

namespace {

// Writes all of the text to a file descriptor; returns false when a write fails.
bool zapisVse(int deskriptor, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t zapsano = volani().write(deskriptor, text.data(), text.size());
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

// Returns a descriptor just opened, moved above the standard ones where it took the
// number 0, 1 or 2 of one that the run started without, so that nothing meant for
// that stream reaches the file (as where no /dev/null can be opened to fill it);
// -1 when it cannot be moved.
int mimoStandardnich(int deskriptor)
{
    if (deskriptor < 0 || deskriptor > STDERR_FILENO) {
        return deskriptor;
    }
    const int presunuty = volani().fcntl(deskriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    static_cast<void>(volani().close(deskriptor));
    return presunuty;
}

// Returns which regular file a descriptor stands for, or nothing for any other file.
std::optional<Totoznost> totoznostDeskriptoru(int deskriptor)
{
    struct stat udaje {};
    if (volani().fstat(deskriptor, &udaje) != 0 || !S_ISREG(udaje.st_mode)) {
        return std::nullopt;
    }
    return Totoznost{static_cast<std::uint64_t>(udaje.st_dev),
                     {static_cast<std::uint64_t>(udaje.st_ino), 0}};
}

// Puts what one read of at most velikost bytes from a file descriptor gives into
// kus (nothing at the end); returns false when the read fails.
bool precti(int deskriptor, std::string& kus, std::size_t velikost)
{
    kus.resize(velikost);
    ssize_t precteno = -1;
    do {
        precteno = volani().read(deskriptor, kus.data(), kus.size());
    } while (precteno < 0 && errno == EINTR);
    kus.resize(static_cast<std::size_t>(std::max<ssize_t>(precteno, 0)));
    return precteno >= 0;
}

// Tells whether standard input is a socket of datagrams (SOCK_SEQPACKET, as a
// socketpair gives it, or SOCK_DGRAM), where a read takes one datagram and drops
// what the buffer cannot hold.
bool jsouDatagramy()
{
    int typ = 0;
    socklen_t delka = sizeof typ;
    return volani().getsockopt(STDIN_FILENO, SOL_SOCKET, SO_TYPE, &typ, &delka) == 0 &&
           (typ == SOCK_SEQPACKET || typ == SOCK_DGRAM);
}

// Returns how much the next read of standard input asks for: a datagram whole,
// however long it is, and else a piece.
std::size_t delkaCteni(bool datagramy)
{
    if (datagramy) {
        const ssize_t delka = volani().recv(STDIN_FILENO, nullptr, 0, MSG_PEEK | MSG_TRUNC);
        return std::max(static_cast<std::size_t>(std::max<ssize_t>(delka, 0)), velikostKusu);
    }
    return velikostKusu;
}

// Moves standard input, a file that can seek, to right after the first line feed
// from the offset od on, or to its end; as far as its size said when this began, so
// that a device that never ends (/dev/zero) is not read for ever. A file's reads are
// not interrupted by signals. Allocates no memory, since the run may end because
// memory ran out.
void preskocRadku(off_t od)
{
    const off_t konec = volani().lseek(STDIN_FILENO, 0, SEEK_END);
    if (volani().lseek(STDIN_FILENO, od, SEEK_SET) != od) {
        return;
    }
    std::array<char, velikostKusu> kus{};
    for (off_t zbyva = konec - od; zbyva > 0;) {
        const ssize_t precteno = volani().read(
            STDIN_FILENO, kus.data(),
            static_cast<std::size_t>(std::min<off_t>(zbyva, static_cast<off_t>(kus.size()))));
        if (precteno <= 0) {
            return;
        }
        zbyva -= precteno;
        const std::string_view prectene(kus.data(), static_cast<std::size_t>(precteno));
        const std::size_t konecRadky = prectene.find('\n');
        if (konecRadky != std::string_view::npos) {
            const auto zaRadkou = static_cast<off_t>(prectene.size() - konecRadky - 1);
            static_cast<void>(volani().lseek(STDIN_FILENO, -zaRadkou, SEEK_CUR));
            return;
        }
    }
}

} // namespace

void proudy::priprav()
{
    // A reader that goes away (head, less) makes a write fail like a full disk does,
    // instead of ending the run before the table file is complete; so does a file
    // that reaches the size limit (ulimit -f), which then fails with EFBIG.
    static_cast<void>(volani().signal(SIGPIPE, SIG_IGN));
    static_cast<void>(volani().signal(SIGXFSZ, SIG_IGN));
    // A standard descriptor that the run started without stays closed: every use of
    // it fails (EBADF), and no file of the run takes its number (see
    // mimoStandardnich).
}

bool proudy::zapis(Cil cil, std::string_view text)
{
    return zapisVse(cil == Cil::chyba ? STDERR_FILENO : STDOUT_FILENO, text);
}

bool proudy::zavriVystup()
{
    // Closing the file descriptor reports a write that the system had put off and
    // then failed.
    return volani().close(STDOUT_FILENO) == 0;
}

proudy::Okno proudy::okno()
{
    return Okno::zadne;
}

bool proudy::cekejNaEnter()
{
    return true;
}

// Standard input: what a read gave and is not handed on yet; nothing has been read
// yet; the last piece handed on ended inside a line; it has ended; a read of it
// failed; it comes in datagrams.
struct proudy::Vstup::Stav {
    std::string prectene;
    bool zacatek = true;
    bool uprostredRadky = false;
    bool dosel = false;
    bool selhalo = false;
    bool datagramy = jsouDatagramy();
};

proudy::Vstup::Vstup() : stav(std::make_unique<Stav>())
{
}

proudy::Vstup::~Vstup() = default;

bool proudy::Vstup::ctiKus(std::string& kus)
{
    Stav& s = *stav;
    // A byte order mark is read whole before it is judged, however the reads cut it.
    while (!s.dosel && (s.prectene.empty() || (s.zacatek && kodovani::muzeBytZnacka(s.prectene)))) {
        std::string precteno;
        s.selhalo = !precti(STDIN_FILENO, precteno, delkaCteni(s.datagramy));
        s.dosel = precteno.empty();
        s.prectene += precteno;
        if (s.zacatek && !s.prectene.empty() && !kodovani::muzeBytZnacka(s.prectene)) {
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
    s.uprostredRadky = !kus.empty() && kus.back() != '\n';
    return !kus.empty();
}

bool proudy::Vstup::selhal() const
{
    return stav->selhalo;
}

void proudy::Vstup::vrat()
{
    Stav& s = *stav;
    // A pipe or a terminal cannot seek (ESPIPE); what it gave is gone, as for any reader.
    const off_t tady = volani().lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (tady < 0) {
        return;
    }
    // Right after the last piece handed on, and past the rest of its line, however
    // long, where it ended inside one.
    const off_t zaKusem = tady - static_cast<off_t>(s.prectene.size());
    if (s.uprostredRadky) {
        preskocRadku(zaKusem);
    } else {
        static_cast<void>(volani().lseek(STDIN_FILENO, zaKusem, SEEK_SET));
    }
}

// A file: its descriptor, -1 while it is not open, and which file it is when it is a
// regular one (only such a file is locked and cut to length).
struct Soubor::Stav {
    int deskriptor = -1;
    std::optional<Totoznost> totoznost;
};

Soubor::Soubor() : stav(std::make_unique<Stav>())
{
}

Soubor::~Soubor()
{
    zavri();
}

bool Soubor::otevri(const std::string& jmeno, Rezim rezim)
{
    const bool cteni = rezim == Rezim::cteni;
    stav->deskriptor =
        mimoStandardnich(volani().open(jmeno.c_str(), cteni ? O_RDONLY : O_WRONLY | O_CREAT, 0666));
    if (stav->deskriptor < 0) {
        return false;
    }
    stav->totoznost = totoznostDeskriptoru(stav->deskriptor);
    if (cteni || !stav->totoznost) {
        return true;
    }
    // The file that standard output or error goes to is refused. The lock is the
    // file's while it is open; another run's try fails at once rather than wait.
    if (stav->totoznost == totoznostDeskriptoru(STDOUT_FILENO) ||
        stav->totoznost == totoznostDeskriptoru(STDERR_FILENO) ||
        volani().flock(stav->deskriptor, LOCK_EX | LOCK_NB) != 0) {
        zavri();
        return false;
    }
    return true;
}

std::optional<Totoznost> Soubor::totoznost() const
{
    return stav->totoznost;
}

bool Soubor::cti(std::string& kus)
{
    return precti(stav->deskriptor, kus, velikostKusu);
}

bool Soubor::nahrad(std::string_view text)
{
    const bool zapsano = zapisVse(stav->deskriptor, text);
    if (!stav->totoznost) {
        return zapsano;
    }
    const off_t konec = volani().lseek(stav->deskriptor, 0, SEEK_CUR);
    return konec >= 0 && volani().ftruncate(stav->deskriptor, konec) == 0 && zapsano;
}

bool Soubor::zavri()
{
    if (stav->deskriptor < 0) {
        return true;
    }
    const int deskriptor = std::exchange(stav->deskriptor, -1);
    return volani().close(deskriptor) == 0;
}

std::string_view konecRadku()
{
    return "\n";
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
    // Linux names the program's file, its links resolved, in /proc; it gives no
    // path of PATH_MAX (velikostKusu) bytes or more there.
    std::string program(velikostKusu, '\0');
    const ssize_t delka = volani().readlink("/proc/self/exe", program.data(), program.size());
    if (delka <= 0 || static_cast<std::size_t>(delka) >= program.size()) {
        return std::nullopt;
    }
    program.resize(static_cast<std::size_t>(delka));
    return std::filesystem::path(program).parent_path();
}

} // namespace platforma
